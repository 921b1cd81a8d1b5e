#include "data_module/src/domain/policy/finance_utils.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/assign_text.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/policy/coupon_helper.h"
#include "data_module/src/domain/policy/fixed_point_reprice.h"
#include "data_module/src/domain/policy/tax_snapshot_calculator.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>

namespace data_module {

namespace {

using core_module::assignText;
using core_module::Decimal;
using core_module::QuantityElement;
using Figure = core_module::DecimalFigure;
using namespace pricing;

constexpr QuantityElement kOneUnit{10000, false};

using enum SkuVoItem::PromotionType;

const Decimal kHundredth = core_module::fixedDecimal(1, 2);

void logFinanceDebug(const std::string& line) {
    core_module::app_log::debug(QString::fromStdString(line));
}

const std::string kZeroText = "0";  // what an absent rate or price reads as

template <class Kind>
const Kind& promotionOf(const SkuItem& line) {
    return static_cast<const Kind&>(*line.promotion);
}

// A value's rate text (a percent) in the forms the steps use.
struct RateForms {
    Decimal share;       // rate / 100
    Decimal taxDivisor;  // 1 + rate / 100
    Decimal netDivisor;  // the same with rate / 100 at 9 places, as a net price is taken

    static RateForms of(std::string_view text) {
        const Decimal rate = amountOf(text);
        RateForms forms;
        forms.share = rate * kHundredth;
        forms.taxDivisor = forms.share + wholeOf(1);
        forms.netDivisor = onePlusRateFraction(rate);
        return forms;
    }
};

// The rates of a cart, each text worked out once: hundreds of values share a handful of rates.
// The forms stay where they are for the whole reprice, so a value's figures point to them.
class CartRates {
public:
    const RateForms& of(std::string_view text) {
        for (const Entry& entry : entries_)
            if (entry.text == text) return entry.forms;
        if (entries_.size() == kKept) return unkept_.emplace_back(RateForms::of(text));
        if (entries_.empty()) entries_.reserve(kKept);
        entries_.push_back({std::string(text), RateForms::of(text)});
        return entries_.back().forms;
    }

private:
    static constexpr std::size_t kKept = 8;  // more are worked out each time
    struct Entry {
        std::string text;
        RateForms forms;
    };
    std::vector<Entry> entries_;  // never past kKept: no move
    std::deque<RateForms> unkept_;
};

// One reprice: the figures of every step stay numbers; a field's text is written once.
struct Pricing {
    int currencyPlaces = config_module::Config::symbol().decimalDigits;
    bool logged = core_module::app_log::debugKept();  // the debug lines are built only when kept
};

// What later steps read of a value's texts, read once. The amounts the steps set are kept by the
// value's own figures, as numbers, and read back from them.
struct Figures {
    Figures() {}                      // no zero fill before the members' own defaults
    const RateForms* rate = nullptr;  // of the value's rate text, kept by the reprice's CartRates
    Decimal retailPrice;              // a child's, from its item's text
    Decimal linePrice;                // a main value's: the number of its line's linePriceText()
};

// The values of a cart with their figures: one per value, and its children's in a row of all
// children, so no value needs a list of its own.
struct PricedCart {
    std::vector<SkuVoItem>& values;
    std::vector<Figures> figures;
    std::vector<Figures> childFigures;
    std::vector<std::size_t> firstChild;  // of each value, in childFigures
    CartRates rates;                      // what the figures' rates point to

