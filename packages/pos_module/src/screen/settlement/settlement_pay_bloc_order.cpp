// The order body of a checkout: the form, the goods lines with their promotion records and tax
// payloads, and the settlement lines, built from a snapshot of the settlement bloc.

#include "core_base/src/helper/app_date_format.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/screen/settlement/checkout_service.h"
#include "pos_module/src/screen/settlement/settlement_order_snapshot.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/aggregate/payment_lines.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/policy/order_line_builder.h"
#include "data_module/src/domain/policy/tax_line_snapshot_mapper.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/repository/pos_session.h"
#include "service_module/src/user/user_open_service.h"

#include <QDateTime>

#include <chrono>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pos_module {

namespace {

using data_module::OrdersFormVo;
using data_module::PosInfoVo;
using data_module::PricingFailure;
using data_module::PromotionBundledItem;
using data_module::PromotionKind;
using data_module::SkuItem;
using data_module::SkuVoItem;
using namespace data_module::pricing;

constexpr const char* kOrderDatePermission = "posCashier_orderdate";
// The two paid values serve both paymentStatus and orderStatus in orderForm, so those fields
// agree.
constexpr int64_t kOrderPartiallyPaid = 1;
constexpr int64_t kOrderPaid = 2;
constexpr int64_t kOrderTypeNormal = 1;
constexpr int64_t kOrderTypeCredit = 2;

// The server's time when it reads as one; an unreadable text is logged and treated as absent, so a
// sale already paid online is still recorded.
std::optional<data_module::LocalDateTime> orderServerTime(const std::optional<std::string>& text) {
    // An empty text counts as absent and is not logged as unreadable.
    if (!text || text->empty()) return std::nullopt;
    core_module::app_log::info(QString::fromStdString("下单时服务器时间：" + *text));
    auto parsed = data_module::parseIsoDateTime(*text);
    if (!parsed)
        core_module::app_log::warn(
            QString::fromStdString("Unreadable server time, local time used: " + *text));
    return parsed;
}

// amount ÷ quantity at 9 places when both are there and the quantity is not 0; else the amount.
std::optional<std::string> perUnitCoupon(const std::optional<core_module::DecimalFigure>& amount,
                                         const core_module::QuantityElement& quantity) {
    if (!amount) return std::nullopt;
    if (quantity.value == 0) return amount->text();
    return textOf(divideAt(amount->number(), quantityOf(quantity), 9));
}

// A balance payment is judged by its credit result, and a missing result counts as paid in full.
// Any other sale goes by the payment mode alone.
bool isOrderPartial(const SettlementOrderSnapshot& s) {
    if (s.parameter.retailBalanceParameter()) {
        const auto& result = s.aggregate.retailCreditResult();
        return result && !result->isFullyPaid;
    }
    return s.paymentMode == data_module::RetailPaymentMode::partiallyPaid;
}

// Fills what can be read straight from the snapshot. The presale and payable amounts, the times
// and the totals over the priced lines follow in buildOrderBody, and fillOrderAmounts may replace
// the deposit and balance set here.
OrdersFormVo orderForm(const SettlementOrderSnapshot& s) {
    const auto& a = s.aggregate;
    const auto& p = s.parameter;
    const bool balancePayment = p.retailBalanceParameter().has_value();
    // A balance payment stays a credit order even when it settles the debt: with isFullyPaid true,
    // both statuses become 2 (paid) while orderType is 2 (credit) as well.
    const bool creditSale = s.paymentMode == data_module::RetailPaymentMode::partiallyPaid || balancePayment;
    OrdersFormVo form;
    form.userId = s.userId;
    form.cashierName = s.userName;
    form.enterpriseId = s.enterpriseId;
    form.retailerId = s.storeId;
    form.isTaxFree = a.isTaxExempt() ? 1 : 0;
    form.status = "1";
    form.number = s.orderNumber;
    form.subNumber = s.subNumber;
    form.data = p.note();
    form.peopleId = p.salesPersonId();
    form.peopleName = p.salesPersonName();
    form.customer = p.member();
    form.customerId = p.member() ? p.member()->id : std::nullopt;
    form.total = a.totalAmount();
    form.promotionDiscountAmount = a.promotionDiscountAmount();
    const bool partial = isOrderPartial(s);
    form.paymentStatus = partial ? kOrderPartiallyPaid : kOrderPaid;
    form.orderStatus = partial ? kOrderPartiallyPaid : kOrderPaid;
    form.paymentRequestId = s.paymentRequestId;
    // Without a credit result there are no figures to report, so both fields stay unset.
    if (creditSale && a.retailCreditResult()) {
        form.paidDepositAmount = a.retailCreditResult()->paidAmount;
        form.balanceDueAmount = a.retailCreditResult()->balanceDueAmount;
    }
    // Ties this payment to the order whose balance is being paid.
    if (balancePayment) form.id = p.retailBalanceParameter()->orderId();
    form.orderType = creditSale ? kOrderTypeCredit : kOrderTypeNormal;
    // When points cannot be deducted, the three point fields stay unset rather than being sent as
    // zeros.
    if (s.canDeductPoints) {
        form.pointDeductPoints = a.usedPoints();
        form.pointDeductAmount = s.state.pointsDeductionAmount;
        form.pointDeductRuleId = s.deductRuleId;
    }
    // paymentResult is a variant, and get_if gives null for each alternative but PaymentChange;
    // those cases report a change of "0".
    const auto* change = std::get_if<data_module::PaymentChange>(&a.paymentResult());
    form.changeAmount = change ? change->amount : std::string("0");
    return form;
}

// In both branches actual includes the part covered by points and actualAmount leaves it out. An
// ordinary sale starts from the payable and adds: payable 90 with points worth 10 gives actual 100
// and actualAmount 90. A presale starts from the full total and subtracts: balance 70 plus deposit
// 30 gives actual 100, less 10 for points leaves 90.
void fillOrderAmounts(const SettlementOrderSnapshot& s, OrdersFormVo& form) {
    const auto& a = s.aggregate;
    const auto& presale = s.parameter.presaleParameter();
    const bool pointsUsed = a.usedPoints() > 0;
    if (!presale) {
        // the books take the money paid: the payable at the currency's places, not at the 9 it is
        // worked at (a tax-inclusive price through its tax-exclusive part comes back 235.000000001)
        form.actualAmount = core_module::roundDecimalText(a.payableAmount());
        form.actual = core_module::roundDecimalText(pointsUsed ? addAt(a.payableAmount(), a.pointsAmount(), 9)
                                                               : a.payableAmount());
        return;
    }
    const std::string presaleTotal = addAt(a.presaleBalanceAmount(), a.presaleDepositAmount(), 9);
    // A presale that already has an order carries that order's id and leaves the deposit and
    // balance as orderForm set them. A new presale has no id yet and records the two parts
    // instead.
    if (presale->orderId()) {
        form.id = presale->orderId();
    } else {
        auto [deposit, balance] =
            data_module::splitRounding(a.presaleBalanceAmount(), a.presaleDepositAmount());
        form.paidDepositAmount = std::move(deposit);
        form.balanceDueAmount = std::move(balance);
    }
    form.actual = presaleTotal;
    form.actualAmount = pointsUsed ? subtractAt(presaleTotal, a.pointsAmount(), 9) : presaleTotal;
}

// One moment, the server's if readable and otherwise the snapshot's clock, feeds both creation
// fields, so they cannot disagree.
void fillOrderTimes(const SettlementOrderSnapshot& s, const std::optional<std::string>& serverText,
                    OrdersFormVo& form) {
    const auto server = orderServerTime(serverText);
    const QDateTime when = toQDateTime(server ? *server : s.now);
    form.gmtCreateSecStr =
        core_module::formatDateOrEmpty(when, core_module::withTimeOfDay(s.companyDateFormat)).toStdString();
    form.gmtCreate = core_module::formatAs(when, core_module::AppDateFormat::format6).toStdString();
    // The date chosen at the till affects this field alone, and just for a user with the
    // permission. The creation fields above keep the real moment, so a backdated sale still shows
    // when it was entered.
    const QDateTime dated = s.canChooseOrderDate ? toQDateTime(s.parameter.orderDate()) : when;
    form.time = core_module::formatAs(dated, core_module::AppDateFormat::format4).toStdString();
    // The server's text goes out as received, but not if it failed to parse, since local time was
    // used then.
    if (server) form.serverTime = serverText;
}

// (reference unit price − changed unit price) × quantity, each product at 9 places, the
// difference at the currency's places.
std::string manualReduction(const SkuItem& line, int decimalDigits) {
    // No changed price means no manual reduction. With one, 10 changed to 8.5 for a quantity of 3
    // gives 30 − 25.5 = 4.5; a price raised above the reference gives a negative figure.
    if (!line.changedPrice) return "0";
    std::string reference = line.originPrice;
    // A bundle is sold at its bundled price, so a change is measured against that and not against
    // the line's origin price. The cast relies on the kind check before it.
    if (line.promotion && line.promotion->kind() == PromotionKind::bundle)
        reference = static_cast<const data_module::PromotionBundle&>(*line.promotion).bundledPrice;
    const std::string quantity = line.quantity.toJson();
    return atScale(
        subtractAt(multiplyAt(reference, quantity, 9), multiplyAt(*line.changedPrice, quantity, 9), 9),
        decimalDigits);
}

// Keeps the first occurrence of each serial in the order they were entered: A, B, A becomes A, B.
// The set only answers whether a serial was seen, because its own order is unspecified.
std::vector<std::string> uniqueSerials(const std::vector<std::string>& serials) {
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    for (const auto& serial : serials)
        if (seen.insert(serial).second) kept.push_back(serial);
    return kept;
}

// Sets a copy of the promotion's item, in its place in the record, to its priced child's figures.
void pricePromotionItem(PromotionBundledItem& item, const SkuVoItem& child,
                        const core_module::QuantityElement& lineQuantity, bool bundle, bool exempt) {
    const std::string lineQty = lineQuantity.toJson();
    // A bundle's child quantity counts pieces in one bundle, so the pieces sold are that times the
    // line's quantity: 2 per bundle in 3 bundles makes 6, and a coupon share of 12 comes to 2
    // each. For a gift or add-on the child quantity is already the full count.
    const core_module::QuantityElement dividing = bundle ? child.quantity * lineQuantity : child.quantity;
    item.originPriceIncludingTax = child.originPriceIncludingTax.text();
    item.priceIncludingTax = child.priceIncludingTax.text();
    item.goodsTaxType = child.goodsTaxType;
    item.taxTypeId = child.goodsTaxType ? std::optional<int64_t>(child.goodsTaxType->id) : std::nullopt;
    item.couponAmount = perUnitCoupon(child.couponAmount, dividing);
    if (!exempt) {
        item.finalPriceIncludingTax = child.finalPriceIncludingTax.text();
    } else if (child.quantity.value == 0 || (bundle && lineQuantity.value == 0)) {
        // Each of these quantities is a divisor in the branch below; the line's quantity matters
        // for a bundle alone.
        item.finalPriceIncludingTax = "0";
    } else {
        // An exempt sale has no tax in its price, so the unit price is recovered from the taxable
        // amount. The first division keeps 18 places so that rounding to 9 happens once, at the
        // end. For a bundle with taxable amount 60, 2 pieces and 3 bundles: 60 ÷ 2 = 30, then 30 ÷
        // 3 = 10.
        const std::string perChild = divideAt(child.taxableAmount.text(), child.quantity.toJson(), 18);
        item.finalPriceIncludingTax = bundle ? divideAt(perChild, lineQty, 9) : atScale(perChild, 9);
    }
    // each figure's text is written once
    std::string taxAmount = child.taxAmount.text(), taxableAmount = child.taxableAmount.text();
    item.goodTaxAmount = exempt ? std::string("0") : taxAmount;
    item.goodTaxRate = child.rate;
    // The computed tax is kept here even for an exempt sale, where goodTaxAmount is "0". This has
    // to come after that assignment, because the text is moved out.
    item.originGoodTaxAmount = std::move(taxAmount);
    const Decimal retailPrice = amountOf(child.retailPrice);
    item.originPrice = textAt(retailPrice, 9);
    const Decimal childTotal = retailPrice * quantityOf(child.quantity);
    // With a retail price of 5 and a child quantity of 2, the total is 10, or 30 for a bundle sold
    // 3 times.
    item.total = textAt(bundle ? childTotal * quantityOf(lineQuantity) : childTotal, 9);
    item.finalPriceTaxIncluded = exempt ? taxableAmount : child.totalAmount.text();
    item.excludingTaxAmount = std::move(taxableAmount);
    // item is passed as both source and target, so this step comes after the figures above have
    // been set. A failure leaves as an exception and ends up in the result of
    // buildSettlementOrder.
    data_module::orThrow(data_module::TaxLineSnapshotMapper::applyToPromotionChild(child, item, item));
}

// Promotion items and priced children are matched by position, so both lists must keep the same
// order. The caller guarantees that line.promotion is set.
std::vector<PromotionBundledItem> pricedPromotionItems(const SkuItem& line, const SkuVoItem& priced,
                                                       bool exempt) {
    const auto& items = line.promotion->bundledItems;
    const bool bundle = line.promotion->kind() == PromotionKind::bundle;
    std::vector<PromotionBundledItem> updated;
    updated.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An item without a priced child gets the figures of a default one. It is static so that
        // the reference chosen below stays valid and neither side is copied.
        static const SkuVoItem kNoChild;
        const SkuVoItem& child = i < priced.sub.size() ? priced.sub[i] : kNoChild;
        // emplace_back copies the promotion's item, and the copy is what gets priced; the cart's
        // own promotion stays unchanged.
        pricePromotionItem(updated.emplace_back(items[i]), child, line.quantity, bundle, exempt);
    }
    return updated;
}

