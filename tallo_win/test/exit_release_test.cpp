// The program's exit over the real sync worker: the POS module's price cache and open carts reach
// their database files before the exit closes them.
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/services/pos_open_service_impl.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "tallo_win/src/root_view.h"
#include "tallo_win/src/sync_worker_bridge.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

using core_module::DI;
using namespace tallo_win;

namespace {

// This id reaches the price cache, the carts and the goods insert. storePath() and the expected
// cart row spell it out as 311, so those literals must change together with it.
constexpr int64_t kExitStore = 311;
// SKU ids are derived as ten times this, so 41 gives 410. The stored goods, the changed price and
// the cart lines must agree on both numbers to be about the same article.
constexpr int64_t kExitGoods = 41;

// Reads with the sqlite3 command line tool in a process of its own, so the answer comes from the
// file on disk and not from the program's connection. It needs sqlite3 on the PATH. A failure is
// recorded and an empty string returned; the caller runs on, and parsing that as JSON throws.
std::string exitSqlite(const std::filesystem::path& file, const std::string& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QString::fromStdString(file.string()), QString::fromStdString(sql)});
    // The exit code is asked only after the process has finished; a tool that cannot start or
    // needs more than 20 seconds ends in the same branch.
    if (!shell.waitForFinished(20000) || shell.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << shell.readAllStandardError().toStdString();
        return {};
    }
    return shell.readAllStandardOutput().toStdString();
}

// The goods as the store database first holds them, with 1.5 as the price. exitChangedPrice()
// carries 7.75 for the same ids, so the price read back tells whether the later write arrived.
data_module::JsonMap exitStoredGoods() {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.goodsId = kExitGoods;
    spu.name = "Goods 41";
    spu.publishStatus = 1;
    goods.spuData = std::move(spu);
    data_module::GoodsSkuData sku;
    sku.id = kExitGoods * 10;
    sku.publishStatus = 1;
    sku.retailPrice = "1.5";
    goods.skuData = std::vector<data_module::GoodsSkuData>{std::move(sku)};
    return data_module::JsonMap(goods.toJson());
}

data_module::GoodsPosPullSpuItem exitChangedPrice() {
    data_module::GoodsPosPullSkuItem sku;
    sku.id = kExitGoods * 10;
    sku.skuId = kExitGoods * 10;
    sku.retailPrice = "7.75";
    data_module::GoodsPosPullSpuItem item;
    item.id = kExitGoods;
    item.goodsId = kExitGoods;
    item.skuList = std::vector<data_module::GoodsPosPullSkuItem>{sku};
    return item;
}

