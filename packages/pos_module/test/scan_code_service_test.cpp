// Scanning over the real sync thread and a store database written here: the scan service's answers,
// the cart merge of scanned lines, the gift rule of a replaced line and the cart bloc's scan handler.
#include "pos_module/src/services/scan_code_service.h"

#include <QLineEdit>
#include <QPushButton>
#include "core_base/src/di/di.h"
#include "core_base/src/helper/function_ext.h"
#include "core_module/src/ui/animation/item_view_manager.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/scan/pos_serial_detail_page.h"
#include "pos_module/src/screen/scan/scan_item_bloc.h"
#include "pos_module/src/screen/scan/scan_item_page.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using data_module::SkuItem;
using pavu_test::await;

constexpr int64_t kScanStore = 61;
constexpr int64_t kScanCola = 800;   // SKU 8001 "6901" at "3.5", 8002 "6902" at "0", 8003 "6903" at ""
constexpr int64_t kScanPhone = 810;  // serial-tracked: SKU 8101 "6910" at "900", 8102 off shelves

// A fixed identity for the tests. The store id has to be the one the goods and serials are
// inserted under, and company "31" is the row that allowZeroPrice writes; a mismatch would make
// the seeded rows or the price setting belong to someone else.
class ScanSession : public PosSession {
public:
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return "31"; }
    std::optional<int64_t> enterpriseId() const override { return 31; }
    int64_t storeId() const override { return kScanStore; }
};

// Each SKU has two ids, and skuId is id plus 1000: SKU 8101 has skuId 9101. Serial rows refer to
// 9101, while a scanned line answers with id 8101. A publish value of 0 puts the SKU off shelves.
data_module::GoodsSkuData scanSku(int64_t id, const char* barcode, std::optional<std::string> price,
                                  int64_t publish = 1) {
    data_module::GoodsSkuData sku;
    sku.id = id;
    sku.skuId = id + 1000;
    sku.barcode = barcode;
    sku.retailPrice = std::move(price);
    sku.publishStatus = publish;
    sku.goodUnitId = 5;
    return sku;
}

// The goods has a single unit, number 5 with a count of 1, and scanSku gives its SKUs the same
// unit number. Change the two together, or the SKUs will name a unit that their goods lacks.
data_module::GoodsEntity scanGoods(int64_t goodsId, const char* name, bool serial,
                                   std::vector<data_module::GoodsSkuData> skus) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = goodsId;
    spu.goodsId = goodsId;
    spu.name = name;
    spu.publishStatus = 1;
    spu.goodUnitId = 5;
    spu.serial = serial;
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = 5;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    goods.spuData = std::move(spu);
    goods.skuData = std::move(skus);
    return goods;
}

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// Counts the toasts shown.
class ScanToastCounter : public QObject {
public:
    int shown = 0;
    // Installed on the application, so it sees the events of other widgets too; only a Show event
    // of the current toast itself counts, not one of its child labels. Returning false lets the
    // event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == core_module::detail::currentToast()) ++shown;
        return false;
    }
};

// Joins the texts of the labels inside the toast. findChildren leaves out the toast itself, so it
// is added separately in case it is a label. Without a toast the text is empty.
QString scanToastText() {
    auto* toast = core_module::detail::currentToast();
    if (!toast) return {};
    QStringList texts;
    for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
    if (auto* self = qobject_cast<QLabel*>(toast)) texts << self->text();
    return texts.join(QString());
}

