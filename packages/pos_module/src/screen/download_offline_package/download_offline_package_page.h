#pragma once

#include "core_module/src/base/base_page_state.h"

#include <chrono>
#include <memory>

namespace pos_module {

class DownloadOfflinePackageBloc;
class DownloadOfflinePackageDeskLayout;

// The download dialog over the dashboard. It takes no arguments: it shows the bloc of the open
// dashboard and, once that reports success, removes itself a moment later without a tap.
class DownloadOfflinePackagePage : public core_module::BasePageState {
    Q_OBJECT
public:
    // How long the finished dialog stays before it is removed.
    static constexpr std::chrono::milliseconds kRemovalDelay{350};

    explicit DownloadOfflinePackagePage(QWidget* parent = nullptr);

    DownloadOfflinePackageDeskLayout* layout() const { return layout_; }

private:
    void retry();
    void cancel();

    std::shared_ptr<DownloadOfflinePackageBloc> bloc_;
    DownloadOfflinePackageDeskLayout* layout_ = nullptr;
};

}  // namespace pos_module
