// The member's coupons and points at settlement against the dev server: the coupon request, the
// latest request winning over held answers, applying by id, the best coupon and the points rules.
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/settlement/settlement_coupon_rules.h"

#include "core_module/src/base/event_hub.h"
#include "core_module/src/di/di.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/test/recorded_log.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/pos_test_support.h"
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
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using namespace std::chrono_literals;

constexpr int64_t kSettleCouponStoreId = 311;
constexpr const char* kSettleCouponPayTypePath = "/api/user/posUserRetailStore/getStorePayType";
constexpr const char* kSettleCouponPointsPath = "/api/user/pointRule/switchAndDeductRule";

bool settleCouponSpinUntil(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void settleCouponSpinFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class SettleCouponSession : public PosSession {
public:
    int64_t userId() const override { return 88; }
    std::string companyId() const override { return "1870"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kSettleCouponStoreId; }
    std::optional<int64_t> companyCountryId() const override { return 254; }
};

// The user module's answers that the settlement reads: permissions and the cached countries.
class SettleCouponUserService : public service_module::UserOpenService {
public:
    service_module::OpenUserPermission permission() const override {
        return service_module::OpenUserPermission::fromCodes(codes);
    }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return 88; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return {}; }
    QString userName() const override { return {}; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return {}; }
    QString currentUserName() const override { return {}; }
    std::optional<QString> currentCompanyName() const override { return std::nullopt; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return countries; }
    QCoro::Task<> on403() override { co_return; }

    QStringList codes;
    std::vector<service_module::OpenCountry> countries;
};

class SettleCouponConnectivity : public zq_http_kit::ConnectivityClient {};

QCoro::Task<zq_http_kit::ConnectionCheckerService::LookupOutcome> settleCouponLookup(
    std::shared_ptr<bool> online) {
    co_return *online ? zq_http_kit::ConnectionCheckerService::LookupOutcome::found
                      : zq_http_kit::ConnectionCheckerService::LookupOutcome::empty;
}

std::string settleCouponEnvelope(const nlohmann::ordered_json& info) {
    return nlohmann::ordered_json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

data_module::SkuItem settleCouponLine(int64_t skuId, const char* price, const char* quantity,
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

data_module::MemberEntity settleCouponMember(std::optional<int64_t> id) {
    data_module::MemberEntity member;
    member.id = id;
    member.name = "Amina";
    return member;
}

// 2024-03-05 10:20:30.123456 local time.
std::chrono::system_clock::time_point settleCouponNow() {
    const QDateTime local(QDate(2024, 3, 5), QTime(10, 20, 30, 123));
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch()) +
                                                 456us);
}

struct SettleCouponParams {
    std::vector<data_module::SkuItem> items{settleCouponLine(1, "50", "2")};
    std::optional<data_module::MemberEntity> member;
    std::optional<PresaleSettlementParameter> presale;
    std::optional<RetailBalancePaymentParameter> balance;
    bool customerCredit = false;
    std::optional<std::string> cartTotal = "100";
};

SettlementParameter settleCouponParameter(SettleCouponParams p) {
    return SettlementParameter(7, std::move(p.items), "", std::move(p.member), std::nullopt, std::nullopt,
                               data_module::localNow(), std::move(p.presale), std::move(p.balance),
                               p.customerCredit, std::move(p.cartTotal));
}

RetailBalancePaymentParameter settleCouponBalance(std::optional<std::string> number) {
    return RetailBalancePaymentParameter(60512, std::move(number), "30", "70", "100", "0", "0", "0", {});
}

