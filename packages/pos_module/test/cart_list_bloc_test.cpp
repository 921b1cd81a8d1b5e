// The cashier's cart bloc over a real CartDataManager, the real sync thread (a store database with
// goods, an enterprise database with the company's zero-price switch) and tools/devserver.
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/member/bloc/member_event.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using data_module::SkuItem;
using pavu_test::await;

// The session, the price cache, the cart manager and the goods insert share this id, so goods
// stored by the fixture are found by the look-ups of the code under test.
constexpr int64_t kClbStoreId = 512;
constexpr int64_t kClbGoods = 700;  // SKU lines 7001 ("120") and 7002 ("30")
const char* const kClbPosInfoPath = "/api/user/user/posInfo";

// A fixed identity whose ids must agree with the fixture's data: company "12" is the id of the row
// allowZeroPrice writes, and user 1 is also given to the cart manager and the user service.
class ClbSession : public PosSession {
public:
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return "12"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kClbStoreId; }
};

// Sees every event added to the bloc, its own additions included.
class RecordingCartListBloc : public CartListBloc {
public:
    using CartListBloc::CartListBloc;
    // The index is recorded before the event is passed on, so an event added from inside a handler
    // is listed after the one that caused it, and an event the closed bloc drops is still recorded
    // here.
    void add(CartListEvent event) override {
        added.push_back(event.index());
        CartListBloc::add(std::move(event));
    }
    int count(size_t index) const { return static_cast<int>(std::count(added.begin(), added.end(), index)); }
    std::vector<size_t> added;
};

// Finds an event type's index by building a default instance, so E must be default constructible.
// Counts then keep working when the order of the event alternatives changes.
template <class E>
size_t clbEventIndex() {
    return CartListEvent(E{}).index();
}

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// Returns an empty string when no toast is up, which lets a wait poll it before the toast appears.
// The texts of nested labels are joined without a separator. The toast itself is checked apart,
// because findChildren does not include the object it is called on.
QString clbToastText() {
    auto* toast = core_module::detail::currentToast();
    if (!toast) return {};
    QStringList texts;
    for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
    if (auto* self = qobject_cast<QLabel*>(toast)) texts << self->text();
    return texts.join(QString());
}

// Builds one goods with a published unit and the given SKU lines. The skuId is the id plus 1000,
// so 7001 carries skuId 8001 and a look-up using the wrong one of the two ids finds no line.
data_module::GoodsEntity clbGoods(int64_t goodsId, std::vector<std::pair<int64_t, const char*>> skus) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = goodsId;
    spu.goodsId = goodsId;
    spu.name = "Goods " + std::to_string(goodsId);
    spu.publishStatus = 1;
    goods.spuData = spu;
    std::vector<data_module::GoodsSkuData> data;
    for (const auto& [id, price] : skus) {
        data_module::GoodsSkuData sku;
        sku.id = id;
        sku.skuId = id + 1000;
        sku.retailPrice = price;
        sku.publishStatus = 1;
        data.push_back(sku);
    }
    goods.skuData = data;
    return goods;
}

// A cart line as a caller would hand it in: no uuid, changed price or promotion is set here. Tests
// that need the uuid read it back from the state after the line was added.
SkuItem clbLine(int64_t id, const std::string& price, int64_t goodsId = kClbGoods, int64_t qty = 1) {
    SkuItem line;
    line.id = id;
    line.goodsId = goodsId;
    line.name = "Line " + std::to_string(id);
    line.originPrice = price;
    line.quantity = QuantityElement::from(qty);
    return line;
}

