#pragma once

// The POS tests' shared surroundings: the real sync thread over database files in a temporary
// folder that is the data home while a test runs, a shown window whose root router's navigator
// is in DI, and the toast the dialog tests read.
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/repository/pos_session.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pos_module::testing {

// The company and store of the fixture's database files.
inline constexpr const char* kFixtureCompanyId = "1870";
inline constexpr int64_t kFixtureStoreId = 311;
inline constexpr int64_t kFixtureUserId = 88;

// The signed-in user of enterprise 12 in the fixture's company and store; the country is the test's.
class FixtureSession : public PosSession {
public:
    int64_t userId() const override { return kFixtureUserId; }
    std::string companyId() const override { return kFixtureCompanyId; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kFixtureStoreId; }
    std::optional<int64_t> companyCountryId() const override { return countryId; }
    std::optional<int64_t> countryId;
};

// A signed-in user 1 of a company in one store, for tests whose database files carry their own ids.
class StoreSession : public PosSession {
public:
    explicit StoreSession(int64_t storeId, std::string companyId = "12", int64_t enterpriseId = 12)
        : storeId_(storeId), companyId_(std::move(companyId)), enterpriseId_(enterpriseId) {}
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return companyId_; }
    std::optional<int64_t> enterpriseId() const override { return enterpriseId_; }
    int64_t storeId() const override { return storeId_; }

private:
    int64_t storeId_;
    std::string companyId_;
    int64_t enterpriseId_;
};

// Periodic timers that tick only when the test says so.
struct ManualTicks {
    struct Timer : core_module::PeriodicTimer {
        Timer(ManualTicks* owner, std::function<void()> tick) : owner(owner) {
            owner->tick = std::move(tick);
        }
        ~Timer() override { owner->tick = nullptr; }
        ManualTicks* owner;
    };
    core_module::PeriodicTimerFactory factory() {
        return [this](std::chrono::milliseconds interval, std::function<void()> tick) {
            lastInterval = interval;
            ++started;
            return std::make_unique<Timer>(this, std::move(tick));
        };
    }
    bool running() const { return static_cast<bool>(tick); }
    std::function<void()> tick;
    std::chrono::milliseconds lastInterval{0};
    int started = 0;
};

// The sync thread started and in DI, with the session and an ApiService at the dev server's base.
inline void startStoreServices(data_module::SyncWorker& worker, std::shared_ptr<PosSession> session,
                               const std::string& apiBaseUrl) {
    pavu_test::await(worker.start());
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
        std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    core_module::DI::registerSingleton<PosSession>(std::move(session));
    core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
        apiBaseUrl, std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
}
// Their counterpart, before the dev server stops.
inline void stopStoreServices(data_module::SyncWorker& worker) {
    core_module::DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
    core_module::DI::unregister<PosSession>();
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    worker.stop();
}

// The enterprise and store databases as enterprise.db and store.db in the folder.
inline void openStoreDatabasesIn(data_module::SyncWorker& worker, const QString& folder) {
    data_module::InitStoreDbMessage init;
    init.enterpriseDbPath = (std::filesystem::path(folder.toStdString()) / "enterprise.db").string();
    init.storeDbPath = (std::filesystem::path(folder.toStdString()) / "store.db").string();
    ASSERT_TRUE(pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isRight());
}

// Goods "Tea" whose one published SKU (line, SKU id line + 1000) sells at "10", lowest "8", in the
// store's database.
inline void insertTeaGoods(data_module::SyncWorker& worker, int64_t storeId, int64_t goodsId, int64_t line) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = goodsId;
    spu.goodsId = goodsId;
    spu.name = "Tea";
    spu.publishStatus = 1;
    goods.spuData = spu;
    data_module::GoodsSkuData sku;
    sku.id = line;
    sku.skuId = line + 1000;
    sku.retailPrice = "10";
    sku.lowestPrice = "8";
    sku.publishStatus = 1;
    goods.skuData = std::vector<data_module::GoodsSkuData>{sku};
    data_module::GoodsInsertMessage insert;
    insert.storeId = storeId;
    insert.goods.push_back(data_module::JsonMap(goods.toJson()));
    const auto inserted = pavu_test::await(worker.sendMessage<bool>(std::move(insert)));
    ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
}

