// The promotion chooser of a cart line and the related-promotion dialog over tools/devserver and a
// real store database owned by the sync thread; their layouts rendered offscreen.
#include "pos_module/src/screen/promotion/promotion_bloc.h"
#include "pos_module/src/screen/promotion/promotion_desk_layout.h"
#include "pos_module/src/screen/promotion/promotion_mobile_layout.h"
#include "pos_module/src/screen/promotion/promotion_page.h"
#include "pos_module/src/screen/promotion/promotion_tax_contracts.h"
#include "pos_module/src/screen/promotion/related_promotion_bloc.h"
#include "pos_module/src/screen/promotion/related_promotion_desk_layout.h"
#include "pos_module/src/screen/promotion/related_promotion_mobile_layout.h"
#include "pos_module/src/screen/promotion/related_promotion_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/domain/value_object/tax_selection.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/design_system_audit.h"
#include "tools/devserver/dev_server.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <tuple>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using pavu_test::await;
using pos_module::testing::spinUntil;
using Serials = std::vector<std::string>;

// The ids below are linked across the server records, the store goods and the expected request
// bodies. Changing one means changing its counterpart in SetUp and in the promo builders too.
constexpr int64_t kPromoStore = 512;
constexpr int64_t kPromoMain = 700;        // the cart line's goods: row 7001, SKU 8701, unit 71
constexpr int64_t kPromoTaxed = 710;       // a complete tax selection; SKU 8711 in units 72 and 73
constexpr int64_t kPromoPartial = 720;     // a contract version without its selection; SKU 8721
constexpr int64_t kPromoPlain = 730;       // no tax data, serial-tracked; SKU 8731, unit 75
constexpr int64_t kPromoNoSku = 740;       // tax data, but no row of SKU 8741
constexpr int64_t kPromoSerialMain = 750;  // a serial-tracked main product: row 7501, SKU 9201
const char* const kPromoPath = "/api/base/storeGoods/promotion";
const char* const kRelatedPath = "/api/base/storeGoods/promotionV1";

// Complete sets a contract version and a selection, partial sets the version alone, and none
// leaves both out. Partial is what makes the tax check fail for goods that do exist in the store.
enum class PromoTax { none, complete, partial };

// One SKU row of a goods. The row id and the SKU id are different numbers: promotions name both,
// as storeSkuId and skuId.
struct PromoRow {
    int64_t id;
    int64_t skuId;
    int64_t unit;
};

// Builds a goods as the store database keeps it, with one unit and one SKU per row. Two rows may
// share a SKU: 7101 and 7102 are both SKU 8711, in units 72 and 73.
data_module::GoodsEntity promoGoods(int64_t goodsId, const std::string& name, std::vector<PromoRow> rows,
                                    PromoTax tax, bool serial = false) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = goodsId;
    spu.goodsId = goodsId;
    spu.name = name;
    spu.publishStatus = 1;
    spu.serial = serial;
    // The first row supplies the default unit, so rows must not be empty; front() on an empty
    // vector is undefined.
    spu.goodUnitId = rows.front().unit;
    std::vector<data_module::GoodsSpuDataMultiUnitData> units;
    std::vector<data_module::GoodsSkuData> skus;
    for (const auto& row : rows) {
        data_module::GoodsSpuDataMultiUnitData unit;
        unit.goodUnitId = row.unit;
        unit.name = "pcs";
        unit.nums = 1;
        units.push_back(unit);
        data_module::GoodsSkuData sku;
        sku.id = row.id;
        sku.skuId = row.skuId;
        sku.goodUnitId = row.unit;
        sku.retailPrice = "100";
        sku.publishStatus = 1;
        skus.push_back(sku);
    }
    spu.multiUnitData = units;
    // The version is set for partial as well, but the selection below is added for complete goods
    // alone.
    if (tax != PromoTax::none) spu.taxContractVersion = 1;
    if (tax == PromoTax::complete) {
        spu.saleTaxSelectionType = "NONE";
        spu.taxSelection = data_module::TaxSelection({.contractVersion = 1,
                                                      .selectionType = data_module::TaxSelectionType::none,
                                                      .aggregateRate = "0"});
    }
    goods.spuData = spu;
    goods.skuData = skus;
    return goods;
}

// One bundled item as the server sends it. It carries no tax fields, so tax data found on an item
// after loading must have come from the store's goods, unless a test adds such a field by hand.
nlohmann::json promoItem(int64_t id, int64_t goodsId, int64_t skuId, int64_t unitId, const char* name,
                         bool serial = false, int64_t qty = 1) {
    return {{"id", id},     {"goodsId", goodsId}, {"skuId", skuId},    {"unitId", unitId},
            {"name", name}, {"qty", qty},         {"unitName", "pcs"}, {"isSerial", serial}};
}
// The unit can be changed to make items that differ in nothing but their unit, which the lookup
// counting test relies on.
nlohmann::json promoTaxed(int64_t id, int64_t unitId = 72) {
    return promoItem(id, kPromoTaxed, 8711, unitId, "Taxed Oil");
}
// Marked serial, so taking it in a promotion asks for serial numbers, and qty says how many are
// needed.
nlohmann::json promoPlain(int64_t id, int64_t qty = 1) {
    return promoItem(id, kPromoPlain, 8731, 75, "Plain Kettle", true, qty);
}

// One server record of the main goods (its SKU is its row + 1700); kind "addOn", "bundle", "gift",
// "drop" or anything else for none. The items are a list, not a json: a braced single json is the
// element itself to one compiler and an array of it to another.
nlohmann::json promoRecord(int64_t id, const std::string& kind, std::vector<nlohmann::json> items = {},
                           int64_t giftQty = 1, int64_t mainGoods = kPromoMain, int64_t mainRow = 7001) {
    // The SKU follows from the row: 7001 + 1700 = 8701 for the main goods, and 7501 + 1700 = 9201
    // for the serial-tracked one.
    nlohmann::json record = {{"id", id},
                             {"storeSkuId", mainRow},
                             {"skuId", mainRow + 1700},
                             {"goodsId", mainGoods},
                             {"name", "Main Rice"},
                             {"attributeValue", "5kg"},
                             {"unitName", "bag"},
                             {"unitId", 71},
                             {"retailPrice", 100}};
    // All three item-carrying kinds share this shape and differ in the two prices. The activity id
    // is derived from the record id, so promotion 3 gets actId 43.
    const auto attach = [&](double addPrice, double bundledPrice) {
        return nlohmann::json{{"actId", 40 + id},
                              {"qty", giftQty},
                              {"addPrice", addPrice},
                              {"bundledPrice", bundledPrice},
                              {"bundledItems", nlohmann::json(items)}};
    };
    // With the retail price of 100, the surcharge of 20.5 leads to the final price of 120.50 that
    // the desktop table test expects.
    if (kind == "addOn") {
        record["isAddOn"] = true;
        record["addPurchase"] = attach(20.5, 0);
    } else if (kind == "bundle") {
        record["isBundle"] = true;
        record["bundledSale"] = attach(0, 150);
    } else if (kind == "gift") {
        record["isGiftPurchase"] = true;
        record["giftPurchase"] = attach(0, 0);
    } else if (kind == "drop") {
        // A drop has no bundled items, only its main item's prices: 100 before and 80 after. It
        // therefore needs no tax lookup.
        record["isPriceDrop"] = true;
        record["priceDrop"] = {
            {"actId", 40 + id},
            {"mainItem", {{"retailPrice", 100}, {"activePrice", 80}, {"discountRate", 80}}}};
    }
    return record;
}