// Counts the salesman look-ups the bloc starts and the answers they got: an answer counted has
// reached the bloc, which adds the salesperson in the same turn.
class ClbUsers : public testing::UserOpenServiceStub {
public:
    // Skips the stub's own version and runs the real look-up, which reaches the dev server. The
    // first counter moves before any suspension and the second after the answer, so equal counters
    // mean no look-up is pending. They are also equal before any look-up starts, so a test has to
    // check the number asked as well.
    QCoro::Task<std::optional<nlohmann::ordered_json>> currentSalesman() override {
        ++asked;
        auto asking = UserOpenService::currentSalesman();
        auto answer = co_await std::move(asking);
        ++answered;
        co_return answer;
    }
    int asked = 0;
    int answered = 0;
};

// A server fault replaces the whole reply body, so the payload has to be wrapped in the response
// envelope here, with the payload itself under "info".
std::string clbEnvelope(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Gives 09:00 on the chosen day of March 2026, so clbClock(5) is the 5th at nine. Different days
// give different values, which lets a test tell by equality where a cart's time came from.
data_module::LocalDateTime clbClock(int day) {
    using namespace std::chrono;
    return data_module::LocalDateTime(local_days(year(2026) / 3 / day).time_since_epoch() + hours(9));
}

// Runs the bloc against real collaborators, so results arrive in two ways: some events change the
// cart before add() returns, while others wait for the sync thread or the server and need a spin
// on a visible effect. A check placed straight after an event of the second kind would see the old
// state.
class CartListBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        texts = pos_module::testing::loadTexts("en");
        window.resize(600, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        // The server must be running before its base URL is copied into the ApiService below.
        ASSERT_GT(server.start(), 0);
        await(worker.start());
        // The worker is a fixture member, so the shared pointer gets a deleter that does nothing;
        // a normal one would delete an object it does not own. The registration therefore has to
        // be removed before the fixture goes.
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        DI::registerSingleton<PosSession>(std::make_shared<ClbSession>());
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        users = std::make_shared<ClbUsers>();
        users->id = 1;
        DI::registerSingleton<service_module::UserOpenService>(users);
        // The callback does no work and just reports true, so tests supply the cached prices
        // themselves through cachePrice.
        cache = std::make_shared<GoodsRetailPriceMemoryCache>(
            kClbStoreId, [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            });
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(cache);
        // The manager's clock starts on day 1, a day no test picks or fires, so a later day found
        // in a cart must have come from the test's own event.
        carts = std::make_shared<CartDataManager>(
            kClbStoreId, 1, clbClock(1), data_module::CartLocalRepository(), std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        // Comes last because it needs the running worker. A failed assertion in there returns from
        // the helper only, but it still counts as a fatal failure of SetUp, so the test body is
        // skipped while TearDown runs.
        openDatabases();
    }
    void TearDown() override {
        // The bloc goes first, while the services it works with are still registered. The worker
        // and the server are stopped only after nothing can be looked up through DI any more.
        if (bloc) bloc->close();
        bloc.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
        DI::unregister<PosSession>();
        DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
        server.stop();
    }

    std::filesystem::path enterprisePath() const {
        return std::filesystem::path(dir.path().toStdString()) / "enterprise.db";
    }
    // The order matters: the init message is answered before goods are inserted, and
    // allowZeroPrice writes to the company table without creating it. Each answer is awaited, so a
    // test starts with both databases filled.
    void openDatabases() {
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = enterprisePath().string();
        init.storeDbPath = (std::filesystem::path(dir.path().toStdString()) / "store.db").string();
        ASSERT_TRUE(await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isRight());
        data_module::GoodsInsertMessage insert;
        insert.storeId = kClbStoreId;
        insert.goods.push_back(
            data_module::JsonMap(clbGoods(kClbGoods, {{7001, "120"}, {7002, "30"}}).toJson()));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        // An answer that arrived but carries false, or no value at all, is treated as a failure
        // too; otherwise later price checks would fail without showing that the goods are absent.
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
        allowZeroPrice(false);
    }
    // Writes through a second connection to the same file the sync thread uses, so the switch can
    // be flipped while a bloc is running. Replacing on conflict lets repeated calls overwrite the
    // row with id "12" instead of failing on a duplicate.
    void allowZeroPrice(bool allowed) {
        auto db = zq_database_kit::Database::open(enterprisePath());
        zq_database_kit::DbRow row{{"id", std::string("12")}};
        row.set("zero_price_sale_allowed", int64_t(allowed ? 1 : 0));
        db->insert("company", row, zq_database_kit::ConflictAlgorithm::replace);
    }
    // Touches memory only and leaves the store database as it was. For 7002 the database says 30,
    // so a line that ends up at 33 can only have taken the cached price.
    void cachePrice(int64_t goodsId, int64_t skuId, const std::string& price) {
        data_module::GoodsPosPullSpuItem item;
        item.goodsId = goodsId;
        item.id = goodsId;
        data_module::GoodsPosPullSkuItem sku;
        sku.id = skuId;
        sku.retailPrice = price;
        sku.publishStatus = 1;
        item.skuList = std::vector<data_module::GoodsPosPullSkuItem>{sku};
        cache->putAll({item}, false);
    }
    // Prepares the reply to the salesman look-up. With status 500 the body is still a complete
    // salesman, so it is the status that makes the look-up yield nothing.
    void salesmanAnswer(const nlohmann::json& info, int status = 0) {
        server.addFault({.path = kClbPosInfoPath, .status = status, .body = clbEnvelope(info)});
    }
    // Counts from the last clearRequests; each comparison adds 0 or 1. It shows what reached the
    // server, whereas the counters in ClbUsers show what the bloc asked for.
    int posInfoRequests() const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == kClbPosInfoPath;
        return count;
    }
    // A started bloc whose first state is out; its emissions are counted from here.
    void start() {
        // The old subscription is dropped before the assignment below destroys the bloc it
        // listened to. The new bloc is built before the old one is destroyed, so a test that
        // starts a second one closes the first beforehand; otherwise both would react to the same
        // cart for a moment.
        subscription.cancel();
        bloc = std::make_unique<RecordingCartListBloc>();
        subscription = bloc->stream().listen([this](const CartListState&) { ++emitted; });
        // Reset after listening, so anything delivered during the subscription itself is not
        // counted.
        emitted = 0;
    }
    // The handlers of these events change the cart before add() returns.
    void send(CartListEvent event) { bloc->add(std::move(event)); }
    // Adding awaits the company's zero-price switch from the sync thread: waits for the line.
    [[nodiscard]] bool addLine(SkuItem line) {
        // This has to be a copy: state() returns a reference to the live state, which would
        // compare equal to itself forever. A refused line changes no state, so for such a line the
        // wait runs out and the result is false.
        const CartListState before = state();
        bloc->add(CartListAddSkuItemEvent{std::move(line)});
        return spinUntil([&] { return state() != before; });
    }
    const CartListState& state() const { return bloc->state(); }

    // Members are destroyed in reverse order, so the subscription and the bloc go before the
    // carts, the worker and the server, and the directory holding the database files is removed
    // last.
    QTemporaryDir dir;
    QWidget window;
    pos_module::PosTexts texts;
    devserver::DevServer server;
    data_module::SyncWorker worker;
    std::shared_ptr<ClbUsers> users;
    std::shared_ptr<GoodsRetailPriceMemoryCache> cache;
    std::shared_ptr<CartDataManager> carts;
    std::unique_ptr<RecordingCartListBloc> bloc;
    core_module::StreamSubscription subscription;
    int emitted = 0;

public:
    // The listener writes to emitted through this, so it must be detached before the members are
    // destroyed.
    ~CartListBlocTest() override { subscription.cancel(); }
};

