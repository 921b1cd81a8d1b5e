// The other stock editor bloc against the dev server's shipped seed: the loads of both kinds, the
// line events one at a time, the save's checks, the automatic approval and the ways out.
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_bloc.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/test/erp_request_id_check.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/router/app_router.h"
#include "tests/support/await_task.h"

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// These strings both arm faults on the dev server and pick out the requests it received. Keep them
// equal to the paths the bloc really calls: several tests expect a count of zero, and that holds
// just as well for a path nothing ever requests.
constexpr const char* kEditNumberPath = "/api/system/numberRule/getNextNumberByModule";
constexpr const char* kEditLastCostPath = "/api/business/fnReceiptAndDeliverRecord/listLastCost";
constexpr const char* kInSavePath = "/api/business/otherInboundOrder/save";
constexpr const char* kOutSavePath = "/api/business/otherOutboundOrder/save";
constexpr const char* kOutExaminePath = "/api/business/otherOutboundOrder/examine";
constexpr const char* kInExaminePath = "/api/business/otherInboundOrder/examine";

// Both constants have the common document type, not their own alternative, so one initializer list
// or tuple can hold the two and a single loop can run a test for both kinds.
const OtherStockDocumentType kEditIn = OtherStockInDocumentType{};
const OtherStockDocumentType kEditOut = OtherStockOutDocumentType{};

// Builds the answer of a server that was reached but refuses. The faults using it set no status,
// so the refusal rests on the code in the body, where the successful answers of these tests carry
// "1". The message is what the bloc is expected to toast word for word.
std::string otherStockEditRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// The fixed ids matter to other tests. Unit 71 is the unit that the prepared last-cost answers
// name, so they can match these lines, and warehouse 903 differs from 101 and 104, so a move to
// either is visible. An empty cost makes a line the bloc has to fill. The serial and batch flags
// keep their defaults, so a test that needs them sets them itself.
SkuItem otherStockEditLine(int64_t sku, std::string cost, const char* quantity = "1") {
    SkuItem item;
    item.goodsId = 500 + sku;
    item.skuId = sku;
    item.unitId = 71;
    item.warehouseId = 903;
    item.cost = std::move(cost);
    item.quantity = core_module::QuantityElement::from(quantity);
    return item;
}

// Each test gets one configuration, one event listener and an editor route on the stack, then
// creates its bloc through open(). The bloc works through queued events, so a test adds an event,
// spins until the state or the server shows the effect, and only then checks the rest.
class ErpOtherStockEditBlocTest : public ErpServedScreenTest {
protected:
    // The base fixture has to run first, because the next statement takes the ApiService out of
    // the container. The editor route pushed at the end gives a save a page to leave, which the
    // tests on navigation after a save rely on.
    void SetUp() override {
        ErpServedScreenTest::SetUp();
        // the approval after a save follows the business configuration: loaded before any save
        config = std::make_shared<RemoteConfigManager>(core_module::DI::get<zq_http_kit::ApiService>());
        core_module::DI::registerSingleton<RemoteConfigManager>(config);
        ASSERT_TRUE(pavu_test::await(config->refreshBusinessConfig()).isRight());
        // The callback captures this and writes to announced, so the subscription has to be
        // cancelled before the fixture goes; TearDown does that first.
        events = core_module::EventHub::on<OtherStockOrderCreateOrEditEvent>().listen(
            [this](const OtherStockOrderCreateOrEditEvent& e) { announced.push_back(e); });
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("OtherStockEditRoute")));
    }
    // The order runs opposite to SetUp: the listener stops before anything it writes to
    // disappears, then the bloc is destroyed while the configuration and the base fixture's
    // services are still registered, and only then are those taken down.
    void TearDown() override {
        events.cancel();
        bloc.reset();
        core_module::DI::unregister<RemoteConfigManager>();
        ErpServedScreenTest::TearDown();
    }
    // Replaces any earlier bloc, so a test can open several documents in a row. A refused load
    // also ends isLoading, which means returning from here does not prove success; a test that
    // cares has to look at errorMessage.
    void open(OtherStockDocumentType type, OtherStockEditPanel panel = OtherStockPanelCreation{}) {
        bloc = std::make_unique<OtherStockEditBloc>(type, panel);
        ASSERT_TRUE(spinUntil([&] { return !bloc->state().isLoading; }));
    }
    const OtherStockEditState& state() const { return bloc->state(); }
    // A document ready to save: a number, a date, a type and one plain line.
    void fillIn() {
        // Number, date and type come from the creation load, so open() must have finished before
        // this. The wait matters because the event is only queued here: a Save must find the line
        // in the state or it would stop at "Please select products".
        bloc->add(OtherStockEditItemsChanged{{otherStockEditLine(6011, "85")}});
        ASSERT_TRUE(spinUntil([&] { return state().items.size() == 1u; }));
    }
    // Gives an empty string while no route is on top, so it can be polled during a page change
    // without a null check.
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    std::shared_ptr<RemoteConfigManager> config;
    std::unique_ptr<OtherStockEditBloc> bloc;
    core_module::StreamSubscription events;
    // Events are kept in the order they arrive. They come through the event loop, so tests spin on
    // the size before they read an element.
    std::vector<OtherStockOrderCreateOrEditEvent> announced;
};