// Wraps the records in the envelope of a successful reply; code is the text "1", not a number.
std::string promoBody(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Every kind the chooser offers, an unknown one among them: add-on 1 (a taxed item and a serial
// item), bundle 2 (the taxed item again), gift 3 from 2 (a serial item), price drop 4, none 5.
nlohmann::json promoEveryKind() {
    return nlohmann::json::array({promoRecord(1, "addOn", {promoTaxed(11), promoPlain(12)}),
                                  promoRecord(2, "bundle", {promoTaxed(21)}),
                                  promoRecord(3, "gift", {promoPlain(31)}, 2), promoRecord(4, "drop"),
                                  promoRecord(5, "none")});
}

// Stands in for the serial selector with a ready answer. The lines are taken by value, so the
// coroutine frame owns its copy and a later change of selectorAnswer does not reach it.
QCoro::Task<std::optional<SkuLines>> promoSelectorAnswer(std::optional<SkuLines> lines) {
    co_return lines;
}

// A cart or selector line of the serial-tracked goods 730. Tests that need other goods or a
// promotion on the line overwrite those fields afterwards.
data_module::SkuItem promoSerialLine(std::string uuid, Serials serials) {
    data_module::SkuItem line;
    line.uuid = std::move(uuid);
    line.goodsId = kPromoPlain;
    line.skuId = 8731;
    line.isSerial = true;
    line.serials = std::move(serials);
    return line;
}

// A promotion as a cart line already holds it, reduced to an id and one item. The id decides which
// offered promotion is restored as chosen.
std::shared_ptr<data_module::PromotionBundle> promoBundleWith(int64_t id,
                                                              data_module::PromotionBundledItem item) {
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    bundle->id = id;
    bundle->bundledItems = std::vector<data_module::PromotionBundledItem>{std::move(item)};
    return bundle;
}

// The item id is the key under which the chooser files the serials, so it must equal the offered
// item's id for them to be restored.
data_module::PromotionBundledItem promoSerialItem(int64_t id, Serials serials) {
    data_module::PromotionBundledItem item;
    item.id = id;
    item.isSerial = true;
    item.serial = std::move(serials);
    return item;
}

// The texts come in the order of the object tree, not by screen position. Comparisons with a whole
// list thus also fix the order in which the widgets were added.
std::vector<QString> promoTexts(const QWidget* root) {
    std::vector<QString> texts;
    for (const auto* view : root->findChildren<core_module::TextView*>()) texts.push_back(view->text());
    return texts;
}

bool promoHasText(const QWidget* root, const QString& text) {
    const auto texts = promoTexts(root);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Joins a dev server, a sync worker with a real database, and the two dialogs. Callbacks do
// nothing but record into the vectors at the end, so a test acts through the page or its bloc and
// then reads what was handed out.
class PromotionDialogsTest : public ::testing::Test {
protected:
    // The order matters: the server must be running before its base URL is passed to the services,
    // and the databases must be open before goods can be inserted.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        texts = testing::loadTexts("en");
        window.resize(1000, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_GT(server.start(), 0);
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kPromoStore),
                                    server.baseUrl());
        // A fatal assertion inside a helper returns from that helper alone. This wrapper stops
        // SetUp as well, instead of inserting into a database that did not open.
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        insert(
            {promoGoods(kPromoMain, "Main Rice", {{7001, 8701, 71}}, PromoTax::none),
             promoGoods(kPromoTaxed, "Taxed Oil", {{7101, 8711, 72}, {7102, 8711, 73}}, PromoTax::complete),
             promoGoods(kPromoPartial, "Partial Salt", {{7201, 8721, 74}}, PromoTax::partial),
             promoGoods(kPromoPlain, "Plain Kettle", {{7301, 8731, 75}}, PromoTax::none, true),
             promoGoods(kPromoNoSku, "Lost Sugar", {{7401, 9999, 77}}, PromoTax::complete),
             promoGoods(kPromoSerialMain, "Phone", {{7501, 9201, 76}}, PromoTax::none, true)});
    }
    // The dialogs are destroyed first because their blocs use the services stopped below. The cart
    // manager is unregistered in every case, although just two of the tests register one.
    void TearDown() override {
        page.reset();
        related.reset();
        DI::unregister<CartDataManager>();
        testing::stopStoreServices(worker);
        server.stop();
    }

    // Goes through the sync worker, as it owns the database. The await makes the goods readable
    // once this returns; a Left result, an absent value and false all count as failure.
    void insert(std::vector<data_module::GoodsEntity> goods) {
        data_module::GoodsInsertMessage message;
        message.storeId = kPromoStore;
        for (const auto& g : goods) message.goods.push_back(data_module::JsonMap(g.toJson()));
        const auto inserted = await(worker.sendMessage<bool>(std::move(message)));
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
    }
    // The prepared body stays in force for further requests: the gift test answers once and opens
    // the chooser three times. Loops that change the records call clearFaults() first.
    void answer(const char* path, const nlohmann::json& records) {
        server.addFault({.path = path, .body = promoBody(records)});
    }
    // One promotion of each kind: an add-on, a bundle, a gift of two and a drop.
    void answerEachKind() {
        answer(kPromoPath,
               nlohmann::json::array({promoRecord(1, "addOn", {promoPlain(11)}),
                                      promoRecord(2, "bundle", {promoTaxed(21)}),
                                      promoRecord(3, "gift", {promoTaxed(31)}, 2), promoRecord(4, "drop")}));
    }
    // The query is recorded before the answer is given, and selectorAnswer is read at the time of
    // the call. A test can therefore switch from a choice to a cancel between two calls.
    PromotionSerialPicker picker() {
        return [this](std::shared_ptr<const SerialSelectorQuery> query) {
            queries.push_back(query);
            return promoSelectorAnswer(selectorAnswer);
        };
    }
    // Describes the cart line the chooser is opened for. The goods, SKU and unit match row 7001,
    // and uuid "L1" is what tells this line apart from others in the cart.
    static PromotionParameter parameter(bool isSerial = false, int64_t quantity = 1,
                                        PromotionList current = {}) {
        return {.uuid = "L1",
                .goodsId = kPromoMain,
                .skuId = 8701,
                .unitId = 71,
                .quantity = QuantityElement::from(quantity),
                .promotions = std::move(current),
                .isSerial = isSerial};
    }
    // A chooser whose loading has ended.
    void open(PromotionParameter p) {
        // The previous page is destroyed before the next is built, so a test can open the chooser
        // in a loop. Recorded toasts, queries and confirmations are kept; tests clear them where
        // it matters.
        page.reset();
        page = std::make_unique<PromotionPage>(
            std::move(p), PromotionPage::Params{
                              .onPromotionsConfirmed =
                                  [this](PromotionList chosen) { confirmed.push_back(std::move(chosen)); },
                              .pickSerials = picker(),
                              .onClose = [this] { ++closed; },
                              .toast = [this](const QString& text) { toasts.push_back(text); }});
        page->setParent(&window);
        page->show();
        // Loading ends in the bloc first; the layouts follow through queued work, which the second
        // wait lets run. Tests may read widgets right after open() for that reason.
        ASSERT_TRUE(spinUntil([&] { return !page->bloc().state().isLoading; }));
        ASSERT_TRUE(testing::spinPastQueued());
    }
    const PromotionState& state() const { return page->bloc().state(); }
    // Finds an offered promotion by its server id, or null when it was dropped or not offered. The
    // result shares ownership, so it stays valid even if the state is replaced.
    std::shared_ptr<const data_module::PromotionAction> offered(int64_t id) const {
        for (const auto& promotion : state().promotions)
            if (promotion->id == id) return promotion;
        return nullptr;
    }
    // Clears the results as well, so each opening counts from zero. Queries and toasts are left
    // alone, and tests that open the dialog repeatedly clear those themselves.
    void openRelated(data_module::SkuItem tapped) {
        related.reset();
        results.clear();
        related = std::make_unique<RelatedPromotionPage>(
            RelatedPromotionParameter{std::move(tapped)},
            RelatedPromotionPage::Params{
                .onDone =
                    [this](std::optional<data_module::SkuItem> line) { results.push_back(std::move(line)); },
                .bloc = {.toast = [this](const QString& text) { toasts.push_back(text); },
                         .pickSerials = picker()}});
        related->setParent(&window);
        related->show();
        // Waits for the handler count to reach zero instead of a loading flag, which covers
        // everything the opening set off.
        ASSERT_TRUE(spinUntil([&] { return *related->bloc().runningHandlers() == 0; }));
        ASSERT_TRUE(testing::spinPastQueued());
    }
    // Confirm and wait until its handler has ended.
    void finishRelated() {
        // The same count works here even when nothing is delivered, as after a cancelled selector,
        // where waiting for a result would time out.
        related->bloc().add(RelatedPromotionFinished{});
        ASSERT_TRUE(spinUntil([&] { return *related->bloc().runningHandlers() == 0; }));
    }
    // The name "given" differs from the stored "Taxed Oil", so an item handed back as it was
    // tapped can be told from one built out of the store.
    data_module::SkuItem tappedTaxedOil() const {
        data_module::SkuItem item;
        item.uuid = "tapped";
        item.id = 7101;
        item.goodsId = kPromoTaxed;
        item.skuId = 8711;
        item.unitId = 72;
        item.name = "given";
        return item;
    }

    QTemporaryDir dir;
    // Parent of both pages, which the unique_ptrs also own. It is declared before them and hence
    // destroyed after them; the other order would delete the pages twice.
    QWidget window;
    pos_module::PosTexts texts;
    devserver::DevServer server;
    data_module::SyncWorker worker;
    // Empty unless a test builds a manager and registers it. Item serial exclusion and the cart at
    // the end of the confirm test need one.
    std::shared_ptr<CartDataManager> carts;
    std::unique_ptr<PromotionPage> page;
    std::unique_ptr<RelatedPromotionPage> related;
    std::vector<std::shared_ptr<const SerialSelectorQuery>> queries;
    // No value means the selector was closed without a choice, which is the default. A value lists
    // the lines that were picked.
    std::optional<SkuLines> selectorAnswer;
    std::vector<PromotionList> confirmed;
    // An entry without a value would be a dialog ended without a line, so tests check both the
    // number of entries and the entry itself.
    std::vector<std::optional<data_module::SkuItem>> results;
    std::vector<QString> toasts;
    int closed = 0;
};

// The dev server's goods as the pull brings them, each tagged with the promotions of its first
// SKU: the chooser of each offers those, of that goods, and no other goods' list.
TEST_F(PromotionDialogsTest, EachSeededGoodsOffersThePromotionsItIsTaggedWith) {
    // Uses the seed file the dev server itself reads, and prepares no answer, so the promotions
    // come from the server's own logic rather than from the promo builders.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_goods_offline_record_v3.json");
    const auto pull = nlohmann::json::parse(in);
    std::vector<data_module::GoodsEntity> goods;
    for (const auto& entry : pull.at("offlineData"))
        goods.push_back(data_module::GoodsEntity::fromJson(entry));
    insert(goods);
    using data_module::PromotionKind;
    struct Case {
        const char* name;
        int64_t goodsId, skuId, unitId;
        std::set<PromotionKind> kinds;
    };
    const Case cases[] = {
        {"Green tea: add-on, bundle, 10% off",
         3000,
         50000,
         10,
         {PromotionKind::addOn, PromotionKind::bundle, PromotionKind::priceDrop}},
        {"Instant coffee: bundle", 3005, 50010, 12, {PromotionKind::bundle}},
        {"Whole milk: 10% off", 3006, 50012, 10, {PromotionKind::priceDrop}},
        {"Rice #8: add-on", 3007, 50014, 11, {PromotionKind::addOn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(open({.uuid = "L1",
                                      .goodsId = c.goodsId,
                                      .skuId = c.skuId,
                                      .unitId = c.unitId,
                                      .quantity = QuantityElement::from(1)}));
        // A set makes the comparison independent of the server's order, but it would also hide a
        // second promotion of the same kind.
        std::set<PromotionKind> kinds;
        for (const auto& promotion : state().promotions) {
            kinds.insert(promotion->kind());
            EXPECT_EQ(promotion->goodsId, c.goodsId) << "another goods' promotion";
        }
        EXPECT_EQ(kinds, c.kinds);
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(toasts.empty()) << toasts.front().toStdString();
    }
}

TEST_F(PromotionDialogsTest, LoadingDropsUnknownKindsGivesItemsTheirGoodsTaxAndRestoresTheLinesPromotion) {
    answer(kPromoPath, promoEveryKind());
    // The cart line already carries bundle 2 with serial RC-1 on item 21. Both ids occur in the
    // answer, so both come back as the initial choice.
    auto current = promoBundleWith(2, promoSerialItem(21, {"RC-1"}));
    open(parameter(false, 1, {current}));

    // The last request received is the promotion query, so its body shows which line the chooser
    // asked about.
    const auto body = nlohmann::json::parse(server.requests().back().body);
    EXPECT_EQ(body, (nlohmann::json{
                        {"storeId", kPromoStore}, {"goodsId", kPromoMain}, {"skuId", 8701}, {"unitId", 71}}));
    // The whole state is compared as text: four promotions remain of five records, as record 5 has
    // no known kind, and the ids in the selection come from the cart line.
    EXPECT_EQ(
        state().toString(),
        "PromotionState(isLoading: false, allowBuyMainItem: true, promotions: [Instance of 'PromotionAddOn', "
        "Instance of 'PromotionBundle', Instance of 'PromotionGift', Instance of 'PromotionPriceDrop'], "
        "selectedPromotions: [2], selectedSerials: {21: [RC-1]})");
    // Item 11 arrived without tax fields. Version, type and rate were copied from goods 710, and
    // the selection id stays empty because that goods has none.
    const auto& taxed = state().promotions[0]->bundledItems[0];
    EXPECT_EQ(taxed.taxContractVersion, 1);
    EXPECT_EQ(taxed.taxSelectionType, "NONE");
    EXPECT_EQ(taxed.taxAggregateRate, "0");
    EXPECT_EQ(taxed.taxSelectionId, std::nullopt);
    ASSERT_TRUE(taxed.taxSelection);
    EXPECT_TRUE(taxed.taxSelection->isComplete());
    const auto& plain = state().promotions[0]->bundledItems[1];
    EXPECT_FALSE(data_module::hasTaxContractField(plain)) << "goods without tax data leave the item as it is";
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(page->deskLayout()->view(), PromotionDeskLayout::View::table);
}

// Counts the calls to the resolver to show that a lookup is keyed by goods, SKU and unit together,
// and that its result reaches each item with that key.
TEST_F(PromotionDialogsTest, HydrationLooksUpEachGoodsSkuAndUnitOnceAndWritesTheSharedItems) {
    struct Case {
        const char* name;
        nlohmann::json records;
        int lookUps;
    };
    // In the second case items 11 and 21 share the key 710/8711/72 and item 12 adds 730/8731/75:
    // three items, two lookups. In the third the units 72, 0 and 73 give three keys for one SKU.
    const Case cases[] = {
        {"a price drop needs none", nlohmann::json::array({promoRecord(4, "drop")}), 0},
        {"the same item in two promotions once",
         nlohmann::json::array({promoRecord(1, "addOn", {promoTaxed(11), promoPlain(12)}),
                                promoRecord(2, "bundle", {promoTaxed(21)})}),
         2},
        {"a unit of 0 is a key of its own and matches any unit",
         nlohmann::json::array(
             {promoRecord(2, "bundle", {promoTaxed(21), promoTaxed(22, 0), promoTaxed(23, 73)})}),
         3},
    };
    const auto repository = std::make_shared<GoodsRepository>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        answer(kPromoPath, c.records);
        auto actions = await(loadPromotionActions(repository, kPromoMain, 8701, 71, false));
        int lookUps = 0;
        const auto resolve = promotionSkuResolver(repository);
        // Wraps the real resolver, so the lookups still hit the database and the tax data is
        // genuine. The counter is captured by reference and starts again at 0 for each case.
        PromotionSkuResolver counting = [&lookUps, resolve](data_module::PromotionBundledItem item) {
            ++lookUps;
            return resolve(std::move(item));
        };
        const auto hydrated = await(hydratePromotionTaxContracts(actions, counting));
        EXPECT_EQ(lookUps, c.lookUps);
        ASSERT_EQ(hydrated.size(), actions.size());
        for (size_t i = 0; i < hydrated.size(); ++i) {
            // Hydration writes into the item list that the loaded action already uses instead of a
            // copy. Anyone holding the original action sees the tax data as well.
            EXPECT_TRUE(hydrated[i]->bundledItems.sharesWith(actions[i]->bundledItems));
            for (const auto& item : hydrated[i]->bundledItems) {
                if (item.goodsId == kPromoTaxed) {
                    // Covers the item with unit 0 too, whose goods has no such unit: it still
                    // receives the contract of SKU 8711.
                    EXPECT_EQ(item.taxContractVersion, 1) << item.id;
                }
            }
        }
    }
}

// Each case breaks the match between item and goods in another way. The page turns all of them
// into one message for the cashier, while the exception text names the exact cause.
TEST_F(PromotionDialogsTest, TaxDataThatDoesNotFitTheGoodsEmptiesTheChooserWithOneToast) {
    struct Case {
        const char* name;
        nlohmann::json item;
        const char* explanation;
    };
    // The item claims a contract although goods 730 has no tax data. Without the added field the
    // same item would load normally.
    auto plainWithVersion = promoPlain(12);
    plainWithVersion["taxContractVersion"] = 1;
    // Goods 999 is not in the store. The contract version on the item is what turns the failed
    // lookup into an error.
    auto missingWithVersion = promoItem(13, 999, 8991, 1, "Gone");
    missingWithVersion["taxContractVersion"] = 1;
    const Case cases[] = {
        {"goods with an incomplete selection", promoItem(11, kPromoPartial, 8721, 74, "Salt"),
         "Promotion child requires its complete cached V1 tax selection."},
        {"an item with a contract, goods without tax data", plainWithVersion,
         "Promotion child tax selection conflicts with the cached goods contract."},
        {"goods with tax data but no row of the SKU", promoItem(14, kPromoNoSku, 8741, 77, "Sugar"),
         "Promotion child requires its cached V1 tax selection."},
        {"an item with tax data whose goods is not in the store", missingWithVersion,
         "Promotion child requires its cached V1 tax selection."},
    };
    const auto repository = std::make_shared<GoodsRepository>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        toasts.clear();
        // A valid price drop is sent along with the faulty add-on. The empty state below shows
        // that one bad item discards the whole answer, not just its own promotion.
        answer(kPromoPath,
               nlohmann::json::array({promoRecord(4, "drop"), promoRecord(1, "addOn", {c.item})}));
        open(parameter());
        EXPECT_EQ(state(), PromotionState{.isLoading = false});
        EXPECT_EQ(toasts, std::vector<QString>{"Tax information is out of date. Sync Data before checkout."});
        EXPECT_EQ(page->deskLayout()->view(), PromotionDeskLayout::View::empty);

        // The same records are loaded a second time without the page, since the page has already
        // reduced the exception to a toast.
        auto actions = await(loadPromotionActions(repository, kPromoMain, 8701, 71, false));
        try {
            await(hydratePromotionTaxContracts(actions, promotionSkuResolver(repository)));
            // Reached only when hydration returns normally. Without it, a missing exception would
            // let the test pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const data_module::PricingFailure& failure) {
            EXPECT_EQ(failure.kind(), data_module::PricingFailure::Kind::taxContractSyncRequired);
            EXPECT_EQ(failure.message(), c.explanation);
        }
    }
}

TEST_F(PromotionDialogsTest, AFailedRequestShowsNoPromotionYetOnTheDesktop) {
    // A server error differs from a tax conflict: the state is equally empty, but no toast appears
    // and the desktop shows its usual empty text.
    server.addFault({.path = kPromoPath, .status = 500});
    open(parameter());
    EXPECT_EQ(state(), PromotionState{.isLoading = false});
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(page->deskLayout()->view(), PromotionDeskLayout::View::empty);
    const auto* empty = page->deskLayout()->findChild<core_module::ListEmptyView*>();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), "No promotion yet");
}

