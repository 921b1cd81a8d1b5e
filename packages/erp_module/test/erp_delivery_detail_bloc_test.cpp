/*
 * Drives the delivery order detail bloc through its events and watches what comes out: its state,
 * the requests at the test server, toasts, dialogs, the route on top and the events on the hub.
 * Construction alone starts the loads, and after that tests add ship, revoke or delete events or
 * fire an edit event. Handlers run asynchronously, so a test waits for a visible effect, lets the
 * running handlers finish and only then compares. Request counts are usually taken after the first
 * load has been cleared from the server's list.
 */
#include "erp_module/src/delivery/bloc/delivery_order_detail_bloc.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/test/erp_delivery_detail_fixture.h"

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

// Owns the bloc under test and adds helpers for opening it, waiting for it and reading its credit
// checks.
class DeliveryDetailBlocTest : public DeliveryDetailTest {
protected:
    void TearDown() override {
        // Several tests close the bloc themselves, so close must accept a second call. The reset
        // is needed here because the member would otherwise be destroyed only after the base
        // tear-down, when what the bloc works with has been taken down.
        if (bloc) bloc->close();
        bloc.reset();
        DeliveryDetailTest::TearDown();
    }
    // The new bloc is constructed before the old one is released, so a test that opens a second
    // one closes the first beforehand.
    void open(int64_t id) { bloc = std::make_unique<DeliveryOrderDetailBloc>(id); }
    // A count of zero says only that no handler is running at this moment. Tests that add an event
    // therefore wait for one of its effects first. The fatal assertion leaves this helper, not the
    // calling test.
    void settle() const {
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    }
    // Clearing the requests after the first load makes later counts start at zero, so loads() == 1
    // then means exactly one reload.
    void openLoaded(int64_t id) {
        open(id);
        settle();
        ASSERT_NE(bloc->state().form(), nullptr);
        server.clearRequests();
    }
    // Parsed as plain json, whose objects sort their keys, so the order in which the check body
    // was written does not matter to the comparisons.
    std::vector<nlohmann::json> checks() const {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : requestsTo(kDeliveryDetailCheckPath))
            bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    }

    std::unique_ptr<DeliveryOrderDetailBloc> bloc;
};

// Needs no fixture, since it only prints and compares values. The events carry no data here, so
// two of the same type are equal and two of different types are not.
TEST(DeliveryOrderDetailTexts, TheStateAndTheEventsPrintThemselves) {
    EXPECT_EQ(
        DeliveryOrderDetailState{}.toString(),
        "DeliveryOrderDetailState(loading: false, data: null, relationList: [], customerCustomFields: [])");
    const std::pair<DeliveryOrderDetailEvent, const char*> events[] = {
        {DeliveryOrderDetailLoadData{}, "DeliveryOrderDetailEvent.loadData()"},
        {DeliveryOrderDetailLoadRelationList{}, "DeliveryOrderDetailEvent.loadRelationList()"},
        {DeliveryOrderDetailDelete{}, "DeliveryOrderDetailEvent.delete()"},
        {DeliveryOrderDetailRevoke{}, "DeliveryOrderDetailEvent.revoke()"},
        {DeliveryOrderDetailShip{}, "DeliveryOrderDetailEvent.ship()"},
        {DeliveryOrderDetailLoadCustomField{}, "DeliveryOrderDetailEvent.loadCustomField()"},
    };
    for (const auto& [event, text] : events)
        EXPECT_EQ(std::visit([](const auto& e) { return e.toString(); }, event), text);
    EXPECT_EQ(DeliveryOrderDetailEvent(DeliveryOrderDetailShip{}),
              DeliveryOrderDetailEvent(DeliveryOrderDetailShip{}));
    EXPECT_NE(DeliveryOrderDetailEvent(DeliveryOrderDetailShip{}),
              DeliveryOrderDetailEvent(DeliveryOrderDetailRevoke{}));
}

