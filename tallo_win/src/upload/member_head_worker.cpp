/*
 * Runs one queued member photo through three steps: read the member id, upload the file, record
 * the stored path on the member. Any step that fails ends the run with false, and nothing is
 * undone, so a retry after a failed record uploads the file again.
 */
#include "tallo_win/src/upload/member_head_worker.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "tallo_win/src/sync_bridge.h"
#include "tallo_win/src/upload/upload_random_name.h"

namespace tallo_win {

QCoro::Task<bool> MemberHeadWorker::upload(core_module::PavuUploadFile file) {
    bool isNumber = false;
    const QString ext = QString::fromStdString(file.ext.value_or(std::string()));
    // The row's ext holds the id, not a file extension: "4711" gives 4711, while "jpg" or a
    // missing value stops here before anything is uploaded.
    const qlonglong memberId = ext.toLongLong(&isNumber);
    if (!isNumber) {
        core_module::app_log::error(QStringLiteral("member photo without a member id: ") + ext);
        co_return false;
    }
    const auto path = resolveFile(file.path);
    if (!path) co_return false;
    auto result = co_await uploadRandomNameFromPath(path->string());
    if (result.isLeft() || !result.right() || !result.right()->filePath) co_return false;
    const QString head = QString::fromStdString(*result.right()->filePath);

    // Looked up per upload; without a registered bridge the photo counts as not done.
    auto bridge = core_module::DI::tryGet<SyncBridge>();
    if (!bridge) co_return false;
    const auto failure = co_await bridge->modifyMemberHead(memberId, head);
    if (failure) {
        core_module::app_log::error(
            QStringLiteral("member photo not recorded on member %1: %2").arg(memberId).arg(*failure));
        co_return false;
    }
    co_return true;
}

std::vector<std::shared_ptr<core_module::FileSyncWorker>> posFileSyncWorkers() {
    return {std::make_shared<MemberHeadWorker>()};
}

}  // namespace tallo_win
