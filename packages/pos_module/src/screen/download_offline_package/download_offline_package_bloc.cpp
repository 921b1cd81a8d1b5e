/*
 * Takes the store's databases through check, download and connect as a chain of events: a check
 * adds either a connect or a download, download statuses come back as update events, and a
 * successful one adds the connect. storeId_ marks the store in hand; onConnectDatabase compares it
 * before and after its waits, and disconnectDatabase clears it so that a late answer announces
 * nothing. The bloc's coroutines keep it alive with a locked weak pointer, and those that go on to
 * add or emit look at isClosed() after waiting. The dashboard side at the end forwards calls to
 * the bloc and is how other code finds it through DI.
 */
#include "pos_module/src/screen/download_offline_package/download_offline_package_bloc.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/offline_package/offline_package_download_manager.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/connection_checker_service.h"

#include <QObject>

namespace pos_module {

using core_module::DI;

namespace {

void downloadOfflinePackageLog(const QString& line) {
    core_module::app_log::info(line);
}

QString offlinePackageFlag(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// Keeps a cleared id apart from 0, which onCheckDB stores when nobody is signed in.
QString offlinePackageStoreIdText(const std::optional<qint64>& storeId) {
    return storeId ? QString::number(*storeId) : QStringLiteral("null");
}

struct OfflinePackageStore {
    qint64 storeId = 0;
    qint64 enterpriseId = 0;
    std::string companyId;
};

// The signed-in store and its enterprise; zeros without them.
OfflinePackageStore offlinePackageCurrentStore() {
    OfflinePackageStore store;
    if (const auto user = DI::tryGet<service_module::UserOpenService>()) {
        const auto open = user->openUser();
        store.storeId = open.storeId;
        store.companyId = open.companyId.toStdString();
        store.enterpriseId = user->enterpriseId();
    }
    return store;
}

// A sync time as the log shows it: the text, or "null" without one.
template <class M>
QCoro::Task<QString> offlinePackageSyncTime(std::shared_ptr<data_module::AbsSyncWorker> worker, M message) {
    // Worker and message are taken by value, so the coroutine keeps its own copies across the
    // wait.
    auto asking = worker->sendMessage<std::string>(std::move(message));
    const auto answer = co_await std::move(asking);
    // An error and an answer without a value both end as "null"; the log does not tell them apart.
    if (answer.isRight() && answer.right()) co_return QString::fromStdString(*answer.right());
    co_return QStringLiteral("null");
}

}  // namespace

DownloadOfflinePackageBloc::DownloadOfflinePackageBloc() : DownloadOfflinePackageBloc(Params{}) {}

DownloadOfflinePackageBloc::DownloadOfflinePackageBloc(Params params)
    : BaseBloc(DownloadOfflinePackageState{}), params_(std::move(params)) {
    on<DownloadOfflineStarted>([](const DownloadOfflineStarted&) {});
    on<DownloadOfflineDownload>(&DownloadOfflinePackageBloc::onDownload);
    on<DownloadOfflineCheckDB>(&DownloadOfflinePackageBloc::onCheckDB);
    on<DownloadOfflineConnectDatabase>(&DownloadOfflinePackageBloc::onConnectDatabase);
    on<DownloadOfflineDownloadSuccessfully>(&DownloadOfflinePackageBloc::onDownloadSuccessfully);
    on<DownloadOfflineDownloadFailure>([](const DownloadOfflineDownloadFailure&) {});
    on<DownloadOfflineUpdateStatus>(&DownloadOfflinePackageBloc::onUpdateDownloadStatus);
    on<DownloadOfflineDownloadOtherPackage>([](const DownloadOfflineDownloadOtherPackage&) {});
    on<DownloadOfflineRetry>(&DownloadOfflinePackageBloc::onRetry);
    on<DownloadOfflineCancel>([](const DownloadOfflineCancel&) {});
    listenToConnectivity(params_.connectivity ? *params_.connectivity
                                              : zq_http_kit::ConnectionCheckerService::instance());
    // A callback is stored instead of a subscription because every download replaces
    // statusSubscription_; this cancels whichever one is current at that time.
    disposeBag().add([this] { cancelStatusSubscription(); });
}

// An owner that lets go without closing still gets the bloc closed here, while one closed earlier,
// as by closeAfterDisconnect, is not closed twice.
DownloadOfflinePackageBloc::~DownloadOfflinePackageBloc() {
    if (!isClosed()) close();
}

void DownloadOfflinePackageBloc::listenToConnectivity(zq_http_kit::ConnectionCheckerService& connectivity) {
    // deleting the context on close ends the connection
    auto* context = new QObject;
    // With the context as receiver, the lambda and its raw `this` are dropped together with the
    // context.
    QObject::connect(&connectivity, &zq_http_kit::ConnectionCheckerService::statusChanged, context,
                     [this](bool connected) {
                         auto reacting = onConnectivity(connected);
                         (void)reacting;  // runs on by itself
                     });
    disposeBag().add(context);
}

// Picks up again after an outage: a check is added only when the connection is back, the current
// status is a failure and the worker reports no running work. A loading or successful status is
// left alone.
QCoro::Task<> DownloadOfflinePackageBloc::onConnectivity(bool connected) {
    const auto self = weak_from_this().lock();  // kept while the worker answers
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    bool working = false;
    if (worker) {
        auto asking = worker->sendMessage<bool>(data_module::GetWorkManagerWorking{});
        const auto answer = co_await std::move(asking);
        // An error or an empty answer counts as not working, so it does not hold back the new
        // check.
        working = answer.isRight() && answer.right().value_or(false);
    }
    // The state is read after the wait, not before: if a retry has moved it to loading meanwhile,
    // no second check is added.
    if (isClosed()) co_return;
    if (connected && std::holds_alternative<DownloadOfflinePackageFailure>(state().status) && !working)
        add(DownloadOfflineCheckDB{});
}

OfflinePackageDownloadManager& DownloadOfflinePackageBloc::downloads() const {
    return params_.downloads ? *params_.downloads : OfflinePackageDownloadManager::instance();
}

OfflinePackageInfo DownloadOfflinePackageBloc::localPackageInfo(qint64 enterpriseId, qint64 storeId) const {
    // The namespace has to be written out: inside the class the bare name finds this two-argument
    // method and hides the free function.
    return pos_module::localPackageInfo(enterpriseId, storeId, params_.folders);
}

void DownloadOfflinePackageBloc::cancelStatusSubscription() {
    // Does nothing without a subscription, so callers need not test for one first.
    if (statusSubscription_) statusSubscription_->cancel();
    statusSubscription_.reset();
}

void DownloadOfflinePackageBloc::onCheckDB(const DownloadOfflineCheckDB&) {
    const auto store = offlinePackageCurrentStore();
    // Set before the connect event is added, since onConnectDatabase gives up when this id differs
    // from the one in the package info.
    storeId_ = store.storeId;
    const OfflinePackageInfo info = localPackageInfo(store.enterpriseId, store.storeId);
    // Both files are needed to connect. With only one on disk the download path is taken, and info
    // carries along which one was found.
    if (info.enterpriseDbExists && info.storeDbExists) {
        add(DownloadOfflineConnectDatabase{.packageInfo = info, .checkUpgradeDB = true});
        add(DownloadOfflineDownloadOtherPackage{});
        return;
    }
    add(DownloadOfflineDownload{.packageInfo = info, .focusRefresh = false});
}

void DownloadOfflinePackageBloc::onDownload(const DownloadOfflineDownload& event) {
    // The old subscription goes first, so that statuses of an earlier download, tagged with its
    // own package info, no longer arrive during this one.
    cancelStatusSubscription();
    // Taken from the event because updateResourceLibrary comes here after disconnectDatabase has
    // cleared the id; left empty, the later connect would stop at its store test.
    storeId_ = event.packageInfo.storeId;
    // Emitted before the download is started, so that loading cannot cover a status the download
    // itself reports.
    emit(DownloadOfflinePackageState{.status = DownloadOfflinePackageLoading{}});
    // The second argument is the negated flag: an enterprise database that was not found, or that
    // updateResourceLibrary marked as absent, gives true.
    downloader_ = downloads().download(event.packageInfo.enterpriseId, !event.packageInfo.enterpriseDbExists,
                                       event.focusRefresh, event.packageInfo.storeId);
    if (!downloader_) return;
    // The bloc owns the subscription, so a shared pointer inside the listener would make the two
    // keep each other alive. The package info is copied because the event is only a reference
    // here.
    const std::weak_ptr<DownloadOfflinePackageBloc> weak = weak_from_this();
    const OfflinePackageInfo info = event.packageInfo;
    statusSubscription_ =
        downloader_->statusStream().listen([weak, info](const DownloadOfflinePackageStatus& status) {
            downloadOfflinePackageLog(QStringLiteral("离线包状态变更:") +
                                      downloadOfflinePackageStatusName(status));
            if (const auto bloc = weak.lock())
                bloc->add(DownloadOfflineUpdateStatus{.downloadStatus = status, .packageInfo = info});
        });
}

void DownloadOfflinePackageBloc::onUpdateDownloadStatus(const DownloadOfflineUpdateStatus& event) {
    // The status is shown first and acted on second. A failure adds no event: it stays in the
    // state until a retry or a returning connection starts a new check.
    emit(DownloadOfflinePackageState{.status = event.downloadStatus});
    if (std::holds_alternative<DownloadOfflinePackageSuccessful>(event.downloadStatus))
        add(DownloadOfflineDownloadSuccessfully{.packageInfo = event.packageInfo});
}

void DownloadOfflinePackageBloc::onDownloadSuccessfully(const DownloadOfflineDownloadSuccessfully& event) {
    // False, unlike in onCheckDB: the sync times are not asked for files that were just
    // downloaded.
    add(DownloadOfflineConnectDatabase{.packageInfo = event.packageInfo, .checkUpgradeDB = false});
    add(DownloadOfflineDownloadOtherPackage{});
}

QCoro::Task<> DownloadOfflinePackageBloc::onConnectDatabase(const DownloadOfflineConnectDatabase& event) {
    const auto self = weak_from_this().lock();
    // Copied before the first wait, since the event is a reference and the coroutine does not own
    // what it points to.
    const OfflinePackageInfo info = event.packageInfo;
    const bool checkUpgrade = event.checkUpgradeDB;
    // Both paths go in through one arg() call, so a "%5" inside the first path is not taken for a
    // placeholder.
    downloadOfflinePackageLog(
        QStringLiteral("尝试连接门店数据库: _storeId[%1], storeId[%2], enterpriseId[%3], "
                       "enterpriseDbPath[%4], storeDbPath[%5]")
            .arg(offlinePackageStoreIdText(storeId_))
            .arg(info.storeId)
            .arg(info.enterpriseId)
            .arg(info.enterpriseDbPath, info.storeDbPath));
    // the store was switched or the databases let go in the meantime
    if (storeId_ != info.storeId) co_return;
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    data_module::InitStoreDbMessage init;
    init.enterpriseDbPath = info.enterpriseDbPath.toStdString();
    init.storeDbPath = info.storeDbPath.toStdString();
    auto opening = worker->sendMessage<data_module::JsonValue>(std::move(init));
    const auto opened = co_await std::move(opening);
    if (isClosed()) co_return;
    if (opened.isLeft()) {
        // announcing it would start the sync against databases that are not there
        downloadOfflinePackageLog(QStringLiteral("连接门店数据库失败: ") +
                                  QString::fromStdString(opened.left().message));
        // This status is also the one onConnectivity looks for, so a returning connection leads to
        // another check.
        emit(DownloadOfflinePackageState{
            .status = DownloadOfflinePackageFailure{DownloadOfflineFailureType::other}});
        co_return;
    }
    downloadOfflinePackageLog(
        QStringLiteral("是否需要检查升级数据库[%1]").arg(offlinePackageFlag(checkUpgrade)));
    // The three times are asked one after the other and only logged; whatever they are, the flow
    // goes on to the announcement below.
    if (checkUpgrade) {
        data_module::GetStoreGoodsSerialSyncTimeMessage serial;
        serial.storeId = info.storeId;
        auto askingSerial = offlinePackageSyncTime(worker, std::move(serial));
        const QString serialTime = co_await std::move(askingSerial);
        downloadOfflinePackageLog(QStringLiteral("serialSyncTime[%1]").arg(serialTime));
        data_module::GetStoreGoodsSyncTimeMessage goods;
        goods.storeId = info.storeId;
        auto askingGoods = offlinePackageSyncTime(worker, std::move(goods));
        const QString goodsTime = co_await std::move(askingGoods);
        downloadOfflinePackageLog(QStringLiteral("goodsSyncTime[%1]").arg(goodsTime));
        data_module::GetMemberSyncTimeMessage member;
        // Members are asked for by company instead of store, and the company is that of the user
        // signed in at this moment.
        member.companyId = offlinePackageCurrentStore().companyId;
        auto askingMember = offlinePackageSyncTime(worker, std::move(member));
        const QString memberTime = co_await std::move(askingMember);
        downloadOfflinePackageLog(QStringLiteral("memberSyncTime[%1]").arg(memberTime));
        downloadOfflinePackageLog(QStringLiteral("是否需要检查升级数据库结果[false]"));
    }
    // a switch while the worker answered: the databases belong to a store no longer handled
    if (isClosed() || storeId_ != info.storeId) co_return;
    downloadOfflinePackageLog(QStringLiteral("分发连接数据库成功事件"));
    // Comes last, after the worker has opened the files and the store was compared again, so
    // listeners hear only of the store still in hand.
    core_module::EventHub::fire(core_module::DatabaseDidConnectedEvent{});
}

void DownloadOfflinePackageBloc::onRetry(const DownloadOfflineRetry&) {
    // Starts at the check and not at the download, so files that are already on disk count and a
    // connect may be enough.
    add(DownloadOfflineCheckDB{});
}

QCoro::Task<> DownloadOfflinePackageBloc::disconnectDatabase() {
    const auto self = weak_from_this().lock();
    downloadOfflinePackageLog(QStringLiteral("断开数据库"));
    // An empty optional is unequal to every id, even 0, so a connect still waiting for the worker
    // ends at its next store test. This and the cancelled subscription come before the wait below,
    // so neither can act while the worker is closing.
    storeId_.reset();
    cancelStatusSubscription();
    if (const auto worker = DI::tryGet<data_module::AbsSyncWorker>()) {
        auto closing = worker->sendMessage<data_module::JsonValue>(data_module::CloseStoreDbMessage{});
        // The answer is not looked at; the downloads are cancelled below even if closing reported
        // an error.
        co_await std::move(closing);
    }
    downloads().cancelAll();
}

QCoro::Task<> DownloadOfflinePackageBloc::closeAfterDisconnect() {
    const auto self = weak_from_this().lock();
    auto disconnecting = disconnectDatabase();
    co_await std::move(disconnecting);
    // Tested after the wait, as the bloc may have been closed from elsewhere in the meantime.
    if (!isClosed()) close();
}

QCoro::Task<bool> DownloadOfflinePackageBloc::mayReplaceEnterpriseDatabase() {
    const auto self = weak_from_this().lock();
    const auto store = offlinePackageCurrentStore();
    const OfflinePackageInfo info = localPackageInfo(store.enterpriseId, store.storeId);
    // no local enterprise database: nothing of the counter's can be lost
    if (!info.enterpriseDbExists) co_return true;
    // Stays empty when there is no worker or it answers with an error, which is kept apart from a
    // count of 0.
    std::optional<int64_t> waiting;
    if (const auto worker = DI::tryGet<data_module::AbsSyncWorker>()) {
        data_module::MemberUnpublishedCountMessage question;
        question.companyId = store.companyId;
        auto asking = worker->sendMessage<int64_t>(std::move(question));
        const auto answer = co_await std::move(asking);
        if (answer.isRight()) waiting = answer.right();
    }
    // Only a known count of 0 allows the replacement: 3 waiting members refuse it, and so does an
    // unknown count, logged as "unknown".
    if (waiting && *waiting == 0) co_return true;
    downloadOfflinePackageLog(QStringLiteral("会员未上传, 不重建资源库: %1")
                                  .arg(waiting ? QString::number(*waiting) : QStringLiteral("unknown")));
    core_module::showToast(pos_module::PosTexts::current().members_not_uploaded_yet());
    co_return false;
}

QCoro::Task<bool> DownloadOfflinePackageBloc::updateResourceLibrary() {
    const auto self = weak_from_this().lock();
    // Asked before anything is stopped, so a refusal leaves the running sync and the open
    // databases untouched.
    auto asking = mayReplaceEnterpriseDatabase();
    const bool allowed = co_await std::move(asking);
    if (!allowed || isClosed()) co_return false;
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (worker) {
        auto stopping =
            worker->sendMessage<data_module::JsonValue>(data_module::StopSchedulingSyncDataMessage{});
        // Waited for, so that the worker has answered the stop before disconnectDatabase sends it
        // the close.
        co_await std::move(stopping);
    }
    auto disconnecting = disconnectDatabase();
    co_await std::move(disconnecting);
    // Read again after the waits, because the signed-in store may have changed since the first
    // question.
    const auto store = offlinePackageCurrentStore();
    if (isClosed()) co_return false;
    OfflinePackageInfo info = localPackageInfo(store.enterpriseId, store.storeId);
    // Both flags are cleared whatever is on disk; otherwise onDownload would pass on that the
    // enterprise database is already there.
    info.enterpriseDbExists = false;
    info.storeDbExists = false;
    add(DownloadOfflineDownload{.packageInfo = info, .focusRefresh = true});
    auto opening = openDownloadOfflinePackagePage(info);  // its result is not awaited
    (void)opening;
    co_return true;
}

DownloadOfflinePackageDashboardSide::DownloadOfflinePackageDashboardSide(
    std::shared_ptr<DownloadOfflinePackageBloc> bloc)
    : bloc_(std::move(bloc)) {}

void DownloadOfflinePackageDashboardSide::checkDb() {
    bloc_->add(DownloadOfflineCheckDB{});
}

QCoro::Task<OfflinePackageInfo> DownloadOfflinePackageDashboardSide::localPackageInfo(qint64 enterpriseId,
                                                                                      qint64 storeId) {
    // Nothing is waited for here; it is a coroutine because the interface answers with a task.
    co_return bloc_->localPackageInfo(enterpriseId, storeId);
}

void DownloadOfflinePackageDashboardSide::openDownloadPage(OfflinePackageInfo info) {
    auto opening = openDownloadOfflinePackagePage(std::move(info));  // its result is not awaited
    (void)opening;
}

QCoro::Task<> DownloadOfflinePackageDashboardSide::disconnectDatabase() {
    // The local copy holds the bloc through the wait even if this object is destroyed meanwhile;
    // bloc_ is not touched afterwards.
    const auto bloc = bloc_;
    auto disconnecting = bloc->disconnectDatabase();
    co_await std::move(disconnecting);
}

QCoro::Task<> DownloadOfflinePackageDashboardSide::close() {
    // Held locally for the same reason: only the copy is used once the wait has begun.
    const auto bloc = bloc_;
    auto closing = bloc->closeAfterDisconnect();
    co_await std::move(closing);
}

// Null both when nothing is registered and when the registered object is of another class. The
// shared pointer is returned by value, so a caller keeps the bloc alive while using it.
std::shared_ptr<DownloadOfflinePackageBloc> currentDownloadOfflinePackageBloc() {
    const auto side =
        std::dynamic_pointer_cast<DownloadOfflinePackageDashboardSide>(DI::tryGet<DashboardOfflinePackage>());
    return side ? side->bloc() : nullptr;
}

}  // namespace pos_module
