// The cashier's specification chooser over a real store database owned by the sync thread, its
// stock from tools/devserver.
#include "pos_module/src/screen/goods/spec/goods_specification_bloc.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_desktop_layout.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_mobile_layout.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_page.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_route_args.h"
#include "pos_module/src/screen/pos_route.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using pavu_test::await;

// The session, the price cache and the inserted goods must share this id.
constexpr int64_t kSpecStoreId = 412;
// SKU ids follow from the goods id as goodsId * 10 + n, so this goods has 5001 to 5004. specSku()
// adds 1000 for the skuId, giving 6001 to 6004, the numbers used in the stock rows.
constexpr int64_t kSpecGoods = 500;
// Its SKU ids are 6001 to 6004, the same numbers as the skuIds of kSpecGoods, and its own skuIds
// are 7001 to 7004. Check which of the two ids a test means before changing a number.
constexpr int64_t kSerialGoods = 600;
constexpr int64_t kManyValueGoods = 700;
// Used for the answers as well as for stockRequests(), so both have to go through this constant.
const char* const kSpecStockPath = "/api/pos/posPull/getPosInvGoodsStockList";

// Fixed identities for the bloc. The store id has to be the one the goods were inserted under.
class SpecSession : public PosSession {
public:
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return "12"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kSpecStoreId; }
};

data_module::GoodsSkuAttribute specValue(int64_t group, int64_t id, const std::string& name) {
    data_module::GoodsSkuAttribute value;
    value.attributeGroupId = group;
    value.id = id;
    value.name = name;
    return value;
}

// Keeps id and skuId apart by 1000, so a mix-up of the two shows: stock rows name the skuId, 6002
// for example, while cached prices and the checks on most confirmed lines use the id, 5002.
data_module::GoodsSkuData specSku(int64_t id, int64_t unit, const std::string& price, int64_t colour,
                                  int64_t size, int64_t publish = 1) {
    data_module::GoodsSkuData sku;
    sku.id = id;
    sku.skuId = id + 1000;
    sku.goodUnitId = unit;
    sku.retailPrice = price;
    sku.publishStatus = publish;
    // The names are derived from the ids: 11 is Red and 21 is S, and any other id becomes Blue or
    // L. A third colour or size would need a name of its own here as well as in specGoods().
    sku.attributeList = std::vector<data_module::GoodsSkuAttribute>{
        specValue(1, colour, colour == 11 ? "Red" : "Blue"), specValue(2, size, size == 21 ? "S" : "L")};
    return sku;
}

// Group ids and value ids must match those in the attribute lists of the SKUs, since a choice of
// values is matched to a SKU by them.
data_module::GoodsSpuDataAttributeData specGroup(int64_t id, const std::string& name,
                                                 std::vector<std::pair<int64_t, std::string>> values) {
    data_module::GoodsSpuDataAttributeData group;
    group.attributeGroupId = id;
    group.attributeGroupName = name;
    std::vector<data_module::GoodsSpuDataAttributeElement> elements;
    for (const auto& [valueId, valueName] : values) {
        data_module::GoodsSpuDataAttributeElement element;
        element.id = valueId;
        element.name = valueName;
        elements.push_back(element);
    }
    group.attributeList = elements;
    return group;
}

data_module::GoodsSpuDataMultiUnitData specUnit(int64_t id, const std::string& name, int64_t nums) {
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = id;
    unit.name = name;
    unit.nums = nums;
    return unit;
}

// Two units (pcs base, box of 6), colour x size. 5001 red/S pcs "30" price drop (the cache sells
// it at "10"), 5002 blue/S pcs "20" pre-sale, 5003 red/L pcs "5" unpublished, 5004 blue/S box
// "100" price drop. Blue/L has no SKU.
data_module::GoodsEntity specGoods(int64_t goodsId = kSpecGoods, bool serial = false) {
    // The serial flag changes the name and the flag but not the SKUs, so the serial goods has a
    // pre-sale SKU too. The serial tests count on exactly that one as their single pre-sale item.
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = goodsId;
    spu.goodsId = goodsId;
    spu.name = serial ? "Phone" : "Shirt";
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.serial = serial;
    spu.multiUnitData =
        std::vector<data_module::GoodsSpuDataMultiUnitData>{specUnit(7, "pcs", 1), specUnit(8, "box", 6)};
    spu.attributeData = std::vector<data_module::GoodsSpuDataAttributeData>{
        specGroup(1, "Colour", {{11, "Red"}, {12, "Blue"}}), specGroup(2, "Size", {{21, "S"}, {22, "L"}})};
    goods.spuData = spu;
    auto a = specSku(goodsId * 10 + 1, 7, "30", 11, 21);
    a.isPriceDrop = true;
    a.priceDropDiscountRate = 15;
    auto b = specSku(goodsId * 10 + 2, 7, "20", 12, 21);
    b.isPresale = true;
    auto c = specSku(goodsId * 10 + 3, 7, "5", 11, 22, 0);
    auto d = specSku(goodsId * 10 + 4, 8, "100", 12, 21);
    d.isPriceDrop = true;
    // This rate sits on the box SKU, whose price drop is not shown once chosen. The first test
    // expects the rate of 10 to come through even so.
    d.priceDropDiscountRate = 10;
    goods.skuData = std::vector<data_module::GoodsSkuData>{a, b, c, d};
    return goods;
}

// One attribute group of 60 values, a SKU each: more values than a line of the chooser holds.
data_module::GoodsEntity manyValueGoods() {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = kManyValueGoods;
    spu.goodsId = kManyValueGoods;
    spu.name = "Ice cream";
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{specUnit(7, "pcs", 1)};
    std::vector<std::pair<int64_t, std::string>> values;
    std::vector<data_module::GoodsSkuData> skus;
    // Value ids run from 100 to 159 and names from "Flavour 1" to "Flavour 60". The first SKU has
    // id 70000 and skuId 71000, clear of the ids of the other two goods.
    for (int64_t i = 0; i < 60; ++i) {
        const std::string name = "Flavour " + std::to_string(i + 1);
        values.emplace_back(100 + i, name);
        data_module::GoodsSkuData sku;
        sku.id = kManyValueGoods * 100 + i;
        sku.skuId = kManyValueGoods * 100 + i + 1000;
        sku.goodUnitId = 7;
        sku.retailPrice = "3";
        sku.publishStatus = 1;
        sku.attributeList = std::vector<data_module::GoodsSkuAttribute>{specValue(1, 100 + i, name)};
        skus.push_back(sku);
    }
    spu.attributeData = std::vector<data_module::GoodsSpuDataAttributeData>{specGroup(1, "Flavour", values)};
    goods.spuData = spu;
    goods.skuData = skus;
    return goods;
}