    Figures* childrenOf(std::size_t i) { return childFigures.data() + firstChild[i]; }
};

// A value's specification is always given, empty or not.
void assignSpecificationName(SkuVoItem& value, const std::string& name) {
    if (value.specificationName)
        assignText(*value.specificationName, name);
    else
        value.specificationName.emplace(name);
}

const std::string& lineRateOf(const SkuItem& line) {
    return line.saleTaxRate ? *line.saleTaxRate : kZeroText;
}

const std::string& itemRateOf(const PromotionBundledItem& item) {
    return item.saleTaxRate.empty() ? kZeroText : item.saleTaxRate;
}

// Most lines have no tax type: nothing to copy then.
void assignTaxType(KeptApart<TaxTypeEntity>& to, const std::optional<TaxTypeEntity>& from) {
    if (to || from) to = from;
}

// Values are filled where they stay, in the cart's list: a moved value copies every short text.
// `rate` is the line's, or its tax selection's where a snapshot sets it.
void startMainFields(SkuVoItem& value, const SkuItem& line, const std::string& rate) {
    value.skuId = line.skuId;
    value.quantity = line.quantity;
    assignText(value.name, line.name);
    assignText(value.rate, rate);
    assignTaxType(value.goodsTaxType, line.saleTaxType);
    assignSpecificationName(value, line.specificationAttribute);
}

void startMainValue(SkuVoItem& value, const SkuItem& line, Figures& figures, CartRates& rates) {
    startMainFields(value, line, lineRateOf(line));
    figures.rate = &rates.of(value.rate);
}

// A promotion item's child with the texts every kind shares; `rate` as for a main value.
void startChildFields(SkuVoItem& child, const PromotionBundledItem& item, int64_t promotionType,
                      const std::string& rate) {
    child.promotionType = promotionType;
    child.skuId = item.skuId;
    assignText(child.retailPrice, item.retailPrice.empty() ? kZeroText : item.retailPrice);
    child.quantity = QuantityElement::from(item.qty);
    assignText(child.rate, rate);
    assignTaxType(child.goodsTaxType, item.goodsTaxType);
    assignText(child.name, item.name);
    assignSpecificationName(child, item.attributeValue);
}

// The same with the figures every kind shares; prices 0 (a gift's).
void startChildValue(SkuVoItem& child, const PromotionBundledItem& item, int64_t promotionType,
                     Figures& figures, CartRates& rates) {
    startChildFields(child, item, promotionType, itemRateOf(item));
    figures.retailPrice = amountOf(child.retailPrice);
    child.originPriceIncludingTax = at(figures.retailPrice, 9);
    figures.rate = &rates.of(child.rate);
}

// The price including tax at 9 places, and the same without tax.
void setPrices(SkuVoItem& value, const Figures& figures, const Decimal& priceIncludingTax) {
    value.priceIncludingTax = at(priceIncludingTax, 9);
    value.taxInclusivePrice = value.priceIncludingTax;
    value.taxExclusivePrice = divideAt(priceIncludingTax, figures.rate->netDivisor, 9);
}

void priceAtBasePrice(SkuVoItem& value, Figures& figures, const SkuItem& line) {
    const Decimal origin = amountOf(line.originPrice);
    value.originPriceIncludingTax = at(origin, 9);
    // mostly the same text, read once then
    const std::string base = line.basePrice();
    figures.linePrice = base == line.originPrice ? origin : amountOf(base);
    setPrices(value, figures, figures.linePrice);
}

// The value of `qty` items at `price`, at 9 places.
Decimal itemsAmount(const Decimal& price, int64_t qty) {
    return at(price * wholeOf(qty), 9);
}

// The unit price at 9 places of `qty` items that cost `price` together: the pricing quotient read
// at 9 places, which rounds as the exact quotient does; one item costs the price itself.
Decimal unitPriceAt9(const Decimal& price, int64_t qty) {
    return qty == 1 ? at(price, 9) : divideAt(price, wholeOf(qty), 9);
}

// A price drop or a presale: `reduction` (at 9 places) comes off `fullPrice` per unit; the
// tax-exclusive price follows from the reduction's share of the net amount.
void priceWithReduction(SkuVoItem& value, Figures& figures, std::string_view fullPriceText,
                        const Decimal& reduction, const Pricing& pricing) {
    const Decimal& divisor = figures.rate->netDivisor;
    const Decimal fullPrice = amountOf(fullPriceText);
    const Decimal netDropTotal = divideAt(timesQuantity(reduction, value.quantity), divisor, 9);
    const Decimal netFullPrice = pricingQuotient(fullPrice, divisor);
    const Decimal percent =
        divideAt(netDropTotal * wholeOf(100), at(timesQuantity(at(netFullPrice, 9), value.quantity), 9), 9);
    const Decimal keptShare = at(wholeOf(1) - percent * kHundredth, 11);
    const Decimal origin = at(fullPrice, 9);
    value.originPriceIncludingTax = origin;
    value.priceIncludingTax = at(origin - reduction, 9);
    value.taxExclusivePrice = at(netFullPrice * keptShare, 9);
    value.goodsDiscountRate = percent;
    if (!pricing.logged) return;
    logFinanceDebug("sku.originPrice:" + value.originPriceIncludingTax.text() + " " +
                    value.priceIncludingTax.text());
    logFinanceDebug("sku.originPrice:" + textAt(netFullPrice, 9) + " " + value.taxExclusivePrice.text());
    logFinanceDebug("当前商品价格: 总商品折扣额:" + textOf(netDropTotal) + " " +
                    value.goodsDiscountRate.text() + " " + value.taxExclusivePrice.text());
}

void pricePriceDrop(SkuVoItem& value, Figures& figures, const SkuItem& line, const Pricing& pricing) {
    value.promotionType = kPriceDrop;
    figures.linePrice = amountOf(line.effectivePrice());
    const Decimal unitDrop = at(amountOf(line.originPrice) - at(figures.linePrice, 9), 9);
    priceWithReduction(value, figures, line.originPrice, unitDrop, pricing);
    value.taxInclusivePrice = value.originPriceIncludingTax;
}

void pricePresale(SkuVoItem& value, Figures& figures, const SkuItem& line, const Pricing& pricing) {
    value.promotionType = kPresale;
    const auto& presale = promotionOf<PromotionPresale>(line);
    figures.linePrice = amountOf(line.linePriceText());
    const Decimal reduction = at(amountOf(presale.deductibleAmount) - amountOf(presale.depositAmount), 9);
    priceWithReduction(value, figures, presale.retailPrice, reduction, pricing);
    value.taxInclusivePrice = presale.retailPrice;
}

// Children are priced into the cart's row of child figures, in the order of the items.
class ChildRow {
public:
    // A child per item, with the fields every kind shares; the children of the last reprice are
    // reused.
    ChildRow(SkuVoItem& value, std::vector<Figures>& row, const std::vector<PromotionBundledItem>& items,
             int64_t promotionType, CartRates& rates)
        : value_(value), row_(row), first_(row.size()) {
        value_.sub.resize(items.size());
        for (std::size_t k = 0; k < items.size(); ++k)
            startChildValue(value_.sub[k], items[k], promotionType, row_.emplace_back(), rates);
    }
    SkuVoItem& child(std::size_t k) { return value_.sub[k]; }
    Figures& figures(std::size_t k) { return row_[first_ + k]; }

private:
    SkuVoItem& value_;
    std::vector<Figures>& row_;
    std::size_t first_;
};

void priceGift(SkuVoItem& value, Figures& figures, const SkuItem& line, std::vector<Figures>& children,
               CartRates& rates) {
    value.promotionType = kGift;
    priceAtBasePrice(value, figures, line);
    ChildRow(value, children, line.promotion->bundledItems, kAddOn, rates);
}

// `price` is the item's retail price as read.
bool isZeroRetailPrice(const PromotionBundledItem& item, const Decimal& price) {
    // a price that reads as a number other than 0 is no 0 in any form
    if (!core_module::isZero(price)) return false;
    // an absent or unreadable price is not a price of 0
    const auto rate = canonicalTaxRate(item.retailPrice);
    return rate.isRight() && rate.right() == "0";
}

void priceAddOn(SkuVoItem& value, Figures& figures, const SkuItem& line, std::vector<Figures>& children,
                CartRates& rates, const Pricing& pricing) {
    value.promotionType = kAddOn;
    const auto& addOn = promotionOf<PromotionAddOn>(line);
    // without a changed price the line amount counts the promotion's retail price; so does the unit
    const std::string& mainPrice = !line.changedPrice                       ? addOn.retailPrice
                                   : *line.changedPrice == line.originPrice ? line.originPrice
                                                                            : *line.changedPrice;
    value.originPriceIncludingTax = at(amountOf(line.originPrice), 9);
    figures.linePrice = amountOf(mainPrice);
    setPrices(value, figures, figures.linePrice);

    const auto& items = addOn.bundledItems;
    ChildRow row(value, children, items, kAddOn, rates);
    Decimal retailTotal, zeroQuantity;
    std::size_t zeroItems = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const PromotionBundledItem& item = items[k];
        const Decimal& retailPrice = row.figures(k).retailPrice;
        retailTotal = at(retailTotal + itemsAmount(retailPrice, item.qty), 9);
        if (!isZeroRetailPrice(item, retailPrice)) continue;
        ++zeroItems;
        zeroQuantity = at(zeroQuantity + wholeOf(item.qty), pricing.currencyPlaces);
    }
    const bool spreadEvenly = zeroItems > 0 && zeroItems == items.size();
    const Decimal addPrice = amountOf(addOn.addPrice);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int64_t qty = items[k].qty;
        const Decimal unitPrice =
            spreadEvenly
                ? divideAt(addPrice, zeroQuantity, 9)
                : unitPriceAt9(
                      pricingQuotient(addPrice * itemsAmount(row.figures(k).retailPrice, qty), retailTotal),
                      qty);
        setPrices(row.child(k), row.figures(k), unitPrice);
    }
}

