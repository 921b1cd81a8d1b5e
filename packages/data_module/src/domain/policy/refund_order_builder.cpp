// The refund order of RefundFinanceUtils: the header, one order line per refunded sale line with
// the promotion children that go back, and the settlement lines of the refund payment.

#include "data_module/src/domain/policy/refund_finance_utils.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/policy/tax_line_snapshot_mapper.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "data_module/src/helper/try_parse_int.h"
#include "data_module/src/vo/orders_vo.h"
#include "service_module/src/user/open_user.h"

#include <cstdio>

namespace data_module {

namespace {

using core_module::CalculatorCore;
using namespace pricing;

constexpr const char* kRefundOrderMadeToOrder = "MADE_TO_ORDER";
// Compared with the sale line's promotionActType, whereas the two constants below are compared
// with SkuVoItem::promotionType.
constexpr int64_t kRefundOrderPriceDropAct = 4;
constexpr int64_t kRefundOrderAddOnType = 0;
constexpr int64_t kRefundOrderGiftType = 2;

std::string refundOrderText(const std::optional<std::string>& text, const char* absent) {
    return text ? *text : std::string(absent);
}

// "yyyy-MM-dd HH:mm:ss"
std::string secondsText(LocalDateTime time) {
    using namespace std::chrono;
    // floor rather than a plain cast keeps the time of day from going negative for moments before
    // the epoch, so the clock fields stay within one day.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string refundCreatedAt(const std::optional<std::string>& serverTime) {
    // An empty server time is treated like an absent one. A text that is present but cannot be
    // read is not replaced by the device time; it fails the whole order.
    if (!serverTime || serverTime->empty()) return secondsText(localNow());
    const auto parsed = parseIsoDateTime(*serverTime);
    if (!parsed) throw PricingFailure::formatError("Invalid date format\n" + *serverTime);
    return secondsText(*parsed);
}

OrdersFormVo refundHeader(const OrderDetailForm& sale, int64_t refundType,
                          const std::optional<std::string>& serverTime, std::string refundTime,
                          const service_module::OpenUser& user) {
    OrdersFormVo form;
    form.gmtCreate = refundCreatedAt(serverTime);
    form.userId = user.userId;
    form.retailerId = user.storeId;
    // The conditional builds an optional view from an optional string. The view points into
    // sale.customerId, which outlives this call.
    form.customerId =
        tryParseInt(sale.customerId ? std::optional<std::string_view>(*sale.customerId) : std::nullopt);
    form.number = sale.number;
    form.subNumber = sale.subNumber;
    form.data = sale.data;
    form.status = std::string(code(POSDeskTab::refund));
    form.time = std::move(refundTime);
    form.refundType = refundType;
    // The customer is rebuilt from what the sale stored. Absent name and phone become empty texts,
    // while vatNo and email are handed over as they are.
    MemberEntity customer;
    customer.name = sale.customerName.value_or("");
    customer.phone = sale.customerPhone.value_or("");
    customer.vatNo = sale.customerVatNo;
    customer.email = sale.customerEmail;
    customer.allowPartialPayment = 0;
    form.customer = std::move(customer);
    // An absent flag counts as 0, meaning taxed. refundOrdersVo reads the flag from this header,
    // not from the sale.
    form.isTaxFree = sale.isTaxFree.value_or(0);
    form.peopleName = sale.peopleName;
    form.paymentIdentifier = sale.paymentIdentifier;
    return form;
}

bool returnsWhole(const SkuVoItem& value) {
    return value.quantity == value.refundQuantity;
}

// What the order discount took off the refunded lines, tax included.
std::string refundDiscountOf(const std::vector<SkuVoItem>& values) {
    std::string discount = "0";
    for (const auto& value : values) {
        std::string gross = value.priceTaxIncluded;
        std::string net = value.totalAmount.text();
        // A partly returned add-on line leaves its children out of both sums, since they do not go
        // back. Children of bundle lines are already scaled to the refunded count and can be added
        // directly.
        if (returnsWhole(value) || value.promotionType != kRefundOrderAddOnType) {
            for (const auto& child : value.sub) {
                gross = addAt(gross, child.priceTaxIncluded, 9);
                net = addAt(net, child.totalAmount.text(), 9);
            }
        }
        core_module::app_log::debug(QString::fromStdString("item.totalAmount:" + gross + " " + net));
        discount = addAt(discount, subtractAt(gross, net, 9), 9);
    }
    return discount;
}

// The lines' tax; add-on and gift children count only with their whole line.
std::string refundTaxOf(const std::vector<SkuVoItem>& values) {
    std::string lines = "0";
    std::string children = "0";
    for (const auto& value : values) {
        lines = addAt(lines, value.taxAmount.text(), 9);
        // Holds back the children only; the line's own tax has been added above. For a partly
        // returned gift line with tax 3 and children's tax 1, the result is 3.
        const bool partialSet =
            (value.promotionType == kRefundOrderAddOnType || value.promotionType == kRefundOrderGiftType) &&
            !returnsWhole(value);
        if (partialSet) continue;
        for (const auto& child : value.sub) children = addAt(children, child.taxAmount.text(), 9);
    }
    return addAt(lines, children, 9);
}

std::optional<std::vector<std::string>> withoutBlankSerials(
    const std::optional<std::vector<std::string>>& serials) {
    // An absent list stays absent, whereas a list of nothing but blanks becomes an empty list that
    // is present.
    if (!serials) return std::nullopt;
    std::vector<std::string> kept;
    for (const auto& serial : *serials)
        if (!serial.empty()) kept.push_back(serial);
    return kept;
}

// Describes the goods from the sold item and takes rate, tax type and amounts from the refund
// value. qty remains the count per promotion as sold; it is not scaled to the refunded quantity,
// although the amounts of a bundle child are.
PromotionBundledItem refundOrderChild(const PromotionBundledItem& sold, const SkuVoItem& refunded,
                                      bool isTaxFree) {
    PromotionBundledItem child;
    child.id = sold.id;
    child.goodsId = sold.goodsId;
    child.skuCode = sold.skuCode;
    child.saleTaxRate = sold.saleTaxRate;
    child.limitNum = sold.limitNum;
    child.attributeValue = sold.attributeValue;
    child.unitName = sold.unitName;
    child.unitId = sold.unitId;
    child.state = sold.state;
    child.retailPrice = sold.retailPrice;
    child.serial = sold.serial;
    child.finalPriceIncludingTax = sold.finalPriceIncludingTax;
    child.couponAmount = sold.couponAmount;
    child.originPriceIncludingTax = sold.originPriceIncludingTax;
    child.skuId = sold.skuId;
    child.qty = sold.qty;
    child.name = sold.name;
    child.priceIncludingTax = sold.priceIncludingTax;
    child.goodTaxRate = refunded.rate;
    child.goodsTaxType = refunded.goodsTaxType;
    if (refunded.goodsTaxType) child.taxTypeId = refunded.goodsTaxType->id;
    // A tax-free order shows no tax and its final price is the net amount, but the computed tax is
    // still kept in originGoodTaxAmount. For a net amount of 20 and tax of 3, tax-free gives 0, 3
    // and a final price of 20; otherwise 3, 3 and 23.
    child.goodTaxAmount = isTaxFree ? std::string("0") : refunded.taxAmount.text();
    child.originGoodTaxAmount = refunded.taxAmount.text();
    child.excludingTaxAmount = refunded.taxableAmount.text();
    child.finalPriceTaxIncluded = isTaxFree ? refunded.taxableAmount.text() : refunded.totalAmount.text();
    child.priceTaxIncluded = refunded.priceTaxIncluded;
    child.excludingTaxDiscount = refunded.orderDiscount;
    return child;
}

std::vector<PromotionBundledItem> refundOrderChildren(const std::optional<PromotionItem>& promotion,
                                                      const SkuVoItem& value, bool isTaxFree) {
    std::vector<PromotionBundledItem> children;
    if (!promotion || !promotion->bundledItems) return children;
    const auto& sold = *promotion->bundledItems;
    for (std::size_t i = 0; i < sold.size(); ++i) {
        // Sold items and refund children are matched by position. Where value.sub is shorter, a
        // default SkuVoItem stands in, which avoids reading past the end.
        const SkuVoItem refunded = i < value.sub.size() ? value.sub[i] : SkuVoItem{};
        PromotionBundledItem child = refundOrderChild(sold[i], refunded, isTaxFree);
        // Runs on the finished child, so that what the mapper writes is not overwritten by the
        // plain copies. A failure is thrown on and ends the whole order.
        if (!isTaxFree) orThrow(TaxLineSnapshotMapper::applyRefundToPromotionChild(refunded, sold[i], child));
        children.push_back(std::move(child));
    }
    return children;
}

PosInfoVo refundOrderLine(const OrderDetailForm& form, const OrderDetailInfoList& sold,
                          const SkuVoItem& value, bool isTaxFree) {
    // Starts from the sold goods and then sets the refund's figures on top, so the assignments
    // below must come after it.
    PosInfoVo line = PosInfoVo::ofSoldGoods(sold);
    line.couponAmount = sold.couponAmount;
    line.finalPriceIncludingTax = sold.frontPriceIncludingTax;
    // On a refund line nums is the quantity going back and goodsNum the quantity sold.
    line.nums = sold.returnNums;
    line.goodsNum = sold.nums;
    line.priceIncludingTax = value.taxInclusivePrice.text();
    line.priceTaxIncluded = value.priceTaxIncluded;
    line.goodTaxAmount = isTaxFree ? std::string("0") : value.taxAmount.text();
    line.originGoodTaxAmount = value.taxAmount.text();
    line.taxableAmount = isTaxFree ? std::string("0") : value.taxableAmount.text();
    line.finalPriceTaxIncluded = isTaxFree ? value.taxableAmount.text() : value.totalAmount.text();
    line.excludingTaxDiscount = value.orderDiscount;
    line.serial = withoutBlankSerials(sold.serial);
    line.relation = RelationPosVo{.form = form.id, .info = sold.id};
    // Also acts as a check: a made-to-order line whose prepared quantity is absent or out of range
    // throws here and no order is built.
    line.preparedQuantity = orThrow(mtoRefundPosInfo(sold)).preparedQuantity;
    line.saleTaxRate = isTaxFree ? std::string("0") : refundOrderText(sold.goodTaxRate, "0");
    // Keeps the sale's serials as stored, blanks included, beside the filtered list in serial.
    line.returnSerial = sold.serial;
    line.isFullReturn = sold.returnNums == sold.nums;

    // Follows the plain amounts above, which would otherwise overwrite what the mapper sets on the
    // line.
    if (!isTaxFree) orThrow(TaxLineSnapshotMapper::applyRefundToLine(value, sold, line));
    if (sold.promotionActType == kRefundOrderPriceDropAct) {
        line.dropPrice = sold.dropPrice;
        line.dropPercent = sold.dropPercent;
        // The drop is per unit and is charged for the returned units, not the sold ones: 2.30 with
        // 2 returned gives 4.60.
        line.dropAmount = multiplyAt(refundOrderText(sold.dropPrice, "0"), sold.returnNums.toJson(), 9);
    }
    // The three lists are built before the check on the whole line. A snapshot failure in an
    // add-on or gift child therefore ends the order even when that child would be cleared below.
    auto bundled = refundOrderChildren(sold.promotionBundledSale, value, isTaxFree);
    auto addOn = refundOrderChildren(sold.promotionAddPurchase, value, isTaxFree);
    auto gift = refundOrderChildren(sold.promotionGiftPurchase, value, isTaxFree);
    // add-on and gift items go back only with the whole line
    if (sold.returnNums != sold.nums) {
        addOn.clear();
        gift.clear();
    }
    // Without a promotion the act id is 0, the price empty and the list empty, so the three
    // promotion parts are set on every line instead of being left out.
    const auto actOf = [](const std::optional<PromotionItem>& promotion) {
        return promotion ? promotion->actId.value_or(0) : 0;
    };
    // field is a pointer to member, which lets one lambda read either the bundle or the add-on
    // price.
    const auto priceOf = [](const std::optional<PromotionItem>& promotion, auto field) {
        return promotion ? (*promotion).*field : std::optional<std::string>();
    };
    line.bundleVo = PromotionBundleVo{
        actOf(sold.promotionBundledSale),
        priceOf(sold.promotionBundledSale, &PromotionItem::bundledPrice).value_or(""), std::move(bundled)};
    line.addOnVo = PromotionAddOnVo{actOf(sold.promotionAddPurchase),
                                    priceOf(sold.promotionAddPurchase, &PromotionItem::addPrice).value_or(""),
                                    std::move(addOn)};
    line.giftVo = PromotionGiftVo{actOf(sold.promotionGiftPurchase), "0", std::move(gift)};
    return line;
}

OrdersVo refundOrdersVo(const OrderDetailEntity& sale, int64_t refundType,
                        const std::optional<std::string>& serverTime,
                        std::vector<SettlementVo> settlementList, std::string refundTime,
                        const service_module::OpenUser& user) {
    // Static empty values let the references below bind to something lasting when the sale has no
    // form or no lines; the order then comes out with empty fields and no goods lines.
    static const OrderDetailForm kNoForm;
    static const std::vector<OrderDetailInfoList> kNoLines;
    const OrderDetailForm& saleForm = sale.form ? *sale.form : kNoForm;
    const auto& lines = sale.infoList ? *sale.infoList : kNoLines;

    // Built first because the tax-free flag is read from it, so an unreadable server time fails
    // before any pricing starts.
    OrdersFormVo form = refundHeader(saleForm, refundType, serverTime, std::move(refundTime), user);
    const bool isTaxFree = form.isTaxFree == 1;
    auto [values, refundOrderDiscount] = orThrow(RefundFinanceUtils::calculateRefundSkuVoList(
        refundOrderText(saleForm.excludingTaxDiscount, "0"), isTaxFree, lines));
    form.excludingTaxDiscount = refundOrderDiscount;
    // Taken from the values after their tax snapshots are applied, so it is the gap between
    // undiscounted and final amounts, tax included. excludingTaxDiscount above is the net share of
    // the order discount instead.
    form.discount = refundDiscountOf(values);
    form.returnDiscount = form.discount;
    std::string coupon = "0";
    for (const auto& line : lines)
        coupon = addAt(coupon, RefundFinanceUtils::refundCouponShares(line).first, 9);
    form.couponAmount = coupon;

    std::vector<PosInfoVo> orderLines;
    // The index is needed because values has an entry for each sale line, including those skipped
    // here. Iterating over the returned lines alone would pair them with the wrong values.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].returnNums.value != 0)
            orderLines.push_back(refundOrderLine(saleForm, lines[i], values[i], isTaxFree));
    // Recorded for tax-free orders too, so the tax that would have applied stays visible on the
    // header.
    form.originGoodTaxAmount = refundTaxOf(values);

    OrdersVo order;
    // The header is moved last, after its totals have been filled in above.
    order.form = std::move(form);
    order.posInfoList = std::move(orderLines);
    order.settlementList = std::move(settlementList);
    return order;
}

}  // namespace

PricingResult<OrdersVo> RefundFinanceUtils::buildRefundOrdersVo(
    const OrderDetailEntity& sale, int64_t refundType, std::optional<std::string> serverTime,
    std::vector<SettlementVo> settlementList, std::string refundTime, const service_module::OpenUser& user) {
    // The lambda moves the caller's settlement lines and refund time, so it may run just once.
    return catchPricingFailure([&] {
        return refundOrdersVo(sale, refundType, serverTime, std::move(settlementList), std::move(refundTime),
                              user);
    });
}

PricingResult<PosInfoVo> mtoRefundPosInfo(const OrderDetailInfoList& line) {
    return catchPricingFailure([&] {
        PosInfoVo info;
        info.productionMethod = line.productionMethod;
        // Other lines return with their production method and no prepared quantity taken from the
        // sale line, even if that line has one.
        if (line.productionMethod != kRefundOrderMadeToOrder) return info;
        if (!line.preparedQuantity)
            throw PricingFailure::stateError("MTO refund line requires preparedQuantity");
        const auto prepared = *line.preparedQuantity;
        // Both ends are allowed: with 3 returned, a prepared quantity of 0 or 3 passes and 4 is a
        // rangeError. The limit is the returned quantity, not the sold one.
        if (prepared.value < 0 || prepared.value > line.returnNums.value)
            throw PricingFailure::rangeError("Expected a value between 0 and " + line.returnNums.toJson(),
                                             "preparedQuantity", prepared.toJson());
        info.preparedQuantity = prepared;
        return info;
    });
}

}  // namespace data_module
