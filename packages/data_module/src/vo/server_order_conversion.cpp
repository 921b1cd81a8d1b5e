// A document the server holds, turned back into the local order body that the receipt builder reads.
#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/date_text.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "data_module/src/vo/orders_vo.h"
#include "data_module/src/vo/presale_order_line.h"
#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

namespace {

// The header conversion tests for "1" and the line conversion tests for "2", so a caller has to
// pass one of these two texts: with "1" both sides read the sale's fields, with "2" both read the
// return's.
constexpr std::string_view kServerOrderSaleStatus = "1";
constexpr std::string_view kServerOrderRefundStatus = "2";
constexpr int64_t kServerOrderPresaleActType = 5;
// Goes into data, and into a refund's returnDiscount, when the header has none, so the receipt
// gets a text there instead of an unset field.
constexpr const char* kServerOrderNoText = "--";

// A missing number counts as 0, but only when the header is there at all.
std::optional<int64_t> serverOrderEarnedPoints(const OrderDetailForm* header) {
    // No header gives none, while a header with neither number gives 0; 3 in the first and nothing
    // in the second gives 3.
    if (!header) return std::nullopt;
    return header->profitMarginEarnPoints.value_or(0) + header->pointEarnPoints.value_or(0);
}

// The server's "actual" is the amount before points, as the counter posted it; the receipt's net
// total is what was paid, after them.
std::optional<std::string> serverOrderPaidAmount(const OrderDetailForm& header) {
    if (!header.actual) return std::nullopt;
    const std::string points = header.pointDeductAmount.value_or("0");
    // Missing, zero or negative points hand back the server's text untouched, without a pass
    // through the arithmetic. An actual of 100 with points of 15 comes to 85; with points of 0 it
    // stays as it was sent.
    if (compareAmounts(points, "0") <= 0) return header.actual;
    return pricing::subtractAt(*header.actual, points, 9);
}

// The time of the sale in the company's date form with its time of day, as the sale's own receipt
// printed it; the server's text when that form is unknown or the text unreadable.
std::optional<std::string> serverOrderShownTime(const std::optional<std::string>& text) {
    const QString pattern = config_module::Config::symbol().dateTimeFormat;
    if (!text || pattern.isEmpty()) return text;
    const auto shown = formatDateEnUs(QString::fromStdString(*text), core_module::withTimeOfDay(pattern));
    // An empty result counts as a failure too, so the receipt falls back to the server's text
    // rather than showing a blank time.
    return shown && !shown->isEmpty() ? std::optional<std::string>(shown->toStdString()) : text;
}

// Name and phone fall back to an empty text while VAT number and e-mail stay unset, so a header
// without a customer still yields a customer record.
MemberEntity serverOrderCustomer(const OrderDetailForm& header) {
    MemberEntity customer;
    customer.name = header.customerName.value_or("");
    customer.phone = header.customerPhone.value_or("");
    customer.vatNo = header.customerVatNo;
    customer.email = header.customerEmail;
    return customer;
}

// Fills what the three promotion parts share and leaves the price, whose field differs by part, to
// the callback. A missing entry gives a part with actId 0 and no items, not an unset part.
template <class Part, class Price>
Part serverOrderPromotionPart(const Opt<PromotionItem>& entry, Price price) {
    Part part;
    part.actId = entry ? entry->actId.value_or(0) : 0;
    part.bundledItems =
        entry ? entry->bundledItems.value_or(List<PromotionBundledItem>{}) : List<PromotionBundledItem>{};
    // The callback gets the entry as it is, possibly none, and has to cope with that itself.
    price(part, entry);
    return part;
}

}  // namespace

