/*
 * Pulls the company's members page by page, with the newest update time kept as a cursor in the
 * enterprise database. doWork only fills in a CursorPull: callbacks that read the cursor, request
 * a page, store its members and write the cursor back, plus the log lines for each way the pull
 * can end. runCursorPull then drives those callbacks, and its result becomes the worker's result.
 * The callbacks capture the company and store values by copy, so none of them refers to a local of
 * doWork.
 */
#include "data_module/src/sync_worker/worker/member_worker.h"

#include "data_module/src/api/enterprise_pull_api.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/db/table/enterprise/sync_time_table.h"
#include "data_module/src/entity/member_sync_entity.h"
#include "data_module/src/sync_worker/worker_manager/cursor_pull.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

namespace {

using MemberPageAnswer = core_module::Either<std::string, CursorPage<MemberEntity>>;

// A missing http client is answered as a Left with a text, the same shape as a failed request, so
// the pull needs no separate path for it.
QCoro::Task<MemberPageAnswer> requestMemberPage(CursorPageRequest request) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) co_return core_module::Left<std::string>{"no http client"};
    auto answer =
        co_await incrPullMember(*api, request.forceRefresh, request.lastMaxId, request.lastUpdateTime);
    co_return cursorPageOf<MemberEntity>(std::move(answer));
}

}  // namespace

QCoro::Task<bool> MemberWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    const std::string store = std::to_string(manager->storeId());
    const std::string companyId = manager->companyId();
    const std::string companyName = manager->companyName();
    CursorPull<MemberEntity, bool> pull;
    pull.label = "会员同步随机数: ";
    pull.database = [](const WorkerManager& m) -> std::shared_ptr<zq_database_kit::FxDb> {
        return m.enterpriseDatabase();
    };
    // Without a sync_time row for the company there is no cursor; startLine then logs
    // lastUpdateTime as null.
    pull.readCursor = [companyId](zq_database_kit::Database& db) -> std::optional<std::string> {
        const auto rows = db.rawQuery("SELECT member_time FROM sync_time WHERE company_id = ?", {companyId});
        if (rows.empty()) return std::nullopt;
        return rows.front().value("member_time").toText();
    };
    pull.requestPage = [](CursorPageRequest request) { return requestMemberPage(request); };
    pull.recordId = [](const MemberEntity& member) -> std::optional<int64_t> { return member.id; };
    pull.cursorAnomalyLine = cursorAnomalyLineOf("会员");
    pull.startLine = [store](const std::optional<std::string>& last) {
        return " 开始同步会员数据: lastUpdateTime: " + last.value_or("null") +
               ", lastMaxId: null storeId: " + store;
    };
    pull.failureLine = " 获取会员离线数据失败: ";
    pull.failureEndLine = " 会员同步结束，接口失败或者定时任务关闭";
    pull.checkLines = {
        {CursorPullCheck::noRecords, " 会员同步结束，数据为空"},
        {CursorPullCheck::noServerTime, " 会员同步结束，会员同步时间戳为空 storeId: " + store},
        {CursorPullCheck::noDatabase, " 会员同步结束，企业数据库未初始化 companyId: " + companyId},
        {CursorPullCheck::databaseClosed, " 会员同步结束，企业数据库已关闭 companyId: " + companyId}};
    pull.newestLine = [](const std::string& newest) { return " 会员最新同步时间 updateTime: " + newest; };
    // the member upsert runs its own transaction
    pull.ownWritePage = [companyId, companyName](
                            zq_database_kit::FxDb& db,
                            const std::vector<MemberEntity>& members) -> std::optional<bool> {
        // A missing table and a refused upsert both end as nullopt, which pageLine reports as a
        // failed write. The bool itself carries nothing more: a stored page answers true.
        auto table = db.call<MemberTable>();
        if (!table || !table->upsertPulled(companyId, companyName, members, std::nullopt))
            return std::nullopt;
        return true;
    };
    pull.pageLine = [companyId](const std::optional<bool>& saved, const std::vector<MemberEntity>& members) {
        return (saved ? " 会员数据写入成功 " : " 会员数据写入失败 ") + std::string("companyId: ") +
               companyId + ", 会员数量: " + std::to_string(members.size());
    };
    pull.writeCursor = [companyId](zq_database_kit::Database& db, const std::string& newest) {
        SyncTimeTable::setMemberTime(db, companyId, newest);
    };
    // The stored flag picks the wording and is also handed on in the outcome, so the log line and
    // the result cannot disagree.
    pull.finish = [companyId](bool stored, std::size_t written, const std::string& newest) {
        const std::string common =
            "companyId: " + companyId + ", updateTime: " + newest + ", 会员数量: " + std::to_string(written);
        return CursorPullOutcome{
            (stored ? " 会员数据和时间戳更新成功 " : " 会员数据和时间戳更新失败 ") + common, stored};
    };
    // The manager is moved away here, so everything needed from it was copied into locals at the
    // top. The shared pointer to this worker gives the pull its own hold on it.
    auto task = runCursorPull(std::move(manager), std::static_pointer_cast<AbsWorker>(shared_from_this()),
                              std::move(pull));
    co_return co_await task;
}

}  // namespace data_module
