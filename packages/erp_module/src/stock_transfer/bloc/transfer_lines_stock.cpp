/*
 * Asks for the stock of all given lines in one request and turns the answer into a lookup table.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_lines_stock.h"

#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

QCoro::Task<std::optional<TransferStockMap>> loadTransferLinesStock(
    std::shared_ptr<zq_http_kit::ApiService> api, std::vector<OrderGoodsInfoEntity> lines,
    int64_t warehouseId, core_module::BlocAlive alive) {
    // The coroutine holds its own shared pointer, so the client stays alive while the request is
    // awaited.
    if (!api) co_return std::nullopt;
    std::vector<GoodsStockVo> queries;
    // A line whose specification id is not set is still queried, with id 0.
    for (const auto& line : lines)
        queries.push_back(
            {.goodSpecificsInfoId = line.goodSpecificsInfoId.isSet() ? *line.goodSpecificsInfoId : 0,
             .multiUnitInfoId = line.multiUnitInfoId,
             .warehouseId = warehouseId});
    auto request = getGoodsStock(*api, std::move(queries));
    const auto result = co_await std::move(request);
    if (result.isLeft()) {
        // Only the message depends on the bloc being alive; the failure answers nothing either
        // way.
        if (alive) core_module::showToast(QString::fromStdString(result.left().message));
        co_return std::nullopt;
    }
    // A successful answer without a list is treated as an empty list, not as a failure.
    co_return availableStockTable(result.right().value_or(List<GoodsStockEntity>{}));
}

}  // namespace erp_module
