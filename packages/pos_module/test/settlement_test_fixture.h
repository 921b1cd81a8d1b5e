// The settlement pay bloc fixture shared by the settlement tests: the real sync thread over user,
// enterprise and store database files in a temporary folder, the dev server, the user module's
// answers and a connection checker whose answer the test sets.
#pragma once

#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/test/recorded_log.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_http_kit/src/connectivity_client.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pos_module::settlement_test {

using core_module::DI;
using pavu_test::await;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;
using namespace std::chrono_literals;

// Used by the session, the store row and the stored payment list, so that they describe one store.
// openDatabases() spells the number out again in its file name.
inline constexpr int64_t kSettleStoreId = 311;
inline constexpr const char* kSettlePayTypePath = "/api/user/posUserRetailStore/getStorePayType";
inline constexpr const char* kSettlePointsPath = "/api/user/pointRule/switchAndDeductRule";

// Fixed answers that have to agree with the rest of the fixture: enterprise 12 and company "1870"
// return in writeStore(), and country 254 is one of the two countries the user stub offers.
class SettleSession : public PosSession {
public:
    int64_t userId() const override { return 88; }
    std::string companyId() const override { return "1870"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kSettleStoreId; }
    std::optional<int64_t> companyCountryId() const override { return 254; }
};

class SettleConnectivity : public zq_http_kit::ConnectivityClient {};

// The flag is taken by value, so the coroutine frame keeps it alive. It is read at each lookup,
// which lets a test change the answer after the checker was built.
inline QCoro::Task<zq_http_kit::ConnectionCheckerService::LookupOutcome> settleLookup(
    std::shared_ptr<bool> online) {
    co_return *online ? zq_http_kit::ConnectionCheckerService::LookupOutcome::found
                      : zq_http_kit::ConnectionCheckerService::LookupOutcome::empty;
}

// Wraps a payload the way the server answers a success, with the code as text and not as a number.
inline std::string settleEnvelope(const nlohmann::ordered_json& info) {
    return nlohmann::ordered_json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// The uuid is derived from skuId, so two lines with the same skuId also get the same uuid. With
// the default rate of "0" no tax enters the line.
inline data_module::SkuItem settleLine(int64_t skuId, const char* price, const char* quantity,
                                       const char* rate = "0") {
    data_module::SkuItem line;
    line.skuId = skuId;
    line.uuid = "line-" + std::to_string(skuId);
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from(quantity);
    line.saleTaxRate = rate;
    return line;
}

inline service_module::OpenStorePayment settleMethod(qint64 id, qint64 paymentType = 0) {
    service_module::OpenStorePayment method;
    method.id = id;
    method.name = QStringLiteral("method %1").arg(id);
    method.paymentType = paymentType;
    return method;
}

inline data_module::MemberEntity settleMember(std::optional<int64_t> id) {
    data_module::MemberEntity member;
    member.id = id;
    member.name = "Amina";
    return member;
}

// 2024-03-05 10:20:30.123456 local time.
inline std::chrono::system_clock::time_point settleNow() {
    // QTime stops at milliseconds, so the last 456 microseconds are added after the conversion.
    // Because the date is built in local time, the wall-clock digits are the same in each time
    // zone while the instant behind them differs.
    const QDateTime local(QDate(2024, 3, 5), QTime(10, 20, 30, 123));
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch()) +
                                                 456us);
}

// The defaults fit together: one line of 50 x 2 and a cart total of "100". The total isn't
// computed from the items, so a test that replaces the items sets cartTotal too when the two
// should agree.
struct SettleParams {
    std::vector<data_module::SkuItem> items{settleLine(1, "50", "2")};
    std::optional<data_module::MemberEntity> member;
    std::optional<int64_t> salesPersonId;
    std::optional<std::string> salesPersonName;
    std::optional<PresaleSettlementParameter> presale;
    std::optional<RetailBalancePaymentParameter> balance;
    bool customerCredit = false;
    std::optional<std::string> cartTotal = "100";
    int64_t cartId = 7;
};