// Tests the selection rule alone and needs no fixture, as the function works on a given state.
// Tapping a chosen id removes it in both modes.
TEST(PromotionChoice, ASerialLineTakesOnePromotionAtATimeOtherLinesSeveral) {
    struct Case {
        std::vector<int64_t> before;
        int64_t tapped;
        bool single;
        std::vector<int64_t> after;
    };
    // With single set, tapping 2 while 1 is chosen gives {2}; otherwise it gives {1, 2}, with new
    // ids added at the end. That order is the order of tapping, not the offered one.
    const Case cases[] = {
        {{}, 1, true, {1}},  {{1}, 2, true, {2}},     {{2}, 2, true, {}},
        {{}, 1, false, {1}}, {{1}, 2, false, {1, 2}}, {{1, 2}, 1, false, {2}},
    };
    for (const auto& c : cases) {
        PromotionState state{.isLoading = false, .selectedPromotions = c.before};
        EXPECT_EQ(PromotionBloc::toggledSelection(state, c.tapped, c.single), c.after);
    }
}

TEST_F(PromotionDialogsTest, AGiftBelowItsQuantityIsRefusedOnASerialLineOnly) {
    answer(kPromoPath, nlohmann::json::array({promoRecord(3, "gift", {promoTaxed(31)}, 3)}));
    struct Case {
        bool isSerial;
        int64_t quantity;
        bool refused;
    };
    // The gift asks for 3. A serial line of 2 is refused and one of 3 passes, so the limit itself
    // is allowed; a line without serials is accepted even at 1.
    const Case cases[] = {{true, 2, true}, {true, 3, false}, {false, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.isSerial << " " << c.quantity);
        toasts.clear();
        open(parameter(c.isSerial, c.quantity));
        page->deskLayout()->tapBuyIt(offered(3));
        EXPECT_EQ(state().isSelected(3), !c.refused);
        EXPECT_EQ(toasts,
                  c.refused ? std::vector<QString>{"The purchase quantity of [Main Rice] must be at least 3"}
                            : std::vector<QString>{});
    }
}

