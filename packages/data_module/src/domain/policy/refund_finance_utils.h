#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service_module {
struct OpenUser;
}

namespace data_module {

struct OrderDetailEntity;
struct OrderDetailInfoList;
struct OrdersVo;
struct PosInfoVo;
struct SettlementVo;

// The refund side of FinanceUtils: what a refund of part of a finished sale gives back, with its
// share of the order discount and coupon, and the tax frozen at sale time scaled to the refunded
// quantity. Stateless; exact decimal texts at 9 places, factors at 11. Unreadable amounts and
// quantities count as 0 and divisions by 0 give 0.
//
// On refund line values `quantity` is the quantity sold and `refundQuantity` the one taken back;
// a child's `quantity` is its promotion item's qty.
struct RefundFinanceUtils {
    // (the coupon that goes back with `refundQuantity` of the line, the amount to pay back for it);
    // without a quantity the line's returnNums.
    static std::pair<std::string, std::string> refundCouponShares(
        const OrderDetailInfoList& line,
        std::optional<core_module::QuantityElement> refundQuantity = std::nullopt);

    // Tax-exclusive goods amount of the sold quantities.
    static std::string goodsSubtotalExcludingTax(const std::vector<SkuVoItem>& values);
    // `subtotal` plus the tax-exclusive amount the refund takes back of one line; add-on and gift
    // children count only when their main line goes back whole.
    static std::string refundSubtotalExcludingTax(std::string_view subtotal, const SkuVoItem& value);
    // The refund's share of the order discount: the second shares of every line and child.
    static std::string refundOrderDiscount(std::string_view orderDiscount, std::string_view goodsSubtotal,
                                           const std::vector<SkuVoItem>& values);
    // (share for the sold quantity, share for the refunded quantity)
    static std::pair<std::string, std::string> lineOrderDiscountShare(const SkuVoItem& value,
                                                                      std::string_view orderDiscount,
                                                                      std::string_view goodsSubtotal);
    static std::pair<std::string, std::string> childOrderDiscountShare(const SkuVoItem& main,
                                                                       const SkuVoItem& child,
                                                                       std::string_view orderDiscount,
                                                                       std::string_view goodsSubtotal);
    // Tax-exclusive amount of the refunded quantity before and after the order discount factor: a
    // main line its refunded quantity, a bundle child its qty per refunded bundle, an add-on or
    // gift child its full qty.
    static std::string getSkuTaxableAmountBeforeDiscount(const SkuVoItem& value, bool isMainLine);
    static std::string getSkuTaxableAmount(const SkuVoItem& value, std::string_view factor, bool isMainLine);

    // One refund value per sale line (returnNums 0 included), in order, and the refund's share of
    // `orderDiscount` (the sale's discount excluding tax). Unless the sale was tax-free, lines sold
    // under a tax contract take the allocated sale snapshot; its failures are answered.
    static PricingResult<std::pair<std::vector<SkuVoItem>, std::string>> calculateRefundSkuVoList(
        std::string_view orderDiscount, bool isTaxFree, const std::vector<OrderDetailInfoList>& lines);

    // The sale line's snapshot allocated for returnNums of nums onto the refund value: rate,
    // taxSnapshot, taxComponents, taxableAmount, taxAmount, totalAmount, priceTaxIncluded. A line
    // sold without a tax contract is left alone.
    static PricingResult<PricingDone> applyRefundTaxToLine(SkuVoItem& value, const OrderDetailInfoList& line);
    // The same for each promotion child carrying a tax contract, onto the entries of `value.sub`.
    static PricingResult<PricingDone> applyRefundTaxToChildren(SkuVoItem& value,
                                                               const OrderDetailInfoList& line);

    // The refund order of the sale's lines with their returnNums: one order line per refunded
    // line, add-on and gift children only with a whole line, the given settlement lines. `user` is
    // the signed-in user and store (UserOpenService::openUser); the header's gmtCreate is the
    // server time, else this device's. Fails with what calculateRefundSkuVoList and
    // mtoRefundPosInfo fail with, and formatError for a server time that is no date.
    static PricingResult<OrdersVo> buildRefundOrdersVo(const OrderDetailEntity& sale, int64_t refundType,
                                                       std::optional<std::string> serverTime,
                                                       std::vector<SettlementVo> settlementList,
                                                       std::string refundTime,
                                                       const service_module::OpenUser& user);
};

// A line carrying the sale line's production method and, made to order, its prepared quantity:
// stateError without one, rangeError outside 0 to the refund quantity.
PricingResult<PosInfoVo> mtoRefundPosInfo(const OrderDetailInfoList& line);

}  // namespace data_module
