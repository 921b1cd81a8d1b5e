/*
 * Draws one goods line of a sales document as a card, with name, spec, warehouse, price, quantity,
 * totals and optional tax, shipping and note parts. Both line entities are first reduced to a
 * common `Line`, and a single private constructor lays out the card from that, so the layout does
 * not depend on the entity type. Amounts are calculated from decimal strings by `amountsOf` and
 * formatted as money only for display. Only sale lines can show shipped and remaining quantities
 * or the tappable shipped row.
 */
#include "erp_module/src/sales_document/widget/sale_goods_item_view.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"
#include "erp_module/src/tax/sale_tax_selection.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Passed to each calculator in this file, so the intermediate steps of a discount share one scale.
constexpr int kSaleGoodsScale = 9;
constexpr int kSaleGoodsImageSize = 64;

QString saleGoodsMoney(const std::string& amount) {
    return core_module::MoneyFormatter::format(QString::fromStdString(amount));
}

// Takes and returns plain number text, so results can be fed into the next step before any money
// formatting.
std::string saleGoodsTimes(const std::string& a, const std::string& b) {
    return core_module::CalculatorCore(a, kSaleGoodsScale).multiply(b).raw();
}

}  // namespace

// What the card reads of either line kind.
struct SaleGoodsItemView::Line {
    std::string name;
    std::string mainImg;
    std::string spec;
    std::string warehouseName;
    QString taxText;
    std::string price;
    std::string priceIncludingTax;
    std::string quantity;
    std::string unitName;
    std::string discount;
    std::string note;
    // True when the goods are tracked by batch or by serial number; one of the conditions for the
    // shipped row.
    bool batchOrSerial = false;
    // Stays false for order lines; the sale line constructor sets it after the common read.
    bool saleLine = false;
    std::optional<std::string> shipped;  // a sale line's shipped quantity, when the server gave one
    std::string left;                    // and what is left of the ordered quantity (never below 0)

    // Works for both entities because they share these member names; a field read here must exist
    // in both. Missing goods, spec or warehouse data leave the matching text empty.
    template <class Entity>
    static Line of(const Entity& line) {
        Line read;
        if (line.goodsData) {
            read.name = line.goodsData->name;
            read.mainImg = line.goodsData->mainImg;
            read.batchOrSerial = line.goodsData->batch || line.goodsData->serialGoodStatus;
        }
        if (line.str) read.spec = line.str->spec.value_or("");
        if (line.warehouseData) read.warehouseName = line.warehouseData->name.value_or("");
        read.taxText = taxTextOf(line.taxSnapshot, line.goodTaxTypeData, line.goodTaxRate);
        read.price = data_module::numberText(line.price);
        read.priceIncludingTax = data_module::numberText(line.priceIncludingTax);
        read.quantity = line.nums.toJson();
        read.unitName = line.unitName().value_or("");
        read.discount = data_module::numberText(line.discount);
        read.note = line.data.value_or("");
        return read;
    }
};

// The discount is a percentage off the unit price. For price 10, quantity 3 and discount 15, gross
// is 30, the rate 0.15, the reduction 1.5, the net unit price 8.5 and net 25.5.
SaleGoodsAmounts SaleGoodsItemView::amountsOf(const std::string& unitPrice, const std::string& quantity,
                                              const std::string& discount) {
    SaleGoodsAmounts amounts{.unitPrice = unitPrice, .gross = saleGoodsTimes(unitPrice, quantity)};
    // Without a discount net is a copy of gross, so the card finds them equal and shows a single
    // total.
    if (core_module::compare(core_module::parseDecimalOrZero(discount),
                             core_module::parseDecimalOrZero("0")) == 0) {
        amounts.net = amounts.gross;
        return amounts;
    }
    const std::string rate = core_module::CalculatorCore(discount, kSaleGoodsScale).divide("100").raw();
    const std::string off = saleGoodsTimes(unitPrice, rate);
    // The reduction is taken from the unit price before multiplying by the quantity, so any
    // rounding happens per unit; changing the order could alter the total.
    const std::string netUnit = core_module::CalculatorCore(unitPrice, kSaleGoodsScale).subtract(off).raw();
    amounts.net = saleGoodsTimes(netUnit, quantity);
    return amounts;
}

// The tax snapshot stored on the line wins over its tax type, and the bare rate is the last
// resort. A line carrying both a snapshot and a tax type is therefore labelled from the snapshot.
QString SaleGoodsItemView::taxTextOf(const std::optional<SaleLineTaxSnapshot>& snapshot,
                                     const std::optional<TaxTypeEntity>& taxType, double goodTaxRate) {
    if (snapshot) return lineTaxLabel(snapshot->toSelection());
    if (taxType) return lineTaxLabel(*taxType);
    return lineTaxRateLabel(data_module::numberText(goodTaxRate));
}

// The lambda runs before the delegated constructor, so the sale-only fields are complete when the
// layout starts.
SaleGoodsItemView::SaleGoodsItemView(const SaleGoodsInfoEntity& line, Params params, QWidget* parent)
    : SaleGoodsItemView(
          [&] {
              Line read = Line::of(line);
              read.saleLine = true;
              if (line.outWarehouseNums) {
                  read.shipped = line.outWarehouseNums->toJson();
                  const auto left = line.nums - *line.outWarehouseNums;
                  // Shipping more than was ordered would go negative: 5 ordered and 7 shipped
                  // gives -2, which is shown as 0. When no shipped quantity is given, both fields
                  // stay unset and the card leaves out both rows.
                  read.left = (left < 0 ? QuantityElement::from(0) : left).toJson();
              }
              return read;
          }(),
          std::move(params), parent) {}