TEST_F(PromotionDialogsTest, TheDesktopOpensTheSelectorWhenALoneSerialItemsPromotionIsTicked) {
    // Promotion 1 has two serial items, promotion 2 has one beside an ordinary item. Only the
    // second leaves no doubt about which item the selector is for.
    answer(kPromoPath, nlohmann::json::array({promoRecord(1, "addOn", {promoPlain(11), promoPlain(12)}),
                                              promoRecord(2, "bundle", {promoTaxed(21), promoPlain(22)})}));
    open(parameter(false, 2));
    // Two lines with one serial each: the chooser is expected to join them into one list for item
    // 22.
    selectorAnswer = SkuLines{promoSerialLine("x", {"S-1"}), promoSerialLine("y", {"S-2"})};

    // the selector is asked before the tap returns: what it was not asked by then it never is
    page->deskLayout()->tapBuyIt(offered(2));
    ASSERT_EQ(queries.size(), 1u);
    const auto& query = *queries[0];
    // The query is about the bundled item's goods, not the main goods 700 of the cart line.
    EXPECT_EQ(query.goodsId, kPromoPlain);
    EXPECT_EQ(query.querySkuId(), 8731);
    EXPECT_TRUE(query.requireOnSale);
    EXPECT_FALSE(query.preselectCartSerials);
    EXPECT_EQ(query.requiredCount, 0);
    // The selector's answer is handled after the tap has returned, so the serials are waited for,
    // unlike the query above.
    ASSERT_TRUE(spinUntil([&] { return state().selectedSerials.count(22) > 0; }));
    EXPECT_EQ(state().selectedSerials.at(22), (Serials{"S-1", "S-2"}));
    EXPECT_EQ(state().selectedPromotions, std::vector<int64_t>{2});

    page->deskLayout()->tapBuyIt(offered(2));  // unticked: no selector
    EXPECT_EQ(queries.size(), 1u);
    EXPECT_TRUE(state().selectedPromotions.empty());
    page->deskLayout()->tapBuyIt(offered(1));  // two serial items: chosen one by one
    EXPECT_EQ(queries.size(), 1u);
    page->mobileLayout()->tapCard(offered(1));
    page->mobileLayout()->tapCard(offered(2));  // the mobile sheet never opens it by itself
    EXPECT_EQ(queries.size(), 1u);
    // The taps add up across both layouts, as they share one bloc: the desktop tap chose 1, the
    // first mobile tap removed it, and the second chose 2.
    EXPECT_EQ(state().selectedPromotions, std::vector<int64_t>{2});
}

