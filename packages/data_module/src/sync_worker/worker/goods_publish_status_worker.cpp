/*
 * Pulls price and publish status changes for one store by describing the work to a generic cursor
 * pull. The callbacks set in doWork request a page, name each record's id, write the page and word
 * the log lines; runCursorPull drives them. The write reports which items were written and which
 * were skipped, and that report feeds both the log text and hasNewData, which tells whether the
 * run changed any goods.
 */
#include "data_module/src/sync_worker/worker/goods_publish_status_worker.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/goods_pull_api.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/worker/goods_pull_body.h"
#include "data_module/src/sync_worker/worker/pulled_rows.h"
#include "data_module/src/sync_worker/worker/store_cursor.h"
#include "data_module/src/sync_worker/worker_manager/cursor_pull.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

namespace {

using PublishPageAnswer = core_module::Either<std::string, CursorPage<GoodsPosPullSpuItem>>;

// The answer is turned into a cursor page here, so the pull deals with one page type whatever the
// endpoint returns. The local client pointer keeps the client alive across the await.
QCoro::Task<PublishPageAnswer> requestPublishPage(int64_t storeId, CursorPageRequest request) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    // A missing client is reported as a failed answer, so it takes the same path as a request
    // error.
    if (!api) co_return core_module::Left<std::string>{"no http client"};
    auto answer = co_await pullPriceAndPublishPage(*api, goodsPullBody(storeId, request));
    co_return cursorPageOf<GoodsPosPullSpuItem>(std::move(answer));
}

// Builds the tail of a page's success line. With two items written and ids 7 and 9 skipped, it
// starts "，写入 2 条，本地无商品跳过 2 条 goodIds: 7,9" and then lists the written items, one per line. Either
// part is left out when its list is empty.
std::string publishWriteLine(const AppliedPulledSpus& applied) {
    std::string line = "，写入 " + std::to_string(applied.written.size()) + " 条";
    if (!applied.skipped.empty()) {
        line += "，本地无商品跳过 " + std::to_string(applied.skipped.size()) + " 条 goodIds: ";
        for (std::size_t i = 0; i < applied.skipped.size(); ++i)
            line += (i ? "," : "") + std::to_string(applied.skipped[i]);
    }
    if (!applied.written.empty()) {
        line += " logs: ";
        for (std::size_t i = 0; i < applied.written.size(); ++i) {
            const auto& spu = applied.written[i].spuData;
            if (i) line += '\n';
            // Status 1 reads as on the shelf; another status, or missing goods data, reads as off.
            // A missing name or id is printed as "null".
            line += "商品名称: " + (spu && spu->name ? *spu->name : std::string("null")) + " goodsId: " +
                    (spu && spu->goodsId ? std::to_string(*spu->goodsId) : std::string("null")) +
                    " 状态: " + (spu && spu->publishStatus == 1 ? "已上架" : "已下架");
        }
    }
    return line;
}

}  // namespace

QCoro::Task<bool> GoodsPublishStatusWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    // Cleared first, so a flag set by an earlier run of this worker can't be taken for a result of
    // this one.
    hasNewData = false;
    const int64_t storeId = manager->storeId();
    const std::string store = std::to_string(storeId);
    CursorPull<GoodsPosPullSpuItem, AppliedPulledSpus> pull;
    pull.label = "上下架同步随机数: ";
    // the cursor moves even when every item was skipped
    keepCursorInStoreSyncTime(pull, "good_publish_status", storeId);
    pull.requestPage = [storeId](CursorPageRequest request) { return requestPublishPage(storeId, request); };
    // the reader gives 0 for an absent id
    pull.recordId = [](const GoodsPosPullSpuItem& item) -> std::optional<int64_t> {
        if (item.id == 0) return std::nullopt;
        return item.id;
    };
    pull.cursorAnomalyLine = cursorAnomalyLineOf("上下架");
    pull.serverTimeFromEveryPage = true;
    // This pull names its checks itself, while the goods and serial pulls set only the lines for
    // them.
    pull.checks = {CursorPullCheck::noServerTime, CursorPullCheck::noDatabase,
                   CursorPullCheck::databaseClosed, CursorPullCheck::noRecords};
    pull.startLine = [store](const std::optional<std::string>& last) {
        return " 开始请求上下架同步 lastUpdateTime: " + last.value_or("null") + " storeId: " + store;
    };
    pull.failureLine = " 获取上下架数据失败: ";
    pull.failureEndLine = " 上下架同步失败，接口失败或定时任务关闭";
    pull.checkLines = {{CursorPullCheck::noServerTime, " 上下架同步结束，serverTime 为空 storeId: " + store},
                       {CursorPullCheck::noDatabase, " 上下架同步结束，数据库未初始化 storeId: " + store},
                       {CursorPullCheck::databaseClosed, " 上下架同步结束，数据库已关闭 storeId: " + store},
                       {CursorPullCheck::noRecords, " 上下架同步结束，数据为空"}};
    pull.newestLine = [](const std::string& newest) { return " 上下架最新同步时间 updateTime: " + newest; };
    pull.writePage = [storeId](zq_database_kit::Database& db, const std::vector<GoodsPosPullSpuItem>& items) {
        return applyPulledSpus(db, true, items, storeId);
    };
    // An empty optional means the page's write failed, and the flag stays as it was. A page whose
    // items were all skipped counts as a successful write but doesn't raise the flag, since no
    // goods changed.
    pull.pageLine = [this, store](const std::optional<AppliedPulledSpus>& applied,
                                  const std::vector<GoodsPosPullSpuItem>&) {
        if (!applied) return " 上下架写入失败 storeId: " + store;
        if (!applied->written.empty()) hasNewData = true;
        return " 上下架写入成功 storeId: " + store + publishWriteLine(*applied);
    };
    pull.finish = [store](bool stored, std::size_t, const std::string&) {
        if (!stored) return CursorPullOutcome{" 上下架与时间戳更新失败 storeId: " + store, false};
        return CursorPullOutcome{" 上下架与时间戳更新成功 storeId: " + store, true};
    };
    // The manager is moved away here, so the callbacks hold their own copies of the store id and
    // its text.
    auto task = runCursorPull(std::move(manager), std::static_pointer_cast<AbsWorker>(shared_from_this()),
                              std::move(pull));
    co_return co_await task;
}

}  // namespace data_module
