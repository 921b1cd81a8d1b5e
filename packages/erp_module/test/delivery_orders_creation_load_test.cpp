// The delivery order editor's opening load against the dev server: a blank order, a saved one and
// one converted from a sales order, the conversions of their lines, and the failures.

#include "erp_module/src/delivery/bloc/delivery_orders_creation_load.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"
#include "erp_module/src/entity/goods_line_tax_entry.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/test/erp_api_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/event_wait.h"

#include <QLabel>

#include <fstream>
#include <limits>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Checks how an order is opened for editing, first through the plain conversion functions and then
// through a whole bloc talking to the dev server. The server holds a seeded delivery; a test
// places faults on the paths below, opens the editor on a panel and reads the state once the load
// has ended. A load can pass through the document, the customer, the price check and the number,
// and a fault in one of them shows which parts the load can do without. Conversions are fed the
// same seed with its id removed. Faults have to be placed before the bloc is built, since building
// it starts the load.
constexpr const char* kLoadInfoPath = "/api/business/saleOutboundOrder/info";
constexpr const char* kLoadCustomerPath = "/api/base/customer/info";
constexpr const char* kLoadSkuInfoPath = "/api/base/goods/crmAppSkuInfo";
constexpr const char* kLoadNumberPath = "/api/system/numberRule/getNextNumberByModule";
constexpr int64_t kLoadSavedId = 7140;  // a delivery with batch and serial lines, two costs, a carrier
constexpr int64_t kLoadEmptyId = 7141;  // answered without a document

// Builds the body of an API answer. The info text goes in as raw JSON, so it must be valid by
// itself, such as null or [], and the message is not escaped, so it can't contain quotes. Code "1"
// is used for success and the others for refusals.
std::string loadEnvelope(const std::string& code, const std::string& message,
                         const std::string& info = "null") {
    return R"({"code":")" + code + R"(","message":")" + message + R"(","info":)" + info + "}";
}

// The seed's saved delivery as the server's conversion of a sales order gives it: no id of its own.
SaleDetailInfoEntity loadConvertedOrder() {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "delivery_editor_7140.json");
    auto json = nlohmann::ordered_json::parse(in);
    // Without an id the order counts as new: savedId() is empty and a number is requested. The
    // sales order's own number stays in the form, which lets a test tell the two numbers apart.
    json["form"]["id"] = nullptr;
    json["form"]["number"] = "SO2612140001";
    json["form"]["goodPriceInTax"] = 0;  // the sales order's price mode, not the company's
    return SaleDetailInfoEntity::fromJson(json);
}

// Shares goods 3401 and unit 61 with loadRecord(), so the skuId alone decides whether a line and a
// record belong together.
SkuItem loadPricedLine(int64_t skuId, const char* price) {
    SkuItem line;
    line.goodsId = 3401;
    line.skuId = skuId;
    line.unitId = 61;
    line.price.price = price;
    return line;
}

// Each level price gets the same id 2. The merge therefore has to compare a line's price with the
// listed amounts, not with one particular level.
SkuEntity loadRecord(int64_t skuId, const char* wholesale, std::vector<double> levels) {
    SkuEntity record;
    record.goodsId = 3401;
    record.skuId = skuId;
    record.goodUnitId = 61;
    record.wholesalePrice = wholesale;
    for (const double level : levels)
        record.levePriceData.push_back(SkuDataLevePriceData{.id = 2, .price = level});
    return record;
}

TEST(DeliveryOrderLoadConversion, ABatchMaturesAfterItsShelfLife) {
    struct Case {
        const char* production;
        std::optional<int64_t> shelfLife;
        std::optional<std::string> maturity;
    };
    // The production day counts as the first day of shelf life: 30 days from 1 January end on 30
    // January, and 2 days from 28 February 2024 end on the 29th, with the time of day kept. No
    // shelf life gives the production date itself, and a date that can't be read gives no
    // maturity.
    const Case cases[] = {
        {"2024-01-01 00:00:00", 30, "2024-01-30 00:00:00"},
        {"2024-01-01 00:00:00", std::nullopt, "2024-01-01 00:00:00"},
        {"2024-02-28 08:15:00", 2, "2024-02-29 08:15:00"},
        {"soon", 30, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.production);
        EXPECT_EQ(deliveryBatchMaturity(c.production, c.shelfLife), c.maturity);
    }
}