void priceBundle(SkuVoItem& value, Figures& figures, const SkuItem& line, std::vector<Figures>& children,
                 CartRates& rates) {
    value.promotionType = kBundle;
    const auto& bundle = promotionOf<PromotionBundle>(line);
    figures.linePrice = amountOf(line.changedPrice ? std::string_view(*line.changedPrice)
                                                   : std::string_view(bundle.bundledPrice));
    const Decimal& bundlePrice = figures.linePrice;
    const Decimal origin = at(amountOf(line.originPrice), 9);
    const auto& items = bundle.bundledItems;
    ChildRow row(value, children, items, kBundle, rates);
    Decimal fullValue = origin;
    for (std::size_t k = 0; k < items.size(); ++k)
        fullValue = at(fullValue + itemsAmount(row.figures(k).retailPrice, items[k].qty), 9);

    value.originPriceIncludingTax = origin;
    setPrices(value, figures, pricingQuotient(origin, fullValue) * bundlePrice);

    for (std::size_t k = 0; k < items.size(); ++k) {
        const int64_t qty = items[k].qty;
        const Decimal unitPrice = unitPriceAt9(
            pricingQuotient(bundlePrice * itemsAmount(row.figures(k).retailPrice, qty), fullValue), qty);
        setPrices(row.child(k), row.figures(k), unitPrice);
    }
}

void priceValue(SkuVoItem& value, const SkuItem& line, Figures& figures, std::vector<Figures>& children,
                CartRates& rates, const Pricing& pricing) {
    startMainValue(value, line, figures, rates);
    if (!line.promotion) {
        value.sub.clear();
        priceAtBasePrice(value, figures, line);
        return;
    }
    switch (line.promotion->kind()) {
        case PromotionKind::priceDrop:
            value.sub.clear();
            pricePriceDrop(value, figures, line, pricing);
            break;
        case PromotionKind::presale:
            value.sub.clear();
            pricePresale(value, figures, line, pricing);
            break;
        case PromotionKind::gift:
            priceGift(value, figures, line, children, rates);
            break;
        case PromotionKind::addOn:
            priceAddOn(value, figures, line, children, rates, pricing);
            break;
        case PromotionKind::bundle:
            priceBundle(value, figures, line, children, rates);
            break;
    }
}

void zeroText(std::string& text) {
    if (text.size() == 1 && text[0] == '0') return;  // as most reused values hold it
    text.assign(1, '0');
}

// What no reprice step sets: the refund side, the order discount and the coupon share.
void startOverRefundSide(SkuVoItem& value) {
    zeroText(value.taxableAmountBeforeDiscount);
    zeroText(value.priceTaxIncluded);
    zeroText(value.taxAmountBeforeDiscount);
    value.refundQuantity = QuantityElement();
    value.orderDiscount.reset();
    value.couponAmount.reset();
}

// The same and what no step sets on a main value: its order quantity and retail price.
void startOverUnpriced(SkuVoItem& value) {
    startOverRefundSide(value);
    value.orderQuantity = kOneUnit;
    zeroText(value.retailPrice);
}

// A value of an earlier reprice (or any value) as a new one is, with the room of its texts and
// lists kept. Left out: what pricing any value sets (skuId, quantity, name, rate, goodsTaxType,
// specificationName, originPriceIncludingTax) and what its discount share and line amounts set
// (finalPriceIncludingTax, includeTaxDiscount, noIncludeTaxDiscount, taxableAmount, taxAmount,
// totalAmount); the children, kept for the steps that keep or drop them; the tax snapshot and
// components, kept for the step that writes or drops them.
void startOver(SkuVoItem& value) {
    value.taxInclusivePrice = Figure();
    value.taxExclusivePrice = Figure();
    value.goodsDiscountRate = Figure();
    value.promotionType = kNoPromotion;
    value.priceIncludingTax = Figure();  // a gift's children have no price
    startOverUnpriced(value);
    for (SkuVoItem& child : value.sub) startOver(child);
}

