/*
 * Sends one queued visit photo to the server and settles what becomes of its file and its row.
 * upload() resolves the row's path to a regular file in the upload folder, awaits the request, and
 * on failure uses the error code to choose between keeping the photo for another try and dropping
 * it. On success it deletes the file but leaves the row alone, answering true to its caller.
 * Workers differ in their type number alone.
 */
#include "erp_module/src/visit/image_sync_worker/visit_image_sync_worker.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "erp_module/src/visit/vo/visit_photo_paths.h"
#include "zq_http_kit/src/api_service.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace erp_module {

namespace {

// The server gives these photos up for good (the sub-task or its visit is gone).
constexpr std::array<std::string_view, 3> kVisitImageDropCodes{"122000040", "120000032", "120000038"};

std::string visitImageTrimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void visitImageDropRow(const core_module::PavuUploadFile& row) {
    // A row without an id cannot be addressed in the store, so there is nothing to delete.
    if (!row.id) return;
    if (auto store = core_module::DI::tryGet<core_module::UploadFileStore>()) store->deleteById(*row.id);
}

// The photo's file in the upload folder: only a plain name there is ever read.
QString visitImageFile(const core_module::PavuUploadFile& row) {
    const auto name = uploadFolderPhotoName(visitImageTrimmed(row.path));
    if (!name) return {};
    // No separator is added, so the base folder has to end with one.
    const QString path = core_module::UploadFolders::uploadBaseFolder() + QString::fromStdString(*name);
    // a link is refused, never followed: it could lead to any file of the system
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(QFile::encodeName(path).toStdString(), ec);
    // A missing file, a folder or a failed status query gives an empty path, which upload() takes
    // as "no photo".
    return !ec && status.type() == std::filesystem::file_type::regular ? path : QString();
}

}  // namespace

VisitImageSyncWorker::VisitImageSyncWorker(int type, std::shared_ptr<zq_http_kit::ApiService> api)
    : type_(type), api_(std::move(api)) {}

QCoro::Task<bool> VisitImageSyncWorker::upload(core_module::PavuUploadFile file) {
    const std::string subTaskId = file.ext.value_or("");
    const QString photo = visitImageFile(file);
    if (photo.isEmpty()) {
        core_module::app_log::warn(
            QStringLiteral("visit photo of sub-task %1 is not in the upload folder: %2")
                .arg(QString::fromStdString(subTaskId), QString::fromStdString(file.path)));
        visitImageDropRow(file);
        co_return false;
    }
    // A given service wins; otherwise DI is asked at each upload, so the worker can be created
    // before the service is registered.
    auto api = api_ ? api_ : core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Row and file both stay, so a later try can still send the photo.
    if (!api) co_return false;
    auto sending = api->updateVisitImage(photo.toStdString(), subTaskId, file.path);
    const auto result = co_await std::move(sending);
    if (result.isRight()) {
        // Deleted after the server has accepted it; any earlier and a failed request would lose
        // the photo.
        QFile::remove(photo);
        co_return true;
    }
    const auto& code = result.left().code;
    // Any other code keeps row and file for another try.
    if (std::find(kVisitImageDropCodes.begin(), kVisitImageDropCodes.end(), code) ==
        kVisitImageDropCodes.end())
        co_return false;
    core_module::app_log::warn(QStringLiteral("visit photo of sub-task %1 refused for good (%2): %3")
                                   .arg(QString::fromStdString(subTaskId), QString::fromStdString(code),
                                        QString::fromStdString(file.path)));
    // The row goes before the file: if the work stops in between, a stray file is left, not a row
    // that points to nothing.
    visitImageDropRow(file);
    QFile::remove(photo);
    co_return true;
}

void registerVisitImageSyncWorkers(core_module::FileSyncManager& manager) {
    for (const int type : VisitImageSyncWorker::kTypes)
        manager.addWorker(std::make_shared<VisitImageSyncWorker>(type));
}

}  // namespace erp_module