TEST_F(CartListBlocTest, AZeroPriceIsRefusedAndACachedPriceIsTaken) {
    start();
    cachePrice(kClbGoods, 7001, "15");  // the cache has a price, yet the line came priced 0
    // Sent without addLine, since a refusal leaves the state unchanged and there would be nothing
    // for addLine to see. The toast is the visible sign instead.
    send(CartListAddSkuItemEvent{clbLine(7001, "0")});
    // the refusal's toast ends the handler; whatever it emitted is delivered after the marker
    ASSERT_TRUE(spinUntil([] { return clbToastText() == "[Line 7001] Price is 0, Not for Sale"; }))
        << clbToastText().toStdString();
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(carts->currentCart().items.empty());

    cachePrice(kClbGoods, 7002, "33");
    // The line and the database both say 30 while the cache says 33, and the cache wins.
    ASSERT_TRUE(addLine(clbLine(7002, "30")));
    ASSERT_EQ(state().skuCount, 1);
    EXPECT_EQ(state().items[0].originPrice, "33");
    EXPECT_EQ(state().totalQuantity, QuantityElement::from(1));
    EXPECT_EQ(state().selectedUuid, state().items[0].uuid);
    ASSERT_TRUE(spinPastQueued());
    // One added line gives one emission: price, total and selection arrive together, not as
    // intermediate states.
    EXPECT_EQ(emitted, 1);

    // Flipped while the bloc is alive. The next add already accepts a price of 0, so the switch is
    // read for the add and not remembered from the bloc's start.
    allowZeroPrice(true);
    ASSERT_TRUE(addLine(clbLine(7003, "0")));
    EXPECT_EQ(state().skuCount, 2);
    // the cart is the manager's own object, edited in place
    EXPECT_EQ(&bloc->cart(), &carts->currentCart());
    EXPECT_EQ(carts->currentCart().items.size(), 2u);
}

