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
    OrdersFormVo form;
    form.id = integerIfInteger(map, "id");
    form.userId = integerIfInteger(map, "userId");
    form.enterpriseId = integerIfInteger(map, "enterpriseId");
    form.cashierName = textIfText(map, "cashierName");
    form.customerId = integerIfInteger(map, "customerId");
    form.couponId = integerIfInteger(map, "couponId");
    form.couponAmount = textIfText(map, "couponAmount");
    form.customer = recordIfMap(map, "customer", MemberEntity::fromJson);
    form.retailerId = integerIfInteger(map, "retailerId");
    form.shiftId = asText(map, "shiftId");
    form.shiftHandoverId = asText(map, "shiftHandoverId");
    form.time = textIfText(map, "time");
    form.number = textIfText(map, "number");
    form.subNumber = textIfText(map, "subNumber");
    form.total = textIfText(map, "total");
    form.actualRefundAmount = textIfText(map, "actualRefundAmount");
    form.discount = textIfText(map, "discount");
    form.excludingTaxDiscount = textIfText(map, "excludingTaxDiscount");
    form.taxAmount = textIfText(map, "taxAmount");
    form.actual = textIfText(map, "actual");
    form.changeAmount = textIfText(map, "changeAmount");
    form.data = textIfText(map, "data");
    form.status = asText(map, "status");
    form.gmtCreate = textIfText(map, "gmtCreate");
    form.promotionDiscountAmount = textIfText(map, "promotionDiscountAmount");
    form.isTaxFree = integerIfIntegerElse0(map, "isTaxFree");
    form.uploadAt = textIfText(map, "uploadAt");
    form.serverTime = textIfText(map, "serverTime");
    form.peopleId = integerIfInteger(map, "peopleId");
    form.refundType = integerIfInteger(map, "refundType");
    form.originGoodTaxAmount = textIfText(map, "originGoodTaxAmount");
    form.pointDeductPoints = integerIfInteger(map, "pointDeductPoints");
    form.pointDeductAmount = textIfText(map, "pointDeductAmount");
    form.pointDeductRuleId = integerIfInteger(map, "pointDeductRuleId");
    form.orderType = integerIfInteger(map, "orderType");
    form.pointEarnPoints = integerIfInteger(map, "pointEarnPoints");
    form.paidAmount = castToText(map, "paidAmount");
    form.paymentStatus = integerIfInteger(map, "paymentStatus");
    form.orderStatus = integerIfInteger(map, "orderStatus");
    form.paymentRequestId = castToText(map, "paymentRequestId");
    // a stored sale is uploaded again from this body: a part-paid or credit sale needs these back
    form.paidDepositAmount = textIfText(map, "paidDepositAmount");
    form.balanceDueAmount = textIfText(map, "balanceDueAmount");
    return form;
}

}  // namespace vo_rules

VoResult<OrdersFormVo> OrdersFormVo::fromJson(const json::Json& map) {
    return vo_rules::caught(vo_rules::readOrdersFormVo, map);
}

json::Json OrdersFormVo::toJson() const {
    using json::Json;
    using vo_rules::orNull;
    Json map = Json::object();
    map["id"] = orNull(id);
    map["paidDepositAmount"] = orNull(paidDepositAmount);
    if (paidAmount) map["paidAmount"] = *paidAmount;
    map["balanceDueAmount"] = orNull(balanceDueAmount);
    map["paymentStatus"] = orNull(paymentStatus);
    map["orderStatus"] = orNull(orderStatus);
    map["paymentRequestId"] = orNull(paymentRequestId);
    map["userId"] = orNull(userId);
    map["enterpriseId"] = orNull(enterpriseId);
    map["customerId"] = orNull(customerId);
    map["couponId"] = orNull(couponId);
    map["couponAmount"] = orNull(couponAmount);
    map["retailerId"] = orNull(retailerId);
    map["shiftId"] = orNull(shiftId);
    map["shiftHandoverId"] = orNull(shiftHandoverId);
    map["time"] = orNull(time);
    map["number"] = orNull(number);
    map["subNumber"] = orNull(subNumber);
    map["total"] = orNull(total);
    map["actualRefundAmount"] = orNull(actualRefundAmount);
    map["discount"] = orNull(discount);
    map["excludingTaxDiscount"] = orNull(excludingTaxDiscount);
    map["taxAmount"] = orNull(taxAmount);
    map["actual"] = orNull(actual);
    map["changeAmount"] = orNull(changeAmount);
    map["data"] = orNull(data);
    map["status"] = orNull(status);
    map["nucleus"] = kOrdersFormNucleus;
    map["gmtCreate"] = orNull(gmtCreate);
    map["versionCode"] = kOrdersFormVersionCode;
    map["cashierName"] = orNull(cashierName);
    map["customer"] = customer ? customer->toJson() : Json(nullptr);
    map["promotionDiscountAmount"] = orNull(promotionDiscountAmount);
    map["isTaxFree"] = orNull(isTaxFree);
    map["uploadAt"] = orNull(uploadAt);
    map["serverTime"] = orNull(serverTime);
    map["peopleId"] = orNull(peopleId);
    map["refundType"] = orNull(refundType);
    map["validInventory"] = validInventory;
    map["originGoodTaxAmount"] = orNull(originGoodTaxAmount);
    map["pointDeductPoints"] = orNull(pointDeductPoints);
    map["pointDeductAmount"] = orNull(pointDeductAmount);
    map["pointDeductRuleId"] = orNull(pointDeductRuleId);
    map["orderType"] = orNull(orderType);
    map["pointEarnPoints"] = orNull(pointEarnPoints);
    return map;
}

}  // namespace data_module
