#pragma once

// The cursor pull shared by the goods, publish-status, serial and member workers. Include it
// only in a worker's .cpp.

#include "core_base/src/base/either.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker_manager/abs_worker.h"
#include "data_module/src/sync_worker/worker_manager/worker_ext.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <QCoro/QCoroTask>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace data_module {

class WorkerManager;

inline constexpr int kCursorPullPageSize = 100;

// What one page request carries: the stored cursor (the same on every page), the id that ends
// the previous page (absent on the first) and the worker's force flag.
struct CursorPageRequest {
    std::optional<std::string> lastUpdateTime;
    std::optional<int64_t> lastMaxId;
    bool forceRefresh = false;
};

// One answered page; no records ends the pull.
template <class Record>
struct CursorPage {
    std::optional<std::string> serverTime;
    std::vector<Record> records;
};

// A pull endpoint's answer as a page: its failure's message, or its server time and records.
template <class Record, class Answer>
core_module::Either<std::string, CursorPage<Record>> cursorPageOf(Answer answer) {
    if (answer.isLeft()) return core_module::Left<std::string>{answer.left().message};
    CursorPage<Record> page;
    if (auto& entity = answer.right()) {
        page.serverTime = entity->serverTime;
        if (entity->offlineData) page.records = std::move(*entity->offlineData);
    }
    return core_module::Right<CursorPage<Record>>{std::move(page)};
}

// The checks that end a pull without storing its cursor, each with its own line. The database
// checks also run before each page is written; the others after the last page, in the order the
// pull lists them.
enum class CursorPullCheck { noRecords, noServerTime, noDatabase, databaseClosed };

// The outcome line of the cursor write (after the prefix) and the job's result.
struct CursorPullOutcome {
    std::string line;
    bool result = false;
};

// One cursor pull: where its cursor lives, how a page is asked for, how the records are written
// and its log texts (each logged as prefix + text, the prefix being `label` + nextSyncRandom()).
// Each page is written as it comes, in its own transaction, and dropped; the cursor is stored
// once the last page is in. A run that ends early has written some pages and kept the old
// cursor, so the next run asks for them again: the page writes must be idempotent upserts.
// The hooks must not be coroutine lambdas with captures: requestPage calls a named coroutine.
template <class Record, class Written>
struct CursorPull {
    std::string label;
    // The database of the cursor and the records, read from the manager (null once it exited).
    std::function<std::shared_ptr<zq_database_kit::FxDb>(const WorkerManager&)> database;
    // The stored cursor text; absent when there is no row or no value. May throw.
    std::function<std::optional<std::string>(zq_database_kit::Database&)> readCursor;
    // One page; the left side is the error's message.
    std::function<QCoro::Task<core_module::Either<std::string, CursorPage<Record>>>(CursorPageRequest)>
        requestPage;
    // The id that ends a page, read from its last record.
    std::function<std::optional<int64_t>(const Record&)> recordId;
    // A page whose last record has no id, or an id not after the previous page's, would page
    // again from the same place for ever: the run ends there with this line (the previous
    // lastMaxId, the page's id and record count), then failureEndLine, the page unwritten.
    std::function<std::string(const std::optional<int64_t>& lastMaxId,
                              const std::optional<int64_t>& nextLastMaxId, std::size_t count)>
        cursorAnomalyLine;
    // true: every response with a non-empty serverTime moves the newest time, the final empty
    // page included; false: only pages with records do, an absent one clearing it.
    bool serverTimeFromEveryPage = false;
    std::vector<CursorPullCheck> checks{CursorPullCheck::noRecords, CursorPullCheck::noServerTime,
                                        CursorPullCheck::noDatabase, CursorPullCheck::databaseClosed};
    std::function<std::string(const std::optional<std::string>& lastUpdateTime)> startLine;
    std::string failureLine;  // followed by the error's message, or "true" when the worker was stopped
    std::string failureEndLine;
    std::map<CursorPullCheck, std::string> checkLines;
    std::function<std::string(const std::string& newest)> newestLine;
    // Runs inside the page's transaction and writes its records; the result goes to pageLine.
    std::function<Written(zq_database_kit::Database&, const std::vector<Record>&)> writePage;
    // Set: the page write opens its own transaction (the member upsert); used instead of
    // writePage. Absent: it failed and nothing of the page was kept.
    std::function<std::optional<Written>(zq_database_kit::FxDb&, const std::vector<Record>&)> ownWritePage;
    // The line after each page write (absent: it failed, and the run ends without the cursor).
    std::function<std::string(const std::optional<Written>&, const std::vector<Record>&)> pageLine;
    // Runs inside one transaction after the last page and stores `newest` as the cursor.
    std::function<void(zq_database_kit::Database&, const std::string& newest)> writeCursor;
    // The outcome of the cursor write (`stored` false: it failed), given the records written over
    // the run.
    std::function<CursorPullOutcome(bool stored, std::size_t written, const std::string& newest)> finish;
};

// The cursor-anomaly line of a pull of `subject` (the records' name in its log lines).
inline auto cursorAnomalyLineOf(std::string subject) {
    return [subject = std::move(subject)](const std::optional<int64_t>& lastMaxId,
                                          const std::optional<int64_t>& nextLastMaxId, std::size_t count) {
        return " " + subject + "同步游标异常，停止本轮同步避免无限循环: " +
               cursorAnomalyText(lastMaxId, nextLastMaxId, count);
    };
}

