#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/download/task_queue.h"
#include "user_module/src/application/upgrade_version/app_upgrade_event.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class Diff;
}
namespace zq_http_kit {
struct APIError;
}
namespace zq_storage_kit {
class KVStorageService;
}

namespace user_module {

class InstallerOpener;

// The one application-wide holder of the version check and of the full-installer upgrade. A check
// asks the server for its offer, hands an offered patch to the patch manager, and shows the upgrade
// dialog by the offer's forced flag and reminder frequency; the dialog's "Upgrade" downloads the
// installer into the Downloads folder, verifies its SHA-256, opens it and fires ExitAppEvent.
// Handlers are not serialised: checks may overlap, and the one-dialog guard keeps them apart.
class AppUpgradeBloc : public core_module::BaseBloc<AppUpgradeEvent, AppUpdateState> {
public:
    static constexpr std::chrono::milliseconds kRetryDelay{5000};

    struct Params {
        std::shared_ptr<zq_storage_kit::KVStorageService> storage;  // the reminder entries
        QString buildNumber;                                        // as the shell holds it
        core_module::Diff* diff = nullptr;  // asked for the runner's patch version; none: 0
        // Hands an offered patch over (new MD5, patch address, patch MD5, version code); not awaited.
        std::function<void(QString, QString, QString, int)> startPatch;
        std::shared_ptr<InstallerOpener> opener;
        std::function<QString()> downloadsFolder;  // empty text: there is none
        zq_extensions_kit::DebounceTimerFactory timers;
    };
    // The application's: storage from DI, the shell's build number, the runner's channel, the
    // patch manager, QDesktopServices, the user's Downloads folder and Qt timers.
    static Params applicationParams();

    explicit AppUpgradeBloc(Params params);
    ~AppUpgradeBloc() override;

    // Starts a silent check with a new completer; completes when that check ended (its dialog closed).
    QCoro::Task<> checkUpdateSilently();
    // Present while a check runs.
    std::shared_ptr<core_module::Completer<void>> checkCompleter() const { return checkCompleter_; }

    bool dialogShowing() const { return dialogShowing_; }
    int dialogShownCount() const { return dialogShownCount_; }
    bool retryPending() const { return retryTimer_ != nullptr; }

private:
    QCoro::Task<> onCheckUpdate(const AppCheckUpdate& event);
    QCoro::Task<> onDownloadEvent(const AppDownloadEvent& event);
    void onProgressChangeEvent(const AppProgressChangeEvent& event);
    void onDownloadFailedEvent(const AppDownloadFailedEvent& event);

    // True when this check set the dialog flag (and its dialog has closed since).
    QCoro::Task<bool> checkUpdate(AppCheckUpdate event);
    QCoro::Task<int> installedVersion();
    QCoro::Task<> onCheckFailed(zq_http_kit::APIError error, bool toastResult);
    QCoro::Task<bool> offerDialog(data_module::UpgradeEntity offer, int installed, bool manual);
    QCoro::Task<> downloadInstaller(data_module::UpgradeEntity offer);
    QCoro::Task<bool> verifyInstaller(QString path, data_module::UpgradeEntity offer);
    void cancelRetry();
    void failDownload();

    Params params_;
    std::shared_ptr<core_module::Completer<void>> checkCompleter_;
    bool dialogShowing_ = false;
    int dialogShownCount_ = 0;
    // At most one retry waits at a time; the check that started it waits with it.
    std::unique_ptr<zq_extensions_kit::DebounceTimer> retryTimer_;
    std::shared_ptr<core_module::Completer<void>> retryWait_;
    // Suspended handlers check it after each wait: the bloc may be gone by then.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
