#include "data_module/src/vo/orders_form_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

namespace {
constexpr int64_t kOrdersFormNucleus = 2;
constexpr int64_t kOrdersFormVersionCode = 1;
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
    form.isTaxFree = m.integerIfIntegerElse0("isTaxFree");
    form.uploadAt = m.textIfText("uploadAt");
    form.serverTime = m.textIfText("serverTime");
    form.peopleId = m.integerIfInteger("peopleId");
    form.refundType = m.integerIfInteger("refundType");
    form.originGoodTaxAmount = m.textIfText("originGoodTaxAmount");
    form.pointDeductPoints = m.integerIfInteger("pointDeductPoints");
    form.pointDeductAmount = m.textIfText("pointDeductAmount");
    form.pointDeductRuleId = m.integerIfInteger("pointDeductRuleId");
    form.orderType = m.integerIfInteger("orderType");
    form.pointEarnPoints = m.integerIfInteger("pointEarnPoints");
    form.paidAmount = m.castToText("paidAmount");
    form.paymentStatus = m.integerIfInteger("paymentStatus");
    form.orderStatus = m.integerIfInteger("orderStatus");
    form.paymentRequestId = m.castToText("paymentRequestId");
    // a stored sale is uploaded again from this body: a part-paid or credit sale needs these back
    form.paidDepositAmount = m.textIfText("paidDepositAmount");
    form.balanceDueAmount = m.textIfText("balanceDueAmount");
    return form;
}

}  // namespace vo_rules

VoResult<OrdersFormVo> OrdersFormVo::fromJson(const json::Json& map) {
    return vo_rules::caught(vo_rules::readOrdersFormVo, map);
}

json::Json OrdersFormVo::toJson() const {
    using json::Json;
    using vo_rules::orNull;
    using vo_rules::put;
    Json map = Json::object();
    // room for every key at once: a growing map copies its entries whole (their keys are const)
    map.get_ref<Json::object_t&>().reserve(45);
    put(map, "id", orNull(id));
    put(map, "paidDepositAmount", orNull(paidDepositAmount));
    if (paidAmount) put(map, "paidAmount", *paidAmount);
    put(map, "balanceDueAmount", orNull(balanceDueAmount));
    put(map, "paymentStatus", orNull(paymentStatus));
    put(map, "orderStatus", orNull(orderStatus));
    put(map, "paymentRequestId", orNull(paymentRequestId));
    put(map, "userId", orNull(userId));
    put(map, "enterpriseId", orNull(enterpriseId));
    put(map, "customerId", orNull(customerId));
    put(map, "couponId", orNull(couponId));
    put(map, "couponAmount", orNull(couponAmount));
    put(map, "retailerId", orNull(retailerId));
    put(map, "shiftId", orNull(shiftId));
    put(map, "shiftHandoverId", orNull(shiftHandoverId));
    put(map, "time", orNull(time));
    put(map, "number", orNull(number));
    put(map, "subNumber", orNull(subNumber));
    put(map, "total", orNull(total));
    put(map, "actualRefundAmount", orNull(actualRefundAmount));
    put(map, "discount", orNull(discount));
    put(map, "excludingTaxDiscount", orNull(excludingTaxDiscount));
    put(map, "taxAmount", orNull(taxAmount));
    put(map, "actual", orNull(actual));
    put(map, "changeAmount", orNull(changeAmount));
    put(map, "data", orNull(data));
    put(map, "status", orNull(status));
    put(map, "nucleus", kOrdersFormNucleus);
    put(map, "gmtCreate", orNull(gmtCreate));
    put(map, "versionCode", kOrdersFormVersionCode);
    put(map, "cashierName", orNull(cashierName));
    put(map, "customer", customer ? customer->toJson() : Json(nullptr));
    put(map, "promotionDiscountAmount", orNull(promotionDiscountAmount));
    put(map, "isTaxFree", orNull(isTaxFree));
    put(map, "uploadAt", orNull(uploadAt));
    put(map, "serverTime", orNull(serverTime));
    put(map, "peopleId", orNull(peopleId));
    put(map, "refundType", orNull(refundType));
    put(map, "validInventory", validInventory);
    put(map, "originGoodTaxAmount", orNull(originGoodTaxAmount));
    put(map, "pointDeductPoints", orNull(pointDeductPoints));
    put(map, "pointDeductAmount", orNull(pointDeductAmount));
    put(map, "pointDeductRuleId", orNull(pointDeductRuleId));
    put(map, "orderType", orNull(orderType));
    put(map, "pointEarnPoints", orNull(pointEarnPoints));
    return map;
}

}  // namespace data_module
