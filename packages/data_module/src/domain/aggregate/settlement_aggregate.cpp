/*
 * Turns fixed cart lines, discounts and entered payments into the amount due and its outcome. The
 * constructor derives goods, total and promotion figures once, since the lines do not change
 * afterwards; recalculate then runs from priced lines through base, coupon and points to the
 * payable amount, compares it with the payments and ends with the credit figures. Pricing the
 * lines goes through a one-entry cache in pricedLines, so most inputs cost just the later steps.
 * Intermediate sums stay at 9 places and are rounded to the currency where money is due, paid or
 * left over.
 */
#include "data_module/src/domain/aggregate/settlement_aggregate.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/aggregate/payment_lines.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <algorithm>

namespace data_module {

namespace {

using core_module::CalculatorCore;
using pricing::addAt;
using pricing::atScale;
using pricing::multiplyAt;
using pricing::subtractAt;

std::string settlementRoundCurrency(std::string_view value) {
    return core_module::roundDecimalText(value);
}

void logSettlementDebug(const std::string& line) {
    core_module::app_log::debug(QString::fromStdString(line));
}

// Null when the line has no promotion or one of another kind. The cast is unchecked, so callers
// must pass a Kind that matches the enumerator. The pointer is borrowed from the line's promotion.
template <class Kind>
const Kind* settlementPromotionAs(const SkuItem& line, PromotionKind kind) {
    if (!line.promotion || line.promotion->kind() != kind) return nullptr;
    return static_cast<const Kind*>(line.promotion.get());
}

// The value of the promotion's items at their retail prices.
std::string settlementItemsValue(const PromotionAction& promotion) {
    std::string value = "0";
    for (const auto& item : promotion.bundledItems)
        value = addAt(value, multiplyAt(item.retailPrice, std::to_string(item.qty), 9), 9);
    return value;
}

// The discount the line's promotion gives on the whole line.
std::string settlementPromotionDiscount(const SkuItem& line) {
    // Dereferenced without a test: callers must have checked that the line has a promotion.
    const PromotionAction& promotion = *line.promotion;
    const std::string q = line.quantity.toJson();
    switch (promotion.kind()) {
        case PromotionKind::presale: {
            const auto& presale = static_cast<const PromotionPresale&>(promotion);
            // (deductible − deposit) × quantity: a deposit of 20 that counts as 50 gives 30 a
            // piece, so 60 for a quantity of 2.
            return CalculatorCore(presale.deductibleAmount, 9)
                .subtract(presale.depositAmount)
                .multiply(q)
                .raw();
        }
        case PromotionKind::priceDrop: {
            const std::string unit = line.priceDropUnitDiscount().value_or("0");
            if (core_module::app_log::debugKept()) logSettlementDebug("goodsActivityPrice:" + unit);
            return multiplyAt(unit, q, 9);
        }
        case PromotionKind::addOn: {
            const auto& addOn = static_cast<const PromotionAddOn&>(promotion);
            // The line quantity multiplies the main goods alone; the bundled items and the add-on
            // price count once per line. With retail 100, quantity 2, one item at 30 and an add-on
            // price of 10, full is 230, charged is 210 and the discount 20.
            const std::string full =
                CalculatorCore(addOn.retailPrice, 9).multiply(q).add(settlementItemsValue(promotion)).raw();
            const std::string charged = CalculatorCore(line.changedPrice.value_or(addOn.retailPrice), 9)
                                            .multiply(q)
                                            .add(addOn.addPrice)
                                            .raw();
            // A changed price can lift the charge above the full value; the discount is then 0
            // instead of negative.
            return compareAmounts(charged, full) < 0 ? subtractAt(full, charged, 9) : std::string("0");
        }
        case PromotionKind::bundle: {
            const auto& bundle = static_cast<const PromotionBundle&>(promotion);
            // Here full and price are both for one bundle, so the quantity is applied to their
            // difference. Items worth 30 plus goods at 100, sold for 110, save 20 each, or 40 for
            // a quantity of 2.
            const std::string full = addAt(settlementItemsValue(promotion), bundle.retailPrice, 9);
            const std::string price = line.changedPrice.value_or(bundle.bundledPrice);
            if (compareAmounts(price, full) >= 0) return "0";
            return CalculatorCore(full, 9).subtract(price).multiply(q).raw();
        }
        case PromotionKind::gift:
            break;
    }
    return "0";
}

// (deposit, balance) of the pre-sale lines: per line round9(deposit × q) and
// round9((retail price − deductible) × q); lines without a pre-sale promotion count 0.
std::pair<std::string, std::string> settlementPresaleSums(const std::vector<SkuItem>& items) {
    std::string deposit = "0";
    std::string balance = "0";
    for (const auto& line : items) {
        // Together with the promotion discount, these two sums make up retail price × quantity.
        // For retail 100, deposit 20, deductible 50 and quantity 2: deposit 40, balance 100 and
        // discount 60 add up to 200.
        const auto* presale = settlementPromotionAs<PromotionPresale>(line, PromotionKind::presale);
        if (!presale) continue;
        const std::string q = line.quantity.toJson();
        deposit = addAt(deposit, multiplyAt(presale->depositAmount, q, 9), 9);
        balance = addAt(
            balance,
            CalculatorCore(presale->retailPrice, 9).subtract(presale->deductibleAmount).multiply(q).raw(), 9);
    }
    return {deposit, balance};
}

}  // namespace

bool isNegativeAmount(std::string_view amount) {
    return compareAmounts(amount, "0") < 0;
}

std::pair<std::string, std::string> splitRounding(std::string_view balance, std::string_view deposit) {
    const std::string paidDeposit = settlementRoundCurrency(deposit);
    const std::string whole = addAt(deposit, balance, 9);
    return {paidDeposit, settlementRoundCurrency(subtractAt(whole, paidDeposit, 9))};
}

SettlementAggregate::SettlementAggregate(std::vector<SkuItem> items,
                                         std::optional<PresaleSettlementParameter> presaleParam,
                                         std::optional<RetailCreditSettlementParameter> retailCreditParam)
    : items_(std::move(items)),
      presaleParam_(std::move(presaleParam)),
      retailCreditParam_(std::move(retailCreditParam)) {
    // Must come before recalculate: for a credit sale it sets discountAmount_, which the line
    // pricing reads.
    computePromotionFigures();
    recalculate();
}

void SettlementAggregate::computePromotionFigures() {
    std::string goods = "0";
    std::string promotionDiscount = "0";
    for (const auto& line : items_) {
        goods = addAt(goods, line.lineAmount(), 9);
        if (!line.promotion) continue;
        const std::string x = settlementPromotionDiscount(line);
        promotionDiscount = addAt(promotionDiscount, x, 9);
        // a pre-sale line is charged its deposit and deductible value apart from its price
        if (line.promotion->kind() == PromotionKind::presale) goods = subtractAt(goods, x, 9);
    }
    goodsAmount_ = goods;
    promotionDiscountAmount_ = promotionDiscount;
    // Adding the discount back restores what was taken off a pre-sale line: an amount of 200 with
    // a discount of 60 leaves 140 in goods and 200 in the total.
    totalAmount_ = addAt(goods, promotionDiscount, 9);
    // A credit sale takes its figures from the parameter, and goods are worked out backwards: a
    // total of 100 less discounts of 10 and 5 gives 85. That subtraction has to come last, as
    // totalDiscountAmount reads the two fields set just before it.
    if (retailCreditParam_) {
        totalAmount_ = retailCreditParam_->totalAmount;
        discountAmount_ = retailCreditParam_->discountAmount;
        promotionDiscountAmount_ = retailCreditParam_->promotionDiscountAmount;
        goodsAmount_ = subtractAt(totalAmount_, totalDiscountAmount(), 9);
    }
    logSettlementDebug("totalAmount:" + totalAmount_ + " " + goodsAmount_ + " " + promotionDiscountAmount_);
}

namespace {

// The exact tax of the lines and their children.
std::string taxOfLines(const std::vector<SkuVoItem>& lines) {
    CalculatorCore tax("0", 9);
    for (const auto& line : lines) {
        std::string children = "0";
        // A line's own tax and that of its children are both added, so neither may already contain
        // the other. Children are followed one level deep.
        for (const auto& child : line.sub) children = addAt(children, child.taxAmount.text(), 9);
        tax.add(line.taxAmount.text()).add(children);
    }
    return tax.exactText();
}

}  // namespace

PricingResult<std::pair<std::string, std::vector<SkuVoItem>>> SettlementAggregate::calculateSkuVoList()
    const {
    // Prices afresh into a list of its own and leaves the cache untouched, which lets the method
    // be const and the caller own the lines.
    auto computed = FinanceUtils::calculateSkuVoList(items_, discountAmount_);
    if (computed.isLeft()) return core_module::Left{std::move(computed).left()};
    std::vector<SkuVoItem> lines = std::move(computed).right();
    // Summed before the lines are moved into the result.
    std::string tax = taxOfLines(lines);
    return core_module::Right{
        std::pair<std::string, std::vector<SkuVoItem>>(std::move(tax), std::move(lines))};
}

const SettlementAggregate::PricedLines& SettlementAggregate::pricedLines() {
    const int places = config_module::Config::symbol().decimalDigits;
    // Both keys must match. The discount is compared as text, so "5" and "5.0" differ, which costs
    // one extra pricing and nothing else. A stored failure is answered from here too.
    if (pricedLines_ && pricedLines_->discountAmount == discountAmount_ &&
        pricedLines_->decimalDigits == places)
        return *pricedLines_;
    PricedLines priced{.discountAmount = discountAmount_, .decimalDigits = places};
    // over the lines of the last reprice: a key of the number pad reprices the whole cart
    auto done = FinanceUtils::calculateSkuVoListInto(repricedLines_, items_, discountAmount_);
    if (done.isLeft()) {
        // The sums stay empty on this path, so readers must test failure before using them.
        priced.failure = std::move(done).left();
        return pricedLines_.emplace(std::move(priced));
    }
    const std::vector<SkuVoItem>& lines = repricedLines_;
    priced.tax = taxOfLines(lines);
    // summed as numbers: the lines' texts are written only where they are shown or sent
    core_module::Decimal total, taxable;
    // Children are folded into their parent before the parent joins the sale, with a rounding to 9
    // places at each addition. Changing that order can shift the last place.
    for (const auto& line : lines) {
        core_module::Decimal ownTotal = line.totalAmount.number(), ownTaxable = line.taxableAmount.number();
        for (const auto& child : line.sub) {
            ownTotal = pricing::at(ownTotal + child.totalAmount.number(), 9);
            ownTaxable = pricing::at(ownTaxable + child.taxableAmount.number(), 9);
        }
        total = pricing::at(total + ownTotal, 9);
        taxable = pricing::at(taxable + ownTaxable, 9);
    }
    priced.totalBase = pricing::textOf(total);
    priced.taxableBase = pricing::textOf(taxable);
    return pricedLines_.emplace(std::move(priced));
}

std::string SettlementAggregate::baseAmount(const PricedLines& priced) {
    // The credit parameter wins over the pre-sale one, and the pre-sale one over the ordinary
    // base. This overwrites the tax that recalculate has just stored, so the call must follow that
    // assignment.
    if (retailCreditParam_) {
        taxAmount_ = retailCreditParam_->taxAmount;
        return retailCreditParam_->balanceDueAmount;
    }
    if (presaleParam_) {
        // Both figures are stored whichever of the two is being paid now.
        std::tie(presaleDepositAmount_, presaleBalanceAmount_) = settlementPresaleSums(items_);
        if (presaleParam_->isDeposit) return presaleDepositAmount_;
        return splitRounding(presaleBalanceAmount_, presaleDepositAmount_).second;
    }
    exemptTaxAmount_ = isTaxExempt_ ? priced.tax : std::string("0");
    return isTaxExempt_ ? priced.taxableBase : priced.totalBase;
}

std::string SettlementAggregate::paymentsSum() const {
    std::string sum = "0";
    // Rounded after each payment, so the running sum stays at the currency's places. No payments
    // give "0".
    for (const auto& payment : payments_)
        sum = settlementRoundCurrency(CalculatorCore(sum).add(payment.second).exactText());
    return sum;
}

void SettlementAggregate::recalculate() {
    const PricedLines& priced = pricedLines();
    // The setter's input is already stored when this returns; the derived figures and the credit
    // result still belong to the previous state.
    if (priced.failure) {
        failure_ = priced.failure;
        return;
    }
    failure_.reset();
    taxAmount_ = priced.tax;
    std::string base = baseAmount(priced);
    if (isNegativeAmount(base)) base = "0";
    // The coupon is capped at the base while couponAmount_ keeps the entry: 30 against a base of
    // 20 applies 20, and more of it applies again once the base grows.
    appliedCouponAmount_ = compareAmounts(couponAmount_, base) <= 0 ? couponAmount_ : atScale(base, 9);
    std::string payable = subtractAt(base, appliedCouponAmount_, 9);
    if (usedPoints_ > 0 && pointsRate_ > 0) payable = subtractAt(payable, pointsAmount(), 9);
    if (isNegativeAmount(payable)) payable = "0";
    payableAmount_ = payable;
    // The comparison uses the rounded amount, while payableAmount_ keeps 9 places. At two places,
    // a payable of 10.004 is settled exactly by 10.00.
    const std::string due = settlementRoundCurrency(payable);
    paidAmount_ = paymentsSum();
    const int order = compareAmounts(paidAmount_, due);
    if (order == 0)
        paymentResult_ = PaymentEqual{};
    else if (order < 0)
        paymentResult_ = PaymentRemaining{settlementRoundCurrency(subtractAt(due, paidAmount_, 9))};
    else
        paymentResult_ = PaymentChange{settlementRoundCurrency(subtractAt(paidAmount_, due, 9))};
    // Last, because a partial payment is measured against the payableAmount_ set above.
    updateRetailCredit();
}

void SettlementAggregate::updateRetailCredit() {
    // Summed again from the payments, since setRetailPaymentMode calls this method without a
    // recalculation.
    const std::string entered = paymentsSum();
    // Only what the sale still owes is paid towards it; the rest is the change of paymentResult.
    const auto countedUpTo = [&entered](const std::string& owed) {
        const std::string limit = isNegativeAmount(owed) ? std::string("0") : owed;
        return compareAmounts(entered, limit) <= 0 ? entered : limit;
    };
    std::string paid;
    std::string balance;
    if (retailCreditParam_) {
        // With 40 paid earlier, 60 still due and 80 entered, 60 counts: paid becomes 100 and the
        // balance 0.
        const std::string counted = countedUpTo(retailCreditParam_->balanceDueAmount);
        paid =
            settlementRoundCurrency(CalculatorCore(retailCreditParam_->paidAmount).add(counted).exactText());
        balance = settlementRoundCurrency(
            CalculatorCore(retailCreditParam_->balanceDueAmount).subtract(counted).exactText());
    } else if (retailPaymentMode_ != RetailPaymentMode::partiallyPaid) {
        // Drops the result of an earlier partial payment when the mode changes back.
        retailCreditResult_.reset();
        return;
    } else {
        const std::string counted = countedUpTo(payableAmount_);
        // Points count as paid here, but are not taken off the balance again because
        // payableAmount_ is already net of them. With a base of 100, points worth 5 and 50
        // entered, paid is 55 and the balance 45.
        paid = settlementRoundCurrency(addAt(counted, pointsAmount(), 9));
        balance = settlementRoundCurrency(subtractAt(payableAmount_, counted, 9));
    }
    if (isNegativeAmount(balance)) balance = "0";
    // Tested after rounding, so a remainder below the currency's smallest step can still count as
    // fully paid.
    const bool fullyPaid = compareAmounts(balance, "0") == 0;
    retailCreditResult_ = RetailCreditSettlementResult{std::move(paid), std::move(balance), fullyPaid};
}

std::string SettlementAggregate::pointsAmount() const {
    // Avoids a division by zero while no rate is set.
    if (pointsRate_ == 0) return "0";
    return pricingQuotient(std::to_string(usedPoints_), std::to_string(pointsRate_));
}

std::string SettlementAggregate::totalDiscountAmount() const {
    // Coupon and points are not included; they reduce the payable amount instead.
    return addAt(discountAmount_, promotionDiscountAmount_, 9);
}

void SettlementAggregate::setUsedPoints(int64_t usedPoints, int64_t pointsRate) {
    usedPoints_ = usedPoints;
    pointsRate_ = pointsRate;
    recalculate();
}

void SettlementAggregate::setCouponAmount(std::optional<std::string_view> amount) {
    // Not capped here, since the base it is measured against can change later.
    couponAmount_ = !amount || isNegativeAmount(*amount) ? std::string("0") : atScale(*amount, 9);
    recalculate();
}

void SettlementAggregate::setRetailPaymentMode(RetailPaymentMode mode) {
    retailPaymentMode_ = mode;
    // The mode affects the credit figures alone, so the payable amount and payment result need no
    // new run.
    updateRetailCredit();
}

void SettlementAggregate::setTaxExempt(bool value) {
    // Both bases are cached, so switching picks the other one without pricing the lines again.
    isTaxExempt_ = value;
    recalculate();
}

void SettlementAggregate::setOrderDiscount(std::string_view amount, std::optional<std::string> value,
                                           DiscountType type) {
    // An entry of 120 on goods of 80 is stored as 80. A changed amount also misses the cache and
    // reprices the lines.
    discountAmount_ = compareAmounts(amount, goodsAmount_) <= 0 ? std::string(amount) : goodsAmount_;
    discountValue_ = std::move(value);
    discountType_ = type;
    recalculate();
}

void SettlementAggregate::removePayment(int64_t methodId) {
    // Removes each payment with this id; an unknown id leaves the list as it was.
    std::erase_if(payments_, [methodId](const Payment& payment) { return payment.first.id == methodId; });
    recalculate();
}

void SettlementAggregate::setPaymentAmount(const service_module::OpenStorePayment& method,
                                           std::string_view amount) {
    upsertPaymentLine(payments_, method, amount);
    recalculate();
}

}  // namespace data_module
