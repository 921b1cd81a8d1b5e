/*
 * Shows the lines of an order as a read-only table, with widgets laid over the cells that need
 * more than text. OrderDetailProductsModel holds the lines and a column list that depends on the
 * source kind, and its text() produces the cell texts, taking sums from OrderDetailLineSums. The
 * table builds the view and model first, then places a name cell and one or two quantity cells on
 * each row. Those cells are built once in the constructor from the model's lines, so they do not
 * follow later changes to the data. Promotion labels open a popup of their items, and quantities
 * with serial numbers open the serial dialog.
 */
#include "pos_module/src/screen/order_detail/dialog/order_detail_products_table.h"

#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/format_amount_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/dialog/promotion_popup_view.h"
#include "pos_module/src/screen/refund/view/mto_refund_prepared_quantity_text.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/src/ui/dialog/order_serial_dialog.h"
#include "pos_module/src/ui/read_only_table.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using Column = OrderDetailProductsModel::Column;
using data_module::OrderDetailInfoList;

// These columns hold free text that may be cut to the column width; amounts and quantities get no
// tooltip.
bool productsHasTooltip(Column column) {
    return column == Column::name || column == Column::sku || column == Column::specification ||
           column == Column::unit;
}

}  // namespace

// The equal stretches above and below centre the content vertically. The child is taken over by
// the layout. The prepared quantity is added under it when a line is given and has such a text;
// otherwise the child stands alone.
MtoRefundQuantityColumn::MtoRefundQuantityColumn(QWidget* child, const OrderDetailInfoList* line,
                                                 Qt::Alignment crossAlignment, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MtoRefundQuantityColumn"));
    auto* column = core_module::columnLayout(this, {}, 2);
    column->addStretch(1);
    column->addWidget(child, 0, crossAlignment);
    if (line && !MtoRefundPreparedQuantityText::textOf(*line).isEmpty())
        column->addWidget(new MtoRefundPreparedQuantityText(*line, crossAlignment), 0, crossAlignment);
    column->addStretch(1);
}

OrderDetailProductsModel::OrderDetailProductsModel(std::vector<OrderDetailInfoList> lines,
                                                   OrderDetailLineContext context, QObject* parent)
    : QAbstractTableModel(parent), lines_(std::move(lines)), context_(context) {
    columns_ = {Column::name,        Column::sku,        Column::specification, Column::unit,
                Column::originPrice, Column::finalPrice, Column::quantity};
    // The refund quantity goes in before the total, so the total is section 7 for a sale and 8 for
    // a refund. Look sections up with sectionOf instead of using fixed numbers.
    if (context_.refundSource) columns_.push_back(Column::refundQuantity);
    columns_.push_back(Column::total);
}

int OrderDetailProductsModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: Qt expects a model like this to report no rows or columns below a valid
    // parent.
    return parent.isValid() ? 0 : int(lines_.size());
}

int OrderDetailProductsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

int OrderDetailProductsModel::sectionOf(Column column) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == column) return int(i);
    // Happens for the refund quantity column of a sale, so callers have to test for -1 where the
    // source kind is not known.
    return -1;
}

// Gives the real text for all columns, including those data() leaves blank for display, because
// the name cell and the tooltips read it from here. The row is not checked, so it must be in
// range.
QString OrderDetailProductsModel::text(int row, Column column) const {
    const auto& entry = line(row);
    switch (column) {
        case Column::name:
            return core_module::textOrEmpty(entry.goodsName);
        case Column::sku:
            return core_module::textOrEmpty(entry.goodSpecificsNumber);
        case Column::specification:
            return core_module::textOrEmpty(entry.goodSpecificsInfo);
        case Column::unit:
            return core_module::textOrEmpty(entry.multiUnitName);
        case Column::originPrice:
            return currencyText(OrderDetailLineSums::originPriceSum(entry));
        case Column::finalPrice: {
            QString price = currencyText(entry.finalPriceIncludingTax);
            // The add-on items' sum goes on a second line, as "(+" sum ")". A partly refunded line
            // omits it, which matches refundLineTotal leaving those items out of the total. On a
            // sale isPartlyRefunded is false, so add-on lines there show it.
            if (entry.promotionActType == order_code::kAddOnLine && !isPartlyRefunded(entry, context_))
                price += QStringLiteral("\n(+") +
                         formatAmountText(OrderDetailLineSums::addOnFinalSum(entry)) + QStringLiteral(")");
            return price;
        }
        case Column::quantity:
            return entry.nums.toString();
        case Column::refundQuantity:
            return entry.returnNums.toString();
        case Column::total:
            // A sale shows the total stored with the line, whereas a refund total is calculated
            // from the returned price and the promotion items.
            return context_.refundSource ? currencyText(OrderDetailLineSums::refundLineTotal(entry, context_))
                                         : currencyText(entry.finalPriceTaxIncluded);
    }
    return {};
}