// The number in the state is compared with the server's next number read after the load. The two
// agree only while neither asking for a number nor reading it here uses it up, so opening an
// editor that is never saved leaves no gap.
TEST_F(ErpOtherStockEditBlocTest, ANewDocumentOfEitherKindStartsNumberedOnTheDefaultWarehouse) {
    for (const auto& [kind, module, type] :
         {std::tuple{kEditIn, "other_inbound_order", OtherStockBusinessType::stockIn},
          std::tuple{kEditOut, "other_outbound_order", OtherStockBusinessType::stockOut}}) {
        SCOPED_TRACE(module);
        open(kind);
        EXPECT_EQ(state().number, server.nextDocumentNumber(module).value());
        EXPECT_EQ(state().businessType, type);
        ASSERT_TRUE(state().dateTime);
        // Only the day is compared, since the time of day is the moment the load ran.
        EXPECT_EQ(state().dateTime->date(), QDate::currentDate());
        ASSERT_TRUE(state().defaultWarehouse);
        EXPECT_EQ(state().defaultWarehouse->id, 101);  // the user's default, from the list
        EXPECT_FALSE(state().errorMessage);
    }

    // the user's default not in the list: kept as its own answer names it
    server.addFault({.path = "/api/user/user/getDefaultWarehouse",
                     .body = json{{"code", "1"},
                                  {"message", ""},
                                  {"info", {{"defaultWhId", 555}, {"defaultWhName", "Far Depot"}}}}
                                 .dump(),
                     .times = 1});
    open(kEditIn);
    ASSERT_TRUE(state().defaultWarehouse);
    EXPECT_EQ(state().defaultWarehouse->id, 555);
    EXPECT_EQ(state().defaultWarehouse->name, "Far Depot");
}

// The fault counts for one request, so the first load is refused and the Retry meets the server's
// ordinary answer. Between the two, the test checks that a failed load leaves neither number nor
// warehouse behind, even though the warehouse request itself was answered.
TEST_F(ErpOtherStockEditBlocTest, AFailedNumberRuleEndsTheLoadWithItsMessageAndRetryLoadsAgain) {
    server.addFault({.path = kEditNumberPath, .body = otherStockEditRefusal("No number rule"), .times = 1});
    open(kEditOut);
    EXPECT_EQ(state().errorMessage, QStringLiteral("No number rule"));
    EXPECT_FALSE(state().defaultWarehouse);  // the warehouse found is not taken
    EXPECT_TRUE(state().number.empty());
    EXPECT_EQ(toastText(), QStringLiteral("No number rule"));
    bloc->add(OtherStockEditRetry{});
    const auto number = server.nextDocumentNumber("other_outbound_order").value();
    // Both conditions are needed. Right after the Retry is added, isLoading is still false from
    // the failed load, so waiting on that flag alone could end before the second load has begun.
    ASSERT_TRUE(spinUntil([&] { return !state().isLoading && state().number == number; }));
    EXPECT_FALSE(state().errorMessage);
    EXPECT_TRUE(state().defaultWarehouse);
}