TEST_F(CartListBlocTest, LinesAreEditedDeletedAndClearedByIndex) {
    start();
    // Each line gets its own goods id, for example 700 + 7001 = 7701. None of these is in the
    // store database or the cache, so the price stays at 10.
    for (const int64_t id : {7001, 7002, 7003}) ASSERT_TRUE(addLine(clbLine(id, "10", kClbGoods + id)));
    ASSERT_EQ(state().skuCount, 3);  // 7003, 7002, 7001; 7003 selected
    const CartListState before = state();

    // With three lines, 3 is the first index past the end, 5 lies further out and -1 is below the
    // range. Editing, deleting and selecting at such an index must leave the state as it was.
    for (const int64_t outside : {5, 3, -1}) {
        SCOPED_TRACE(outside);
        send(CartListEditSkuItem{outside, clbLine(9, "1")});
        send(CartListDeleteSkuItem{outside});
        send(CartListUpdateIndexSelectedItem{outside});
        EXPECT_EQ(state(), before);
    }

    send(CartListEditSkuItem{1, state().items[1].copyWith({.quantity = QuantityElement::from(4)})});
    EXPECT_EQ(state().items[1].quantity, QuantityElement::from(4));
    // Quantities are now 1, 4 and 1, which makes 6. The total shows that an edit recalculates the
    // cart and does not just swap the line.
    EXPECT_EQ(state().totalQuantity, QuantityElement::from(6));
    EXPECT_EQ(state().totalAmount, carts->currentCart().totalAmount());

    send(CartListDeleteSkuItem{2});  // not the selected line
    EXPECT_EQ(state().selectedUuid, before.items[0].uuid);
    send(CartListDeleteSkuItem{0});  // the selected line: the first remaining one is selected
    ASSERT_EQ(state().skuCount, 1);
    EXPECT_EQ(state().selectedUuid, state().items[0].uuid);

    data_module::MemberEntity member;
    member.id = 3;
    member.name = "Otieno";
    data_module::EmployeeEntity seller;
    seller.id = 8;
    seller.name = "Achieng";
    send(CartListMemberEvent{member});
    send(CartListSalesPersonEvent{seller});
    send(CartListTimeEvent{clbClock(9)});
    send(CartListAddNoteEvent{"call first"});
    EXPECT_EQ(state().note, "call first");
    // Setting a time by event marks the cart as timed by hand; the server-time test relies on such
    // a cart keeping its time.
    EXPECT_TRUE(carts->currentCart().manualDateTime);

    // Clearing drops the lines, the total and the note but keeps the member, the salesperson and
    // the picked time. Those go only through their own events, as below, where an empty optional
    // removes the salesperson.
    send(CartListClearAllSku{});
    EXPECT_EQ(state().skuCount, 0);
    EXPECT_EQ(state().totalAmount, "0");
    EXPECT_EQ(state().note, "");
    EXPECT_EQ(state().member, member);
    EXPECT_EQ(state().salesPerson->id, 8);
    EXPECT_EQ(state().time, clbClock(9));

    send(CartListRemoveMember{});
    send(CartListSalesPersonEvent{std::nullopt});
    EXPECT_FALSE(state().member);
    EXPECT_FALSE(state().salesPerson);
}