QVariant OrderDetailProductsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const Column column = columnAt(index.column());
    switch (role) {
        // The view paints a cell's display text even when a widget lies over it, so a text
        // returned here could show through beneath the widget's own.
        case Qt::DisplayRole:
            // these cells are widgets of their own (the label, the serial links)
            if (column == Column::name || column == Column::quantity || column == Column::refundQuantity)
                return QString();
            return text(index.row(), column);
        case Qt::ToolTipRole:
            return productsHasTooltip(column) ? QVariant(text(index.row(), column)) : QVariant();
        case Qt::TextAlignmentRole:
            // Centred to match the quantity widgets, which centre their text themselves.
            return column == Column::quantity || column == Column::refundQuantity
                       ? QVariant(Qt::AlignCenter)
                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return core_module::R::color().text1;
        default:
            return {};
    }
}

QVariant OrderDetailProductsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Roles other than display get an empty value, which leaves the alignment to the header's
    // default set by the table.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() || role != Qt::DisplayRole)
        return {};
    const auto s = pos_module::PosTexts::current();
    switch (columnAt(section)) {
        case Column::name:
            return s.item_name();
        case Column::sku:
            return s.sku_code();
        case Column::specification:
            return s.specification_t();
        case Column::unit:
            return s.uom();
        case Column::originPrice:
            return s.original_retail_price();
        case Column::finalPrice:
            return s.final_retail_price();
        case Column::quantity:
            return s.qty();
        case Column::refundQuantity:
            return s.refund_qty();
        case Column::total:
            return s.total_amount();
    }
    return {};
}

OrderDetailProductsTable::OrderDetailProductsTable(std::vector<OrderDetailInfoList> lines,
                                                   OrderDetailLineContext context, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OrderDetailProductsTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableView;
    table_->setAccessibleName(pos_module::PosTexts::current().items());
    // The view is the model's parent, so the model is destroyed with it. The model has to be set
    // before any setIndexWidget call, since those widgets belong to indexes of the view's current
    // model.
    model_ = new OrderDetailProductsModel(std::move(lines), context, table_);
    table_->setModel(model_);
    setUpReadOnlyTable(table_);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height, so the name cell with its promotion label has to fit into
    // kRowHeight.
    table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* header = table_->horizontalHeader();
    // Stretched columns share the full width between them, which is why the horizontal scroll bar
    // can be switched off.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setTextElideMode(Qt::ElideRight);
    header->setFixedHeight(40);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; font-weight: bold;"
                       " border: none; padding: 4px; }")
            .arg(core_module::R::color().tableHeader.name(), core_module::R::color().text1.name()));
    // Read after the header was fixed at 40, so the table is 40 + kListHeight high whatever the
    // number of rows; further rows are reached by scrolling.
    table_->setFixedHeight(header->height() + kListHeight);
    column->addWidget(table_);
    for (int row = 0; row < model_->rowCount(); ++row) {
        table_->setIndexWidget(model_->index(row, model_->sectionOf(Column::name)), nameCell(row));
        const auto& entry = model_->line(row);
        // On a refund the sold quantity is plain text and the returned serials are linked from the
        // refund quantity instead, so one row has at most one serial link.
        const auto serials = context.refundSource ? std::nullopt : entry.serial;
        table_->setIndexWidget(model_->index(row, model_->sectionOf(Column::quantity)),
                               quantityCell(entry.nums.toString(), serials));
        // Must be the same condition under which the model adds the refund quantity column;
        // otherwise sectionOf gives -1 and the index is invalid.
        if (context.refundSource) {
            auto* refund = quantityCell(entry.returnNums.toString(), entry.returnSerial);
            table_->setIndexWidget(model_->index(row, model_->sectionOf(Column::refundQuantity)),
                                   new MtoRefundQuantityColumn(refund, &entry, Qt::AlignHCenter));
        }
    }
}

