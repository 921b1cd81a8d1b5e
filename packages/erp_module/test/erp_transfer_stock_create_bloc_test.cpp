/*
 * Drives the bloc behind the transfer order editor against a development server, by adding events
 * and checking its state and the requests the server recorded. A test opens the bloc empty or from
 * a seeded order; stock figures arrive later in two maps, one per warehouse side. Saving runs
 * checks first, then sends the save and, for some actions, a submit or examine request, after
 * which the order is announced and its detail takes the editor's place. Answers come
 * asynchronously, so tests wait with spinUntil and use server faults to hold, fail or drop them.
 */
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_bloc.h"
#include "erp_module/test/erp_request_id_check.h"
#include "erp_module/test/erp_transfer_stock_fixture.h"
#include "tests/support/test_paths.h"
#include "zq_http_kit/src/http_client.h"

#include <fstream>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

// Reads the order afresh from the dev server's seed on each call, so a test can change its copy
// freely. A missing or broken file makes parse throw, which fails the test.
Json transferCreateSeedOrder() {
    std::ifstream in(pavu_test::sourceDir() / "tools/devserver/seed/erp_transfers_order_info.json");
    return Json::parse(in);
}

QString transferCreateToastText() {
    return transferStockToastText();
}

class TransferStockCreateBlocTest : public TransferStockBlocTest {
protected:
    // close() comes before the bloc is destroyed, and both before the base tears down. bloc is
    // still null if a test never opened one.
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        TransferStockBlocTest::TearDown();
    }

    void open(std::optional<TransferStockOrderDetailEntity> detail) {
        bloc = std::make_unique<TransferStockCreateBloc>(std::move(detail));
    }
    // change edits the JSON before it becomes an entity, which lets a test drop a key and see how
    // an order without it is read.
    void openSeedOrder(const std::function<void(Json&)>& change = {}) {
        Json order = transferCreateSeedOrder();
        if (change) change(order);
        open(TransferStockOrderDetailEntity::fromJson(order));
    }
    static WarehouseEntity warehouse(int64_t id, const char* name) {
        WarehouseEntity w;
        w.id = id;
        w.name = name;
        return w;
    }
    static SkuItem line(int64_t skuId, int64_t unitId, const char* quantity) {
        SkuItem item;
        item.goodsId = skuId - 5500;
        item.skuId = skuId;
        item.unitId = unitId;
        item.quantity = core_module::QuantityElement::from(quantity);
        return item;
    }
    // A new order with both warehouses and two lines, its stock answered.
    void openNewOrderWithLines() {
        open(std::nullopt);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().number.has_value(); }));
        // The order of the steps matters. Stock is requested once both warehouses and the lines
        // are there, so with the lines last a single round goes out. The recorded requests are
        // then cleared, so a test counts from zero; a number request seen later is a new one.
        bloc->add(TransferStockCreateModifySourceWarehouse{warehouse(903, "Central Warehouse")});
        bloc->add(TransferStockCreateModifyDestinationWarehouse{warehouse(904, "Mombasa Depot")});
        bloc->add(TransferStockCreateModifyItems{{line(8801, 50, "2"), line(8802, 51, "1")}});
        ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().destinationGoodsStock.size() == 2; }));
        server.clearRequests();
    }

    std::unique_ptr<TransferStockCreateBloc> bloc;
};

TEST_F(TransferStockCreateBlocTest, ANewEditorAsksTheTransferNumberAndStartsEmpty) {
    open(std::nullopt);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().number.has_value(); }));
    EXPECT_EQ(bloc->state().number, server.nextDocumentNumber("transfers_order"));
    const auto asked = requestsTo("/system/numberRule/getNextNumberByModule");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query.at("module"), "transfers_order");
    const auto& s = bloc->state();
    EXPECT_FALSE(s.sourceWarehouse);
    EXPECT_FALSE(s.destinationWarehouse);
    EXPECT_TRUE(s.items.empty());
    EXPECT_EQ(s.note, "");
    EXPECT_EQ(s.status, TransferStockStatus::noStatus);
    EXPECT_EQ(s.dateTime.date(), QDate::currentDate());
}