// A serial number can be sold once, so whatever other items or carts hold must be kept out of the
// selector. The test spreads distinct serials over all those places and checks the collected list.
TEST_F(PromotionDialogsTest, ItemSerialsExcludeWhatEveryCartHoldsAndChoosingThemChoosesThePromotion) {
    carts =
        std::make_shared<CartDataManager>(kPromoStore, 1, data_module::localNow(),
                                          data_module::CartLocalRepository(), std::chrono::milliseconds(0));
    DI::registerSingleton<CartDataManager>(carts);
    auto& current = carts->currentCart();
    // The second line holds a serial of its own (C1) and one inside its promotion (C2). Both must
    // be found, so the search has to look into bundled items too.
    auto other = promoSerialLine("L2", {"C1"});
    other.promotion = promoBundleWith(8, promoSerialItem(81, {"C2"}));
    // L1 is the line the chooser is opened for. Its own serial is excluded as well, since the main
    // item and a bundled item cannot be the same piece.
    current.items = {promoSerialLine("L1", {"SELF"}), other};
    // A second cart, not the current one, with the same two places filled (O1 and O2).
    auto& suspended = carts->carts().emplace_back(2);
    auto held = promoSerialLine("O", {"O1"});
    held.promotion = promoBundleWith(9, promoSerialItem(91, {"O2"}));
    suspended.items = {held};

    answer(kPromoPath, nlohmann::json::array({promoRecord(1, "addOn", {promoPlain(11), promoPlain(12)}),
                                              promoRecord(3, "gift", {promoPlain(31)})}));
    open(parameter());
    // P1 goes to the sibling item 11 and OWN to item 12, whose selector is opened next. P1 is
    // therefore excluded, while OWN is preselected instead.
    page->bloc().add(PromotionSelectSerialEvent{.item = offered(1)->bundledItems[0], .serials = {"P1"}});
    page->bloc().add(PromotionSelectSerialEvent{.item = offered(1)->bundledItems[1], .serials = {"OWN"}});
    selectorAnswer = SkuLines{promoSerialLine("x", {"N1", "N2"})};

    await(chooseBundledItemSerials(&page->bloc(), picker(), offered(1), offered(1)->bundledItems[1]));
    ASSERT_EQ(queries.size(), 1u);
    // The order is part of the check: sibling items first, then the other cart, then the other
    // lines of the current cart, and the line itself last.
    EXPECT_EQ(queries[0]->excludedSerials, (Serials{"P1", "O1", "O2", "C1", "C2", "SELF"}));
    EXPECT_EQ(queries[0]->preselectedSerials, Serials{"OWN"});
    EXPECT_EQ(state().selectedSerials.at(12), (Serials{"N1", "N2"}));
    EXPECT_EQ(state().selectedPromotions, std::vector<int64_t>{1}) << "choosing serials chose the promotion";

    await(chooseBundledItemSerials(&page->bloc(), picker(), offered(3), offered(3)->bundledItems[0]));
    // The add-on query on the desktop asked for on-sale stock, so this flag depends on the kind of
    // promotion.
    EXPECT_FALSE(queries[1]->requireOnSale) << "a gift's items may come from stock not on sale";
    selectorAnswer = std::nullopt;  // closed without a choice: nothing changes
    const auto before = state();
    // The comparison covers the complete state, so a cancel may neither clear earlier serials nor
    // tick the gift.
    await(chooseBundledItemSerials(&page->bloc(), picker(), offered(3), offered(3)->bundledItems[0]));
    EXPECT_EQ(state(), before);

    page->bloc().add(PromotionRemoveSerialEvent{.itemId = 12, .serial = "N1"});
    page->bloc().add(PromotionRemoveSerialEvent{.itemId = 12, .serial = "N2"});
    ASSERT_EQ(state().selectedSerials.count(12), 1u) << "the key stays";
    EXPECT_TRUE(state().selectedSerials.at(12).empty());
}

