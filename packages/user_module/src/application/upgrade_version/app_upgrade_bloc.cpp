/*
 * Runs version checks and installer upgrades as coroutines started by events. A check flows from
 * onCheckUpdate through checkUpdate into offerDialog or, on an error, onCheckFailed, and its
 * completer is completed when that chain ends, so waiting for a silent check also waits out its
 * open dialog or the retry it started. The dialog's button comes back in as AppDownloadEvent,
 * which leads through download and verification to opening the installer and leaving the
 * application. A weak_ptr to lifetime_, taken before the waits, tells the long-running handlers
 * whether the bloc still exists.
 */
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/diff/diff.h"
#include "core_module/src/diff/diff_manager.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/api/core_api.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/upgrade_version/installer_download.h"
#include "user_module/src/application/upgrade_version/installer_opener.h"
#include "user_module/src/application/upgrade_version/installer_verifier.h"
#include "user_module/src/application/upgrade_version/upgrade_rules.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/route/app_upgrade_dialog_args.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoro/QCoroFuture>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace user_module {

namespace {

std::shared_ptr<zq_logger_kit::AppLogger> upgradeLogger() {
    return core_module::DI::tryGet<zq_logger_kit::AppLogger>();
}

// A removal failure is logged, never passed on: the download has failed already.
void deleteUpgradeFile(const QString& path) {
    QFile file(path);
    // A file that is already gone counts as deleted, so just a real removal failure reaches the
    // log.
    if (!file.exists() || file.remove()) return;
    if (auto logger = upgradeLogger())
        logger->error(QStringLiteral("删除升级文件失败: ") + file.errorString());
}

}  // namespace

AppUpgradeBloc::Params AppUpgradeBloc::applicationParams() {
    Params params;
    params.storage = core_module::DI::get<zq_storage_kit::KVStorageService>();
    params.buildNumber = config_module::AppFacts::current().buildNumber;
    params.diff = &core_module::Diff::instance();
    params.startPatch = [](QString newMd5, QString url, QString patchMd5, int versionCode) {
        auto task = core_module::DiffManager::instance().download(std::move(newMd5), std::move(url),
                                                                  std::move(patchMd5), versionCode);
        (void)task;  // runs on by itself
    };
    params.opener = std::make_shared<DesktopInstallerOpener>();
    params.downloadsFolder = [] {
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    };
    params.timers = zq_extensions_kit::qtDebounceTimer;
    return params;
}

AppUpgradeBloc::AppUpgradeBloc(Params params) : BaseBloc(AppUpdateState{}), params_(std::move(params)) {
    // onCheckFailed calls the factory without a null test, so an empty one is replaced here. The
    // other callables and pointers in params_ may stay empty; they are tested where they are used.
    if (!params_.timers) params_.timers = zq_extensions_kit::qtDebounceTimer;
    on<AppCheckUpdate>(&AppUpgradeBloc::onCheckUpdate);
    on<AppDownloadEvent>(&AppUpgradeBloc::onDownloadEvent);
    on<AppProgressChangeEvent>(&AppUpgradeBloc::onProgressChangeEvent);
    on<AppDownloadFailedEvent>(&AppUpgradeBloc::onDownloadFailedEvent);
    // Closing the bloc ends a waiting retry too, which releases the check suspended on it.
    disposeBag().add(std::function<void()>([this] { cancelRetry(); }));
}

AppUpgradeBloc::~AppUpgradeBloc() {
    lifetime_.reset();  // a check resumed by the cancelled retry must not touch the bloc
    cancelRetry();
}

QCoro::Task<> AppUpgradeBloc::checkUpdateSilently() {
    if (isClosed()) co_return;  // the check would be dropped and its completer never completed
    // Set before the event is added, so that onCheckUpdate picks up this completer instead of
    // making its own. The local copy is needed because the handler clears the member when the
    // check ends.
    checkCompleter_ = std::make_shared<core_module::Completer<void>>();
    const auto completer = checkCompleter_;
    add(AppCheckUpdate{});
    co_await completer->future();
}

QCoro::Task<> AppUpgradeBloc::onCheckUpdate(const AppCheckUpdate& event) {
    if (!checkCompleter_) checkCompleter_ = std::make_shared<core_module::Completer<void>>();
    const auto taken = checkCompleter_;
    std::weak_ptr<int> alive = lifetime_;
    const bool setDialogFlag = co_await checkUpdate(event);
    // With the bloc gone no member may be touched, but the local completer must still be completed
    // or its waiter would hang.
    if (alive.expired()) {
        taken->complete();
        co_return;
    }
    // A later silent check may have put its own completer here meanwhile; that one must stay.
    if (checkCompleter_ == taken) checkCompleter_.reset();
    // Only the check that raised the flag lowers it: another check's dialog may still be open.
    if (setDialogFlag) dialogShowing_ = false;
    taken->complete();
}