class SettlementCouponsTest : public core_module::testing::RecordedLogTest {
protected:
    void SetUp() override {
        RecordedLogTest::SetUp();
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_TRUE(dir.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        await(worker.start());
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        openDatabases();
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<PosSession>(std::make_shared<SettleCouponSession>());
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     dir.filePath("prefs.json"));
        storage->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        users->codes = {QStringLiteral("pos_deduction_points")};
        users->countries = {service_module::OpenCountry{.id = 256, .name = QStringLiteral("Uganda")},
                            service_module::OpenCountry{.id = 254, .name = QStringLiteral("Kenya")}};
        DI::registerSingleton<service_module::UserOpenService>(users);
        loadPointsConfig(std::nullopt);

        zq_http_kit::ConnectionCheckerService::Options options;
        options.targets = {{"primary", ""}};
        options.lookup = [online = online](std::string, zq_http_kit::Duration) {
            return settleCouponLookup(online);
        };
        options.recheckInterval = 60000ms;
        options.connectivity = std::make_shared<SettleCouponConnectivity>();
        checker = std::make_unique<zq_http_kit::ConnectionCheckerService>(options);
    }
    void TearDown() override {
        for (auto& subscription : subscriptions) subscription.cancel();
        onboardingSubscription.cancel();
        for (auto& bloc : blocs) bloc->close();
        blocs.clear();
        checker.reset();
        DI::unregister<POSRemoteConfigManager>();
        manager.reset();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold the server's stop
        api.reset();
        server.stop();
        DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
        RecordedLogTest::TearDown();
    }

    template <class M>
    void tell(M message) {
        auto answer = await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        ASSERT_TRUE(answer.isRight()) << M::kName << ": " << answer.left().message;
    }
    std::filesystem::path root() const { return std::filesystem::path(dir.path().toStdString()); }
    std::filesystem::path appPath() const {
        return zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    }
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
    void writeStore(const std::string& number) {
        zq_database_kit::Database::open(appPath())->insert(
            "store",
            zq_database_kit::DbRow{{"id", kSettleCouponStoreId},
                                   {"enterprise_id", int64_t{12}},
                                   {"company_id", std::string("1870")},
                                   {"number", number}},
            zq_database_kit::ConflictAlgorithm::replace);
    }
    void storeSeedPayments() {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_pay_type.json");
        data_module::StoreUpdatePaymentListMessage update;
        update.storeId = kSettleCouponStoreId;
        update.payments = *data_module::fromJsonAsT<data_module::List<data_module::StorePaymentEntity>>(
            nlohmann::ordered_json::parse(in));
        auto answer = await(worker.sendMessage<bool>(std::move(update)));
        ASSERT_TRUE(answer.isRight());
    }
    // The store's points configuration as the server answers it (the seed's when none).
    void loadPointsConfig(std::optional<nlohmann::ordered_json> info) {
        server.clearFaults();
        if (info) server.addFault({.path = kSettleCouponPointsPath, .body = settleCouponEnvelope(*info)});
        DI::unregister<POSRemoteConfigManager>();
        manager = std::make_shared<POSRemoteConfigManager>(api, timers);
        await(manager->refreshPointsConfig());
        DI::registerSingleton<POSRemoteConfigManager>(manager);
        server.clearFaults();
    }
    int payTypeRequests() const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == kSettleCouponPayTypePath;
        return count;
    }
    void goOnline(bool value) {
        *online = value;
        await(checker->check());
    }

    // A started bloc whose start-up has finished; its emitted states are kept in `states`.
    SettlementPayBloc& start(SettleCouponParams params) {
        SettlementPayBlocOptions options;
        options.connectionChecker = checker.get();
        options.clock = settleCouponNow;
        options.showMsg = [this](const QString& text) { toasts << text; };
        options.onboardingProgress = [this] { return progress; };
        blocs.push_back(
            std::make_unique<SettlementPayBloc>(settleCouponParameter(std::move(params)), options));
        SettlementPayBloc& bloc = *blocs.back();
        subscriptions.push_back(
            bloc.stream().listen([this](const SettlementPayState& s) { states.push_back(s); }));
        EXPECT_TRUE(settleCouponSpinUntil(
            [&] { return bloc.state().dataLoadingStatus == DataLoadingStatus::success; }));
        settleCouponSpinFor(20);
        return bloc;
    }
    // Adds the event and lets the bloc (and the events it adds itself) run.
    static void send(SettlementPayBloc& bloc, SettlementPayEvent event) {
        bloc.add(std::move(event));
        settleCouponSpinFor(10);
    }

    QTemporaryDir dir;
    QByteArray savedDataHome;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<SettleCouponUserService> users = std::make_shared<SettleCouponUserService>();
    core_module::TimerService timers;
    std::shared_ptr<POSRemoteConfigManager> manager;
    std::shared_ptr<bool> online = std::make_shared<bool>(true);
    std::unique_ptr<zq_http_kit::ConnectionCheckerService> checker;
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    std::vector<std::unique_ptr<SettlementPayBloc>> blocs;
    std::vector<core_module::StreamSubscription> subscriptions;
    std::vector<SettlementPayState> states;
    QStringList toasts;
    std::optional<data_module::OnboardingProgressEntity> progress;
    core_module::StreamSubscription onboardingSubscription;
};

