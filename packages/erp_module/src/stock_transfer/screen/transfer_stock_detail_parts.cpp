/*
 * Builds the cards of the transfer detail, together with the texts and sums they show. The free
 * functions turn missing fields into fixed fallbacks, "--" for texts and "0" for quantities and
 * money, so the widgets can be laid out without checks of their own. A card fills a body widget,
 * wraps it with transferDetailCard and puts the result in an outer layout without margins. The
 * item panel makes a tile per order line and hands the stock maps, the price flag and the tap
 * callback down to it. The widgets read their data while being constructed, so new data means new
 * widgets.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/sales_document/widget/sale_file_view.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/stock_transfer/vo/transfer_receipt_shortfall.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_status.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kTransferDetailImageSize = 64;
const QColor kTransferDetailRed = QColor::fromRgba(0xFFD12531u);

// Read from the palette at each call, unlike the red above, which is fixed.
QColor transferDetailGrey() {
    return core_module::R::color().text2;
}

// A quantity that was never recorded reads the same as a recorded zero.
QString transferDetailQuantity(const std::optional<core_module::QuantityElement>& quantity) {
    return quantity ? quantity->toString() : QStringLiteral("0");
}

// The key joins the specification id and the unit id: ids 12 and 3 give "12_3", and an unset
// specification gives "0_3". The same goods in two units are thus two stock entries. Whatever
// fills a TransferStockMap must write its keys in this very form, or the lookup falls back to "0".
std::string transferDetailStockKey(const OrderGoodsInfoEntity& line) {
    const int64_t sku = line.goodSpecificsInfoId.isSet() ? *line.goodSpecificsInfoId : 0;
    return std::to_string(sku) + "_" + std::to_string(line.multiUnitInfoId);
}

// A label and its value side by side, both aligned to the top; the value takes the rest of the width.
class TransferCarrierMetaRow : public QWidget {
public:
    TransferCarrierMetaRow(const QString& label, const QString& value,
                           const core_module::TextStyle& labelStyle,
                           const core_module::TextStyle& valueStyle) {
        auto* row = core_module::rowLayout(this, {}, 4);
        row->addWidget(transferDetailLabel(label, labelStyle), 0, Qt::AlignTop);
        row->addWidget(transferDetailLabel(value, valueStyle, 2), 1, Qt::AlignTop);
    }
};

}  // namespace

// Null and empty text both become "--". Text made of spaces is not empty and is returned as it
// stands.
QString transferDetailText(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text) : QStringLiteral("--");
}

// Adds the bare quantities without looking at the lines' units: 2 of one unit and 5 of another
// give 7. An empty list gives the text of zero.
QString transferDetailQuantitySum(const std::vector<OrderGoodsInfoEntity>& lines) {
    auto sum = core_module::QuantityElement::from(0);
    for (const auto& line : lines) sum = sum + line.nums;
    return sum.toString();
}

bool transferDetailHasDiscrepancy(std::optional<int64_t> examine,
                                  const std::vector<OrderGoodsInfoEntity>& lines) {
    // Before completion goods may still be on their way, so a line is not examined for missing
    // quantity until the order is completed. An empty list has no discrepancy.
    if (transferStockStatusOf(examine) != TransferStockStatus::completed) return false;
    return std::any_of(lines.begin(), lines.end(), [](const OrderGoodsInfoEntity& line) {
        return transferLineMissing(line).has_value();
    });
}

// Sums the costs' localMoney as decimal text and rounds the sum to the currency's number of
// digits. With two digits, "1.25" and "2.50" add up to 3.75. The result carries no currency
// symbol; the page formats it as money.
std::string transferDetailExpenseTotal(const std::vector<TransferStockOrderDetailCost>& costs) {
    if (costs.empty()) return "0";
    const int places = config_module::Config::symbol().decimalDigits;
    core_module::CalculatorCore total("0", places);
    for (const auto& cost : costs)
        total.add(cost.localMoney ? std::optional<std::string_view>(*cost.localMoney) : std::nullopt);
    // The rounding works on the exact text of the finished sum. If it yields no text, "0" is
    // returned, so callers get something they can format.
    const auto text = core_module::roundDecimalText(total.exactText(), places);
    return text.empty() ? "0" : text;
}

// A line without an entry reads "0", and so does every line while the map is still empty; the text
// alone does not tell unknown stock from none. The page rebuilds its content when a stock answer
// changes the map.
QString transferDetailStockText(const TransferStockMap& stock, const OrderGoodsInfoEntity& line) {
    const auto found = stock.find(transferDetailStockKey(line));
    return found == stock.end() ? QStringLiteral("0") : found->second.toString();
}

// True for goods kept by batch or by serial number. Without goods data the answer is false, and
// the tile then does not open its quantities.
bool transferDetailTracked(const OrderGoodsInfoEntity& line) {
    return line.goodsData && (line.goodsData->batch || line.goodsData->serialGoodStatus);
}

void openTransferExpenseList(const std::vector<TransferStockOrderDetailCost>& costs,
                             const QString& currencySymbol) {
    (void)TransferStockExpenseListBottomSheet::show({.costs = costs, .currencyLabel = currencySymbol});
}

// The label is created without a parent and gets one when the caller's layout is attached to a
// widget.
core_module::TextView* transferDetailLabel(const QString& text, const core_module::TextStyle& style,
                                           int maxLines) {
    auto* view = new core_module::TextView(text, style);
    // Zero or a negative number leaves the line limit as TextView has it.
    if (maxLines > 0) view->setMaxLines(maxLines);
    return view;
}

// The left widget takes the spare width and the right one keeps its own size at the right edge.
// The right widget may be null, the left one may not. The layout has no parent until the caller
// adds it to another.
QHBoxLayout* transferDetailRow(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(left, 1);
    if (right) row->addWidget(right, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

// The card is returned without a parent, so the caller has to put it into a layout.
QWidget* transferDetailCard(QWidget* child, QColor color) {
    return new core_module::PavuCard(child, {.padding = QMargins(12, 12, 12, 12), .color = color});
}

// Puts the title in first and returns the column, so that whatever the caller adds next lands
// below it.
QVBoxLayout* transferDetailItemsColumn(QWidget* body) {
    auto* column = core_module::columnLayout(body, {}, 8);
    column->addWidget(transferDetailLabel(
        erp_module::ErpTexts().items(),
        core_module::R::style().titleSmall.bold().withColor(core_module::R::color().text1)));
    return column;
}

void transferDetailAddGoodsTexts(QVBoxLayout* column, const OrderGoodsInfoEntity& line) {
    const auto& style = core_module::R::style();
    // Goods data can be missing altogether; the name then ends up as "--" and the line still has a
    // heading.
    const auto name = line.goodsData ? std::optional<std::string>(line.goodsData->name) : std::nullopt;
    column->addWidget(transferDetailLabel(
        transferDetailText(name), style.bodyMedium.bold().withColor(core_module::R::color().text1), 4));
    const auto spec = line.str ? line.str->spec : std::nullopt;
    // The specification is left out when empty, as an empty label would still take up a row and
    // its spacing.
    if (spec && !spec->empty())
        column->addWidget(transferDetailLabel(QString::fromStdString(*spec),
                                              style.bodySmall.withColor(transferDetailGrey())));
}

// A quantity of 5 with the unit name "box" gives "5 box". Without a unit name it is just "5", with
// no trailing space.
QString transferDetailRequestedText(const OrderGoodsInfoEntity& line) {
    QString requested = line.nums.toString();
    if (line.multiUnitInfoName && !line.multiUnitInfoName->empty())
        requested += QLatin1Char(' ') + QString::fromStdString(*line.multiUnitInfoName);
    return requested;
}

// Without goods data the picture is still requested, with an empty path, so the tile has the same
// layout in both cases.
QWidget* transferDetailGoodsImage(const OrderGoodsInfoEntity& line) {
    return erpGoodsPicture(QString::fromStdString(line.goodsData ? line.goodsData->mainImg : std::string()),
                           kTransferDetailImageSize);
}

// Works without a form too: number, creator, time and status then fall back to their placeholders,
// while the quantity still comes from the lines.
TransferStockDetailHeaderMeta::TransferStockDetailHeaderMeta(
    const std::optional<TransferStockOrderDetailForm>& form, const std::vector<OrderGoodsInfoEntity>& lines,
    QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    setObjectName(QStringLiteral("TransferStockDetailHeaderMeta"));
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 8);
    column->addLayout(transferDetailRow(
        transferDetailLabel(transferDetailText(form ? form->number : std::nullopt),
                            style.titleSmall.bold().withColor(colors.text1)),
        transferDetailLabel(s.qty() + QStringLiteral(": ") + transferDetailQuantitySum(lines),
                            style.bodyMedium.withColor(colors.text1))));
    // The creator's name hangs on two optional levels, the form and its user data; if either is
    // missing the label shows "--".
    const auto creator = form && form->userData ? form->userData->name : std::nullopt;
    column->addLayout(transferDetailRow(
        transferDetailLabel(s.created_by() + QStringLiteral(": ") + transferDetailText(creator),
                            style.bodyMedium.withColor(colors.text1)),
        transferDetailLabel(
            core_module::leftToRightRun(transferDetailText(form ? form->timeStr : std::nullopt)),
            style.bodySmall.withColor(transferDetailGrey()))));

    const auto examine = form ? form->examine : std::nullopt;
    const auto status = transferStockStatusOf(examine);
    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(4);
    // A status without a label shows "--", and one without a colour of its own takes the normal
    // text colour.
    const QString label = transferStockStatusLabel(status);
    statusRow->addWidget(transferDetailLabel(
        label.isEmpty() ? QStringLiteral("--") : label,
        style.bodyMedium.bold().withColor(transferStockStatusColor(status).value_or(colors.text1))));
    // The mark is created only when the order is completed and at least one line has a
    // discrepancy. The test is the same one the tiles use, so a mark here means that a tile below
    // names the amount.
    if (transferDetailHasDiscrepancy(examine, lines)) {
        discrepancy_ = new QWidget;
        discrepancy_->setObjectName(QStringLiteral("transferDiscrepancy"));
        auto* mark = new QHBoxLayout(discrepancy_);
        mark->setContentsMargins(8, 0, 0, 0);
        mark->setSpacing(4);
        mark->addWidget(new core_module::AssetImage(QStringLiteral("images/account_warning.svg"), {18, 18},
                                                    kTransferDetailRed));
        mark->addWidget(transferDetailLabel(s.discrepancy(), style.bodyMedium.withColor(kTransferDetailRed)));
        statusRow->addWidget(discrepancy_);
    }
    // The stretch takes up the rest of the row and keeps the status and its mark together at the
    // leading edge.
    statusRow->addStretch(1);
    column->addLayout(statusRow);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body));
}

TransferStockDetailWarehouseCard::TransferStockDetailWarehouseCard(
    const std::optional<std::string>& outWarehouseName, const std::optional<std::string>& inWarehouseName,
    QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    setObjectName(QStringLiteral("TransferStockDetailWarehouseCard"));
    auto* body = new QWidget;
    auto* row = core_module::rowLayout(body, {}, 12);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/icon_transfer_v.svg"), {10, 84}), 0,
                   Qt::AlignVCenter);
    auto* columns = new QVBoxLayout;
    columns->setSpacing(12);
    // Builds one label with its value below and appends the pair to the shared column. It captures
    // by reference, so it must not outlive this constructor.
    const auto warehouseColumn = [&](const QString& label, const std::optional<std::string>& value) {
        auto* side = new QVBoxLayout;
        side->setSpacing(4);
        side->addWidget(transferDetailLabel(label, style.bodySmall.withColor(transferDetailGrey())));
        side->addWidget(transferDetailLabel(transferDetailText(value),
                                            style.bodyMedium.withColor(core_module::R::color().text1), 4));
        columns->addLayout(side);
    };
    // The calls run from source to destination because their order is the order from top to bottom
    // beside the single vertical icon.
    warehouseColumn(s.transfer_source_warehouse(), outWarehouseName);
    warehouseColumn(s.transfer_destination_warehouse(), inWarehouseName);
    row->addLayout(columns, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body));
}

TransferStockDetailCarrierCard::TransferStockDetailCarrierCard(const CarrierEntity& carrier, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    setObjectName(QStringLiteral("TransferStockDetailCarrierCard"));
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 8);
    column->addWidget(
        transferDetailLabel(s.carrier_information(), style.titleSmall.bold().withColor(colors.text1)));
    // The carrier's details sit in a card of their own, in the grey background colour, inside the
    // outer card. That is why transferDetailCard is used twice in this constructor.
    auto* panel = new QWidget;
    auto* rows = core_module::columnLayout(panel, {}, 6);
    rows->addWidget(transferDetailLabel(transferDetailText(carrier.carrierName),
                                        style.bodyMedium.bold().withColor(colors.text1), 4));
    const auto labelStyle = style.bodySmall.withColor(transferDetailGrey());
    const auto valueStyle = style.bodySmall.withColor(colors.text1);
    // These rows are added whether or not the carrier has the field, so a missing driver, phone or
    // plate shows as "--" instead of vanishing.
    rows->addWidget(new TransferCarrierMetaRow(
        s.driver() + QStringLiteral(":"), transferDetailText(carrier.driverName), labelStyle, valueStyle));
    rows->addWidget(new TransferCarrierMetaRow(
        s.phone_t() + QStringLiteral(":"), transferDetailText(carrier.driverPhone), labelStyle, valueStyle));
    rows->addWidget(new TransferCarrierMetaRow(s.license_plate() + QStringLiteral(":"),
                                               transferDetailText(carrier.licensePlate), labelStyle,
                                               valueStyle));
    column->addWidget(transferDetailCard(panel, colors.backgroundGray));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body));
}

// The line and both stock maps come as pointers that are dereferenced without a check, so the
// caller has to set them. Their values are turned into labels right here; a later change to a map
// does not reach this tile.
TransferStockDetailProductTile::TransferStockDetailProductTile(Params params, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto& line = *params.line;
    setObjectName(QStringLiteral("TransferStockDetailProductTile"));
    const auto grey = style.bodySmall.withColor(transferDetailGrey());
    const auto plain = style.bodySmall.withColor(colors.text1);

    auto* body = new QWidget;
    auto* row = core_module::rowLayout(body, {}, 12);
    row->addWidget(transferDetailGoodsImage(line), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    transferDetailAddGoodsTexts(column, line);
    column->addWidget(transferDetailLabel(s.source_warehouse_stock() + QStringLiteral(": ") +
                                              transferDetailStockText(*params.sourceGoodsStock, line) +
                                              QStringLiteral("   ") + s.destination_warehouse_stock() +
                                              QStringLiteral(": ") +
                                              transferDetailStockText(*params.destinationGoodsStock, line),
                                          grey));
    // The quantity asked for is shown with its unit. The shipped and received quantities further
    // down are bare numbers.
    const QString requested = transferDetailRequestedText(line);
    column->addLayout(transferDetailRow(transferDetailLabel(s.requested_qty(), plain),
                                        transferDetailLabel(requested, plain)));
    // The expense of this one line, with a missing cost taken as "0". Without the price permission
    // the whole row is left out, not blanked.
    if (params.showPrice)
        column->addLayout(transferDetailRow(
            transferDetailLabel(s.expenses(), plain),
            transferDetailLabel(
                core_module::MoneyFormatter::format(QString::fromStdString(line.cost.value_or("0"))),
                plain)));

    const auto status = transferStockStatusOf(params.examine);
    // Shipped and received amounts appear in these two states only. In transit the tile shows what
    // was shipped; once completed it adds what was received and any discrepancy.
    if (status == TransferStockStatus::inTransit || status == TransferStockStatus::completed) {
        column->addWidget(erpDivider());
        auto* quantities = new QWidget;
        auto* lines = new QHBoxLayout(quantities);
        lines->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(transferDetailLabel(
            s.shipped_quantity() + QStringLiteral(": ") + transferDetailQuantity(line.outWarehouseNums),
            plain));
        if (status == TransferStockStatus::completed) {
            texts->addWidget(transferDetailLabel(
                s.received_quantity() + QStringLiteral(": ") + transferDetailQuantity(line.receiptNums),
                plain));
            // what was shipped and did not arrive (or arrived over it), said on the line itself
            if (const auto missing = transferLineMissing(line)) {
                // Reached only for a completed order, which matches the condition in
                // transferDetailHasDiscrepancy, so the header's mark and this label appear
                // together.
                discrepancy_ =
                    transferDetailLabel(s.discrepancy() + QStringLiteral(": ") + missing->toString(),
                                        style.bodySmall.bold().withColor(kTransferDetailRed));
                discrepancy_->setObjectName(QStringLiteral("transferLineDiscrepancy"));
                texts->addWidget(discrepancy_);
            }
        }
        lines->addLayout(texts, 1);
        const auto zero = core_module::QuantityElement::from(0);
        // The quantities open only for tracked goods with something to show. A tracked line with 5
        // shipped and nothing received opens; one with both amounts zero or missing does not, and
        // neither does an untracked line with 5 shipped.
        const bool opens = transferDetailTracked(line) && (line.outWarehouseNums.value_or(zero) > zero ||
                                                           line.receiptNums.value_or(zero) > zero);
        if (opens) {
            lines->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18}),
                             0, Qt::AlignVCenter);
            // The quantities widget goes into the column once, either inside the tap detector, as
            // here, or directly in the other branch.
            auto* tap = new zu_devora_zar::SingleGestureDetector;
            tap->setObjectName(QStringLiteral("transferQuantityTap"));
            tap->setAccessibleName(s.shipped_quantity());
            tap->setChild(quantities);
            // The callback can be moved out, since params is this constructor's own copy and the
            // callback is not used again below.
            tap->setOnTap(std::move(params.onQtyTap));
            quantityTap_ = tap;
            column->addWidget(tap);
        } else {
            column->addWidget(quantities);
        }
    }
    // The line's own remark; without one the divider is left out as well, so the tile does not end
    // in a bare rule.
    if (line.data && !line.data->empty()) {
        column->addWidget(erpDivider());
        column->addWidget(transferDetailLabel(QString::fromStdString(*line.data), grey));
    }
    row->addLayout(column, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body, colors.formGray));
}

TransferStockDetailItemsPanel::TransferStockDetailItemsPanel(Params params, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("TransferStockDetailItemsPanel"));
    // The list is taken by pointer and must be set. The tiles get pointers to its elements, so it
    // must not be changed while the panel is being built.
    const auto& lines = *params.lines;
    auto* body = new QWidget;
    auto* column = transferDetailItemsColumn(body);
    for (const auto& line : lines) {
        // Copied for each line, because every tile needs the callback and moving it would leave
        // the later tiles with none. The lambda below also copies the line, so a tap does not
        // depend on the list still being there.
        auto onQtyTap = params.onQtyTap;
        auto* tile =
            new TransferStockDetailProductTile({.line = &line,
                                                .examine = params.examine,
                                                .sourceGoodsStock = params.sourceGoodsStock,
                                                .destinationGoodsStock = params.destinationGoodsStock,
                                                .showPrice = params.showPrice,
                                                .onQtyTap = [onQtyTap, line] {
                                                    // Calling an empty std::function throws, so a panel
                                                    // built without a callback has to be caught here.
                                                    if (onQtyTap) onQtyTap(line);
                                                }});
        tiles_.push_back(tile);
        column->addWidget(tile);
    }
    // The first total counts lines and the second adds up their quantities: two lines of 5 and 3
    // give 2 items and a quantity of 8.
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = s.total_item(), .value = QString::number(static_cast<qulonglong>(lines.size()))}));
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = s.total_qty(), .value = transferDetailQuantitySum(lines)}));
    // The expenses row follows the same flag as the price row in the tiles. It reacts to taps only
    // if there are cost lines to list; otherwise it just shows the total.
    if (params.showPrice) {
        expenses_ = new TransferStockDetailSummaryRow({.label = s.expenses(),
                                                       .value = params.expenseTotalText,
                                                       .emphasised = true,
                                                       .tappable = params.hasExpenseLines,
                                                       .onTap = std::move(params.onExpensesTap)});
        column->addWidget(expenses_);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body));
}

// Callers ask this before they build the panel, because the constructor does not refuse: with
// neither note nor files it would produce an empty card. An empty note or file list counts the
// same as a missing one.
bool TransferStockDetailNotesPanel::shows(const std::optional<std::string>& note,
                                          const std::optional<std::vector<FileEntity>>& files) {
    return (note && !note->empty()) || (files && !files->empty());
}

TransferStockDetailNotesPanel::TransferStockDetailNotesPanel(const std::optional<std::string>& note,
                                                             const std::vector<FileEntity>& files,
                                                             QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    setObjectName(QStringLiteral("TransferStockDetailNotesPanel"));
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 4);
    // The heading belongs to the note, so a panel that has only files starts directly with the
    // file view.
    if (note && !note->empty()) {
        column->addWidget(transferDetailLabel(s.note_t(), style.bodySmall.withColor(transferDetailGrey())));
        column->addWidget(transferDetailLabel(QString::fromStdString(*note),
                                              style.bodyMedium.withColor(core_module::R::color().text1)));
    }
    if (!files.empty()) column->addWidget(new SaleFileView(files, {.leadingGap = true}));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body));
}

}  // namespace erp_module