// Follows a choice from the first refusal to the cart: nothing chosen, serials missing, then a
// valid pair. A refused confirm calls neither the confirm nor the close callback.
TEST_F(PromotionDialogsTest, ConfirmHandsOverTheChosenPromotionsInTheOfferedOrder) {
    answer(kPromoPath,
           nlohmann::json::array({promoRecord(1, "addOn", {promoPlain(11)}),
                                  promoRecord(2, "bundle", {promoTaxed(21)}),
                                  promoRecord(3, "gift", {promoTaxed(31)}), promoRecord(4, "drop")}));
    const QString pleaseSelect = "Please select a promotion";

    // a line whose promotion the server no longer offers: its id stays chosen, yet nothing is handed over
    open(parameter(false, 2, {promoBundleWith(99, promoSerialItem(991, {"Z"}))}));
    EXPECT_EQ(state().selectedPromotions, std::vector<int64_t>{99});
    page->confirm();
    EXPECT_EQ(toasts, std::vector<QString>{pleaseSelect});
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(closed, 0);

    toasts.clear();
    open(parameter(false, 2));
    page->confirm();
    EXPECT_EQ(toasts, std::vector<QString>{pleaseSelect});
    // No selector answer is set, so the selector opens and is cancelled. The add-on stays ticked
    // with no serials, which the next confirm must refuse.
    page->deskLayout()->tapBuyIt(offered(1));
    ASSERT_EQ(queries.size(), 1u) << "its one serial item's selector";
    page->confirm();  // the add-on's serial item needs exactly its qty
    // This message goes to the application's toast and not to the callback, so it is read there
    // rather than from the toasts vector.
    EXPECT_EQ(testing::currentToastText(),
              "The QTY of serial numbers for the [Plain Kettle] is 1. Please confirm.");
    EXPECT_TRUE(confirmed.empty());

    // Tapping the add-on again unticks it. The drop is then chosen before the bundle on purpose,
    // to make the order of choosing differ from the offered order.
    page->deskLayout()->tapBuyIt(offered(1));
    page->deskLayout()->tapBuyIt(offered(4));
    page->deskLayout()->tapBuyIt(offered(2));
    EXPECT_EQ(state().selectedPromotions, (std::vector<int64_t>{4, 2}));
    page->confirm();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(closed, 1);
    const auto& chosen = confirmed[0];
    ASSERT_EQ(chosen.size(), 2u);
    // Chosen as 4 then 2 but handed over as 2 then 4, which is the order of the server's list.
    EXPECT_EQ(chosen[0]->id, 2);
    EXPECT_EQ(chosen[1]->id, 4);
    // An item without chosen serials gets an empty list, not a missing one.
    EXPECT_EQ(chosen[0]->bundledItems[0].serial, Serials{}) << "items carry their chosen serials";
    EXPECT_EQ(chosen[0]->bundledItems[0].taxContractVersion, 1);

    // through the cart: every chosen promotion becomes a line of its own at the top
    carts =
        std::make_shared<CartDataManager>(kPromoStore, 1, data_module::localNow(),
                                          data_module::CartLocalRepository(), std::chrono::milliseconds(0));
    DI::registerSingleton<CartDataManager>(carts);
    data_module::GoodsEntity main = promoGoods(kPromoMain, "Main Rice", {{7001, 8701, 71}}, PromoTax::none);
    // Builds the cart line from the goods the way a scan result would be, then adjusts it. right()
    // requires that the goods could be turned into a line.
    auto line = data_module::GoodsItemEither::fromSkuData(main, main.skuData->front()).right();
    line.quantity = QuantityElement::from(2);
    auto plainLine = line;
    plainLine.uuid = "other";
    plainLine.id = 1;
    // The promoted line is at index 0, the index named in the event below; the other line shows
    // that its neighbours stay.
    carts->currentCart().items = {line, plainLine};
    CartListBloc cart(carts, std::make_shared<GoodsRepository>());
    cart.add(CartListSkuPromotion{0, chosen});
    ASSERT_TRUE(spinUntil([&] { return cart.cart().items.size() == 3; }));
    // Each new line is put on top, so the promotion handed over last comes first. The pointers are
    // compared, which means the cart holds the same promotion objects.
    EXPECT_EQ(cart.cart().items[0].promotion, chosen[1]);
    EXPECT_EQ(cart.cart().items[1].promotion, chosen[0]);
    EXPECT_EQ(cart.cart().items[2].uuid, "other");
    cart.close();
}