class ExitReleaseTest : public ::testing::Test {
public:
    void SetUp() override {
        DI::reset();  // the whole application's registrations of an earlier test
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing folder or a worker that did not start.
        ASSERT_TRUE(home.isValid());
        // qgetenv gives an empty array for an unset variable as well as for an empty one; TearDown
        // therefore unsets it in both cases.
        saved = qgetenv("XDG_DATA_HOME");
        // Set before the worker starts and the databases open, so that paths resolved from this
        // variable land in the temporary folder.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        data_module::initDataJsonConvert();
        // These calls answer something that is false when all went well, hence ASSERT_FALSE. The
        // flavour goes in before initDb(): the user database read later is named pos_user_dev.db.
        ASSERT_FALSE(pavu_test::await(bridge->start()));
        ASSERT_FALSE(pavu_test::await(bridge->setFlavor(config_module::Flavor::dev)));
        ASSERT_FALSE(pavu_test::await(bridge->initDb()));
        bridge->registerWorker();
        // applicationExitSteps() takes no arguments, so the tests offer the bridge, the cache and
        // the carts through DI.
        DI::registerSingleton<SyncBridge>(bridge);
        pos_module::POSServicesBinding::dependencies();
    }
    void TearDown() override {
        // The registrations are dropped while the worker still exists. An exit test has usually
        // stopped the worker by then, so stop() must also bear a second call.
        DI::reset();
        worker.stop();
        if (saved.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", saved);
    }
    std::filesystem::path storePath() const {
        return std::filesystem::path(home.path().toStdString()) / "store_311.db";
    }
    void openStoreWithGoods() {
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath =
            (std::filesystem::path(home.path().toStdString()) / "enterprise_12.db").string();
        init.storeDbPath = storePath().string();
        // The store database has to be open before the insert; without one the worker refuses
        // goods writes.
        ASSERT_TRUE(pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isRight());
        data_module::GoodsInsertMessage insert;
        insert.storeId = kExitStore;
        insert.goods.push_back(exitStoredGoods());
        const auto inserted = pavu_test::await(worker.sendMessage<bool>(std::move(insert)));
        // Two things must hold: the message came back without an error, and its answer is true. A
        // missing answer counts as false.
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
    }

    // A window with a root navigator, for the dialogs of the exit.
    void showWindow() {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
        root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
        root->setHost(window.get());
        (void)root->push(core_module::PageRouteInfo(QStringLiteral("PosDashboardRoute")));
        DI::registerSingleton<core_module::AppNavigator>(std::make_shared<core_module::AppNavigator>(root));
    }

    // Members are destroyed from the last to the first: the worker goes before the temporary
    // folder that holds its files, and the fixture's hold on the router goes before the window
    // hosting it.
    std::unique_ptr<QWidget> window;
    std::shared_ptr<core_module::StackRouter> root;
    QTemporaryDir home;
    QByteArray saved;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    // Built from the worker, so it must stay declared after it; members are initialised in the
    // order of declaration.
    std::shared_ptr<SyncWorkerBridge> bridge = std::make_shared<SyncWorkerBridge>(worker);
};

TEST_F(ExitReleaseTest, TheExitWritesTheChangedPriceAndTheOpenCartBeforeTheDatabasesClose) {
    openStoreWithGoods();
    auto cache = std::make_shared<pos_module::GoodsRetailPriceMemoryCache>(kExitStore);
    // From here the cache holds 7.75 while the database file still has 1.5.
    cache->putAll({exitChangedPrice()}, false);
    DI::registerSingleton<pos_module::GoodsRetailPriceMemoryCache>(cache);
    // 88 is the user: it comes back as user_id in the cart row checked at the end.
    auto carts = std::make_shared<pos_module::CartDataManager>(kExitStore, 88, data_module::localNow(),
                                                               data_module::CartLocalRepository(),
                                                               std::chrono::milliseconds(0));
    data_module::SkuItem line;
    line.uuid = "line-open";
    line.goodsId = kExitGoods;
    line.skuId = kExitGoods * 10;
    line.name = "Goods 41";
    line.originPrice = "7.75";
    line.quantity = core_module::QuantityElement::from("2");
    // The line goes straight into the cart's vector, with no call asking the manager to save; the
    // test counts on the exit steps to write it.
    carts->currentCart().items.push_back(line);
    const auto cartUuid = carts->currentCart().uuid;
    DI::registerSingleton<pos_module::CartDataManager>(carts);

    const auto steps = applicationExitSteps();
    std::vector<QString> names;
    for (const auto& step : steps) names.push_back(step.name);
    // Stops the test before names[0] to names[2] are read from a shorter list.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], QStringLiteral("flush the log"));
    // The other tests run steps[1] as the step that writes the caches, so a change of this order
    // breaks them too.
    EXPECT_EQ(names[1], QStringLiteral("write the POS caches"));
    EXPECT_EQ(names[2], QStringLiteral("stop the downloader"));
    // Each step is awaited to its end before the next begins. A step reports failure by throwing,
    // and the trace adds its name to the message.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name.toStdString());
        EXPECT_NO_THROW(pavu_test::await(step.run()));
    }

    // With the worker stopped, what sqlite3 reads below is what the exit left behind.
    EXPECT_FALSE(worker.isStarted());
    const auto meta = nlohmann::json::parse(exitSqlite(
        storePath(), "SELECT meta FROM goods WHERE good_id = " + std::to_string(kExitGoods) + ";"));
    EXPECT_EQ(meta["skuData"][0]["retailPrice"], "7.75");
    // sqlite3 parts columns with | and ends a row with a newline. The whole output is compared, so
    // a second cart row would fail the test as well.
    EXPECT_EQ(exitSqlite(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db",
                         "SELECT uuid, user_id, store_id FROM cart;"),
              cartUuid + "|88|311\n");
}