void pricedCart(PricedCart& cart, const std::vector<SkuItem>& lines, const Pricing& pricing) {
    const std::size_t reused = std::min(cart.values.size(), lines.size());
    cart.values.resize(lines.size());
    for (std::size_t i = 0; i < reused; ++i) startOver(cart.values[i]);
    cart.figures.resize(lines.size());
    cart.firstChild.reserve(lines.size());
    cart.childFigures.reserve(lines.size() * 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        cart.firstChild.push_back(cart.childFigures.size());
        priceValue(cart.values[i], lines[i], cart.figures[i], cart.childFigures, cart.rates, pricing);
    }
}

Decimal goodsTotalIncludingTax(const PricedCart& cart, const std::vector<SkuItem>& lines) {
    Decimal total;
    for (std::size_t i = 0; i < lines.size(); ++i)
        total = at(total + lines[i].lineAmountAt(cart.figures[i].linePrice), 9);
    return total;
}

// The tax-exclusive amount of the value's children; `netPriceOf(k)` is child k's unit price.
template <class NetPriceOf>
Decimal childrenExcludingTax(const SkuVoItem& value, NetPriceOf netPriceOf) {
    Decimal children;
    for (std::size_t k = 0; k < value.sub.size(); ++k) {
        const Decimal amount = timesQuantity(netPriceOf(k), value.sub[k].quantity);
        children = at(children + (value.promotionType == kBundle ? timesQuantity(amount, value.quantity)
                                                                 : at(amount, 9)),
                      9);
    }
    return children;
}

Decimal goodsTotalExcludingTax(const PricedCart& cart) {
    Decimal total;
    for (std::size_t i = 0; i < cart.values.size(); ++i) {
        const SkuVoItem& value = cart.values[i];
        const Decimal childrenAmount = childrenExcludingTax(
            value, [&value](std::size_t k) { return value.sub[k].taxExclusivePrice.number(); });
        total = at(
            total + childrenAmount + at(timesQuantity(value.taxExclusivePrice.number(), value.quantity), 9),
            9);
    }
    return total;
}

struct DiscountShare {
    Decimal lineDiscount;  // including tax, at 9 places
    Decimal finalPrice;    // the unit price including tax after the share, at 9 places
};

DiscountShare discountShare(const Decimal& price, const QuantityElement& quantity,
                            const Decimal& discountRate, const QuantityElement& count) {
    const Decimal unitDiscount = at(price * discountRate, 9);
    return {.lineDiscount = at(timesQuantity(timesQuantity(unitDiscount, quantity), count), 9),
            .finalPrice = at(price - unitDiscount, 9)};
}

// Sets the value's share of the order discount; answers the share without tax.
Decimal shareOrderDiscount(SkuVoItem& value, const Figures& figures, const Decimal& discountRate,
                           const QuantityElement& count, bool logged) {
    const DiscountShare share =
        discountShare(value.priceIncludingTax.number(), value.quantity, discountRate, count);
    value.includeTaxDiscount = share.lineDiscount;
    value.finalPriceIncludingTax = share.finalPrice;
    if (logged)
        logFinanceDebug("分摊折扣额：" + value.includeTaxDiscount.text() +
                        " 含税单价:" + value.finalPriceIncludingTax.text());
    // 1 + rate / 100 exactly (a percent times 0.01 is the same number)
    const Decimal withoutTax = core_module::roundedQuotient(share.lineDiscount, figures.rate->taxDivisor, 9);
    value.noIncludeTaxDiscount = withoutTax;
    return withoutTax;
}

Decimal taxableAmountOf(const SkuVoItem& line, const Decimal& netPrice, const Decimal& factor) {
    Decimal amount = timesQuantity(netPrice, line.quantity) * factor;
    if (line.promotionType == kBundle) amount = timesQuantity(amount, line.orderQuantity);
    return at(amount, 9);
}

void setLineAmounts(SkuVoItem& value, const Figures& figures, const Decimal& factor) {
    const Decimal taxable = taxableAmountOf(value, value.taxExclusivePrice.number(), factor);
    const Decimal tax = at(taxable * figures.rate->share, 9);
    value.taxableAmount = taxable;
    value.taxAmount = tax;
    value.totalAmount = at(tax + taxable, 9);
}

void spreadOrderCoupon(PricedCart& cart, const OrderCoupon& coupon,
                       std::optional<std::string_view> givenAmount, const Pricing& pricing) {
    if (pricing.logged) logFinanceDebug("使用优惠券[" + json::dumpText(coupon.toJson()) + "]");
    std::vector<SkuVoItem*> eligible;
    eligible.reserve(cart.values.size() + cart.childFigures.size());
    // looked up once per value: a coupon may list every SKU of a long cart
    std::vector<int64_t> skus = coupon.applicableSkuIds;
    std::sort(skus.begin(), skus.end());
    const auto visit = [&](SkuVoItem& value) {
        value.couponAmount.emplace();
        if (!std::binary_search(skus.begin(), skus.end(), value.skuId)) return;
        if (core_module::signOf(value.totalAmount.number()) > 0) eligible.push_back(&value);
    };
    for (SkuVoItem& value : cart.values) {
        visit(value);
        for (SkuVoItem& child : value.sub) visit(child);
    }
    Decimal eligibleTotal;
    for (const SkuVoItem* value : eligible)
        eligibleTotal = at(eligibleTotal + value->totalAmount.number(), 9);
    const Decimal discount =
        givenAmount ? amountOf(*givenAmount) : CouponHelper::orderCouponDiscount(coupon, eligibleTotal);
    if (pricing.logged)
        logFinanceDebug("优惠券优惠总计: 优惠券优惠金额[" +
                        (givenAmount ? std::string(*givenAmount) : textOf(discount)) +
                        "], 参与优惠券商品总额[" + textOf(eligibleTotal) + "]");

    Decimal given;
    for (std::size_t i = 0; i < eligible.size(); ++i) {
        SkuVoItem& value = *eligible[i];
        if (i + 1 == eligible.size()) {
            // the last takes the remainder, so the shares add up to the discount exactly
            *value.couponAmount = at(discount - given, 9);
            break;
        }
        const Decimal share = at(pricingQuotient(value.totalAmount.number(), eligibleTotal) * discount, 9);
        *value.couponAmount = share;
        given = at(given + share, 9);
    }
}