// Takes the parameters by value so that their contents can be moved on. The time handed over is
// the real local time, not settleNow(), which reaches the bloc through blocOptions().
inline SettlementParameter settleParameter(SettleParams p) {
    return SettlementParameter(p.cartId, std::move(p.items), "", std::move(p.member), p.salesPersonId,
                               std::move(p.salesPersonName), data_module::localNow(), std::move(p.presale),
                               std::move(p.balance), p.customerCredit, std::move(p.cartTotal));
}

inline RetailBalancePaymentParameter settleBalance(std::optional<std::string> number) {
    return RetailBalancePaymentParameter(60512, std::move(number), "30", "70", "100", "0", "0", "0", {});
}

// A pay bloc that hears the events it adds itself: its start-up ends by adding
// SettlementGetPaymentList, after the coupon choice has answered.
class StartWatchingPayBloc : public SettlementPayBloc {
public:
    using SettlementPayBloc::SettlementPayBloc;
    // The event is examined before it is moved into the base call, since a moved-from variant no
    // longer tells what it carried. The flag only ever goes from false to true, so later events
    // can't undo it.
    void add(SettlementPayEvent event) override {
        startedUp = startedUp || std::holds_alternative<SettlementGetPaymentList>(event);
        SettlementPayBloc::add(std::move(event));
    }
    bool startedUp = false;
};

// Each test gets its own folder, worker, server and checker. SetUp() builds them in order of
// dependence and TearDown() takes them down with users before what they use. Tests create blocs
// through start() or startPlain(), feed them with send(), and read the results from `states` and
// `toasts`.
class SettlementBlocFixture : public core_module::testing::RecordedLogTest {
protected:
    void SetUp() override {
        RecordedLogTest::SetUp();
        // Static, so the texts are loaded once for the whole test process and not again for each
        // test.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_TRUE(dir.isValid());
        // The folder is redirected before the worker starts and the databases open, so that paths
        // derived from it land in the temporary folder. The old value is kept for TearDown().
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        await(worker.start());
        // The worker is a member of the fixture, so the registered pointer gets a deleter that
        // does nothing. Releasing the registration must not delete an object the fixture destroys
        // itself.
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        // Needs the running worker, because the databases are opened by messages sent to it.
        openDatabases();
        // The server has to run before the api is built, as the api is given the server's base
        // URL.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<PosSession>(std::make_shared<SettleSession>());
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     dir.filePath("prefs.json"));
        storage->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        users->granted =
            service_module::OpenUserPermission::fromCodes({QStringLiteral("pos_deduction_points")});
        // The session's country 254 stands second on purpose of the check: code that simply took
        // the first country would get 256 and be noticed.
        users->countries = {service_module::OpenCountry{.id = 256, .name = QStringLiteral("Uganda")},
                            service_module::OpenCountry{.id = 254, .name = QStringLiteral("Kenya")}};
        DI::registerSingleton<service_module::UserOpenService>(users);
        loadPointsConfig(std::nullopt);

