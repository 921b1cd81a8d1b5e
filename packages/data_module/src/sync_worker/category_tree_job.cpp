/*
 * Asks the core API for one store's category tree and hands it to the category table, with the
 * store database looked up only after the answer is in.
 */
#include "data_module/src/sync_worker/category_tree_job.h"

#include "data_module/src/api/core_api.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/store/category_table.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_http_kit/src/api_service.h"

#include <string>

namespace data_module {

QCoro::Task<bool> pullCategoryTree(CategoryJobContext context) {
    auto answer = co_await getCategoryTree(*context.api, std::to_string(context.storeId));
    // The check follows the await because the worker can stop while the request runs; an empty
    // `stopped` counts as still running.
    if ((context.stopped && context.stopped()) || answer.isLeft()) co_return false;
    // no tree (null, or an answer of the wrong shape) keeps the stored one
    if (!answer.right()) {
        logInfo("分类数据格式错误，保留本地数据 storeId: " + std::to_string(context.storeId));
        co_return false;
    }
    const auto store = context.storeDatabase ? context.storeDatabase() : nullptr;
    if (!store) co_return true;
    co_return store->call<CategoryTable>()->saveTree(context.storeId, *answer.right());
}

}  // namespace data_module
