#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "pos_module/src/screen/search_order_filter_data.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

using RefundSerialMap = std::map<int64_t, std::optional<std::vector<RefundSerial>>>;
using RefundPromotionSerialMap = std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>>;
using RefundQuantityMap = std::map<int64_t, std::string>;

// What the desktop refund tab shows: the page of sale orders, the chosen order's refund detail and
// what of it goes back.
struct RefundState {
    static constexpr int64_t kPageSize = 20;

    PAVU_STATE(RefundState);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::vector<data_module::OrderEntity>, orderList);  // the chosen one is `selected`
    PAVU_FIELD(std::optional<data_module::OrderDetailEntity>, orderDetail);
    PAVU_FIELD(int64_t, totalSize) = 0;
    PAVU_FIELD(int64_t, refundType) = 1;           // 1 return and refund, 2 refund only
    PAVU_FIELD(data_module::LocalDateTime, time);  // the refund date
    PAVU_FIELD(bool, isLoading) = false;           // the order list
    PAVU_FIELD(bool, showEtims) = true;
    PAVU_FIELD(int, orderDetailLoadCount) = 0;  // successful detail loads
    PAVU_FIELD(int64_t, pageIndex) = 1;
    PAVU_FIELD(SearchOrderFilterData, searchOrderFilterData);
    PAVU_FIELD(std::optional<int64_t>, selectedGoodsId);
    PAVU_FIELD(RefundQuantityMap, refundQuantityMap);
    PAVU_FIELD(std::string, totalRefundQty) = "0";
    PAVU_FIELD(std::string, couponRefundAmount) = "0";
    PAVU_FIELD(std::string, totalRefundAmount) = "0";
    PAVU_FIELD(RefundSerialMap, totalSerialMap);
    PAVU_FIELD(RefundPromotionSerialMap, promotionSerialMap);

    // "RefundState(pageStatus: DataLoadingStatus.success, ...)"
    QString toString() const;
};

}  // namespace pos_module
