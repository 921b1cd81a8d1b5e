#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// The available stock of the lines' specifications in one warehouse, as the detail and the ship screens
// show it. Nothing without a client or after a failure, whose message is shown while the bloc is open.
QCoro::Task<std::optional<TransferStockMap>> loadTransferLinesStock(
    std::shared_ptr<zq_http_kit::ApiService> api, std::vector<OrderGoodsInfoEntity> lines,
    int64_t warehouseId, core_module::BlocAlive alive);

}  // namespace erp_module
