#pragma once

#include "core_base/src/ui/file_picker/cache/file_sync_worker.h"

#include <array>
#include <memory>

namespace core_module {
class FileSyncManager;
}
namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// Uploads the photos of one visit sub-task kind after the visit, each row's photo streamed from
// its file in the upload folder, naming the sub-task ("ext") and the photo's local name ("path").
// A photo's file is deleted once its row is done or dropped.
class VisitImageSyncWorker : public core_module::FileSyncWorker {
public:
    // Store photos, goods display, photos with a second list, feedback, custom form.
    static constexpr std::array<int, 5> kTypes{1, 2, 3, 4, 6};

    // The ApiService of DI when none is given.
    explicit VisitImageSyncWorker(int type, std::shared_ptr<zq_http_kit::ApiService> api = nullptr);

    int type() const override { return type_; }
    // True: uploaded, or refused for good by the server (the row is dropped). False: try again
    // later, or the row names no photo of the upload folder (dropped, logged with its sub-task).
    QCoro::Task<bool> upload(core_module::PavuUploadFile file) override;

private:
    int type_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

// Registers one worker per visit photo kind; the ERP dashboard calls it before the manager's init.
void registerVisitImageSyncWorkers(core_module::FileSyncManager& manager);

}  // namespace erp_module