// Runs a real sync worker against a temporary directory and registers what the scan code looks up.
// No database is open after SetUp: a test that needs goods calls seedStore first, and one that
// leaves it out sees the lookups without a store.
class ScanCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        texts = pos_module::testing::loadTexts("en");
        await(worker.start());
        // The worker is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. With the default deleter, dropping the last pointer would delete an object that
        // was never allocated with new.
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        DI::registerSingleton<PosSession>(std::make_shared<ScanSession>());
        carts = std::make_shared<CartDataManager>(kScanStore, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        repository = std::make_shared<GoodsRepository>();
    }
    void TearDown() override {
        // The registrations go before the worker stops, so a lookup through DI can't return a
        // worker that has already been stopped.
        DI::unregister<CartDataManager>();
        DI::unregister<PosSession>();
        DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
    }

    std::filesystem::path root() const { return std::filesystem::path(dir.path().toStdString()); }

    // The order matters: the worker has to open the two databases before it can take the goods,
    // and the serial and company rows are then written straight into the same files through
    // separate connections.
    void seedStore() {
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (root() / "enterprise.db").string();
        init.storeDbPath = (root() / "store.db").string();
        ASSERT_TRUE(await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isRight());
        data_module::GoodsInsertMessage insert;
        insert.storeId = kScanStore;
        insert.goods.push_back(data_module::JsonMap(
            scanGoods(kScanCola, "Cola", false,
                      {scanSku(8001, "6901", "3.5"), scanSku(8002, "6902", "0"), scanSku(8003, "6903", "")})
                .toJson()));
        insert.goods.push_back(
            data_module::JsonMap(scanGoods(kScanPhone, "Phone", true,
                                           {scanSku(8101, "6910", "900"), scanSku(8102, "6911", "950", 0)})
                                     .toJson()));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
        auto store = zq_database_kit::Database::open(root() / "store.db");
        // The second argument is the skuId, not the id of the SKU: 9101 stands for SKU 8101 and
        // 9102 for the off-shelf 8102. State 1 can be sold by a scan; state 0 is used for the sold
        // serial, which a scan doesn't find.
        const auto addSerial = [&](const std::string& number, int64_t skuId, int64_t state = 1) {
            store->insert("serial", zq_database_kit::DbRow{{"store_id", kScanStore},
                                                           {"state", state},
                                                           {"sku_id", skuId},
                                                           {"good_id", kScanPhone},
                                                           {"number", number},
                                                           {"meta", std::string("{}")}});
        };
        for (const char* number : {"IMEI-1", "IMEI-2", "IMEI-HELD", "IMEI-GIFT"}) addSerial(number, 9101);
        addSerial("IMEI-SOLD", 9101, 0);
        addSerial("6901", 9102);  // its SKU is off shelves: the number reads as Cola's barcode
        allowZeroPrice(false);
    }
    // Replaces the company row instead of adding one, so a test can switch the setting midway.
    // Scans made after the call go by the new value, as the end of the first scan test shows.
    void allowZeroPrice(bool allowed) {
        zq_database_kit::Database::open(root() / "enterprise.db")
            ->insert("company",
                     zq_database_kit::DbRow{{"id", std::string("31")},
                                            {"zero_price_sale_allowed", int64_t(allowed ? 1 : 0)}},
                     zq_database_kit::ConflictAlgorithm::replace);
    }
    // Each call builds a new service, so nothing the service itself might keep passes from one
    // scan to the next. What scans share is the repository and the carts, and a serial is refused
    // because a cart holds it.
    ScanCodeResult scan(const std::string& code) {
        ScanCodeService service(repository, carts);
        return await(service.scan(code));
    }
    // The scan only answers with a line; this is the step that puts it into the cart. With
    // fromScan the serials of an existing line are added to, without it they are replaced.
    void addToCart(const SkuItem& line, bool fromScan = true) {
        await(cart::addSku(carts->currentCart(), line, lookup(), fromScan));
    }
    // The closure holds its own shared pointer to the repository, so it does not depend on the
    // fixture's member while the awaited cart operation runs.
    cart::PriceLookup lookup() {
        return [repository = repository](int64_t goodsId, int64_t skuId) {
            return repository->queryGoodsPrice(kScanStore, goodsId, skuId);
        };
    }
    // For codes expected to succeed. The check is a non-fatal one because gtest's fatal assertions
    // can't be used in a function that returns a value; after a failure the caller goes on with an
    // empty line.
    SkuItem scanned(const std::string& code) {
        auto answer = scan(code);
        EXPECT_TRUE(answer.isRight()) << code;
        return answer.isRight() ? answer.right() : SkuItem{};
    }

    QTemporaryDir dir;
    pos_module::PosTexts texts;
    data_module::SyncWorker worker;
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<GoodsRepository> repository;
};