// Wraps the info in the envelope of a successful answer.
std::string specBody(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// A null pointer for the count leaves the key out, which is not the same as sending "0". The goods
// id stays that of kSpecGoods even in rows meant for the serial goods; those rows find their SKU
// by skuId.
nlohmann::json specStockRow(int64_t skuId, const char* available, int64_t warehouse = 1) {
    nlohmann::json row = {
        {"goodsId", kSpecGoods}, {"warehouseId", warehouse}, {"goodSpecificsInfoId", skuId}};
    if (available) row["availableStockCount"] = available;
    return row;
}

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// Gives an empty string while no toast is up, so tests can poll it and can also check that nothing
// was shown.
QString specToastText() {
    auto* toast = core_module::detail::currentToast();
    if (!toast) return {};
    QStringList texts;
    for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
    if (auto* self = qobject_cast<QLabel*>(toast)) texts << self->text();
    return texts.join(QString());
}

// Puts a bloc on top of a real store database and a local stock server. Tests set cached prices
// and the stock answer first, then call start(), then send events and read the new state through
// ready(). Confirmed lines gather in a list of their own.
class GoodsSpecificationBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        texts = pos_module::testing::loadTexts("en");
        window.resize(600, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_GT(server.start(), 0);
        await(worker.start());
        // The worker is a fixture member, so the shared pointer must not delete it, hence the
        // empty deleter.
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        DI::registerSingleton<PosSession>(std::make_shared<SpecSession>());
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        // The write reports success without storing anything, so cached prices stay apart from
        // those in the database.
        cache = std::make_shared<GoodsRetailPriceMemoryCache>(
            kSpecStoreId, [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            });
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(cache);
        // Comes last because it needs the running worker. Its ASSERTs leave openStore() only, so a
        // failure there is recorded but does not end SetUp at that point.
        openStore();
    }
    void TearDown() override {
        // The bloc is closed and dropped while the services it works with are still registered.
        // Layouts that refer to it are locals of the tests and are gone by now.
        if (bloc) bloc->close();
        bloc.reset();
        // Only the serial fixture registers a cart, but this runs for the plain tests as well.
        DI::unregister<CartDataManager>();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
        DI::unregister<PosSession>();
        DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
        server.stop();
    }

    void openStore() {
        // The databases are opened first, as the insert below needs an open store. All three goods
        // go in for each test, so a test just picks the id it wants.
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (std::filesystem::path(dir.path().toStdString()) / "enterprise.db").string();
        init.storeDbPath = (std::filesystem::path(dir.path().toStdString()) / "store.db").string();
        ASSERT_TRUE(await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isRight());
        data_module::GoodsInsertMessage insert;
        insert.storeId = kSpecStoreId;
        insert.goods.push_back(data_module::JsonMap(specGoods().toJson()));
        insert.goods.push_back(data_module::JsonMap(specGoods(kSerialGoods, true).toJson()));
        insert.goods.push_back(data_module::JsonMap(manyValueGoods().toJson()));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
    }
    // Takes the SKU's id, not its skuId. The cache keeps one record per goods, so a second call
    // for the same goods replaces the first price instead of adding to it. Call it before start(),
    // as the starting choice depends on these prices.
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
    void stockAnswer(const nlohmann::json& rows) {
        server.addFault({.path = kSpecStockPath, .body = specBody(rows)});
    }
    // A started bloc whose goods and stock answer (or failure) have been taken in.
    void start(int64_t goodsId = kSpecGoods) {
        // Must follow cachePrice() and stockAnswer(), because the new bloc begins loading by
        // itself.
        bloc = std::make_unique<GoodsSpecificationBloc>(goodsId);
        bloc->setOnConfirmed([this](std::vector<data_module::SkuItem> lines) { confirmed.push_back(lines); });
        // The goods can be ready while the stock request is still running, so leaving the loading
        // state is not enough; isWorking() covers the rest. The error state ends the wait too,
        // which lets tests start on goods that do not exist.
        ASSERT_TRUE(spinUntil([&] {
            return !std::holds_alternative<GoodsSpecificationLoading>(bloc->state()) && !bloc->isWorking();
        }));
    }
    // Counts over the whole test, not per bloc.
    int stockRequests() const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == kSpecStockPath;
        return count;
    }
    // std::get throws when the bloc is loading or in error, so this is for tests that expect
    // goods. Ask again after each event instead of keeping the reference, because the event
    // changes the state behind it.
    const GoodsSpecificationDataSource& ready() const {
        return std::get<GoodsSpecificationDataSource>(bloc->state());
    }
    // Returns a copy of the value as the present state has it, its selected mark included. An
    // unknown pair of ids gives an empty attribute, not a failure, so a typing slip shows only in
    // the checks that follow.
    data_module::GoodsAttribute value(int64_t group, int64_t id) const {
        for (const auto& g : ready().groupAttributes)
            for (const auto& attribute : g.attributes)
                if (g.id == group && attribute.id == id) return attribute;
        return {};
    }
    data_module::GoodsUnit unit(int64_t id) const {
        for (const auto& u : ready().units)
            if (u.id == id) return u;
        return {};
    }
    // Follows the order of the groups, colour before size, so red/S reads as {11, 21}.
    std::vector<int64_t> selectedValues() const {
        std::vector<int64_t> ids;
        for (const auto& g : ready().groupAttributes)
            for (const auto& attribute : g.attributes)
                if (attribute.selected) ids.push_back(attribute.id);
        return ids;
    }
    // Tells no selected unit apart from one with an id, and stops at the first that is selected.
    std::optional<int64_t> selectedUnit() const {
        for (const auto& u : ready().units)
            if (u.selected) return u.id;
        return std::nullopt;
    }
    // A choice is handled at once (a confirm with no zero price too); its state reaches the layouts
    // through the event loop.
    void send(GoodsSpecificationEvent event) {
        bloc->add(std::move(event));
        ASSERT_TRUE(spinPastQueued());
    }

    // Declared before the worker and so removed after it, once nothing has the database files open
    // any more.
    QTemporaryDir dir;
    QWidget window;
    pos_module::PosTexts texts;
    devserver::DevServer server;
    data_module::SyncWorker worker;
    std::shared_ptr<GoodsRetailPriceMemoryCache> cache;
    std::unique_ptr<GoodsSpecificationBloc> bloc;
    // One entry per confirmation that went through, so the outer size counts confirmations and the
    // inner size counts lines.
    std::vector<std::vector<data_module::SkuItem>> confirmed;
};

