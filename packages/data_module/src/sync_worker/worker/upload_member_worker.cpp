/*
 * Pushes the company's unpublished members to the server and stores what it returns in their local
 * rows. doWork reads the members from the manager's database and queues one pushOne per member,
 * with at most kMaxConcurrentPushes running at once. A push that fails is logged and its row is
 * left unchanged.
 */
#include "data_module/src/sync_worker/worker/upload_member_worker.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker_manager/run_queued.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

// Where the pushed member is stored: the sync context keeps its enterprise database registered
// after the manager has stopped and dropped its own reference.
std::shared_ptr<EnterpriseDatabase> uploadMemberDatabase(const WorkerManager& manager) {
    auto enterprise = getOrNull<EnterpriseDatabase>();
    if (!enterprise) enterprise = manager.enterpriseDatabase();
    // A registered database may already be closed, so its connection is checked before the caller
    // writes to it.
    if (!enterprise || !enterprise->connection() || !enterprise->connection()->isOpen()) return nullptr;
    return enterprise;
}

void uploadMemberFailed(const MemberEntity& member, const std::string& reason) {
    logInfo("会员数据上传失败: " + json::dumpText(member.toJson()) + "  失败原因：" + reason);
}

}  // namespace

QCoro::Task<bool> UploadMemberWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    logInfo("开始上传会员数据");
    std::vector<MemberEntity> members;
    if (auto enterprise = manager->enterpriseDatabase())
        members = enterprise->call<MemberTable>()->queryUnpublished(manager->companyId());
    std::vector<QueuedJob> pushes;
    // Each job holds its own copy of the member and a share of the manager, independent of the
    // vector here.
    for (auto& member : members) pushes.push_back([manager, member]() { return pushOne(manager, member); });
    auto all = runQueued(kMaxConcurrentPushes, std::move(pushes));
    co_await all;
    // True means the queue has run through, not that each member was accepted.
    co_return true;
}

QCoro::Task<> UploadMemberWorker::pushOne(std::shared_ptr<WorkerManager> manager, MemberEntity member) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) {
        uploadMemberFailed(member, "no http client");
        co_return;
    }
    auto publishing = publishMember(*api, member);
    const auto published = co_await std::move(publishing);
    if (published.isLeft()) {
        uploadMemberFailed(member, published.left().message);
        co_return;
    }
    // Looked up only after the answer arrived, since the manager may have stopped during the wait.
    // Without an open database or a local row id there is nothing to update.
    auto enterprise = uploadMemberDatabase(*manager);
    if (!enterprise || !member.dbID) co_return;
    enterprise->call<MemberTable>()->updateById(*member.dbID, publishedMemberValues(published.right()));
}

}  // namespace data_module
