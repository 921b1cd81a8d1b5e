/*
 * Pulls the store's changed goods page by page, writes them to the store database and afterwards
 * merges the goods search indexes. doWork hands runCursorPull the callbacks for requesting,
 * writing and logging a page. A written page raises hasNewData, which then decides whether the
 * merge is run. The store database is held from before the pull until after the merge.
 */
#include "data_module/src/sync_worker/worker/goods_worker.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/goods_pull_api.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/sync_worker/worker/goods_pull_body.h"
#include "data_module/src/sync_worker/worker/pulled_rows.h"
#include "data_module/src/sync_worker/worker/store_cursor.h"
#include "data_module/src/sync_worker/worker_manager/cursor_pull.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

namespace {

using GoodsPageAnswer = core_module::Either<std::string, CursorPage<GoodsEntity>>;

// Uses the same request body as the price and publish status pull but another endpoint. A missing
// client comes back as a failed answer, like a request error.
QCoro::Task<GoodsPageAnswer> requestGoodsPage(int64_t storeId, CursorPageRequest request) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) co_return core_module::Left<std::string>{"no http client"};
    auto answer = co_await pullGoodsPage(*api, goodsPullBody(storeId, request));
    co_return cursorPageOf<GoodsEntity>(std::move(answer));
}

// An absent status compares unequal to 1, so it reads as off the shelf.
std::string goodsStatusText(const std::optional<int64_t>& publishStatus) {
    return publishStatus == 1 ? "已上架" : "已下架";
}

// Gives one line per item with no line break after the last, and an empty text for no goods. An
// item without goods data still gets its line, with "null" for name and id.
std::string goodsWriteLogs(const std::vector<GoodsEntity>& goods) {
    std::string lines;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const auto& spu = goods[i].spuData;
        if (i) lines += '\n';
        lines += "商品名称: " + (spu && spu->name ? *spu->name : std::string("null")) + " 商品goodsId: " +
                 (spu && spu->goodsId ? std::to_string(*spu->goodsId) : std::string("null")) + " 状态：" +
                 goodsStatusText(spu ? spu->publishStatus : std::nullopt);
    }
    return lines;
}

}  // namespace

QCoro::Task<bool> GoodsWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    // Reset at the start because the merge below reads it; a value left from an earlier run would
    // cause a merge with nothing new written.
    hasNewData = false;
    const int64_t storeId = manager->storeId();
    const std::string store = std::to_string(storeId);
    CursorPull<GoodsEntity, int> pull;
    pull.label = "商品同步随机数: ";
    keepCursorInStoreSyncTime(pull, "good_time", storeId);
    pull.requestPage = [storeId](CursorPageRequest request) { return requestGoodsPage(storeId, request); };
    // The id sits in the nested goods data, so an item without that data has no id to offer the
    // cursor.
    pull.recordId = [](const GoodsEntity& goods) -> std::optional<int64_t> {
        return goods.spuData ? goods.spuData->id : std::nullopt;
    };
    pull.cursorAnomalyLine = cursorAnomalyLineOf("商品");
    pull.startLine = [store](const std::optional<std::string>& last) {
        return " 开始请求商品同步接口 lastUpdateTime: " + last.value_or("null") + " storeId: " + store;
    };
    pull.failureLine = " 获取离线商品数据失败: ";
    pull.failureEndLine = " 商品同步失败，接口失败或者定时任务关闭";
    pull.checkLines = {{CursorPullCheck::noRecords, " 商品同步结束，商品数据为空"},
                       {CursorPullCheck::noServerTime, " 商品同步结束，商品同步时间戳为空 storeId: " + store},
                       {CursorPullCheck::noDatabase, " 商品同步结束，数据库未初始化 storeId: " + store},
                       {CursorPullCheck::databaseClosed, " 商品同步结束，数据库已关闭 storeId: " + store}};
    pull.newestLine = [](const std::string& newest) { return " 商品最新同步时间 updateTime: " + newest; };
    pull.writePage = [storeId](zq_database_kit::Database& db, const std::vector<GoodsEntity>& goods) {
        return writeGoodsWithinTextLimit(db, storeId, goods);
    };
    // Any page whose write succeeded raises the flag, whatever count it reports; the publish
    // status worker instead looks for at least one written item. The logged number is the size of
    // the page, not the count returned by the write.
    pull.pageLine = [this, store](const std::optional<int>& written, const std::vector<GoodsEntity>& goods) {
        const std::string common = "storeId: " + store + ", 商品数量: " + std::to_string(goods.size());
        if (!written) return " 商品数据写入失败 " + common;
        hasNewData = true;
        return " 商品数据写入成功 " + common + " logs: " + goodsWriteLogs(goods);
    };
    // The run's answer follows "stored" alone; the written count and newest time serve the log
    // line.
    pull.finish = [store](bool stored, std::size_t written, const std::string& newest) {
        const std::string common =
            "storeId: " + store + ", updateTime: " + newest + ", 商品数量: " + std::to_string(written);
        if (!stored) return CursorPullOutcome{" 商品数据和时间戳更新失败 " + common, false};
        return CursorPullOutcome{" 商品数据和时间戳更新成功 " + common, true};
    };
    // Taken while the manager pointer is still valid, since the call below moves it away. The
    // shared pointer also keeps this database object alive for the merge after the pull.
    const auto storeDatabase = manager->storeDatabase();
    const StorePullCache cache(storeDatabase);
    auto task = runCursorPull(std::move(manager), std::static_pointer_cast<AbsWorker>(shared_from_this()),
                              std::move(pull));
    // The result is kept aside because the merge depends on hasNewData and not on success: if the
    // first page is written and the second request fails, the first page's index pieces are still
    // merged. The connection is checked again at that point, as it may have closed during the
    // pull.
    const bool pulled = co_await task;
    // here on the worker, the pieces the written pages left in the search indexes cost no page a wait
    if (hasNewData && storeDatabase && storeDatabase->connection() && storeDatabase->connection()->isOpen())
        GoodsTable::mergeSearchIndexes(*storeDatabase->connection());
    // The merge has no say in the answer, which stays that of the pull.
    co_return pulled;
}

}  // namespace data_module