namespace detail {

inline bool cursorPullDatabaseOpen(const zq_database_kit::FxDb& db) {
    return db.connection() && db.connection()->isOpen();
}

// The line of the database check that fails, if one does.
inline std::optional<CursorPullCheck> cursorPullDatabaseFailure(
    const std::shared_ptr<zq_database_kit::FxDb>& db) {
    if (!db) return CursorPullCheck::noDatabase;
    if (!cursorPullDatabaseOpen(*db)) return CursorPullCheck::databaseClosed;
    return std::nullopt;
}

// Writes one page without suspending; absent when the database refused it.
template <class Record, class Written>
std::optional<Written> writeCursorPullPage(CursorPull<Record, Written>& pull, zq_database_kit::FxDb& db,
                                           const std::vector<Record>& records) {
    if (pull.ownWritePage) return pull.ownWritePage(db, records);
    return zq_database_kit::runInTransactionSafely(
        [&](zq_database_kit::Database& connection) { return pull.writePage(connection, records); },
        *db.connection());
}

inline bool cursorPullMovedOn(const std::optional<int64_t>& lastMaxId, const std::optional<int64_t>& next) {
    return next && (!lastMaxId || *next > *lastMaxId);
}

}  // namespace detail

// Runs the pull for the worker. Holds no database pointer across a suspension: the database is
// read from the manager again for each page write and for the cursor write, and neither suspends.
// The next page is asked for as soon as a page has passed its checks, before its write, so at
// most one page is decoded while the next is on its way.
template <class Record, class Written>
QCoro::Task<bool> runCursorPull(std::shared_ptr<WorkerManager> manager, std::shared_ptr<AbsWorker> worker,
                                CursorPull<Record, Written> pull) {
    const std::string prefix = pull.label + std::to_string(nextSyncRandom());
    auto log = [&prefix](const std::string& text) { logInfo(prefix + text); };

    std::optional<std::string> lastUpdateTime;
    {
        auto db = pull.database(*manager);
        if (!db) co_return false;
        auto stored = zq_database_kit::runDbEither([&] {
            const auto connection = db->connection();
            if (!connection) throw std::runtime_error("the database is not open");
            return pull.readCursor(*connection);
        });
        if (stored.isLeft()) co_return false;
        lastUpdateTime = stored.right();
    }
    log(pull.startLine(lastUpdateTime));

    std::size_t written = 0;
    std::optional<std::string> newest;
    std::optional<int64_t> lastMaxId;
    bool ended = false;
    using PageTask = QCoro::Task<core_module::Either<std::string, CursorPage<Record>>>;
    std::optional<PageTask> request;
    if (worker->status() != WorkerStatus::die)
        request.emplace(
            pull.requestPage(CursorPageRequest{lastUpdateTime, lastMaxId, worker->forceRefresh()}));
    while (request) {
        auto answer = co_await *request;
        request.reset();
        if (answer.isLeft() || worker->status() == WorkerStatus::die) {
            log(pull.failureLine + (answer.isLeft() ? answer.left() : std::string("true")));
            break;
        }
        auto page = std::move(answer.right());
        if (pull.serverTimeFromEveryPage && page.serverTime && !page.serverTime->empty())
            newest = page.serverTime;
        if (page.records.empty()) {
            ended = true;
            break;
        }
        if (!pull.serverTimeFromEveryPage) newest = page.serverTime;
        const auto nextLastMaxId = pull.recordId(page.records.back());
        if (!detail::cursorPullMovedOn(lastMaxId, nextLastMaxId)) {
            log(pull.cursorAnomalyLine(lastMaxId, nextLastMaxId, page.records.size()));
            log(pull.failureEndLine);
            co_return false;
        }
        lastMaxId = nextLastMaxId;

        // from the database read to the end of the write nothing suspends
        auto db = pull.database(*manager);
        if (const auto failed = detail::cursorPullDatabaseFailure(db)) {
            log(pull.checkLines[*failed]);
            co_return false;
        }
        // the next page is asked for before this one is written: the server prepares it and the
        // answer arrives meanwhile
        request.emplace(
            pull.requestPage(CursorPageRequest{lastUpdateTime, lastMaxId, worker->forceRefresh()}));
        const auto pageWritten = detail::writeCursorPullPage(pull, *db, page.records);
        log(pull.pageLine(pageWritten, page.records));
        const std::size_t count = page.records.size();
        page.records = {};  // let the page go before the next arrives
        if (!pageWritten) {
            // the answer asked for is awaited and dropped: no request of this run outlives it
            db.reset();
            [[maybe_unused]] auto dropped = co_await *request;
            co_return false;
        }
        written += count;
    }
    if (!ended) {
        log(pull.failureEndLine);
        co_return false;
    }

    // from here to the end nothing suspends: a close cannot land between the check and the write
    auto db = pull.database(*manager);
    for (const auto check : pull.checks) {
        const bool failed =
            (check == CursorPullCheck::noRecords && written == 0) ||
            (check == CursorPullCheck::noServerTime && (!newest || newest->empty())) ||
            (check == CursorPullCheck::noDatabase && !db) ||
            (check == CursorPullCheck::databaseClosed && db && !detail::cursorPullDatabaseOpen(*db));
        if (failed) {
            log(pull.checkLines[check]);
            co_return false;
        }
    }
    if (!db || !detail::cursorPullDatabaseOpen(*db) || !newest) co_return false;  // a pull that skips a check
    if (!isCursorTime(*newest)) {
        // a server time that is no time would be sent back as the cursor of every later run
        log(" serverTime 格式错误，不更新同步时间: " + shortCursorText(*newest));
        co_return false;
    }
    log(pull.newestLine(*newest));
    const std::string cursor = *newest;
    const bool stored = zq_database_kit::runInTransactionSafely(
        [&](zq_database_kit::Database& connection) { pull.writeCursor(connection, cursor); },
        *db->connection());
    CursorPullOutcome outcome = pull.finish(stored, written, cursor);
    log(outcome.line);
    co_return outcome.result;
}

}  // namespace data_module