TEST_F(PromotionDialogsTest, TheDesktopTableShowsEachKindsCells) {
    // Fixes the currency for the duration of the test, as the expected prices depend on its
    // formatting.
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    answerEachKind();
    open(parameter());
    // Sets the serials by event alone. This does not tick the add-on, as the check on the buttons
    // below shows: the bundle's row is the one that is checked.
    page->bloc().add(
        PromotionSelectSerialEvent{.item = offered(1)->bundledItems[0], .serials = {"K-1", "K-2"}});
    page->deskLayout()->tapBuyIt(offered(2));
    ASSERT_TRUE(testing::spinPastQueued());
    auto* desk = page->deskLayout();
    const auto rows = desk->findChildren<QWidget*>("promotionDeskRow");
    ASSERT_EQ(rows.size(), 4);
    struct Case {
        const char* type;
        QString main;
        std::vector<QString> items;
        const char* finalPrice;
    };
    // Final prices from the retail price of 100: the add-on gives 100 + 20.50, the bundle has its
    // own price of 150, the gift stays at 100 and the drop takes its active price of 80. The
    // gift's "x2" is the quantity needed to get it.
    const Case cases[] = {
        {"Add-ons", "Main Rice\n5kg", {"+ 20.50 to Get", "Plain Kettle X1 /pcs", "K-1, K-2"}, "120.50"},
        {"Bundle Sales", "Main Rice\n5kg", {"Taxed Oil X1 /pcs"}, "150.00"},
        {"Gift", "Main Rice\n5kg\nx2", {"Free Get", "Taxed Oil X1 /pcs"}, "100.00"},
        {"Price Drop", "Main Rice\n5kg", {"--"}, "80.00"},
    };
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_TRUE(promoHasText(rows[i], cases[i].type));
        EXPECT_EQ(rows[i]->findChild<core_module::TextView*>("promotionDeskMain")->text(), cases[i].main);
        // Compares the full list of texts in the cell, so an extra or missing label fails as well.
        // The serial line appears for the add-on alone.
        EXPECT_EQ(promoTexts(rows[i]->findChild<QWidget*>("promotionDeskItems")), cases[i].items);
        EXPECT_EQ(rows[i]->findChild<core_module::TextView*>("promotionDeskFinalPrice")->text(),
                  cases[i].finalPrice);
        EXPECT_EQ(rows[i]->findChild<QWidget*>("promotionDeskBuyIt")->property("checked").toBool(), i == 1);
    }
    // Pictures are written only if this variable is set; a normal run leaves no files behind.
    const QString shot = qEnvironmentVariable("PAVU_SHOT_DIR");
    ASSERT_TRUE(testing::spinUntilQueueDrained());  // rows added to a shown table show on a later turn
    if (!shot.isEmpty()) desk->grab().save(QDir(shot).filePath("promotion_chooser_desk.png"));
}

TEST_F(PromotionDialogsTest, MobileCardsMarkTheChoiceAndRepaintTheCornerOnlyForANewThemeColour) {
    // The colour theme is shared by the whole process. It is kept here and put back at the end, so
    // that later tests see the usual colours.
    const auto scheme = core_module::R::colorThemeExtension();
    answer(kPromoPath,
           nlohmann::json::array({promoRecord(1, "addOn", {promoPlain(11)}), promoRecord(4, "drop")}));
    open(parameter());
    auto* mobile = page->mobileLayout();
    ASSERT_EQ(mobile->cards().size(), 2u);
    EXPECT_TRUE(promoHasText(mobile->cards()[1], "80% Off"));
    EXPECT_TRUE(promoHasText(mobile->cards()[0], "Please select"));
    // The repaints from building the cards are already counted, so later checks compare with this
    // value and not with zero.
    const int start = mobile->cornerRepaints();

    mobile->tapCard(offered(1));
    ASSERT_TRUE(spinUntil([&] { return mobile->cards()[0]->isChosen(); }));
    EXPECT_TRUE(mobile->cards()[0]->corner()->isVisibleTo(mobile->cards()[0]));
    EXPECT_FALSE(mobile->cards()[1]->corner()->isVisibleTo(mobile->cards()[1]));
    page->bloc().add(PromotionSelectSerialEvent{.item = offered(1)->bundledItems[0], .serials = {"K-1"}});
    ASSERT_TRUE(spinUntil([&] { return promoHasText(mobile->cards()[0], "K-1"); }));
    EXPECT_EQ(mobile->cornerRepaints(), start) << "the same colour paints nothing again";

    core_module::R::setColorThemeExtension({core_module::R::baseThemeColors()[1]});
    // The changed serial makes the cards update, and it is during this update that they pick up
    // the new colour.
    page->bloc().add(PromotionRemoveSerialEvent{.itemId = 11, .serial = "K-1"});
    ASSERT_TRUE(spinUntil([&] { return !promoHasText(mobile->cards()[0], "K-1"); }));
    // Two cards, one repaint each. More would mean that the mark is redrawn without a colour
    // change.
    EXPECT_EQ(mobile->cornerRepaints(), start + 2) << "each card's mark takes the new colour once";
    core_module::R::setColorThemeExtension(scheme);
}