// The value's rate and component list of its snapshot's selection, written over those of an
// earlier reprice in their room; their amounts are set next.
void writeTaxComponents(SkuVoItem& value, const TaxSelection& selection) {
    assignText(value.rate, selection.aggregateRate());
    const auto& components = selection.components();
    value.taxComponents.resize(components.size());
    for (std::size_t i = 0; i < components.size(); ++i)
        assignComponent(value.taxComponents[i], components[i]);
}

// The value's snapshot, over that of an earlier reprice.
TaxSnapshot& snapshotRoom(SkuVoItem& value) {
    return value.taxSnapshot ? *value.taxSnapshot : value.taxSnapshot.emplace();
}

// The snapshot and the figures a split of the value's tax gives it, over those of an earlier reprice.
void writeTaxSnapshot(SkuVoItem& value, const TaxSelection& selection, const GrossTaxSplit& split,
                      const Decimal& undiscountedTaxable, int places) {
    TaxSnapshotCalculator::writeSnapshot(snapshotRoom(value), split, places, selection);
    writeTaxComponents(value, selection);
    for (std::size_t i = 0; i < value.taxComponents.size(); ++i) {
        TaxComponentAmount& amount = value.taxComponents[i];
        amount.taxableAmount = split.taxableAmount;
        amount.taxAmount = split.componentTaxes[i];
    }
    value.taxableAmount = split.taxableAmount;
    value.taxAmount = split.taxAmount;
    value.totalAmount = at(split.taxableAmount + split.taxAmount, places);
    value.noIncludeTaxDiscount = at(undiscountedTaxable - split.taxableAmount, places);
}

void splitTaxSnapshot(SkuVoItem& value, const TaxSelection& selection, const Decimal& gross,
                      const Pricing& pricing) {
    const int places = pricing.currencyPlaces;
    Decimal undiscountedTaxable;
    const GrossTaxSplit split = TaxSnapshotCalculator::split(places, value.includeTaxDiscount.number(), gross,
                                                             selection, &undiscountedTaxable);
    writeTaxSnapshot(value, selection, split, undiscountedTaxable, places);
}

void splitSkuTax(SkuVoItem& value, const SkuItem& line, const Pricing& pricing) {
    splitTaxSnapshot(value, *line.taxSelection,
                     at(timesQuantity(value.priceIncludingTax.number(), value.quantity), 9), pricing);
}

// Whether the line's complete contract replaced its rate-based tax figures.
bool snapshotSkuTax(SkuVoItem& value, const SkuItem& line, const Pricing& pricing) {
    if (!line.taxSelection || !line.hasCompleteTaxSelection()) return false;
    splitSkuTax(value, line, pricing);
    return true;
}

void splitPromotionItemTax(SkuVoItem& child, const PromotionBundledItem& item, const Pricing& pricing) {
    const QuantityElement perBundle = child.promotionType == kBundle ? child.orderQuantity : kOneUnit;
    splitTaxSnapshot(
        child, *item.taxSelection,
        at(timesQuantity(timesQuantity(child.priceIncludingTax.number(), child.quantity), perBundle), 9),
        pricing);
}

bool snapshotPromotionItemTax(SkuVoItem& child, const PromotionBundledItem& item, const Pricing& pricing) {
    if (!item.taxSelection || !hasCompleteTaxSelection(item)) return false;
    splitPromotionItemTax(child, item, pricing);
    return true;
}

// A value without a contract has no snapshot, whatever an earlier reprice left in it.
void dropTaxSnapshot(SkuVoItem& value) {
    value.taxSnapshot.reset();
    value.taxComponents.clear();
}

// The same from the fixed-point pass's split, its amounts set straight from their mantissas at the
// currency's places: the numbers writeTaxSnapshot sets from the decimal split of them (a sum or a
// difference of two of them at those places is that of their mantissas). The value's rate is the
// selection's, written with the value's texts. Each component is read once for the snapshot's
// item and the value's own copy of it.
void writeFixedPointTaxSnapshot(SkuVoItem& value, const TaxSelection& selection, const FixedPointCart& cart,
                                const FixedPointTaxSplit& split, int places) {
    const auto scale = static_cast<unsigned long>(places);
    const core_module::Int128* componentTaxes = cart.componentTaxes.data() + split.firstComponentTax;
    TaxSnapshot& snapshot = snapshotRoom(value);
    TaxSnapshotCalculator::writeSelectionFields(snapshot, places, selection);
    snapshot.grossAmount.setFixed(split.grossAmount, scale);
    snapshot.discountAmount.setFixed(split.discountAmount, scale);
    snapshot.taxableAmount.setFixed(split.taxableAmount, scale);
    snapshot.taxAmount.setFixed(split.taxAmount, scale);
    const auto& components = selection.components();
    const std::size_t count = components.size();
    // the lists of a snapshot written before keep their texts' room
    snapshot.items.resize(count);
    value.taxComponents.resize(count);
    TaxSnapshotItem* items = snapshot.items.data();
    TaxComponentAmount* own = value.taxComponents.data();
    for (std::size_t i = 0; i < count; ++i) {
        assignComponent(items[i], components[i]);
        assignComponent(own[i], components[i]);
        items[i].taxableAmount.setFixed(split.taxableAmount, scale);
        items[i].taxAmount.setFixed(componentTaxes[i], scale);
        own[i].taxableAmount.setFixed(split.taxableAmount, scale);
        own[i].taxAmount.setFixed(componentTaxes[i], scale);
    }
    value.taxableAmount.setFixed(split.taxableAmount, scale);
    value.taxAmount.setFixed(split.taxAmount, scale);
    value.totalAmount.setFixed(split.taxableAmount + split.taxAmount, scale);
    value.noIncludeTaxDiscount.setFixed(split.undiscountedTaxable - split.taxableAmount, scale);
}

