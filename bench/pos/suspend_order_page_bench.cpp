// Opening the narrow suspended-orders page over 20 stored carts of 20 lines each, read back from the
// app database through the real sync thread, every line's retail price asked of the store database
// in series, up to the 20 cards shown. Goal: the list shown within half a second.
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/suspend_order/suspend_order_page.h"
#include "tests/support/await_task.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace {

// Measures how long the suspended-orders page takes from a fresh cart manager to a full list of
// cards. A world made once per process starts the sync worker, opens databases in a temporary
// folder and stores goods and carts whose prices differ on purpose. Each iteration then restores
// the carts through a new manager, opens the page on them and runs the event loop until the cards
// are there and no handler is running. The price difference is what proves that the store database
// was asked. Store and user must be the same in the session, the writing manager and the reading
// one.
constexpr int kSuspendBenchCarts = 20;
constexpr int kSuspendBenchLines = 20;
constexpr int64_t kSuspendBenchStore = 311;
constexpr int64_t kSuspendBenchUser = 1;

// A fixed identity, registered in DI for code that asks for the session. Its enterprise 12 and
// store 311 also appear, written out, in the database file names below, so they should be changed
// together.
class SuspendBenchSession : public pos_module::PosSession {
public:
    int64_t userId() const override { return kSuspendBenchUser; }
    std::string companyId() const override { return "12"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kSuspendBenchStore; }
};

// The sync thread over an app database holding the carts and a store database with their goods.
struct SuspendBenchWorld {
    // Declared before the worker, so it is destroyed after it: the folder with the databases is
    // removed only once the worker is gone.
    QTemporaryDir dir;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    bool ok = false;

    // The steps depend on each other: the worker has to run before it is sent messages, and the
    // databases have to be open before goods and carts are written. A failed step returns early
    // and leaves ok false, which the benchmark reports as an error instead of timing an incomplete
    // world.
    SuspendBenchWorld() {
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        // The worker is a member of this struct, so the shared pointer gets a deleter that does
        // nothing; DI must not free it.
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        core_module::DI::registerSingleton<pos_module::PosSession>(std::make_shared<SuspendBenchSession>());
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        if (!tell(std::move(flavor)) || !tell(data_module::InitDbMessage{})) return;
        const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "db";
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (folder / "enterprise_12.db").string();
        init.storeDbPath = (folder / "store_311.db").string();
        if (!tell(std::move(init)) || !insertGoods()) return;
        ok = storeCarts();
    }
    // The registrations go first, so that DI no longer hands out the worker once it is stopped.
    ~SuspendBenchWorld() {
        core_module::DI::unregister<pos_module::PosSession>();
        core_module::DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
    }

    // Sends a message that is answered with a JSON value and waits for the answer, so that one
    // step is finished before the next is sent. False means that the answer was an error.
    template <class M>
    bool tell(M message) {
        return pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(message))).isRight();
    }
    // One goods per line position, sold at 10 now.
    bool insertGoods() {
        data_module::GoodsInsertMessage insert;
        insert.storeId = kSuspendBenchStore;
        for (int64_t line = 1; line <= kSuspendBenchLines; ++line) {
            data_module::GoodsEntity goods;
            data_module::GoodsSpuData spu;
            spu.id = 900 + line;
            spu.goodsId = 900 + line;
            spu.name = "Goods " + std::to_string(line);
            spu.publishStatus = 1;
            goods.spuData = spu;
            data_module::GoodsSkuData sku;
            sku.id = 9000 + line;
            // The sku has two ids, 9001 to 9020 and 19001 to 19020. The cart lines below carry the
            // first one as their id.
            sku.skuId = 19000 + line;
            sku.retailPrice = "10";
            sku.publishStatus = 1;
            goods.skuData = std::vector<data_module::GoodsSkuData>{sku};
            insert.goods.push_back(data_module::JsonMap(goods.toJson()));
        }
        const auto inserted = pavu_test::await(worker.sendMessage<bool>(std::move(insert)));
        // An answer without a value counts as a failure, as false does.
        return inserted.isRight() && inserted.right().value_or(false);
    }
    // The carts as the cashier left them, every line still at 12.5.
    bool storeCarts() {
        pos_module::CartDataManager writer(kSuspendBenchStore, kSuspendBenchUser, data_module::localNow(),
                                           data_module::CartLocalRepository(), std::chrono::milliseconds(0));
        // Cart ids run from 2 to 21. The carts sell the same 20 goods, so the line's uuid includes
        // the cart id to stay distinct: line-2-1, line-3-1.
        for (int64_t id = 2; id < 2 + kSuspendBenchCarts; ++id) {
            data_module::CartAggregate cart(id);
            for (int64_t line = 1; line <= kSuspendBenchLines; ++line) {
                data_module::SkuItem item;
                item.uuid = "line-" + std::to_string(id) + "-" + std::to_string(line);
                item.id = 9000 + line;
                item.goodsId = 900 + line;
                item.name = "Goods " + std::to_string(line);
                item.originPrice = "12.5";
                item.quantity = core_module::QuantityElement::from("1");
                cart.items.push_back(std::move(item));
            }
            writer.carts().push_back(std::move(cart));
        }
        // persistCarts answers with a value when it fails, hence the negation.
        return !pavu_test::await(writer.persistCarts()).has_value();
    }
};

SuspendBenchWorld& suspendBenchWorld() {
    // Made on the first call, which the benchmark makes before its timed loop, so the setup is not
    // measured.
    static auto* made = new SuspendBenchWorld;
    return *made;
}

void BM_OpenSuspendedOrdersOf20CartsOf20Lines(benchmark::State& state) {
    auto& world = suspendBenchWorld();
    if (!world.ok) {
        state.SkipWithError("the databases did not open");
        return;
    }
    for (auto _ : state) {
        // A new manager per iteration starts without the carts of the last one, so they have to be
        // restored again each time.
        auto carts = std::make_shared<pos_module::CartDataManager>(
            kSuspendBenchStore, kSuspendBenchUser, data_module::localNow(),
            data_module::CartLocalRepository(), std::chrono::milliseconds(0));
        auto cartList = std::make_shared<pos_module::CartListBloc>(carts);
        carts->restoreCarts();
        auto* page = new pos_module::SuspendOrderPage(carts, cartList);
        page->resize(390, 760);
        page->show();
        QElapsedTimer limit;
        limit.start();
        // Both conditions are needed: no handler running could also hold before the cards exist,
        // and 20 cards could be there while a handler is still at work. The 60-second limit keeps
        // a list that never fills from hanging the run.
        while (*page->bloc().runningHandlers() > 0 || page->cards().size() != size_t(kSuspendBenchCarts)) {
            if (limit.elapsed() > 60000) {
                state.SkipWithError("the list was not shown");
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // The carts were stored at 12.5 and the goods at 10, so 10 here can only come from the
        // store's price. One line is checked as a sample.
        if (page->bloc().state().carts.front().items.front().originPrice != "10")
            state.SkipWithError("the lines were not repriced");
        // The page was given the cart list, so it is deleted before the list is closed.
        delete page;
        cartList->close();
    }
}
BENCHMARK(BM_OpenSuspendedOrdersOf20CartsOf20Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The texts are loaded to the end before any page is built.
    QCoro::waitFor(core_module::S::load(core_module::intl::Locale("en")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The world is torn down while the application object still exists. The static pointer is not
    // reset, so nothing may ask for the world after this.
    delete &suspendBenchWorld();
    benchmark::Shutdown();
    return 0;
}