TEST_F(GoodsSpecificationBlocTest, CachedPricesDecideTheStartingSkuAndStockFollowsTheChoice) {
    // Brings red/S from "30" to "10", below the "20" of blue/S, so the choice starts on red/S.
    // Without it the start would be blue/S; the "5" of red/L does not count, as that SKU is
    // unpublished.
    cachePrice(kSpecGoods, 5001, "10");
    stockAnswer({specStockRow(6001, "4"), specStockRow(6002, "9"), specStockRow(6002, "7"),
                 specStockRow(6004, nullptr)});
    start();
    // one stock request for all SKUs of the goods, the current warehouse only
    ASSERT_EQ(stockRequests(), 1);
    const auto body = nlohmann::json::parse(server.requests().back().body);
    EXPECT_EQ(body,
              (nlohmann::json{
                  {"goodsId", kSpecGoods}, {"goodSpecificsInfoId", nullptr}, {"showAllWarehouse", false}}));

    EXPECT_EQ(selectedValues(), (std::vector<int64_t>{11, 21}));
    EXPECT_EQ(selectedUnit(), 7);
    EXPECT_TRUE(ready().isEffective);
    EXPECT_EQ(ready().info.retailPrice, "10");
    EXPECT_EQ(ready().info.unitName, "pcs");
    EXPECT_TRUE(ready().info.isPriceDrop);
    // The stock of "4" was sent for skuId 6001, which is SKU 5001, the chosen one.
    EXPECT_EQ(ready().stock, QuantityElement::from(4));
    EXPECT_FALSE(ready().isSerial);
    EXPECT_TRUE(ready().preSaleItems.empty());

    send(GoodsSpecificationAttribute{value(1, 12)});  // blue/S: the later row of its SKU wins
    EXPECT_EQ(selectedValues(), (std::vector<int64_t>{12, 21}));
    EXPECT_EQ(ready().info.retailPrice, "20");
    EXPECT_EQ(ready().stock, QuantityElement::from(7));

    send(GoodsSpecificationUnit{unit(8)});  // blue/S box: a row without a count is 0, no promotion marks
    EXPECT_EQ(ready().info.retailPrice, "100");
    EXPECT_EQ(ready().info.unitName, "box");
    EXPECT_FALSE(ready().info.isPriceDrop);
    // The rate of the box SKU still comes through although its price drop is not marked.
    EXPECT_EQ(ready().info.priceDropDiscountRate, 10);
    EXPECT_EQ(ready().stock, QuantityElement::from(0));
    // The two choices above were served from the first answer, so changing the choice costs no
    // request.
    EXPECT_EQ(stockRequests(), 1);
}

TEST_F(GoodsSpecificationBlocTest, AChoiceNoPublishedSkuHasIsNotEffectiveAndConfirmRefuses) {
    stockAnswer(nlohmann::json::array());
    // No price is cached here, so the choice starts on the cheapest published SKU, blue/S at "20".
    start();
    send(GoodsSpecificationAttribute{value(2, 22)});  // red/L is unpublished
    EXPECT_FALSE(ready().isEffective);
    // A choice without a SKU to sell clears price, marks and stock, so nothing of the SKU chosen
    // before can be taken for the current one.
    EXPECT_FALSE(ready().info.retailPrice);
    EXPECT_FALSE(ready().info.isPriceDrop);
    EXPECT_FALSE(ready().stock);
    // The refusal needs no waiting: the toast is there once send() returns, and the callback was
    // not called.
    send(GoodsSpecificationConfirmEvent{});
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(specToastText(), texts.the_item_is_off_the_shelves_or_has_been_deleted());

    send(GoodsSpecificationAttribute{value(2, 21)});  // back to a published SKU
    EXPECT_TRUE(ready().isEffective);
}

TEST_F(GoodsSpecificationBlocTest, QuantityBelowOneBecomesOneAndConfirmReturnsOneLine) {
    stockAnswer(nlohmann::json::array());
    start();
    // Pairs of the quantity sent and the one kept: 3 stays 3, while 0, -2 and no quantity become
    // 1.
    const struct {
        std::optional<QuantityElement> given;
        QuantityElement kept;
    } cases[] = {{QuantityElement::from(3), QuantityElement::from(3)},
                 {QuantityElement::from(0), QuantityElement::from(1)},
                 {QuantityElement::from(-2), QuantityElement::from(1)},
                 {std::nullopt, QuantityElement::from(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given ? c.given->toString().toStdString() : "none");
        // Sets 5 before each case, so that a 1 afterwards must come from the event under test and
        // not from the case before.
        send(GoodsSpecificationQuantityEvent{QuantityElement::from(5)});
        send(GoodsSpecificationQuantityEvent{c.given});
        EXPECT_EQ(ready().quantity, c.kept);
    }
    send(GoodsSpecificationQuantityEvent{QuantityElement::from(2)});
    send(GoodsSpecificationConfirmEvent{});
    ASSERT_EQ(confirmed.size(), 1u);
    ASSERT_EQ(confirmed[0].size(), 1u);
    EXPECT_EQ(confirmed[0][0].id, 5002);  // blue/S "20" is the cheapest published
    EXPECT_EQ(confirmed[0][0].quantity, QuantityElement::from(2));
}

TEST_F(GoodsSpecificationBlocTest, ALateStockAnswerSetsTheStockOfTheChoiceCurrentThen) {
    // The server keeps this answer back until releaseHeld(), which leaves room for choices between
    // the goods being ready and the stock arriving.
    server.addFault({.path = kSpecStockPath,
                     .body = specBody({specStockRow(6001, "4"), specStockRow(6002, "9")}),
                     .hold = true});
    bloc = std::make_unique<GoodsSpecificationBloc>(kSpecGoods);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_FALSE(ready().stock);
    // The bloc starts on blue/S, whose stock would be 9. Moving to red/S before the answer comes
    // means 4 must show, so the stock is looked up for the choice at arrival and not for the one
    // at the time of the request.
    send(GoodsSpecificationAttribute{value(1, 11)});  // red/S while the answer is on its way
    send(GoodsSpecificationQuantityEvent{QuantityElement::from(3)});
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return ready().stock.has_value(); }));
    EXPECT_EQ(ready().stock, QuantityElement::from(4));
    EXPECT_EQ(selectedValues(), (std::vector<int64_t>{11, 21}));
    // The late answer must add the stock without undoing what was chosen in the meantime.
    EXPECT_EQ(ready().quantity, QuantityElement::from(3));
}

// Stock is extra information: without it the choice stays valid, no toast appears, and the stock
// is absent, not 0, so it cannot be read as sold out.
TEST_F(GoodsSpecificationBlocTest, AFailedStockRequestLeavesTheStockAbsent) {
    server.addFault({.path = kSpecStockPath, .status = 500});
    start();
    EXPECT_TRUE(ready().isEffective);
    EXPECT_FALSE(ready().stock);
    EXPECT_TRUE(specToastText().isEmpty());
}