// Gives nullptr for a row out of range, for a column this order does not have, and for columns
// drawn by the view as plain text, such as the SKU or the total.
QWidget* OrderDetailProductsTable::cellWidget(int row, Column column) const {
    const int section = model_->sectionOf(column);
    if (section < 0 || row < 0 || row >= model_->rowCount()) return nullptr;
    return table_->indexWidget(model_->index(row, section));
}

QWidget* OrderDetailProductsTable::nameCell(int row) const {
    const QString name = model_->text(row, Column::name);
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("orderDetailNameCell"));
    cell->setToolTip(name);
    auto* column = core_module::columnLayout(cell, {4, 4, 4, 4}, 2);
    auto* text = new core_module::TextView(name, core_module::R::style().bodyMedium);
    text->setMaxLines(1);
    text->setToolTip(name);
    column->addWidget(text);
    // Lines without a promotion kind have no label, and the stretch below then keeps the name at
    // the top of the cell.
    if (auto* label = promotionLabel(row)) column->addWidget(label, 0, Qt::AlignLeft);
    column->addStretch(1);
    return cell;
}

// Returns a bare label, a label wrapped in a popup, or nullptr for kinds without a label. The
// result has no parent yet; the name cell's layout takes it.
QWidget* OrderDetailProductsTable::promotionLabel(int row) const {
    const auto& entry = model_->line(row);
    const bool partly = isPartlyRefunded(entry, model_->context());
    const int64_t type = entry.promotionActType.value_or(0);
    QWidget* label = nullptr;
    switch (type) {
        case order_code::kBundleLine:
            // The arrow needs no condition here because isPartlyRefunded is false for bundles.
            label = new BundleLabel({.showArrow = true});
            break;
        case order_code::kAddOnLine:
            label = new AddOnLabel({.showArrow = !partly});
            break;
        case order_code::kGiftLine:
            label = new GiftLabel({.showArrow = !partly});
            break;
        case order_code::kPriceDropLine:
            label = new PriceDropLabel({.showArrow = !partly});
            break;
        case order_code::kPresaleLine:
            label = new PreSaleLabel;
            break;
        default:
            return nullptr;
    }
    const auto* record = promotionRecordOf(entry);
    // A partly refunded line keeps its label but opens nothing. Price-drop and pre-sale lines also
    // leave here, since promotionRecordOf has no record for them.
    if (partly || !record || !record->bundledItems || record->bundledItems->empty()) return label;
    // Copied because the builder runs later, when the popup opens; the lambda then holds its own
    // items instead of a pointer into the model's lines.
    const auto items = *record->bundledItems;
    const int64_t count = promotionPopupCount(entry);
    auto* popup = new core_module::CustomPopup(
        label, {.contentBuilder = [items, count, type](const core_module::CustomPopup::Close&) -> QWidget* {
                    return new PromotionPopupView(items, count, type);
                },
                .contentWidth = kPopupWidth});
    popup->setObjectName(QStringLiteral("orderDetailPromotionPopup"));
    // The cast is unchecked and holds because just bundle, add-on and gift lines have a record and
    // get this far. A further kind added to promotionRecordOf needs a label derived from
    // PromotionKindLabel.
    popup->setAccessibleName(static_cast<PromotionKindLabel*>(label)->text());
    return popup;
}

QWidget* OrderDetailProductsTable::quantityCell(
    const QString& text, const std::optional<std::vector<std::string>>& serials) const {
    // An absent list and an empty one are treated alike: plain text with no link.
    const bool linked = serials && !serials->empty();
    const QColor ink =
        linked ? core_module::R::colorThemeExtension().colors->theme : core_module::R::color().text2;
    auto* view = new QLabel(text);
    view->setAlignment(Qt::AlignCenter);
    view->setStyleSheet(
        QStringLiteral("color: %1;%2")
            .arg(ink.name(), linked ? QStringLiteral(" text-decoration: underline;") : QString()));
    if (!linked) {
        view->setObjectName(QStringLiteral("orderDetailQuantity"));
        return view;
    }
    auto* link = new zu_devora_zar::SingleGestureDetector;
    link->setObjectName(QStringLiteral("orderDetailSerialLink"));
    link->setChild(view);
    link->setAccessibleName(text);
    // The tap handler keeps its own copy of the serials, because the reference passed in may be to
    // a local of the constructor loop that is gone by the time of a tap.
    const auto list = *serials;
    link->setOnTap([list] { OrderSerialDialog::open(list); });
    return link;
}

}  // namespace pos_module