TEST_F(DeliveryDetailBlocTest,
       ConstructionLoadsTheOrderItsRelationsAndTheFieldsAndRefreshesTheConfiguration) {
    open(kDeliveryDetailShipped);
    // Read before the event loop has had a turn: the constructor must leave the state loading, so
    // that the page starts with its spinner.
    EXPECT_TRUE(bloc->state().loading);
    settle();
    const auto& state = bloc->state();
    EXPECT_FALSE(state.loading);
    ASSERT_NE(state.form(), nullptr);
    EXPECT_EQ(state.form()->number, "XS26127102");
    EXPECT_EQ(state.form()->examine, true);
    // A record without a type would show up as an empty text and fail the comparison instead of
    // vanishing from it.
    std::vector<std::string> kept;
    for (const auto& record : state.relationList) kept.push_back(record.type.value_or(""));
    // the delivery itself and other kinds of documents are left out
    EXPECT_EQ(kept, (std::vector<std::string>{"SO_SALE_ORDER", "FN_SALE_ORDER_INVOICE", "FN_RECEIPT_ORDER"}));
    EXPECT_EQ(state.customerCustomFields.size(), 2u);
    EXPECT_EQ(
        state.toString(),
        "DeliveryOrderDetailState(loading: false, data: Instance of 'DeliveryInfoEntity', relationList: "
        "[Instance of 'InvoiceRelationRecordEntity', Instance of 'InvoiceRelationRecordEntity', Instance of "
        "'InvoiceRelationRecordEntity'], customerCustomFields: [Instance of 'CustomFieldEntity', Instance of "
        "'CustomFieldEntity'])");
    EXPECT_EQ(requestsTo(kDeliveryDetailInfoPath).at(0).query.at("id"), "7102");
    EXPECT_EQ(requestsTo(kDeliveryDetailRelationsPath).at(0).query,
              (std::map<std::string, std::string>{{"keyId", "7102"}, {"type", "SO_SALE_OUTBOUND_ORDER"}}));
    EXPECT_EQ(requestsTo("/base/userDefinedConfig/getByModule").at(0).query.at("module"), "customer");
    // Waited for separately, because settle follows only the bloc's own handlers and does not look
    // at this request.
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return requestsTo("/base/businessConfig/getBusinessConfigAll").size() == 1; }));
    bloc->close();

    // an absent list is an empty one; a failed field load is silent
    answering(kDeliveryDetailRelationsPath, nullptr, {{"keyId", "7103"}});
    failing("/base/userDefinedConfig/getByModule", "Fields are down");
    open(kDeliveryDetailNotShipped);
    settle();
    EXPECT_TRUE(bloc->state().relationList.empty());
    EXPECT_TRUE(bloc->state().customerCustomFields.empty());
    // An empty toast is the proof that the failed field load stayed silent.
    EXPECT_EQ(transferStockToastText(), "");
}

TEST_F(DeliveryDetailBlocTest, FailedLoadsStopTheSpinnerShowTheMessageOrLeaveForAMissingOrder) {
    failing(kDeliveryDetailInfoPath, "Order is locked");
    open(kDeliveryDetailShipped);
    settle();
    EXPECT_FALSE(bloc->state().loading);  // the page can offer its retry
    EXPECT_FALSE(bloc->state().data);
    EXPECT_EQ(transferStockToastText(), "Order is locked");
    // The relations load on their own, so a failed order still leaves its three records in the
    // state. The next round shows the reverse: failed relations leave the order loaded.
    EXPECT_EQ(bloc->state().relationList.size(), 3u);
    bloc->close();

    // Without this the order request would go on failing, and the round could not show a relation
    // failure by itself.
    server.clearFaults();
    failing(kDeliveryDetailRelationsPath, "Relations are down");
    open(kDeliveryDetailShipped);
    settle();
    EXPECT_EQ(transferStockToastText(), "Relations are down");
    EXPECT_TRUE(bloc->state().relationList.empty());
    EXPECT_TRUE(bloc->state().form());
    bloc->close();

    // a missing order: its message, the list reloads, the page is left
    server.clearFaults();
    int listRefreshes = 0;
    auto refreshesList = core_module::EventHub::on<DeliveryListRefreshEvent>().listen(
        [&](const DeliveryListRefreshEvent&) { ++listRefreshes; });
    failing(kDeliveryDetailInfoPath, "The delivery does not exist", kDocumentNotFoundCode);
    EXPECT_EQ(topRoute(), kDeliveryOrderDetailRouteName);
    open(kDeliveryDetailShipped);
    settle();
    EXPECT_EQ(transferStockToastText(), "The delivery does not exist");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return listRefreshes == 1; }));
    EXPECT_EQ(topRoute(), kDeliveryListRouteName);
    // The listener writes to a local counter by reference, so it must be gone before this test
    // returns.
    refreshesList.cancel();
}

