#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/payment_result.h"
#include "data_module/src/domain/value_object/settlement_parameters.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "service_module/src/pos/open_store_payment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module {

// The money of one checkout: the lines being paid, their promotion, order, coupon and points
// discounts, the tax, the amount to pay, the payments entered and their outcome; also the deposit
// and balance of a pre-sale and the partial payment of a credit sale. A plain single-threaded
// object owned by the settlement page's state holder: every setter ends with its recalculation.
// Amounts are decimal texts at 9 places; what is paid is rounded to the currency's places.
class SettlementAggregate {
public:
    using Payment = std::pair<service_module::OpenStorePayment, std::string>;

    explicit SettlementAggregate(
        std::vector<SkuItem> items, std::optional<PresaleSettlementParameter> presaleParam = std::nullopt,
        std::optional<RetailCreditSettlementParameter> retailCreditParam = std::nullopt);

    // Tax, base amount, coupon, payable and paid amounts, the payment result, then the credit.
    // When the lines' tax data cannot be used, the figures stay as they were and failure() says why.
    void recalculate();
    // The credit figures only.
    void updateRetailCredit();
    // (the exact tax of the sale, the computed lines) with the order discount spread over them.
    PricingResult<std::pair<std::string, std::vector<SkuVoItem>>> calculateSkuVoList() const;

    void setUsedPoints(int64_t usedPoints, int64_t pointsRate);
    // An absent, unreadable or negative amount counts as 0.
    void setCouponAmount(std::optional<std::string_view> amount);
    void setRetailPaymentMode(RetailPaymentMode mode);
    void setTaxExempt(bool value);
    // The amount is capped at the goods amount; value and type keep the entry as made.
    void setOrderDiscount(std::string_view amount, std::optional<std::string> value, DiscountType type);
    void removePayment(int64_t methodId);
    // Replaces the amount of the same method in place, or appends it; an online method (payment
    // type 1) that is appended first removes every other online method.
    void setPaymentAmount(const service_module::OpenStorePayment& method, std::string_view amount);
    void setPaymentMethods(std::vector<service_module::OpenStorePayment> methods) {
        paymentMethods_ = std::move(methods);
    }

    // usedPoints ÷ pointsRate exactly (cut after 18 places); "0" at a rate of 0.
    std::string pointsAmount() const;
    // round9(discountAmount + promotionDiscountAmount)
    std::string totalDiscountAmount() const;

    std::vector<Payment> payments() const { return payments_; }
    const std::vector<service_module::OpenStorePayment>& paymentMethods() const { return paymentMethods_; }
    const std::string& goodsAmount() const { return goodsAmount_; }
    const std::string& totalAmount() const { return totalAmount_; }
    const std::string& paidAmount() const { return paidAmount_; }
    const std::string& payableAmount() const { return payableAmount_; }
    const std::string& discountAmount() const { return discountAmount_; }
    const std::string& promotionDiscountAmount() const { return promotionDiscountAmount_; }
    const std::string& couponAmount() const { return couponAmount_; }
    const std::string& appliedCouponAmount() const { return appliedCouponAmount_; }
    const PaymentResult& paymentResult() const { return paymentResult_; }
    bool isTaxExempt() const { return isTaxExempt_; }
    const std::string& exemptTaxAmount() const { return exemptTaxAmount_; }
    const std::string& taxAmount() const { return taxAmount_; }
    int64_t usedPoints() const { return usedPoints_; }
    int64_t pointsRate() const { return pointsRate_; }
    const std::vector<SkuItem>& items() const { return items_; }
    const std::optional<std::string>& discountValue() const { return discountValue_; }
    DiscountType discountType() const { return discountType_; }
    const std::optional<PresaleSettlementParameter>& presaleParam() const { return presaleParam_; }
    const std::optional<RetailCreditSettlementParameter>& retailCreditParam() const {
        return retailCreditParam_;
    }
    RetailPaymentMode retailPaymentMode() const { return retailPaymentMode_; }
    const std::optional<RetailCreditSettlementResult>& retailCreditResult() const {
        return retailCreditResult_;
    }
    const std::string& presaleBalanceAmount() const { return presaleBalanceAmount_; }
    const std::string& presaleDepositAmount() const { return presaleDepositAmount_; }
    // Why the last recalculation kept the old figures (stale tax data of a line); none after success.
    const std::optional<PricingFailure>& failure() const { return failure_; }

private:
    // What recalculate reads of the priced lines. Pricing the lines is the costly part of a
    // recalculation and depends only on the lines (fixed), the order discount and the currency's
    // places, so a payment change reuses it.
    struct PricedLines {
        std::string discountAmount;
        int decimalDigits = 0;
        std::optional<PricingFailure> failure;
        std::string tax;          // exact, of the lines and their children
        std::string totalBase;    // the lines' totals including tax, each at 9 places
        std::string taxableBase;  // the same without tax, for a tax-exempt sale
    };

    void computePromotionFigures();
    const PricedLines& pricedLines();
    std::string baseAmount(const PricedLines& priced);
    std::string paymentsSum() const;

    std::vector<Payment> payments_;
    std::vector<service_module::OpenStorePayment> paymentMethods_;
    std::string goodsAmount_ = "0";
    std::string totalAmount_ = "0";
    std::string paidAmount_ = "0";
    std::string payableAmount_ = "0";
    std::string discountAmount_ = "0";
    std::string promotionDiscountAmount_ = "0";
    std::string couponAmount_ = "0";
    std::string appliedCouponAmount_ = "0";
    PaymentResult paymentResult_ = PaymentEqual{};
    bool isTaxExempt_ = false;
    std::string exemptTaxAmount_ = "0";
    std::string taxAmount_ = "0";
    int64_t usedPoints_ = 0;
    int64_t pointsRate_ = 0;
    std::vector<SkuItem> items_;
    std::optional<std::string> discountValue_;
    DiscountType discountType_ = DiscountType::percent;
    std::optional<PresaleSettlementParameter> presaleParam_;
    std::optional<RetailCreditSettlementParameter> retailCreditParam_;
    RetailPaymentMode retailPaymentMode_ = RetailPaymentMode::paid;
    std::optional<RetailCreditSettlementResult> retailCreditResult_;
    std::string presaleBalanceAmount_ = "0";
    std::string presaleDepositAmount_ = "0";
    std::optional<PricingFailure> failure_;
    std::optional<PricedLines> pricedLines_;
    std::vector<SkuVoItem> repricedLines_;  // of the last reprice, kept for the room of their texts
};

// Whether the text reads as a number below 0 (unreadable text counts as 0).
bool isNegativeAmount(std::string_view amount);

// A pre-sale's (deposit as paid, the rest) from its balance and deposit: the deposit rounded to the
// currency, the rest so that the two add up to the rounded whole.
std::pair<std::string, std::string> splitRounding(std::string_view balance, std::string_view deposit);

}  // namespace data_module
