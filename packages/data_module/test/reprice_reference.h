// The reprice as it read its own text fields back between the steps, kept as the reference the
// reprice on numbers is held to (same texts, field for field, on random carts).
#pragma once

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module::reprice_reference {

using core_module::Decimal;
using core_module::QuantityElement;
using namespace pricing;

// Splits a tax-inclusive amount into taxable amount and component taxes, with the rounding
// difference going to the taxable amount. A gross of 10 with two rates of 5 at 2 places has a base
// of 10 / 1.1 = 9.0909; each tax is 0.4545, rounded to 0.45, the tax is 0.90 and the taxable
// amount 9.10, which add up to 10 again.
inline GrossTaxSplit grossSplit(int p, const Decimal& discount, const Decimal& gross,
                                const TaxSelection& selection) {
    using core_module::parseDecimalOrZero;
    if (!selection.isComplete())
        throw PricingFailure::taxContractSyncRequired(
            "A complete v1 tax selection is required to calculate component amounts.");
    if (p < 0 || p > 8)
        throw PricingFailure::invalidArgument("Must be between zero and eight", "currencyPrecision",
                                              std::to_string(p));
    const auto belowZero = [](const Decimal& d) { return core_module::compare(d, Decimal{}) < 0; };
    // A price reduced below 0 ends here as a failure, and so does a discount share larger than its
    // line.
    if (belowZero(gross) || belowZero(discount) || core_module::compare(discount, gross) > 0)
        throw PricingFailure::invalidArgument(
            "Gross and discount amounts must satisfy 0 <= discount <= gross");
    // A rate that cannot be read counts as 0 and passes. Negative rates are refused, which keeps
    // the divisor below at 1 or more.
    for (const auto& c : selection.components())
        if (belowZero(parseDecimalOrZero(c.rate)))
            throw PricingFailure::invalidArgument("Tax rates must not be negative", "componentRates", c.rate);
    const Decimal hundredth = core_module::fixedDecimal(1, 2);
    // The net amount is rounded before the split, so taxable amount and taxes add up to a sum in
    // whole currency units of p places.
    const Decimal net = core_module::roundedDecimal(gross - discount, p);
    Decimal rateSum;
    for (const auto& c : selection.components()) rateSum = rateSum + parseDecimalOrZero(c.rate);
    // The base stays an unrounded quotient shared by the components; rounding it first would carry
    // an error into each of their taxes.
    const Decimal base = pricingQuotient(net, rateSum * hundredth + core_module::fixedDecimal(1, 0));
    GrossTaxSplit split{.grossAmount = core_module::roundedDecimal(gross, p),
                        .discountAmount = core_module::roundedDecimal(discount, p)};
    for (const auto& c : selection.components()) {
        // Components are rounded one by one and the tax is the sum of the rounded values, so the
        // total matches the components it is shown with.
        split.componentTaxes.push_back(
            core_module::roundedDecimal(base * parseDecimalOrZero(c.rate) * hundredth, p));
        split.taxAmount = core_module::roundedDecimal(split.taxAmount + split.componentTaxes.back(), p);
    }
    // Taken as the remainder and not from the base, because the rounded base and the rounded taxes
    // need not add up to the net amount.
    split.taxableAmount = core_module::roundedDecimal(net - split.taxAmount, p);
    return split;
}

// Turns a split into the texts that are stored. The split must come from the same selection, since
// its taxes are matched with the components by position.
inline TaxSnapshot snapshotOf(const GrossTaxSplit& split, int currencyPrecision,
                              const TaxSelection& selection) {
    TaxSnapshot snapshot{
        .selectionType = selection.selectionType(),
        .selectionId = selection.selectionId(),
        .selectionName = selection.selectionName(),
        .aggregateRate = selection.aggregateRate(),
        .grossAmount = core_module::decimalText(split.grossAmount),
        .discountAmount = core_module::decimalText(split.discountAmount),
        .taxableAmount = core_module::decimalText(split.taxableAmount),
        .taxAmount = core_module::decimalText(split.taxAmount),
        .currencyPrecision = currencyPrecision,
    };
    for (std::size_t i = 0; i < selection.components().size(); ++i) {
        TaxSnapshotItem item;
        // Copies the component part of the item in one go; the two amounts that belong to the item
        // itself follow.
        static_cast<TaxComponent&>(item) = selection.components()[i];
        // Each item carries the whole taxable amount, because the components are levied side by
        // side on the same base and do not divide it.
        item.taxableAmount = snapshot.taxableAmount;
        item.taxAmount = core_module::decimalText(split.componentTaxes[i]);
        snapshot.items.push_back(std::move(item));
    }
    return snapshot;
}

// Finds what the coupon is worth from the eligible totals, so the line amounts must already be
// set. With eligible totals of 200, type 2 and a deduction of 10 give 200 * 10 * 0.01 = 20, while
// type 4 and a deduction of 300 are held to 200.
inline std::string couponDiscount(const OrderCoupon& coupon, const std::vector<SkuVoItem>& values) {
    std::string total = "0";
    // Totals of 0 or below are passed over, which matches the choice spreadOrderCoupon makes when
    // it hands out the shares.
    const auto add = [&](const SkuVoItem& value) {
        const auto& skus = coupon.applicableSkuIds;
        if (std::find(skus.begin(), skus.end(), value.skuId) != skus.end() &&
            isPositiveAmount(value.totalAmount.text()))
            total = addAt(total, value.totalAmount.text(), 9);
    };
    for (const auto& value : values) {
        add(value);
        for (const auto& child : value.sub) add(child);
    }
    if (!isPositiveAmount(total)) return "0";
    std::string amount;
    // A missing type becomes 0 and falls to the default, like any type not listed, and the coupon
    // is then worth nothing.
    switch (coupon.couponType.value_or(0)) {
        case 2:
            amount = multiplyAt(total, coupon.deductionAmount.value_or("0"), "0.01", 9);
            break;
        case 4:
        case 6:
            amount = atScale(coupon.deductionAmount.value_or("0"), 9);
            break;
        default:
            return "0";
    }
    return compareAmounts(amount, total) <= 0 ? amount : total;
}

// Used as a factor of 1 where an amount must not be multiplied by the quantity of the main line.
inline constexpr QuantityElement kOneUnit{10000, false};

using enum SkuVoItem::PromotionType;

inline const Decimal kHundredth = core_module::fixedDecimal(1, 2);

inline std::string zeroWhenEmpty(const std::string& text) {
    return text.empty() ? std::string("0") : text;
}

// The cast is not checked: the line must have a promotion and it must be of this kind. The switch
// in pricedValue sees to that before it calls the pricing functions.
template <class Kind>
inline const Kind& promotionOf(const SkuItem& line) {
    return static_cast<const Kind&>(*line.promotion);
}

// The places are read when the object is built. skuVoList builds one and hands it on, so a whole
// calculation works with the same setting.
struct Pricing {
    int currencyPlaces = config_module::Config::symbol().decimalDigits;
};

// Prices and promotion type are left to the pricing functions. The rate has to be set here
// already, because they divide by it to get the price without tax.
inline SkuVoItem newMainValue(const SkuItem& line) {
    SkuVoItem value;
    value.skuId = line.skuId;
    value.quantity = line.quantity;
    value.name = line.name;
    value.rate = line.saleTaxRate.value_or("0");
    value.goodsTaxType = line.saleTaxType;
    value.specificationName = line.specificationAttribute;
    return value;
}

// A promotion item's child with the fields every kind shares; prices 0 (a gift's).
inline SkuVoItem newChildValue(const PromotionBundledItem& item, int64_t promotionType) {
    SkuVoItem child;
    child.promotionType = promotionType;
    child.skuId = item.skuId;
    child.retailPrice = zeroWhenEmpty(item.retailPrice);
    // Works from the retail price set just above, where an empty text has become 0.
    child.originPriceIncludingTax = textAt(amountOf(child.retailPrice), 9);
    // This is the quantity within one promotion. Multiplying it by the quantity of the main line
    // is left to the later steps, which do so for bundles.
    child.quantity = QuantityElement::from(item.qty);
    child.rate = zeroWhenEmpty(item.saleTaxRate);
    child.goodsTaxType = item.goodsTaxType;
    child.name = item.name;
    child.specificationName = item.attributeValue;
    return child;
}

// The price including tax at 9 places, and the same without tax.
inline void setPrices(SkuVoItem& value, const Decimal& priceIncludingTax) {
    // The rate must be set before this call, as the net price is derived from it: 110 at a rate of
    // 10 becomes 100.
    value.priceIncludingTax = textAt(priceIncludingTax, 9);
    value.taxInclusivePrice = value.priceIncludingTax.text();
    value.taxExclusivePrice = textOf(netAt9(priceIncludingTax, amountOf(value.rate)));
}

// The price is rounded to 9 places before the net price is taken from it, so both prices of a
// child start from the same number. The main line of a bundle does this differently.
inline void setChildUnitPrice(SkuVoItem& child, const Decimal& unitPrice) {
    setPrices(child, at(unitPrice, 9));
}

// The original price is kept for reference, while the base price is the one the line is sold at.
inline void priceAtBasePrice(SkuVoItem& value, const SkuItem& line) {
    value.originPriceIncludingTax = textAt(amountOf(line.originPrice), 9);
    setPrices(value, amountOf(line.basePrice()));
}

// The value of `qty` items at `price`, at 9 places.
inline Decimal itemsAmount(std::string_view price, int64_t qty) {
    return at(amountOf(price) * wholeOf(qty), 9);
}

// A price drop or a presale: `reduction` (at 9 places) comes off `fullPrice` per unit; the
// tax-exclusive price follows from the reduction's share of the net amount.
inline void priceWithReduction(SkuVoItem& value, std::string_view fullPriceText, const Decimal& reduction,
                               const Pricing&) {
    // With a full price of 110, a reduction of 11, a quantity of 2 and a rate of 10, the net drop
    // is 22 / 1.1 = 20 and the net full price 100. The percentage is 20 * 100 / 200 = 10 and the
    // kept share 0.9, which gives 99 including tax and 90 without. The order of the roundings
    // decides the last digits, so the steps cannot be merged freely.
    const Decimal count = quantityOf(value.quantity);
    const Decimal divisor = onePlusRateFraction(amountOf(value.rate));
    const Decimal fullPrice = amountOf(fullPriceText);
    const Decimal netDropTotal = divideAt(reduction * count, divisor, 9);
    const Decimal netFullPrice = pricingQuotient(fullPrice, divisor);
    const Decimal percent = divideAt(netDropTotal * wholeOf(100), at(at(netFullPrice, 9) * count, 9), 9);
    // The share is held to 11 places, two more than the percentage, so the multiplication by 0.01
    // loses nothing.
    const Decimal keptShare = at(wholeOf(1) - percent * kHundredth, 11);
    const Decimal origin = at(fullPrice, 9);
    value.originPriceIncludingTax = textOf(origin);
    // Nothing stops the price at 0 here; a reduction above the full price gives a negative one.
    value.priceIncludingTax = textAt(origin - reduction, 9);
    value.taxExclusivePrice = textAt(netFullPrice * keptShare, 9);
    value.goodsDiscountRate = textOf(percent);
}

inline void pricePriceDrop(SkuVoItem& value, const SkuItem& line, const Pricing& pricing) {
    value.promotionType = kPriceDrop;
    // The reduction is the gap between original and effective price: 12 sold at 9 gives 3 per
    // unit.
    const Decimal unitDrop = at(amountOf(line.originPrice) - at(amountOf(line.effectivePrice()), 9), 9);
    priceWithReduction(value, line.originPrice, unitDrop, pricing);
    // This field keeps the price before the drop, while priceIncludingTax holds the reduced one
    // that later steps calculate with.
    value.taxInclusivePrice = value.originPriceIncludingTax.text();
}

inline void pricePresale(SkuVoItem& value, const SkuItem& line, const Pricing& pricing) {
    value.promotionType = kPresale;
    const auto& presale = promotionOf<PromotionPresale>(line);
    // The customer has already paid the deposit, so the reduction is what it is worth beyond that:
    // a deposit of 1 that counts for 3.5 takes 2.5 off the unit.
    const Decimal reduction = at(amountOf(presale.deductibleAmount) - amountOf(presale.depositAmount), 9);
    priceWithReduction(value, presale.retailPrice, reduction, pricing);
    // The text of the promotion is taken over as it stands, without bringing it to 9 places.
    value.taxInclusivePrice = presale.retailPrice;
}

inline void priceGift(SkuVoItem& value, const SkuItem& line) {
    value.promotionType = kGift;
    priceAtBasePrice(value, line);
    // The gifts keep the zero prices of a new child, so they add nothing to the totals. Their type
    // is that of an add-on item, which also keeps them out of the bundle multiplication in the
    // line amounts.
    for (const auto& item : line.promotion->bundledItems) value.sub.push_back(newChildValue(item, kAddOn));
}

inline bool isZeroRetailPrice(const PromotionBundledItem& item) {
    // an absent or unreadable price is not a price of 0
    const auto rate = canonicalTaxRate(item.retailPrice);
    // The function serves as a number parser here. Its failure means that there is no readable
    // price, and such an item must not count towards an even spread.
    return rate.isRight() && rate.right() == "0";
}

// Spreads the add-on price over the items by retail value. With a price of 12 and items of 1 at 30
// and 3 at 10, the retail total is 60 and each item carries 12 * 30 / 60 = 6, so the unit prices
// are 6 and 2.
inline void priceAddOn(SkuVoItem& value, const SkuItem& line, const Pricing& pricing) {
    value.promotionType = kAddOn;
    const auto& addOn = promotionOf<PromotionAddOn>(line);
    // without a changed price the line amount counts the promotion's retail price; so does the unit
    const std::string& mainPrice = !line.changedPrice                       ? addOn.retailPrice
                                   : *line.changedPrice == line.originPrice ? line.originPrice
                                                                            : *line.changedPrice;
    value.originPriceIncludingTax = textAt(amountOf(line.originPrice), 9);
    setPrices(value, amountOf(mainPrice));

    // The totals need a pass of their own, because a child's price depends on the sum over all
    // items.
    Decimal retailTotal, zeroQuantity;
    std::size_t zeroItems = 0;
    for (const auto& item : addOn.bundledItems) {
        retailTotal = at(retailTotal + itemsAmount(item.retailPrice, item.qty), 9);
        if (!isZeroRetailPrice(item)) continue;
        ++zeroItems;
        zeroQuantity = at(zeroQuantity + wholeOf(item.qty), pricing.currencyPlaces);
    }
    // An even spread is used when no item has a retail value to weigh it by: a price of 6 over
    // zero-priced items of 1 and 2 pieces gives 2 per piece. If just some are priced 0, those get
    // a price of 0 and the others carry the whole amount.
    const bool spreadEvenly = zeroItems > 0 && zeroItems == addOn.bundledItems.size();
    const Decimal addPrice = amountOf(addOn.addPrice);
    for (const auto& item : addOn.bundledItems) {
        SkuVoItem child = newChildValue(item, kAddOn);
        const Decimal unitPrice =
            spreadEvenly ? pricingQuotient(addPrice, zeroQuantity)
                         : pricingQuotient(pricingQuotient(addPrice * itemsAmount(item.retailPrice, item.qty),
                                                           retailTotal),
                                           wholeOf(item.qty));
        setChildUnitPrice(child, unitPrice);
        value.sub.push_back(std::move(child));
    }
}

// The bundle price is shared by full value between main line and items. With an original price of
// 60, 2 items at 20 and a bundle price of 80, the full value is 100; the main line gets 0.6 * 80 =
// 48 and each item 80 * 40 / 100 / 2 = 16, and 48 + 2 * 16 is 80.
inline void priceBundle(SkuVoItem& value, const SkuItem& line) {
    value.promotionType = kBundle;
    const auto& bundle = promotionOf<PromotionBundle>(line);
    // A price changed on the line replaces the price of the whole bundle, not that of the main
    // item.
    const Decimal bundlePrice = amountOf(line.changedPrice.value_or(bundle.bundledPrice));
    const Decimal origin = at(amountOf(line.originPrice), 9);
    // One main unit is counted at its original price, so the item quantities are those of a single
    // bundle.
    Decimal fullValue = origin;
    for (const auto& item : bundle.bundledItems)
        fullValue = at(fullValue + itemsAmount(item.retailPrice, item.qty), 9);

    value.originPriceIncludingTax = textOf(origin);
    const Decimal mainUnitPrice = pricingQuotient(origin, fullValue) * bundlePrice;
    value.priceIncludingTax = textAt(mainUnitPrice, 9);
    value.taxInclusivePrice = value.priceIncludingTax.text();
    // The net price is taken from the unrounded unit price, not from the 9-place text two lines
    // above, so swapping in setPrices could change the last digit.
    value.taxExclusivePrice = textOf(netAt9(mainUnitPrice, amountOf(value.rate)));

    for (const auto& item : bundle.bundledItems) {
        SkuVoItem child = newChildValue(item, kBundle);
        const Decimal unitPrice =
            pricingQuotient(pricingQuotient(bundlePrice * itemsAmount(item.retailPrice, item.qty), fullValue),
                            wholeOf(item.qty));
        setChildUnitPrice(child, unitPrice);
        value.sub.push_back(std::move(child));
    }
}

inline SkuVoItem pricedValue(const SkuItem& line, const Pricing& pricing) {
    SkuVoItem value = newMainValue(line);
    // Without a promotion the type stays unset, and the later steps treat the line as neither a
    // bundle nor an add-on.
    if (!line.promotion) {
        priceAtBasePrice(value, line);
        return value;
    }
    // There is no default branch: a kind added to the enum without a case here would come back
    // with its prices not set.
    switch (line.promotion->kind()) {
        case PromotionKind::priceDrop:
            pricePriceDrop(value, line, pricing);
            break;
        case PromotionKind::presale:
            pricePresale(value, line, pricing);
            break;
        case PromotionKind::gift:
            priceGift(value, line);
            break;
        case PromotionKind::addOn:
            priceAddOn(value, line, pricing);
            break;
        case PromotionKind::bundle:
            priceBundle(value, line);
            break;
    }
    return value;
}

// Adds up the amounts of the cart lines themselves rather than the priced values, and serves as
// the divisor that turns the order discount into a rate.
inline Decimal goodsTotalIncludingTax(const std::vector<SkuItem>& lines) {
    Decimal total;
    for (const auto& line : lines) total = at(total + amountOf(line.lineAmount()), 9);
    return total;
}

// An item of a bundle is sold once per bundle, other items once per line. A bundle item of 2 at 16
// net on a line of 3 counts 96; the same item as an add-on counts 32.
inline Decimal childrenExcludingTax(const SkuVoItem& value) {
    const Decimal mainCount = quantityOf(value.quantity);
    Decimal children;
    for (const auto& child : value.sub) {
        const Decimal amount = amountOf(child.taxExclusivePrice.text()) * quantityOf(child.quantity);
        // The bundle amount is multiplied by the main quantity unrounded and rounded with the sum,
        // while other amounts are rounded first. Bringing them into one form could shift the last
        // digit.
        children = at(children + (value.promotionType == kBundle ? amount * mainCount : at(amount, 9)), 9);
    }
    return children;
}

// Must run before the discount is shared out, since the factor that reduces the line amounts
// compares the net discount with this total.
inline Decimal goodsTotalExcludingTax(const std::vector<SkuVoItem>& values) {
    Decimal total;
    for (const auto& value : values)
        total = at(total + childrenExcludingTax(value) +
                       at(amountOf(value.taxExclusivePrice.text()) * quantityOf(value.quantity), 9),
                   9);
    return total;
}

struct DiscountShare {
    Decimal lineDiscount;  // including tax, at 9 places
    Decimal finalPrice;    // the unit price including tax after the share, at 9 places
};

// The discount is rounded per unit and then multiplied. A price of 50 at a rate of 0.1 gives 5 per
// unit; with a quantity of 2 and a count of 3 the line discount is 30 and the final unit price 45.
inline DiscountShare discountShare(const SkuVoItem& line, const Decimal& discountRate,
                                   const QuantityElement& count) {
    const Decimal price = amountOf(line.priceIncludingTax.text());
    const Decimal unitDiscount = at(price * discountRate, 9);
    return {.lineDiscount = at(unitDiscount * quantityOf(line.quantity) * quantityOf(count), 9),
            .finalPrice = at(price - unitDiscount, 9)};
}

// Sets the value's share of the order discount; answers the share without tax.
inline Decimal shareOrderDiscount(SkuVoItem& value, const Decimal& discountRate,
                                  const QuantityElement& count) {
    // The caller adds up the returned net shares. A discount of 30 at a tax rate of 20 is 30 / 1.2
    // = 25 without tax.
    const DiscountShare share = discountShare(value, discountRate, count);
    value.includeTaxDiscount = textOf(share.lineDiscount);
    value.finalPriceIncludingTax = textOf(share.finalPrice);
    // 1 + rate / 100 exactly (a percent times 0.01 is the same number)
    const Decimal net =
        core_module::roundedQuotient(share.lineDiscount, amountOf(value.rate) * kHundredth + wholeOf(1), 9);
    value.noIncludeTaxDiscount = textOf(net);
    return net;
}

// The factor brings the order discount into the net amount: 100 net at a factor of 0.9 is 90. For
// the children of a bundle orderQuantity holds the quantity of the main line and must be set
// before.
inline Decimal taxableAmountOf(const SkuVoItem& line, const Decimal& factor) {
    Decimal amount = amountOf(line.taxExclusivePrice.text()) * quantityOf(line.quantity) * factor;
    if (line.promotionType == kBundle) amount = amount * quantityOf(line.orderQuantity);
    return at(amount, 9);
}

// Tax is worked out from the rounded taxable amount: 90 at a rate of 10 gives 9 and a total of 99.
// The coupon reads this total; a tax contract later overwrites all three fields.
inline void setLineAmounts(SkuVoItem& value, const Decimal& factor) {
    const Decimal taxable = taxableAmountOf(value, factor);
    const Decimal tax = at(taxable * amountOf(value.rate) * kHundredth, 9);
    value.taxableAmount = textOf(taxable);
    value.taxAmount = textOf(tax);
    value.totalAmount = textAt(tax + taxable, 9);
}

inline void spreadOrderCoupon(std::vector<SkuVoItem>& values, const OrderCoupon& coupon,
                              std::optional<std::string_view> givenAmount, const Pricing&) {
    // A given amount is taken as it is, without the limit to the eligible total that
    // couponDiscount applies.
    const std::string discountText = givenAmount ? std::string(*givenAmount) : couponDiscount(coupon, values);
    const Decimal discount = amountOf(discountText);
    // The pointers lead into values and their children, so neither list may grow or shrink until
    // the shares are written.
    std::vector<std::pair<SkuVoItem*, Decimal>> eligible;
    const auto& skus = coupon.applicableSkuIds;
    const auto visit = [&](SkuVoItem& value) {
        value.couponAmount.emplace("0");  // not = "0": GCC 12 -Wrestrict false positive at -O3
        // The coupon amount is set to 0 before this check, so that values the coupon does not
        // cover do not keep an older share.
        if (std::find(skus.begin(), skus.end(), value.skuId) == skus.end()) return;
        Decimal total = amountOf(value.totalAmount.text());
        if (core_module::compare(total, Decimal{}) > 0) eligible.emplace_back(&value, std::move(total));
    };
    for (auto& value : values) {
        visit(value);
        for (auto& child : value.sub) visit(child);
    }
    Decimal eligibleTotal;
    // The sum covers the positive totals alone, so it is above 0 whenever there is something to
    // share out. With no eligible value the loop below does not run.
    for (const auto& [value, total] : eligible) eligibleTotal = at(eligibleTotal + total, 9);

    Decimal given;
    for (std::size_t i = 0; i < eligible.size(); ++i) {
        auto& [value, total] = eligible[i];
        if (i + 1 == eligible.size()) {
            // the last takes the remainder, so the shares add up to the discount exactly
            value->couponAmount = textAt(discount - given, 9);
            break;
        }
        // Three totals of 30 and a discount of 10 give 3.333333333 twice, and the last value takes
        // 10 - 6.666666666 = 3.333333334.
        const Decimal share = at(pricingQuotient(total, eligibleTotal) * discount, 9);
        value->couponAmount = textOf(share);
        given = at(given + share, 9);
    }
}

// Replaces the amounts from setLineAmounts by those of the contract, rounded to the currency. The
// discount share is read from the value, so shareOrderDiscount must have run. With a gross of 110,
// a discount of 11 and a rate of 10, the taxable amount is 90 against 100 undiscounted, and the
// discount without tax becomes 10.
inline void writeTaxSnapshot(SkuVoItem& value, const TaxSelection& selection, const Decimal& gross,
                             const Pricing& pricing) {
    const int places = pricing.currencyPlaces;
    const Decimal discount = amountOf(value.includeTaxDiscount.text());
    const GrossTaxSplit split = grossSplit(places, discount, gross, selection);
    // without a discount share the undiscounted split is the same split
    const Decimal undiscountedTaxable = core_module::isZero(discount)
                                            ? split.taxableAmount
                                            : grossSplit(places, Decimal{}, gross, selection).taxableAmount;
    TaxSnapshot snapshot = snapshotOf(split, places, selection);
    // The rate of the contract takes the place of the item's own rate, which was used up to this
    // point for the net prices.
    value.rate = selection.aggregateRate();
    value.taxComponents.assign(snapshot.items.begin(), snapshot.items.end());
    value.taxableAmount = snapshot.taxableAmount;
    value.taxAmount = snapshot.taxAmount;
    value.totalAmount = textAt(split.taxableAmount + split.taxAmount, places);
    value.noIncludeTaxDiscount = textAt(undiscountedTaxable - split.taxableAmount, places);
    // Moved last, because the lines above still read the snapshot's items and amounts.
    value.taxSnapshot = std::move(snapshot);
}

inline void snapshotSkuTax(SkuVoItem& value, const SkuItem& line, const Pricing& pricing) {
    // Without a complete contract the value keeps the amounts that setLineAmounts gave it. The
    // gross amount below is the price before the order discount, since the split takes the
    // discount off itself.
    if (!line.hasCompleteTaxSelection() || !line.taxSelection) return;
    writeTaxSnapshot(value, *line.taxSelection,
                     at(amountOf(value.priceIncludingTax.text()) * quantityOf(value.quantity), 9), pricing);
}

inline void snapshotPromotionItemTax(SkuVoItem& child, const PromotionBundledItem& item,
                                     const Pricing& pricing) {
    if (!hasCompleteTaxSelection(item) || !item.taxSelection) return;
    // A bundle item is sold once per bundle, so a price of 16 with 2 per bundle and 3 bundles
    // makes a gross of 96. Other items count once for the line.
    const QuantityElement perBundle = child.promotionType == kBundle ? child.orderQuantity : kOneUnit;
    writeTaxSnapshot(
        child, *item.taxSelection,
        at(amountOf(child.priceIncludingTax.text()) * quantityOf(child.quantity) * quantityOf(perBundle), 9),
        pricing);
}

// Relies on values and lines having the same length and order, which holds because skuVoList adds
// one value per line.
inline void applyTaxContracts(std::vector<SkuVoItem>& values, const std::vector<SkuItem>& lines,
                              const Pricing& pricing) {
    // Gives the reference below something to bind to when a line has no promotion, without copying
    // a list.
    static const std::vector<PromotionBundledItem> kNoItems;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        snapshotSkuTax(values[i], lines[i], pricing);
        const auto& items = lines[i].promotion ? lines[i].promotion->bundledItems : kNoItems;
        auto& children = values[i].sub;
        // A mismatch in number is refused when at least one item carries a contract field, since a
        // contract could then end up on the wrong child. Without such fields the common part is
        // processed.
        if (items.size() != children.size() && std::any_of(items.begin(), items.end(), hasTaxContractField))
            throw PricingFailure::taxContractSyncRequired(
                "Promotion tax lines do not match the calculated promotion items.");
        for (std::size_t k = 0; k < std::min(items.size(), children.size()); ++k)
            snapshotPromotionItemTax(children[k], items[k], pricing);
    }
}

