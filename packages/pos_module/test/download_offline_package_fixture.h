/*
 * Gives each test its own sync worker, dev server, router window and temporary folder, and puts
 * the services among them into DI in SetUp(), to be taken out again in TearDown(). Messages pass
 * through the recording worker, which notes the type in a list shared with the fixture before
 * handing the request to the real worker. A test first builds a bloc, which also becomes the
 * dashboard's entry in DI, and then changes what surrounds it: database files, reachability, a
 * running sync. Most helpers block on await() until the answer is there, so their effects are in
 * place when they return. The only state that outlives a test is static: the scheduled store list
 * and the dashboard factory, of which TearDown() resets the factory.
 */
#pragma once

// What the offline package tests share: a real sync thread that records the requests it is sent,
// database files under a temporary application-support folder, tools/devserver, the reachability
// checker probing it, and the application router with the POS routes shown in a window.

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/router_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "pos_module/src/manager/offline_package/offline_package_download_manager.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_bloc.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/hub_event_count.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pos_module::testing {

using pavu_test::await;

// Enterprise 7 and store 12 also stand as plain text in the flow test, in the names
// enterprise_7.db and store_12.db and in the expected folder database_dev/7, so a change here has
// to be made there too. Store A is the signed-in user's store and the default of startSync().
inline constexpr qint64 kOfflineEnterprise = 7;
inline constexpr qint64 kOfflineStoreA = 12;
inline constexpr qint64 kOfflineStoreB = 13;
inline constexpr qint64 kOfflineUserId = 88;

using OfflineRequests = std::shared_ptr<std::vector<std::string>>;

// The sync worker, with each request's type written down as it is sent.
class OfflineRecordingWorker : public data_module::SyncWorker {
public:
    // The list is shared with the fixture, not copied: the fixture reads through its own pointer
    // what this worker appends.
    OfflineRecordingWorker(data_module::SyncWorkerOptions options, OfflineRequests requests)
        : data_module::SyncWorker(std::move(options)), requests_(std::move(requests)) {}

protected:
    QCoro::Task<data_module::SyncAnswer> sendRequest(std::string type, std::string id,
                                                     data_module::JsonValue fields) override {
        // Copied before the next line moves the string away. The entry is made whatever the answer
        // turns out to be, so a refused request is counted as well.
        requests_->push_back(type);
        // This override is a plain function that returns the base class's task, so the type is
        // recorded at the call itself and not when somebody awaits the task.
        return data_module::SyncWorker::sendRequest(std::move(type), std::move(id), std::move(fields));
    }

private:
    OfflineRequests requests_;
};

// Adds nothing to the base. The factory that hands it out drops the callback, so there is nothing
// left for it to call.
class OfflineNeverFiringTimer : public data_module::IdleTimer {};

// The store of each cycle the background sync ran, in order; the sync thread writes it.
struct OfflineScheduledStores {
    // Guards storeIds, which the sync thread appends to while the test thread may be reading.
    std::mutex mutex;
    std::vector<int64_t> storeIds;

    // Returns a copy taken under the lock, so the caller can compare or walk it while further
    // cycles are being recorded.
    std::vector<int64_t> read() {
        std::lock_guard lock(mutex);
        return storeIds;
    }
};
// One list for the whole process, because the workers that write to it are created inside the
// message handler and have no link to the fixture. It is not emptied between tests, so a test that
// reads it has to allow for ids left by earlier ones.
inline OfflineScheduledStores& offlineScheduledStores() {
    static OfflineScheduledStores stores;
    return stores;
}

// Pulls nothing; notes the store its manager works for.
class OfflineStoreProbeWorker : public data_module::AbsWorker {
public:
    OfflineStoreProbeWorker() : data_module::AbsWorker(1) {}
    std::string_view kind() const override { return "OfflineStoreProbeWorker"; }

protected:
    // The lock is held to the end of the coroutine, which works because nothing in the body
    // suspends. A co_await added below the lock would keep the mutex held while suspended,
    // possibly resuming on another thread.
    QCoro::Task<bool> doWork(std::shared_ptr<data_module::WorkerManager> manager) override {
        auto& stores = offlineScheduledStores();
        std::lock_guard lock(stores.mutex);
        stores.storeIds.push_back(manager->storeId());
        co_return true;
    }
};