TEST(DeliveryOrderLoadConversion, ThePriceCheckMergesIntoTheLines) {
    struct Case {
        const char* name;
        std::vector<SkuItem> lines;
        std::vector<SkuEntity> records;
        std::vector<std::string> sellerPrices;
        std::vector<std::string> modifyPrices;
    };
    // A modifyPrice is set only when the line's price is neither the wholesale price nor a level
    // price. So 28.42 matches the second level and gives "", while 27 against 26 and 30 is a price
    // of its own. With two records for one key, the 99 of the second must not appear.
    const Case cases[] = {
        {"the wholesale price", {loadPricedLine(1, "26")}, {loadRecord(1, "26", {30})}, {"26"}, {""}},
        {"a level price", {loadPricedLine(1, "28.42")}, {loadRecord(1, "26", {30, 28.42})}, {"26"}, {""}},
        {"a price of its own", {loadPricedLine(1, "27")}, {loadRecord(1, "26", {30})}, {"26"}, {"27"}},
        {"the first record of a key wins",
         {loadPricedLine(1, "27")},
         {loadRecord(1, "27", {}), loadRecord(1, "99", {})},
         {"27"},
         {""}},
        {"a line without a record stays", {loadPricedLine(2, "27")}, {loadRecord(1, "26", {})}, {"0"}, {""}},
        {"an empty answer leaves every line",
         {loadPricedLine(1, "27"), loadPricedLine(2, "5")},
         {},
         {"0", "0"},
         {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SkuItem> lines = c.lines;
        // The "0" is a recognisable start value: a line that no record matched still has it after
        // the merge.
        for (auto& line : lines) line.sellerPrice = "0";
        const auto merged = deliveryMergedPriceCheck(lines, c.records);
        // Must stop the case on a mismatch, as the loop below uses one index for the merged lines
        // and the expected values.
        ASSERT_EQ(merged.size(), c.lines.size());
        for (std::size_t i = 0; i < merged.size(); ++i) {
            EXPECT_EQ(merged[i].sellerPrice, c.sellerPrices[i]);
            EXPECT_EQ(merged[i].modifyPrice, c.modifyPrices[i]);
            EXPECT_EQ(merged[i].price.price, c.lines[i].price.price);
        }
    }
}

// Prepares the services but opens no editor, because each test first places its faults and then
// picks a panel. At most one bloc lives at a time; opening another closes the one before.
class DeliveryOrderLoadTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        core_module::DI::registerSingleton<RemoteConfigManager>(
            std::make_shared<RemoteConfigManager>(api_shared()));
    }
    void TearDown() override {
        // The bloc goes before the services are unregistered, so that no running handler still
        // needs them.
        closeBloc();
        server.releaseHeld();
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        // Taken back in reverse order, as the manager was built on top of the API service.
        core_module::DI::unregister<RemoteConfigManager>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }
    void closeBloc() {
        // Makes the call harmless before the first editor is opened, so opened() and TearDown need
        // not check.
        if (!bloc) return;
        const auto running = bloc->runningHandlers();
        bloc->close();
        // The handlers run out before the bloc is destroyed, even when a test ended in the middle
        // of a load.
        EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
        bloc.reset();
    }
    // The editor opened on the panel, its load ended one way or the other.
    DeliveryOrderCreationBloc& opened(DeliveryOrderCreationPanel panel) {
        // Ends the editor of the previous case completely, so its late states or toasts can't mix
        // with those of the next.
        closeBloc();
        // Removes an earlier message, so what toastText() returns afterwards belongs to this load.
        delete core_module::detail::currentToast();
        bloc = std::make_unique<DeliveryOrderCreationBloc>(std::move(panel));
        // An EXPECT, since an ASSERT needs a function that returns void and this one returns a
        // reference. After a timeout the test goes on with the bloc as it is.
        EXPECT_TRUE(loadEnded());
        return *bloc;
    }
    bool loadEnded() const {
        // Waits for a final status and for the handlers to be finished, since the status alone may
        // come while one is still working. Either outcome is accepted, so callers check pageStatus
        // themselves.
        const bool ended = spinUntil([&] {
            const auto status = bloc->state().pageStatus;
            return (status == core_module::DataLoadingStatus::success ||
                    status == core_module::DataLoadingStatus::failure) &&
                   *bloc->runningHandlers() == 0;
        });
        // Lets queued Qt events run, so follow-up work posted by the load is done before a test
        // looks at the state or the toast.
        pavu_test::drainPostedEvents();
        return ended;
    }
    // Sets a body but no status, so the refusal travels in the envelope with its own message. That
    // is the text the toast is compared with; a bare 500 status has no such message.
    void fail(const std::string& path, std::string body, std::map<std::string, std::string> query = {}) {
        server.addFault({.path = path, .body = std::move(body), .query = std::move(query)});
    }
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        // No toast and a toast without a label both give an empty string, which is what the case
        // without a document expects.
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    const DeliveryOrderCreationState& state() const { return bloc->state(); }

    std::unique_ptr<DeliveryOrderCreationBloc> bloc;
};

