/*
 * Draws one order line as a bordered card and works out the amount at its right end. The free
 * functions do the arithmetic on decimal texts and depend only on their arguments, while the
 * widget keeps the parameters and builds its whole content again from them in rebuild(), both at
 * construction and on update(). The tab and the order's refund status decide between the sold
 * amount, the refunded amount and the amount for a quantity being entered. The quantity text lives
 * in a controller, the page's or the cell's own, which outlasts the field that shows it.
 */
#include "pos_module/src/ui/cell/order_info_cell.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/input_formatters.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/format_amount_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/ui/cell/promotion_cells.h"
#include "pos_module/src/ui/formatted_input_validator.h"
#include "pos_module/src/ui/promotion_line_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {
namespace {

using data_module::OrderDetailInfoList;
using data_module::POSDeskTab;
using data_module::PromotionBundledItem;

constexpr int kOrderInfoScale = 9;

// The result points into the promotion held by the caller's line, so it is valid only while that
// line stays unchanged. An empty list comes back as a non-null pointer, and callers test empty()
// as well.
const std::vector<PromotionBundledItem>* orderInfoItemsOf(
    const std::optional<data_module::PromotionItem>& promotion) {
    return promotion && promotion->bundledItems ? &*promotion->bundledItems : nullptr;
}

// The goods attached to the line, by its promotion kind; null when none.
const std::vector<PromotionBundledItem>* orderInfoAttachedGoods(const OrderDetailInfoList& line) {
    switch (line.promotionActType.value_or(0)) {
        case order_code::kBundleLine:
        case order_code::kPriceDropLine:
            return orderInfoItemsOf(line.promotionBundledSale);
        case order_code::kAddOnLine:
            return orderInfoItemsOf(line.promotionAddPurchase);
        case order_code::kGiftLine:
            return orderInfoItemsOf(line.promotionGiftPurchase);
        default:
            return nullptr;
    }
}

// Looks the line up by its id in the quantities of the whole order; the result is empty when there
// is no map, no id or no entry for it.
std::string orderInfoRefundEntry(const OrderInfoCellParams& params) {
    if (!params.refundQuantities || !params.line.id) return {};
    const auto found = params.refundQuantities->find(*params.line.id);
    return found == params.refundQuantities->end() ? std::string() : found->second;
}

}  // namespace

// True only on the refund tab, for an add-on or gift line whose returned count differs from the
// sold count. An absent refund status reads as -1 and so counts as refunded, as it does in
// orderInfoLineAmount and rebuild.
bool orderInfoPartlyReturned(const OrderInfoCellParams& params) {
    const int64_t kind = params.line.promotionActType.value_or(0);
    return params.tab == POSDeskTab::refund && params.refundStatus.value_or(-1) != 0 &&
           (kind == order_code::kAddOnLine || kind == order_code::kGiftLine) &&
           params.line.nums.value != params.line.returnNums.value;
}

std::optional<std::string> orderInfoAddOnTotal(const OrderDetailInfoList& line) {
    if (line.promotionActType.value_or(0) != order_code::kAddOnLine) return std::nullopt;
    const auto* goods = orderInfoAttachedGoods(line);
    if (!goods || goods->empty()) return std::nullopt;
    core_module::CalculatorCore total("0", kOrderInfoScale);
    // Sums price times quantity over the attached goods: two at 1.50 and four at 0.25 add up to 3
    // + 1 = 4.
    for (const auto& item : *goods) {
        core_module::CalculatorCore product(item.finalPriceIncludingTax, kOrderInfoScale);
        product.multiply(std::to_string(item.qty));
        total.add(product.raw());
    }
    return total.raw();
}

QWidget* orderInfoCellHeader(const QString& quantityTitle) {
    const auto& style = core_module::R::style();
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* products =
        new core_module::TextView(pos_module::PosTexts::current().items(), style.bodyMedium.bold());
    products->setFixedWidth(140);
    row->addWidget(products);
    row->addWidget(new core_module::TextView(quantityTitle, style.bodyMedium.bold()), 1);
    auto* total =
        new core_module::TextView(pos_module::PosTexts::current().total_t(), style.bodyMedium.bold());
    total->setFixedWidth(std::max(50, total->sizeHint().width()));  // a longer language's heading whole
    row->addWidget(total);
    return header;
}