// A write the store refuses is reported by its step; the databases still close after it.
TEST_F(ExitReleaseTest, ARefusedPriceWriteFailsItsStepAndTheExitGoesOn) {
    auto cache = std::make_shared<pos_module::GoodsRetailPriceMemoryCache>(kExitStore);
    cache->putAll({exitChangedPrice()}, false);  // no store database open: the worker answers false
    DI::registerSingleton<pos_module::GoodsRetailPriceMemoryCache>(cache);

    const auto steps = applicationExitSteps();
    // await() passes on the exception of the step's task.
    EXPECT_THROW(pavu_test::await(steps[1].run()), std::runtime_error);
    // Goes on behind the failed step as the exit does. showWindow() was not called here, so the
    // last step has to end without a window.
    for (std::size_t i = 2; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name.toStdString());
        EXPECT_NO_THROW(pavu_test::await(steps[i].run()));
    }
    EXPECT_FALSE(worker.isStarted());
}

// Told before the window goes: when the open carts could not be written, the exit's last step asks
// the user to read it, and the exit waits until the dialog is closed.
TEST_F(ExitReleaseTest, CartsNotWrittenAreToldInADialogBeforeTheWindowCloses) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));  // as the program at start
    showWindow();
    auto carts = std::make_shared<pos_module::CartDataManager>(kExitStore, 88, data_module::localNow(),
                                                               data_module::CartLocalRepository(),
                                                               std::chrono::milliseconds(0));
    data_module::SkuItem line;
    line.uuid = "line-open";
    line.goodsId = kExitGoods;
    line.skuId = kExitGoods * 10;
    line.quantity = core_module::QuantityElement::from("1");
    carts->currentCart().items.push_back(line);
    DI::registerSingleton<pos_module::CartDataManager>(carts);
    ASSERT_FALSE(pavu_test::await(bridge->closeDb()));  // the cart table is gone: the carts' write fails

    const auto steps = applicationExitSteps();
    ASSERT_EQ(steps.back().name, QStringLiteral("tell what could not be saved"));
    // The failing step throws but opens no dialog itself; telling the user is left to the last
    // step.
    EXPECT_THROW(pavu_test::await(steps[1].run()), std::runtime_error);
    EXPECT_FALSE(window->findChild<pos_module::CustomCommonDialog*>());

    bool told = false;
    // The coroutine uses the captures of this lambda after its first suspension, so the lambda
    // must be a named variable that outlives the task, not a temporary.
    auto telling = [&]() -> QCoro::Task<> {
        co_await steps.back().run();
        told = true;
    };
    // The task starts at once and is deliberately not awaited here: it ends when the dialog
    // closes, and that happens further down in this same function.
    auto task = telling();
    pos_module::CustomCommonDialog* dialog = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (dialog = window->findChild<pos_module::CustomCommonDialog*>()) != nullptr; }));
    const auto* message = dialog->findChild<core_module::TextView*>(QStringLiteral("message"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(),
              QStringLiteral("Some open carts or prices could not be saved on this computer. Check the open "
                             "carts when you sign in again."));
    EXPECT_FALSE(told) << "the window waits for the user";
    ASSERT_TRUE(dialog->okayButton());
    // The cast relies on okayButton() being a ButtonBox; the tap goes to its gesture detector
    // directly, without mouse events.
    ASSERT_TRUE(static_cast<core_module::detail::ButtonBox*>(dialog->okayButton())->gestureDetector()->tap());
    // Also makes sure the coroutine has ended before the locals it refers to are gone.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return told; }));
}

// A price cache the store refuses, the carts written: the failed step is logged, and the last step
// shows nothing and ends at once (the prices are pulled again).
TEST_F(ExitReleaseTest, ARefusedPriceCacheAloneHoldsNoExit) {
    // The window is needed although nothing should appear: without one, a missing dialog would
    // prove nothing.
    showWindow();
    auto cache = std::make_shared<pos_module::GoodsRetailPriceMemoryCache>(kExitStore);
    cache->putAll({exitChangedPrice()}, false);  // no store database open: the worker answers false
    DI::registerSingleton<pos_module::GoodsRetailPriceMemoryCache>(cache);

    const auto steps = applicationExitSteps();
    EXPECT_THROW(pavu_test::await(steps[1].run()), std::runtime_error);
    for (std::size_t i = 2; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name.toStdString());
        EXPECT_NO_THROW(pavu_test::await(steps[i].run()));  // a dialog would hold the last one
    }
    EXPECT_FALSE(window->findChild<pos_module::CustomCommonDialog*>());
}

}  // namespace