// The company row's price switches as the settings pull writes them.
inline void writePriceSettings(const std::filesystem::path& enterpriseDb, const std::string& companyId,
                               bool zeroPriceAllowed, bool limitPrice) {
    auto db = zq_database_kit::Database::open(enterpriseDb);
    zq_database_kit::DbRow row{{"id", companyId}};
    row.set("zero_price_sale_allowed", int64_t(zeroPriceAllowed ? 1 : 0));
    row.set("limit_price_setting", int64_t(limitPrice ? 1 : 0));
    db->insert("company", row, zq_database_kit::ConflictAlgorithm::replace);
}

inline QString currentToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Every text the toast shows, its own and its labels'.
inline QString toastLabelsText() {
    auto* toast = core_module::detail::currentToast();
    if (!toast) return {};
    QStringList texts;
    for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
    if (auto* self = qobject_cast<QLabel*>(toast)) texts << self->text();
    return texts.join(QString());
}

// The real sync thread, in DI, over database files in a temporary folder that is XDG_DATA_HOME
// until the test ends; the enterprise and store files are laid out as the application lays them.
class PosSyncThreadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    }
    void TearDown() override {
        core_module::DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
    }

    template <class M>
    void tell(M message) {
        auto answer = pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        ASSERT_TRUE(answer.isRight()) << M::kName << ": " << answer.left().message;
    }
    std::filesystem::path enterprisePath() const {
        return std::filesystem::path(dir.path().toStdString()) / "database_dev" / "12" / "enterprise_12.db";
    }
    std::filesystem::path storePath() const { return enterprisePath().parent_path() / "store_311.db"; }
    void openStoreDatabases() {
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = enterprisePath().string();
        init.storeDbPath = storePath().string();
        tell(std::move(init));
    }
    // The dev flavour's app database too, before the store's.
    void openAppAndStoreDatabases() {
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
        openStoreDatabases();
    }
    // A receipt template of the company: type 1 for sales, 0 for returns.
    void writeReceiptTemplate(int64_t type, const std::string& meta) {
        zq_database_kit::Database::open(enterprisePath())
            ->insert("receipt", zq_database_kit::DbRow{{"company_id", std::string(kFixtureCompanyId)},
                                                       {"template_type", type},
                                                       {"meta", meta}});
    }
    // The company's row with its stock check mode and customer credit switches.
    void writeCompany(const std::string& companyId, int64_t verification, int64_t creditEnabled = 0,
                      int64_t autoAuthorize = 0) {
        zq_database_kit::Database::open(enterprisePath())
            ->insert("company",
                     zq_database_kit::DbRow{{"id", companyId},
                                            {"mandatory_inventory_verification", verification},
                                            {"pos_customer_credit_enabled", creditEnabled},
                                            {"auto_authorize_customer_credit", autoAuthorize}},
                     zq_database_kit::ConflictAlgorithm::replace);
    }

    // Runs the event loop, yielding to the other threads, until the condition holds; false after
    // the time-out.
    template <class Condition>
    bool eventually(Condition condition, int timeoutMs = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > timeoutMs) return false;
            pavu_test::awaitEvents();
        }
        return true;
    }

    QTemporaryDir dir;
    QByteArray savedDataHome;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
};

// A shown window hosting the root router with HomeRoute on it; its navigator goes in DI (the
// test takes it out again).
class RootWindowParts {
protected:
    void showRootWindow(QSize size) {
        window.resize(size);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    bool dialogOpen() const { return root->stack().size() > 1; }
    int openDialogs() const { return static_cast<int>(root->stack().size()) - 1; }

    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

}  // namespace pos_module::testing