TEST_F(CartListBlocTest, BatchReplaceAndPromotionsGoThroughTheCart) {
    start();
    // A line of other goods, there to show that replacing the lines of goods 700 leaves it alone.
    ASSERT_TRUE(addLine(clbLine(9001, "5", 900)));
    auto gifted = clbLine(7001, "120", kClbGoods, 3);
    auto gift = std::make_shared<data_module::PromotionGift>();
    gift->id = 71;
    gift->storeSkuId = 7001;
    gift->goodsId = kClbGoods;
    gift->retailPrice = "120";
    gift->qty = 3;
    auto drop = std::make_shared<data_module::PromotionPriceDrop>();
    drop->id = 70;
    drop->storeSkuId = 7002;
    drop->goodsId = kClbGoods;
    drop->retailPrice = "30";
    ASSERT_TRUE(addLine(clbLine(7002, "30")));
    // Index 0 is the line just added, because new lines go to the front. Each promotion must
    // therefore be sent before the next line is added.
    send(CartListSkuPromotion{0, {drop}});
    ASSERT_TRUE(addLine(gifted));
    send(CartListSkuPromotion{0, {gift}});
    ASSERT_EQ(state().skuCount, 3);
    EXPECT_EQ(state().items[0].promotion, gift);
    EXPECT_EQ(state().items[0].quantity, QuantityElement::from(3));

    // the serial selector's replace: 7001 now 2 (the gift needs 3), 7002 keeps its price drop
    send(CartListBatchSkuItemsEvent{
        kClbGoods, {clbLine(7001, "120", kClbGoods, 2), clbLine(7002, "30")}, true});
    // Still three lines, so the two lines of goods 700 were replaced and not added again. The
    // batch names 7001 before 7002, yet 7002 ends up in front, as when each is put at the front in
    // turn; 9001 keeps its place at the end.
    ASSERT_EQ(state().skuCount, 3);
    EXPECT_EQ(state().items[0].id, 7002);
    EXPECT_EQ(state().items[0].promotion, drop);
    EXPECT_EQ(state().items[1].id, 7001);
    EXPECT_EQ(state().items[1].promotion, nullptr);
    EXPECT_EQ(state().items[2].id, 9001);
}

TEST_F(CartListBlocTest, AGiftLineLoweredBelowItsQuantityTakesTheStorePrice) {
    start();
    auto gift = std::make_shared<data_module::PromotionGift>();
    gift->id = 71;
    gift->storeSkuId = 7001;
    gift->goodsId = kClbGoods;
    gift->retailPrice = "0";
    gift->qty = 3;
    // Three prices are in play so that the source can be told apart: the line says 100, the gift 0
    // and the store database 120.
    ASSERT_TRUE(addLine(clbLine(7001, "100", kClbGoods, 3)));
    send(CartListSkuPromotion{0, {gift}});
    ASSERT_EQ(state().skuCount, 1);
    send(CartListEditSkuItem{0, state().items[0].copyWith({.quantity = QuantityElement::from(1)})});
    // The edit itself needs no wait, but the price comes from the store database on the sync
    // thread, so the promotion's removal is polled for. Going from 3 to 1 falls below the gift's
    // quantity of 3.
    ASSERT_TRUE(spinUntil([&] { return state().items.at(0).promotion == nullptr; }));
    EXPECT_EQ(state().items[0].changedPrice, "120");  // from the store database
}

