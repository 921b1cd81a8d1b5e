/*
 * Builds random and hand-written carts, and names the first point where two priced values differ.
 * RandomCart works top down: cart() makes lines, and line() fills one in and passes it to
 * promote() and contract(), which draw their own items, prices, rates and tax selections. The
 * draws share one engine, so a cart depends on the seed, the mode and the order of calls, and a
 * draw added in one place shifts what follows. The free builders take fixed figures and draw
 * nothing. firstDifference() compares in a set order and descends into the children.
 */
#pragma once

// Random point-of-sale carts for the reprice's differential tests: every promotion kind, tax
// contracts on lines and items, coupons, and (with wide ranges) amounts of up to 10 places,
// negative and huge quantities and prices at the edges of the fixed-point form.

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/domain/value_object/tax_contract_checks.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module::testing {

using core_module::QuantityElement;

// A complete selection over the rates: one rate alone, else a tax group of them.
inline TaxSelection selectionOf(const std::vector<std::string>& rates) {
    std::vector<TaxComponent> components;
    // Views into `rates`, which outlives the call, so growing or moving `components` leaves them
    // valid.
    std::vector<std::string_view> rateTexts;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const auto id = static_cast<int64_t>(11 + i);
        components.push_back({.taxItemId = id,
                              .taxName = "TAX " + std::to_string(id),
                              .rate = rates[i],
                              .sortNo = static_cast<int64_t>(i)});
        rateTexts.push_back(rates[i]);
    }
    // A lone rate takes its component's id 11 and name "TAX 11"; a group gets an id of its own,
    // 20, clear of the component ids that count up from 11. An empty list counts as a group
    // without components.
    const bool single = rates.size() == 1;
    return TaxSelection({.contractVersion = 1,
                         .selectionType = single ? TaxSelectionType::singleRate : TaxSelectionType::taxGroup,
                         .selectionId = single ? 11 : 20,
                         .selectionName = single ? "TAX 11" : "GROUP",
                         .aggregateRate = detail::summedTaxRateText(rateTexts),
                         .components = std::move(components)});
}

// Writes the selection twice, as the separate type and id fields and as the object, so the two
// forms agree. The selection must have a type, since it is dereferenced here. The line's own
// saleTaxRate stays as it was.
inline void underContract(SkuItem& line, const TaxSelection& s) {
    line.taxContractVersion = 1;
    line.saleTaxSelectionType = std::string(wireValue(*s.selectionType()));
    line.saleTaxGroupId = s.selectionId();
    line.taxSelection = s;
}

// As for a line, but an item also carries the aggregate rate as a field of its own.
inline void underContract(PromotionBundledItem& item, const TaxSelection& s) {
    item.taxContractVersion = 1;
    item.taxSelectionType = std::string(wireValue(*s.selectionType()));
    item.taxSelectionId = s.selectionId();
    item.taxAggregateRate = s.aggregateRate();
    item.taxSelection = s;
}

// Wide mode is fixed at construction, contract mode can be switched on later. Both add draws of
// their own, so one seed gives different carts in different modes.
class RandomCart {
public:
    // Past the usual: prices of up to 10 places, some near or past 10^9, negative prices and
    // quantities, quantities near 2^53 / 10^4, rates of many places, items of large counts.
    struct Wide {};
    explicit RandomCart(uint32_t seed) : random_(seed) {}
    RandomCart(uint32_t seed, Wide) : random_(seed), wide_(true) {}
    // Most lines and promotion items under a contract from then on, half of them tax groups of
    // random rates.
    RandomCart& underContracts() {
        contracts_ = true;
        return *this;
    }

    // The distribution includes both ends, hence n - 1; n must be at least 1. below(4) gives 0 to
    // 3.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // chance(30) holds for draws 0 to 29 of 0 to 99, so 0 never holds and 100 always does.
    bool chance(int percent) { return below(100) < percent; }