// Fills at most one of giftVo, addOnVo and bundleVo. Other kinds return before their items are
// priced; price drops and presales are handled in fillPriceDrop.
void fillPromotionRecord(const SkuItem& line, const SkuVoItem& priced, bool exempt, PosInfoVo& order) {
    if (!line.promotion) return;
    const auto& promotion = *line.promotion;
    const PromotionKind kind = promotion.kind();
    if (kind != PromotionKind::gift && kind != PromotionKind::addOn && kind != PromotionKind::bundle) return;
    auto items = pricedPromotionItems(line, priced, exempt);
    if (kind == PromotionKind::gift) {
        // The price slot is a fixed "0" for a gift, where the other two records carry the add-on
        // price or the bundled price.
        order.giftVo = data_module::PromotionGiftVo{promotion.actId, "0", std::move(items)};
    } else if (kind == PromotionKind::addOn) {
        // The kind tested above is what makes this unchecked cast valid, as with the bundle below.
        const auto& addOn = static_cast<const data_module::PromotionAddOn&>(promotion);
        order.addOnVo = data_module::PromotionAddOnVo{promotion.actId, addOn.addPrice, std::move(items)};
    } else {
        const auto& bundle = static_cast<const data_module::PromotionBundle&>(promotion);
        order.bundleVo =
            data_module::PromotionBundleVo{promotion.actId, bundle.bundledPrice, std::move(items)};
    }
    // Leaves early so that the text is not put together when debug lines are not kept.
    if (!core_module::app_log::debugKept()) return;
    core_module::app_log::debug(QString::fromStdString(
        std::string("promotion is PromotionBundle:") + (kind == PromotionKind::bundle ? "true" : "false") +
        " " + line.quantity.toJson() + " " + priced.quantity.toJson()));
}