// ---- coupons ----

constexpr const char* kCouponListPath = "/api/business/posSaleOrder/coupon/list";
constexpr int64_t kCouponMember = 9001;

data_module::OrderCoupon settleCouponOf(std::optional<int64_t> id, std::optional<int64_t> type,
                                        const char* amount, std::vector<int64_t> skus = {1}) {
    data_module::OrderCoupon coupon;
    coupon.couponId = id;
    coupon.couponType = type;
    coupon.deductionAmount = std::string(amount);
    coupon.applicableSkuIds = std::move(skus);
    return coupon;
}

std::vector<int64_t> settleCouponIds(const std::vector<data_module::OrderCoupon>& coupons) {
    std::vector<int64_t> ids;
    for (const auto& c : coupons) ids.push_back(c.couponId.value_or(0));
    return ids;
}

std::optional<int64_t> settleCouponSelected(const SettlementPayBloc& bloc) {
    return bloc.state().selectedCoupon ? bloc.state().selectedCoupon->couponId : std::nullopt;
}

// An answer of the coupon list with the given available and unavailable coupons of the seed member.
std::string settleCouponListBody(std::vector<int64_t> available, std::vector<int64_t> unavailable) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "member_order_coupons.json");
    const auto seed = nlohmann::ordered_json::parse(in)[std::to_string(kCouponMember)];
    const auto pick = [&seed](const std::vector<int64_t>& ids) {
        auto list = nlohmann::ordered_json::array();
        for (const auto id : ids)
            for (const auto& c : seed)
                if (c["couponId"] == id) list.push_back(c);
        return list;
    };
    return settleCouponEnvelope(nlohmann::ordered_json{{"availableCoupons", pick(available)},
                                                       {"unavailableCoupons", pick(unavailable)}});
}

class SettlementCouponFlowTest : public SettlementCouponsTest {
protected:
    int couponRequests() const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == kCouponListPath;
        return count;
    }
    nlohmann::ordered_json lastCouponBody() const {
        nlohmann::ordered_json body;
        for (const auto& r : server.requests())
            if (r.path == kCouponListPath) body = nlohmann::ordered_json::parse(r.body);
        return body;
    }
    // The member's sale of SKU 1 at 100 with the seed coupons; 501 chosen at start-up.
    SettlementPayBloc& startWithMember(SettleCouponParams params = {}) {
        storeSeedPayments();
        params.member = settleCouponMember(kCouponMember);
        SettlementPayBloc& bloc = start(std::move(params));
        // the start-up's coupon choice answers after the start-up itself (a cart without SKU ids
        // asks nothing and waits the short time out)
        settleCouponSpinUntil([&] { return settleCouponSelected(bloc).has_value(); }, 3000);
        return bloc;
    }
    // Holds the next coupon request; it answers `body` once released.
    void holdNextCouponAnswer(std::string body) {
        server.addFault({.path = kCouponListPath, .body = std::move(body), .times = 1, .hold = true});
    }
    bool waitHeld() {
        return settleCouponSpinUntil([&] { return server.heldRequests() == 1; });
    }
};

