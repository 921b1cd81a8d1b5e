/*
 * Builds one transfer order's card. The constructor first turns the record into display texts, a
 * colour and a warning flag kept in the members that the getters return, then lays out three
 * blocks from those members. The card is drawn once from the record and has no update path here,
 * so a changed record needs a new card. A tap uses just the stored id to open the detail route.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_list_item_card.h"

#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_route.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_status.h"
#include "erp_module/src/ui/erp_card_tap_area.h"
#include "erp_module/src/ui/erp_route_push.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Stands in for a value the record lacks, so a missing text does not leave a gap in the layout.
const QString kTransferCardNone = QStringLiteral("--");

// An absent text and an empty one look the same to the user: both give the placeholder.
QString transferCardText(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text) : kTransferCardNone;
}

QColor transferCardGrey() {
    return QColor::fromRgba(0xFF9E9E9Eu);
}

// One side of the warehouse box: the label above the name.
QWidget* transferCardWarehouse(const QString& label, const QString& name, Qt::Alignment alignment) {
    // The caller picks the alignment: the source side is set left and the destination side right,
    // so the texts sit at the outer edges of the box with the icon between them.
    const auto& style = core_module::R::style();
    auto* side = new QWidget;
    auto* column = core_module::columnLayout(side, {}, 4);
    auto* caption = new core_module::TextView(label, style.bodySmall.withColor(transferCardGrey()));
    caption->setAlignment(alignment);
    auto* value = new core_module::TextView(name, style.bodyMedium.withColor(core_module::R::color().text1));
    value->setAlignment(alignment);
    // A long warehouse name may wrap once; the limit keeps the heights of the cards close to each
    // other.
    value->setMaxLines(2);
    column->addWidget(caption);
    column->addWidget(value);
    return side;
}

}  // namespace

// A record without an id is kept with id 0, and tap() then opens the detail route with 0.
TransferStockListItemCard::TransferStockListItemCard(const TransferStockRecordEntity& record, QWidget* parent)
    : QWidget(parent), id_(record.id.value_or(0)) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    numberText_ = transferCardText(record.number);
    // The count can be missing in two ways, as an empty optional or as a value marked null; both
    // give the placeholder. A count of 0 that is not marked null is shown as a number.
    quantityText_ = record.totalSkuCount && !record.totalSkuCount->isNull ? record.totalSkuCount->toString()
                                                                          : kTransferCardNone;
    const TransferStockStatus status = record.status();
    statusText_ = transferStockStatusLabel(status);
    statusColor_ = transferStockStatusColor(status);
    // A status without a label shows the placeholder. Its colour is dropped as well, so the text
    // falls back to text1 below and statusColor() returns none.
    if (statusText_.isEmpty()) {
        statusText_ = kTransferCardNone;
        statusColor_.reset();
    }
    // The run is applied after the fallback, so the placeholder passes through it too.
    timeText_ = core_module::leftToRightRun(transferCardText(record.timeStr));
    sourceText_ = transferCardText(record.outWarehouseName);
    destinationText_ = transferCardText(record.inWarehouseName);
    // Compares optional with optional: a missing flag is unequal to 1 and gives no warning, as
    // does a flag of 0 or 2.
    showsWarning_ = record.isReceivedException == std::optional<int64_t>(1);

    auto* card = new QWidget;
    auto* column = erpListCardColumn(card, QStringLiteral("transferStockCard"), 8);

    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    auto* number = new core_module::TextView(numberText_, style.bodyMedium.bold().withColor(colors.text1));
    number->setMaxLines(1);
    // The number takes the spare width, which pushes the warning mark and the quantity to the end
    // of the line.
    first->addWidget(number, 1);
    if (showsWarning_) {
        auto* warning = new core_module::AssetImage(QStringLiteral("images/account_warning.svg"), {16, 16},
                                                    QColor(Qt::red));
        warning->setAccessibleName(s.discrepancy());
        first->addWidget(warning);
    }
    first->addWidget(new core_module::TextView(s.qty() + QStringLiteral(": ") + quantityText_,
                                               style.bodySmall.withColor(colors.text1)));
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->addWidget(new core_module::TextView(
                          statusText_, style.bodySmall.withColor(statusColor_.value_or(colors.text1))),
                      1);
    second->addWidget(new core_module::TextView(timeText_, style.bodySmall.withColor(transferCardGrey())));
    column->addLayout(second);

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("transferStockCardWarehouses"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box by its object name, so the background and the radius do not
    // spread to the labels and the icon inside. Renaming the object means changing the selector
    // too.
    box->setStyleSheet(
        QStringLiteral("#transferStockCardWarehouses { background: #F5F5F5; border-radius: 6px; }"));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 8, 12, 8);
    // Both sides get stretch 1 and the icon 0, so the sides share the width left over by the icon.
    boxRow->addWidget(transferCardWarehouse(s.transfer_source_warehouse(), sourceText_, Qt::AlignLeft), 1);
    boxRow->addWidget(new core_module::AssetImage(QStringLiteral("images/icon_transfer.svg"), {20, 20}), 0,
                      Qt::AlignCenter);
    boxRow->addWidget(
        transferCardWarehouse(s.transfer_destination_warehouse(), destinationText_, Qt::AlignRight), 1);
    column->addWidget(box);

    // Comes after the card is filled, as it takes the finished card; tapTarget_ must be set before
    // the description below.
    tapTarget_ = erpCardTapArea(this, card, numberText_, [this] { tap(); });
    // the card is read as one control: its warning is told with it
    if (showsWarning_) tapTarget_->setAccessibleDescription(s.discrepancy());
}

void TransferStockListItemCard::tap() {
    erpPushDeclared(transferStockDetailRoute(id_));
}

}  // namespace erp_module
