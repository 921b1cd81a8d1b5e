#include "pos_module/src/screen/cashier/price_did_changed_mobile_layout.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/ui/common/route_host.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/ui/change_notice_view.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "pos_module/src/ui/price_change_table_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// The sheet's content widget is built before the base class exists; the rows and buttons are
// wired afterwards.
QWidget* priceChangedSheetContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    return content;
}

}  // namespace

PriceDidChangedMobileLayout::PriceDidChangedMobileLayout(const std::vector<data_module::SkuItem>& changed,
                                                         OnAnswer onAnswer, QWidget* parent)
    : BottomSheetBox(priceChangedSheetContent(), core_module::S::current().price_change(), nullptr, parent),
      onAnswer_(std::move(onAnswer)) {
    const auto s = core_module::S::current();
    auto* column = static_cast<QVBoxLayout*>(content()->layout());
    column->addWidget(new ChangeNoticeView(s.the_price_did_changed_tip()));

    auto* table = new QWidget;
    auto* tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    const QString priceHeader = s.latest_price() + QStringLiteral("(") +
                                config_module::Config::symbol().currencySymbol + QStringLiteral(")");
    rows_.push_back(new PriceChangeTableRow({.name = s.item_name(),
                                             .specification = s.specification_t(),
                                             .price = priceHeader,
                                             .isHeader = true,
                                             .isLast = changed.empty()}));
    core_module::MoneyFormatOptions plain;
    plain.digitsFlag = false;
    for (size_t index = 0; index < changed.size(); ++index) {
        const auto& line = changed[index];
        const QString spec = line.specificationAttribute.empty()
                                 ? QStringLiteral("--")
                                 : QString::fromStdString(line.specificationAttribute);
        rows_.push_back(
            new PriceChangeTableRow({.name = QString::fromStdString(line.name),
                                     .specification = spec,
                                     .price = core_module::MoneyFormatter::format(line.originPrice, plain),
                                     .index = static_cast<int>(index),
                                     .isLast = index + 1 == changed.size()}));
    }
    for (auto* row : rows_) tableColumn->addWidget(row);
    tableColumn->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(table);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);

    return_ = makePosDialogOutlineButton(s.return_to_cart(), [this] { answer(false); });
    checkOut_ = makePosDialogFilledButton(s.check_out(), [this] { answer(true); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(return_, 1);
    buttons->addWidget(checkOut_, 1);
    column->addLayout(buttons);
}

void PriceDidChangedMobileLayout::answer(bool checkOut) {
    if (onAnswer_) {
        onAnswer_(checkOut);
        return;
    }
    core_module::RouteHost::pop(this, QVariant(checkOut));
}

}  // namespace pos_module
