#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_entity.h"

namespace data_module {

// One group of the refund screens' order lists: a sale order to refund, or the refunds of one
// date. The screens fill every text when they build a group; the defaults only stand in for a
// group read from a map that lacks them.
struct RefundListDataEntity {
    PAVU_ENTITY(RefundListDataEntity);
    PAVU_FIELD(std::string, datetime);
    PAVU_FIELD(std::string, value) = "0";  // decimal text
    PAVU_FIELD(List<OrderEntity>, orders);
    PAVU_FIELD(std::string, memberName);
    PAVU_FIELD(std::string, orderNumber);
    PAVU_FIELD(std::string, orderId);
    // The goods lines of the group's order. It must be set, to lines or to none, before it is
    // read or written; a map without lines leaves it unset. Read and written after the fields
    // above, as the last key.
    Required<Opt<List<OrderDetailInfoList>>> infoList{"infoList"};

    static void afterRead(RefundListDataEntity& group, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