TEST_F(SettlementCouponFlowTest, TheCouponListAnswersTheMembersCouponsBySkusAndAmount) {
    OrderRepository orders(api);
    const auto listed = await(orders.couponList(kCouponMember, 311, "100", {1}));
    ASSERT_TRUE(listed.isRight()) << listed.left().message;
    ASSERT_TRUE(listed.right());
    EXPECT_EQ(settleCouponIds(listed.right()->availableCoupons), (std::vector<int64_t>{501, 502, 505}));
    EXPECT_EQ(settleCouponIds(listed.right()->unavailableCoupons), (std::vector<int64_t>{503, 504}))
        << "503 lists no SKU of the sale, 504 needs 500";
    EXPECT_EQ(lastCouponBody(),
              nlohmann::ordered_json::parse(
                  R"({"customerId":9001,"retailerId":311,"orderAmount":"100","skuIds":[1]})"));

    const auto other = await(orders.couponList(77, 311, "100", {1}));
    ASSERT_TRUE(other.isRight() && other.right());
    EXPECT_TRUE(other.right()->availableCoupons.empty());
    EXPECT_TRUE(other.right()->unavailableCoupons.empty());

    server.addFault({.path = kCouponListPath,
                     .body = R"({"code":"4012","message":"Coupon service busy","info":null})",
                     .times = 1});
    const auto refused = await(orders.couponList(kCouponMember, 311, "100", {1}));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().message, "Coupon service busy");
    EXPECT_FALSE(refused.left().transport);

    server.addFault({.path = kCouponListPath, .body = settleCouponEnvelope(nullptr), .times = 1});
    const auto empty = await(orders.couponList(kCouponMember, 311, "100", {1}));
    ASSERT_TRUE(empty.isRight());
    EXPECT_FALSE(empty.right());
}

TEST_F(SettlementCouponFlowTest, NoRequestAndNoCouponsWhereCouponsDoNotApply) {
    storeSeedPayments();
    struct Case {
        const char* name;
        SettleCouponParams params;
    };
    const auto member = settleCouponMember(kCouponMember);
    const std::vector<Case> cases = {
        {"a customer without a server id", {.member = settleCouponMember(std::nullopt)}},
        {"a customer id of 0", {.member = settleCouponMember(0)}},
        {"no customer", {}},
        {"a pre-sale", {.member = member, .presale = PresaleSettlementParameter(std::nullopt, true)}},
        {"a retail balance", {.member = member, .balance = settleCouponBalance("PS-1")}},
        {"an order amount of 0", {.member = member, .cartTotal = "0.00"}},
        {"an order amount that is no number", {.member = member, .cartTotal = "n/a"}},
        {"no order amount", {.member = member, .cartTotal = std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        SettlementPayBloc& bloc = start(c.params);
        const int counter = bloc.couponRequestCounter();
        ApplyCouponOptions asked;
        asked.requestedCouponId = 501;
        EXPECT_FALSE(await(bloc.applyCoupon(asked)));
        EXPECT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true})));
        EXPECT_EQ(bloc.couponRequestCounter(), counter + 2) << "each call voids an answer under way";
        EXPECT_EQ(couponRequests(), 0);
        EXPECT_FALSE(bloc.state().selectedCoupon);
        EXPECT_TRUE(bloc.state().availableCoupons.empty());
        EXPECT_TRUE(bloc.state().unavailableCoupons.empty());
        EXPECT_EQ(bloc.state().couponAmount, "0");
    }
}

