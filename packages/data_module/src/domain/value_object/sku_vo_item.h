#pragma once

#include "core_base/src/helper/decimal_figure.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/kept_apart.h"
#include "data_module/src/domain/value_object/tax_component.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

// The computed money line of the point-of-sale cart (and of a refund): one per cart line, with a
// child per item its promotion adds. Every field has a default, so a field no step set still reads.
// Amounts are decimals at 9 places, rates at 11, unless a tax snapshot set them; the figures the
// pricing sets are kept as numbers and written as text when read (a reprice reads few of them).
struct SkuVoItem {
    using Figure = core_module::DecimalFigure;

    // Every member has its default: a user-provided constructor spares a new value the zero fill
    // of its 1.7 KB before they are set (a reprice makes hundreds).
    SkuVoItem() {}

    Figure taxInclusivePrice;  // as shown: before a drop, a presale's retail price
    Figure taxExclusivePrice;  // after the line's own promotion
    Figure goodsDiscountRate;  // price drop and presale: percent of the tax-exclusive amount
    Figure taxableAmount;      // whole line, after the order discount
    std::string taxableAmountBeforeDiscount = "0";  // refund side
    std::string priceTaxIncluded = "0";             // refund side
    Figure totalAmount;
    Figure taxAmount;
    std::string taxAmountBeforeDiscount = "0";  // refund side
    core_module::QuantityElement quantity;      // of a child: the promotion item's qty (per bundle)
    core_module::QuantityElement orderQuantity{10000, false};  // of a child: the main line's quantity
    core_module::QuantityElement refundQuantity;
    std::string rate = "0";  // percent; of a snapshot line the selection's aggregate rate
    // kept apart: most values have neither, and a value's size is what a reprice goes over
    KeptApart<TaxTypeEntity> goodsTaxType;
    KeptApart<TaxSnapshot> taxSnapshot;
    std::vector<TaxComponentAmount> taxComponents;
    int64_t skuId = 0;
    std::string name;
    std::optional<std::string> specificationName;
    std::string retailPrice = "0";
    std::vector<SkuVoItem> sub;  // children, in the order of the promotion's items
    // What promotionType holds: a main line any of them, a child add-on or bundle.
    enum PromotionType : int64_t {
        kNoPromotion = -1,
        kAddOn = 0,
        kBundle = 1,
        kGift = 2,
        kPriceDrop = 3,
        kPresale = 4
    };
    int64_t promotionType = kNoPromotion;
    Figure originPriceIncludingTax;
    Figure priceIncludingTax;                  // before the order discount
    Figure finalPriceIncludingTax;             // after the order discount
    std::optional<std::string> orderDiscount;  // refund side
    std::optional<Figure> couponAmount;        // "0" on every line once a coupon is applied
    Figure includeTaxDiscount;                 // the line's share of the order discount
    Figure noIncludeTaxDiscount;               // the same share without tax

    // The developer text of the line's figures.
    std::string debugText() const;

    bool operator==(const SkuVoItem&) const = default;
};

}  // namespace data_module