// The application's handlers; the background sync runs only the store probe and never wakes by
// itself, so a test can have it "running" without it pulling anything.
inline data_module::MessageHandlerMap offlinePackageTestHandlers() {
    auto map = data_module::syncMessageHandlers();
    data_module::StartSchedulingSyncDataHandler::Params params;
    // Builds a new probe at each call, so no worker object is shared between callers; what the
    // probes see comes together in offlineScheduledStores().
    params.workers = [] {
        return std::vector<std::shared_ptr<data_module::AbsWorker>>{
            std::make_shared<OfflineStoreProbeWorker>()};
    };
    // Both the interval and the callback are ignored. Without the callback no timer can start
    // another cycle, whatever interval is asked for.
    params.options.timers = [](std::chrono::milliseconds, std::function<void()>) {
        return std::make_unique<OfflineNeverFiringTimer>();
    };
    map.add(std::make_shared<data_module::StartSchedulingSyncDataHandler>(params));
    return map;
}

// The signed-in user of store A of enterprise 7, company "1870".
class OfflineUser : public UserOpenServiceStub {
public:
    // Put together from the public fields at each call, so a test can change storeId or companyId
    // midway and the next caller sees the new value. The user id and the enterprise stay fixed.
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.userId = kOfflineUserId;
        user.storeId = storeId;
        user.companyId = companyId;
        return user;
    }
    qint64 enterpriseId() const override { return kOfflineEnterprise; }

    qint64 storeId = kOfflineStoreA;
    QString companyId = QStringLiteral("1870");
};

