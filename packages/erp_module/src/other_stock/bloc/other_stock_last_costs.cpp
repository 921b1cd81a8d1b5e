/*
 * Completes document lines that lack a unit cost with the last costs known to the server: the
 * mapper picks out the lines to ask about and merges the answer, and the request runs in between.
 */
#include "erp_module/src/other_stock/bloc/other_stock_last_costs.h"

#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

QCoro::Task<std::vector<SkuItem>> fillMissingUnitCosts(zq_http_kit::ApiService& api,
                                                       OtherStockDocumentType type,
                                                       std::vector<SkuItem> items) {
    auto query = OtherStockEditMapper::missingUnitCostQuery(items);
    if (query.empty()) co_return items;
    auto request = listLastCost(api, isOtherStockIn(type), std::move(query));
    const auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return items;
    // A successful answer may carry no list; an empty one then makes withLastCosts return the
    // lines untouched.
    const auto entries = answer.right().value_or(std::vector<OtherStockLastCostEntity>{});
    co_return OtherStockEditMapper::withLastCosts(items, entries);
}

}  // namespace erp_module