// No goods 999 is inserted. The lookup fails before any stock is asked for, so the prepared answer
// stays unused, and a confirm in this state changes nothing. ready() must not be called here, as
// it would throw.
TEST_F(GoodsSpecificationBlocTest, GoodsMissingFromTheStoreIsTheErrorState) {
    stockAnswer(nlohmann::json::array());
    start(999);
    EXPECT_TRUE(std::holds_alternative<GoodsSpecificationError>(bloc->state()));
    EXPECT_EQ(stockRequests(), 0);
    send(GoodsSpecificationConfirmEvent{});
    EXPECT_TRUE(std::holds_alternative<GoodsSpecificationError>(bloc->state()));
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(GoodsSpecificationBlocTest, ZeroPricedLinesWithoutPermissionGiveOneToastAndNoResult) {
    // At "0" blue/S is the cheapest published SKU and becomes the starting choice, so the test can
    // confirm without choosing.
    cachePrice(kSpecGoods, 5002, "0");
    stockAnswer(nlohmann::json::array());
    start();
    EXPECT_EQ(ready().info.retailPrice, "0");
    send(GoodsSpecificationConfirmEvent{});
    // Unlike the other refusals this one may take more than one turn of the event loop, so the
    // toast is waited for.
    ASSERT_TRUE(spinUntil([&] { return !specToastText().isEmpty(); }));
    EXPECT_EQ(specToastText(), QStringLiteral("[Shirt] Price is 0, Not for Sale"));
    EXPECT_TRUE(confirmed.empty());
}

// Matches the whole text, so "S" does not find another chip that merely contains the letter. It
// gives null when there is none, which also serves to check that a chip is absent.
QPushButton* specChip(QWidget& root, const QString& text) {
    for (auto* chip : root.findChildren<QPushButton*>())
        if (chip->text() == text) return chip;
    return nullptr;
}

// Returns a marker text when the view itself is missing, so that a view with empty text and no
// view at all cannot be mixed up.
QString specTextOf(QWidget& root, const char* name) {
    auto* view = root.findChild<core_module::TextView*>(QString::fromLatin1(name));
    return view ? view->text() : QStringLiteral("<none>");
}

TEST_F(GoodsSpecificationBlocTest, TheDesktopDialogShowsTheStatesAndTurnsTapsIntoEvents) {
    // At "1234.5" red/S is dearer than blue/S, so the dialog opens on blue/S at "20". The large
    // number is there for the thousands separator checked further down.
    cachePrice(kSpecGoods, 5001, "1234.5");
    // The array is spelled out because a braced list holding a single JSON value can be read as
    // that value and not as a list of one.
    stockAnswer(nlohmann::json::array({specStockRow(6002, "7")}));
    start();
    int closed = 0;
    GoodsMulSpecDesktopLayout dialog(*bloc, [&] { ++closed; });
    dialog.show();
    ASSERT_TRUE(spinPastQueued());
    ASSERT_EQ(dialog.view(), GoodsMulSpecDesktopLayout::View::ready);
    EXPECT_EQ(specTextOf(dialog, "goodsMulSpecName"), QStringLiteral("Shirt"));
    EXPECT_EQ(specTextOf(dialog, "goodsMulSpecPrice"), QStringLiteral("20/pcs"));
    EXPECT_EQ(specTextOf(dialog, "goodsMulSpecStock"), QStringLiteral("Stock: 7"));
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("InvalidSkuTip")));
    ASSERT_TRUE(specChip(dialog, QStringLiteral("Blue")));
    EXPECT_TRUE(specChip(dialog, QStringLiteral("Blue"))->isChecked());

    QTest::mouseClick(specChip(dialog, QStringLiteral("L")), Qt::LeftButton);  // blue/L: no SKU
    ASSERT_TRUE(spinPastQueued());  // the bloc's new state has reached the dialog
    EXPECT_FALSE(ready().isEffective);
    EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("InvalidSkuTip")));
    EXPECT_EQ(specTextOf(dialog, "goodsMulSpecPrice"), QString());
    EXPECT_EQ(specTextOf(dialog, "goodsMulSpecStock"), QString());
    // The button stays in place for a choice that cannot be sold; tapping it is how the user gets
    // to see the reason.
    auto* confirm = dialog.findChild<core_module::TWElevatedButton*>(QStringLiteral("goodsMulSpecConfirm"));
    ASSERT_TRUE(confirm);
    confirm->gestureDetector()->tap();  // grey, yet it confirms, and is refused at once
    ASSERT_TRUE(spinPastQueued());
    EXPECT_FALSE(bloc->isWorking());
    EXPECT_EQ(specToastText(), texts.the_item_is_off_the_shelves_or_has_been_deleted());
    EXPECT_TRUE(confirmed.empty());

    // Two clicks are needed to get from blue/L to red/S, and the dialog is read only after both
    // were handled.
    QTest::mouseClick(specChip(dialog, QStringLiteral("Red")), Qt::LeftButton);
    QTest::mouseClick(specChip(dialog, QStringLiteral("S")), Qt::LeftButton);
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(specTextOf(dialog, "goodsMulSpecPrice"), QStringLiteral("1,234.5/pcs"));
    const QImage image = dialog.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const auto out = pavu_test::binaryDir() / "goods_mul_spec_desktop.png";
    ASSERT_TRUE(image.save(QString::fromStdString(out.string())));
    std::cout << "specification chooser: " << out.string() << std::endl;

    // Looks the button up by its accessible name in the test's language. The callback only counts
    // and the dialog stays open, so the header's control can be tried next and bring the count to
    // 2.
    for (auto* button : dialog.findChildren<core_module::TWOutlineButton*>())
        if (button->accessibleName() == texts.close_t()) button->gestureDetector()->tap();
    EXPECT_EQ(closed, 1);  // the Close button
    auto* header = dialog.findChild<core_module::CommonDialogHeader*>();
    ASSERT_TRUE(header && header->closeButton());
    static_cast<core_module::detail::ButtonBox*>(header->closeButton())->gestureDetector()->tap();
    EXPECT_EQ(closed, 2);
}

