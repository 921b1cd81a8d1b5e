#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "pos_module/src/screen/search_order_filter_data.h"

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
// what of it goes back. Equal when every field is.
struct RefundState {
    static constexpr int64_t kPageSize = 20;

    core_module::DataLoadingStatus pageStatus = core_module::DataLoadingStatus::initial;
    std::vector<data_module::OrderEntity> orderList;  // the chosen one is `selected`
    std::optional<data_module::OrderDetailEntity> orderDetail;
    int64_t totalSize = 0;
    int64_t refundType = 1;           // 1 return and refund, 2 refund only
    data_module::LocalDateTime time;  // the refund date
    bool isLoading = false;           // the order list
    bool showEtims = true;
    int orderDetailLoadCount = 0;  // successful detail loads
    int64_t pageIndex = 1;
    SearchOrderFilterData searchOrderFilterData;
    std::optional<int64_t> selectedGoodsId;
    RefundQuantityMap refundQuantityMap;
    std::string totalRefundQty = "0";
    std::string couponRefundAmount = "0";
    std::string totalRefundAmount = "0";
    RefundSerialMap totalSerialMap;
    RefundPromotionSerialMap promotionSerialMap;

    bool operator==(const RefundState&) const = default;
    // "RefundState(pageStatus: DataLoadingStatus.success, ...)"
    QString toString() const;
};

}  // namespace pos_module