TEST_F(PromotionDialogsTest, RelatedPromotionsOfferBuildableBundlesAndAddOnsAndConfirmTheChosenLine) {
    // Six records, three of which must disappear: the gift and the drop are not offered here, and
    // bundle 6 belongs to goods 999, which the store does not have. Records 1, 2 and 7 remain.
    answer(kRelatedPath,
           nlohmann::json::array({promoRecord(1, "addOn", {promoTaxed(11)}),
                                  promoRecord(2, "bundle", {promoTaxed(21)}),
                                  promoRecord(3, "gift", {promoTaxed(31)}), promoRecord(4, "drop"),
                                  promoRecord(6, "bundle", {promoTaxed(61)}, 1, 999, 9901),
                                  promoRecord(7, "addOn", {promoTaxed(71)}, 1, kPromoSerialMain, 7501)}));
    openRelated(tappedTaxedOil());
    const auto body = nlohmann::json::parse(server.requests().back().body);
    EXPECT_EQ(body,
              (nlohmann::json{
                  {"storeId", kPromoStore}, {"goodsId", kPromoTaxed}, {"skuId", 8711}, {"unitId", 72}}));
    EXPECT_EQ(
        related->bloc().state().toString(),
        "RelatedPromotionState(isLoading: false, promotions: [Instance of 'PromotionAddOn', Instance of "
        "'PromotionBundle', Instance of 'PromotionAddOn'], promotionId: null)");
    auto cards = related->deskLayout()->findChildren<QWidget*>("relatedPromotionCard");
    // One card for the regular price comes before the three promotions.
    ASSERT_EQ(cards.size(), 4);
    EXPECT_TRUE(cards[0]->property("selected").toBool()) << "the regular price is chosen first";

    // the regular price: the tapped product built afresh
    finishRelated();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->id, 7101);
    // A new uuid marks this as a line built from the store, even though the row id is that of the
    // tapped item.
    EXPECT_NE(results[0]->uuid, "tapped");
    EXPECT_EQ(results[0]->promotion, nullptr);

    // an add-on: the main product carrying it
    openRelated(tappedTaxedOil());
    related->bloc().add(RelatedPromotionSelectPromotion{1});
    EXPECT_EQ(RelatedPromotionSelectPromotion{1}.toString(),
              "RelatedPromotionEvent.selectPromotion(promotionId: 1)");
    finishRelated();
    ASSERT_EQ(results.size(), 1u);
    // The tapped product was Taxed Oil, but the resulting line is the main goods of the promotion,
    // with the tapped product among its bundled items.
    EXPECT_EQ(results[0]->goodsId, kPromoMain);
    EXPECT_EQ(results[0]->id, 7001);
    ASSERT_TRUE(results[0]->promotion);
    EXPECT_EQ(results[0]->promotion->id, 1);
    EXPECT_EQ(results[0]->promotion, related->bloc().state().promotions[0]);

    // a serial-tracked main product: the selector's cancel keeps the dialog, its lines finish it
    openRelated(tappedTaxedOil());
    // Promotion 7 belongs to serial-tracked goods, so finishing first asks for a serial number of
    // the main product.
    related->bloc().add(RelatedPromotionSelectPromotion{7});
    queries.clear();
    selectorAnswer = std::nullopt;
    finishRelated();
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0]->goodsId, kPromoSerialMain);
    EXPECT_EQ(queries[0]->querySkuId(), 9201);
    // Here the main product is chosen, so serials already in the cart are preselected; the
    // selector for a bundled item switches this off.
    EXPECT_TRUE(queries[0]->preselectCartSerials);
    EXPECT_TRUE(queries[0]->requireOnSale);
    // A cancel leaves the result list empty and the choice in place, so confirming again simply
    // asks again.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(related->bloc().state().promotionId, 7);
    auto first = promoSerialLine("p1", {"IMEI-1"});
    first.goodsId = kPromoSerialMain;
    // Two lines are picked, but the dialog returns one: the first, with the promotion added to it.
    selectorAnswer = SkuLines{first, promoSerialLine("p2", {"IMEI-2"})};
    finishRelated();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->serials, Serials{"IMEI-1"});
    ASSERT_TRUE(results[0]->promotion);
    EXPECT_EQ(results[0]->promotion->id, 7);

    // a main product gone from the store since loading: "Select Product", the dialog stays
    openRelated(tappedTaxedOil());
    related->bloc().add(RelatedPromotionSelectPromotion{2});
    // Stores goods 700 anew with row 7002 and SKU 8702. The loaded promotion still points to row
    // 7001 and SKU 8701, which can no longer be found at confirm time.
    insert({promoGoods(kPromoMain, "Main Rice", {{7002, 8702, 71}}, PromoTax::none)});
    toasts.clear();
    finishRelated();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(toasts, std::vector<QString>{"Select Product"});
}

TEST_F(PromotionDialogsTest, RelatedRegularPriceFallsBackToTheGivenItemAndAFailureOffersItAlone) {
    server.addFault({.path = kRelatedPath, .status = 500});
    // Goods 999 is not in the store, so the line cannot be built afresh. Together with the failed
    // request, this leaves the tapped item as the sole source.
    auto gone = tappedTaxedOil();
    gone.goodsId = 999;
    openRelated(gone);
    EXPECT_TRUE(related->bloc().state().promotions.empty());
    EXPECT_EQ(related->deskLayout()->findChildren<QWidget*>("relatedPromotionCard").size(), 1);
    finishRelated();
    ASSERT_EQ(results.size(), 1u);
    // Compares the whole item, including the uuid "tapped" and the name "given": the fallback
    // passes it on unchanged.
    EXPECT_EQ(results[0], gone);
}

TEST_F(PromotionDialogsTest, RelatedCardsCutLongNamesAfterFourLinesOnTheDesktopAndTwoOnPhones) {
    auto record = promoRecord(2, "bundle", {promoTaxed(21)});
    // Six short lines with fixed breaks exceed both limits, so the cut comes from the line limit
    // and not from how the font happens to wrap.
    record["name"] = "One long name\nof a bundle\nthat runs\nover six\nlines of\ntext";
    record["attributeValue"] = "";
    answer(kRelatedPath, nlohmann::json::array({record}));
    openRelated(tappedTaxedOil());
    related->bloc().add(RelatedPromotionSelectPromotion{2});
    ASSERT_TRUE(testing::spinPastQueued());
    auto* desk = related->deskLayout();
    auto cards = desk->findChildren<QWidget*>("relatedPromotionCard");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(cards[0]->property("selected").toBool());
    EXPECT_TRUE(cards[1]->property("selected").toBool());
    auto* name = cards[1]->findChild<core_module::TextView*>("relatedPromotionName");
    ASSERT_TRUE(name);
    // The width is passed in, so the result does not depend on the size the card has at this
    // moment.
    EXPECT_EQ(name->visibleLines(230).size(), 4);
    EXPECT_FALSE(cards[1]->findChild<QWidget*>("relatedPromotionDescription")) << "no line for an empty text";
    EXPECT_TRUE(promoHasText(cards[1], "To Get Products"));
    EXPECT_TRUE(promoHasText(cards[0], "Standard Pricing"));

    auto* mobile = related->mobileLayout();
    auto mobileCards = mobile->findChildren<QWidget*>("relatedPromotionCard");
    ASSERT_EQ(mobileCards.size(), 2);
    auto* compactName = mobileCards[1]->findChild<core_module::TextView*>("relatedPromotionName");
    ASSERT_TRUE(compactName);
    EXPECT_EQ(compactName->visibleLines(230).size(), 2);
    EXPECT_TRUE(mobileCards[1]->findChild<QWidget*>("relatedPromotionSelectedMark"));
    EXPECT_FALSE(mobileCards[0]->findChild<QWidget*>("relatedPromotionSelectedMark"));

    // The cards are looked up as plain widgets, so the cast holds only while a card is itself the
    // gesture detector. Tapping the first one returns to the regular price.
    static_cast<zu_devora_zar::SingleGestureDetector*>(cards[0])->tap();
    // No promotion id stands for the regular price, the same state the dialog starts in.
    EXPECT_EQ(related->bloc().state().promotionId, std::nullopt);
    const QString shot = qEnvironmentVariable("PAVU_SHOT_DIR");
    ASSERT_TRUE(testing::spinUntilQueueDrained());  // rows added to a shown table show on a later turn
    if (!shot.isEmpty()) desk->grab().save(QDir(shot).filePath("related_promotion_desk.png"));
}

// The promotion chooser with each kind offered, in the theme the root view gives the application.
TEST_F(PromotionDialogsTest, TheChooserDrawsInTheThemeFontWithFramedControls) {
    // Set up before the page is created, so its widgets are built with the theme's font.
    const pavu_test::ApplicationThemeScope theme;
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    answerEachKind();
    open(parameter());
    // The page is given the full size of its window, and the queue is run afterwards so that the
    // audit sees the finished layout.
    page->resize(1000, 800);
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

}  // namespace
}  // namespace pos_module