TEST_F(SettlementCouponFlowTest, ACartWithoutSkuIdsAsksNothingAndChangesNothing) {
    SettlementPayBloc& bloc = startWithMember({.items = {settleCouponLine(0, "50", "2")}});
    EXPECT_EQ(couponRequests(), 0);
    const int counter = bloc.couponRequestCounter();
    const SettlementPayState before = bloc.state();
    EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true})));
    EXPECT_EQ(bloc.couponRequestCounter(), counter);
    EXPECT_EQ(bloc.state(), before);
    EXPECT_EQ(couponRequests(), 0);
}

TEST_F(SettlementCouponFlowTest, TheSkuIdsAreTheLinesAndTheirPromotionItemsOnceInFirstSeenOrder) {
    auto bundled = [](int64_t skuId) {
        data_module::PromotionBundledItem item;
        item.skuId = skuId;
        return item;
    };
    auto withItems = [&](data_module::SkuItem line, std::shared_ptr<data_module::PromotionAction> promotion,
                         std::vector<int64_t> skus) {
        std::vector<data_module::PromotionBundledItem> items;
        for (const auto id : skus) items.push_back(bundled(id));
        promotion->bundledItems = std::move(items);
        line.promotion = std::move(promotion);
        return line;
    };
    const std::vector<data_module::SkuItem> lines = {
        settleCouponLine(3, "1", "1"),
        withItems(settleCouponLine(1, "1", "1"), std::make_shared<data_module::PromotionBundle>(),
                  {2, 0, 3, 7}),
        settleCouponLine(1, "1", "1"),
        withItems(settleCouponLine(0, "1", "1"), std::make_shared<data_module::PromotionGift>(), {8, -4}),
        withItems(settleCouponLine(9, "1", "1"), std::make_shared<data_module::PromotionAddOn>(), {9, 10}),
        settleCouponLine(-2, "1", "1"),
    };
    EXPECT_EQ(settlementCouponSkuIds(lines), (std::vector<int64_t>{3, 1, 2, 7, 8, 9, 10}));
    EXPECT_TRUE(settlementCouponSkuIds({}).empty());

    SettlementPayBloc& bloc =
        startWithMember({.items = {settleCouponLine(2, "10", "1"), settleCouponLine(1, "50", "1"),
                                   settleCouponLine(2, "40", "1")}});
    (void)bloc;
    EXPECT_EQ(lastCouponBody(),
              nlohmann::ordered_json::parse(
                  R"({"customerId":9001,"retailerId":311,"orderAmount":"100","skuIds":[2,1]})"));
}

