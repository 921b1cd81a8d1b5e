/*
 * Tells the user that prices changed and gives the caller a bool: go on to checkout or not.
 * showPriceDidChangedPage() opens a dialog holding a narrow and a desktop layout made from the
 * same items, then waits for it to close. The desktop page closes with true or with no value, and
 * a missing value counts as false.
 */
#include "pos_module/src/screen/cashier/price_did_changed_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/cashier/price_did_changed_mobile_layout.h"
#include "pos_module/src/ui/changed_lines_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// One row of the table: name, specification and latest price, on the given shade.
QWidget* priceChangedRow(const QString& name, const QString& spec, const QString& price,
                         const QColor& shade) {
    auto* row = new QWidget;
    // Makes the plain widget paint the background from its style sheet. The sheet has no selector,
    // so the labels inside take the same shade.
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("background: %1;").arg(shade.name()));
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(12, 8, 12, 8);
    for (const auto& text : {name, spec, price}) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        // Equal stretch keeps the columns in line from row to row, although each row has a layout
        // of its own.
        cells->addWidget(label, 1);
    }
    return row;
}

}  // namespace

std::vector<PriceChangeTableRow::Options> priceChangedLines(
    const std::vector<data_module::SkuItem>& changed) {
    core_module::MoneyFormatOptions plain;
    plain.digitsFlag = false;
    std::vector<PriceChangeTableRow::Options> lines;
    // Keeps the order of the input, and no items give no lines. An empty specification becomes
    // "--", so its cell is not blank.
    for (const auto& line : changed)
        lines.push_back({.name = QString::fromStdString(line.name),
                         .specification = line.specificationAttribute.empty()
                                              ? QStringLiteral("--")
                                              : QString::fromStdString(line.specificationAttribute),
                         .price = core_module::MoneyFormatter::format(line.originPrice, plain)});
    return lines;
}

PriceDidChangedPage::PriceDidChangedPage(const std::vector<data_module::SkuItem>& changed, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().price_change(),
                      .showClose = true,
                      .width = kDesktopWidth},
                     parent) {
    const auto s = pos_module::PosTexts::current();
    body()->addWidget(makePosDialogWarning());
    auto* heading = new QLabel(s.note_t());
    heading->setAlignment(Qt::AlignCenter);
    body()->addWidget(heading);
    body()->addWidget(makePosDialogMessage(s.the_price_did_changed_tip()));

    const QColor even = core_module::R::color().backgroundGray;
    const QColor odd = Qt::white;
    body()->addWidget(priceChangedRow(s.item_name(), s.specification_t(), s.latest_price(), even));
    const auto lines = priceChangedLines(changed);
    std::vector<QWidget*> rows;
    for (size_t index = 0; index < lines.size(); ++index) {
        const auto& line = lines[index];
        rows.push_back(
            priceChangedRow(line.name, line.specification, line.price, index % 2 == 0 ? odd : even));
    }
    list_ = changedLinesScroll(rows);
    list_->setFixedHeight(kListHeight);
    body()->addWidget(list_);

    // Only the check-out button closes with a value.
    addButtonRow({makePosDialogOutlineButton(s.return_to_cart(), [this] { closeThen(std::nullopt); }),
                  makePosDialogFilledButton(s.check_out(), [this] { closeThen(QVariant(true)); })});
}

// The items are taken by value because a coroutine can still be suspended after the caller's own
// list is gone. They then move into the dialog's builder, which makes both layouts from its copy.
QCoro::Task<bool> showPriceDidChangedPage(std::vector<data_module::SkuItem> changed) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([changed = std::move(changed)]() -> QWidget* {
        return new core_module::ResponsiveWrapper(new PriceDidChangedMobileLayout(changed),
                                                  new PriceDidChangedPage(changed));
    });
    const auto result = co_await std::move(shown);
    // Checks that there is a result before reading it, so closing without an answer means the
    // checkout does not go on.
    co_return result && result->toBool();
}

}  // namespace pos_module