TEST_F(TransferStockCreateBlocTest, OpeningAStoredOrderFillsEveryFieldAndAsksBothStocksTogether) {
    devserver::Fault hold;
    hold.path = "/api/inventory/goodStock/getGoodsStock";
    // Both stock requests are kept waiting at the server. If the bloc sent the second after the
    // first was answered, the count of held requests would stay at 1 and the wait below would
    // fail.
    hold.hold = true;
    server.addFault(hold);
    openSeedOrder([](Json& order) { order["form"].erase("time"); });
    // Read without a wait: the fields from the stored order must be in the state as soon as the
    // bloc is built, while the stock is still held.
    const auto& s = bloc->state();
    EXPECT_EQ(s.number, "DB20240514002");
    EXPECT_EQ(s.dateTime.date(), QDate::currentDate());  // no "time": now
    EXPECT_EQ(s.sourceWarehouse->id, 903);
    EXPECT_EQ(s.destinationWarehouse->name, "Mombasa Depot");
    ASSERT_EQ(s.items.size(), 1u);
    EXPECT_EQ(s.items[0].savedLineId, 96001);
    EXPECT_EQ(s.note, "urgent");
    ASSERT_EQ(s.costs.size(), 1u);
    EXPECT_EQ(s.costs[0].exchangeRate->rate, "1.0");
    EXPECT_EQ(s.status, TransferStockStatus::approved);
    EXPECT_EQ(bloc->filePickerController()->uploadedUrls(),
              QStringList{QStringLiteral("https://files.example.test/waybill.pdf")});
    // both requests are out before either is answered
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 2; }));
    // The fault goes first, so that the second opening further down is not held as well.
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().destinationGoodsStock.size() == 2; }));
    // Stock maps are keyed by SKU id and unit id joined with an underscore: SKU 8801 in unit 50 is
    // 8801_50. Both warehouses share the key, so the map alone tells the side.
    EXPECT_EQ(bloc->state().sourceGoodsStock.at("8801_50").toJson(), "38");
    // a later row of the same key wins; a row without stock offers 0; one without SKU is left out
    EXPECT_EQ(bloc->state().destinationGoodsStock.at("8801_50").toJson(), "7");
    EXPECT_EQ(bloc->state().destinationGoodsStock.at("8802_51").toJson(), "0");

    // an order without warehouse ids still has both warehouses, and asks with id 0
    server.clearRequests();
    bloc->close();
    openSeedOrder([](Json& order) {
        order["form"].erase("outWarehouseId");
        order["form"].erase("inWarehouseId");
    });
    EXPECT_TRUE(bloc->state().sourceWarehouse.has_value());
    EXPECT_TRUE(bloc->state().destinationWarehouse.has_value());
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/inventory/goodStock/getGoodsStock").size() == 2; }));
    EXPECT_EQ(bodyOf(requestsTo("/inventory/goodStock/getGoodsStock")[0])["req"][0]["warehouseId"], 0);
}

TEST_F(TransferStockCreateBlocTest, StockIsAskedOnlyWithLinesAndBothWarehouses) {
    open(std::nullopt);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().number.has_value(); }));
    bloc->add(TransferStockCreateModifySourceWarehouse{warehouse(903, "Central Warehouse")});
    bloc->add(TransferStockCreateModifyItems{{line(8801, 50, "2")}});
    // swapping with only a source leaves the source empty
    bloc->add(TransferStockCreateSwapWarehouse{});
    EXPECT_FALSE(bloc->state().sourceWarehouse);
    EXPECT_EQ(bloc->state().destinationWarehouse->id, 903);
    // The lines are emptied before the second warehouse is set. From here both warehouses are
    // present but no line is, which covers the other half of the condition.
    bloc->add(TransferStockCreateModifyItems{{}});
    bloc->add(TransferStockCreateModifySourceWarehouse{warehouse(904, "Mombasa Depot")});
    EXPECT_TRUE(requestsTo("/inventory/goodStock/getGoodsStock").empty());

    bloc->add(TransferStockCreateModifyItems{{line(8801, 50, "2")}});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().sourceGoodsStock.size() == 2; }));
    EXPECT_EQ(bloc->state().sourceGoodsStock.at("8801_50").toJson(), "7");  // 904 is the source now
    EXPECT_EQ(requestsTo("/inventory/goodStock/getGoodsStock").size(), 2u);
    // an equal list is still a new state
    const auto version = bloc->state().version;
    bloc->add(TransferStockCreateModifyItems{{line(8801, 50, "5")}});
    EXPECT_EQ(bloc->state().version, version + 1);
    EXPECT_EQ(bloc->state().items[0].quantity.toJson(), "5");
    // Two requests per round, one for each side: 2 after the first lines, 4 after this change, 6
    // after the swap. Removing the last line and editing the note leave the total at 6.
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/inventory/goodStock/getGoodsStock").size() == 4; }));
    bloc->add(TransferStockCreateSwapWarehouse{});
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/inventory/goodStock/getGoodsStock").size() == 6; }));
    // The sixth request being recorded does not mean it is answered, so the new figure gets a wait
    // of its own. 38 belongs to warehouse 903, which the swap made the source again.
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return bloc->state().sourceGoodsStock.at("8801_50").toJson() == "38"; }));
    bloc->add(TransferStockCreateRemoveItemByIndex{0});
    EXPECT_TRUE(bloc->state().items.empty());
    EXPECT_EQ(bloc->state().sourceGoodsStock.size(), 2u);  // kept
    bloc->add(TransferStockCreateFieldChanged{&TransferStockCreateState::note, "n"});
    EXPECT_EQ(requestsTo("/inventory/goodStock/getGoodsStock").size(), 6u);
}