// Has three cases: off the refund tab the line's stored total; once the order has a refund, the
// returned price plus the goods attached to it; before that, the amount for the quantity entered
// so far.
std::string orderInfoLineAmount(const OrderInfoCellParams& params) {
    const auto& line = params.line;
    if (params.tab != POSDeskTab::refund) return line.finalPriceTaxIncluded.value_or(std::string());
    if (params.refundStatus.value_or(-1) != 0) {
        core_module::CalculatorCore amount(line.finalReturnPriceTaxIncluded.value_or("0"), kOrderInfoScale);
        // Bundled goods count once per returned line unit: an item at 2.50 with a quantity of 2,
        // on a line with 3 returned, adds 15.
        if (const auto* bundled = orderInfoItemsOf(line.promotionBundledSale)) {
            for (const auto& item : *bundled) {
                core_module::CalculatorCore product(item.finalPriceIncludingTax, kOrderInfoScale);
                product.multiply(std::to_string(item.qty)).multiply(line.returnNums.toJson());
                amount.add(product.raw());
            }
        }
        // The add-on total is added whole, without multiplying by the returned count, so it joins
        // only when the sold and returned counts are equal.
        if (!orderInfoPartlyReturned(params))
            if (const auto addOn = orderInfoAddOnTotal(line)) amount.add(*addOn);
        return amount.raw();
    }
    const std::string entry = orderInfoRefundEntry(params);
    const auto quantity = core_module::QuantityElement::from(params.refundQuantity.value_or(entry));
    // Refunding the full quantity takes the stored total instead of multiplying, so rounding in
    // the unit price does not show: 3 pieces at 3.33 with a total of 10.00 give 10.00, not 9.99.
    if (quantity.value > 0 && quantity.value == line.nums.value)
        return line.finalPriceTaxIncluded.value_or("0");
    core_module::CalculatorCore amount(entry, kOrderInfoScale);
    amount.multiply(line.finalPriceIncludingTax);
    return amount.raw();
}