// Puts the 60 chips into a wide dialog and a narrow page that follow the same bloc, and checks the
// same rules in both.
TEST_F(GoodsSpecificationBlocTest, ManyValuesWrapOverLinesAndEachChipKeepsItsWholeText) {
    stockAnswer(nlohmann::json::array());
    start(kManyValueGoods);
    GoodsMulSpecDesktopLayout dialog(*bloc, [] {});
    dialog.resize(720, 600);
    dialog.show();
    GoodsMulSpecMobileLayout page(*bloc, {});
    page.resize(390, 760);
    page.show();
    ASSERT_TRUE(spinPastQueued());
    for (QWidget* layout : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(&page)}) {
        // Collects the different heights at which chips begin. More than 3 of them means the chips
        // wrapped into at least four lines.
        std::set<int> lines;
        for (int i = 1; i <= 60; ++i) {
            auto* chip = specChip(*layout, QStringLiteral("Flavour %1").arg(i));
            ASSERT_TRUE(chip) << i;
            // A chip narrower than its size hint would cut its text, and one whose right edge lies
            // beyond the layout would be partly out of sight.
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
            EXPECT_LE(chip->mapTo(layout, QPoint(chip->width(), 0)).x(), layout->width());
            lines.insert(chip->mapTo(layout, QPoint()).y());
        }
        EXPECT_GT(lines.size(), 3u) << layout->metaObject()->className();
    }
}

// The view is right as soon as the dialog is built, without showing it or running the event loop,
// since the bloc is already in its error state. There is nothing to confirm, so no confirm button
// exists either.
TEST_F(GoodsSpecificationBlocTest, TheDesktopDialogOfAMissingGoodsIsEmpty) {
    stockAnswer(nlohmann::json::array());
    start(999);
    GoodsMulSpecDesktopLayout dialog(*bloc, [] {});
    EXPECT_EQ(dialog.view(), GoodsMulSpecDesktopLayout::View::empty);
    EXPECT_FALSE(dialog.findChild<core_module::TWElevatedButton*>(QStringLiteral("goodsMulSpecConfirm")));
}

// Makes a cart line of the goods' first SKU: goods 600 gives id 6001 and skuId 7001.
data_module::SkuItem specSerialLine(int64_t goodsId, std::vector<std::string> serials) {
    data_module::SkuItem line;
    line.goodsId = goodsId;
    line.id = goodsId * 10 + 1;
    line.skuId = line.id + 1000;
    line.name = "Phone";
    line.originPrice = "30";
    line.isSerial = true;
    line.serials = std::move(serials);
    // Counts the serials in the line, as the parameter was moved from just above. Two serials give
    // a quantity of 2 and an empty list gives 0.
    line.quantity = QuantityElement::from(static_cast<int64_t>(line.serials.size()));
    return line;
}

// Adds a filled cart to the base fixture. The cart is registered in SetUp, so it is in place
// before a test's start() builds the bloc that reads the serials from it.
class GoodsSpecificationSerialTest : public GoodsSpecificationBlocTest {
protected:
    void SetUp() override {
        // The base comes first, as it prepares the worker and the services.
        GoodsSpecificationBlocTest::SetUp();
        using namespace std::chrono;
        carts = std::make_shared<CartDataManager>(
            kSpecStoreId, 1, data_module::LocalDateTime(local_days{year{2026} / 12 / 17}),
            data_module::CartLocalRepository(), 0ms);
        // A reference into the current cart, so the lines are added to the cart itself. Of the
        // four lines the first two should give the chooser its serials; the other two must add
        // none.
        auto& items = carts->currentCart().items;
        items.push_back(specSerialLine(kSerialGoods, {"IMEI-1", "IMEI-2"}));
        items.push_back(specSerialLine(kSerialGoods, {"IMEI-3"}));
        items.push_back(specSerialLine(kSerialGoods, {}));        // no serial yet
        items.push_back(specSerialLine(kSpecGoods, {"IMEI-9"}));  // another goods
        DI::registerSingleton<CartDataManager>(carts);
    }
    std::shared_ptr<CartDataManager> carts;
};

// IMEI-3 is alone on its line, so deleting it removes that line and a confirm returns just the
// line with the two remaining serials. The goods stays serial-tracked throughout, even with the
// list empty.
TEST_F(GoodsSpecificationSerialTest, OpensWithTheCartSerialsAndDeletingALastSerialDropsItsLine) {
    stockAnswer({specStockRow(7001, "2"), specStockRow(7002, "3")});
    start(kSerialGoods);
    EXPECT_TRUE(ready().isSerial);
    EXPECT_EQ(ready().serials, (std::vector<std::string>{"IMEI-1", "IMEI-2", "IMEI-3"}));
    EXPECT_EQ(ready().stock, QuantityElement::from(5));  // all SKUs together

    send(GoodsSpecificationDeleteSerial{"IMEI-3"});
    EXPECT_EQ(ready().serials, (std::vector<std::string>{"IMEI-1", "IMEI-2"}));
    EXPECT_TRUE(ready().isSerial);
    send(GoodsSpecificationConfirmEvent{});
    ASSERT_EQ(confirmed.size(), 1u);
    ASSERT_EQ(confirmed[0].size(), 1u);
    EXPECT_EQ(confirmed[0][0].serials, (std::vector<std::string>{"IMEI-1", "IMEI-2"}));

    // An empty pick replaces the whole list, and the confirm after it is refused, so the number of
    // confirmations stays at 1.
    send(GoodsSpecificationSerials{{}});  // the selector returned nothing: confirm refuses
    EXPECT_TRUE(ready().serials.empty());
    send(GoodsSpecificationConfirmEvent{});
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(specToastText(), texts.quantity_must_be_greater_than_zero());
}

// A ticked pre-sale item takes the place of the serial lines in the result; they are not returned
// together. Unticking brings back the two cart lines that have serials, and the line without one
// is left out.
TEST_F(GoodsSpecificationSerialTest, TickedPresaleLinesAloneAreReturnedEachWithQuantityOne) {
    stockAnswer(nlohmann::json::array());
    start(kSerialGoods);
    EXPECT_EQ(ready().stock, QuantityElement::from(0));  // serial goods without rows: 0, not absent
    ASSERT_EQ(ready().preSaleItems.size(), 1u);
    EXPECT_FALSE(ready().preSaleItems[0].first);
    EXPECT_TRUE(ready().preSaleItems[0].second.isTriggerPresale);
    // Copied out of the state, because the events below change the state it was read from.
    const auto skuId = ready().preSaleItems[0].second.skuId;

    send(GoodsSpecificationTogglePresaleItem{skuId});
    EXPECT_TRUE(ready().preSaleItems[0].first);
    send(GoodsSpecificationConfirmEvent{});
    ASSERT_EQ(confirmed.size(), 1u);
    ASSERT_EQ(confirmed[0].size(), 1u);
    EXPECT_EQ(confirmed[0][0].skuId, skuId);
    EXPECT_EQ(confirmed[0][0].quantity, QuantityElement::from(1));

    send(GoodsSpecificationTogglePresaleItem{skuId});  // untick: the serial lines again
    send(GoodsSpecificationConfirmEvent{});
    ASSERT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(confirmed[1].size(), 2u);
}