// Counts the answers the client has received that carry a text.
class AnswerCounter : public zq_http_kit::Interceptor {
public:
    explicit AnswerCounter(std::string text) : text_(std::move(text)) {}
    // The response is passed on unchanged. dump() writes JSON without blanks, so the text to look
    // for must be given in that compact form.
    QCoro::Task<zq_http_kit::ResponseOutcome> onResponse(zq_http_kit::HttpResponse response) override {
        if (response.data.dump().find(text_) != std::string::npos) ++count;
        co_return response;
    }
    int count = 0;

private:
    std::string text_;
};

TEST_F(TransferStockCreateBlocTest, ALateAnswerForWarehousesSinceSwappedIsDropped) {
    // the held answer is told apart by its figure: it reaches the client, and must change nothing
    const auto lateAnswers = std::make_shared<AnswerCounter>("\"availableStockCount\":\"999\"");
    api->httpClient()->interceptors().push_back(lateAnswers);
    openNewOrderWithLines();
    devserver::Fault hold;
    hold.path = "/api/inventory/goodStock/getGoodsStock";
    hold.bodyContains = "\"warehouseId\":903";
    hold.hold = true;
    // times limits the hold to one request. The swap also asks about 903, now as the destination,
    // and that second request must be answered normally for the figure 38 to arrive.
    hold.times = 1;
    hold.body = R"({"code":"1","message":"success","info":[{"warehouseId":903,"goodSpecificsInfoId":8801,)"
                R"("multiUnitInfoId":50,"nums":"999","availableStockCount":"999"}]})";
    server.addFault(hold);
    // the source 903 is held; the swap asks again with 904 as the source
    bloc->add(TransferStockCreateModifyItems{{line(8801, 50, "2"), line(8802, 51, "1")}});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    bloc->add(TransferStockCreateSwapWarehouse{});
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        return bloc->state().sourceGoodsStock.at("8801_50").toJson() == "7" &&
               bloc->state().destinationGoodsStock.at("8801_50").toJson() == "38";
    }));
    server.releaseHeld();
    // Without this wait the checks below could pass before the late answer had arrived. Counting
    // it in the client and then draining the event loop gives the bloc its chance to apply 999,
    // which must not show up.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return lateAnswers->count == 1; }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(bloc->state().sourceGoodsStock.at("8801_50").toJson(), "7");  // still 904's
    EXPECT_EQ(bloc->state().destinationGoodsStock.at("8801_50").toJson(), "38");
}

TEST_F(TransferStockCreateBlocTest, AFailingStockSideToastsAndKeepsItsMap) {
    openNewOrderWithLines();
    const auto before = bloc->state().destinationGoodsStock;
    devserver::Fault fault;
    fault.path = "/api/inventory/goodStock/getGoodsStock";
    fault.bodyContains = "\"warehouseId\":904";
    fault.body = R"({"code":"0","message":"Depot stock is closed","info":null})";
    server.addFault(fault);
    // the source becomes 904 (fails), the destination 903 (answers)
    bloc->add(TransferStockCreateSwapWarehouse{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferCreateToastText() == "Depot stock is closed"; }));
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return bloc->state().destinationGoodsStock.at("8801_50").toJson() == "38"; }));
    // 38 was the stock of 903, the source before the swap. The failed side keeps its old figures
    // instead of being emptied, while the destination has moved from 7 to 38, so one side's
    // failure does not stop the other.
    EXPECT_EQ(bloc->state().sourceGoodsStock.at("8801_50").toJson(), "38");  // the old source map
    EXPECT_NE(bloc->state().destinationGoodsStock, before);
}