// Dereferences line.promotion without a test, so the caller must have checked it. A presale gets
// just the activity id; the drop figures belong to a price drop.
void fillPriceDrop(const SkuItem& line, const SkuVoItem& priced, PosInfoVo& order) {
    const PromotionKind kind = line.promotion->kind();
    if (kind == PromotionKind::priceDrop || kind == PromotionKind::presale)
        order.actId = std::to_string(line.promotion->actId);
    if (kind != PromotionKind::priceDrop) return;
    const auto drop = line.priceDropUnitDiscount();
    order.dropPrice = drop;
    order.dropPercent = priced.goodsDiscountRate.text();
    // The drop is per unit, so 1.5 on a quantity of 4 makes 6. Without a unit drop the amount
    // stays unset.
    if (drop) order.dropAmount = multiplyAt(*drop, line.quantity.toJson(), 9);
}

// Joins a cart line, which supplies quantity, serials and promotion, with its priced counterpart,
// which supplies the tax and discount figures. The two must describe the same item; buildOrderBody
// pairs them by index.
PosInfoVo orderLine(const SettlementOrderSnapshot& s, const SkuItem& line, const SkuVoItem& priced) {
    const bool exempt = s.aggregate.isTaxExempt();
    const auto& presale = s.parameter.presaleParameter();
    PosInfoVo order = data_module::posInfoVoFromSkuItem(line);
    // The cart line's id is set here just for a presale that already has an order. Otherwise the
    // id stays as the conversion above left it.
    if (presale && presale->orderId()) order.id = line.id;
    order.originPriceIncludingTax = priced.originPriceIncludingTax.text();
    order.priceIncludingTax = priced.priceIncludingTax.text();
    order.nums = line.quantity;
    order.discountAmount = manualReduction(line, s.decimalDigits);
    // Taken from the origin price, not the changed one: 10 × 3 stays 30 even if the cashier
    // lowered the price. The reduction is reported separately in discountAmount.
    order.total = textAt(amountOf(line.originPrice) * quantityOf(line.quantity), 9);
    order.goodTaxRate = line.saleTaxRate;
    // each figure's text is written once
    std::string taxAmount = priced.taxAmount.text();
    // For an exempt sale the amount without tax fills both this field and taxableAmount. With 100
    // taxable, 10 tax and a total of 110, an exempt line shows 100, 100 and tax "0", while
    // originGoodTaxAmount still shows 10.
    order.finalPriceTaxIncluded = exempt ? priced.taxableAmount.text() : priced.totalAmount.text();
    order.taxableAmount = exempt ? order.finalPriceTaxIncluded : priced.taxableAmount.text();
    order.goodTaxAmount = exempt ? std::string("0") : taxAmount;
    order.serial = uniqueSerials(line.serials);
    // An exempt line derives its unit price from the taxable amount, so 100 over a quantity of 4
    // gives 25. A quantity of 0 cannot divide and yields "0".
    if (!exempt)
        order.finalPriceIncludingTax = priced.finalPriceIncludingTax.text();
    else if (line.quantity.value == 0)
        order.finalPriceIncludingTax = "0";
    else
        order.finalPriceIncludingTax =
            textOf(divideAt(priced.taxableAmount.number(), quantityOf(line.quantity), 9));
    order.originGoodTaxAmount = std::move(taxAmount);
    order.couponAmount = perUnitCoupon(priced.couponAmount, line.quantity);
    order.taxTypeId = line.saleTaxType ? std::optional<int64_t>(line.saleTaxType->id) : std::nullopt;
    order.taxType = line.saleTaxType;
    order.isPresale = line.isPresale ? 1 : 0;
    order.productionMethod = line.productionMethod;
    if (line.promotion) {
        fillPriceDrop(line, priced, order);
        fillPromotionRecord(line, priced, exempt, order);
    }
    // Runs once the line's own figures and promotion records are in place, because it receives the
    // order it is to complete.
    data_module::orThrow(data_module::TaxLineSnapshotMapper::applyToSkuLine(priced, line, order));
    return order;
}