// Goods without serials get the quantity row and neither the serial row nor the pre-sale row,
// although one of the SKUs is a pre-sale one.
TEST_F(GoodsSpecificationBlocTest, TheMobilePageShowsTheQuantityAndAnEmptyBarForAMissingGoods) {
    stockAnswer(nlohmann::json::array({specStockRow(5001, "3")}));
    start();
    GoodsMulSpecMobileLayout page(*bloc, {});
    EXPECT_EQ(page.view(), GoodsMulSpecMobileLayout::View::ready);
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("goodsMulSpecQuantity")), nullptr);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("goodsMulSpecSerials")), nullptr);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("goodsMulSpecPresale")), nullptr);
    QTest::mouseClick(specChip(page, QStringLiteral("L")), Qt::LeftButton);  // red/L is unpublished
    ASSERT_TRUE(spinPastQueued());  // the bloc's new state has reached the page
    EXPECT_NE(page.findChild<core_module::TextView*>(QStringLiteral("InvalidSkuTip")), nullptr);
    auto* confirm = page.findChild<core_module::TWElevatedButton*>(QStringLiteral("goodsMulSpecConfirm"));
    ASSERT_NE(confirm, nullptr);
    // The tap is refused at once, so the bloc is not working afterwards and no line was handed on.
    confirm->gestureDetector()->tap();  // grey, still asks and is refused at once
    ASSERT_TRUE(spinPastQueued());
    EXPECT_FALSE(bloc->isWorking());
    EXPECT_TRUE(confirmed.empty());
    EXPECT_FALSE(specToastText().isEmpty());

    bloc->close();
    stockAnswer(nlohmann::json::array());
    start(999);
    // With the bloc in its error state the bottom bar is still there but holds no button to
    // confirm with.
    GoodsMulSpecMobileLayout missing(*bloc, {});
    EXPECT_EQ(missing.view(), GoodsMulSpecMobileLayout::View::empty);
    EXPECT_EQ(missing.bottomBar()->findChild<core_module::TWElevatedButton*>(), nullptr);
}

TEST_F(GoodsSpecificationSerialTest, TheMobilePageShowsOnlyTheSerialRowAndHandsPickedSerialsToTheBloc) {
    stockAnswer(nlohmann::json::array());
    start(kSerialGoods);
    // Records which serials the page passes to the picker, to be compared once the picker has run.
    std::vector<std::vector<std::string>> asked;
    GoodsMulSpecMobileLayout page(
        *bloc, {.pickSerials = [&](std::shared_ptr<const SerialSelectorQuery> query)
                    -> QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> {
            asked.push_back(query->preselectedSerials);
            EXPECT_EQ(query->goodsId, kSerialGoods);
            // The picker answers with cart lines, not with bare serials; the page has to take the
            // serials out of them. This answer replaces the earlier list and is not added to it.
            co_return std::vector<data_module::SkuItem>{specSerialLine(kSerialGoods, {"IMEI-7"})};
        }});
    page.resize(390, 760);
    page.show();
    ASSERT_TRUE(spinPastQueued());
    // serial-tracked goods: only the serial row, no chips and no quantity
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("goodsMulSpecQuantity")), nullptr);
    EXPECT_EQ(specChip(page, QStringLiteral("Red")), nullptr);
    ASSERT_NE(page.findChild<QWidget*>(QStringLiteral("goodsMulSpecSerials")), nullptr);
    ASSERT_NE(page.findChild<QWidget*>(QStringLiteral("goodsMulSpecPresale")), nullptr);
    // One delete button for each serial the cart gave: two from the first line and one from the
    // second.
    EXPECT_EQ(page.findChildren<QPushButton*>(QStringLiteral("goodsMulSpecDeleteSerial")).size(), 3);

    // delete IMEI-3, the last serial of its line
    for (auto* remove : page.findChildren<QPushButton*>(QStringLiteral("goodsMulSpecDeleteSerial")))
        if (remove->accessibleName().endsWith(QStringLiteral("IMEI-3"))) {
            QTest::mouseClick(remove, Qt::LeftButton);
            // Leaves after the first match: the click changes the serials, and the buttons
            // collected before it belong to the old list.
            break;
        }
    ASSERT_TRUE(spinPastQueued());  // the bloc's new state has reached the page
    EXPECT_EQ(ready().serials, (std::vector<std::string>{"IMEI-1", "IMEI-2"}));
    EXPECT_EQ(page.findChildren<QPushButton*>(QStringLiteral("goodsMulSpecDeleteSerial")).size(), 2);

    auto* pick = page.findChild<QPushButton*>(QStringLiteral("goodsMulSpecPickSerials"));
    ASSERT_NE(pick, nullptr);
    QTest::mouseClick(pick, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return ready().serials == std::vector<std::string>{"IMEI-7"}; }));
    ASSERT_TRUE(spinPastQueued());
    ASSERT_EQ(asked.size(), 1u);
    // The picker must start from the list after the deletion, so IMEI-3 may not show up again.
    EXPECT_EQ(asked[0], (std::vector<std::string>{"IMEI-1", "IMEI-2"}));
    EXPECT_EQ(ready().serials, (std::vector<std::string>{"IMEI-7"}));

    // The pick row shows the number of serials, now 1, so it must have been brought up to date
    // after the pick.
    EXPECT_NE(page.findChild<QPushButton*>(QStringLiteral("goodsMulSpecPickSerials"))->text().indexOf("(1)"),
              -1);
    auto* tick = page.findChild<QPushButton*>(QStringLiteral("goodsMulSpecPresaleRow"));
    ASSERT_NE(tick, nullptr);
    QTest::mouseClick(tick, Qt::LeftButton);
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(ready().preSaleItems[0].first);
    const QImage image = page.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const auto out = pavu_test::binaryDir() / "goods_mul_spec_mobile.png";
    ASSERT_TRUE(image.save(QString::fromStdString(out.string())));
}