// Three loads follow each other: an outbound document with a customer, an inbound one with a
// supplier, and the inbound one again with an empty answer. Each checks that the party of the
// other kind stays unset or that nothing at all is taken over.
TEST_F(ErpOtherStockEditBlocTest, AnEditLoadTakesThePartyDateTypeLinesAndExpenses) {
    open(kEditOut, OtherStockPanelEdit{9201});
    ASSERT_TRUE(state().customer);
    EXPECT_FALSE(state().supplier);
    bool ignored = false;
    // The state does not show how the customer was asked for, so the proof is taken from the
    // requests the server received. One request with the flag set to 1 is enough, whatever else
    // went to the same path.
    for (const auto& request : server.requests())
        if (request.path == "/api/base/customer/info" && request.query.count("isIgnoreCustomerScope") &&
            request.query.at("isIgnoreCustomerScope") == "1")
            ignored = true;
    EXPECT_TRUE(ignored);
    EXPECT_EQ(state().number, "QTCK20240514001");
    EXPECT_EQ(state().businessType, OtherStockBusinessType::shortageRecord);  // type 1 on the stock-out side
    EXPECT_EQ(state().dateTime, QDateTime(QDate(2024, 5, 14), QTime(9, 12, 40)));
    // The lines are in the state as soon as loading ends, so their count is checked at once. The
    // version rises later, when the cost fill has finished, and has to be waited for.
    EXPECT_EQ(state().items.size(), 2u);
    ASSERT_TRUE(spinUntil([&] { return state().version == 1; }));  // the lines went through the cost fill

    open(kEditIn, OtherStockPanelEdit{9101});
    ASSERT_TRUE(state().supplier);
    EXPECT_EQ(state().supplier->id, 3301);
    EXPECT_FALSE(state().customer);
    EXPECT_EQ(state().businessType, OtherStockBusinessType::stockIn);
    EXPECT_EQ(state().note, "count");
    EXPECT_EQ(state().files.size(), 1u);

    // The code says success but info is null. The bloc has to treat that as a failed load with its
    // own text. Document 9101 loaded properly just above, so the empty lines below come from this
    // answer and not from the document.
    server.addFault({.path = "/api/business/otherInboundOrder/info",
                     .body = json{{"code", "1"}, {"message", ""}, {"info", nullptr}}.dump(),
                     .times = 1});
    open(kEditIn, OtherStockPanelEdit{9101});
    EXPECT_EQ(state().errorMessage, QStringLiteral("data is empty,please try again later"));
    EXPECT_TRUE(state().items.empty());  // never a half-filled form
}

