/*
 * Shows a single text field in a modal bottom sheet and gives its text to a callback.
 * showAdjustmentPage passes the navigator a builder that constructs the page and wraps it with
 * buildSheet. The constructor makes both the field and the save button, but only buildSheet places
 * the button, in the frame. A tap runs save(), which calls the callback and then pops the route.
 */
#include "erp_module/src/sales_document/sheet/sales_orders_adjustment_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/sale_sheet_input_rules.h"

#include <QColor>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

SalesOrdersAdjustmentPage::SalesOrdersAdjustmentPage(QString adjustment,
                                                     std::function<void(const QString&)> onSave,
                                                     QWidget* parent)
    : QWidget(parent), onSave_(std::move(onSave)) {
    setObjectName(QStringLiteral("SalesOrdersAdjustmentPage"));
    const int places = config_module::Config::symbol().decimalDigits;
    field_ =
        new core_module::PrimaryTextField({.hintText = QStringLiteral("0"), .textAlign = Qt::AlignRight});
    field_->setObjectName(QStringLiteral("adjustmentField"));
    field_->setAccessibleName(QStringLiteral("Adjustment"));
    field_->setFixedHeight(44);
    // A currency with 0 places gets the digits-only hint; one with 2 gets the hint that also
    // admits a decimal point and a minus sign.
    field_->setInputMethodHints(places < 1 ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    field_->setText(adjustment);
    bindSaleSheetInputRules(field_, adjustmentInputRules(places));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(field_);
    column->addStretch(1);

    const erp_module::ErpTexts s;
    save_ =
        new core_module::TWElevatedButton(new QLabel(s.save()), {.onTap = [this] { save(); }, .height = 32});
    save_->setAccessibleName(s.save());
}

core_module::BottomSheetBox2* SalesOrdersAdjustmentPage::buildSheet(SalesOrdersAdjustmentPage* page) {
    // the same title in every language
    return new core_module::BottomSheetBox2(page, QStringLiteral("Adjustment"), page->save_);
}

void SalesOrdersAdjustmentPage::save() {
    // The local copy keeps the callable alive for the length of its own call. Without a callback
    // the sheet still closes.
    const auto onSave = onSave_;
    if (onSave) onSave(field_->text());
    core_module::RouteHost::pop(this);
}

void showAdjustmentPage(QString adjustment, std::function<void(const QString&)> onSave) {
    // With no navigator registered nothing opens, and onSave is never called.
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The builder owns the text and the callback and copies them into the page it makes, so both
    // outlast this function, which returns without waiting.
    auto shown = navigator->showModalBottomSheet(
        [adjustment = std::move(adjustment), onSave = std::move(onSave)]() {
            return SalesOrdersAdjustmentPage::buildSheet(new SalesOrdersAdjustmentPage(adjustment, onSave));
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    (void)shown;
}

}  // namespace erp_module