// Payments of 0 or less are left out: cash 50 and card 0 give one line of 50. If none is above 0,
// the first payment stands in, and an empty payment list gives no lines at all.
std::vector<data_module::SettlementVo> settlementLines(const data_module::SettlementAggregate& a) {
    const auto payments = a.payments();
    const auto lineOf = [](const data_module::SettlementAggregate::Payment& payment) {
        return checkoutSettlementLine(payment.first, payment.second);
    };
    std::vector<data_module::SettlementVo> lines;
    for (const auto& payment : payments)
        if (data_module::compareAmounts(payment.second, "0") > 0) lines.push_back(lineOf(payment));
    // a coupon that covers everything leaves one line of 0, which still goes out
    if (lines.empty() && !payments.empty()) lines.push_back(lineOf(payments.front()));
    return lines;
}

// Assembles the whole body and may throw from its pricing steps. orderForm must run first, since
// the later steps write into the form it creates and may overwrite some of its fields.
data_module::OrdersVo buildOrderBody(const SettlementOrderSnapshot& s,
                                     const std::optional<std::string>& serverTime) {
    const auto& a = s.aggregate;
    OrdersFormVo form = orderForm(s);
    fillOrderAmounts(s, form);
    fillOrderTimes(s, serverTime, form);

    const auto& coupon = s.state.selectedCoupon;
    const auto& items = a.items();
    // Prices the cart in one pass with the order discount and coupon, where a null pointer means
    // no coupon. The results are used by index against items. The string_view needs its text just
    // until the call returns.
    std::vector<SkuVoItem> priced = data_module::orThrow(data_module::FinanceUtils::calculateSkuVoList(
        items, a.discountAmount(), coupon ? &*coupon : nullptr, std::string_view(a.appliedCouponAmount())));
    form.couponId = coupon ? coupon->couponId : std::nullopt;
    form.discount = a.discountAmount();
    form.couponAmount = a.appliedCouponAmount();
    // summed as numbers, each step at 9 places
    Decimal excludingTaxDiscountSum, taxSum;
    // A line and its children both enter the sums: tax 1.2 on the line and 0.3 on each of two
    // children adds 1.8.
    for (const auto& value : priced) {
        excludingTaxDiscountSum = at(excludingTaxDiscountSum + value.noIncludeTaxDiscount.number(), 9);
        taxSum = at(taxSum + value.taxAmount.number(), 9);
        for (const auto& child : value.sub) {
            excludingTaxDiscountSum = at(excludingTaxDiscountSum + child.noIncludeTaxDiscount.number(), 9);
            taxSum = at(taxSum + child.taxAmount.number(), 9);
        }
    }
    const std::string excludingTaxDiscount = textOf(excludingTaxDiscountSum);
    const std::string tax = textOf(taxSum);
    form.excludingTaxDiscount = excludingTaxDiscount;
    // Reads form.discount through its optional, so it has to follow the assignment above.
    core_module::app_log::debug(QString::fromStdString("订单含税折扣: " + *form.discount +
                                                       " 订单不含税折扣: " + excludingTaxDiscount));

    std::vector<PosInfoVo> lines;
    lines.reserve(items.size());
    // Stopping at the shorter list keeps both index reads in bounds.
    for (std::size_t i = 0; i < items.size() && i < priced.size(); ++i)
        lines.push_back(orderLine(s, items[i], priced[i]));

    // The same pair as on each line: an exempt order reports tax "0" here and keeps the computed
    // sum in originGoodTaxAmount.
    form.taxAmount = a.isTaxExempt() ? std::string("0") : tax;
    form.originGoodTaxAmount = tax;

    data_module::OrdersVo order;
    // form and lines are moved away here, so whatever still needs to read or change them belongs
    // above.
    order.form = std::move(form);
    order.posInfoList = std::move(lines);
    order.settlementList = settlementLines(a);
    return order;
}

}  // namespace