TEST(SettlementBestCouponTest, TheLargestPositiveDiscountTheFirstOfEqualOnes) {
    const std::vector<data_module::SkuItem> cart = {settleCouponLine(1, "50", "2")};  // 100
    struct Case {
        const char* name;
        std::vector<data_module::OrderCoupon> coupons;
        std::optional<int64_t> best;
        const char* orderDiscount = "0";
    };
    const std::vector<Case> cases = {
        {"equal discounts: the first", {settleCouponOf(1, 4, "10"), settleCouponOf(2, 2, "10")}, 1},
        {"a larger one later", {settleCouponOf(1, 4, "10"), settleCouponOf(2, 4, "30")}, 2},
        {"without an id: passed over",
         {settleCouponOf(std::nullopt, 4, "50"), settleCouponOf(2, 4, "10")},
         2},
        {"nothing positive",
         {settleCouponOf(1, 4, "0"), settleCouponOf(2, 8, "20"), settleCouponOf(3, 4, "5", {9})},
         std::nullopt},
        {"an unknown type gives nothing", {settleCouponOf(1, 8, "50"), settleCouponOf(2, 6, "5")}, 2},
        {"both capped at the eligible total: the first",
         {settleCouponOf(1, 4, "500"), settleCouponOf(2, 2, "100")},
         1},
        {"capped after the order discount",
         {settleCouponOf(1, 4, "90"), settleCouponOf(2, 4, "70")},
         1,
         "40"},
        {"no coupons", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto best = bestSettlementCoupon(c.coupons, cart, c.orderDiscount);
        EXPECT_EQ(best ? best->couponId : std::nullopt, c.best);
    }
}

TEST(SettlementBestCouponTest, EachTypesDiscountIsCappedAtTheEligibleTotal) {
    const std::vector<data_module::SkuItem> cart = {settleCouponLine(1, "50", "2"),
                                                    settleCouponLine(2, "30", "1")};
    struct Case {
        const char* name;
        data_module::OrderCoupon coupon;
        const char* discount;
    };
    const std::vector<Case> cases = {
        {"percent of the eligible lines", settleCouponOf(1, 2, "10", {1, 2}), "13"},
        {"percent over 100", settleCouponOf(1, 2, "150", {2}), "30"},
        {"cash", settleCouponOf(1, 4, "25", {1}), "25"},
        {"cash above the eligible total", settleCouponOf(1, 4, "500", {2}), "30"},
        {"threshold above the eligible total", settleCouponOf(1, 6, "120", {1}), "100"},
        {"unknown type", settleCouponOf(1, 3, "20", {1}), "0"},
        {"no eligible line", settleCouponOf(1, 4, "20", {5}), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settlementCouponDiscount(c.coupon, cart, "0"), c.discount);
    }
}

TEST_F(SettlementCouponFlowTest, StartUpChoosesTheBestCouponAndApplyingByIdChecksIt) {
    SettlementPayBloc& bloc = startWithMember();
    EXPECT_EQ(settleCouponSelected(bloc), 501) << "501 and 502 both give 10: the first";
    EXPECT_EQ(bloc.state().couponAmount, "10");
    EXPECT_EQ(bloc.state().actualAmount, "90");
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501, 502, 505}));
    EXPECT_EQ(settleCouponIds(bloc.state().unavailableCoupons), (std::vector<int64_t>{503, 504}));
    EXPECT_TRUE(toasts.isEmpty());

    ApplyCouponOptions apply;
    apply.requestedCouponId = 502;
    apply.showError = true;
    EXPECT_TRUE(await(bloc.applyCoupon(apply)));
    EXPECT_EQ(settleCouponSelected(bloc), 502);
    EXPECT_EQ(bloc.aggregate().appliedCouponAmount(), "10");

    const QString gone =
        QStringLiteral("The selected coupon is no longer available. Please select another coupon.");
    struct Case {
        const char* name;
        int64_t id;
        std::optional<std::string> answer;
    };
    const std::vector<Case> cases = {
        {"an unavailable coupon", 503, std::nullopt},
        {"a coupon that takes nothing off this cart", 505, std::nullopt},
        {"a coupon the server no longer offers", 502, settleCouponListBody({501}, {502})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 501})));
        ASSERT_EQ(settleCouponSelected(bloc), 501);
        toasts.clear();
        if (c.answer) server.addFault({.path = kCouponListPath, .body = *c.answer, .times = 1});
        apply.requestedCouponId = c.id;
        EXPECT_FALSE(await(bloc.applyCoupon(apply)));
        EXPECT_FALSE(bloc.state().selectedCoupon) << "the coupon is removed";
        EXPECT_EQ(bloc.state().couponAmount, "0");
        EXPECT_EQ(toasts, QStringList{gone});
        if (c.answer) {
            EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501}));
        }
    }
}