[[noreturn]] void throwTaxLinesMismatch() {
    throw PricingFailure::taxContractSyncRequired(
        "Promotion tax lines do not match the calculated promotion items.");
}

// Throws when the promotion's items and the values' children disagree while the items carry tax
// data.
void checkTaxLinesMatch(const std::vector<PromotionBundledItem>& items, std::size_t children) {
    if (items.size() != children && std::any_of(items.begin(), items.end(), hasTaxContractField))
        throwTaxLinesMismatch();
}

const std::vector<PromotionBundledItem>& promotionItemsOf(const SkuItem& line) {
    static const std::vector<PromotionBundledItem> kNoItems;
    return line.promotion ? line.promotion->bundledItems : kNoItems;
}

// The snapshots of a line's value and children where a complete contract holds, none elsewhere.
void applyLineTaxContracts(SkuVoItem& value, const SkuItem& line, const Pricing& pricing) {
    if (!snapshotSkuTax(value, line, pricing)) dropTaxSnapshot(value);
    const auto& items = promotionItemsOf(line);
    auto& children = value.sub;
    checkTaxLinesMatch(items, children.size());
    for (std::size_t k = 0; k < children.size(); ++k) {
        if (k >= items.size() || !snapshotPromotionItemTax(children[k], items[k], pricing))
            dropTaxSnapshot(children[k]);
    }
}

void applyTaxContracts(PricedCart& cart, const std::vector<SkuItem>& lines, const Pricing& pricing) {
    for (std::size_t i = 0; i < lines.size(); ++i) applyLineTaxContracts(cart.values[i], lines[i], pricing);
}

// ---- the values of a reprice worked out in fixed point ----

int64_t promotionTypeOf(const SkuItem& line) {
    if (!line.promotion) return kNoPromotion;
    switch (line.promotion->kind()) {
        case PromotionKind::priceDrop:
            return kPriceDrop;
        case PromotionKind::presale:
            return kPresale;
        case PromotionKind::gift:
            return kGift;
        case PromotionKind::addOn:
            return kAddOn;
        case PromotionKind::bundle:
            return kBundle;
    }
    return kNoPromotion;
}

// A gift's, an add-on's and a bundle's items are priced as the value's children.
bool hasChildValues(int64_t promotionType) {
    return promotionType == kBundle || promotionType == kAddOn || promotionType == kGift;
}

bool hasChildValues(const SkuItem& line) {
    return hasChildValues(promotionTypeOf(line));
}

// A gift's and an add-on's children are typed as add-on items.
int64_t childPromotionTypeOf(int64_t promotionType) {
    return promotionType == kBundle ? kBundle : kAddOn;
}

// All but the line amounts: those are the tax snapshot's where the pass split one.
void setFixedPointPrices(SkuVoItem& value, const FixedPointFigures& figures, bool couponGiven) {
    constexpr unsigned long kPlaces = 9;
    value.originPriceIncludingTax.setFixed(figures.originPriceIncludingTax, kPlaces);
    value.priceIncludingTax.setFixed(figures.priceIncludingTax, kPlaces);
    value.taxInclusivePrice.setFixed(figures.taxInclusivePrice, kPlaces);
    value.taxExclusivePrice.setFixed(figures.taxExclusivePrice, kPlaces);
    value.goodsDiscountRate.setFixed(figures.goodsDiscountRate, kPlaces);
    value.includeTaxDiscount.setFixed(figures.includeTaxDiscount, kPlaces);
    value.finalPriceIncludingTax.setFixed(figures.finalPriceIncludingTax, kPlaces);
    if (couponGiven) value.couponAmount.emplace().setFixed(figures.couponAmount, kPlaces);
}

void setFixedPointAmounts(SkuVoItem& value, const FixedPointFigures& figures) {
    constexpr unsigned long kPlaces = 9;
    value.noIncludeTaxDiscount.setFixed(figures.noIncludeTaxDiscount, kPlaces);
    value.taxableAmount.setFixed(figures.taxableAmount, kPlaces);
    value.taxAmount.setFixed(figures.taxAmount, kPlaces);
    value.totalAmount.setFixed(figures.totalAmount, kPlaces);
}

// The pass's split of a value's tax, if it made one.
const FixedPointTaxSplit* fixedPointSplitOf(const FixedPointCart& fixed, const FixedPointFigures& figures) {
    if (figures.taxSplit < 0) return nullptr;
    return &fixed.taxSplits[static_cast<std::size_t>(figures.taxSplit)];
}

// The value's figures and tax snapshot: the pass's split, or the decimal split where the pass left
// a complete contract to it (`decimalSplit` answers whether one holds), or no snapshot.
template <class DecimalSplit>
void setFixedPointTax(SkuVoItem& value, const FixedPointFigures& figures, const FixedPointTaxSplit* split,
                      const TaxSelection* selection, const FixedPointCart& fixed, const Pricing& pricing,
                      DecimalSplit decimalSplit) {
    if (split) {
        writeFixedPointTaxSnapshot(value, *selection, fixed, *split, pricing.currencyPlaces);
        return;
    }
    setFixedPointAmounts(value, figures);
    if (!decimalSplit()) dropTaxSnapshot(value);
}