OrderInfoCell::OrderInfoCell(OrderInfoCellParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    // The style sheet in rebuild() selects the cell by this name, which keeps the border and
    // background off the child widgets; both texts must change together.
    setObjectName(QStringLiteral("OrderInfoCell"));
    // Without this attribute a QWidget subclass does not paint the background and border of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    // Must exist before rebuild(), which reads the quantity through controller(). It is a child of
    // the cell and is freed with it.
    goodsNumController_ = new core_module::TextEditingController(
        core_module::QuantityElement::from(params_.refundQuantity.value_or(std::string())).toString(), this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(12, 12, 12, 12);
    rebuild();
}

// The page's controller takes precedence whenever it is set; the cell's own one is then left
// alone.
core_module::TextEditingController* OrderInfoCell::controller() const {
    return params_.quantityController ? params_.quantityController : goodsNumController_;
}

void OrderInfoCell::update(OrderInfoCellParams params) {
    params_ = std::move(params);
    // Only the cell's own controller is brought in line here. Comparing the values and not the
    // texts leaves an equal quantity that is written differently as it stands.
    if (!params_.quantityController && params_.refundQuantity) {
        const auto wanted = core_module::QuantityElement::from(*params_.refundQuantity);
        if (wanted.value != core_module::QuantityElement::from(goodsNumController_->text()).value)
            goodsNumController_->setText(wanted.toString());
    }
    rebuild();
}

QString OrderInfoCell::quantityText() const {
    return controller()->text();
}

QString OrderInfoCell::amountText() const {
    // The cast holds because rebuild() is the only place that sets amount_, and it creates a
    // TextView there.
    return static_cast<core_module::TextView*>(amount_)->text();
}

int OrderInfoCell::attachedGoodsCount() const {
    // Counts the goods cells really built, so a partly returned add-on or gift line gives 0 even
    // though its data lists goods.
    return int(content_->findChildren<BundleGoodsInfoCell*>().size());
}

// Settles the selection and the controller's text first, then replaces the whole content widget.
// Pointers to inner widgets obtained from the cell earlier are invalid after this call.
void OrderInfoCell::rebuild() {
    const auto& line = params_.line;
    const bool refundTab = params_.tab == POSDeskTab::refund;
    const bool refunded = params_.refundStatus.value_or(-1) != 0;
    // Only a line still open for refund can be selected, and an absent selected id never matches,
    // not even a line without an id.
    selected_ = refundTab && !refunded && params_.selectedLineId && params_.selectedLineId == line.id;
    // Writes into the page's controller too when one is set, replacing its text with the returned
    // count, such as "x2".
    if (refundTab && refunded) controller()->setText(QStringLiteral("x") + line.returnNums.toString());
    if (refundTab && !refunded && controller()->text().isEmpty()) controller()->setText(QStringLiteral("0"));

    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    QColor tint = theme;
    tint.setAlphaF(0.08);
    // The tint is written with its alpha (HexArgb), because the plain name() form drops it and the
    // background would become the solid theme colour.
    setStyleSheet(
        selected_
            ? QStringLiteral("#OrderInfoCell { background: %1; border: 1px solid %2; border-radius: 8px; }")
                  .arg(tint.name(QColor::HexArgb), theme.name())
            : QStringLiteral(
                  "#OrderInfoCell { background: white; border: 1px solid %1; border-radius: 8px; }")
                  .arg(core_module::R::color().dividerGray.name()));
    // Deleting the content also destroys the labels, the field and the amount inside it and takes
    // it out of the column layout. The pointers cleared below are set again only on some paths, so
    // they would otherwise dangle; amount_ is set on every path.
    delete content_;
    quantityField_ = nullptr;
    label_ = nullptr;
    addOnCell_ = nullptr;
    giftCell_ = nullptr;
    content_ = new QWidget;
    column_->addWidget(content_);
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);

    auto* info = new QVBoxLayout;
    auto* title = new QHBoxLayout;
    const int64_t kind = line.promotionActType.value_or(0);
    label_ = promotionLineLabel(kind, {.titledPriceDrop = true});
    // Some lines get no label, in which case promotionLabel() returns null and the name starts at
    // the left edge.
    if (label_) title->addWidget(label_, 0, Qt::AlignTop);
    auto* name = new core_module::TextView(QString::fromStdString(line.goodsName.value_or("--")),
                                           core_module::R::style().bodyMedium.bold());
    name->setMaximumHeight(2 * 22);  // at most two lines
    title->addWidget(name, 1);
    info->addLayout(title);
    if (line.goodSpecificsInfo && !line.goodSpecificsInfo->empty()) {
        auto* spec = new core_module::TextView(QString::fromStdString(*line.goodSpecificsInfo),
                                               core_module::R::style().bodySmall);
        spec->setMaximumHeight(2 * 20);
        info->addWidget(spec);
    }
    auto* price = new QHBoxLayout;
    price->addWidget(
        new core_module::TextView(QStringLiteral("x") + line.nums.toString() + QStringLiteral(" "),
                                  core_module::R::style().bodySmall.bold()));
    price->addWidget(new core_module::TextView(
        pricePerUnitText(line.finalPriceIncludingTax, line.multiUnitName, line.baseUnitName),
        core_module::R::style().bodySmall));
    price->addStretch(1);
    info->addLayout(price);
    row->addLayout(info, 2);

    const auto grey = core_module::R::color().grey200;
    if (refundTab) {
        quantityField_ = new QLineEdit(controller()->text());
        quantityField_->setAccessibleName(QStringLiteral("x") + line.nums.toString());
        quantityField_->setAlignment(Qt::AlignCenter);
        quantityField_->setFrame(false);
        quantityField_->setEnabled(false);  // the page edits it through its own dialog
        quantityField_->setStyleSheet(
            QStringLiteral("QLineEdit { color: %1; background: transparent; }").arg(grey.name()));
        const core_module::QtyTextInputFormatter qty{.integerDigits = 9, .decimalDigits = 4};
        // An edit that would make the text longer than five characters is refused as a whole, not
        // cut: the old value stays.
        const core_module::InputFormatter fiveAtMost = [](const core_module::TextEditingValue& old,
                                                          const core_module::TextEditingValue& next) {
            return next.text.size() > 5 ? old : next;
        };
        const core_module::InputFormatter quantity = [qty](const core_module::TextEditingValue& old,
                                                           const core_module::TextEditingValue& next) {
            return qty.formatEditUpdate(old, next);
        };
        auto* validator = new FormattedInputValidator(
            quantityField_, {core_module::digitsOnlyInputFormatter(), fiveAtMost, quantity});
        // The controller's text skips the filters because it may be "x2", whose letter the
        // digits-only filter is there to keep out. The field is the connection's context, so
        // deleting it in a rebuild ends the connection while the controller lives on.
        connect(controller(), &core_module::TextEditingController::changed, quantityField_,
                [this, validator] { validator->setTextUnfiltered(controller()->text()); });
        row->addWidget(quantityField_, 1);
    } else {
        row->addWidget(new core_module::TextView(QStringLiteral("x") + line.nums.toString(),
                                                 core_module::R::style().bodyMedium.withColor(grey)),
                       1, Qt::AlignCenter);
    }
    amount_ = new core_module::TextView(formatAmountText(orderInfoLineAmount(params_)),
                                        core_module::R::style().bodyMedium.bold());
    row->addWidget(amount_, 0, Qt::AlignRight | Qt::AlignVCenter);

    const auto* goods = orderInfoAttachedGoods(line);
    // Stops before the promotion cells, so addOnCell_ and giftCell_ stay null for a line without
    // attached goods.
    if (!goods || goods->empty()) return;
    const bool partly = orderInfoPartlyReturned(params_);
    if (kind == order_code::kAddOnLine && !partly) {
        addOnCell_ =
            new PromotionAddCartGetMoneyCell(QString::fromStdString(orderInfoAddOnTotal(line).value_or("0")));
        outer->addWidget(addOnCell_);
    }
    if (kind == order_code::kGiftLine && !partly) {
        giftCell_ = new PromotionGiftGetFreeCell();
        outer->addWidget(giftCell_);
    }
    // A partly returned add-on or gift line shows neither its summary cell nor its goods. Bundle
    // and price drop lines are never partly returned by that test, so they get past this point.
    if (partly) return;
    for (const auto& item : *goods) outer->addWidget(new BundleGoodsInfoCell(item));
}

}  // namespace pos_module