// Shows that line events are queued and not run side by side. While the cost lookup of the first
// event is held, two edits are added. Index 1 is valid only once the two new lines are in, so it
// takes effect only if its event waits. The version then counts what was applied: 1 for the lines,
// 2 for the edit, and no further step for index 2.
TEST_F(ErpOtherStockEditBlocTest, LineEventsRunInTurnSoAnEditMadeWhileCostsLoadSurvives) {
    open(kEditIn);
    // The list is still empty, so index 0 is as much out of range as -1. An event that does
    // nothing leaves no state to wait for, so the test lets everything run quiet and then reads
    // the version.
    bloc->add(OtherStockEditItemChanged{-1, otherStockEditLine(1, "1")});
    bloc->add(OtherStockEditItemRemoved{0});
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(state().version, 0);  // out of range: nothing

    // The fault holds the request but gives no body, so after the release the server answers from
    // its own data. The 86.25 expected below is therefore its last cost for SKU 6011, not a value
    // prepared here.
    server.addFault({.path = kEditLastCostPath, .times = 1, .hold = true});
    const SkuItem missing = otherStockEditLine(6011, "");
    SkuItem other = otherStockEditLine(6099, "4");
    bloc->add(OtherStockEditItemsChanged{{missing, other}});
    // The held request proves that the first event is in the middle of its work. Without this wait
    // the edits might be added before the lookup had even started, and the overlap under test
    // would not occur.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // The event above has its own copy of the line, so this note reaches the state only through
    // the edit that follows.
    other.note = "checked twice";
    bloc->add(OtherStockEditItemChanged{1, other});
    bloc->add(OtherStockEditItemChanged{2, other});  // out of range once the lines are in
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return state().version == 2; }));
    // Version 2 is reached before the last event has had its turn. Draining the queue and reading
    // the version again shows that the edit at index 2 added nothing.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(state().version, 2);
    ASSERT_EQ(state().items.size(), 2u);
    EXPECT_EQ(state().items[0].cost, "86.25");          // the fill
    EXPECT_EQ(state().items[1].note, "checked twice");  // and the edit

    bloc->add(OtherStockEditItemRemoved{0});
    ASSERT_TRUE(spinUntil([&] { return state().version == 3; }));
    EXPECT_EQ(state().items.size(), 1u);
}

// Two warehouse changes are made, one with no lines and one with two. In the second, the lookup
// answers only for SKU 6011, so one test covers both a line that takes the answered cost and a
// line that keeps its own, while both lose their batch.
TEST_F(ErpOtherStockEditBlocTest, AWarehouseChangeMovesEveryLineClearsItsBatchAndTakesAMatchingCost) {
    open(kEditIn);
    server.addFault({.path = kEditLastCostPath,
                     .body = json{{"code", "1"},
                                  {"message", ""},
                                  {"info", json::array({{{"warehouseId", 104},
                                                         {"goodSpecificsInfoId", 6011},
                                                         {"multiUnitInfoId", 71},
                                                         {"cost", " 9.5 "}}})}}
                                 .dump(),
                     .times = 1});
    WarehouseEntity depot;
    depot.id = 104;
    depot.name = "Kisumu Depot";
    bloc->add(OtherStockEditDefaultWarehouseChanged{depot});  // no lines: still asked
    ASSERT_TRUE(spinUntil([&] { return state().defaultWarehouse && state().defaultWarehouse->id == 104; }));
    EXPECT_EQ(countTo(kEditLastCostPath), 1u);
    // An empty document still sends its list as [], and direction 1 goes with the stock-in kind.
    EXPECT_EQ(sentTo(kEditLastCostPath).back(), R"({"lastCosts":[],"direction":1})");

    SkuItem batched = otherStockEditLine(6011, "1");
    // Both lines get the same batch, so its removal can be checked on the line with an answer and
    // on the one without.
    BatchEntity batch;
    batch.number = "B1";
    batched.batch = batch;
    SkuItem unanswered = otherStockEditLine(6099, "7");
    unanswered.batch = batch;
    bloc->add(OtherStockEditItemsChanged{{batched, unanswered}});
    ASSERT_TRUE(spinUntil([&] { return state().items.size() == 2u; }));
    // The version is read after the lines are in and before the change, which makes it the value
    // the change must leave alone. The next fault is also added only now, so that a lookup made
    // for the lines themselves could not use it up.
    const auto version = state().version;
    server.addFault({.path = kEditLastCostPath,
                     .body = json{{"code", "1"},
                                  {"message", ""},
                                  {"info", json::array({{{"warehouseId", 101},
                                                         {"goodSpecificsInfoId", 6011},
                                                         {"multiUnitInfoId", 71},
                                                         {"cost", " 9.5 "}}})}}
                                 .dump(),
                     .times = 1});
    WarehouseEntity main;
    main.id = 101;
    main.name = "Nairobi Main";
    bloc->add(OtherStockEditDefaultWarehouseChanged{main});
    // The lines are checked straight after this wait, so the bloc must publish the moved lines and
    // their costs no later than the new warehouse. The answered cost " 9.5 " matches on warehouse
    // 101, SKU 6011 and unit 71 and is stored trimmed as "9.5".
    ASSERT_TRUE(spinUntil([&] { return state().defaultWarehouse->id == 101; }));
    EXPECT_EQ(state().version, version);  // a warehouse change keeps the version
    for (const auto& item : state().items) {
        EXPECT_EQ(item.warehouseId, 101);
        EXPECT_EQ(item.warehouse, "Nairobi Main");
        EXPECT_FALSE(item.batch);
    }
    EXPECT_EQ(state().items[0].cost, "9.5");
    EXPECT_EQ(state().items[1].cost, "7");  // not answered: its own cost stays
}