// Takes the higher of the shell's build number and the patch version reported by the runner. An
// error answer counts as no patch: build 120 with patch 125 gives 125, and with a failed query
// 120.
QCoro::Task<int> AppUpgradeBloc::installedVersion() {
    std::optional<int> patched;
    if (params_.diff) {
        const auto answer = co_await params_.diff->versionCode();
        if (answer.isRight()) patched = answer.right();
    }
    co_return installedBuildNumber(params_.buildNumber, patched);
}

QCoro::Task<bool> AppUpgradeBloc::checkUpdate(AppCheckUpdate event) {
    std::weak_ptr<int> alive = lifetime_;
    if (event.withLoading) core_module::ToastUtils::showLoading();
    const int installed = co_await installedVersion();
    if (alive.expired()) co_return false;
    const auto users = core_module::DI::tryGet<UserManager>();
    const QString appName = upgradeAppName(users ? users->application() : std::nullopt);

    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Starts as an error, so that a missing ApiService takes the same path as a failed request.
    zq_http_kit::ApiResult<data_module::UpgradeEntity> result =
        core_module::Left<zq_http_kit::APIError>{zq_http_kit::APIError(std::nullopt, std::nullopt, true)};
    if (api) {
        auto request = data_module::checkVersion(*api, std::to_string(installed), appName.toStdString());
        result = co_await request;
    }
    if (alive.expired()) co_return false;
    if (event.withLoading) core_module::ToastUtils::dismissLoading();

    if (result.isLeft()) {
        co_await onCheckFailed(result.left(), event.toastResult);
        co_return false;
    }
    // The server has answered, so a waiting retry has nothing left to do. Cancelling it also lets
    // the earlier failed check that awaits it finish.
    cancelRetry();

    const data_module::UpgradeEntity offer = result.right().value_or(data_module::UpgradeEntity{});
    const int64_t offered = offeredVersionCode(offer);
    // Handled apart from the installer: one offer may start a patch and show the dialog as well.
    // offersPatch has confirmed that the three optionals dereferenced here hold text.
    if (offersPatch(offer) && params_.startPatch) {
        params_.startPatch(QString::fromStdString(*offer.afterPatchFileMd5),
                           QString::fromStdString(*offer.diffFile),
                           QString::fromStdString(*offer.diffFileMd5), static_cast<int>(offered));
    }
    // Equal versions are not an upgrade: installed 125 with offer 125 falls through. An offer
    // without a version code counts as 0 and can't be newer, as the installed number is at least
    // 0.
    if (installed < offered && offersInstaller(offer)) {
        // Emitted before the dialog is considered, so the state already holds this offer with
        // progress and error flag reset.
        emit(AppUpdateState{offer, 0.0, false});
        co_return co_await offerDialog(offer, installed, event.manual);
    }
    if (event.toastResult)
        core_module::showToast(user_module::UserTexts::current().you_are_using_the_latest_version());
    co_return false;
}

// Reports the error if asked, then arms one silent retry and waits for it to fire or be cancelled.
// The wait keeps the failed check, and with it its completer, open. An error with
// kUpgradeNoRetryCode, or one that meets a retry already pending, ends the check at once.
QCoro::Task<> AppUpgradeBloc::onCheckFailed(zq_http_kit::APIError error, bool toastResult) {
    if (toastResult) core_module::showToast(QString::fromStdString(error.message));
    if (error.code == kUpgradeNoRetryCode) co_return;
    // One pending retry is enough: while the server is away every further failure would
    // otherwise start a chain of its own.
    if (retryTimer_) co_return;
    auto wait = std::make_shared<core_module::Completer<void>>();
    retryWait_ = wait;
    retryTimer_ = params_.timers(kRetryDelay, [this, wait] {
        // Moving the timer out empties retryTimer_ before the new check is added; otherwise a
        // further failure would find a retry pending and the chain would stop.
        auto fired = std::move(retryTimer_);
        retryWait_.reset();
        if (!isClosed()) add(AppCheckUpdate{});
        wait->complete();
    });
    co_await wait->future();
}

void AppUpgradeBloc::cancelRetry() {
    retryTimer_.reset();
    // The move leaves retryWait_ null, so a second call does nothing. The wait is completed last,
    // when both members are already clear for whatever code resumes.
    if (auto wait = std::move(retryWait_)) wait->complete();
}