// Copies the header, then the payments, then the goods lines. The detail may be null or lack its
// header; both give a body whose form has only its fallbacks and the status.
OrdersVo OrdersVo::fromOrderDetail(std::string_view status, const OrderDetailEntity* detail) {
    // An empty header to read from, so that the copies below need no null checks. The pointer is
    // kept beside it for the callees that treat a missing header differently from an empty one.
    static const OrderDetailForm kNoHeader;
    const OrderDetailForm* header = detail && detail->form ? &*detail->form : nullptr;
    const OrderDetailForm& f = header ? *header : kNoHeader;

    OrdersFormVo form;
    if (status == kServerOrderSaleStatus) {
        form.promotionDiscountAmount = f.promotionDiscountAmount;
        form.actual = f.actual;
        // actual keeps the amount before points and actualAmount the one after them, so the two
        // differ as soon as points were spent.
        form.actualAmount = serverOrderPaidAmount(f);
        form.cashierName = f.userName;
        form.pointDeductAmount = f.pointDeductAmount;
        form.pointDeductPoints = f.pointDeductPoints;
        form.pointDeductRuleId = f.pointDeductRuleId;
        form.pointEarnPoints = serverOrderEarnedPoints(header);
        // a part-paid sale's receipt prints its balance
        form.paidDepositAmount = f.paidDepositAmount;
        form.balanceDueAmount = f.balanceDueAmount;
    } else {
        form.cashierName = f.returnUserName;
        form.actual = f.returnActual;
        // A refund has one amount for both fields; no points are taken off here, unlike in the
        // sale branch.
        form.actualAmount = f.returnActual;
        form.actualRefundAmount = f.actualRefundAmount;
        form.returnDiscount = f.returnDiscount.value_or(kServerOrderNoText);
        form.returnTimeSecStr = f.returnTimeSecStr;
        form.pointDeductAmount = f.refundDeductAmount;
        form.pointDeductPoints = f.refundDeductPoints;
        // Stays unset when the header has no value, where a sale with a header would get 0.
        form.pointEarnPoints = f.refundEarnPoints;
    }
    form.couponAmount = f.couponAmount;
    form.total = f.total;
    form.returnTotal = f.returnTotal;
    // the header holds these as decimal text already; a header without them keeps none
    form.excludingTaxDiscount = f.excludingTaxDiscount;
    form.discount = f.discount;
    form.changeAmount = f.changeAmount;
    form.time = f.time;
    form.gmtCreate = f.gmtCreate;
    // This is the one time reformatted for display; the other times are copied as the server sent
    // them.
    form.gmtCreateSecStr = serverOrderShownTime(f.gmtCreateSecStr);
    form.subNumber = f.subNumber;
    form.number = f.number;
    form.data = f.data.value_or(kServerOrderNoText);
    form.status = std::string(status);
    form.orderType = f.orderType;
    form.paymentIdentifier = f.paymentIdentifier;
    form.peopleName = f.peopleName;
    form.isTaxFree = f.isTaxFree.value_or(0);
    form.customer = serverOrderCustomer(f);

    OrdersVo body;
    body.form = std::move(form);
    std::vector<SettlementVo> payments;
    if (detail && detail->settlementList) {
        payments.reserve(detail->settlementList->size());
        for (const auto& payment : *detail->settlementList)
            payments.push_back(SettlementVo::fromOrderSettlement(payment));
    }
    // Set even when there are no payments, so a reader finds an empty list; posInfoList below
    // stays unset when the detail has no list of lines.
    body.settlementList = std::move(payments);
    if (detail && detail->infoList) {
        std::vector<PosInfoVo> lines;
        lines.reserve(detail->infoList->size());
        for (const auto& line : *detail->infoList)
            lines.push_back(PosInfoVo::fromOrderLine(line, status, header));
        body.posInfoList = std::move(lines);
    }
    return body;
}

// Leaves the body unchanged when there is no shift, no form yet, or no shift_id in the map, so it
// has to run after the form is set. A numeric shift_id of 12 is stored as "12".
void OrdersVo::setShiftFrom(const std::optional<JsonMap>& shift) {
    if (!shift || !form) return;
    vo_rules::VoMap map(shift->json());
    auto shiftId = map.asText("shift_id");
    if (!shiftId) return;
    // Copy first, move second: in the other order the first field would get a moved-from text.
    form->shiftId = shiftId;
    form->shiftHandoverId = std::move(shiftId);
}