TEST_F(ErpOtherStockEditBlocTest, TheSaveChecksInOrderAndSendsNothingOnAFailure) {
    open(kEditIn);
    const auto savedSymbol = config_module::Config::symbol();
    // The cases run in turn on one bloc and build on each other, so their order is the order of
    // the checks. The second sets the number N1 that later ones keep, and "no lines" sets the
    // valid date they need. The document costs set for the expense case also stay, yet the
    // quantity and cost messages are still expected after it. A new case must fit the state left
    // by the one before.
    struct Case {
        const char* name;
        std::function<void(OtherStockEditBloc&)> change;
        QString message;
    };
    SkuItem serialLine = otherStockEditLine(1, "1");
    serialLine.serialManaged = true;
    SkuItem batchLine = otherStockEditLine(2, "1");
    batchLine.isBatch = true;
    // The line carries 10 while the two cost rows used with it add up to 20.008, so the sums
    // differ at any number of decimals. Each row has the same amount in money and localMoney, so
    // the result does not depend on which is summed.
    SkuItem spread = otherStockEditLine(3, "1");
    spread.expenses = "10";
    CostVO row;
    row.money = "10.004";
    row.localMoney = "10.004";
    const Case cases[] = {
        {"a blank number",
         [](auto& b) {
             b.add(OtherStockEditFieldChanged{&OtherStockEditState::number, "  "});
         },
         "Stock In# is required"},
        {"no date",
         [](auto& b) {
             b.add(OtherStockEditFieldChanged{&OtherStockEditState::number, "N1"});
             // No date at all asks for one. The next case gives a QDateTime that is present but
             // invalid, as February 2024 has 29 days, and gets the range message instead, the same
             // as the years 1 and 9999.
             b.add(OtherStockEditDateChanged{std::nullopt});
         },
         "Date is required"},
        {"an invalid date",
         [](auto& b) { b.add(OtherStockEditDateChanged{QDateTime(QDate(2024, 2, 30), {})}); },
         "Date must be a valid date between 1900 and 2100."},
        {"the year 1", [](auto& b) { b.add(OtherStockEditDateChanged{QDateTime(QDate(1, 1, 1), {})}); },
         "Date must be a valid date between 1900 and 2100."},
        {"the year 9999",
         [](auto& b) { b.add(OtherStockEditDateChanged{QDateTime(QDate(9999, 12, 31), {})}); },
         "Date must be a valid date between 1900 and 2100."},
        {"no lines", [](auto& b) { b.add(OtherStockEditDateChanged{QDateTime::currentDateTime()}); },
         "Please select products"},
        {"a batch missing before a serial: the serial first",
         [&](auto& b) {
             // Row 1 lacks its batch and row 2 its serial, yet row 2 is reported: the serial check
             // goes over the whole list before the batch check starts. Rows in the messages count
             // from 1.
             b.add(OtherStockEditItemsChanged{{batchLine, serialLine}});
         },
         "The serial number in table row 2 was not entered."},
        {"then the batch",
         [&](auto& b) {
             b.add(OtherStockEditItemsChanged{{otherStockEditLine(4, "1"), batchLine}});
         },
         "The batch number in table row 2 was not entered."},
        {"expenses out of balance at the currency's digits",
         [&](auto& b) {
             b.add(OtherStockEditItemsChanged{{spread}});
             b.add(OtherStockEditCostsChanged{{row, row}});
         },
         "The total product information fee is not equal to the document fee"},
        {"a quantity of -5 in the second row",
         [&](auto& b) {
             // The first row is valid, so the message shows that the check goes on past it and
             // names the row that failed.
             b.add(
                 OtherStockEditItemsChanged{{otherStockEditLine(5, "1"), otherStockEditLine(6, "1", "-5")}});
         },
         "The quantity in table row 2 must be greater than 0."},
        {"a quantity of 0",
         [&](auto& b) { b.add(OtherStockEditItemsChanged{{otherStockEditLine(5, "1", "0")}}); },
         "The quantity in table row 1 must be greater than 0."},
        {"a cost of -85", [&](auto& b) { b.add(OtherStockEditItemsChanged{{otherStockEditLine(5, "-85")}}); },
         "The cost in table row 1 cannot be negative."},
        {"a cost of 1e400",
         [&](auto& b) { b.add(OtherStockEditItemsChanged{{otherStockEditLine(5, "1e400")}}); },
         "The cost in table row 1 is out of range."},
        {"1e15 + 1e15",
         [&](auto& b) {
             // Each quantity alone already has far more than the nine digits named in the next
             // case, so row 1 is reported. That next case uses 1000000000, the smallest whole
             // number with ten digits.
             b.add(OtherStockEditItemsChanged{
                 {otherStockEditLine(5, "1", "1e15"), otherStockEditLine(6, "1", "1e15")}});
         },
         "The quantity in table row 1 is out of range."},
        {"a quantity past the nine digits the fields hold",
         [&](auto& b) { b.add(OtherStockEditItemsChanged{{otherStockEditLine(5, "1", "1000000000")}}); },
         "The quantity in table row 1 is out of range."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*bloc);
        pavu_test::drainUntilQuiet();
        // The previous toast has to go before the Save. Three date cases in a row expect the same
        // text, and a toast left over from one would satisfy the wait of the next without any
        // check having run. Deleting a null pointer is harmless when none is shown.
        delete core_module::detail::currentToast();
        bloc->add(OtherStockEditSave{});
        ASSERT_TRUE(spinUntil([&] { return toastText() == c.message; })) << toastText().toStdString();
    }
    // Counted once after the loop, so a single request from any of the cases would show.
    EXPECT_EQ(countTo(kInSavePath), 0u);
    EXPECT_FALSE(state().saving);
    config_module::Config::setSymbol(savedSymbol);
}

