/*
 * Runs the exemption dialog from request to answer and prepares the line data its layouts share.
 * show() packs its arguments into ExemptionSettingValues, has the navigator show an
 * ExemptionSettingPage and turns the closing value into an optional result. The page gives each of
 * its two layouts its own copy of the values, so each keeps its own choice.
 */
#include "pos_module/src/screen/settlement/exemption/exemption_setting_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/settlement/exemption/exemption_setting_desk_layout.h"
#include "pos_module/src/screen/settlement/exemption/exemption_setting_mobile_layout.h"

#include <QVBoxLayout>

#include <utility>

namespace pos_module {

// Goes one level deep: A with children a1 and a2, then B, gives A, a1, a2, B. The entries are
// copies, and a parent's copy still holds its children in sub.
std::vector<data_module::SkuVoItem> flattenExemptionLines(const std::vector<data_module::SkuVoItem>& lines) {
    std::vector<data_module::SkuVoItem> flat;
    for (const auto& line : lines) {
        flat.push_back(line);
        flat.insert(flat.end(), line.sub.begin(), line.sub.end());
    }
    return flat;
}

QString exemptionTaxLabel(const data_module::SkuVoItem& line) {
    // Without a tax type the raw rate text is returned, with no percent sign added.
    if (!line.goodsTaxType) return QString::fromStdString(line.rate);
    const auto& type = *line.goodsTaxType;
    const QString name = QString::fromStdString(type.taxName);
    if (type.emptyRateFlag == 1) return name;
    return name + QStringLiteral("(") +
           core_module::MoneyFormatter::format(type.taxRate, {.decimalDigits = 4}) + QStringLiteral("%)");
}

ExemptionSettingPage::ExemptionSettingPage(ExemptionSettingValues values, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExemptionSettingPage"));
    wrapper_ = new core_module::ResponsiveWrapper(new ExemptionSettingMobileLayout(values),
                                                  new ExemptionSettingDeskLayout(values), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
}

QCoro::Task<std::optional<ExemptionSettingResult>> ExemptionSettingPage::show(
    bool isExempt, std::vector<data_module::SkuVoItem> lines, std::string taxAmount) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    ExemptionSettingValues values{isExempt, std::move(taxAmount), std::move(lines)};
    // values is captured by copy, so the builder does not depend on when the navigator calls it.
    auto shown = navigator->showDialog([values] { return new ExemptionSettingPage(values); });
    const auto result = co_await std::move(shown);
    // Close and Cancel end up here, as they close the dialog without a value.
    if (!result || !result->canConvert<ExemptionSettingResult>()) co_return std::nullopt;
    co_return result->value<ExemptionSettingResult>();
}

}  // namespace pos_module