// Decides whether the dialog is due, records the reminder and stays suspended until the dialog
// closes. True tells onCheckUpdate that this call raised dialogShowing_ and that it must be
// lowered again.
QCoro::Task<bool> AppUpgradeBloc::offerDialog(data_module::UpgradeEntity offer, int installed, bool manual) {
    std::weak_ptr<int> alive = lifetime_;
    const QString key = upgradeReminderKey(installed, offeredVersionCode(offer));
    const int64_t frequency = offer.remindFrequency.value_or(0);
    UpgradeDialogInputs inputs{.manual = manual, .dialogShownCount = dialogShownCount_};
    // upgradeDialogDue looks at the stored entry just for forced flag 1 with frequency 1, so other
    // offers skip the storage read.
    if (offer.forcedUpgrade.value_or(0) == 1 && frequency == 1 && params_.storage) {
        const auto entry = co_await params_.storage->get<qint64>(key);
        if (alive.expired()) co_return false;
        inputs.hasReminderEntry = entry.has_value();
    }
    // Tested after the storage read and set with no wait in between, so of two overlapping checks
    // one gets through.
    if (!upgradeDialogDue(offer, inputs) || dialogShowing_) co_return false;

    dialogShowing_ = true;
    ++dialogShownCount_;
    if (params_.storage) {
        // Written before the dialog opens, so an offer counts as reminded even if the application
        // ends while it is showing. Just the entry's presence is read back; the key, such as
        // 120_125, ties it to one pair of installed and offered versions.
        co_await params_.storage->setValue(key, QVariant::fromValue<qint64>(frequency));
        if (alive.expired()) co_return false;
    }
    auto args = std::make_shared<AppUpgradeDialogArgs>();
    args->onClose = [] {};
    // The dialog can outlive the bloc, so the button tests lifetime_ before using this.
    args->onDownload = [this, alive, offer] {
        if (!alive.expired()) add(AppDownloadEvent{offer});
    };
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // True although nothing was shown: the flag is already raised, and onCheckUpdate lowers it
    // just on true.
    if (!navigator) co_return true;
    auto shown = navigator->push(appUpgradeDialogRoute(std::move(args)));
    co_await shown;
    co_return true;
}

void AppUpgradeBloc::onProgressChangeEvent(const AppProgressChangeEvent& event) {
    emit(state().copyWith({.progress = event.progress}));
}

void AppUpgradeBloc::onDownloadFailedEvent(const AppDownloadFailedEvent&) {
    failDownload();
}

void AppUpgradeBloc::failDownload() {
    // Back to 0.0 with the error flag set; the offer stays in the state, so the same installer can
    // be requested again.
    emit(state().copyWith({.progress = 0.0, .errorFlag = true}));
}

QCoro::Task<> AppUpgradeBloc::onDownloadEvent(const AppDownloadEvent& event) {
    // Clears the error of an earlier attempt before the first progress is announced, so a retry
    // doesn't start out as failed.
    emit(state().copyWith({.errorFlag = false}));
    add(AppProgressChangeEvent{kUpgradeStartProgress});
    co_await downloadInstaller(event.entity);
}

// Downloads, verifies, opens, then asks the application to exit; the order matters, as a file that
// fails verification must never be opened. Both failure exits go through failDownload.
QCoro::Task<> AppUpgradeBloc::downloadInstaller(data_module::UpgradeEntity offer) {
    std::weak_ptr<int> alive = lifetime_;
    QElapsedTimer elapsed;
    elapsed.start();
    const auto logger = upgradeLogger();
    InstallerDownloadRequest request;
    request.url = QString::fromStdString(offer.downloadUrl.value_or(std::string()));
    request.folder = params_.downloadsFolder ? params_.downloadsFolder() : QString();
    request.logger = logger;
    request.progress = [this, alive](double progress) {
        // Chunks can still arrive after the bloc has closed or gone; their progress is dropped.
        if (!alive.expired() && !isClosed()) add(AppProgressChangeEvent{progress});
    };
    const auto downloaded = co_await downloadInstallerFile(std::move(request));
    if (alive.expired() || isClosed()) co_return;
    if (downloaded.isLeft()) {
        if (logger) logger->error(QStringLiteral("升级文件下载失败: ") + downloaded.left());
        failDownload();
        co_return;
    }
    const QString path = downloaded.right();
    const bool verified = co_await verifyInstaller(path, offer);
    if (alive.expired() || isClosed()) co_return;
    if (!verified) {
        failDownload();
        co_return;
    }
    // Full progress is sent from here, after verification, since the download's own reports are
    // capped below it.
    add(AppProgressChangeEvent{1.0});
    if (logger) {
        logger->debug(QStringLiteral("下载耗时:") + QString::number(elapsed.elapsed()) +
                      QStringLiteral("ms--") + path + QStringLiteral("---") +
                      (QFile::exists(path) ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // The installer is opened before the exit event, because the process that launches it is about
    // to end.
    if (params_.opener) params_.opener->open(path);
    core_module::EventHub::fire(core_module::ExitAppEvent{});
}

// Hashes on a worker thread and resumes with the result. The worker gets copies of the path and
// hash and no pointer to the bloc, and nothing after the wait uses a member, so the bloc may go
// away meanwhile.
QCoro::Task<bool> AppUpgradeBloc::verifyInstaller(QString path, data_module::UpgradeEntity offer) {
    const std::optional<std::string> fileHash = offer.fileHash;
    // hashing a large installer would hold the UI thread for a while
    auto hashing = QtConcurrent::run([path, fileHash] { return installerMatchesHash(path, fileHash); });
    const bool verified = co_await hashing;
    if (auto logger = upgradeLogger()) {
        logger->info(QStringLiteral("升级文件校验 platform=windows version=") +
                     QString::number(offeredVersionCode(offer)) + QStringLiteral(" result=") +
                     (verified ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Removed at once, so a rejected installer doesn't stay in the Downloads folder for the user
    // to start by hand.
    if (!verified) deleteUpgradeFile(path);
    co_return verified;
}

}  // namespace user_module