TEST_F(ErpOtherStockEditBlocTest, ASavedStockOutIsApprovedAnnouncedAndOpened) {
    open(kEditOut);
    // Read before the save, while it is still the next number; the saved document is expected to
    // carry it.
    const auto number = server.nextDocumentNumber("other_outbound_order").value();
    fillIn();
    bloc->add(OtherStockEditFieldChanged{&OtherStockEditState::note, "for the shop"});
    bloc->add(OtherStockEditSave{});
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kOtherStockDetailRouteName); }));
    EXPECT_EQ(countTo(kOutSavePath), 1u);
    const auto body = bodiesTo(kOutSavePath).front();
    EXPECT_EQ(body["form"]["number"], number);
    EXPECT_EQ(body["form"]["data"], "for the shop");
    // The body is const, so these look-ups cannot add a missing key and then find it null: the
    // save has to send both fields. The cost is null even though fillIn() gave the line a cost of
    // 85, because this is a stock-out.
    EXPECT_TRUE(body["form"]["logistic"].is_null());
    EXPECT_TRUE(body["info"][0]["cost"].is_null());
    // the seed's configuration approves stock-out documents at once
    ASSERT_TRUE(spinUntil([&] { return countTo(kOutExaminePath) == 1u; }));
    EXPECT_EQ(sentTo(kOutExaminePath).front(), R"({"id":[9251],"changeStatus":1})");
    // the event reaches its listener through the event loop
    ASSERT_TRUE(spinUntil([&] { return announced.size() == 1u; }));
    EXPECT_EQ(announced[0].id, 9251);
    EXPECT_FALSE(isOtherStockIn(announced[0].type));
    const auto* args = dynamic_cast<const OtherStockDetailRouteArgs*>(root->top()->page()->args().get());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->id, 9251);
    ASSERT_TRUE(spinUntil([&] { return !state().saving; }));

    // the server keeps the document: its detail and the head of its list
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    // Reads the document back through the API to show that the server stored it, and not just that
    // the bloc reported success. The list then has four rows, three from the seed and the new one
    // at its head.
    const auto info = pavu_test::await(otherStockOrderInfo(*api, kEditOut, 9251));
    ASSERT_TRUE(info.isRight() && info.right() && info.right()->form);
    EXPECT_EQ(info.right()->form->number, number);
    EXPECT_EQ(info.right()->info.size(), 1u);
    const auto page = pavu_test::await(otherStockOrderRecord(*api, OtherStockListVo(kEditOut, 1)));
    ASSERT_TRUE(page.isRight() && page.right());
    const auto rows = page.right()->dataOrEmpty();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.front().id, 9251);
    EXPECT_EQ(rows.front().number, number);
}

