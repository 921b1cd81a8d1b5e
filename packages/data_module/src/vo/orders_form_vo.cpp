/*
 * Converts an order header from JSON and back. Reading goes key by key through VoMap, with
 * fromJson() turning the outcome into a VoResult. Writing has one field list, writeOrdersForm(),
 * which serves both the JSON tree and the direct text, so the two outputs share their keys and
 * order. A new stored field therefore needs a line in the reader, one in the writer and a higher
 * key count.
 */
#include "data_module/src/vo/orders_form_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"
#include "data_module/src/vo/vo_write_rules.h"

namespace data_module {

namespace {
// Neither this value nor the version code has a field in the form: both are written as constants,
// and the reader ignores what a body holds for them.
constexpr int64_t kOrdersFormNucleus = 2;
constexpr int64_t kOrdersFormVersionCode = 1;
// Counts every key writeOrdersForm() can write, "paidAmount" included; a form without it has 44.
constexpr std::size_t kOrdersFormKeys = 45;
}  // namespace

namespace vo_rules {

OrdersFormVo readOrdersFormVo(const Json& map) {
    VoMap m(map);
    OrdersFormVo form;
    form.id = m.integerIfInteger("id");
    form.userId = m.integerIfInteger("userId");
    form.enterpriseId = m.integerIfInteger("enterpriseId");
    form.cashierName = m.textIfText("cashierName");
    form.customerId = m.integerIfInteger("customerId");
    form.couponId = m.integerIfInteger("couponId");
    form.couponAmount = m.textIfText("couponAmount");
    form.customer = m.recordIfMap("customer", MemberEntity::fromJson);
    form.retailerId = m.integerIfInteger("retailerId");
    form.shiftId = m.asText("shiftId");
    form.shiftHandoverId = m.asText("shiftHandoverId");
    form.time = m.textIfText("time");
    form.number = m.textIfText("number");
    form.subNumber = m.textIfText("subNumber");
    form.total = m.textIfText("total");
    form.actualRefundAmount = m.textIfText("actualRefundAmount");
    form.discount = m.textIfText("discount");
    form.excludingTaxDiscount = m.textIfText("excludingTaxDiscount");
    form.taxAmount = m.textIfText("taxAmount");
    form.actual = m.textIfText("actual");
    form.changeAmount = m.textIfText("changeAmount");
    form.data = m.textIfText("data");
    form.status = m.asText("status");
    form.gmtCreate = m.textIfText("gmtCreate");
    form.promotionDiscountAmount = m.textIfText("promotionDiscountAmount");
    // Read by another rule than the other integers, with 0 in the place of a missing value, which
    // matches the default of a new header.
    form.isTaxFree = m.integerIfIntegerElse0("isTaxFree");
    form.uploadAt = m.textIfText("uploadAt");
    form.serverTime = m.textIfText("serverTime");
    form.peopleId = m.integerIfInteger("peopleId");
    form.refundType = m.integerIfInteger("refundType");
    form.originGoodTaxAmount = m.textIfText("originGoodTaxAmount");
    form.pointDeductPoints = m.integerIfInteger("pointDeductPoints");
    form.pointDeductAmount = m.textIfText("pointDeductAmount");
    form.pointDeductRuleId = m.integerIfInteger("pointDeductRuleId");
    // Overwrites the default 1 of a new header, so a body without this key gives a form with no
    // order type, not type 1.
    form.orderType = m.integerIfInteger("orderType");
    form.pointEarnPoints = m.integerIfInteger("pointEarnPoints");
    // Unlike the optional texts around it, this read and that of "paymentRequestId" can fail, and
    // then no form comes back at all.
    form.paidAmount = m.castToText("paidAmount");
    form.paymentStatus = m.integerIfInteger("paymentStatus");
    form.orderStatus = m.integerIfInteger("orderStatus");
    form.paymentRequestId = m.castToText("paymentRequestId");
    // a stored sale is uploaded again from this body: a part-paid or credit sale needs these back
    form.paidDepositAmount = m.textIfText("paidDepositAmount");
    form.balanceDueAmount = m.textIfText("balanceDueAmount");
    // validInventory and the in-memory fields are still at their defaults here. A form with
    // actualAmount set is therefore not equal to its own copy written and read back.
    return form;
}

}  // namespace vo_rules

VoResult<OrdersFormVo> OrdersFormVo::fromJson(const json::Json& map) {
    // The reader returns a bare form and has no way to hand back an error, so it runs inside
    // caught(), which answers a VoResult.
    return vo_rules::caught(vo_rules::readOrdersFormVo, map);
}

namespace {

// The keys in the order the server and the stored bodies have them.
template <class Out>
void writeOrdersForm(const OrdersFormVo& form, Out& out) {
    // Out is either TreeOut or TextOut; both must offer field, fieldIfSet and part. The order of
    // these calls is the order of the keys in the output.
    out.field("id", form.id);
    out.field("paidDepositAmount", form.paidDepositAmount);
    // The one key that may be absent: an unset paidAmount leaves no trace, while an unset
    // balanceDueAmount is still written as null.
    out.fieldIfSet("paidAmount", form.paidAmount);
    out.field("balanceDueAmount", form.balanceDueAmount);
    out.field("paymentStatus", form.paymentStatus);
    out.field("orderStatus", form.orderStatus);
    out.field("paymentRequestId", form.paymentRequestId);
    out.field("userId", form.userId);
    out.field("enterpriseId", form.enterpriseId);
    out.field("customerId", form.customerId);
    out.field("couponId", form.couponId);
    out.field("couponAmount", form.couponAmount);
    out.field("retailerId", form.retailerId);
    out.field("shiftId", form.shiftId);
    out.field("shiftHandoverId", form.shiftHandoverId);
    out.field("time", form.time);
    out.field("number", form.number);
    out.field("subNumber", form.subNumber);
    out.field("total", form.total);
    out.field("actualRefundAmount", form.actualRefundAmount);
    out.field("discount", form.discount);
    out.field("excludingTaxDiscount", form.excludingTaxDiscount);
    out.field("taxAmount", form.taxAmount);
    out.field("actual", form.actual);
    out.field("changeAmount", form.changeAmount);
    out.field("data", form.data);
    out.field("status", form.status);
    out.field("nucleus", kOrdersFormNucleus);
    out.field("gmtCreate", form.gmtCreate);
    out.field("versionCode", kOrdersFormVersionCode);
    out.field("cashierName", form.cashierName);
    // The customer is a record of its own, not a plain value, and so goes through part().
    out.part("customer", form.customer);
    out.field("promotionDiscountAmount", form.promotionDiscountAmount);
    out.field("isTaxFree", form.isTaxFree);
    out.field("uploadAt", form.uploadAt);
    out.field("serverTime", form.serverTime);
    out.field("peopleId", form.peopleId);
    out.field("refundType", form.refundType);
    // The reader does not fill this field, so a header read from a body writes 0 here whatever
    // that body held.
    out.field("validInventory", form.validInventory);
    out.field("originGoodTaxAmount", form.originGoodTaxAmount);
    out.field("pointDeductPoints", form.pointDeductPoints);
    out.field("pointDeductAmount", form.pointDeductAmount);
    out.field("pointDeductRuleId", form.pointDeductRuleId);
    out.field("orderType", form.orderType);
    out.field("pointEarnPoints", form.pointEarnPoints);
}

}  // namespace

json::Json OrdersFormVo::toJson() const {
    // The key count is passed up front; the text output below needs none, as it writes straight
    // into the caller's writer.
    vo_rules::TreeOut out(kOrdersFormKeys);
    writeOrdersForm(*this, out);
    return out.take();
}

void OrdersFormVo::writeJsonText(zq_json_kit::JsonTextWriter& writer) const {
    vo_rules::TextOut out(writer);
    writeOrdersForm(*this, out);
    // writeOrdersForm() only adds fields, so ending the object is left to this method, after the
    // last field.
    out.close();
}

}  // namespace data_module