// The services are fixture members, while DI, the bloc and the route pages refer to them by handle
// or raw pointer. TearDown() therefore has to cut those references before the members are
// destroyed.
class DownloadOfflinePackageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The environment belongs to the whole process, so the old value is kept for TearDown().
        // The override comes before the worker starts, so that data paths worked out from it
        // already lie in the temporary folder.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")).toUtf8());
        data_module::initDataJsonConvert();
        await(worker.start());
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
        ASSERT_GT(server.start(), 0);
        // the package task is refused here, so a started download waits on its retry until cancelled
        devserver::Fault refused;
        refused.path = "/api/pos/posOfflineSyncTask/createTask";
        refused.status = 500;
        server.addFault(refused);
        // the name look-up fails at the socket level, so a GET of the dev server decides
        zq_http_kit::ConnectionCheckerService::Options probes;
        // Both halves matter: the host goes to the look-up, replaced below by one that answers
        // with a socket error, and the URL is then fetched from the dev server. The server has to
        // be running by now, since origin() is read here.
        probes.targets = {{"pavu.invalid", server.origin() + "/__dev/orders"}};
        probes.lookup =
            [](std::string,
               zq_http_kit::Duration) -> QCoro::Task<zq_http_kit::ConnectionCheckerService::LookupOutcome> {
            co_return zq_http_kit::ConnectionCheckerService::LookupOutcome::socketError;
        };
        // Keeps timed rechecks out of the way, so that the reachability a test sees changes
        // through the explicit check() in goOffline() and goOnline().
        probes.recheckInterval = zq_http_kit::Duration(3600000);
        checkerHolder = std::make_unique<zq_http_kit::ConnectionCheckerService>(std::move(probes));
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        using core_module::DI;
        DI::registerSingleton<data_module::AbsSyncWorker>(workerHandle);
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        DI::registerSingleton<service_module::UserOpenService>(userStub);

        window.resize(1024, 700);
        view = new core_module::RouterView(router, {}, &window);
        view->resize(window.size());
        (void)router->push(core_module::PageRouteInfo(QStringLiteral("PosDashboardRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        window.show();
        // Setup has already sent the flavor and database messages. Clearing last means countOf()
        // and requestsAfter() see only what the test itself causes.
        requests->clear();
    }

    // The order is deliberate: blocs close while the worker, the network service and the DI
    // entries they may still use exist. Then the entries go, then the downloads, and the server
    // and the worker stop last.
    void TearDown() override {
        using core_module::DI;
        // The factory is static, and the one set by the screenshot test captures that test's
        // locals by reference. Left in place, it would be called by the next test's SetUp() when
        // it pushes the dashboard route.
        dashboardFactory() = nullptr;
        for (auto& bloc : blocs) {
            // A test may have closed its bloc already, as the test with packages leaving their
            // folder does after each case.
            if (!bloc->isClosed()) await(bloc->closeAfterDisconnect());
        }
        // Present only if the test made a bloc, unlike the entries below, which SetUp() registers
        // itself.
        if (DI::isRegistered<DashboardOfflinePackage>()) DI::unregister<DashboardOfflinePackage>();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_logger_kit::AppLogger>();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<data_module::AbsSyncWorker>();
        downloads.cancelAll();
        server.stop();
        worker.stop();
        // qgetenv() gives an empty array both for an unset and for an empty variable, so in both
        // cases the variable ends up unset.
        if (savedDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
    }

    template <class M>
    void tell(M message) {
        // For messages whose answer matters only as success or error. A failed assertion leaves
        // tell() alone, not its caller, so the test goes on with the failure recorded.
        auto answer = await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        ASSERT_TRUE(answer.isRight()) << M::kName << ": " << answer.left().message;
    }

    // A bloc registered in DI as the dashboard registers it.
    std::shared_ptr<DownloadOfflinePackageBloc> makeBloc() {
        using core_module::DI;
        // The bloc gets plain pointers to the checker and the download manager, both owned by the
        // fixture, so it must be closed before they go.
        auto bloc = std::make_shared<DownloadOfflinePackageBloc>(DownloadOfflinePackageBloc::Params{
            .connectivity = checkerHolder.get(), .downloads = &downloads, .folders = folders});
        // A second call in the same test replaces the DI entry. The earlier bloc stays in `blocs`
        // and is closed in TearDown().
        if (DI::isRegistered<DashboardOfflinePackage>()) DI::unregister<DashboardOfflinePackage>();
        DI::registerSingleton<DashboardOfflinePackage>(
            std::make_shared<DownloadOfflinePackageDashboardSide>(bloc));
        blocs.push_back(bloc);
        return bloc;
    }

    std::filesystem::path enterpriseFolder() const {
        return offlineEnterpriseFolder(folders, kOfflineEnterprise);
    }

    // Real enterprise and store database files, made by the sync worker and closed again.
    void makeDatabaseFiles(qint64 storeId) {
        std::filesystem::create_directories(enterpriseFolder());
        connectDatabases(storeId);
        tell(data_module::CloseStoreDbMessage{});
    }
    // Removing a folder that does not exist is no error, so this can be called whether or not
    // files were made before.
    void removeDatabaseFiles() { std::filesystem::remove_all(enterpriseFolder()); }
    void connectDatabases(qint64 storeId) {
        // The paths come from the same function and folders as the bloc's own look-up, so the
        // files land where the code under test searches for them.
        const auto info = localPackageInfo(kOfflineEnterprise, storeId, folders);
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = info.enterpriseDbPath.toStdString();
        init.storeDbPath = info.storeDbPath.toStdString();
        tell(std::move(init));
    }
    bool storeDatabaseConnected() {
        const auto answer = await(worker.sendMessage<bool>(data_module::CheckStoreDbConnectedMessage{}));
        // An error answer and an answer without a value both count as not connected.
        return answer.isRight() && answer.right().value_or(false);
    }
    // A member saved at the counter, not uploaded yet.
    void saveCounterMember(const std::string& companyId) {
        data_module::MemberInsertOrUpdateMessage message;
        message.member.name = "Ann";
        message.member.phone = "0700";
        message.member.storeId = kOfflineStoreA;
        message.member.storeName = "Main";
        message.companyId = companyId;
        message.companyName = "Pavu Ltd";
        auto answer = await(worker.sendMessage<int64_t>(std::move(message)));
        ASSERT_TRUE(answer.isRight() && answer.right().value_or(0) > 0)
            << (answer.isLeft() ? answer.left().type + ": " + answer.left().message : "no row");
    }
    // The background sync over the connected databases, as the dashboard starts it.
    void startSync(qint64 storeId = kOfflineStoreA) {
        // User, store and company go to the worker before the start message, because the cycle it
        // starts works for a store: the probe records manager->storeId(). Asking for the working
        // flag afterwards confirms that the start took hold.
        data_module::SetUserIdMessage user;
        user.userId = kOfflineUserId;
        tell(std::move(user));
        data_module::SetStoreIdMessage store;
        store.storeId = storeId;
        tell(std::move(store));
        data_module::SetCompanyMessage company;
        company.company.id = "1870";
        tell(std::move(company));
        tell(data_module::StartSchedulingSyncDataMessage{});
        const auto working = await(worker.sendMessage<bool>(data_module::GetWorkManagerWorking{}));
        ASSERT_TRUE(working.isRight() && working.right().value_or(false));
    }

    // The reachability checker sees the server go and come back.
    void goOffline() {
        // Switching the server alone changes nothing for the checker, which learns of it only by
        // probing; hence the check() that follows here and in goOnline().
        ASSERT_TRUE(server.setNetworkAway(true));
        EXPECT_FALSE(await(checkerHolder->check()));
    }
    void goOnline() {
        ASSERT_TRUE(server.setNetworkAway(false));
        EXPECT_TRUE(await(checkerHolder->check()));
    }
    // A request answered after everything sent to the sync worker before it: what the UI side
    // did with those answers has happened.
    void roundTrip() {
        (void)await(worker.sendMessage<bool>(data_module::CheckStoreDbConnectedMessage{}));
        // The answer has arrived by now, but work it queued on this thread's event loop may not
        // have run yet.
        ASSERT_TRUE(spinPastQueued());
    }

    int countOf(const std::string& type) const {
        return static_cast<int>(std::count(requests->begin(), requests->end(), type));
    }
    std::vector<std::string> requestsAfter(const std::string& type) const {
        // The result begins with the first match itself. With A, B, C, B recorded, asking for B
        // gives B, C, B; a type never sent gives an empty list, since the search ends at end().
        const auto first = std::find(requests->begin(), requests->end(), type);
        return {first, requests->end()};
    }
    // The bloc's own lines: info lines without a source.
    QStringList bloc_lines() const {
        QStringList lines;
        for (const auto& record : sink->records)
            if (record.level == QLatin1String("info") &&
                !record.attributes.contains(QStringLiteral("logger_source")))
                lines << record.message;
        return lines;
    }
    // Builds the exact log text to compare with; an empty `handled` is written as null. The two
    // paths are filled in by one arg() call, so a percent marker inside the first path is not
    // mistaken for the place of the second.
    static QString connectAttemptLine(const OfflinePackageInfo& info, std::optional<qint64> handled) {
        return QStringLiteral(
                   "尝试连接门店数据库: _storeId[%1], storeId[%2], enterpriseId[%3], enterpriseDbPath[%4], "
                   "storeDbPath[%5]")
            .arg(handled ? QString::number(*handled) : QStringLiteral("null"))
            .arg(info.storeId)
            .arg(info.enterpriseId)
            .arg(info.enterpriseDbPath, info.storeDbPath);
    }

    // What the dashboard route shows; a label unless a test puts the real dashboard there.
    static std::function<QWidget*()>& dashboardFactory() {
        // Static because the router's page table is built with the fixture, before the test body
        // runs. dashboardStandIn() looks here each time a page is built, so a factory set later
        // still takes effect for the next one.
        static std::function<QWidget*()> factory;
        return factory;
    }
    static QWidget* dashboardStandIn(const core_module::PageRouteInfo&) {
        if (dashboardFactory()) return dashboardFactory()();
        auto* page = new QLabel(QStringLiteral("Dashboard"));
        page->setObjectName(QStringLiteral("PosDashboardRoute"));
        return page;
    }

    // Member order carries dependencies: `folders` reads `dir`, `worker` takes `requests`,
    // `workerHandle` points to `worker`, and `downloads` uses both the handle and the folders.
    // Destruction runs the other way, so each goes before what it was built from.
    QTemporaryDir dir;
    QByteArray savedDataHome;
    OfflinePackageFolders folders{.applicationSupport = dir.filePath(QStringLiteral("support")),
                                  .flavor = config_module::Flavor::dev};
    OfflineRequests requests = std::make_shared<std::vector<std::string>>();
    OfflineRecordingWorker worker{data_module::SyncWorkerOptions{.syncHandlers = &offlinePackageTestHandlers},
                                  requests};
    // Has an empty deleter because the worker is a member, not a heap object. Copies of this
    // handle do not keep the worker alive, so none may be used after the fixture is gone.
    std::shared_ptr<data_module::AbsSyncWorker> workerHandle{&worker, [](data_module::AbsSyncWorker*) {}};
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<OfflineUser> userStub = std::make_shared<OfflineUser>();
    std::unique_ptr<zq_http_kit::ConnectionCheckerService> checkerHolder;
    // With a step of one hour, a download whose task was refused stays in running() for the rest
    // of the test, which lets tests count it without racing a retry.
    OfflinePackageDownloadManager downloads{OfflinePackageDownloadParams{.api = nullptr,
                                                                         .worker = workerHandle,
                                                                         .download = nullptr,
                                                                         .folders = folders,
                                                                         .retryStep = std::chrono::hours(1)}};
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router = std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<POSRouterBinding>(
            PosRoutePages{{QStringLiteral("PosDashboardRoute"), &dashboardStandIn}})});
    core_module::RouterView* view = nullptr;
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    HubEventCount<core_module::DatabaseDidConnectedEvent> connectedEvents;
    std::vector<std::shared_ptr<DownloadOfflinePackageBloc>> blocs;
};

}  // namespace pos_module::testing