SaleGoodsItemView::SaleGoodsItemView(const OrderGoodsInfoEntity& line, Params params, QWidget* parent)
    : SaleGoodsItemView(Line::of(line), std::move(params), parent) {}

SaleGoodsItemView::SaleGoodsItemView(const Line& line, Params params, QWidget* parent) : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto grey = style.bodySmall.withColor(colors.text2);
    // A `goodPriceInTax` of 1 bases the unit price and both totals on the tax-inclusive price; any
    // other value uses the plain price.
    const auto amounts = amountsOf(params.goodPriceInTax == 1 ? line.priceIncludingTax : line.price,
                                   line.quantity, line.discount);

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(erpGoodsPicture(QString::fromStdString(line.mainImg), kSaleGoodsImageSize), 0,
                   Qt::AlignTop);
    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    // Returns the view so that callers can adjust it further, such as limiting its lines or
    // replacing the shared object name.
    auto addText = [&](QVBoxLayout* into, const QString& text, const core_module::TextStyle& textStyle,
                       Qt::Alignment alignment = Qt::AlignLeft) {
        auto* view = new core_module::TextView(text, textStyle);
        view->setObjectName(QStringLiteral("saleGoodsText"));
        view->setAlignment(alignment | Qt::AlignVCenter);
        into->addWidget(view);
        return view;
    };
    addText(details, QString::fromStdString(line.name), style.bodyMedium)->setMaxLines(4);
    if (!line.spec.empty()) addText(details, QString::fromStdString(line.spec), grey);
    // The warehouse row is added even when the name is empty, unlike the spec row above it.
    addText(details, s.warehouse_t() + QStringLiteral(": ") + QString::fromStdString(line.warehouseName),
            grey);
    if (params.showTax) addText(details, line.taxText, grey);
    const auto themed = style.bodySmall.withColor(core_module::R::colorThemeExtension().colors->theme);
    addText(details, saleGoodsMoney(amounts.unitPrice), themed, Qt::AlignRight);
    addText(details,
            QStringLiteral("x") + QString::fromStdString(line.quantity) + QStringLiteral(" ") +
                QString::fromStdString(line.unitName),
            grey, Qt::AlignRight);
    // The rows need a sale line, the display option and a known shipped quantity. Their own object
    // names replace the one `addText` gave, so each can be looked up separately.
    if (line.saleLine && params.showDelivered && line.shipped) {
        addText(details, s.shipped_quantity() + QStringLiteral(": ") + QString::fromStdString(*line.shipped),
                grey, Qt::AlignRight)
            ->setObjectName(QStringLiteral("saleGoodsShippedQuantity"));
        addText(details, s.remaining_t() + QStringLiteral(": ") + QString::fromStdString(line.left), grey,
                Qt::AlignRight)
            ->setObjectName(QStringLiteral("saleGoodsLeftQuantity"));
    }
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    // Compares the values as decimals rather than as text, so 30 and 30.00 count as equal. The
    // struck-through gross appears only when the discount really changes the total.
    if (core_module::compare(core_module::parseDecimalOrZero(amounts.gross),
                             core_module::parseDecimalOrZero(amounts.net)) != 0) {
        auto* struck = new QLabel(saleGoodsMoney(amounts.gross));
        struck->setObjectName(QStringLiteral("saleGoodsGross"));
        QFont font = grey.font();
        font.setStrikeOut(true);
        struck->setFont(font);
        struck->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text2.name()));
        totals->addWidget(struck);
    }
    auto* net = new core_module::TextView(saleGoodsMoney(amounts.net), style.bodyMedium.bold());
    net->setObjectName(QStringLiteral("saleGoodsNet"));
    totals->addWidget(net);
    details->addLayout(totals);
    row->addLayout(details, 1);
    column->addLayout(row);

    // An empty note adds neither text nor divider, and `hasNote_` keeps its initial value.
    if (!line.note.empty()) {
        hasNote_ = true;
        column->addWidget(erpDivider());
        addText(column, QString::fromStdString(line.note), grey);
    }
    // This row depends on batch or serial tracking and on `showShipped`, separately from the
    // `showDelivered` rows above. `shippedRow_` is assigned only in this branch.
    if (line.saleLine && line.batchOrSerial && params.showShipped) {
        auto* shipped = new QWidget;
        auto* shippedColumn = new QVBoxLayout(shipped);
        shippedColumn->setContentsMargins(0, 0, 0, 0);
        shippedColumn->addWidget(erpDivider());
        auto* shippedLine = new QHBoxLayout;
        const QString text =
            s.shipped_quantity() + QStringLiteral(": ") + QString::fromStdString(line.quantity);
        auto* label = new core_module::TextView(text, style.bodySmall);
        label->setObjectName(QStringLiteral("saleGoodsText"));
        shippedLine->addWidget(label, 1);
        shippedLine->addWidget(
            new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(12, 12)));
        shippedColumn->addLayout(shippedLine);
        shippedRow_ = new zu_devora_zar::SingleGestureDetector;
        shippedRow_->setObjectName(QStringLiteral("saleGoodsShipped"));
        shippedRow_->setChild(shipped);
        shippedRow_->setAccessibleName(text);
        // `params` is this constructor's own copy and the callback is not used again, so it can be
        // moved out.
        shippedRow_->setOnTap(std::move(params.onShippedTap));
        column->addWidget(shippedRow_);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(
        new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12), .color = colors.grey10}));
}

// Searches the whole widget tree, not just direct children. Plain labels are collected as well
// because the struck-through gross is a `QLabel`, not a `TextView`.
QStringList SaleGoodsItemView::texts() const {
    QStringList out;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* view = qobject_cast<core_module::TextView*>(child)) out << view->text();
        if (auto* label = qobject_cast<QLabel*>(child)) out << label->text();
    }
    return out;
}

}  // namespace erp_module