TEST_F(TransferStockCreateBlocTest, SaveSendsTheBodyAnnouncesTheOrderAndOpensItsDetailAboveTheDashboard) {
    openSeedOrder();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().destinationGoodsStock.size() == 2; }));
    bloc->add(TransferStockCreateModifyDateTime{QDateTime(QDate(2024, 5, 1), QTime(15, 30))});
    bloc->add(TransferStockCreateDraftSave{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockDetailRoute"; }));
    const auto saved = requestsTo("/business/transfersOrder/save");
    ASSERT_EQ(saved.size(), 1u);
    const Json body = bodyOf(saved[0]);
    EXPECT_EQ(body["form"]["id"], 6601);
    // The time of day is dropped: 15:30 goes in and midnight of the same day is sent.
    EXPECT_EQ(body["form"]["time"], "2024-05-01 00:00:00");
    EXPECT_EQ(body["form"]["examine"], 1);
    EXPECT_EQ(body["form"]["file"],
              Json::parse(R"([{"name":"waybill.pdf","url":"https://files.example.test/waybill.pdf"}])"));
    EXPECT_EQ(body["info"][0]["id"], 96001);
    EXPECT_EQ(bloc->savedOrderId(), 6601);
    EXPECT_EQ(transferCreateToastText(), "Operation successful");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<int64_t>{6601});
    // Two routes and not three: the editor is gone, so going back from the detail leads to the
    // dashboard.
    ASSERT_EQ(root->stack().size(), 2u);  // the dashboard, then the detail
    EXPECT_EQ(core_module::routeNameText(root->stack()[0].get()), "DashboardRoute");
    EXPECT_EQ(root->top()->page()->args()->toString(), "TransferStockDetailRouteArgs{id: 6601, key: null}");
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_EQ(bloc->state().status, TransferStockStatus::approved);  // a save keeps the state
}

TEST_F(TransferStockCreateBlocTest, EachTypedFieldReachesTheBodyUnderItsKey) {
    struct Case {
        TransferStockCreateTextField field;
        const char* text;
        const char* key;
    };
    // Each row pairs a state member with the key it must have in the body. The names need not
    // match: note travels as data.
    const Case cases[] = {
        {&TransferStockCreateState::number, "DB-TYPED-9", "number"},
        {&TransferStockCreateState::note, "fragile, keep upright", "data"},
    };
    openNewOrderWithLines();
    for (const auto& c : cases) bloc->add(TransferStockCreateFieldChanged{c.field, c.text});
    bloc->add(TransferStockCreateDraftSave{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !requestsTo("/business/transfersOrder/save").empty(); }));
    const Json body = bodyOf(requestsTo("/business/transfersOrder/save")[0]);
    for (const auto& c : cases) EXPECT_EQ(body["form"][c.key], std::string(c.text)) << c.key;
    // The printed field name comes from the member pointer, so it is note and not the body's key
    // data.
    const TransferStockCreateFieldChanged typed{cases[1].field, "x"};
    EXPECT_EQ(typed.toString(), "TransferStockCreateEvent.fieldChanged(field: note, text: x)");
}

TEST_F(TransferStockCreateBlocTest, AFailedSubmitKeepsTheSavedOrderForTheNextSave) {
    openNewOrderWithLines();
    // This action is a save followed by a submit. The save goes through and gives the order id
    // 6602; the submit alone is refused.
    failing("/business/transfersOrder/submit", "Submit refused");
    bloc->add(TransferStockCreateDraftApproval{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferCreateToastText() == "Submit refused"; }));
    // Remembering the id here is what makes the second attempt send 6602 in the form. Were it
    // lost, id would again be null and the save would ask for another new order.
    EXPECT_EQ(bloc->savedOrderId(), 6602);
    const auto submitted = requestsTo("/business/transfersOrder/submit");
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(bodyOf(submitted[0]), Json::parse(R"({"changeStatus":0,"id":[6602]})"));
    EXPECT_EQ(bloc->state().status, TransferStockStatus::noStatus);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_EQ(topRoute(), "TransferStockCreateRoute");
    EXPECT_TRUE(bodyOf(requestsTo("/business/transfersOrder/save")[0])["form"]["id"].is_null());

    server.clearFaults();
    bloc->add(TransferStockCreateDraftApproval{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockDetailRoute"; }));
    const auto saves = requestsTo("/business/transfersOrder/save");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(bodyOf(saves[1])["form"]["id"], 6602);  // the same order, not another
    EXPECT_EQ(bloc->savedOrderId(), 6602);
    EXPECT_EQ(bloc->state().status, TransferStockStatus::submitted);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<int64_t>{6602});
}

TEST_F(TransferStockCreateBlocTest, ATransferChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    const char* list = "/business/transfersOrder/record";
    openNewOrderWithLines();
    const auto before = keptDocuments(*api, list).size();
    // The server books the order and then drops its answer, once. To the client this looks like a
    // failed save, although the transfer exists.
    server.addFault({.path = "/api/business/transfersOrder/save", .dropAfterAnswer = true, .times = 1});
    bloc->add(TransferStockCreateDraftSave{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !requestsTo("/business/transfersOrder/save").empty(); }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }));
    EXPECT_EQ(topRoute(), "TransferStockCreateRoute");
    ASSERT_EQ(keptDocuments(*api, list).size(), before + 1);  // booked, its answer lost

    bloc->add(TransferStockCreateModifyItems{{line(8801, 50, "2"), line(8802, 51, "6")}});
    bloc->add(TransferStockCreateDraftSave{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockDetailRoute"; }));
    // the earlier create again as it went, with its id, then the edit of the transfer it booked
    const auto saves = requestsTo("/business/transfersOrder/save");
    // One save for the first attempt and two for the second. The repeat carries the same request
    // id as the first, which lets the server recognise it and answer with the transfer it has, so
    // the edit that follows has an id to aim at.
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_TRUE(isRequestIdText(requestIdOf(saves[0].body)));
    EXPECT_EQ(requestIdOf(saves[1].body), requestIdOf(saves[0].body));
    const auto kept = keptDocuments(*api, list);
    ASSERT_EQ(kept.size(), before + 1) << "one transfer";
    const auto detail = keptDocument(*api, "/business/transfersOrder/info", kept[0]["id"]);
    ASSERT_EQ(detail["info"].size(), 2u);
    EXPECT_EQ(detail["info"][1]["nums"], "6");
}

TEST_F(TransferStockCreateBlocTest, ApproveExaminesTheSavedOrder) {
    openNewOrderWithLines();
    // Approving a new order has to save it first, since the examine request names the order by the
    // id that the save returns.
    bloc->add(TransferStockCreateSubmitApprove{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "TransferStockDetailRoute"; }));
    const auto examined = requestsTo("/business/transfersOrder/examine");
    ASSERT_EQ(examined.size(), 1u);
    EXPECT_EQ(bodyOf(examined[0]), Json::parse(R"({"changeStatus":1,"id":[6602]})"));
    EXPECT_EQ(bloc->state().status, TransferStockStatus::approved);
}