// The values of the cart with the texts and children the decimal reprice gives them, the figures
// of the fixed-point one and their tax snapshots: each value written in one go, its children after
// it.
void writeFixedPointCart(std::vector<SkuVoItem>& values, const std::vector<SkuItem>& lines,
                         const FixedPointCart& fixed, bool couponGiven, const Pricing& pricing) {
    // a reused value starts over as it is written, so its memory is gone over once
    const std::size_t reused = std::min(values.size(), lines.size());
    values.resize(lines.size());
    std::size_t nextChild = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SkuVoItem& value = values[i];
        const SkuItem& line = lines[i];
        const FixedPointFigures& figures = fixed.values[i];
        const FixedPointTaxSplit* split = fixedPointSplitOf(fixed, figures);
        if (i < reused) startOverUnpriced(value);
        // under the pass's split the rate is its selection's
        startMainFields(value, line, split ? line.taxSelection->aggregateRate() : lineRateOf(line));
        value.promotionType = promotionTypeOf(line);
        setFixedPointPrices(value, figures, couponGiven);
        if (value.promotionType == kPresale) value.taxInclusivePrice = line.promotion->retailPrice;
        setFixedPointTax(value, figures, split, split ? &*line.taxSelection : nullptr, fixed, pricing,
                         [&] { return snapshotSkuTax(value, line, pricing); });
        const auto& items = promotionItemsOf(line);
        if (!hasChildValues(value.promotionType)) {
            value.sub.clear();
            checkTaxLinesMatch(items, 0);
            continue;
        }
        const std::size_t reusedChildren = std::min(value.sub.size(), items.size());
        value.sub.resize(items.size());
        const int64_t childType = childPromotionTypeOf(value.promotionType);
        for (std::size_t k = 0; k < items.size(); ++k) {
            SkuVoItem& child = value.sub[k];
            const PromotionBundledItem& item = items[k];
            const FixedPointFigures& childFigures = fixed.children[nextChild++];
            const FixedPointTaxSplit* childSplit = fixedPointSplitOf(fixed, childFigures);
            // the fixed-point figures and the child's fields set the rest
            if (k < reusedChildren) startOverRefundSide(child);
            startChildFields(child, item, childType,
                             childSplit ? item.taxSelection->aggregateRate() : itemRateOf(item));
            child.orderQuantity = value.quantity;
            setFixedPointPrices(child, childFigures, couponGiven);
            setFixedPointTax(child, childFigures, childSplit, childSplit ? &*item.taxSelection : nullptr,
                             fixed, pricing, [&] { return snapshotPromotionItemTax(child, item, pricing); });
        }
    }
}

void skuVoList(std::vector<SkuVoItem>& values, const std::vector<SkuItem>& lines,
               std::string_view afterTaxDiscount, const OrderCoupon* coupon,
               std::optional<std::string_view> couponAmount, bool fixedPointAllowed = true) {
    const Pricing pricing;
    // the debug lines show the decimal steps
    if (fixedPointAllowed && !pricing.logged) {
        // the pass's lists keep their room from one reprice to the next
        thread_local FixedPointCart fixed;
        if (fixedPointReprice(fixed, lines, afterTaxDiscount, coupon, couponAmount, pricing.currencyPlaces)) {
            writeFixedPointCart(values, lines, fixed, coupon != nullptr, pricing);
            return;
        }
    }
    const std::string discountText(afterTaxDiscount);
    if (pricing.logged) logFinanceDebug("用户输入的税后折扣金额: " + discountText);
    PricedCart cart{.values = values};
    pricedCart(cart, lines, pricing);

    const Decimal totalIncludingTax = goodsTotalIncludingTax(cart, lines);
    const Decimal totalExcludingTax = goodsTotalExcludingTax(cart);

    const Decimal discountRate = divideAt(amountOf(discountText), totalIncludingTax, 11);
    const std::string rateLine = pricing.logged ? "税后折扣金额:" + discountText +
                                                      " 税后商品总额:" + textOf(totalIncludingTax) +
                                                      " 税后整单折扣率:" + textOf(discountRate)
                                                : std::string();
    Decimal netDiscountTotal;
    for (std::size_t i = 0; i < cart.values.size(); ++i) {
        SkuVoItem& value = cart.values[i];
        if (pricing.logged) logFinanceDebug(rateLine);
        netDiscountTotal = at(netDiscountTotal + shareOrderDiscount(value, cart.figures[i], discountRate,
                                                                    kOneUnit, pricing.logged),
                              9);
        const QuantityElement childCount = value.promotionType != kAddOn ? value.quantity : kOneUnit;
        Figures* children = cart.childrenOf(i);
        for (std::size_t k = 0; k < value.sub.size(); ++k)
            netDiscountTotal = at(netDiscountTotal + shareOrderDiscount(value.sub[k], children[k],
                                                                        discountRate, childCount, false),
                                  9);
    }
    const Decimal factor = at(wholeOf(1) - pricingQuotient(netDiscountTotal, totalExcludingTax), 11);

    for (std::size_t i = 0; i < cart.values.size(); ++i) {
        SkuVoItem& value = cart.values[i];
        setLineAmounts(value, cart.figures[i], factor);
        Figures* children = cart.childrenOf(i);
        for (std::size_t k = 0; k < value.sub.size(); ++k) {
            value.sub[k].orderQuantity = value.quantity;
            setLineAmounts(value.sub[k], children[k], factor);
        }
    }
    if (coupon) spreadOrderCoupon(cart, *coupon, couponAmount, pricing);
    applyTaxContracts(cart, lines, pricing);
}

TaxSummaryFact rateFact(const SkuVoItem& row) {
    TaxSummaryFact fact;
    if (row.goodsTaxType) {
        fact.taxItemId = row.goodsTaxType->id;
        fact.taxName = row.goodsTaxType->taxName;
        fact.emptyRateFlag = row.goodsTaxType->emptyRateFlag;
    }
    fact.rate = row.rate;
    fact.taxableAmount = row.taxableAmount;
    fact.taxAmount = row.taxAmount;
    return fact;
}