TEST_F(CartListBlocTest, ASwitchedCartIsFollowedAndRepricedFromTheStoreDatabase) {
    start();
    // Kept as references, since the test edits the manager's own carts and compares addresses; a
    // copy would be neither shown by the bloc nor repriced.
    auto& first = carts->currentCart();
    auto& second = carts->createCart();  // the listener moves the bloc to it
    ASSERT_TRUE(spinUntil([&] { return &bloc->cart() == &second; }));
    EXPECT_EQ(bloc->count(clbEventIndex<CartListUpdateEvent>()), 1);

    // a stored cart: 7001 at 100 (the database now says 120), 7002 changed by hand, a promotion line
    auto changed = clbLine(7002, "25");
    changed.changedPrice = "20";
    auto promoted = clbLine(7001, "100", kClbGoods, 1);
    auto drop = std::make_shared<data_module::PromotionPriceDrop>();
    drop->id = 70;
    drop->storeSkuId = 7001;
    drop->goodsId = kClbGoods;
    drop->retailPrice = "100";
    promoted = promoted.copyWith({.promotion = drop});
    // The lines are put straight into the cart while the bloc follows the other one, so no event
    // has priced them yet. Selecting the cart is what starts the repricing.
    first.items = {clbLine(7001, "100"), changed, promoted, clbLine(8888, "7", 888)};
    carts->selectCart(first.id);
    // the state of the stored cart is emitted only once its lines were repriced
    ASSERT_TRUE(spinUntil([&] { return &bloc->cart() == &first && state().skuCount == 4; }));
    // Only the plain line moves, from 100 to 120. The hand-changed one keeps 25 although the
    // database says 30, and the promotion line keeps 100 although its SKU now costs 120.
    EXPECT_EQ(state().items[0].originPrice, "120");
    EXPECT_EQ(state().items[1].originPrice, "25");
    EXPECT_EQ(state().items[1].changedPrice, "20");
    EXPECT_EQ(state().items[2].originPrice, "100");
    EXPECT_EQ(state().items[3].originPrice, "7");  // goods not in the store database

    // the same cart again adds nothing (the listener decides before selectCart returns)
    carts->selectCart(first.id);
    // One update came from creating the second cart and one from going back to the first. A third
    // would mean that selecting the current cart again reloads it.
    EXPECT_EQ(bloc->count(clbEventIndex<CartListUpdateEvent>()), 2);
}

TEST_F(CartListBlocTest, TheCartMadeAfterTheSoldOneWasRemovedIsShownEvenAtTheSameAddress) {
    start();
    auto& sold = carts->currentCart();
    sold.items = {clbLine(7001, "100")};
    // Copied as a string because the cart is destroyed below, after which the reference must not
    // be read.
    const std::string soldUuid = sold.uuid;
    auto& other = carts->createCart();
    carts->selectCart(sold.id);
    ASSERT_TRUE(spinUntil([&] { return &bloc->cart() == &sold && state().skuCount == 1; }));
    (void)carts->removeCart(other.id);
    // the sold cart goes; the one made in its place (the list's freed node is likely reused) is empty
    auto removing = carts->removeCart(sold.id);
    (void)removing;
    // Checked with no turn of the event loop in between, so the replacement cart is in place by
    // the time removeCart returns. Identity is compared by uuid, since the address may be the same
    // as before.
    ASSERT_NE(carts->currentCart().uuid, soldUuid);
    ASSERT_TRUE(spinUntil([&] { return state().skuCount == 0; }));
    EXPECT_EQ(bloc->cart().uuid, carts->currentCart().uuid);
}

