#pragma once

// The cursor pull shared by the goods, publish-status, serial and member workers. Include it
// only in a worker's .cpp.

#include "core_module/src/base/either.h"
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

// The checks after the last page, run in the order the pull lists them; the first that fails
// logs its line and ends the job with false.
enum class CursorPullCheck { noRecords, noServerTime, noDatabase, databaseClosed };

// The outcome line of the write step (after the prefix) and the job's result.
struct CursorPullOutcome {
    std::string line;
    bool result = false;
};

// One cursor pull: where its cursor lives, how a page is asked for, how the records are written
// and its log texts (each logged as prefix + text, the prefix being `label` + nextSyncRandom()).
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
    // Set: a page whose last record has no id ends the job, nothing written, with this line
    // (given the previous lastMaxId and the page's record count), then failureEndLine. Unset:
    // the next page is asked without lastMaxId.
    std::function<std::string(const std::optional<int64_t>& lastMaxId, std::size_t count)> missingIdLine;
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
    // Runs inside the one transaction: writes the records and stores `newest` as the cursor. Its
    // result (not itself optional) goes to finish.
    std::function<Written(zq_database_kit::Database&, const std::vector<Record>&, const std::string& newest)>
        write;
    // Set: the write step opens its own transaction on the database (and must keep records and
    // cursor together); used instead of `write`. Absent: it failed and nothing was kept.
    std::function<std::optional<Written>(zq_database_kit::FxDb&, const std::vector<Record>&,
                                         const std::string& newest)>
        ownWrite;
    // The outcome of the transaction (absent: it failed and nothing of it was kept).
    std::function<CursorPullOutcome(const std::optional<Written>&, const std::vector<Record>&,
                                    const std::string& newest)>
        finish;
};

namespace detail {
inline bool cursorPullDatabaseOpen(const zq_database_kit::FxDb& db) {
    return db.connection() && db.connection()->isOpen();
}
}  // namespace detail

// Runs the pull for the worker. Holds no database pointer across a suspension: the database is
// read from the manager again after the last page and the write runs without suspending.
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

    std::vector<Record> records;
    std::optional<std::string> newest;
    std::optional<int64_t> lastMaxId;
    bool ended = false;
    while (worker->status() != WorkerStatus::die) {
        auto request = pull.requestPage(CursorPageRequest{lastUpdateTime, lastMaxId, worker->forceRefresh()});
        auto answer = co_await request;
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
        if (!nextLastMaxId && pull.missingIdLine) {
            log(pull.missingIdLine(lastMaxId, page.records.size()));
            log(pull.failureEndLine);
            co_return false;
        }
        lastMaxId = nextLastMaxId;
        for (auto& record : page.records) records.push_back(std::move(record));
    }
    if (!ended) {
        log(pull.failureEndLine);
        co_return false;
    }

    // from here to the end nothing suspends: a close cannot land between the check and the write
    auto db = pull.database(*manager);
    for (const auto check : pull.checks) {
        const bool failed =
            (check == CursorPullCheck::noRecords && records.empty()) ||
            (check == CursorPullCheck::noServerTime && (!newest || newest->empty())) ||
            (check == CursorPullCheck::noDatabase && !db) ||
            (check == CursorPullCheck::databaseClosed && db && !detail::cursorPullDatabaseOpen(*db));
        if (failed) {
            log(pull.checkLines[check]);
            co_return false;
        }
    }
    if (!db || !detail::cursorPullDatabaseOpen(*db) || !newest) co_return false;  // a pull that skips a check
    log(pull.newestLine(*newest));
    const std::string cursor = *newest;
    std::optional<Written> written = pull.ownWrite ? pull.ownWrite(*db, records, cursor)
                                                   : zq_database_kit::runInTransactionSafely(
                                                         [&](zq_database_kit::Database& connection) {
                                                             return pull.write(connection, records, cursor);
                                                         },
                                                         *db->connection());
    CursorPullOutcome outcome = pull.finish(written, records, cursor);
    log(outcome.line);
    co_return outcome.result;
}

}  // namespace data_module