// The server books the first create but its answer is dropped, so the bloc cannot know whether the
// document exists. The user then changes the quantity to 7 and saves again. The bloc must first
// learn the fate of the first create and then apply the change, leaving one document with 7 and
// not two.
TEST_F(ErpOtherStockEditBlocTest, AStockInOrOutChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    for (const auto& type : {kEditIn, kEditOut}) {
        SCOPED_TRACE(isOtherStockIn(type) ? "stock-in" : "stock-out");
        const char* savePath = isOtherStockIn(type) ? kInSavePath : kOutSavePath;
        auto api = core_module::DI::get<zq_http_kit::ApiService>();
        // A failed read gives an empty list, which then shows up as a wrong count in the
        // comparisons below.
        const auto listed = [&] {
            const auto page = pavu_test::await(otherStockOrderRecord(*api, OtherStockListVo(type, 1)));
            return page.isRight() && page.right() ? page.right()->dataOrEmpty()
                                                  : List<OtherStockRecordEntity>{};
        };
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("OtherStockEditRoute")));
        // The editor route pushed just before hides the detail page that the stock-in round left
        // on top. Without it, the wait for the detail route in the stock-out round would hold at
        // once.
        open(type);
        fillIn();
        const auto before = listed().size();
        server.addFault({.path = savePath, .dropAfterAnswer = true, .times = 1});
        bloc->add(OtherStockEditSave{});
        // saving is also false before the Save is handled, so the request count is needed to tell
        // "finished" from "not yet begun".
        ASSERT_TRUE(spinUntil([&] { return countTo(savePath) == 1u && !state().saving; }));
        ASSERT_EQ(listed().size(), before + 1);  // booked, its answer lost

        bloc->add(OtherStockEditItemsChanged{{otherStockEditLine(6011, "85", "7")}});
        ASSERT_TRUE(spinUntil([&] { return state().items.size() == 1u; }));
        bloc->add(OtherStockEditSave{});
        ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kOtherStockDetailRouteName); }));
        // the earlier create again as it went, with its id, then the edit of the document it booked
        const auto saves = sentTo(savePath);
        ASSERT_EQ(saves.size(), 3u);
        EXPECT_TRUE(isRequestIdText(requestIdOf(saves[0])));
        // The repeated id lets the server recognise the create it has already booked. That is why
        // the list stays at before + 1 although three saves arrived.
        EXPECT_EQ(requestIdOf(saves[1]), requestIdOf(saves[0]));
        const auto rows = listed();
        ASSERT_EQ(rows.size(), before + 1) << "one document";
        const auto info = pavu_test::await(otherStockOrderInfo(*api, type, rows.front().id.value_or(0)));
        ASSERT_TRUE(info.isRight() && info.right() && info.right()->info.size() == 1u);
        EXPECT_EQ(info.right()->info[0].nums->toJson(), "7");
    }
}

