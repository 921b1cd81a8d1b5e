#pragma once

#include "data_module/src/vo/orders_form_vo.h"
#include "data_module/src/vo/pos_info_vo.h"
#include "data_module/src/vo/settlement_vo.h"
#include "data_module/src/vo/vo_read_error.h"
#include "zq_database_kit/src/database/db_value.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

struct OrderDetailEntity;

// How a stored body is read back (outside OrdersVo: GCC takes no `= {}` of a nested struct with
// default member initialisers inside its enclosing class).
struct OrdersVoReadOptions {
    bool includePosInfoList = true;  // false: the goods lines stay none
};

// The body of one POS document, a sale or a refund: sent to the server as it is written here,
// or kept as the "meta" of a row of the local "order" table until the order upload sends it.
struct OrdersVo {
    using ReadOptions = OrdersVoReadOptions;

    std::optional<OrdersFormVo> form;
    std::optional<std::vector<PosInfoVo>> posInfoList;
    std::optional<std::vector<SettlementVo>> settlementList;
    std::optional<int64_t> savedId;  // in memory only: the saved refund document's server id

    // Fails on the shapes this system never writes (see the part readers), never throws.
    static VoResult<OrdersVo> fromJson(const nlohmann::ordered_json& map, ReadOptions options = {});
    // "form", "posInfoList", "settlementList", null for none.
    nlohmann::ordered_json toJson() const;
    // The same map's compact text (json::dumpText of toJson()), written straight from the fields:
    // what is stored and sent, without the tree.
    std::string toJsonText() const;
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;

    // A row of the local "order" table: "meta" must be the text of a JSON object.
    static VoResult<OrdersVo> fromOrderRow(const zq_database_kit::DbRow& row, ReadOptions options = {});
    // "store_id", "shift_id", "order_no", "receipt_no", "meta", "is_sync" (0), "request_id" (the
    // header's "paymentRequestId", null when none or empty); the database fills "id" and the
    // timestamps.
    zq_database_kit::DbRow toOrderRow(int64_t storeId) const;

    // A document the server holds, turned back into a body for its receipt. `status` is the desk
    // code of the kind ("1" a sale, anything else a refund); a null detail gives a header of
    // fallbacks with an empty customer. Never fails.
    static OrdersVo fromOrderDetail(std::string_view status, const OrderDetailEntity* detail);
    // The shift found for the document: its "shift_id", as text, becomes the header's "shiftId"
    // and "shiftHandoverId". No shift, no "shift_id" or no header: nothing changes.
    void setShiftFrom(const std::optional<JsonMap>& shift);

    bool operator==(const OrdersVo&) const = default;
};

}  // namespace data_module