TEST_F(CartListBlocTest, TheDefaultSalespersonNeedsThePermissionAndAnAnswer) {
    const nlohmann::json salesman = {{"id", 12}, {"contactName", "Achieng"}, {"employeeNumber", "E-12"}};
    // One row per reason for having or lacking a default salesperson. The last field is compared
    // both with the look-ups started and with the requests the server saw, so a missing permission
    // has to stop the look-up before it is sent.
    struct Case {
        const char* name;
        bool permitted;
        nlohmann::json info;
        int status;
        std::optional<int64_t> salesPersonId;
        int requests;
    };
    const Case kCases[] = {
        {"permitted", true, {{"salesman", salesman}}, 0, 12, 1},
        {"not permitted", false, {{"salesman", salesman}}, 0, std::nullopt, 0},
        {"no salesman", true, {{"salesmanId", "12"}}, 0, std::nullopt, 1},
        {"failing", true, {{"salesman", salesman}}, 500, std::nullopt, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.clearRequests();
        users->granted.posCashierSalePerson = c.permitted;
        salesmanAnswer(c.info, c.status);
        if (bloc) bloc->close();
        // The manager and its cart outlive each case. Without this reset the salesperson 12 from
        // the first row would remain, and the later rows would keep it without asking.
        carts->currentCart().salesPerson.reset();
        users->asked = users->answered = 0;
        start();
        // Without the permission both counters stay at 0 and this passes at once; the check of
        // asked that follows tells that apart from an answered look-up.
        ASSERT_TRUE(spinUntil([&] { return users->answered == users->asked; }));
        EXPECT_EQ(users->asked, c.requests);
        EXPECT_EQ(posInfoRequests(), c.requests);
        EXPECT_EQ(state().salesPerson ? std::optional<int64_t>(state().salesPerson->id) : std::nullopt,
                  c.salesPersonId);
        if (c.salesPersonId) {
            EXPECT_EQ(state().salesPerson->name, "Achieng");
            EXPECT_EQ(state().salesPerson->number, "E-12");
        }
    }

    // a switch to a cart that has a salesperson keeps it, without asking
    const auto firstId = carts->currentCart().id;
    auto& other = carts->createCart();
    data_module::EmployeeEntity kept;
    kept.id = 40;
    // Set directly on the cart, without an event, so the bloc meets the salesperson only when it
    // switches back to this cart.
    other.salesPerson = kept;
    carts->selectCart(firstId);
    // the look-ups of the new cart and of the first one (neither has a salesperson) are answered
    ASSERT_TRUE(spinUntil([&] { return users->answered == users->asked; }));
    server.clearRequests();
    const int asked = users->asked;
    carts->selectCart(other.id);  // the bloc takes the cart and decides not to ask before this returns
    ASSERT_TRUE(state().salesPerson);
    EXPECT_EQ(state().salesPerson->id, 40);
    EXPECT_EQ(users->asked, asked);
    EXPECT_EQ(posInfoRequests(), 0);
}

TEST_F(CartListBlocTest, ServerTimeReachesEveryCartWhoseTimeWasNotPicked) {
    start();
    auto& picked = carts->currentCart();
    // Picks the time by hand for the first cart only; the two carts created below keep following
    // the server.
    send(CartListTimeEvent{clbClock(5)});
    auto& suspended = carts->createCart();
    suspended.isSuspended = true;
    auto& current = carts->createCart();
    ASSERT_TRUE(spinUntil([&] { return &bloc->cart() == &current; }));
    // A baseline, because the carts made so far may already have caused such events; just the
    // increase is checked.
    const int before = bloc->count(clbEventIndex<CartListUpdateServerTimeEvent>());

    core_module::EventHub::fire(GetServerTimeEvent{clbClock(20)});
    // only the bloc's listener moves the carts' times; the marker shows nothing else followed
    ASSERT_TRUE(spinUntil([&] { return carts->baseTime() == clbClock(20) && current.time == clbClock(20); }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(picked.time, clbClock(5));
    EXPECT_EQ(suspended.time, clbClock(20));
    EXPECT_EQ(current.time, clbClock(20));
    EXPECT_EQ(carts->createCart().time, clbClock(20));  // new carts start with it
    EXPECT_EQ(bloc->count(clbEventIndex<CartListUpdateServerTimeEvent>()), before + 1);

    // the bloc's own cart picked by hand: no server-time event for it
    carts->selectCart(picked.id);
    core_module::EventHub::fire(GetServerTimeEvent{clbClock(21)});
    // the bloc's listener moved the suspended cart: it has decided about its own
    ASSERT_TRUE(spinUntil([&] { return suspended.time == clbClock(21); }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(picked.time, clbClock(5));
    EXPECT_EQ(bloc->count(clbEventIndex<CartListUpdateServerTimeEvent>()), before + 1);
}

TEST_F(CartListBlocTest, AChosenMemberStartsCheckoutOnlyForACartWithLines) {
    start();
    data_module::MemberEntity member;
    member.id = 5;
    member.name = "Njeri";
    core_module::EventHub::fire(MemberSelectedEvent{member});
    ASSERT_TRUE(spinUntil([&] { return state().member.has_value(); }));
    // The cart has no lines yet, so the member is stored but checkout does not start.
    EXPECT_EQ(bloc->count(clbEventIndex<CartListCheckout>()), 0);

    ASSERT_TRUE(addLine(clbLine(7001, "120")));
    core_module::EventHub::fire(MemberSelectedEvent{member});
    // The same member is chosen again, so the member in the state does not change; the wait counts
    // the checkout event instead.
    ASSERT_TRUE(spinUntil([&] { return bloc->count(clbEventIndex<CartListCheckout>()) == 1; }));
    EXPECT_EQ(bloc->count(clbEventIndex<CartListMemberEvent>()), 2);
}

TEST_F(CartListBlocTest, CloseReleasesTheListenerAndBothSubscriptions) {
    start();
    bloc->close();
    // Taken after close(), so events added during closing are not held against the checks below.
    const auto seen = bloc->added.size();
    carts->createCart();
    core_module::EventHub::fire(GetServerTimeEvent{clbClock(3)});
    core_module::EventHub::fire(MemberSelectedEvent{});
    // the manager's own listener hears the same event: the bloc's would have run by the marker
    ASSERT_TRUE(spinUntil([&] { return carts->baseTime() == clbClock(3); }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(bloc->added.size(), seen);
    // an event after close is dropped
    bloc->add(CartListClearAllSku{});
    EXPECT_TRUE(bloc->isClosed());
}

// Needs no fixture, as the state is computed from a cart alone, without services or threads.
TEST(CartListState, ValuesDifferByTheirListedProperties) {
    data_module::CartAggregate cart(1);
    cart.items = {clbLine(1, "10"), clbLine(2, "20")};
    const auto a = CartListState::fromCart(cart, CartListState{});
    auto b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    // Only one price inside a nested line changes, from 20 to 21, while the copied total stays as
    // it was. Equality and hash must therefore look into the lines; otherwise a repriced line
    // could pass for an unchanged state.
    b.items[1].originPrice = "21";
    EXPECT_NE(a, b);
    EXPECT_NE(a.hash(), b.hash());

    // without a selection in the cart the previous one stays
    auto previous = a;
    previous.selectedUuid = "kept";
    EXPECT_EQ(CartListState::fromCart(cart, previous).selectedUuid, "kept");
    // A fresh state has the same total as a cleared cart, the text "0" and not an empty string.
    EXPECT_EQ(CartListState{}.totalAmount, "0");
}

}  // namespace
}  // namespace pos_module