// The steps build on each other: prices first, then the totals, the discount shares, the line
// amounts, the coupon and last the tax contracts. Moving one changes the figures that the next one
// reads.
inline std::vector<SkuVoItem> skuVoList(const std::vector<SkuItem>& lines, std::string_view afterTaxDiscount,
                                        const OrderCoupon* coupon,
                                        std::optional<std::string_view> couponAmount) {
    const Pricing pricing;
    const std::string discountText(afterTaxDiscount);
    std::vector<SkuVoItem> values;
    values.reserve(lines.size());
    for (const auto& line : lines) values.push_back(pricedValue(line, pricing));

    const Decimal totalIncludingTax = goodsTotalIncludingTax(lines);
    const Decimal totalExcludingTax = goodsTotalExcludingTax(values);

    // The discount becomes one rate for the whole cart: 10 on goods of 100 gives 0.1, applied to
    // main lines and children alike.
    const Decimal discountRate = divideAt(amountOf(discountText), totalIncludingTax, 11);
    Decimal netDiscountTotal;
    for (auto& value : values) {
        netDiscountTotal = at(netDiscountTotal + shareOrderDiscount(value, discountRate, kOneUnit), 9);
        // Add-on items are counted once per line and other children once per main unit. The type
        // looked at is that of the main line, not of the child.
        const QuantityElement childCount = value.promotionType != kAddOn ? value.quantity : kOneUnit;
        for (auto& child : value.sub)
            netDiscountTotal = at(netDiscountTotal + shareOrderDiscount(child, discountRate, childCount), 9);
    }
    // The part of the net total that is left after the discount: 9 off a net total of 90 gives
    // 0.9. It is taken from the rounded shares, so it can differ slightly from 1 less the discount
    // rate.
    const Decimal factor = at(wholeOf(1) - pricingQuotient(netDiscountTotal, totalExcludingTax), 11);

    for (auto& value : values) {
        setLineAmounts(value, factor);
        for (auto& child : value.sub) {
            // Has to come before the amounts of the child, because those of a bundle item are
            // multiplied by it.
            child.orderQuantity = value.quantity;
            setLineAmounts(child, factor);
        }
    }
    // The coupon is shared by the totals from setLineAmounts. After the contracts these totals
    // would be rounded to the currency, and the shares would come out differently.
    if (coupon) spreadOrderCoupon(values, *coupon, couponAmount, pricing);
    applyTaxContracts(values, lines, pricing);
    return values;
}

// The old reprice: FinanceUtils::calculateSkuVoList's results, failures included.
inline PricingResult<std::vector<SkuVoItem>> calculateSkuVoList(
    const std::vector<SkuItem>& lines, std::string_view afterTaxDiscount, const OrderCoupon* coupon = nullptr,
    std::optional<std::string_view> couponAmount = std::nullopt) {
    // The steps report a cart they cannot price by throwing a PricingFailure; it is turned into
    // the left side of the result here, so callers compare failures as values.
    return catchPricingFailure([&] { return skuVoList(lines, afterTaxDiscount, coupon, couponAmount); });
}

}  // namespace data_module::reprice_reference