TEST_F(DeliveryOrderLoadTest, ABlankOrderGetsItsNumberTheDateAndTheCompanyPriceMode) {
    // One second of slack lets a date that was cut to whole seconds still pass as not earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto& b = opened(DeliveryOrderPanelCreation{});
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
    // Asked after the load, and the server must still name the number the order received.
    EXPECT_EQ(state().orderNumber, server.nextDocumentNumber("sale_outbound_order").value());
    ASSERT_TRUE(state().dateTime);
    EXPECT_GE(*state().dateTime, before);
    EXPECT_TRUE(state().goodPriceInTax);
    // The field definitions arrive even though no customer has been chosen yet.
    ASSERT_EQ(state().customerCustomFields.size(), 2u);
    EXPECT_EQ(state().customerCustomFields[0].fieldName, "KRA PIN");
    EXPECT_FALSE(b.figures().showAdjustment);  // the warehouse check answers true
    EXPECT_TRUE(b.figures().showTax);
    EXPECT_TRUE(state().skuList.empty());
    EXPECT_FALSE(state().warehouse);
}

TEST_F(DeliveryOrderLoadTest, ASavedOrderIsConvertedAndKeepsItsWarehouseAndBatches) {
    // the page's automatic warehouse choice arrives while the document is still on its way
    server.addFault({.path = kLoadInfoPath, .hold = true});
    // Built directly, because opened() would wait for the load to end while its document is being
    // held back.
    bloc = std::make_unique<DeliveryOrderCreationBloc>(DeliveryOrderPanelEdit{kLoadSavedId});
    // One held request proves that the document read is under way, so the warehouse below really
    // arrives in the middle of the load.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // 903 differs from the 905 of the saved order. If this early choice won, the lines would move
    // to 903 and a change of warehouse would also drop their batches.
    bloc->add(DeliveryOrderDidSelectWarehouse{WarehouseEntity{.id = 903, .name = "Central Warehouse"}});
    server.releaseHeld();
    ASSERT_TRUE(loadEnded());
    auto& b = *bloc;

    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(b.savedId(), std::optional<int64_t>(kLoadSavedId));
    ASSERT_TRUE(state().customer);
    EXPECT_EQ(state().customer->name, "Pwani Cold Chain Ltd");  // the looked-up customer, not the record's
    ASSERT_TRUE(state().warehouse);
    EXPECT_EQ(state().warehouse->id, 905);
    EXPECT_EQ(state().orderNumber, "SOO20261215-0140");
    EXPECT_EQ(state().dateTime, QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    EXPECT_EQ(state().deliveryMethod, 2);
    EXPECT_EQ(state().remark, "gate 3, ask for Halima");
    ASSERT_EQ(state().files.size(), 1u);
    EXPECT_EQ(state().files[0].name, "waybill-7140.pdf");
    ASSERT_TRUE(state().priceGrade);
    EXPECT_EQ(state().priceGrade->id, 2);
    EXPECT_EQ(state().currency->id, 840);
    EXPECT_EQ(state().currency->currencySymbol, "$");
    EXPECT_EQ(state().customerCustomFieldsValueMap.at("field1"), "P051112223Q");
    EXPECT_EQ(b.figures().adjustment, "10");
    EXPECT_FALSE(state().staticList.empty());  // the totals follow the load

    const auto* rate = std::get_if<ExChangeRateCustomOperation>(&state().rateOperation);
    ASSERT_TRUE(rate);
    // The saved rate 12950 is quoted for 100 units, so the rate in use is 12950 / 100 = 129.5. The
    // saved text is kept beside it unchanged.
    EXPECT_EQ(rate->rate, "129.5");
    EXPECT_EQ(rate->magnification, 100);
    EXPECT_EQ(rate->savedExchangeRate, std::optional<std::string>("12950"));

    ASSERT_EQ(state().skuList.size(), 2u);
    const SkuItem& pack = state().skuList[0];
    EXPECT_EQ(pack.unitName, "carton");
    EXPECT_EQ(pack.unitNum, 12);
    EXPECT_EQ(pack.price.price, "28.42");  // prices include tax
    EXPECT_EQ(pack.warehouseId, 905);
    // Comes from the price check, not from the document: with an empty price check the same line
    // keeps "0".
    EXPECT_EQ(pack.sellerPrice, "26");
    EXPECT_EQ(pack.modifyPrice, "");  // a level price
    EXPECT_TRUE(pack.isBatch);
    // The batch is still there, so the warehouse chosen during the load did not count as a move
    // for this line.
    ASSERT_TRUE(pack.batch);
    EXPECT_EQ(pack.batch->number, std::optional<std::string>("VC-2401"));
    EXPECT_EQ(pack.batch->maturityTime, std::optional<std::string>("2024-01-30 00:00:00"));
    ASSERT_TRUE(pack.relation);
    const SkuItem& lantern = state().skuList[1];
    EXPECT_TRUE(lantern.serialManaged);
    EXPECT_EQ(lantern.serials, (std::vector<std::string>{"SL2-0001", "SL2-0002"}));
    EXPECT_EQ(lantern.modifyPrice, "46.4");  // neither the wholesale nor a level price
    ASSERT_TRUE(lantern.batch);
    EXPECT_EQ(lantern.batch->maturityTime, std::optional<std::string>("2024-01-01 00:00:00"));

    ASSERT_EQ(state().costs.size(), 2u);
    EXPECT_EQ(state().costs[0].money, "300");
    // Both are optional, so they are confirmed before they are dereferenced below.
    ASSERT_TRUE(state().costs[1].currency && state().costs[1].exchangeRate);
    EXPECT_EQ(state().costs[1].currency->currencyCode, "USD");
    // A cost keeps its rate as quoted, 12950 for 100 units, whereas the order's own rate above is
    // already divided to 129.5. Comparing the parsed value leaves the spelling of the number open.
    EXPECT_EQ(core_module::decimalText(core_module::parseDecimalOrZero(state().costs[1].exchangeRate->rate)),
              "12950");
    EXPECT_EQ(state().costs[1].exchangeRate->magnifyNum, 100);

    ASSERT_TRUE(state().carrier);
    EXPECT_EQ(state().carrier->carrierId, std::optional<int64_t>(78));
    EXPECT_EQ(state().carrier->carrierName, std::optional<std::string>("Coast Freighters"));
    ASSERT_TRUE(state().shippingAddress);
    // The address saved with the order; a conversion of the same seed ends with 6141, the
    // customer's default.
    EXPECT_EQ(state().shippingAddress->id, 6140);
}

TEST_F(DeliveryOrderLoadTest, AConvertedOrderTakesTheCustomerAddressAndANewNumber) {
    opened(DeliveryOrderPanelAssociation{loadConvertedOrder()});
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
    // The form's id is null, so the order is treated as new and must not be saved over an existing
    // delivery.
    EXPECT_EQ(bloc->savedId(), std::nullopt);
    EXPECT_EQ(state().orderNumber, server.nextDocumentNumber("sale_outbound_order").value());
    ASSERT_TRUE(state().shippingAddress);
    EXPECT_EQ(state().shippingAddress->id, 6141);  // the customer's default, not the sales order's
    EXPECT_EQ(state().shippingAddress->detailAddress, "Nyali Road 7");
    EXPECT_FALSE(state().goodPriceInTax);  // the sales order's price mode
    // With goodPriceInTax at 0 the line takes its price before tax, 24.5; the saved order, whose
    // prices include tax, shows 28.42 for the same line.
    EXPECT_EQ(state().skuList.at(0).price.price, "24.5");
    ASSERT_TRUE(state().warehouse);
    EXPECT_EQ(state().warehouse->id, 905);
    ASSERT_TRUE(state().skuList.at(0).batch);

    // a number that cannot be had keeps the sales order's, and the load still ends
    fail(kLoadNumberPath, loadEnvelope("500", "Number rules unavailable"));
    opened(DeliveryOrderPanelAssociation{loadConvertedOrder()});
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(state().orderNumber, "SO2612140001");
}

TEST_F(DeliveryOrderLoadTest, FailedLoadsEndInFailureAndRetryLoadsAgain) {
    struct Case {
        const char* name;
        DeliveryOrderCreationPanel panel;
        // Runs after the earlier faults are cleared and before the editor is opened. An empty
        // function is enough for the case without a document, as the server answers that id with
        // none.
        std::function<void()> fault;
        QString toast;  // "*": the transport's own message
    };
    // Returns the function that places the fault later. It captures copies of the pointers, which
    // stay valid because the arguments are string literals.
    const auto fault = [this](const char* path, const char* code, const char* message) {
        return [=, this] { fail(path, loadEnvelope(code, message)); };
    };
    // The rows fail the load at different steps: the document, the customer and the price check,
    // the last for a saved and for a converted order. The outcome is the same for each, a failure
    // status and no lines, while a missing document shows no message at all.
    const Case cases[] = {
        {"the document read fails", DeliveryOrderPanelEdit{kLoadSavedId},
         [this] { server.addFault({.path = kLoadInfoPath, .status = 500}); }, "*"},
        {"no document", DeliveryOrderPanelEdit{kLoadEmptyId}, [] {}, ""},
        {"the document is gone", DeliveryOrderPanelEdit{kLoadSavedId},
         fault(kLoadInfoPath, "400000361", "The delivery order has been deleted"),
         "The delivery order has been deleted"},
        {"the customer lookup fails", DeliveryOrderPanelEdit{kLoadSavedId},
         fault(kLoadCustomerPath, "500", "Customer service down"), "Customer service down"},
        {"the price check fails", DeliveryOrderPanelEdit{kLoadSavedId},
         fault(kLoadSkuInfoPath, "500", "Prices are being updated"), "Prices are being updated"},
        {"the price check of a conversion fails", DeliveryOrderPanelAssociation{loadConvertedOrder()},
         fault(kLoadSkuInfoPath, "500", "Prices are being updated"), "Prices are being updated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        c.fault();
        opened(c.panel);
        EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::failure);
        // A failure at the price check comes when the document has already been read, so its lines
        // must not reach the state half finished.
        EXPECT_TRUE(state().skuList.empty());
        if (c.toast == "*") {
            EXPECT_FALSE(toastText().isEmpty());
        } else {
            EXPECT_EQ(toastText(), c.toast);
        }
    }

    server.clearFaults();
    // The fault is used up after one request, so the first load fails and the retry gets the
    // server's real answer.
    server.addFault(
        {.path = kLoadSkuInfoPath, .body = loadEnvelope("500", "Prices are being updated"), .times = 1});
    auto& b = opened(DeliveryOrderPanelEdit{kLoadSavedId});
    ASSERT_EQ(state().pageStatus, core_module::DataLoadingStatus::failure);
    b.add(DeliveryOrderRetry{});
    // Waits for success itself: loadEnded() accepts a failure too and could return at once on the
    // status of the first load.
    ASSERT_TRUE(spinUntil([&] { return state().pageStatus == core_module::DataLoadingStatus::success; }));
    EXPECT_EQ(state().skuList.size(), 2u);
}

TEST(DeliveryOrderLoadConversion, TheFiguresALineHoldsButThatDoNotReadAreNamed) {
    struct Case {
        const char* line;
        std::vector<std::string> unread;
    };
    // A key that is absent is fine, but one that is present with null is reported. Spaces around a
    // number are accepted; exponents, a percent sign, NaN and 10^15 are not. The names come back
    // as the keys of the line, price before priceIncludingTax and nums before discount.
    const Case cases[] = {
        {R"({"price": 24.5, "priceIncludingTax": "28.42", "nums": 2, "discount": "0"})", {}},
        {R"({"price": " 12.50 ", "nums": "2.75"})", {}},
        {R"({})", {}},  // what a line does not hold is not refused
        {R"({"price": "abc"})", {"price"}},
        {R"({"price": null})", {"price"}},
        {R"({"price": "NaN", "priceIncludingTax": "1e400"})", {"price", "priceIncludingTax"}},
        {R"({"price": 1e400})", {"price"}},
        {R"({"price": "1e3"})", {"price"}},  // no exponent: the wire's amounts are plain decimals
        {R"({"nums": "two", "discount": "5%"})", {"nums", "discount"}},
        {R"({"price": 1000000000000000})", {"price"}},  // 10^15, past every amount
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Json line;
        try {
            line = Json::parse(c.line);
        } catch (const std::exception&) {
            // A bare 1e400 is more than a double can hold, so parsing may throw, and the case goes
            // on with an infinite price instead. Any row that fails to parse ends up here, so the
            // text of a new row has to be valid JSON.
            line = Json::object({{"price", std::numeric_limits<double>::infinity()}});
        }
        EXPECT_EQ(goodsLineUnreadFigures(line), c.unread);
    }
}

TEST_F(DeliveryOrderLoadTest, AConvertedLineWhosePriceOrQuantityDoesNotReadIsNamedAndRefused) {
    struct Case {
        const char* key;
        Json value;
        QString toast;
    };
    const Case cases[] = {
        {"price", "abc", "The Price of line 1 (Vaccine Cooler Pack) sent by the server can't be read."},
        {"price", nullptr, "The Price of line 1 (Vaccine Cooler Pack) sent by the server can't be read."},
        {"price", "NaN", "The Price of line 1 (Vaccine Cooler Pack) sent by the server can't be read."},
        {"nums", "1e400", "The Quantity of line 1 (Vaccine Cooler Pack) sent by the server can't be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The seed is read anew for each case, so exactly one figure is unreadable at a time.
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "delivery_editor_7140.json");
        auto json = nlohmann::ordered_json::parse(in);
        json["form"]["id"] = nullptr;
        json["form"]["goodPriceInTax"] = 0;
        json["info"][0][c.key] = c.value;
        // Forgets the requests of earlier cases, as the loop below must find no price check among
        // those of this load. The refusal therefore has to come before the prices are requested.
        server.clearRequests();
        opened(DeliveryOrderPanelAssociation{SaleDetailInfoEntity::fromJson(json)});
        EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::failure);
        EXPECT_TRUE(state().skuList.empty());
        EXPECT_EQ(toastText(), c.toast);
        for (const auto& request : server.requests())  // nothing is priced from a 0 taken for it
            EXPECT_NE(request.path, kLoadSkuInfoPath);
    }
    // the price the document does not use may be anything
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "delivery_editor_7140.json");
    auto json = nlohmann::ordered_json::parse(in);
    json["form"]["id"] = nullptr;
    // This mode makes price the figure in use, so the unreadable priceIncludingTax below is not
    // looked at and the load succeeds.
    json["form"]["goodPriceInTax"] = 0;
    json["info"][0]["priceIncludingTax"] = "abc";
    opened(DeliveryOrderPanelAssociation{SaleDetailInfoEntity::fromJson(json)});
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
}

TEST_F(DeliveryOrderLoadTest, AnEmptyPriceCheckLeavesTheSavedLines) {
    // The code means success and only the list is empty, so this is no failure, unlike the refused
    // price checks above.
    fail(kLoadSkuInfoPath, loadEnvelope("1", "success", "[]"));
    opened(DeliveryOrderPanelEdit{kLoadSavedId});
    EXPECT_EQ(state().pageStatus, core_module::DataLoadingStatus::success);
    ASSERT_EQ(state().skuList.size(), 2u);
    // No record came back to fill in the seller price, which would otherwise be 26. The line
    // itself and its batch come from the document and stay.
    EXPECT_EQ(state().skuList[0].sellerPrice, "0");
    EXPECT_TRUE(state().skuList[0].batch);
}

}  // namespace
}  // namespace erp_module::test
