#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_form_fields.h"
#include "data_module/src/entity/order_relation_fields.h"
#include "data_module/src/entity/return_order_entity.h"

namespace data_module {

// One payment of an order in the order record lists.
struct OrderSettlementList {
    PAVU_ENTITY(OrderSettlementList);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, orderId);
    PAVU_FIELD(Opt<int64_t>, paymentType);
    PAVU_FIELD(Opt<std::string>, paymentTypeDesc);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<int64_t>, paymentStage);
    PAVU_FIELD(Opt<std::string>, timeSecStr);
};

// The map of a related order, which both relation records (an order's and an order detail's)
// write: "id", "number", "subNumber", "gmtCreate" in this order, nulls included.
json::Json writeOrderRelation(const Opt<int64_t>& id, const Opt<std::string>& number,
                              const Opt<std::string>& subNumber, const Opt<std::string>& gmtCreate);

// The order an order refers to. The order detail's relation is written in the same form.
struct OrderRelationDTO {
    PAVU_ENTITY(OrderRelationDTO);
    PAVU_ORDER_RELATION_FIELDS;
};

// A POS sale or refund order as the order record pages list it. The server sends total,
// discount, taxAmount, changeAmount and amount as numbers: they are held as exact decimal text
// and written back as numbers with their decimals.
struct OrderEntity {
    PAVU_ENTITY(OrderEntity);
    PAVU_FIELD(Opt<List<OrderSettlementList>>, settlementList);
    PAVU_FIELD(Opt<List<OrderDetailInfoList>>, infoList);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<std::string>, customerNumber);
    PAVU_FIELD(Opt<std::string>, customerName);  // none for a casual customer
    PAVU_FIELD(Opt<std::string>, customerPhone);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<std::string>, retailerName);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);  // date and time: lists group by the part before the blank
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, subNumber);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, taxAmount);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, actualRefundAmount);
    PAVU_FIELD(Opt<std::string>, balanceDueAmount);
    PAVU_FIELD(Opt<std::string>, changeAmount);
    PAVU_ORDER_STATE_FIELDS;
    PAVU_ORDER_STAMP_FIELDS;
    PAVU_FIELD(Opt<OrderRelationDTO>, relationDTO);
    PAVU_FIELD(bool, selected) = false;
    PAVU_FIELD(Opt<int64_t>, refundStatus);
    PAVU_FIELD(Opt<std::string>, refundStatusDesc);
    PAVU_FIELD(Opt<std::string>, refundType);
    PAVU_ORDER_ETIMS_FIELDS;
    PAVU_FIELD(Opt<ReturnOrderEntity>, posSaleReturnOrder);
    PAVU_FIELD(Opt<int64_t>, orderType);                // 3: paid in batches
    PAVU_FIELD(Opt<List<int64_t>>, promotionTypeList);  // holds 5 for a pre-sale order

    static void afterRead(OrderEntity& order, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

// One date of the order history with its orders. The history fills both texts when it builds a
// group; the defaults only stand in for a group read from a map that lacks them.
struct OrderListDataEntity {
    PAVU_ENTITY(OrderListDataEntity);
    PAVU_FIELD(std::string, datetime);
    PAVU_FIELD(std::string, value) = "0";  // the orders' total, decimal text
    PAVU_FIELD(List<OrderEntity>, orders);
};

}  // namespace data_module