TEST_F(TransferStockCreateBlocTest, RejectSendsTheLoadedIdAndStays) {
    openSeedOrder();
    // Rejecting sends the loaded id straight away. Nothing in the form is saved on the way, and
    // the editor stays open, unlike after a save.
    bloc->add(TransferStockCreateSubmitReject{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return bloc->state().status == TransferStockStatus::rejected; }));
    EXPECT_TRUE(requestsTo("/business/transfersOrder/save").empty());
    const auto rejected = requestsTo("/business/transfersOrder/submit");
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(bodyOf(rejected[0]), Json::parse(R"({"changeStatus":4,"id":[6601]})"));
    EXPECT_EQ(transferCreateToastText(), "Operation successful");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<int64_t>{6601});
    EXPECT_EQ(topRoute(), "TransferStockCreateRoute");
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // a refused reject changes nothing
    failing("/business/transfersOrder/submit", "Reject refused");
    bloc->close();
    openSeedOrder();
    bloc->add(TransferStockCreateSubmitReject{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferCreateToastText() == "Reject refused"; }));
    EXPECT_EQ(bloc->state().status, TransferStockStatus::approved);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(TransferStockCreateBlocTest, SavingStopsBeforeAnyRequestOnAPendingUploadOrMismatchedExpenses) {
    openNewOrderWithLines();
    // an attachment still uploading
    auto picker = bloc->filePickerController()->pickerFor(core_module::PavuFileType::image);
    ASSERT_TRUE(picker);
    // The file is pushed straight into the picker with an id and a local path, and that is enough
    // to count as still uploading.
    picker->files.push_back(
        core_module::PavuFile{bloc->filePickerController()->nextId(), "/tmp/waybill.jpg"});
    bloc->add(TransferStockCreateDraftSave{});
    EXPECT_EQ(transferCreateToastText(), "The files is being uploaded, please wait");
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    picker->files.clear();

    // expenses changed after an allocation
    CostVO cost;
    cost.money = "100";
    cost.localMoney = "100";
    bloc->add(TransferStockCreateModifyCost{{cost}});
    bloc->add(TransferStockCreateModifyItemsForAverage{});
    // 100 is shared by quantity over 2 and 1. A plain third would end in 3; the final 4 makes up
    // the rounding, since 66.666666666666666666 and 33.333333333333333334 come to exactly 100. The
    // check on the totals relies on such a sum.
    EXPECT_EQ(bloc->state().items[1].expenses, "33.333333333333333334");
    // The shares on the lines still add up to 100 while the document now says 120, so the three
    // actions that save must stop.
    cost.money = "120";
    cost.localMoney = "120";
    bloc->add(TransferStockCreateModifyCost{{cost}});
    for (const TransferStockCreateEvent& action : std::vector<TransferStockCreateEvent>{
             TransferStockCreateDraftSave{}, TransferStockCreateDraftApproval{},
             TransferStockCreateSubmitApprove{}}) {
        // The same text is expected three times, so the old toast is removed first; otherwise it
        // would satisfy the next check by itself. Deleting null does nothing.
        delete core_module::detail::currentToast();
        bloc->add(action);
        EXPECT_EQ(transferCreateToastText(),
                  "The total product information fee is not equal to the document fee");
    }
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // Serves as a marker. Once this later request has been recorded, a save sent before it would
    // be expected to show up too, so the empty list means something.
    bloc->add(TransferStockCreateLoadNumber{});
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return requestsTo("/system/numberRule/getNextNumberByModule").size() == 1; }));
    EXPECT_TRUE(requestsTo("/business/transfersOrder/save").empty());
    EXPECT_TRUE(announced.empty());
}