TEST_F(SettlementCouponFlowTest, FailuresToastOnlyWhereErrorsAreShownAndChangeNothing) {
    SettlementPayBloc& bloc = startWithMember();
    ASSERT_EQ(settleCouponSelected(bloc), 501);
    const SettlementPayState before = bloc.state();
    const QString gone =
        QStringLiteral("The selected coupon is no longer available. Please select another coupon.");
    struct Case {
        const char* name;
        std::string body;
        QString toast;
    };
    const std::vector<Case> cases = {
        {"a business refusal", R"({"code":"4012","message":"Coupon service busy","info":null})",
         QStringLiteral("Coupon service busy")},
        {"an empty answer", settleCouponEnvelope(nullptr), gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        server.addFault({.path = kCouponListPath, .body = c.body, .times = 1});
        send(bloc, SettlementCouponApply{502});
        settleCouponSpinUntil([&] { return !toasts.isEmpty(); }, 3000);
        EXPECT_EQ(toasts, QStringList{c.toast});
        EXPECT_EQ(bloc.state(), before);

        toasts.clear();
        server.addFault({.path = kCouponListPath, .body = c.body, .times = 1});
        EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{})));
        EXPECT_TRUE(toasts.isEmpty()) << "no toast without showError";
        EXPECT_EQ(bloc.state(), before);
    }

    // the refresh re-checks the applied coupon quietly
    toasts.clear();
    server.addFault({.path = kCouponListPath, .body = settleCouponListBody({502}, {501}), .times = 1});
    send(bloc, SettlementCouponRefresh{});
    ASSERT_TRUE(settleCouponSpinUntil([&] { return !bloc.state().selectedCoupon; }));
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{502}));
    EXPECT_TRUE(toasts.isEmpty());

    // offline: the apply asks nothing
    goOnline(false);
    ASSERT_TRUE(settleCouponSpinUntil([&] { return !bloc.state().connectedNetwork; }));
    const int requests = couponRequests();
    send(bloc, SettlementCouponApply{502});
    settleCouponSpinUntil([&] { return !toasts.isEmpty(); }, 3000);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("No network, please try again later")});
    EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502, .showError = true})));
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_EQ(couponRequests(), requests);
    EXPECT_FALSE(bloc.state().selectedCoupon);
}