TEST_F(DeliveryDetailBlocTest, AnEditOfThisOrderReloadsItAndItsRelationsOnly) {
    openLoaded(kDeliveryDetailShipped);
    // The event for the other order is fired first. If the bloc reacted to it, a second load would
    // appear and break the exact count of one below.
    core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{kDeliveryDetailNotShipped});
    core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{kDeliveryDetailShipped});
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return loads() == 1 && requestsTo(kDeliveryDetailRelationsPath).size() == 1; }));
    settle();
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(requestsTo(kDeliveryDetailInfoPath)[0].query.at("id"), "7102");
    EXPECT_TRUE(requestsTo("/base/userDefinedConfig/getByModule").empty());
    bloc->close();
    core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{kDeliveryDetailShipped});  // closed: not heard
    // Gives the hub its turn to deliver the event. Without it, the unchanged count would only show
    // that nothing had been delivered yet.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(loads(), 1u);
}

TEST_F(DeliveryDetailBlocTest, TheCreditCheckBodyBeforeAndAfterTheLoad) {
    // nothing loaded yet: no id, customer 0, no number, total "0"
    holding(kDeliveryDetailInfoPath);
    // The order's answer is held back, so the shipment starts while the state has no data. The
    // check body then leaves out "id" altogether and falls back to customer 0, an empty number and
    // the total "0".
    open(kDeliveryDetailNotShipped);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
    bloc->add(DeliveryOrderDetailShip{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return checks().size() == 1; }));
    EXPECT_EQ(checks()[0],
              nlohmann::json::parse(R"({"customerId":0,"number":"","total":"0","remind":1,"limitType":2})"));
    clickIn(waitDialog(), "cancel");  // the seed's check of customer 0 is exceeded
    // The load is still waiting for its answer and counts as a running handler, so settle could
    // not finish before the release.
    server.releaseHeld();
    settle();
    bloc->close();

    // a loaded whole total is written as the number text of its double
    struct Case {
        const char* form;
        const char* body;
    };
    // The two totals show the number format: a whole 100 becomes "100.0", while 860.5 stays
    // "860.5".
    const Case cases[] = {
        {R"({"id": 7109, "customerId": 2203, "number": "XS-9", "actual": 100, "examine": false})",
         R"({"customerId":2203,"id":7109,"number":"XS-9","total":"100.0","remind":1,"limitType":2})"},
        {R"({"id": 7109, "customerId": 2203, "number": "XS-9", "actual": 860.5, "examine": false})",
         R"({"customerId":2203,"id":7109,"number":"XS-9","total":"860.5","remind":1,"limitType":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.clearFaults();
        answering(kDeliveryDetailInfoPath, Json{{"form", Json::parse(c.form)}}, {{"id", "7109"}});
        openLoaded(7109);
        bloc->add(DeliveryOrderDetailShip{});
        // Customer 2203 passes the check without a dialog, so the shipment goes on to the examine
        // request by itself, with changeStatus 1.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo(kDeliveryDetailExaminePath).size() == 1; }));
        settle();
        ASSERT_EQ(checks().size(), 1u);
        EXPECT_EQ(checks()[0], nlohmann::json::parse(c.body));
        EXPECT_EQ(bodyOf(requestsTo(kDeliveryDetailExaminePath)[0]),
                  Json::parse(R"({"id":[7109],"changeStatus":1})"));
        bloc->close();
    }
}

