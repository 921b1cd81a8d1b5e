#include "data_module/src/sync_worker/category_tree_job.h"

#include "data_module/src/api/core_api.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/store/category_table.h"
#include "zq_http_kit/src/api_service.h"

#include <string>

namespace data_module {

QCoro::Task<bool> pullCategoryTree(CategoryJobContext context) {
    auto answer = co_await getCategoryTree(*context.api, std::to_string(context.storeId));
    if ((context.stopped && context.stopped()) || answer.isLeft()) co_return false;
    const auto store = context.storeDatabase ? context.storeDatabase() : nullptr;
    if (store) {
        const auto& nodes = answer.right();
        store->call<CategoryTable>()->saveTree(context.storeId, nodes.value_or(List<CategoryNodeEntity>{}));
    }
    co_return true;
}

}  // namespace data_module