TEST_F(SettlementCouponFlowTest, TheLatestRequestWinsOverAHeldAnswer) {
    SettlementPayBloc& bloc = startWithMember();
    ASSERT_EQ(settleCouponSelected(bloc), 501);

    SCOPED_TRACE("a newer request");
    holdNextCouponAnswer(settleCouponListBody({}, {501, 502}));
    auto older = bloc.applyCoupon(ApplyCouponOptions{});
    ASSERT_TRUE(waitHeld());
    ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    const SettlementPayState applied = bloc.state();
    server.releaseHeld();
    EXPECT_FALSE(await(std::move(older)));
    EXPECT_EQ(bloc.state(), applied) << "the older answer would have removed 502";
    EXPECT_EQ(settleCouponSelected(bloc), 502);

    SCOPED_TRACE("a coupon delete");
    holdNextCouponAnswer(settleCouponListBody({501, 502}, {}));
    auto beforeDelete = bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true});
    ASSERT_TRUE(waitHeld());
    send(bloc, SettlementCouponDelete{});
    settleCouponSpinUntil([&] { return !bloc.state().selectedCoupon; }, 3000);
    EXPECT_FALSE(bloc.state().selectedCoupon);
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501, 502, 505}))
        << "the lists stay";
    const SettlementPayState deleted = bloc.state();
    server.releaseHeld();
    EXPECT_FALSE(await(std::move(beforeDelete)));
    EXPECT_EQ(bloc.state(), deleted);

    SCOPED_TRACE("a loss of connection, then back online with no coupon");
    holdNextCouponAnswer(settleCouponListBody({502}, {}));
    auto beforeOffline = bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true});
    ASSERT_TRUE(waitHeld());
    goOnline(false);
    ASSERT_TRUE(settleCouponSpinUntil([&] { return !bloc.state().connectedNetwork; }));
    const SettlementPayState offline = bloc.state();
    server.releaseHeld();
    EXPECT_FALSE(await(std::move(beforeOffline)));
    EXPECT_EQ(bloc.state(), offline);
    EXPECT_FALSE(bloc.state().selectedCoupon);

    goOnline(true);
    ASSERT_TRUE(settleCouponSpinUntil([&] { return settleCouponSelected(bloc) == 501; }))
        << "back online the best coupon is chosen";

    SCOPED_TRACE("back online with a coupon applied");
    ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    goOnline(false);
    ASSERT_TRUE(settleCouponSpinUntil([&] { return !bloc.state().connectedNetwork; }));
    server.addFault({.path = kCouponListPath, .body = settleCouponListBody({501, 502}, {}), .times = 1});
    goOnline(true);
    settleCouponSpinFor(100);
    EXPECT_EQ(settleCouponSelected(bloc), 502) << "the applied coupon is checked again, not replaced";
    server.addFault({.path = kCouponListPath, .body = settleCouponListBody({501}, {502}), .times = 1});
    goOnline(false);
    ASSERT_TRUE(settleCouponSpinUntil([&] { return !bloc.state().connectedNetwork; }));
    goOnline(true);
    ASSERT_TRUE(settleCouponSpinUntil([&] { return !bloc.state().selectedCoupon; }))
        << "no longer offered: removed, none chosen instead";
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501}));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(SettlementCouponFlowTest, PointsFollowCouponChangesExemptionAndOrderDiscount) {
    SettlementPayBloc& bloc = startWithMember({.items = {settleCouponLine(1, "50", "2", "16")}});
    ASSERT_EQ(settleCouponSelected(bloc), 501);
    const QString recheck = QStringLiteral("Please double-check your points usage.");

    send(bloc, SettlementPointsEvent{{.points = 200, .amount = "2"}});
    settleCouponSpinUntil([&] { return bloc.state().deductionPoints == 200; }, 3000);
    EXPECT_EQ(bloc.state().deductionPoints, 200);
    EXPECT_EQ(bloc.state().pointsDeductionAmount, "2") << "100 points a unit";
    EXPECT_EQ(bloc.state().actualAmount, "88");

    send(bloc, SettlementCouponApply{501});
    ASSERT_TRUE(settleCouponSpinUntil([&] { return couponRequests() >= 2; }));
    settleCouponSpinFor(50);
    EXPECT_EQ(bloc.state().deductionPoints, 200) << "the same coupon at the same amount";
    EXPECT_TRUE(toasts.isEmpty());

    send(bloc, SettlementCouponApply{502});
    ASSERT_TRUE(settleCouponSpinUntil([&] { return settleCouponSelected(bloc) == 502; }));
    EXPECT_EQ(bloc.state().deductionPoints, 0);
    EXPECT_EQ(bloc.state().pointsDeductionAmount, "0");
    EXPECT_EQ(toasts, QStringList{recheck});

    send(bloc, SettlementPointsEvent{{.points = 100, .amount = "1"}});
    send(bloc, SettlementCouponDelete{});
    settleCouponSpinUntil([&] { return !bloc.state().selectedCoupon; }, 3000);
    EXPECT_FALSE(bloc.state().selectedCoupon);
    EXPECT_EQ(bloc.state().deductionPoints, 0);
    EXPECT_EQ(toasts.size(), 2);

    // exemption keeps the coupon and asks the server again
    ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    const int requests = couponRequests();
    send(bloc, SettlementPayExempt{true});
    ASSERT_TRUE(settleCouponSpinUntil([&] { return couponRequests() == requests + 1; }));
    settleCouponSpinFor(50);
    EXPECT_TRUE(bloc.state().isExempt);
    EXPECT_EQ(settleCouponSelected(bloc), 502);

    // an order discount removes the coupon and keeps the lists
    toasts.clear();
    const auto lists = bloc.state().availableCoupons;
    send(bloc, SettlementPayDiscount{"5", "5", data_module::DiscountType::fixAmount});
    settleCouponSpinUntil([&] { return !bloc.state().selectedCoupon && !toasts.isEmpty(); }, 3000);
    EXPECT_FALSE(bloc.state().selectedCoupon);
    EXPECT_EQ(bloc.state().couponAmount, "0");
    EXPECT_EQ(bloc.state().availableCoupons, lists);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Please double-check your coupon usage.")});
}

}  // namespace
}  // namespace pos_module