void addTaxFacts(TaxSummaryAccumulator& accumulator, const SkuVoItem& row) {
    if (!row.taxSnapshot || row.taxSnapshot->items.empty()) {
        orThrow(accumulator.add(rateFact(row)));
        return;
    }
    const bool fromTaxGroup = row.taxSnapshot->selectionType == TaxSelectionType::taxGroup;
    for (const auto& item : row.taxSnapshot->items) {
        orThrow(accumulator.add(TaxSummaryFact{
            .taxItemId = item.taxItemId,
            .taxName = item.taxName,
            .rate = item.rate,
            .sortNo = item.sortNo,
            .externalTaxCode = item.externalTaxCode,
            .fromSelection = true,
            .fromTaxGroup = fromTaxGroup,
            .emptyRateFlag = 0,
            .taxableAmount = item.taxableAmount,
            .taxAmount = item.taxAmount,
        }));
    }
}

std::vector<SkuVoItem> taxSummaryRows(const std::vector<SkuItem>& lines, std::string_view afterTaxDiscount) {
    std::vector<SkuVoItem> values;
    skuVoList(values, lines, afterTaxDiscount, nullptr, std::nullopt);
    TaxSummaryAccumulator accumulator;
    for (std::size_t i = 0; i < values.size(); ++i) {
        addTaxFacts(accumulator, values[i]);
        if (hasChildValues(lines[i]))
            for (const auto& child : values[i].sub) addTaxFacts(accumulator, child);
    }
    std::vector<SkuVoItem> rows;
    for (const auto& entry : accumulator.entries()) {
        SkuVoItem row;
        if (entry.taxName) {
            TaxTypeEntity type;
            type.id = entry.taxItemId.value_or(0);
            type.taxName = *entry.taxName;
            type.taxRate = entry.rate;
            type.emptyRateFlag = entry.emptyRateFlag;
            row.goodsTaxType = std::move(type);
        }
        row.rate = entry.rate;
        row.taxAmount = entry.taxAmount;
        // a tax shown without a rate has no row of its own
        if (!row.goodsTaxType || row.goodsTaxType->emptyRateFlag == 0) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

PricingResult<std::vector<SkuVoItem>> FinanceUtils::calculateSkuVoList(
    const std::vector<SkuItem>& skuItems, std::string_view afterTaxDiscount, const OrderCoupon* orderCoupon,
    std::optional<std::string_view> orderCouponAmount) {
    return catchPricingFailure([&] {
        std::vector<SkuVoItem> values;
        skuVoList(values, skuItems, afterTaxDiscount, orderCoupon, orderCouponAmount);
        return values;
    });
}

namespace detail {

PricingResult<std::vector<SkuVoItem>> calculateSkuVoListOnDecimals(
    const std::vector<SkuItem>& skuItems, std::string_view afterTaxDiscount, const OrderCoupon* orderCoupon,
    std::optional<std::string_view> orderCouponAmount) {
    return catchPricingFailure([&] {
        std::vector<SkuVoItem> values;
        skuVoList(values, skuItems, afterTaxDiscount, orderCoupon, orderCouponAmount, false);
        return values;
    });
}

}  // namespace detail

PricingResult<PricingDone> FinanceUtils::calculateSkuVoListInto(
    std::vector<SkuVoItem>& values, const std::vector<SkuItem>& skuItems, std::string_view afterTaxDiscount,
    const OrderCoupon* orderCoupon, std::optional<std::string_view> orderCouponAmount) {
    auto done = catchPricingFailure([&] {
        skuVoList(values, skuItems, afterTaxDiscount, orderCoupon, orderCouponAmount);
        return PricingDone{};
    });
    if (done.isLeft()) values.clear();  // half written
    return done;
}

PricingResult<std::vector<SkuVoItem>> FinanceUtils::getTaxSummaryItems(const std::vector<SkuItem>& skuItems,
                                                                       std::string_view afterTaxDiscount) {
    return catchPricingFailure([&] { return taxSummaryRows(skuItems, afterTaxDiscount); });
}

std::pair<std::string, std::string> FinanceUtils::getSkuFinalDiscountAndPriceIncludingTax(
    const SkuVoItem& line, std::string_view discountRate, const QuantityElement& count) {
    const DiscountShare share =
        discountShare(line.priceIncludingTax.number(), line.quantity, amountOf(discountRate), count);
    return {textOf(share.lineDiscount), textOf(share.finalPrice)};
}

std::string FinanceUtils::getSkuTaxableAmount(const SkuVoItem& line, std::string_view factor) {
    return textOf(taxableAmountOf(line, line.taxExclusivePrice.number(), amountOf(factor)));
}

std::string FinanceUtils::getSkuTaxAmount(const SkuVoItem& line) {
    return textAt(line.taxableAmount.number() * amountOf(line.rate) * kHundredth, 9);
}

std::string FinanceUtils::childrenAmountExcludingTax(const SkuVoItem& value) {
    return textOf(childrenExcludingTax(
        value, [&value](std::size_t k) { return value.sub[k].taxExclusivePrice.number(); }));
}

std::string FinanceUtils::getSkuTotalAmount(const SkuVoItem& line) {
    return addAt(line.taxAmount.text(), line.taxableAmount.text(), 9);
}

PricingResult<PricingDone> FinanceUtils::applySkuTaxSnapshot(SkuVoItem& value, const SkuItem& line) {
    return catchPricingFailure([&] {
        snapshotSkuTax(value, line, Pricing{});
        return PricingDone{};
    });
}

PricingResult<PricingDone> FinanceUtils::applyPromotionItemTaxSnapshot(SkuVoItem& child,
                                                                       const PromotionBundledItem& item) {
    return catchPricingFailure([&] {
        snapshotPromotionItemTax(child, item, Pricing{});
        return PricingDone{};
    });
}

}  // namespace data_module
