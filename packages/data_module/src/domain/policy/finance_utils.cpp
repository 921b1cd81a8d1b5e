#include "data_module/src/domain/policy/finance_utils.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/policy/coupon_helper.h"
#include "data_module/src/domain/policy/tax_snapshot_calculator.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace data_module {

namespace {

using core_module::CalculatorCore;
using core_module::QuantityElement;
using namespace pricing;

constexpr QuantityElement kOneUnit{10000, false};

enum LinePromotionType : int64_t {
    kNoPromotion = -1,
    kAddOn = 0,
    kBundle = 1,
    kGift = 2,
    kPriceDrop = 3,
    kPresale = 4
};

void logFinanceDebug(const std::string& line) {
    core_module::app_log::debug(QString::fromStdString(line));
}

std::string zeroWhenEmpty(const std::string& text) {
    return text.empty() ? std::string("0") : text;
}

template <class Kind>
const Kind& promotionOf(const SkuItem& line) {
    return static_cast<const Kind&>(*line.promotion);
}

SkuVoItem newMainValue(const SkuItem& line) {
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
SkuVoItem newChildValue(const PromotionBundledItem& item, int64_t promotionType) {
    SkuVoItem child;
    child.promotionType = promotionType;
    child.skuId = item.skuId;
    child.retailPrice = zeroWhenEmpty(item.retailPrice);
    child.originPriceIncludingTax = atScale(child.retailPrice, 9);
    child.quantity = QuantityElement::from(item.qty);
    child.rate = zeroWhenEmpty(item.saleTaxRate);
    child.goodsTaxType = item.goodsTaxType;
    child.name = item.name;
    child.specificationName = item.attributeValue;
    return child;
}

void setChildUnitPrice(SkuVoItem& child, std::string_view unitPrice) {
    child.priceIncludingTax = atScale(unitPrice, 9);
    child.taxInclusivePrice = child.priceIncludingTax;
    child.taxExclusivePrice = netAt9(child.priceIncludingTax, child.rate);
}

void priceAtBasePrice(SkuVoItem& value, const SkuItem& line) {
    const std::string base = line.basePrice();
    value.originPriceIncludingTax = atScale(line.originPrice, 9);
    value.priceIncludingTax = atScale(base, 9);
    value.taxInclusivePrice = value.priceIncludingTax;
    value.taxExclusivePrice = netAt9(base, value.rate);
}

// A price drop or a presale: `reduction` (at 9 places) comes off `fullPrice` per unit; the
// tax-exclusive price follows from the reduction's share of the net amount.
void priceWithReduction(SkuVoItem& value, std::string_view fullPrice, const std::string& reduction) {
    const std::string count = value.quantity.toJson();
    const std::string divisor = onePlusRateFraction(value.rate);
    const std::string netDropTotal =
        divideAt(CalculatorCore(reduction).multiply(count).exactText(), divisor, 9);
    const std::string netFullPrice = pricingQuotient(fullPrice, divisor);
    const std::string percent = divideAt(CalculatorCore(netDropTotal).multiply("100").exactText(),
                                         multiplyAt(atScale(netFullPrice, 9), count, 9), 9);
    const std::string keptShare = subtractAt("1", CalculatorCore(percent).multiply("0.01").exactText(), 11);
    value.originPriceIncludingTax = atScale(fullPrice, 9);
    value.priceIncludingTax = subtractAt(value.originPriceIncludingTax, reduction, 9);
    value.taxExclusivePrice = multiplyAt(netFullPrice, keptShare, 9);
    value.goodsDiscountRate = percent;
    logFinanceDebug("sku.originPrice:" + value.originPriceIncludingTax + " " + value.priceIncludingTax);
    logFinanceDebug("sku.originPrice:" + atScale(netFullPrice, 9) + " " + value.taxExclusivePrice);
    logFinanceDebug("当前商品价格: 总商品折扣额:" + netDropTotal + " " + percent + " " +
                    value.taxExclusivePrice);
}

void pricePriceDrop(SkuVoItem& value, const SkuItem& line) {
    value.promotionType = kPriceDrop;
    const std::string unitDrop = subtractAt(line.originPrice, atScale(line.effectivePrice(), 9), 9);
    priceWithReduction(value, line.originPrice, unitDrop);
    value.taxInclusivePrice = value.originPriceIncludingTax;
}

void pricePresale(SkuVoItem& value, const SkuItem& line) {
    value.promotionType = kPresale;
    const auto& presale = promotionOf<PromotionPresale>(line);
    const std::string reduction = subtractAt(presale.deductibleAmount, presale.depositAmount, 9);
    priceWithReduction(value, presale.retailPrice, reduction);
    value.taxInclusivePrice = presale.retailPrice;
}

void priceGift(SkuVoItem& value, const SkuItem& line) {
    value.promotionType = kGift;
    priceAtBasePrice(value, line);
    for (const auto& item : line.promotion->bundledItems) value.sub.push_back(newChildValue(item, kAddOn));
}

bool isZeroRetailPrice(const PromotionBundledItem& item) {
    // an absent or unreadable price is not a price of 0
    const auto rate = canonicalTaxRate(item.retailPrice);
    return rate.isRight() && rate.right() == "0";
}

void priceAddOn(SkuVoItem& value, const SkuItem& line) {
    value.promotionType = kAddOn;
    const auto& addOn = promotionOf<PromotionAddOn>(line);
    // without a changed price the line amount counts the promotion's retail price; so does the unit
    const std::string mainPrice = !line.changedPrice                       ? addOn.retailPrice
                                  : *line.changedPrice == line.originPrice ? line.originPrice
                                                                           : *line.changedPrice;
    value.originPriceIncludingTax = atScale(line.originPrice, 9);
    value.priceIncludingTax = atScale(mainPrice, 9);
    value.taxInclusivePrice = value.priceIncludingTax;
    value.taxExclusivePrice = netAt9(mainPrice, value.rate);

    const int places = config_module::Config::symbol().decimalDigits;
    std::string retailTotal = "0", zeroQuantity = "0";
    std::size_t zeroItems = 0;
    for (const auto& item : addOn.bundledItems) {
        retailTotal = addAt(retailTotal, multiplyAt(item.retailPrice, std::to_string(item.qty), 9), 9);
        if (!isZeroRetailPrice(item)) continue;
        ++zeroItems;
        zeroQuantity = addAt(zeroQuantity, std::to_string(item.qty), places);
    }
    const bool spreadEvenly = zeroItems > 0 && zeroItems == addOn.bundledItems.size();
    for (const auto& item : addOn.bundledItems) {
        SkuVoItem child = newChildValue(item, kAddOn);
        const std::string qty = std::to_string(item.qty);
        const std::string itemAmount = multiplyAt(item.retailPrice, qty, 9);
        const std::string unitPrice =
            spreadEvenly
                ? pricingQuotient(addOn.addPrice, zeroQuantity)
                : pricingQuotient(
                      pricingQuotient(CalculatorCore(addOn.addPrice).multiply(itemAmount).exactText(),
                                      retailTotal),
                      qty);
        setChildUnitPrice(child, unitPrice);
        value.sub.push_back(std::move(child));
    }
}

void priceBundle(SkuVoItem& value, const SkuItem& line) {
    value.promotionType = kBundle;
    const auto& bundle = promotionOf<PromotionBundle>(line);
    const std::string bundlePrice = line.changedPrice.value_or(bundle.bundledPrice);
    const std::string origin = atScale(line.originPrice, 9);
    std::string fullValue = origin;
    for (const auto& item : bundle.bundledItems)
        fullValue = addAt(fullValue, multiplyAt(item.retailPrice, std::to_string(item.qty), 9), 9);

    const std::string mainUnitPrice =
        CalculatorCore(pricingQuotient(origin, fullValue)).multiply(bundlePrice).exactText();
    value.originPriceIncludingTax = origin;
    value.priceIncludingTax = atScale(mainUnitPrice, 9);
    value.taxInclusivePrice = value.priceIncludingTax;
    value.taxExclusivePrice = netAt9(mainUnitPrice, value.rate);

    for (const auto& item : bundle.bundledItems) {
        SkuVoItem child = newChildValue(item, kBundle);
        const std::string qty = std::to_string(item.qty);
        const std::string itemValue = multiplyAt(item.retailPrice, qty, 9);
        const std::string unitPrice = pricingQuotient(
            pricingQuotient(CalculatorCore(bundlePrice).multiply(itemValue).exactText(), fullValue), qty);
        setChildUnitPrice(child, unitPrice);
        value.sub.push_back(std::move(child));
    }
}

SkuVoItem pricedValue(const SkuItem& line) {
    SkuVoItem value = newMainValue(line);
    if (!line.promotion) {
        priceAtBasePrice(value, line);
        return value;
    }
    switch (line.promotion->kind()) {
        case PromotionKind::priceDrop:
            pricePriceDrop(value, line);
            break;
        case PromotionKind::presale:
            pricePresale(value, line);
            break;
        case PromotionKind::gift:
            priceGift(value, line);
            break;
        case PromotionKind::addOn:
            priceAddOn(value, line);
            break;
        case PromotionKind::bundle:
            priceBundle(value, line);
            break;
    }
    return value;
}

std::string goodsTotalIncludingTax(const std::vector<SkuItem>& lines) {
    std::string total = "0";
    for (const auto& line : lines) total = addAt(total, line.lineAmount(), 9);
    return total;
}

std::string goodsTotalExcludingTax(const std::vector<SkuVoItem>& values) {
    std::string total = "0";
    for (const auto& value : values) {
        total = CalculatorCore(total, 9)
                    .add(FinanceUtils::childrenAmountExcludingTax(value))
                    .add(multiplyAt(value.taxExclusivePrice, value.quantity.toJson(), 9))
                    .raw();
    }
    return total;
}

// Sets the value's share of the order discount; answers the share without tax.
std::string shareOrderDiscount(SkuVoItem& value, std::string_view discountRate, const QuantityElement& count,
                               bool logged) {
    auto [discount, price] =
        FinanceUtils::getSkuFinalDiscountAndPriceIncludingTax(value, discountRate, count);
    if (logged) logFinanceDebug("分摊折扣额：" + discount + " 含税单价:" + price);
    // 1 + rate / 100 exactly (a percent times 0.01 is the same number)
    value.noIncludeTaxDiscount = CalculatorCore(discount, 9)
                                     .divide(CalculatorCore(value.rate).multiply("0.01").add("1").exactText())
                                     .raw();
    value.finalPriceIncludingTax = std::move(price);
    value.includeTaxDiscount = std::move(discount);
    return value.noIncludeTaxDiscount;
}

void setLineAmounts(SkuVoItem& value, std::string_view factor) {
    value.taxableAmount = FinanceUtils::getSkuTaxableAmount(value, factor);
    value.taxAmount = FinanceUtils::getSkuTaxAmount(value);
    value.totalAmount = FinanceUtils::getSkuTotalAmount(value);
}

void spreadOrderCoupon(std::vector<SkuVoItem>& values, const OrderCoupon& coupon,
                       std::optional<std::string_view> givenAmount) {
    logFinanceDebug("使用优惠券[" + json::dumpText(coupon.toJson()) + "]");
    const std::string discount =
        givenAmount ? std::string(*givenAmount) : CouponHelper::getOrderCouponDiscount(coupon, values);
    std::vector<SkuVoItem*> eligible;
    const auto& skus = coupon.applicableSkuIds;
    const auto visit = [&](SkuVoItem& value) {
        value.couponAmount.emplace("0");  // not = "0": GCC 12 -Wrestrict false positive at -O3
        if (std::find(skus.begin(), skus.end(), value.skuId) != skus.end() &&
            isPositiveAmount(value.totalAmount))
            eligible.push_back(&value);
    };
    for (auto& value : values) {
        visit(value);
        for (auto& child : value.sub) visit(child);
    }
    std::string eligibleTotal = "0";
    for (const auto* value : eligible) eligibleTotal = addAt(eligibleTotal, value->totalAmount, 9);
    logFinanceDebug("优惠券优惠总计: 优惠券优惠金额[" + discount + "], 参与优惠券商品总额[" + eligibleTotal +
                    "]");

    std::string given = "0";
    for (std::size_t i = 0; i < eligible.size(); ++i) {
        SkuVoItem& value = *eligible[i];
        if (i + 1 == eligible.size()) {
            // the last takes the remainder, so the shares add up to the discount exactly
            value.couponAmount = subtractAt(discount, given, 9);
            break;
        }
        value.couponAmount = multiplyAt(pricingQuotient(value.totalAmount, eligibleTotal), discount, 9);
        given = addAt(given, *value.couponAmount, 9);
    }
}

void writeTaxSnapshot(SkuVoItem& value, const TaxSelection& selection, const std::string& gross) {
    const int places = config_module::Config::symbol().decimalDigits;
    TaxSnapshot snapshot =
        orThrow(TaxSnapshotCalculator::calculate(places, value.includeTaxDiscount, gross, selection));
    // without a discount share the undiscounted split is the same split
    const TaxSnapshot undiscounted =
        value.includeTaxDiscount == "0"
            ? snapshot
            : orThrow(TaxSnapshotCalculator::calculate(places, "0", gross, selection));
    value.rate = selection.aggregateRate();
    value.taxComponents.clear();
    for (const auto& item : snapshot.items)
        value.taxComponents.push_back(static_cast<const TaxComponentAmount&>(item));
    value.taxableAmount = snapshot.taxableAmount;
    value.taxAmount = snapshot.taxAmount;
    value.totalAmount = addAt(snapshot.taxableAmount, snapshot.taxAmount, places);
    value.noIncludeTaxDiscount = subtractAt(undiscounted.taxableAmount, snapshot.taxableAmount, places);
    value.taxSnapshot = std::move(snapshot);
}

void applyTaxContracts(std::vector<SkuVoItem>& values, const std::vector<SkuItem>& lines) {
    static const std::vector<PromotionBundledItem> kNoItems;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        orThrow(FinanceUtils::applySkuTaxSnapshot(values[i], lines[i]));
        const auto& items = lines[i].promotion ? lines[i].promotion->bundledItems : kNoItems;
        auto& children = values[i].sub;
        if (items.size() != children.size() && std::any_of(items.begin(), items.end(), hasTaxContractField))
            throw PricingFailure::taxContractSyncRequired(
                "Promotion tax lines do not match the calculated promotion items.");
        for (std::size_t k = 0; k < std::min(items.size(), children.size()); ++k)
            orThrow(FinanceUtils::applyPromotionItemTaxSnapshot(children[k], items[k]));
    }
}

std::vector<SkuVoItem> skuVoList(const std::vector<SkuItem>& lines, std::string_view afterTaxDiscount,
                                 const OrderCoupon* coupon, std::optional<std::string_view> couponAmount) {
    const std::string discountText(afterTaxDiscount);
    logFinanceDebug("用户输入的税后折扣金额: " + discountText);
    std::vector<SkuVoItem> values;
    values.reserve(lines.size());
    for (const auto& line : lines) values.push_back(pricedValue(line));

    const std::string totalIncludingTax = goodsTotalIncludingTax(lines);
    const std::string totalExcludingTax = goodsTotalExcludingTax(values);

    const std::string discountRate = divideAt(discountText, totalIncludingTax, 11);
    std::string netDiscountTotal = "0";
    for (auto& value : values) {
        logFinanceDebug("税后折扣金额:" + discountText + " 税后商品总额:" + totalIncludingTax +
                        " 税后整单折扣率:" + discountRate);
        netDiscountTotal =
            addAt(netDiscountTotal, shareOrderDiscount(value, discountRate, kOneUnit, true), 9);
        const QuantityElement childCount = value.promotionType != kAddOn ? value.quantity : kOneUnit;
        for (auto& child : value.sub)
            netDiscountTotal =
                addAt(netDiscountTotal, shareOrderDiscount(child, discountRate, childCount, false), 9);
    }
    const std::string factor = subtractAt("1", pricingQuotient(netDiscountTotal, totalExcludingTax), 11);

    for (auto& value : values) {
        setLineAmounts(value, factor);
        for (auto& child : value.sub) {
            child.orderQuantity = value.quantity;
            setLineAmounts(child, factor);
        }
    }
    if (coupon) spreadOrderCoupon(values, *coupon, couponAmount);
    applyTaxContracts(values, lines);
    return values;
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

bool listsChildrenInTaxSummary(const SkuItem& line) {
    if (!line.promotion) return false;
    const auto kind = line.promotion->kind();
    return kind == PromotionKind::bundle || kind == PromotionKind::addOn || kind == PromotionKind::gift;
}

std::vector<SkuVoItem> taxSummaryRows(const std::vector<SkuItem>& lines, std::string_view afterTaxDiscount) {
    const auto values = skuVoList(lines, afterTaxDiscount, nullptr, std::nullopt);
    TaxSummaryAccumulator accumulator;
    for (std::size_t i = 0; i < values.size(); ++i) {
        addTaxFacts(accumulator, values[i]);
        if (listsChildrenInTaxSummary(lines[i]))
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
    return catchPricingFailure(
        [&] { return skuVoList(skuItems, afterTaxDiscount, orderCoupon, orderCouponAmount); });
}

PricingResult<std::vector<SkuVoItem>> FinanceUtils::getTaxSummaryItems(const std::vector<SkuItem>& skuItems,
                                                                       std::string_view afterTaxDiscount) {
    return catchPricingFailure([&] { return taxSummaryRows(skuItems, afterTaxDiscount); });
}

std::pair<std::string, std::string> FinanceUtils::getSkuFinalDiscountAndPriceIncludingTax(
    const SkuVoItem& line, std::string_view discountRate, const QuantityElement& count) {
    const std::string unitDiscount = multiplyAt(line.priceIncludingTax, discountRate, 9);
    std::string finalPrice = subtractAt(line.priceIncludingTax, unitDiscount, 9);
    std::string lineDiscount = multiplyAt(unitDiscount, line.quantity.toJson(), count.toJson(), 9);
    return {std::move(lineDiscount), std::move(finalPrice)};
}

std::string FinanceUtils::getSkuTaxableAmount(const SkuVoItem& line, std::string_view factor) {
    CalculatorCore amount(line.taxExclusivePrice, 9);
    amount.multiply(line.quantity.toJson()).multiply(factor);
    if (line.promotionType == kBundle) amount.multiply(line.orderQuantity.toJson());
    return amount.raw();
}

std::string FinanceUtils::getSkuTaxAmount(const SkuVoItem& line) {
    return CalculatorCore(line.taxableAmount, 9).multiply(line.rate).multiply("0.01").raw();
}

std::string FinanceUtils::childrenAmountExcludingTax(const SkuVoItem& value) {
    const std::string mainCount = value.quantity.toJson();
    std::string children = "0";
    for (const auto& child : value.sub) {
        const std::string amount = value.promotionType == kBundle
                                       ? CalculatorCore(child.taxExclusivePrice)
                                             .multiply(child.quantity.toJson())
                                             .multiply(mainCount)
                                             .exactText()
                                       : multiplyAt(child.taxExclusivePrice, child.quantity.toJson(), 9);
        children = addAt(children, amount, 9);
    }
    return children;
}

std::string FinanceUtils::getSkuTotalAmount(const SkuVoItem& line) {
    return addAt(line.taxAmount, line.taxableAmount, 9);
}

PricingResult<PricingDone> FinanceUtils::applySkuTaxSnapshot(SkuVoItem& value, const SkuItem& line) {
    return catchPricingFailure([&] {
        if (!line.hasCompleteTaxSelection() || !line.taxSelection) return PricingDone{};
        writeTaxSnapshot(value, *line.taxSelection,
                         multiplyAt(value.priceIncludingTax, value.quantity.toJson(), 9));
        return PricingDone{};
    });
}

PricingResult<PricingDone> FinanceUtils::applyPromotionItemTaxSnapshot(SkuVoItem& child,
                                                                       const PromotionBundledItem& item) {
    return catchPricingFailure([&] {
        if (!hasCompleteTaxSelection(item) || !item.taxSelection) return PricingDone{};
        const QuantityElement perBundle = child.promotionType == kBundle ? child.orderQuantity : kOneUnit;
        writeTaxSnapshot(child, *item.taxSelection,
                         multiplyAt(child.priceIncludingTax, child.quantity.toJson(), perBundle.toJson(), 9));
        return PricingDone{};
    });
}

}  // namespace data_module