// Turns a pricing failure thrown anywhere below into a returned result, so callers test a value
// instead of catching. It works from its two arguments and does not reach into the bloc.
data_module::PricingResult<data_module::OrdersVo> buildSettlementOrder(
    const SettlementOrderSnapshot& snapshot, const std::optional<std::string>& serverTime) {
    return data_module::catchPricingFailure([&] { return buildOrderBody(snapshot, serverTime); });
}

// Collects the inputs of an order from the bloc, the user service, the session and the
// configuration. When the user service or the session is absent, its fields keep their defaults.
SettlementOrderSnapshot SettlementPayBloc::orderSnapshot() {
    const auto session = core_module::DI::tryGet<PosSession>();
    SettlementOrderSnapshot snapshot{.aggregate = *aggregate_, .parameter = parameter_, .state = state()};
    snapshot.paymentMode = paymentMode_;
    snapshot.canDeductPoints = canDeductPoints_;
    snapshot.deductRuleId = pointsConfig_.deductRuleId;
    snapshot.orderNumber = orderNumber_;
    snapshot.subNumber = subNumber_;
    snapshot.paymentRequestId = paymentRequestId();
    if (userOpenService_) {
        snapshot.userId = userOpenService_->userId();
        snapshot.userName = userOpenService_->userName().toStdString();
        // Decides whether fillOrderTimes takes the chosen order date or the actual moment.
        snapshot.canChooseOrderDate =
            userOpenService_->permission().has(QString::fromLatin1(kOrderDatePermission));
    }
    if (session) {
        snapshot.enterpriseId = session->enterpriseId();
        snapshot.storeId = session->storeId();
    }
    // The this-> is needed: the variable being declared is also called now and already hides the
    // method inside its own initializer.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(this->now().time_since_epoch());
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(now.count());
    // Rebuilds the local wall clock as a value without a zone, from calendar day plus time of day.
    // At 09:30 local time it adds 34,200,000 ms to that day's midnight, whatever the offset from
    // UTC. Passing the epoch milliseconds directly would give UTC hours instead.
    snapshot.now = data_module::LocalDateTime(
        std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::sys_days(
                std::chrono::year_month_day(std::chrono::year(local.date().year()),
                                            std::chrono::month(static_cast<unsigned>(local.date().month())),
                                            std::chrono::day(static_cast<unsigned>(local.date().day()))))
                .time_since_epoch()) +
        std::chrono::milliseconds(local.time().msecsSinceStartOfDay()));
    snapshot.companyDateFormat = config_module::Config::symbol().dateTimeFormat;
    // Sets the places to which manualReduction rounds its difference.
    snapshot.decimalDigits = config_module::Config::symbol().decimalDigits;
    return snapshot;
}

// Takes a new snapshot on each call, so the order reflects the cart, payments and clock at that
// moment.
data_module::PricingResult<data_module::OrdersVo> SettlementPayBloc::buildOrder(
    const std::optional<std::string>& serverTime) {
    return buildSettlementOrder(orderSnapshot(), serverTime);
}

}  // namespace pos_module