TEST_F(DeliveryDetailBlocTest, TheCreditLimitHoldsUpAShipmentButNeverARevocation) {
    openLoaded(kDeliveryDetailShipped);  // the seed's check of its customer is exceeded
    bloc->add(DeliveryOrderDetailShip{});
    // Cancelling ends the shipment after its one check: no examine request, no toast and no edit
    // event.
    clickIn(waitDialog(), "cancel");
    settle();
    EXPECT_EQ(checks().size(), 1u);
    EXPECT_TRUE(requestsTo(kDeliveryDetailExaminePath).empty());
    EXPECT_EQ(transferStockToastText(), "");
    EXPECT_TRUE(edited.empty());

    // the hard limit shows only its dialog
    failing(kDeliveryDetailCheckPath, "Over the hard limit", "400005300");
    bloc->add(DeliveryOrderDetailShip{});
    // The handler finishes while this dialog is still open, so settle can come before the click.
    // In the cancelled shipment above the click has to come first.
    auto* refusal = waitDialog();
    settle();
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(requestsTo(kDeliveryDetailExaminePath).empty());
    EXPECT_EQ(transferStockToastText(), "");
    clickIn(refusal, "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));

    // a revocation over the same hard limit goes straight to the server, and leaves
    server.clearRequests();
    // The failing check is still in place, so a revocation that asked for it would be stopped. Not
    // a single check is sent, and the examine request carries changeStatus 0.
    bloc->add(DeliveryOrderDetailRevoke{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kDeliveryListRouteName; }));
    settle();
    EXPECT_TRUE(checks().empty());
    ASSERT_EQ(requestsTo(kDeliveryDetailExaminePath).size(), 1u);
    EXPECT_EQ(bodyOf(requestsTo(kDeliveryDetailExaminePath)[0]),
              Json::parse(R"({"id":[7102],"changeStatus":0})"));
    EXPECT_EQ(transferStockToastText(), "Operation successful");
    // the hub delivers its events a turn after they are fired
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !edited.empty(); }));
    EXPECT_EQ(edited, std::vector<int64_t>{kDeliveryDetailShipped});
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(DeliveryDetailBlocTest, AShipmentReloadsAndStaysADeletionLeaves) {
    (void)navigator->push(deliveryOrderDetailRoute(kDeliveryDetailNotShipped));
    openLoaded(kDeliveryDetailNotShipped);
    EXPECT_EQ(bloc->state().form()->examine, false);
    bloc->add(DeliveryOrderDetailShip{});
    // The list was cleared after opening, so this one load is the reload that follows the
    // successful shipment.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
    settle();
    EXPECT_EQ(transferStockToastText(), "Operation successful");
    EXPECT_EQ(edited, std::vector<int64_t>{kDeliveryDetailNotShipped});
    EXPECT_EQ(requestsTo(kDeliveryDetailRelationsPath).size(), 1u);
    EXPECT_EQ(bloc->state().form()->examine, true);  // the server kept the shipment
    EXPECT_EQ(topRoute(), kDeliveryOrderDetailRouteName);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // Shipping and deleting show the same text, so the first toast must go before the second can
    // prove anything.
    clearToast();
    bloc->add(DeliveryOrderDetailDelete{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return created == 1; }));
    settle();
    EXPECT_EQ(bodyOf(requestsTo("/business/saleOutboundOrder/destroy").at(0)),
              Json::parse(R"({"id":[7103]})"));
    EXPECT_EQ(transferStockToastText(), "Operation successful");
    EXPECT_EQ(topRoute(), kDeliveryOrderDetailRouteName);  // the one beneath: this one left
    EXPECT_EQ(root->stack().size(), 7u);
    // Still the one load from the shipment: a deletion leaves the page without loading the order
    // again.
    EXPECT_EQ(loads(), 1u);
}

TEST_F(DeliveryDetailBlocTest, AFailedActionChangesNothingOrRecoversAMissingOrder) {
    openLoaded(kDeliveryDetailShipped);
    // Held as a copy, so that the comparison after the failed revocation is with the old values
    // and not with the bloc's current state.
    const auto before = bloc->state();
    failing(kDeliveryDetailExaminePath, "Stock is short");
    bloc->add(DeliveryOrderDetailRevoke{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Stock is short"; }));
    settle();
    EXPECT_EQ(bloc->state(), before);
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(topRoute(), kDeliveryOrderDetailRouteName);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // The not-found code makes the difference: the refused revocation above kept the page open,
    // while this failure shows its message and leaves for the list.
    failing("/business/saleOutboundOrder/destroy", "Already gone", kDocumentNotFoundCode);
    bloc->add(DeliveryOrderDetailDelete{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Already gone"; }));
    settle();
    // The counter that rises after a successful deletion stays at zero, although the page is left
    // in both cases.
    EXPECT_EQ(created, 0);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kDeliveryListRouteName; }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

}  // namespace
}  // namespace erp_module::test