TEST_F(ScanCodeTest, EveryCodeEndsAsALineOrItsError) {
    seedStore();
    // a suspended cart holds one serial; the current cart holds another only as a promotion item
    auto& held = carts->carts().emplace_back(2);
    SkuItem heldLine;
    heldLine.id = 8101;
    heldLine.isSerial = true;
    heldLine.serials = {"IMEI-HELD"};
    held.items.push_back(heldLine);
    // Here the serial sits in the bundled item and not in the serials of the cart line. A check
    // that compared only the lines' own serials would let IMEI-GIFT be sold a second time.
    SkuItem bundleLine;
    bundleLine.id = 42;
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    data_module::PromotionBundledItem item;
    item.goodsId = kScanPhone;
    item.serial = std::vector<std::string>{"IMEI-GIFT"};
    bundle->bundledItems = data_module::SharedList<data_module::PromotionBundledItem>({item});
    bundleLine.promotion = bundle;
    carts->currentCart().items.push_back(bundleLine);

    using data_module::ScanBarCodeSerialGoods;
    using data_module::ScanCodeException;
    using data_module::ScanCodeGoodsNotFound;
    using data_module::ScanCodeZeroPriceNotSale;
    using data_module::ScanSerialCodeExist;
    // Without an error the case expects a line with the id lineId. With an error lineId is not
    // looked at, and an empty message means that only the error value is compared.
    struct Case {
        std::string code;
        std::optional<ScanCodeException> error;
        int64_t lineId = 0;
        QString message;
    };
    // The cases cover each way a code can end. Blanks around a code are dropped before the search,
    // and a barcode has to match as a whole: "690" begins several seeded barcodes and still finds
    // nothing. The empty price of 6903 is refused in the same way as the "0" of 6902.
    const std::vector<Case> cases{
        {"IMEI-HELD", ScanSerialCodeExist{"IMEI-HELD"}, 0,
         "[IMEI-HELD] Has been successfully scanned by other orders"},
        {"IMEI-GIFT", ScanSerialCodeExist{"IMEI-GIFT"}, 0, {}},
        {"IMEI-1", std::nullopt, 8101, {}},
        {"  6901 \t", std::nullopt, 8001, {}},
        {"6901", std::nullopt, 8001, {}},  // a serial of an off-shelf SKU, read again as a barcode
        {"6902", ScanCodeZeroPriceNotSale{"6902", "Cola"}, 0, "[Cola 6902] Price is 0, Not for Sale"},
        {"6903", ScanCodeZeroPriceNotSale{"6903", "Cola"}, 0, {}},
        {"6910", ScanBarCodeSerialGoods{"6910"}, 0, "Please scan the product serial No"},
        {"6911", ScanCodeGoodsNotFound{"6911"}, 0, {}},  // off shelves
        {"IMEI-SOLD", ScanCodeGoodsNotFound{"IMEI-SOLD"}, 0, "[IMEI-SOLD] The product does not exist！"},
        {"690", ScanCodeGoodsNotFound{"690"}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto answer = scan(c.code);
        if (c.error) {
            ASSERT_TRUE(answer.isLeft());
            EXPECT_EQ(answer.left(), *c.error);
            if (!c.message.isEmpty()) {
                EXPECT_EQ(scanCodeMessage(answer.left()), c.message);
            }
            continue;
        }
        ASSERT_TRUE(answer.isRight());
        EXPECT_EQ(answer.right().id, c.lineId);
        // A serial-tracked line is one physical piece, so it comes back with the scanned code as
        // its only serial and a quantity of 1. For a plain barcode the id alone is checked.
        if (answer.right().isSerial) {
            EXPECT_EQ(answer.right().serials, std::vector<std::string>{c.code});
            EXPECT_EQ(answer.right().quantity, QuantityElement::from(1));
        }
    }

    // The same two codes were refused above. Only the company row has changed since, so it is this
    // setting that decides whether a zero or empty price may be sold.
    allowZeroPrice(true);
    for (const char* code : {"6902", "6903"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(scan(code).isRight());
    }
}

// Barcode "690155" contains "6901" and belongs to goods 790, which has a lower id than Cola's 800.
// A search that took the first partial match in id order would answer 7901 for "6901"; the
// expected line is 8001, while the full "690155" still gives 7901.
TEST_F(ScanCodeTest, AWholeCodeFindsItsGoodsWhenAnEarlierGoodsHasACodeContainingIt) {
    seedStore();
    data_module::GoodsInsertMessage insert;
    insert.storeId = kScanStore;
    insert.goods.push_back(
        data_module::JsonMap(scanGoods(790, "Cola Crate", false, {scanSku(7901, "690155", "40")}).toJson()));
    const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
    ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
    for (const auto& [code, lineId] : {std::pair{"6901", 8001}, std::pair{"690155", 7901}}) {
        SCOPED_TRACE(code);
        const auto answer = scan(code);
        ASSERT_TRUE(answer.isRight());
        EXPECT_EQ(answer.right().id, lineId);
    }
}

// The worker is running but was never told to open a database. Both kinds of code have to come
// back as an ordinary not-found error that carries the code, so that the caller needs no extra
// path for a store that isn't open.
TEST_F(ScanCodeTest, WithoutAStoreDatabaseEveryLookupIsNotFound) {
    for (const char* code : {"IMEI-1", "6901"}) {
        SCOPED_TRACE(code);
        const auto answer = scan(code);
        ASSERT_TRUE(answer.isLeft());
        EXPECT_EQ(answer.left(), data_module::ScanCodeException{data_module::ScanCodeGoodsNotFound{code}});
    }
}

// A scan holds no lock of the store file once its answer is in: another connection writes at
// once, and the next scan of the same code sees what was written, a row added as a row removed.
TEST_F(ScanCodeTest, AScanFreesTheStoreFileAndTheNextScanSeesItsNewRows) {
    seedStore();
    // The miss comes first on purpose of the check: if the answer for this code were remembered,
    // the scan after the insert would still find nothing.
    ASSERT_TRUE(scan("IMEI-NEW").isLeft());
    auto store = zq_database_kit::Database::open(root() / "store.db", std::chrono::milliseconds(0));
    EXPECT_NO_THROW(store->insert("serial", zq_database_kit::DbRow{{"store_id", kScanStore},
                                                                   {"state", int64_t(1)},
                                                                   {"sku_id", int64_t(9101)},
                                                                   {"good_id", kScanPhone},
                                                                   {"number", std::string("IMEI-NEW")},
                                                                   {"meta", std::string("{}")}}));
    const auto answer = scan("IMEI-NEW");
    ASSERT_TRUE(answer.isRight());
    EXPECT_EQ(answer.right().serials, std::vector<std::string>{"IMEI-NEW"});
    // Uses the connection opened before the second scan, so it also shows that this scan has let
    // go of the file. A lock still held would make the statement throw.
    EXPECT_NO_THROW(store->execute("DELETE FROM serial WHERE number = 'IMEI-NEW'"));
    EXPECT_TRUE(scan("IMEI-NEW").isLeft());
}

TEST_F(ScanCodeTest, AScannedBarcodeLogsItsCodeAndTheLineFound) {
    seedStore();
    auto sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    // The logger is registered after seeding and removed right after the scan, so the sink holds
    // what this scan logged and nothing from the setup. Removing it before the first assertion
    // keeps a failure here from leaving it registered for later tests.
    DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    const auto answer = scan("6901");
    DI::unregister<zq_logger_kit::AppLogger>();
    ASSERT_TRUE(answer.isRight());
    QStringList lines;
    for (const auto& record : sink->records)
        if (record.level == "info") lines << record.message;
    // the number is a serial of an off-shelf SKU too: the barcode is read after it
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    // The first three entries belong to the serial lookup: the number searched, the serial row it
    // hit, and the refusal of that row's SKU. The last two are the barcode lookup, which logs the
    // code and then the line. A number that is no serial would take a different path through the
    // log.
    EXPECT_EQ(lines[0], QStringLiteral("扫码搜索IMEI 6901"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("扫码搜索IMEI {")));
    EXPECT_EQ(lines[2], QStringLiteral("扫码搜索IMEI 无效的sku"));
    EXPECT_EQ(lines[3], QStringLiteral("扫码搜索条形码  6901"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("扫码搜索条形码 skuItem:")));
    for (const char* field : {"id: 8001", "goodsId: 800", "name: Cola", "originPrice: 3.5"})
        EXPECT_TRUE(lines[4].contains(QString::fromUtf8(field))) << field << " in " << lines[4].toStdString();
}

TEST_F(ScanCodeTest, ScannedLinesMergeIntoTheCart) {
    seedStore();
    auto& cart = carts->currentCart();
    addToCart(scanned("6901"));
    // The same SKU scanned again, but with another price. The two lines become one with quantity 1
    // + 1 = 2, and the price of the later scan, "4", wins over "3.5".
    SkuItem second = scanned("6901").copyWith({.originPrice = std::string("4")});
    addToCart(second);
    ASSERT_EQ(cart.items.size(), 1u);
    EXPECT_EQ(cart.items[0].quantity, QuantityElement::from(2));
    EXPECT_EQ(cart.items[0].originPrice, "4");
    EXPECT_EQ(cart::findItem(cart)->uuid, cart.items[0].uuid);

    // Both serials belong to SKU 8101, so they share a line. It is found at index 0 although Cola
    // was there first: a new line goes to the front. Its quantity is the number of its serials.
    addToCart(scanned("IMEI-1"));
    addToCart(scanned("IMEI-2"));
    ASSERT_EQ(cart.items.size(), 2u);
    EXPECT_EQ(cart.items[0].serials, (std::vector<std::string>{"IMEI-1", "IMEI-2"}));
    EXPECT_EQ(cart.items[0].quantity, QuantityElement::from(2));
    // now held by the cart: the scan refuses it, and a line carrying it again keeps it once
    EXPECT_TRUE(scan("IMEI-2").isLeft());
    // Built by hand, because a scan of IMEI-2 is refused by now. Adding it reaches the merge
    // directly, which has to keep each serial once; otherwise the quantity would grow to 3 for two
    // phones.
    SkuItem again = cart.items[0].copyWith({.serials = std::vector<std::string>{"IMEI-2"}});
    addToCart(again);
    EXPECT_EQ(cart.items[0].serials, (std::vector<std::string>{"IMEI-1", "IMEI-2"}));
    // Two Cola and two phones.
    EXPECT_EQ(cart::totalQuantity(cart), QuantityElement::from(4));

    // another path than the scan replaces the serials
    addToCart(cart.items[0].copyWith({.serials = std::vector<std::string>{"IMEI-9"}}), false);
    EXPECT_EQ(cart.items[0].serials, std::vector<std::string>{"IMEI-9"});
    // The line was copied from one with two serials, yet it ends at 1: the quantity follows the
    // new list of serials.
    EXPECT_EQ(cart.items[0].quantity, QuantityElement::from(1));
}

// A gift promotion holds only while the line has at least the gift's quantity. The test lowers a
// gift line under that limit and follows what becomes of it, once without a store to ask for the
// retail price and once with one.
TEST_F(ScanCodeTest, AGiftLineBelowItsQuantityJoinsThePlainLineAtTheRetailPrice) {
    for (const bool withStore : {false, true}) {  // no store database first: opening one stays
        SCOPED_TRACE(withStore);
        if (withStore) seedStore();
        data_module::CartAggregate cart(9);
        SkuItem plain;
        plain.id = 8001;
        plain.goodsId = kScanCola;
        plain.originPrice = "3.5";
        plain.quantity = QuantityElement::from(2);
        plain.uuid = "plain";
        auto gift = std::make_shared<data_module::PromotionGift>();
        gift->id = 77;
        // The limit that the replaced line is measured against: 1 is below it, 3 is not.
        gift->qty = 3;
        SkuItem giftLine = plain;
        giftLine.uuid = "gift";
        giftLine.quantity = QuantityElement::from(3);
        giftLine.promotion = gift;
        giftLine.isTriggerPresale = true;
        cart.items = {giftLine, plain};

        // The line goes from 3 pieces to 1, which is below the gift's 3, so it loses the promotion
        // and the presale mark. It is then the same as the plain line and the two join: 1 + 2 = 3
        // pieces. The joined line keeps the uuid and the place of the replaced one.
        await(
            cart::replaceSkuAt(cart, 0, giftLine.copyWith({.quantity = QuantityElement::from(1)}), lookup()));
        ASSERT_EQ(cart.items.size(), 1u);
        EXPECT_EQ(cart.items[0].uuid, "gift");
        EXPECT_FALSE(cart.items[0].promotion);
        EXPECT_FALSE(cart.items[0].isTriggerPresale);
        EXPECT_EQ(cart.items[0].quantity, QuantityElement::from(3));
        // The retail price is asked for through the lookup. With the store seeded it is Cola's
        // "3.5"; without one there is no price to set, and the line still has to join.
        EXPECT_EQ(cart.items[0].changedPrice, withStore ? std::optional<std::string>("3.5") : std::nullopt);

        // at the gift's quantity the line stays as given
        cart.items = {giftLine, plain};
        // Both lines are put back first, since the call above merged them. The quantity now equals
        // the gift's 3, which is not below it, so the promotion stays and the lines remain apart.
        await(cart::replaceSkuAt(cart, 0, giftLine, lookup()));
        EXPECT_EQ(cart.items.size(), 2u);
        EXPECT_TRUE(cart.items[0].promotion);
    }
}

// Adds a shown window and a toast counter to the scan fixture. The bloc starts out null: a test
// creates it itself, after seeding if it needs goods, and may leave it out.
class ScanBlocTest : public ScanCodeTest {
protected:
    void SetUp() override {
        // The base comes first, because the bloc that the tests build takes the carts and the
        // repository it creates.
        ScanCodeTest::SetUp();
        window.resize(600, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        qApp->installEventFilter(&toasts);
    }
    void TearDown() override {
        // The reverse of SetUp: the filter is taken off the application while the counter still
        // exists, and the bloc is closed and dropped while the worker and the registrations it may
        // use are still there. The base teardown has to stay last.
        qApp->removeEventFilter(&toasts);
        if (bloc) bloc->close();
        bloc.reset();
        ScanCodeTest::TearDown();
    }
    void send(CartListEvent event) { bloc->add(std::move(event)); }
    // A scan is answered from the sync thread: waits until the cart holds that many pieces.
    [[nodiscard]] bool scanUntil(const std::string& code, int64_t totalQuantity) {
        // The total waited for must differ from the present one. If they were equal, the wait
        // would end at once, before the scan had been answered.
        send(CartListScanCodeEvent{code});
        return spinUntil([&] { return bloc->state().totalQuantity == QuantityElement::from(totalQuantity); });
    }
    QWidget window;
    ScanToastCounter toasts;
    std::unique_ptr<CartListBloc> bloc;
};

TEST_F(ScanBlocTest, AScanAddsItsLineOrShowsItsErrorOnce) {
    seedStore();
    bloc = std::make_unique<CartListBloc>(carts, repository);
    ASSERT_TRUE(scanUntil(" 6901 ", 1));
    ASSERT_TRUE(scanUntil("6901", 2));
    // Two pieces but one SKU: the second scan raised the existing line instead of adding another.
    ASSERT_EQ(bloc->state().skuCount, 1);
    EXPECT_EQ(bloc->state().totalQuantity, QuantityElement::from(2));
    // Lets events that are already queued run before the count is read, so a toast still on its
    // way would be counted.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(toasts.shown, 0);

    // State and items are kept from before the refused scans and compared after each. The first
    // code fails because its goods needs a serial, the second because nothing matches; neither may
    // leave a trace in the cart.
    const CartListState before = bloc->state();
    const auto items = carts->currentCart().items;
    for (const auto& [code, message] : std::vector<std::pair<std::string, QString>>{
             {"6910", "Please scan the product serial No"},
             {"nothing", "[nothing] The product does not exist！"}}) {
        SCOPED_TRACE(code);
        toasts.shown = 0;
        send(CartListScanCodeEvent{code});
        // the toast ends the scan's handler; a second one would be out by the marker
        ASSERT_TRUE(spinUntil([&] { return toasts.shown > 0; }));
        ASSERT_TRUE(spinPastQueued());
        EXPECT_EQ(toasts.shown, 1);
        EXPECT_EQ(scanToastText(), message);
        EXPECT_EQ(bloc->state(), before);
        EXPECT_EQ(carts->currentCart().items, items);
    }
}

// The results are read straight after send, with no event loop in between, so the bloc has to
// handle this event within the call. Both the stored cart and the bloc's state must carry the new
// time. No store is needed.
TEST_F(ScanBlocTest, TheServerTimeBecomesTheCartsTime) {
    bloc = std::make_unique<CartListBloc>(carts, repository);
    using namespace std::chrono;
    const data_module::LocalDateTime time(local_days(year(2026) / 5 / 4).time_since_epoch() + hours(11));
    send(CartListUpdateServerTimeEvent{time});
    EXPECT_EQ(carts->currentCart().time, time);
    EXPECT_EQ(bloc->state().time, time);
}

TEST_F(ScanBlocTest, TheScanPageShowsTheLineWithWhatTheCartAlreadyHeld) {
    seedStore();
    bloc = std::make_unique<CartListBloc>(carts, repository);
    // The fixture keeps ownership of the cart list bloc, so the scan page's bloc gets a pointer
    // that deletes nothing. It has to be finished before the fixture's bloc goes, which is why the
    // test closes it at the end.
    ScanItemBloc scanPage(std::shared_ptr<CartListBloc>(bloc.get(), [](CartListBloc*) {}),
                          std::make_shared<ScanCodeService>(repository, carts));
    // the page's line is emitted after the line went to the cart list bloc
    const auto read = [&](const std::string& code) {
        // Waits for any change of state, so it only suits scans that change the shown item. A
        // refused scan leaves the state as it was and would run into the end of the wait; such a
        // scan is awaited by its toast further down.
        const ScanItemState before = scanPage.state();
        scanPage.add(SalesOrderScanItemScanEvent{code});
        return spinUntil([&] { return !(scanPage.state() == before); });
    };
    ASSERT_TRUE(read("6901"));
    ASSERT_TRUE(scanPage.state().item);
    EXPECT_EQ(scanPage.state().item->quantity, QuantityElement::from(1));
    ASSERT_TRUE(read("6901"));
    ASSERT_TRUE(scanPage.state().item);
    // The scan itself brought one piece. The page shows 2 because it adds what the cart already
    // held.
    EXPECT_EQ(scanPage.state().item->quantity, QuantityElement::from(2));
    ASSERT_EQ(carts->currentCart().items.size(), 1u);
    EXPECT_EQ(carts->currentCart().items[0].quantity, QuantityElement::from(2));

    ASSERT_TRUE(read("IMEI-1"));
    ASSERT_TRUE(read("IMEI-2"));
    ASSERT_TRUE(scanPage.state().item);
    // The page puts the newly read serial first and the ones held before after it. Its order is
    // therefore not that of the cart line, which appends: IMEI-1, then IMEI-2.
    EXPECT_EQ(scanPage.state().item->serials, (std::vector<std::string>{"IMEI-2", "IMEI-1"}));
    EXPECT_EQ(scanPage.state().item->quantity, QuantityElement::from(2));
    ASSERT_EQ(carts->currentCart().items.size(), 2u);

    // a serial the cart holds: its message, nothing added, the shown item stays
    const ScanItemState before = scanPage.state();
    const auto items = carts->currentCart().items;
    toasts.shown = 0;
    scanPage.add(SalesOrderScanItemScanEvent{"IMEI-1"});
    ASSERT_TRUE(spinUntil([&] { return toasts.shown > 0; }));
    EXPECT_EQ(scanToastText(), "[IMEI-1] Has been successfully scanned by other orders");
    EXPECT_EQ(scanPage.state(), before);
    EXPECT_EQ(carts->currentCart().items, items);

    scanPage.add(ScanItemTimeoutEvent{});
    // The timeout empties the shown item, again within the call, as there is no wait before the
    // check.
    EXPECT_FALSE(scanPage.state().item);
    scanPage.close();
}

// The page takes its serials directly, so the test needs neither a store nor a bloc. The filter
// matches anywhere in a serial: "12" finds SN-120, sn-212 and SN-ab12, while "AB" finds nothing,
// because the only candidate is written in lower case. Matches keep the order of the given list.
TEST_F(ScanBlocTest, TheSerialDetailFilterIsCaseSensitiveAndClearsToAll) {
    PosSerialDetailPage page({"SN-120", "sn-212", "SN-300", "SN-ab12"});
    page.resize(400, 600);
    page.show();
    struct Case {
        QString text;
        QStringList shown;
    };
    for (const auto& c : std::vector<Case>{{"12", {"SN-120", "sn-212", "SN-ab12"}},
                                           {"SN", {"SN-120", "SN-300", "SN-ab12"}},
                                           {"AB", {}},
                                           {"", {"SN-120", "sn-212", "SN-300", "SN-ab12"}}}) {
        SCOPED_TRACE(c.text.toStdString());
        page.searchBar()->textBox()->setText(c.text);  // reported after the bar's debounce
        ASSERT_TRUE(spinUntil([&] { return page.shown() == c.shown; }));
        EXPECT_EQ(page.shown(), c.shown);
        QStringList rows;
        // Compares the labels on screen as well as the filtered list. Rows of the previous filter
        // must be gone by now, or findChildren would return them too.
        for (auto* row : page.findChildren<QLabel*>(QStringLiteral("serialRow"))) rows << row->text();
        EXPECT_EQ(rows, c.shown);
    }
}

// One-shot timers the test fires; a destroyed timer is cancelled.
struct ScanManualTimers {
    // The timer and the started list share one function object. The page owns the timer, the list
    // keeps the function, so a test can fire it by hand and the entry outlives the timer.
    struct Timer : core_module::OneShotTimer {
        std::shared_ptr<std::function<void()>> fire;
        // Clears the shared function, which is what cancelling means here. A call through the list
        // would then throw std::bad_function_call rather than run a callback into an owner that is
        // gone.
        ~Timer() override { *fire = nullptr; }
    };
    std::vector<std::pair<std::chrono::milliseconds, std::shared_ptr<std::function<void()>>>> started;
    core_module::OneShotTimerFactory factory() {
        // Captures this object by pointer, so it has to outlive whoever holds the factory. The
        // test below declares it before the page.
        return [this](std::chrono::milliseconds timeout, std::function<void()> fire) {
            auto timer = std::make_unique<Timer>();
            timer->fire = std::make_shared<std::function<void()>>(std::move(fire));
            // Records the timeout next to the function without measuring any time. Nothing fires
            // until a test calls it.
            started.emplace_back(timeout, timer->fire);
            return std::unique_ptr<core_module::OneShotTimer>(std::move(timer));
        };
    }
    int live() const {
        int count = 0;
        for (const auto& [timeout, fire] : started) count += *fire ? 1 : 0;
        return count;
    }
};

TEST_F(ScanBlocTest, TheScanPageAddsThrottledReadsAndEmptiesItsCardAreaAfterThreeSeconds) {
    seedStore();
    bloc = std::make_unique<CartListBloc>(carts, repository);
    int64_t clock = 10'000;
    // The throttle now reads the local variable, so time moves only when the test sets it. The
    // closure refers to a local and has to be removed before the test returns.
    core_module::setThrottleClock([&clock] { return clock; });
    auto platform = std::make_shared<core_module::QueuedScannerPlatform>();
    auto vibration = std::make_shared<core_module::RecordingVibrationPlugin>();
    ScanManualTimers timers;
    int cartOpened = 0;
    auto page = std::make_unique<ScanItemPage>(
        ScanItemPage::Params{.cartList = std::shared_ptr<CartListBloc>(bloc.get(), [](CartListBloc*) {}),
                             .platform = platform,
                             .vibration = vibration,
                             .service = std::make_shared<ScanCodeService>(repository, carts),
                             .timers = timers.factory(),
                             .onOpenCart = [&cartOpened] { ++cartOpened; }});
    page->resize(400, 700);
    page->show();
    // The page attaches its scanner controller through the event loop; codes are queued only after
    // that.
    ASSERT_TRUE(spinUntil([&] { return platform->controller() != nullptr; }));
    // the page throttles and vibrates as the code is handed over; the line comes from the sync thread
    const auto read = [&](const char* code, int64_t at) {
        // The clock has to be set before the code is queued, because the throttle compares times
        // at the moment of handing over. An empty queue says that the page got the code, not that
        // a line is in the cart, so callers wait for that separately.
        clock = at;
        platform->queueCode(code);
        return spinUntil([&] { return platform->pending() == 0; });
    };
    // Gives 0 for an empty cart, so it can be polled while the first line is still on its way.
    const auto cartQuantity = [&] {
        return carts->currentCart().items.empty() ? QuantityElement::from(0)
                                                  : carts->currentCart().items[0].quantity;
    };

    ASSERT_TRUE(read("6901", 10'000));
    ASSERT_TRUE(
        spinUntil([&] { return page->itemArea() != nullptr && cartQuantity() == QuantityElement::from(1); }));
    EXPECT_EQ(page->itemArea()->item()->quantity(), "1");
    // One accepted read, one vibration of 100 ms. The count is checked again after the dropped
    // read, which must not vibrate.
    EXPECT_EQ(vibration->vibrations, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(100)});
    ASSERT_TRUE(read("6901", 11'000));  // 1 second later: dropped as it is handed over
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(cartQuantity(), QuantityElement::from(1));
    EXPECT_EQ(vibration->vibrations.size(), 1u);
    // Two seconds after the accepted read at 10'000 and one after the dropped read at 11'000. It
    // is accepted, so a dropped read does not restart the throttle; if it did, holding a code in
    // view would block it for good.
    ASSERT_TRUE(read("6901", 12'000));
    // Card, cart and summary are updated at different moments, so the wait covers the card and the
    // summary together. The summary shows pieces and then lines: two pieces on one line read "2 /
    // 1".
    ASSERT_TRUE(spinUntil([&] {
        return page->itemArea() != nullptr && page->itemArea()->item()->quantity() == "2" &&
               page->cartSummary()->text() == "2 / 1";
    }));
    ASSERT_EQ(carts->currentCart().items.size(), 1u);
    EXPECT_EQ(cartQuantity(), QuantityElement::from(2));
    ASSERT_NE(page->itemArea(), nullptr);
    EXPECT_EQ(page->itemArea()->item()->quantity(), "2");
    EXPECT_EQ(page->cartSummary()->text(), "2 / 1");

    // one timeout for the area, started by its first card, whatever came after
    ASSERT_EQ(timers.started.size(), 1u);
    EXPECT_EQ(timers.started[0].first, std::chrono::milliseconds(3000));
    (*timers.started[0].second)();
    // The recorded function was called by hand in place of three seconds of waiting. The area
    // disappears and the bloc's item goes with it; if the item stayed, the page and its state
    // would disagree.
    ASSERT_TRUE(spinUntil([&] { return page->itemArea() == nullptr; }));
    EXPECT_FALSE(page->bloc().state().item);

    // a refused code shows its message and changes nothing
    const auto items = carts->currentCart().items;
    toasts.shown = 0;
    // Two seconds after the last accepted read, like the accepted one before it, so the throttle
    // lets it through and the refusal comes from the scan itself.
    ASSERT_TRUE(read("6910", 14'000));
    ASSERT_TRUE(spinUntil([&] { return toasts.shown > 0; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(toasts.shown, 1);
    EXPECT_EQ(scanToastText(), "Please scan the product serial No");
    EXPECT_EQ(carts->currentCart().items, items);
    // The area was emptied just before, and a refused code must not bring it back.
    EXPECT_EQ(page->itemArea(), nullptr);

    page->cartButton()->click();
    EXPECT_EQ(cartOpened, 1);
    // The page uses the bloc, the timers and the clock without owning them, so it is destroyed
    // before any of them goes.
    page.reset();
    // Drops the closure that refers to the local clock; a later throttle check would otherwise
    // read a variable that no longer exists.
    core_module::setThrottleClock(nullptr);
}

}  // namespace
}  // namespace pos_module