// Starts from ofSoldGoods and adds the amounts, taking tax, serial and promotions from the
// return's fields for a refund and from the sale's fields otherwise.
PosInfoVo PosInfoVo::fromOrderLine(const OrderDetailInfoList& l, std::string_view status,
                                   const OrderDetailForm* header) {
    PosInfoVo line = ofSoldGoods(l);
    line.priceIncludingTax = l.priceIncludingTax;
    line.total = l.total;
    line.finalPriceIncludingTax = l.finalPriceIncludingTax;
    line.nums = l.nums;
    line.taxSelectionType = l.taxSelectionType;
    line.taxSelectionId = l.taxSelectionId;
    line.taxSnapshot = l.taxSnapshot;
    // the receipt shows no rate on a tax-free order; the line keeps its own
    const bool taxFree = header && header->isTaxFree == 1;
    // On a tax-free order a line taxed at "16" gets "0" here, while goodTaxRate, already set by
    // ofSoldGoods, stays "16". A missing header or an unset flag counts as taxed.
    line.saleTaxRate = taxFree ? std::optional<std::string>("0") : l.goodTaxRate;

    const bool refund = status == kServerOrderRefundStatus;
    if (refund) {
        // Compares the quantities alone: 3 returned of 3 sold is a full return, 2 of 3 is not. A
        // sale leaves the flag at its default.
        line.isFullReturn = l.returnNums.value == l.nums.value;
        line.goodTaxAmount = l.returnGoodTaxAmount;
        line.taxableAmount = l.returnExcludingTaxAmount;
        line.serial = l.returnSerial;
        line.returnSerial = l.returnSerial;
    } else {
        line.goodTaxAmount = l.goodTaxAmount;
        line.taxableAmount = l.excludingTaxAmount;
        line.serial = l.serial;
    }
    line.discountAmount = l.discountAmount;

    // References into the detail's line, so choosing the sale's or the return's entry copies
    // nothing.
    const auto& bundle = refund ? l.returnPromotionBundledSale : l.promotionBundledSale;
    const auto& addOn = refund ? l.returnPromotionAddPurchase : l.promotionAddPurchase;
    const auto& gift = refund ? l.returnPromotionGiftPurchase : l.promotionGiftPurchase;
    line.bundleVo = serverOrderPromotionPart<PromotionBundleVo>(bundle, [](auto& part, const auto& entry) {
        part.bundledPrice = entry ? entry->bundledPrice.value_or("") : "";
    });
    line.addOnVo = serverOrderPromotionPart<PromotionAddOnVo>(addOn, [](auto& part, const auto& entry) {
        part.addPrice = entry ? entry->addPrice.value_or("") : "";
    });
    // The price is "0" whatever the entry holds, which is why the callback ignores it.
    line.giftVo = serverOrderPromotionPart<PromotionGiftVo>(
        gift, [](auto& part, const auto&) { part.giftPrice = "0"; });
    return line;
}

// Copies what describes the goods whether they are sold or returned; the sold quantity, totals,
// taxable amounts and serials are left for the caller to fill.
PosInfoVo PosInfoVo::ofSoldGoods(const OrderDetailInfoList& sold) {
    PosInfoVo line;
    line.goodsId = sold.goodsId;
    line.goodsName = sold.goodsName;
    line.goodSpecificsInfoId = sold.goodSpecificsInfoId;
    line.specificationAttribute = sold.goodSpecificsInfo;
    line.multiUnitInfoId = sold.multiUnitInfoId;
    line.multiUnitName = sold.multiUnitName;
    line.baseUnitId = sold.baseUnitId;
    line.unitConvertValue = sold.unitConvertValue;
    line.promotionActType = sold.promotionActType;
    line.originPriceIncludingTax = sold.originPriceIncludingTax;
    line.goodTaxRate = sold.goodTaxRate;
    line.returnNums = sold.returnNums;
    line.taxType = sold.goodsTaxType;
    // Mirrors the id of the tax type record and stays unset when the line has no such record.
    if (sold.goodsTaxType) line.taxTypeId = sold.goodsTaxType->id;
    return line;
}

// The fields not named here, such as id and channelType, stay unset and are written as null.
SettlementVo SettlementVo::fromOrderSettlement(const OrderDetailSettlementList& payment) {
    return SettlementVo{
        .paymentType = payment.paymentType,
        .paymentTypeDesc = payment.paymentTypeDesc,
        .amount = payment.amount,
        .paymentStage = payment.paymentStage,
        .timeSecStr = payment.timeSecStr,
    };
}

bool isPresaleOrderLine(const OrderDetailInfoList& line) {
    return line.promotionActType == kServerOrderPresaleActType;
}

}  // namespace data_module