// The document is already stored when the approval is refused, so the refusal must not undo
// anything: the detail page still opens, the event still carries the new id, and the success toast
// comes last.
TEST_F(ErpOtherStockEditBlocTest, AFailedApprovalIsShownAndTheSaveStillCounts) {
    open(kEditOut);
    fillIn();
    server.addFault(
        {.path = kOutExaminePath, .body = otherStockEditRefusal("Approval is closed"), .times = 1});
    bloc->add(OtherStockEditSave{});
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kOtherStockDetailRouteName); }));
    EXPECT_EQ(countTo(kOutExaminePath), 1u);  // refused: its message shows, then the save's
    EXPECT_EQ(toastText(), QStringLiteral("Operation successful"));
    // the event reaches its listener through the event loop
    ASSERT_TRUE(spinUntil([&] { return announced.size() == 1u; }));
    EXPECT_EQ(announced[0].id, 9251);
}

// Two Saves are added before either is handled, and the first is held at the server. The second
// must be dropped and not kept for later, since after the release and a full drain the count is
// still 1. The later Save succeeds because the refusal was good for one request only, bringing the
// total to 2.
TEST_F(ErpOtherStockEditBlocTest, ASecondSaveWhileOneRunsMakesNoSecondDocument) {
    open(kEditIn);
    fillIn();
    server.addFault(
        {.path = kInSavePath, .body = otherStockEditRefusal("Stock is locked"), .times = 1, .hold = true});
    bloc->add(OtherStockEditSave{});
    bloc->add(OtherStockEditSave{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(state().saving);
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !state().saving; }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInSavePath), 1u);
    EXPECT_EQ(toastText(), QStringLiteral("Stock is locked"));
    EXPECT_EQ(state().items.size(), 1u);  // every entry kept for the next Save
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(countTo(kInExaminePath), 0u);

    bloc->add(OtherStockEditSave{});
    ASSERT_TRUE(spinUntil([&] { return announced.size() == 1u; }));
    EXPECT_EQ(countTo(kInSavePath), 2u);
    EXPECT_EQ(countTo(kInExaminePath), 0u);  // stock-in documents are not approved at once here
}

// A success without an id leaves nothing to approve and no detail page to open. The bloc still
// announces the save with an empty id and leaves the editor.
TEST_F(ErpOtherStockEditBlocTest, ASaveAnsweredWithoutAnIdClosesTheEditorAndOpensNothing) {
    open(kEditIn);
    fillIn();
    server.addFault({.path = kInSavePath,
                     .body = json{{"code", "1"}, {"message", ""}, {"info", nullptr}}.dump(),
                     .times = 1});
    // Makes sure the editor is on top beforehand, so that finding HomeRoute there later means the
    // editor was closed.
    ASSERT_EQ(topRoute(), QStringLiteral("OtherStockEditRoute"));
    bloc->add(OtherStockEditSave{});
    ASSERT_TRUE(spinUntil([&] { return announced.size() == 1u; }));
    EXPECT_FALSE(announced[0].id);  // the list reloads
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("HomeRoute"); }));
    EXPECT_EQ(toastText(), QStringLiteral("Operation successful"));
    EXPECT_EQ(countTo(kInExaminePath), 0u);
    ASSERT_TRUE(spinUntil([&] { return !state().saving; }));
}

}  // namespace
}  // namespace erp_module::test