// The page owns its bloc and reports through onDone: the lines when confirmed, nullopt when
// closed. The inner block destroys the first page before the second is made, so the second result
// can come only from the second page.
TEST_F(GoodsSpecificationBlocTest, ThePageHandsBackTheConfirmedLinesOrNoneWhenClosed) {
    stockAnswer(nlohmann::json::array());
    std::vector<std::optional<std::vector<data_module::SkuItem>>> results;
    {
        GoodsMulSpecPage page(kSpecGoods,
                              {.onDone = [&](auto lines) { results.push_back(std::move(lines)); }});
        ASSERT_TRUE(spinUntil(
            [&] { return std::holds_alternative<GoodsSpecificationDataSource>(page.bloc().state()); }));
        EXPECT_NE(page.desktopLayout(), nullptr);
        EXPECT_NE(page.mobileLayout(), nullptr);
        // Sent as soon as the goods are ready; the stock answer may still be on its way and is not
        // needed to confirm.
        page.bloc().add(GoodsSpecificationConfirmEvent{});
        ASSERT_TRUE(spinUntil([&] { return !results.empty(); }));
        page.bloc().add(GoodsSpecificationConfirmEvent{});  // once done, the page answers no more
        ASSERT_TRUE(spinUntil([&] { return !page.bloc().isWorking(); }));  // the stock answer too
        ASSERT_TRUE(spinPastQueued());
    }
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].has_value());
    ASSERT_EQ(results[0]->size(), 1u);
    EXPECT_EQ((*results[0])[0].id, 5002);  // the cheapest published SKU

    GoodsMulSpecPage closing(kSpecGoods,
                             {.onDone = [&](auto lines) { results.push_back(std::move(lines)); }});
    ASSERT_TRUE(spinUntil([&] {
        return std::holds_alternative<GoodsSpecificationDataSource>(closing.bloc().state()) &&
               !closing.bloc().isWorking();
    }));
    ASSERT_TRUE(spinPastQueued());  // the layouts follow the bloc's states through the event loop
    // Closes through the wide layout's button, reached directly, without regard to which layout is
    // in sight.
    for (auto* button : closing.desktopLayout()->findChildren<core_module::TWOutlineButton*>())
        if (button->accessibleName() == texts.close_t()) button->gestureDetector()->tap();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].has_value());
}

TEST_F(GoodsSpecificationBlocTest, OnlyTheLayoutTheWindowTakesBuildsTheStatesTheOtherOnceShown) {
    stockAnswer(nlohmann::json::array({specStockRow(6002, "7")}));
    QWidget window;  // placed by hand, as a dialog layer places it: no layout holds the window's width
    // Held by a plain pointer, as the local window is its parent and deletes it at the end of the
    // test.
    auto* page = new GoodsMulSpecPage(kSpecGoods, {.onDone = [](auto) {}}, &window);
    window.resize(1280, 800);
    page->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(spinUntil([&] {
        return std::holds_alternative<GoodsSpecificationDataSource>(page->bloc().state()) &&
               !page->bloc().isWorking();
    }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(page->desktopLayout()->view(), GoodsMulSpecDesktopLayout::View::ready);
    EXPECT_EQ(specTextOf(*page->desktopLayout(), "goodsMulSpecStock"), QStringLiteral("Stock: 7"));
    // The bloc is ready, but the hidden layout still stands at loading: it builds nothing until
    // shown, which spares the work for chips nobody sees.
    EXPECT_EQ(page->mobileLayout()->view(), GoodsMulSpecMobileLayout::View::loading);  // out of sight
    EXPECT_FALSE(specChip(*page->mobileLayout(), QStringLiteral("Blue")));

    window.resize(390, 844);  // a narrow window takes the narrow layout, with the latest state
    page->setGeometry(window.rect());
    // Nothing new happens in the bloc here, so on being shown the layout must fetch the present
    // state itself instead of waiting for the next change.
    ASSERT_TRUE(spinUntil([&] { return page->mobileLayout()->isVisible(); }));
    EXPECT_EQ(page->mobileLayout()->view(), GoodsMulSpecMobileLayout::View::ready);
    ASSERT_TRUE(specChip(*page->mobileLayout(), QStringLiteral("Blue")));
    EXPECT_TRUE(specChip(*page->mobileLayout(), QStringLiteral("Blue"))->isChecked());
}

TEST_F(GoodsSpecificationBlocTest, TheRouteNeedsItsArgumentsAndReturnsTheConfirmedLines) {
    stockAnswer(nlohmann::json::array());
    // The order page is a plain label; it is there so that a page remains below the chooser when
    // that is popped.
    auto router = std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<POSRouterBinding>(
            PosRoutePages{{"PosOrderRoute", [](const core_module::PageRouteInfo&) {
                               return new QLabel(QStringLiteral("orders"));
                           }}})});
    // the application's navigator pops the router's top page
    core_module::RouteHost::install(
        [router](QWidget*, std::optional<QVariant> result) { router->pop(result); },
        [](const QWidget*) { return true; });
    std::vector<std::exception_ptr> errors;
    auto* view = new core_module::RouterView(
        router, [&](std::exception_ptr error) { errors.push_back(error); }, &window);
    view->resize(600, 400);
    view->show();

    (void)router->push(core_module::PageRouteInfo(QStringLiteral("PosOrderRoute")));  // the page below
    (void)router->push(core_module::PageRouteInfo(QStringLiteral("GoodsMulSpecRoute")));
    // Pushing the chooser without arguments does not throw at the push; the error arrives through
    // the view's handler, and its text names the argument class that was missing.
    ASSERT_TRUE(spinUntil([&] { return !errors.empty(); }));
    ASSERT_EQ(errors.size(), 1u);
    try {
        std::rethrow_exception(errors[0]);
    } catch (const core_module::MissingOrInvalidParameterError& e) {
        EXPECT_EQ(e.argsClass(), "GoodsMulSpecRouteArgs");
    } catch (...) {
        ADD_FAILURE() << "another error";
    }

    GoodsMulSpecRouteArgs args;
    args.goodsId = kSpecGoods;
    // The outer optional tells whether the push has come back at all, the inner one whether it
    // brought a value. Closing the page sets the outer one and leaves the inner one empty.
    std::optional<std::optional<QVariant>> result;
    // A named closure, because the coroutine uses its captures after it has been suspended; the
    // closure must live until the push returns.
    auto run = [&]() -> QCoro::Task<> {
        result = co_await router->push(core_module::argsRoute("GoodsMulSpecRoute", args));
    };
    auto task = run();
    ASSERT_TRUE(spinUntil([&] { return window.findChild<GoodsMulSpecPage*>() != nullptr; }));
    auto* page = window.findChild<GoodsMulSpecPage*>();
    ASSERT_TRUE(spinUntil(
        [&] { return std::holds_alternative<GoodsSpecificationDataSource>(page->bloc().state()); }));
    page->bloc().add(GoodsSpecificationConfirmEvent{});
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    ASSERT_TRUE((*result)->canConvert<GoodsMulSpecResult>());
    EXPECT_EQ((*result)->value<GoodsMulSpecResult>().lines.size(), 1u);

    // A guarded pointer that turns null if the first page is deleted. The page may still hang in
    // the window when the second one comes, so the new page is found as the one that is not this.
    const QPointer<GoodsMulSpecPage> first = page;
    result.reset();
    auto again = run();
    const auto newPage = [&]() -> GoodsMulSpecPage* {
        for (auto* shown : window.findChildren<GoodsMulSpecPage*>())
            if (shown != first) return shown;
        return nullptr;
    };
    ASSERT_TRUE(spinUntil([&] { return newPage() != nullptr; }));
    page = newPage();
    ASSERT_TRUE(spinUntil([&] {
        return std::holds_alternative<GoodsSpecificationDataSource>(page->bloc().state()) &&
               !page->bloc().isWorking();
    }));
    ASSERT_TRUE(spinPastQueued());  // the layouts follow the bloc's states through the event loop
    // The same way out as a user has: the close button of the layout pops the route without a
    // value.
    for (auto* button : page->desktopLayout()->findChildren<core_module::TWOutlineButton*>())
        if (button->accessibleName() == texts.close_t()) button->gestureDetector()->tap();
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(errors.size(), 1u);  // only the page pushed without its arguments failed
    core_module::RouteHost::install({}, {});
    // The view is a child of the fixture's window and would otherwise outlive the error list and
    // router captured here.
    delete view;
}