    // Prices with 0 to 3 places; now and then 0 (in other forms too), an empty or an unreadable text.
    std::string price() {
        // Rolls 0 to 3 give the special texts, one in 40 each. Rolls 4 to 7 give the edge prices
        // in wide mode and fall through to an ordinary price otherwise.
        const int roll = below(40);
        if (roll == 0) return "0";
        if (roll == 1) return "";
        if (roll == 2) return "abc";
        if (roll == 3) {
            // Zero spelled in ways that a plain text comparison with "0" does not catch.
            static const char* const kZeros[] = {"0.00", " 0", "-0", "0e2", "00", "0.", ".0"};
            return kZeros[below(std::size(kZeros))];
        }
        if (wide_ && roll < 8) {
            // Values on both sides of 10^9, the smallest step of nine places, a text of ten places
            // and two in exponent form.
            static const char* const kEdges[] = {
                "999999999.999999999", "1000000000",     "-999999999", "0.000000001",
                "-0.000000001",        "123.4567891234", "1e-9",       "5e8"};
            return kEdges[below(std::size(kEdges))];
        }
        // The whole part is 0 to 299, or in a tenth of these wide draws up to 99999999.
        std::string text = std::to_string(below(wide_ && chance(10) ? 100000000 : 300));
        // The sign goes in front whatever the number is, so "-0" and "-0.05" can come out too.
        if (wide_ && chance(10)) text.insert(0, 1, '-');
        // Digits are drawn one by one and trailing zeros stay, so "12.50" and "12.5" are both
        // possible texts.
        const int places = below(wide_ ? 10 : 4);
        if (places > 0) {
            text += '.';
            for (int i = 0; i < places; ++i) text += static_cast<char>('0' + below(10));
        }
        return text;
    }

    std::string rate() {
        static const char* const kRates[] = {"0", "5", "7.5", "9", "12.125", "16", "18", "20", "100"};
        // Long fractions, a rate just under 100, one above it and a negative one.
        static const char* const kWideRates[] = {"0.000000001", "13.123456789", "99.99999995", "250", "-5"};
        if (wide_ && chance(15)) return kWideRates[below(std::size(kWideRates))];
        return kRates[below(std::size(kRates))];
    }

    QuantityElement quantity() {
        static const char* const kQuantities[] = {"1", "2", "3", "0.5", "1.25", "2.375", "0.001", "12", "0"};
        // The two long quantities straddle the range where a double holds whole numbers exactly:
        // times 10^4 they are 2^53 - 1 and 2^53 + 1.
        static const char* const kWideQuantities[] = {
            "-1", "-2.5", "123456.789", "900719925474.0991", "900719925474.0993", "99999999", "0.0001"};
        if (wide_ && chance(20))
            return QuantityElement::from(std::string(kWideQuantities[below(std::size(kWideQuantities))]));
        return QuantityElement::from(std::string(kQuantities[below(std::size(kQuantities))]));
    }