        zq_http_kit::ConnectionCheckerService::Options options;
        options.targets = {{"primary", ""}};
        // Copies the shared pointer into the lambda instead of capturing the fixture, so the
        // checker and goOnline() look at the same flag.
        options.lookup = [online = online](std::string, zq_http_kit::Duration) {
            return settleLookup(online);
        };
        // A minute is far longer than a test is meant to run, so a changed answer arrives through
        // goOnline() and not through a timed recheck.
        options.recheckInterval = 60000ms;
        options.connectivity = std::make_shared<SettleConnectivity>();
        checker = std::make_unique<zq_http_kit::ConnectionCheckerService>(options);
    }
    void TearDown() override {
        // Listeners go first, because their callbacks write into fixture members while the blocs
        // are closing.
        for (auto& subscription : subscriptions) subscription.cancel();
        onboardingSubscription.cancel();
        // Blocs hold a raw pointer to the checker from blocOptions(), so they are closed and
        // destroyed before it is reset.
        for (auto& bloc : blocs) bloc->close();
        blocs.clear();
        checker.reset();
        // The manager was built with the api, so it is let go before the api's own two references,
        // the registration and the member.
        DI::unregister<POSRemoteConfigManager>();
        manager.reset();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold the server's stop
        api.reset();
        server.stop();
        DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
        // A variable that was unset and one that was empty both read as empty here, and both end
        // up unset.
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
        RecordedLogTest::TearDown();
    }

    // For messages answered with a JsonValue. A failed ASSERT leaves only this helper, so the
    // caller goes on with its next line. The error text uses the static kName because the message
    // itself has been moved away.
    template <class M>
    void tell(M message) {
        auto answer = await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        ASSERT_TRUE(answer.isRight()) << M::kName << ": " << answer.left().message;
    }
    std::filesystem::path root() const { return std::filesystem::path(dir.path().toStdString()); }
    // Meaningful only after SetUp() has redirected the data folder, since the folder is looked up
    // at each call. The "dev" in the file name is the flavor that openDatabases() sends.
    std::filesystem::path appPath() const {
        return zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    }
    // The flavor is sent before either database message, because the file names carry it. The
    // enterprise and store files lie under the fixture's folder, in the subfolder of enterprise
    // 12.
    void openDatabases() {
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (root() / "database_dev" / "12" / "enterprise_12.db").string();
        init.storeDbPath = (root() / "database_dev" / "12" / "store_311.db").string();
        tell(std::move(init));
    }
    // Writes straight into the user database file, past the worker, so the table must already
    // exist from openDatabases(). With replace, a second call for the same store overwrites the
    // row, which lets a test change the number.
    void writeStore(const std::string& number) {
        zq_database_kit::Database::open(appPath())->insert(
            "store",
            zq_database_kit::DbRow{{"id", kSettleStoreId},
                                   {"enterprise_id", int64_t{12}},
                                   {"company_id", std::string("1870")},
                                   {"number", number}},
            zq_database_kit::ConflictAlgorithm::replace);
    }
    // Puts the dev server's own seed list into the store database, so a bloc can find payment
    // methods without asking the server. The answer is a bool, which is why tell() isn't used.
    void storeSeedPayments() {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_pay_type.json");
        data_module::StoreUpdatePaymentListMessage update;
        update.storeId = kSettleStoreId;
        update.payments = *data_module::fromJsonAsT<data_module::List<data_module::StorePaymentEntity>>(
            nlohmann::ordered_json::parse(in));
        auto answer = await(worker.sendMessage<bool>(std::move(update)));
        ASSERT_TRUE(answer.isRight());
    }
    // The store's points configuration as the server answers it (the seed's when none).
    void loadPointsConfig(std::optional<nlohmann::ordered_json> info) {
        // Also drops faults a test added earlier, so a test that needs other faults adds them
        // after this call.
        server.clearFaults();
        if (info) server.addFault({.path = kSettlePointsPath, .body = settleEnvelope(*info)});
        DI::unregister<POSRemoteConfigManager>();
        manager = std::make_shared<POSRemoteConfigManager>(api, timers);
        // Awaited before the manager is registered, so whoever resolves it finds the configuration
        // already requested and answered.
        await(manager->refreshPointsConfig());
        DI::registerSingleton<POSRemoteConfigManager>(manager);
        // The override serves this one refresh; a later refresh gets the seed's answer again.
        server.clearFaults();
    }
    int payTypeRequests() const {
        int count = 0;
        // Each comparison adds 1 or 0. The count covers the requests the server has recorded so
        // far, so a test on one step compares the value before and after it.
        for (const auto& r : server.requests()) count += r.path == kSettlePayTypePath;
        return count;
    }
    // Changing the flag alone tells nobody. The awaited check makes the checker look it up, so its
    // state is current when this returns.
    void goOnline(bool value) {
        *online = value;
        await(checker->check());
    }

    // The callbacks capture the fixture and read its members when called, so a test may set
    // `progress` after the bloc was built. It also means the blocs must not outlive the fixture.
    SettlementPayBlocOptions blocOptions() {
        SettlementPayBlocOptions options;
        options.connectionChecker = checker.get();
        options.clock = settleNow;
        options.showMsg = [this](const QString& text) { toasts << text; };
        options.onboardingProgress = [this] { return progress; };
        return options;
    }
    // Keeps the bloc; its emitted states go to `states`.
    SettlementPayBloc& kept(std::unique_ptr<SettlementPayBloc> made) {
        // The vector owns the bloc by pointer, so the returned reference stays valid when more
        // blocs are added and the vector grows. States of all blocs in a test go into the same
        // list.
        blocs.push_back(std::move(made));
        SettlementPayBloc& bloc = *blocs.back();
        subscriptions.push_back(
            bloc.stream().listen([this](const SettlementPayState& s) { states.push_back(s); }));
        return bloc;
    }
    // A started bloc whose start-up has finished; its emitted states are kept in `states`.
    SettlementPayBloc& start(SettleParams params) {
        auto watched =
            std::make_unique<StartWatchingPayBloc>(settleParameter(std::move(params)), blocOptions());
        // The reference is taken before the pointer is moved and converted to the base type.
        // Moving a unique_ptr leaves the object in place, so the flag can still be read in the
        // wait below.
        const StartWatchingPayBloc& started = *watched;
        SettlementPayBloc& bloc = kept(std::move(watched));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a bloc.
        EXPECT_TRUE(spinUntil([&] { return started.startedUp; }));
        EXPECT_EQ(bloc.state().dataLoadingStatus, core_module::DataLoadingStatus::success);
        EXPECT_TRUE(spinPastQueued());  // its states so far are in `states`
        return bloc;
    }
    // A bloc of the class itself, for what names it (its log lines). Without a member, whose coupons
    // would be looked up after it, its start-up ends with its first loaded state.
    SettlementPayBloc& startPlain(SettleParams params) {
        EXPECT_FALSE(params.member) << "a member's coupon look-up would outlast the wait";
        SettlementPayBloc& bloc =
            kept(std::make_unique<SettlementPayBloc>(settleParameter(std::move(params)), blocOptions()));
        EXPECT_TRUE(spinUntil(
            [&] { return bloc.state().dataLoadingStatus == core_module::DataLoadingStatus::success; }));
        EXPECT_TRUE(spinPastQueued());
        return bloc;
    }
    // Adds the event. The handlers that wait for the server are waited for by the test; the others,
    // and the events they add, have run when add() returns, and the marker delivers their states.
    static void send(SettlementPayBloc& bloc, SettlementPayEvent event) {
        bloc.add(std::move(event));
        EXPECT_TRUE(spinPastQueued());
    }

    // Declared first and therefore destroyed last, so the folder is removed after the members that
    // keep files in it.
    QTemporaryDir dir;
    QByteArray savedDataHome;
    // Runs the real handler map, so messages reach the same database code as in the app and not a
    // stub.
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    core_module::TimerService timers;
    std::shared_ptr<POSRemoteConfigManager> manager;
    std::shared_ptr<bool> online = std::make_shared<bool>(true);
    std::unique_ptr<zq_http_kit::ConnectionCheckerService> checker;
    // Holds the currency symbol for the lifetime of the fixture, so amounts in toasts and states
    // don't depend on which test ran before.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    std::vector<std::unique_ptr<SettlementPayBloc>> blocs;
    std::vector<core_module::StreamSubscription> subscriptions;
    std::vector<SettlementPayState> states;
    QStringList toasts;
    QStringList refusals;  // the refusals that stay until dismissed, where a bloc keeps them apart
    std::optional<data_module::OnboardingProgressEntity> progress;
    // Left empty here for a test that listens to onboarding events; TearDown() cancels it in
    // either case.
    core_module::StreamSubscription onboardingSubscription;
};
}  // namespace pos_module::settlement_test
