// The 200-line point-of-sale cart the pricing and settlement benchmarks share, so that their
// figures speak of the same work.
#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/helper/algorithm_utils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pavu_bench {

using namespace data_module;

// One component carries the whole rate, so its id 7 and rate "16" repeat those of the selection.
// mixedCartItem copies the same values into its flat tax fields, so a change here has to be made
// there too.
inline TaxSelection mixedCartVat() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = 7,
         .selectionName = "VAT",
         .aggregateRate = "16",
         .components = {TaxComponent{.taxItemId = 7, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

// The group counterpart to the single VAT rate: two components of 9 add up to the aggregate of 18,
// and each has its own tax id, apart from the group's id 20.
inline TaxSelection mixedCartGst() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::taxGroup,
         .selectionId = 20,
         .selectionName = "GST 18",
         .aggregateRate = "18",
         .components = {TaxComponent{.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
                        TaxComponent{.taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2}}});
}

// The plain rate "16" is set either way; `contract` adds the VAT selection both as flat fields and
// as the whole object, so the two forms have to agree.
inline PromotionBundledItem mixedCartItem(int64_t skuId, std::string price, int64_t qty, bool contract) {
    PromotionBundledItem i;
    i.skuId = skuId;
    i.retailPrice = std::move(price);
    i.qty = qty;
    i.saleTaxRate = "16";
    if (contract) {
        const auto selection = mixedCartVat();
        i.taxContractVersion = 1;
        i.taxSelectionType = "SINGLE_RATE";
        i.taxSelectionId = 7;
        i.taxAggregateRate = "16";
        i.taxSelection = selection;
    }
    return i;
}

// Reads `line.originPrice`, so the line must be priced before this is called. What belongs to one
// kind of promotion, such as a deposit or an add-on price, is left to the caller to fill in
// through the returned pointer.
template <class Kind>
inline std::shared_ptr<Kind> mixedCartPromotion(const SkuItem& line,
                                                std::vector<PromotionBundledItem> items = {}) {
    auto p = std::make_shared<Kind>();
    p->retailPrice = line.originPrice;
    p->bundledItems = std::move(items);
    return p;
}

// Lines cycle through no promotion, a price drop, a gift, an add-on, a bundle and a presale;
// every third line and every other promotion item is sold under a tax contract.
inline std::vector<SkuItem> mixedCart(int size) {
    // The values depend on the index alone, so equal sizes give equal carts; a size of zero or
    // less gives an empty one.
    std::vector<SkuItem> cart;
    for (int i = 0; i < size; ++i) {
        SkuItem line;
        line.skuId = 1000 + i;
        line.name = "goods " + std::to_string(i);
        line.originPrice = std::to_string(10 + i % 37) + "." + std::to_string(10 + i % 89);
        line.quantity = core_module::QuantityElement::from(1 + i % 4);
        line.saleTaxRate = i % 5 == 0 ? "0" : "16";
        const int64_t child = 5000 + i * 3;
        switch (i % 6) {
            case 1: {
                auto p = mixedCartPromotion<PromotionPriceDrop>(line);
                p->activePrice = std::to_string(8 + i % 7) + ".5";
                line.promotion = p;
                break;
            }
            case 2: {
                auto p =
                    mixedCartPromotion<PromotionGift>(line, {mixedCartItem(child, "12.5", 1, i % 4 == 0)});
                p->qty = 1;
                line.promotion = p;
                break;
            }
            case 3: {
                auto p = mixedCartPromotion<PromotionAddOn>(
                    line, {mixedCartItem(child, "7.3", 1, true), mixedCartItem(child + 1, "4.99", 2, false)});
                p->addPrice = "9.9";
                line.promotion = p;
                break;
            }
            case 4: {
                auto p = mixedCartPromotion<PromotionBundle>(
                    line,
                    {mixedCartItem(child, "15.75", 1, false), mixedCartItem(child + 1, "3.2", 3, true)});
                p->bundledPrice = "29.99";
                line.promotion = p;
                break;
            }
            case 5: {
                auto p = mixedCartPromotion<PromotionPresale>(line);
                p->depositAmount = "2";
                p->deductibleAmount = "5";
                line.promotion = p;
                break;
            }
            default:
                break;
        }
        // Multiples of three fall only on the no-promotion and add-on cases: even ones (0, 6, 12)
        // get VAT and no promotion, odd ones (3, 9, 15) get GST and an add-on. In 200 lines that
        // makes 34 VAT and 33 GST lines.
        if (i % 3 == 0) {
            const auto selection = i % 2 == 0 ? mixedCartVat() : mixedCartGst();
            line.taxContractVersion = 1;
            line.saleTaxSelectionType = std::string(wireValue(*selection.selectionType()));
            line.saleTaxGroupId = selection.selectionId();
            line.taxSelection = selection;
        }
        cart.push_back(std::move(line));
    }
    return cart;
}

}  // namespace pavu_bench
