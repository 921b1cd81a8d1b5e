#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module {

struct OrderCoupon;

// The money arithmetic of the point-of-sale cart: promotion prices, the order discount, an order
// coupon and the tax snapshots of lines sold under a tax contract. Stateless; exact decimal texts
// at 9 places, rates and factors at 11; only a tax snapshot rounds to the currency's places.
struct FinanceUtils {
    // One value per cart line, in the cart's order, each with a child per promotion item.
    // `afterTaxDiscount` is the order discount including tax. With a coupon, its discount
    // (`orderCouponAmount`, else CouponHelper's) is spread over the lines it applies to. Fails with
    // taxContractSyncRequired when a line's promotion items and children disagree while the items
    // carry tax data, and with the failures of TaxSnapshotCalculator.
    static PricingResult<std::vector<SkuVoItem>> calculateSkuVoList(
        const std::vector<SkuItem>& skuItems, std::string_view afterTaxDiscount,
        const OrderCoupon* orderCoupon = nullptr,
        std::optional<std::string_view> orderCouponAmount = std::nullopt);
    // The same values written over `values`, in the room their texts and lists kept from an
    // earlier reprice (a settlement reprices its cart on every key). Cleared on a failure.
    static PricingResult<PricingDone> calculateSkuVoListInto(
        std::vector<SkuVoItem>& values, const std::vector<SkuItem>& skuItems,
        std::string_view afterTaxDiscount, const OrderCoupon* orderCoupon = nullptr,
        std::optional<std::string_view> orderCouponAmount = std::nullopt);

    // One row per tax of the cart (goodsTaxType, rate, taxAmount); taxes shown without a rate are
    // left out.
    static PricingResult<std::vector<SkuVoItem>> getTaxSummaryItems(const std::vector<SkuItem>& skuItems,
                                                                    std::string_view afterTaxDiscount);

    // (the line's discount including tax, the final unit price including tax)
    static std::pair<std::string, std::string> getSkuFinalDiscountAndPriceIncludingTax(
        const SkuVoItem& line, std::string_view discountRate, const core_module::QuantityElement& count);
    static std::string getSkuTaxableAmount(const SkuVoItem& line, std::string_view factor);
    static std::string getSkuTaxAmount(const SkuVoItem& line);
    static std::string getSkuTotalAmount(const SkuVoItem& line);
    // The tax-exclusive amount of a value's children at 9 places; a bundle item's quantity is
    // per bundle.
    static std::string childrenAmountExcludingTax(const SkuVoItem& value);

    // Replace the rate-based tax figures by the tax snapshot of a complete contract; otherwise
    // nothing changes.
    static PricingResult<PricingDone> applySkuTaxSnapshot(SkuVoItem& value, const SkuItem& line);
    static PricingResult<PricingDone> applyPromotionItemTaxSnapshot(SkuVoItem& child,
                                                                    const PromotionBundledItem& item);
};

namespace detail {
// The reprice on variable-scale decimals alone, which the fixed-point one must equal figure for
// figure wherever it applies (for tests).
PricingResult<std::vector<SkuVoItem>> calculateSkuVoListOnDecimals(
    const std::vector<SkuItem>& skuItems, std::string_view afterTaxDiscount,
    const OrderCoupon* orderCoupon = nullptr,
    std::optional<std::string_view> orderCouponAmount = std::nullopt);
}  // namespace detail

}  // namespace data_module
