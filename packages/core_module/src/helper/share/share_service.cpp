#include "core_module/src/helper/share/share_service.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

namespace core_module {

namespace {
std::shared_ptr<ShareService>& shareServiceSlot() {
    static std::shared_ptr<ShareService> service;
    return service;
}
}  // namespace

std::shared_ptr<ShareService> ShareService::instance() {
    auto& slot = shareServiceSlot();
    if (!slot) slot = std::make_shared<DesktopShareService>();
    return slot;
}

void ShareService::setInstance(std::shared_ptr<ShareService> service) {
    shareServiceSlot() = std::move(service);
}

QCoro::Task<ShareResultStatus> DesktopShareService::share(ShareRequest request) {
    if (!request.files.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(request.files.first()).absolutePath()));
    co_return ShareResultStatus::success;
}

QCoro::Task<ShareResultStatus> RecordingShareService::share(ShareRequest request) {
    requests.push_back(std::move(request));
    switch (answer) {
        case Answer::dismissed:
            co_return ShareResultStatus::dismissed;
        case Answer::fail:
            throw std::runtime_error("The share sheet failed");
        case Answer::success:
            break;
    }
    co_return ShareResultStatus::success;
}

}  // namespace core_module
