#pragma once

#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// The available stock of the lines' specifications in one warehouse, as the detail and the ship screens
// show it; without stock, the failure's message.
struct TransferLinesStock {
    bool asked = false;  // false without a client: nothing was sent
    std::optional<TransferStockMap> stock;
    QString failure;
};

QCoro::Task<TransferLinesStock> loadTransferLinesStock(std::shared_ptr<zq_http_kit::ApiService> api,
                                                       std::vector<OrderGoodsInfoEntity> lines,
                                                       int64_t warehouseId);

}  // namespace erp_module
