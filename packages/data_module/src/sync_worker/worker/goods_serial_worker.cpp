/*
 * Pulls the store's serial numbers page by page and upserts them into the store database. doWork
 * describes the pull through callbacks: one requests a page, one writes it in chunks, and the
 * others supply ids and log text. runCursorPull drives them and gives the run's answer. The cursor
 * is kept under its own name, "serial_time", apart from those of the goods pulls.
 */
#include "data_module/src/sync_worker/worker/goods_serial_worker.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/serial_pull_api.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/worker/pulled_rows.h"
#include "data_module/src/sync_worker/worker/store_cursor.h"
#include "data_module/src/sync_worker/worker_manager/cursor_pull.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

namespace {

using SerialPageAnswer = core_module::Either<std::string, CursorPage<SerialEntity>>;

QCoro::Task<SerialPageAnswer> requestSerialPage(int64_t storeId, CursorPageRequest request) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) co_return core_module::Left<std::string>{"no http client"};
    // The body is built here and not by goodsPullBody because this endpoint uses other keys, such
    // as retailStoreId for the store and pageSize for the size. A missing cursor part is sent as
    // null.
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["retailStoreId"] = storeId;
    body["lastMaxId"] = request.lastMaxId ? zq_http_kit::Json(*request.lastMaxId) : nullptr;
    body["lastUpdateTime"] = request.lastUpdateTime ? zq_http_kit::Json(*request.lastUpdateTime) : nullptr;
    body["pageSize"] = kCursorPullPageSize;
    body["forceRefresh"] = request.forceRefresh;
    auto answer = co_await getPosInvSerialStock(*api, std::move(body));
    co_return cursorPageOf<SerialEntity>(std::move(answer));
}

std::string serialCommonText(const std::string& store, const std::string& newest, std::size_t count) {
    return "storeId: " + store + ", updateTime: " + newest + ", 序列号数量: " + std::to_string(count);
}

}  // namespace

QCoro::Task<bool> GoodsSerialWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    // The id and its text are read up front: the callbacks capture copies and don't depend on the
    // manager, which is moved into the pull at the end.
    const int64_t storeId = manager->storeId();
    const std::string store = std::to_string(storeId);
    const std::string endLine = " 序列号同步结束，接口失败或者定时任务关闭";
    CursorPull<SerialEntity, std::size_t> pull;
    pull.label = "序列号同步随机数: ";
    keepCursorInStoreSyncTime(pull, "serial_time", storeId);
    pull.requestPage = [storeId](CursorPageRequest request) { return requestSerialPage(storeId, request); };
    pull.recordId = [](const SerialEntity& serial) -> std::optional<int64_t> { return serial.id; };
    pull.cursorAnomalyLine = cursorAnomalyLineOf("序列号");
    // With no stored cursor the line shows "null" as the last time.
    pull.startLine = [](const std::optional<std::string>& last) {
        return " 开始同步序列号离线数据: " + last.value_or("null");
    };
    pull.failureLine = " 获取离线序列号数据失败: ";
    pull.failureEndLine = endLine;
    pull.checkLines = {{CursorPullCheck::noRecords, " 序列号同步结束，数据为空"},
                       {CursorPullCheck::noServerTime, " 序列号同步结束，时间戳为空 storeId: " + store},
                       {CursorPullCheck::noDatabase, " 序列号同步结束，数据库未初始化 storeId: " + store},
                       {CursorPullCheck::databaseClosed, " 序列号同步结束，数据库已关闭 storeId: " + store}};
    pull.newestLine = [](const std::string& newest) { return " 序列号最新同步时间 updateTime: " + newest; };
    // a page larger than asked for still goes in statements of bounded size
    pull.writePage = [storeId](zq_database_kit::Database& db, const std::vector<SerialEntity>& serials) {
        // Each round covers the serials from "from" up to the chunk size. If the chunk size were
        // 100, a page of 250 would be written as 0 to 99, 100 to 199 and 200 to 249. An empty page
        // runs no statement and gives 0.
        for (std::size_t from = 0; from < serials.size(); from += kSerialWriteChunk) {
            // The minimum keeps the end iterator inside the page when the last chunk is short.
            const auto end = serials.begin() +
                             static_cast<std::ptrdiff_t>(std::min(serials.size(), from + kSerialWriteChunk));
            const std::vector<SerialEntity> chunk(serials.begin() + static_cast<std::ptrdiff_t>(from), end);
            // The values travel as arguments beside the SQL text, so both must come from the same
            // piece.
            const auto piece = serialUpsertSql(storeId, chunk);
            db.execute(piece.sql, piece.args);
        }
        // Counts the serials handed to the upsert, not the rows it changed.
        return serials.size();
    };
    // The count in this line comes from the page itself, so it is known even when the write failed
    // and "written" is empty. On success each serial gets a line of its own; a missing number
    // shows as "null", and a state other than 1 reads as off the shelf.
    pull.pageLine = [store](const std::optional<std::size_t>& written,
                            const std::vector<SerialEntity>& serials) {
        const std::string common = "storeId: " + store + ", 序列号数量: " + std::to_string(serials.size());
        if (!written) return " 序列号数据写入失败 " + common;
        std::string logs;
        for (std::size_t i = 0; i < serials.size(); ++i) {
            if (i) logs += '\n';
            logs += "序列号: " + serials[i].number.value_or("null") +
                    " 状态: " + (serials[i].state == 1 ? "已上架" : "已下架");
        }
        return " 序列号数据写入成功 " + common + ", logs: " + logs;
    };
    // The first argument alone decides the run's outcome; the count and the newest time only go
    // into the line.
    pull.finish = [store](bool stored, std::size_t written, const std::string& newest) {
        const std::string common = serialCommonText(store, newest, written);
        if (!stored) return CursorPullOutcome{" 序列号数据和时间戳更新失败 " + common, false};
        return CursorPullOutcome{" 序列号数据和时间戳更新成功 " + common, true};
    };
    // Must be created before the next statement, which moves the manager away and leaves the
    // pointer null. As a local of this coroutine it lives until the pull has finished.
    const StorePullCache cache(manager->storeDatabase());
    auto task = runCursorPull(std::move(manager), std::static_pointer_cast<AbsWorker>(shared_from_this()),
                              std::move(pull));
    co_return co_await task;
}

}  // namespace data_module