// The cashier's chooser by keyboard alone: Enter on the goods that opened it, Escape or Confirm
// closes it, and the keyboard is back on that goods; where the page drew the goods again as the
// lines came, on the page's first control.
TEST_F(GoodsSpecificationBlocTest, TheChooserGivesTheKeyboardBackToItsGoodsOnEscapeAndOnConfirm) {
    core_module::installAccessibleControls();
    cachePrice(kSpecGoods, 5001, "10");
    stockAnswer(nlohmann::json::array());
    window.resize(1280, 800);
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    root->setHost(&window);
    auto navigator = std::make_shared<core_module::AppNavigator>(root);
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
    // showGoodsMulSpecPage() is called without a navigator below, so it has to find one
    // registered. The base fixture does not know of it, which is why the test unregisters it
    // itself.
    DI::registerSingleton<core_module::AppNavigator>(navigator);

    // a page of two goods; the first opens the chooser, and is drawn anew when `redraw` is set
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 1280, 800);
    auto* column = new QVBoxLayout(page);
    auto* other = new QPushButton(QStringLiteral("Oat Milk"), page);
    other->setAccessibleName(QStringLiteral("Oat Milk"));
    column->addWidget(other);
    // Turns null when the button is deleted, so drawGoods() can delete it on the first call too,
    // when there is none yet.
    QPointer<QPushButton> goods;
    bool redraw = false;
    std::vector<std::optional<std::vector<data_module::SkuItem>>> chosen;
    // Declared ahead of its body because the two closures need each other: choose() may redraw the
    // goods, and the goods drawn call choose().
    std::function<void()> drawGoods;
    // the coroutine's closure lives as long as the test: a lambda made in the press would be gone
    // by the time the chooser answers
    auto choose = [&]() -> QCoro::Task<> {
        auto shown = showGoodsMulSpecPage(kSpecGoods);
        chosen.push_back(co_await std::move(shown));
        if (redraw) drawGoods();
    };
    drawGoods = [&] {
        delete goods;
        goods = new QPushButton(QStringLiteral("Charger"), page);
        goods->setAccessibleName(QStringLiteral("Charger"));
        column->insertWidget(0, goods);
        // Connected with the page as context, so the connection goes when the page is deleted,
        // before the captured locals are gone.
        QObject::connect(goods, &QPushButton::clicked, page, [&] { (void)choose(); });
    };
    drawGoods();
    page->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Finds the chooser only when it has taken over the keyboard, that is when the focus scope is
    // no longer the window itself, and only once its goods and stock are in. Null means not ready
    // yet, which suits polling.
    auto chooser = [&]() -> GoodsMulSpecPage* {
        QWidget& scope = core_module::keyboardFocusScope(window);
        auto* shown = &scope == &window ? nullptr : scope.findChild<GoodsMulSpecPage*>();
        return shown && std::holds_alternative<GoodsSpecificationDataSource>(shown->bloc().state()) &&
                       !shown->bloc().isWorking()
                   ? shown
                   : nullptr;
    };
    // Sends the key to whatever has the focus, as a keyboard would, and to the window if nothing
    // has.
    auto press = [&](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key);
    };
    auto openFrom = [&](QWidget* opener) {
        // The opener gets the focus first, since that is the place the keyboard has to return to.
        opener->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        return spinUntil([&] { return chooser() != nullptr; }) && spinPastQueued();
    };
    auto confirmByKeys = [&] {
        // Tabs on until the focus is on a Confirm inside the chooser; one on a page below would
        // not count. The limit of 60 steps keeps a lost focus from looping forever, and the wait
        // after the key press then fails.
        for (int i = 0; i < 60; ++i) {
            const QWidget* focus = QApplication::focusWidget();
            if (focus && focus->accessibleName() == texts.confirm_t() && chooser() &&
                chooser()->isAncestorOf(focus))
                break;
            press(Qt::Key_Tab);
        }
        press(Qt::Key_Return);
    };
    // Used in failure messages, to tell where the keyboard went instead.
    auto focusName = [] {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->accessibleName().toStdString() : std::string("nothing");
    };

    ASSERT_TRUE(openFrom(goods));
    press(Qt::Key_Escape);
    // The result is waited for first and the focus after it, because the focus may come back some
    // time after the answer.
    ASSERT_TRUE(spinUntil([&] { return chosen.size() == 1; }));
    EXPECT_FALSE(chosen[0].has_value());
    EXPECT_TRUE(spinUntil([&] { return QApplication::focusWidget() == goods; })) << focusName();

    ASSERT_TRUE(openFrom(goods));
    confirmByKeys();
    ASSERT_TRUE(spinUntil([&] { return chosen.size() == 2; }));
    ASSERT_TRUE(chosen[1].has_value());
    EXPECT_EQ(chosen[1]->size(), 1u);
    EXPECT_TRUE(spinUntil([&] { return QApplication::focusWidget() == goods; })) << focusName();

    // the goods drawn anew as the lines come: the page's first control, the new goods
    redraw = true;
    ASSERT_TRUE(openFrom(goods));
    confirmByKeys();
    ASSERT_TRUE(spinUntil([&] { return chosen.size() == 3; }));
    EXPECT_TRUE(spinUntil([&] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && page->isAncestorOf(focus) && focus->isVisible();
    })) << focusName();

    // Done before the locals go, since TearDown knows neither the navigator nor this page. The
    // window outlives the test body, and a page left in it would keep handlers that refer to
    // locals already gone.
    DI::unregister<core_module::AppNavigator>();
    delete page;
}

}  // namespace
}  // namespace pos_module