    // Without contract mode, half the selections are a single rate and half a fixed group. In
    // contract mode half come from groupOfRates() first, which leaves a quarter for each of the
    // others.
    TaxSelection selection() {
        if (contracts_ && chance(50)) return groupOfRates();
        if (chance(50)) {
            const std::string r = rate();
            return TaxSelection(
                {.contractVersion = 1,
                 .selectionType = TaxSelectionType::singleRate,
                 .selectionId = 7,
                 .selectionName = "VAT",
                 .aggregateRate = r,
                 .components = {TaxComponent{.taxItemId = 7, .taxName = "VAT", .rate = r, .sortNo = 1}}});
        }
        // The aggregate is written out by hand and must match the components: 9 + 9 = 18, and 20.5
        // with the third rate of 2.5.
        const bool third = chance(30);
        return TaxSelection(
            {.contractVersion = 1,
             .selectionType = TaxSelectionType::taxGroup,
             .selectionId = 20,
             .selectionName = "GST",
             .aggregateRate = third ? "20.5" : "18",
             .components =
                 third ? std::vector<
                             TaxComponent>{{.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
                                           {.taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2},
                                           {.taxItemId = 13, .taxName = "CESS", .rate = "2.5", .sortNo = 3}}
                       : std::vector<TaxComponent>{
                             {.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
                             {.taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2}}});
    }

    // A tax group of two to four rates of the cart's kind, now and then one rate.
    TaxSelection groupOfRates() {
        // One to four rates; with one, selectionOf() makes a single-rate selection instead of a
        // group.
        std::vector<std::string> rates(below(4) + 1);
        for (std::string& r : rates) r = rate();
        return selectionOf(rates);
    }

    // Mostly complete contracts; some of another version, so the rate-based figures stay.
    void contract(SkuItem& line) {
        const TaxSelection s = selection();
        // Just the line's version field becomes 2; the selection stored below still says version
        // 1.
        line.taxContractVersion = chance(90) ? 1 : 2;
        line.saleTaxSelectionType = std::string(wireValue(*s.selectionType()));
        line.saleTaxGroupId = s.selectionId();
        line.taxSelection = s;
    }

    void contract(PromotionBundledItem& item) {
        const TaxSelection s = selection();
        // The same odds as for a line, drawn separately, so a line and its items can differ in
        // version and in selection.
        item.taxContractVersion = chance(90) ? 1 : 2;
        item.taxSelectionType = std::string(wireValue(*s.selectionType()));
        item.taxSelectionId = s.selectionId();
        item.taxAggregateRate = s.aggregateRate();
        item.taxSelection = s;
    }

    PromotionBundledItem item(int64_t skuId) {
        PromotionBundledItem i;
        i.skuId = skuId;
        i.name = "item " + std::to_string(skuId);
        i.retailPrice = price();
        i.qty = below(4);
        // Ordinary counts are 0 to 3. In wide mode a tenth are replaced, half by -1 to -3 and half
        // by a million.
        if (wide_ && chance(10)) i.qty = chance(50) ? -1 - below(3) : 1000000;
        i.saleTaxRate = rate();
        if (chance(contracts_ ? 70 : 30)) contract(i);
        return i;
    }

    // One to three items with consecutive sku ids from firstSku, never an empty list.
    std::vector<PromotionBundledItem> items(int64_t firstSku) {
        std::vector<PromotionBundledItem> out;
        const int n = 1 + below(3);
        for (int k = 0; k < n; ++k) out.push_back(item(firstSku + k));
        return out;
    }

    template <class Kind>
    std::shared_ptr<Kind> promotion(const SkuItem& line, bool withItems) {
        auto p = std::make_shared<Kind>();
        // Reads the line's originPrice, so that must be set before promote() runs. In a fifth of
        // the cases the promotion draws its own price, which may disagree with the line's.
        p->retailPrice = chance(80) ? line.originPrice : price();
        if (withItems) p->bundledItems = items(line.skuId * 10);
        return p;
    }

    // Five of the seven outcomes attach a promotion; 5 and 6 leave the line without one.
    void promote(SkuItem& line) {
        switch (below(7)) {
            case 0: {
                auto p = promotion<PromotionPriceDrop>(line, false);
                p->activePrice = price();
                line.promotion = p;
                break;
            }
            case 1: {
                // Deposit and deductible are drawn independently, so either may be the larger, and
                // either may be empty or unreadable.
                auto p = promotion<PromotionPresale>(line, false);
                p->depositAmount = price();
                p->deductibleAmount = price();
                line.promotion = p;
                break;
            }
            case 2:
                line.promotion = promotion<PromotionGift>(line, true);
                break;
            case 3: {
                auto p = promotion<PromotionAddOn>(line, true);
                p->addPrice = price();
                line.promotion = p;
                break;
            }
            case 4: {
                auto p = promotion<PromotionBundle>(line, true);
                p->bundledPrice = price();
                line.promotion = p;
                break;
            }
            default:
                break;  // no promotion
        }
    }

    SkuItem line(int64_t skuId) {
        SkuItem l;
        l.skuId = skuId;
        l.name = "goods " + std::to_string(skuId);
        // Comes before the changed price and the promotion, which both read it.
        l.originPrice = price();
        l.quantity = quantity();
        // A tenth of the lines keep the rate SkuItem starts with.
        if (chance(90)) l.saleTaxRate = rate();
        // A fifth of the changed prices repeat the original one: a change that is set but alters
        // nothing.
        if (chance(15)) l.changedPrice = chance(20) ? l.originPrice : price();
        promote(l);
        if (chance(contracts_ ? 80 : 35)) contract(l);
        return l;
    }

    // One to twelve lines with sku ids counting from 1, so a cart is never empty.
    std::vector<SkuItem> cart() {
        std::vector<SkuItem> lines;
        const int n = 1 + below(12);
        for (int i = 0; i < n; ++i) lines.push_back(line(i + 1));
        return lines;
    }

    std::string discount() {
        // A wide discount can be whatever price() yields, including negative, empty and unreadable
        // texts.
        if (wide_ && chance(20)) return price();
        const int roll = below(10);
        if (roll < 3) return "0";
        if (roll == 3) return std::to_string(below(2000));  // often above the goods
        // The second number is not padded, so 12 and 5 give "12.5", not "12.05".
        return std::to_string(below(40)) + "." + std::to_string(below(100));
    }

    // Half the carts have no coupon. Type 2 gets a whole amount from 0 to 99, the other types a
    // price() text.
    std::optional<OrderCoupon> coupon(const std::vector<SkuItem>& lines) {
        if (chance(50)) return std::nullopt;
        static const int64_t kTypes[] = {2, 4, 6, 9};
        OrderCoupon c;
        c.couponType = kTypes[below(4)];
        c.deductionAmount = c.couponType == 2 ? std::to_string(below(100)) : price();
        // A line and its items are drawn separately, so a coupon may cover the items without their
        // line, or nothing at all. The items of one promotion go in together.
        for (const auto& l : lines) {
            if (chance(60)) c.applicableSkuIds.push_back(l.skuId);
            if (l.promotion && chance(40))
                for (const auto& i : l.promotion->bundledItems) c.applicableSkuIds.push_back(i.skuId);
        }
        return c;
    }

    // A fifth of the calls give an amount, which may be empty or unreadable like other prices.
    std::optional<std::string> givenCouponAmount() {
        if (chance(80)) return std::nullopt;
        return price();
    }

private:
    std::mt19937 random_;
    bool wide_ = false;
    bool contracts_ = false;
};

// A cart line and a promotion item of the given figures, for carts written out by hand.
inline SkuItem cartLine(int64_t skuId, std::string price, std::string quantity, std::string rate = "16") {
    // Sets no promotion, contract or changed price; a test adds those on top.
    SkuItem line;
    line.skuId = skuId;
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = std::move(price);
    line.quantity = core_module::QuantityElement::from(quantity);
    line.saleTaxRate = std::move(rate);
    return line;
}

inline PromotionBundledItem promotionItem(int64_t skuId, std::string price, int64_t qty,
                                          std::string rate = "16") {
    PromotionBundledItem item;
    item.skuId = skuId;
    item.name = "item " + std::to_string(skuId);
    item.retailPrice = std::move(price);
    // A whole number, unlike a line's quantity, which is read from text and may have places.
    item.qty = qty;
    item.saleTaxRate = std::move(rate);
    return item;
}

// A line of no rate of its own under a contract of the rates, and an item under one.
inline SkuItem contractLine(std::string price, std::string quantity, const std::vector<std::string>& rates) {
    // The sku id is always 1, so a cart with several such lines has to change it to tell them
    // apart.
    SkuItem line = cartLine(1, std::move(price), std::move(quantity), "0");
    underContract(line, selectionOf(rates));
    return line;
}

// Takes the item by value and returns the changed copy; its own saleTaxRate stays beside the
// contract.
inline PromotionBundledItem contractItem(PromotionBundledItem item, const std::vector<std::string>& rates) {
    underContract(item, selectionOf(rates));
    return item;
}

// The line under a promotion of kind `Kind` over `items`, set further by `set`.
template <class Kind, class Set>
SkuItem promoted(SkuItem line, std::vector<PromotionBundledItem> items, Set set) {
    // `set` runs after the retail price and the items are filled in, so it can override both. A
    // promotion the line already had is replaced.
    auto promotion = std::make_shared<Kind>();
    promotion->retailPrice = line.originPrice;
    promotion->bundledItems = std::move(items);
    set(*promotion);
    line.promotion = promotion;
    return line;
}

// Expects an unequal pair: what the first two tests do not explain is put down to the tax amount.
// If a "component" message shows the same name and rate twice, another member of TaxComponent
// differs.
inline std::string componentDifference(const TaxComponentAmount& a, const TaxComponentAmount& b) {
    if (!(static_cast<const TaxComponent&>(a) == static_cast<const TaxComponent&>(b)))
        return "component " + a.taxName + " " + a.rate + " vs " + b.taxName + " " + b.rate;
    if (a.taxableAmount != b.taxableAmount)
        return "taxableAmount " + a.taxableAmount.text() + " vs " + b.taxableAmount.text();
    return "taxAmount " + a.taxAmount.text() + " vs " + b.taxAmount.text();
}

// The first field two snapshots disagree on.
inline std::string snapshotDifference(const std::optional<TaxSnapshot>& a,
                                      const std::optional<TaxSnapshot>& b) {
    if (!a || !b) return std::string(a ? "one" : "none") + " vs " + (b ? "one" : "none");
    // Pointers to members, so one loop compares the four amounts and can name them; their order
    // here is the order of reporting.
    const std::pair<const char*, const core_module::DecimalFigure TaxSnapshot::*> kAmounts[] = {
        {"grossAmount", &TaxSnapshot::grossAmount},
        {"discountAmount", &TaxSnapshot::discountAmount},
        {"taxableAmount", &TaxSnapshot::taxableAmount},
        {"taxAmount", &TaxSnapshot::taxAmount}};
    for (const auto& [name, amount] : kAmounts)
        if ((*a).*amount != (*b).*amount)
            return std::string(name) + " " + ((*a).*amount).text() + " vs " + ((*b).*amount).text();
    // Must come before the loop, which indexes both lists by the length of the first.
    if (a->items.size() != b->items.size()) return "item counts";
    for (std::size_t k = 0; k < a->items.size(); ++k)
        if (!(a->items[k] == b->items[k]))
            return "item " + std::to_string(k) + ": " + componentDifference(a->items[k], b->items[k]);
    // The amounts and items agree by now, so the difference lies in a member not compared above.
    return "selection texts or currency places";
}

// The first text field two values disagree on, for a readable failure.
inline std::string firstDifference(const SkuVoItem& a, const SkuVoItem& b) {
    // A name and a plain function that reads the field as text; lambdas without captures convert
    // to it.
    struct Field {
        const char* name;
        std::string (*text)(const SkuVoItem&);
    };
// `read` is pasted after the member: .text() for decimal figures, nothing for members that are
// text already.
#define PAVU_REPRICE_FIELD(member, read)                                       \
    {                                                                          \
#member, [](const SkuVoItem& v) { return std::string(v.member read); } \
    }
    static const Field kFields[] = {
        PAVU_REPRICE_FIELD(taxInclusivePrice, .text()),
        PAVU_REPRICE_FIELD(taxExclusivePrice, .text()),
        PAVU_REPRICE_FIELD(goodsDiscountRate, .text()),
        PAVU_REPRICE_FIELD(taxableAmount, .text()),
        PAVU_REPRICE_FIELD(totalAmount, .text()),
        PAVU_REPRICE_FIELD(taxAmount, .text()),
        PAVU_REPRICE_FIELD(rate, ),
        PAVU_REPRICE_FIELD(retailPrice, ),
        PAVU_REPRICE_FIELD(originPriceIncludingTax, .text()),
        PAVU_REPRICE_FIELD(priceIncludingTax, .text()),
        PAVU_REPRICE_FIELD(finalPriceIncludingTax, .text()),
        PAVU_REPRICE_FIELD(includeTaxDiscount, .text()),
        PAVU_REPRICE_FIELD(noIncludeTaxDiscount, .text()),
    };
#undef PAVU_REPRICE_FIELD
    // Stops at the first mismatch, so when several fields differ the table's order decides which
    // one is shown.
    for (const auto& f : kFields)
        if (f.text(a) != f.text(b)) return std::string(f.name) + ": " + f.text(a) + " vs " + f.text(b);
    // Optional, so it stays out of the table: a missing amount reads "none" and differs from a
    // present "0".
    if (a.couponAmount != b.couponAmount)
        return "couponAmount: " + (a.couponAmount ? a.couponAmount->text() : "none") + " vs " +
               (b.couponAmount ? b.couponAmount->text() : "none");
    if (a.taxSnapshot != b.taxSnapshot)
        return "taxSnapshot: " + snapshotDifference(a.taxSnapshot, b.taxSnapshot);
    if (a.taxComponents.size() != b.taxComponents.size()) return "taxComponents: counts";
    for (std::size_t k = 0; k < a.taxComponents.size(); ++k)
        if (!(a.taxComponents[k] == b.taxComponents[k]))
            return "taxComponent " + std::to_string(k) + ": " +
                   componentDifference(a.taxComponents[k], b.taxComponents[k]);
    if (a.sub.size() != b.sub.size()) return "children";
    // Recursion builds a path to the field, such as "child 0: taxAmount: 1 vs 2".
    for (std::size_t k = 0; k < a.sub.size(); ++k)
        if (!(a.sub[k] == b.sub[k]))
            return "child " + std::to_string(k) + ": " + firstDifference(a.sub[k], b.sub[k]);
    // Equal values end here too, so call this after a comparison has failed.
    return "another field";
}

}  // namespace data_module::testing
