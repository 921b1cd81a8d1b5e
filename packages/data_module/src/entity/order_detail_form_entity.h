#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_form_fields.h"
#include "data_module/src/entity/order_relation_fields.h"

namespace data_module {

// The order an order detail's header relates to; written as an order's relation is.
struct OrderDetailFormRelationDTO {
    PAVU_ENTITY(OrderDetailFormRelationDTO);
    PAVU_ORDER_RELATION_FIELDS;
};

// One batch of an order's payments with its number and payment time. Only the header reads it.
struct RetailPaymentBatchEntity {
    PAVU_ENTITY(RetailPaymentBatchEntity);
    PAVU_FIELD(int64_t, batchNo) = 0;
    PAVU_FIELD(Opt<std::string>, paidAt);
    PAVU_FIELD(List<OrderDetailSettlementList>, settlements);
};

// The header of a POS order detail. taxAmount and amount come as numbers: they are held as exact
// decimal text and written back as numbers with their decimals. The payment batches are read by a
// step of its own: a bad batch fails the header, elements that are no map are skipped.
struct OrderDetailForm {
    PAVU_ENTITY(OrderDetailForm);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, customerId);  // text, unlike the other ids
    PAVU_FIELD(Opt<std::string>, customerName);
    PAVU_FIELD(Opt<std::string>, customerNumber);
    PAVU_FIELD(Opt<std::string>, customerVatNo);
    PAVU_FIELD(Opt<std::string>, customerEmail);
    PAVU_FIELD(Opt<std::string>, customerPhone);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<std::string>, retailerName);
    PAVU_FIELD(Opt<std::string>, retailerNumber);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, subNumber);
    PAVU_FIELD(Opt<std::string>, refundType);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, excludingTaxDiscount);
    PAVU_FIELD(Opt<std::string>, returnExcludingTaxDiscount);
    PAVU_FIELD(Opt<std::string>, promotionDiscountAmount);
    PAVU_FIELD(Opt<std::string>, taxAmount);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, changeAmount);
    PAVU_ORDER_STATE_FIELDS;
    PAVU_FIELD(Opt<int64_t>, refundStatus);
    PAVU_FIELD(Opt<std::string>, refundStatusDesc);
    PAVU_ORDER_STAMP_FIELDS;
    PAVU_FIELD(Opt<std::string>, returnUserName);
    PAVU_FIELD(Opt<std::string>, returnTime);
    PAVU_FIELD(Opt<std::string>, returnTimeSecStr);
    PAVU_FIELD(Opt<std::string>, returnTotal);
    PAVU_FIELD(Opt<std::string>, actualRefundAmount);
    PAVU_FIELD(Opt<std::string>, returnActual);
    PAVU_FIELD(Opt<std::string>, paidAmount);
    PAVU_FIELD(Opt<std::string>, returnDiscount);
    PAVU_FIELD(Opt<int64_t>, isTaxFree);  // 1 or 0, not a flag
    PAVU_FIELD(Opt<OrderDetailFormRelationDTO>, relationDTO);
    PAVU_FIELD(Opt<List<std::string>>, paymentIdentifier);
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(Opt<std::string>, peopleName);
    PAVU_FIELD(Opt<std::string>, returnDateStr);
    PAVU_ORDER_ETIMS_FIELDS;
    PAVU_FIELD(Opt<EtimsInfoEntity>, etimsInfo);
    PAVU_FIELD(Opt<int64_t>, pointDeductPoints);
    PAVU_FIELD(Opt<std::string>, pointDeductAmount);
    PAVU_FIELD(Opt<int64_t>, pointDeductRuleId);
    PAVU_FIELD(Opt<int64_t>, pointEarnRuleId);
    PAVU_FIELD(Opt<int64_t>, orderType);
    PAVU_FIELD(Opt<int64_t>, pointEarnPoints);
    PAVU_FIELD(Opt<int64_t>, profitMarginEarnPoints);
    PAVU_FIELD(Opt<int64_t>, refundEarnPoints);
    PAVU_FIELD(Opt<int64_t>, refundDeductPoints);
    PAVU_FIELD(Opt<std::string>, refundDeductAmount);
    PAVU_FIELD(Opt<std::string>, paidDepositAmount);
    PAVU_FIELD(Opt<std::string>, balanceDueAmount);
    PAVU_FIELD(List<RetailPaymentBatchEntity>, paymentBatches);  // never null
    PAVU_FIELD(Opt<std::string>, expectedDeliveryTime);
    PAVU_FIELD(Opt<std::string>, expectedDeliveryTimeStr);
    PAVU_FIELD(Opt<std::string>, couponAmount);

    void afterWrite(json::Json& map) const;
};

// The full detail of one POS sale or return order.
struct OrderDetailEntity {
    PAVU_ENTITY(OrderDetailEntity);
    PAVU_FIELD(Opt<OrderDetailForm>, form);
    PAVU_FIELD(Opt<List<OrderDetailInfoList>>, infoList);
    PAVU_FIELD(Opt<List<OrderDetailSettlementList>>, settlementList);
    PAVU_FIELD(Opt<List<OrderDetailSettlementList>>, orderSettlementList);
};

}  // namespace data_module