TEST_F(TransferStockCreateBlocTest, HostileQuantitiesAndDatesAreRefusedWithTheirRowAndNothingIsSent) {
    struct Case {
        const char* name;
        const char* quantity;
        // Left empty in the quantity rows, which keep the day the bloc started with. The two date
        // rows use the valid quantity 1, so the date is what gets refused.
        std::optional<QDate> day;
        const char* toast;
    };
    const Case cases[] = {
        {"quantity -5", "-5", {}, "The quantity in table row 2 must be greater than 0."},
        {"quantity 0", "0", {}, "The quantity in table row 2 must be greater than 0."},
        {"quantity NaN", "NaN", {}, "The quantity in table row 2 must be greater than 0."},
        {"quantity 1e30", "1e30", {}, "The quantity in table row 2 is out of range."},
        {"quantity of 40 digits",
         "1234567890123456789012345678901234567890",
         {},
         "The quantity in table row 2 is out of range."},
        {"the year 1800", "1", QDate(1800, 1, 1), "Date must be a valid date between 1900 and 2100."},
        {"the year 9999", "1", QDate(9999, 12, 31), "Date must be a valid date between 1900 and 2100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openNewOrderWithLines();
        // The bad quantity sits in the second line, at index 1; the message counts rows from one
        // and so names row 2.
        bloc->add(TransferStockCreateModifyItems{{line(8801, 50, "2"), line(8802, 51, c.quantity)}});
        if (c.day) bloc->add(TransferStockCreateModifyDateTime{QDateTime(*c.day, QTime(9, 0))});
        delete core_module::detail::currentToast();
        bloc->add(TransferStockCreateDraftSave{});
        EXPECT_EQ(transferCreateToastText(), c.toast);
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        EXPECT_TRUE(requestsTo("/business/transfersOrder/save").empty());
    }
    EXPECT_TRUE(announced.empty());
}

}  // namespace
}  // namespace erp_module::test
