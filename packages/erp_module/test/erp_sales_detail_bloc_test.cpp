/*
 * Drives SalesDetailBloc through the fixture's server and judges it by what it leaves behind: its
 * state, the requests sent, the toast, the refresh events, the top route, the open dialogs and the
 * print or share jobs. The loads start with construction, so a test sets up its answers and
 * failures first and opens the bloc afterwards. Actions are asynchronous: a test adds an event,
 * spins until an effect shows, then settles before it asserts that nothing further happened.
 * Requests and refresh events pile up within a test unless cleared, so the expected counts depend
 * on the steps before them.
 */
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/pdf/print_pdf_document.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_order/bloc/sales_detail_bloc.h"
#include "erp_module/test/erp_sales_detail_fixture.h"
#include "erp_module/test/recording_pdf_prints.h"
#include "tests/support/test_paths.h"

#include <QFileInfo>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSalesDetailInfoPath = "/business/saleOrder/info";
constexpr const char* kSalesDetailCheckPath = "/business/customerCreditLimit/check";

class SalesDetailBlocTest : public SalesDetailTest {
protected:
    // The bloc goes before the base teardown, which pops the dialogs, cancels the refresh listener
    // and drains posted events. The bloc also holds a callback into this fixture, so it must not
    // outlive it.
    void TearDown() override {
        // Several tests have already closed the bloc when they get here, so close() has to accept
        // a second call.
        if (bloc) bloc->close();
        bloc.reset();
        SalesDetailTest::TearDown();
    }
    void open(int64_t id) {
        // The new bloc is built before the assignment destroys the old one, so for a moment both
        // exist. Tests that open a second bloc therefore close the first beforehand, or it could
        // still react to events.
        bloc = std::make_unique<SalesDetailBloc>(
            id, PrintPdfHelperParams{
                    .printService = printer,
                    .generator = {.logoTimeout = std::chrono::milliseconds(400),
                                  .fontAssetPath = QString::fromStdString(pavu_test::shippedFont().string()),
                                  .downloadedFont = [] { return std::optional<QByteArray>(); }},
                    .showMessage = [this](const QString& m) { messages.push_back(m); }});
    }
    // Construction done: all three loads have answered.
    void openLoaded(int64_t id) {
        open(id);
        // A failed ASSERT ends only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
        ASSERT_EQ(bloc->state().pageState, SaleDetailPageState::init);
    }
    // Zero handlers says only that nothing is running at this moment. After an add, the tests
    // therefore usually wait for a visible effect first and use this to let the rest of the
    // handler finish.
    void settle() const {
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    }
    // Counts detail requests since the last clearRequests(). Opening makes one, so one reload
    // gives 2, or 1 if the requests were cleared after opening.
    std::size_t loads() const { return requestsTo(kSalesDetailInfoPath).size(); }

    std::unique_ptr<SalesDetailBloc> bloc;
    // Shared by every bloc a test opens, so its jobs add up across them.
    std::shared_ptr<RecordingPdfPrints> printer = std::make_shared<RecordingPdfPrints>();
    // Texts from the print helper's showMessage callback; they are collected here and kept apart
    // from the toast.
    QStringList messages;
};

TEST_F(SalesDetailBlocTest, ConstructionLoadsTheOrderFieldsAndRelationsAndKeepsEachOnesPart) {
    EXPECT_EQ(SalesDetailState{}.toString(),
              "SalesDetailState(pageState: SaleDetailPageState.loading, type: SO_SALE_ORDER, data: null, "
              "status: null, relationList: [], customerCustomFields: [])");
    open(kSalesDetailApprovedOrder);
    // Read before settle() runs the event loop, so this is the state before the answers are
    // handled.
    EXPECT_EQ(bloc->state().pageState, SaleDetailPageState::loading);
    settle();
    const auto& state = bloc->state();
    EXPECT_EQ(state.pageState, SaleDetailPageState::init);
    // Stops the test here if either level is empty, since the next lines dereference both.
    ASSERT_TRUE(state.data && state.data->form);
    EXPECT_EQ(state.data->form->number, "SO2612000001");
    EXPECT_EQ(state.status, SaleOrderStatus::approved);
    // A record without a type becomes an empty string and so shows up as a mismatch. The
    // comparison also fixes the order of the records.
    std::vector<std::string> kept;
    for (const auto& record : state.relationList) kept.push_back(record.type.value_or(""));
    // the order itself and the return are not this screen's relations
    EXPECT_EQ(kept, (std::vector<std::string>{"SO_SALE_OUTBOUND_ORDER", "FN_SALE_ORDER_INVOICE",
                                              "FN_RECEIPT_ORDER"}));
    EXPECT_EQ(state.customerCustomFields.size(), 2u);
    EXPECT_EQ(
        state.toString(),
        "SalesDetailState(pageState: SaleDetailPageState.init, type: SO_SALE_ORDER, data: Instance of "
        "'SaleDetailInfoEntity', status: SaleOrderStatus.approved, relationList: [Instance of "
        "'InvoiceRelationRecordEntity', Instance of 'InvoiceRelationRecordEntity', Instance of "
        "'InvoiceRelationRecordEntity'], customerCustomFields: [Instance of 'CustomFieldEntity', Instance of "
        "'CustomFieldEntity'])");
    const auto relations = requestsTo("/business/billRelation/relationList");
    ASSERT_EQ(relations.size(), 1u);
    // Compares the whole query map, so an extra parameter fails as well as a missing one.
    EXPECT_EQ(relations[0].query,
              (std::map<std::string, std::string>{{"keyId", "7001"}, {"type", "SO_SALE_ORDER"}}));
    EXPECT_EQ(requestsTo("/base/userDefinedConfig/getByModule").at(0).query.at("module"), "customer");
    EXPECT_EQ(requestsTo("/base/businessConfig/getBusinessConfigAll").size(), 1u);
    EXPECT_EQ(requestsTo(kSalesDetailInfoPath).at(0).query.at("id"), "7001");
}

TEST_F(SalesDetailBlocTest, TheStatusFollowsTheRecordsCode) {
    // Code 99 maps to no status, and the next answer has no orderStatus at all; both must end as
    // nullopt while the page still loads normally.
    Json unknown = Json::parse(R"({"form": {"id": 7009, "number": "SO-X", "orderStatus": 99}})");
    // The id filter limits this answer to order 7009, so the orders not set up here keep the
    // server's own data.
    answering(kSalesDetailInfoPath, unknown, {{"id", "7009"}});
    answering(kSalesDetailInfoPath, Json::parse(R"({"form": {"id": 7010}})"), {{"id", "7010"}});
    answering(kSalesDetailInfoPath, Json::parse(R"({"form": {"id": 7011, "orderStatus": 15}})"),
              {{"id", "7011"}});
    const std::pair<int64_t, std::optional<SaleOrderStatus>> cases[] = {
        {7001, SaleOrderStatus::approved},
        {7002, SaleOrderStatus::pendingApproval},
        {7003, SaleOrderStatus::closed},
        {7004, SaleOrderStatus::voided},
        {7011, SaleOrderStatus::manualClose},
        {7009, std::nullopt},
        {7010, std::nullopt},
    };
    for (const auto& [id, status] : cases) {
        SCOPED_TRACE(id);
        openLoaded(id);
        EXPECT_EQ(bloc->state().status, status);
        bloc->close();
    }
}

TEST_F(SalesDetailBlocTest, FailedLoadsShowTheirMessageOrLeaveForAMissingOrder) {
    failing(kSalesDetailInfoPath, "Order is locked");
    failing("/base/userDefinedConfig/getByModule", "Fields are down");
    open(kSalesDetailApprovedOrder);
    settle();
    // Only the order's own load decides the page state. The relations still arrive below although
    // the other two loads failed.
    EXPECT_EQ(bloc->state().pageState, SaleDetailPageState::error);
    EXPECT_FALSE(bloc->state().data);
    EXPECT_EQ(transferStockToastText(), "Order is locked");  // the fields' failure says nothing
    EXPECT_TRUE(bloc->state().customerCustomFields.empty());
    EXPECT_EQ(bloc->state().relationList.size(), 3u);
    EXPECT_TRUE(refreshed.empty());
    bloc->close();

    // the related documents fail with a toast and leave the list as it was
    server.clearFaults();
    failing("/business/billRelation/relationList", "Relations are down");
    // openLoaded also asserts the init state, which shows that failed relations do not turn the
    // page into an error.
    openLoaded(kSalesDetailApprovedOrder);
    EXPECT_EQ(transferStockToastText(), "Relations are down");
    EXPECT_TRUE(bloc->state().relationList.empty());
    EXPECT_EQ(bloc->state().customerCustomFields.size(), 2u);
    bloc->close();

    // a missing order: its message, the lists reload, the page is left, nothing more is shown
    server.clearFaults();
    // The not-found code is what separates this case from the locked order above: the page is left
    // instead of showing an error.
    failing(kSalesDetailInfoPath, "The order does not exist", kDocumentNotFoundCode);
    // Confirms the starting route, so that the check after the load proves the page was really
    // popped.
    EXPECT_EQ(topRoute(), kSalesOrdersDetailRouteName);
    open(kSalesDetailApprovedOrder);
    settle();
    EXPECT_EQ(transferStockToastText(), "The order does not exist");
    // The refresh event may come after the handlers have finished, so it gets a wait of its own.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return refreshed.size() == 1; }));
    EXPECT_EQ(topRoute(), kSalesOrdersRouteName);
    EXPECT_EQ(bloc->state().pageState, SaleDetailPageState::loading);
}

TEST_F(SalesDetailBlocTest, ActionsSendTheirBodiesThenReloadAndAnnounce) {
    // revoking is never held up by the credit check, even for a customer over a hard limit
    failing(kSalesDetailCheckPath, "Over the hard limit", "400005300");
    struct Case {
        const char* name;
        SalesDetailEvent event;
        const char* path;
        const char* body;
    };
    // The cases run in turn on one bloc. Revoke and reopen both send changeStatus 0 but to
    // different paths, while close sends 2. The void reason must arrive untrimmed: in the raw
    // string the \n is a JSON escape, which parses to the same line break as in the event.
    const Case cases[] = {
        {"revoke", SalesDetailReviewEvent{false}, "/business/saleOrder/examine",
         R"({"id":[7001],"changeStatus":0})"},
        {"close", SalesDetailSwitchEvent{false}, "/business/saleOrder/closeOrder",
         R"({"id":[7001],"changeStatus":2})"},
        {"reopen", SalesDetailSwitchEvent{true}, "/business/saleOrder/closeOrder",
         R"({"id":[7001],"changeStatus":0})"},
        {"void", SalesDetailInvalidEvent{"  wrong\ncustomer "}, "/business/saleOrder/invalid",
         R"({"id":[7001],"type":"  wrong\ncustomer "})"},
    };
    openLoaded(kSalesDetailApprovedOrder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the opening load would already satisfy loads() == 1, and the wait below
        // would end before the action had reloaded.
        server.clearRequests();
        refreshed.clear();
        bloc->add(c.event);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
        settle();
        const auto sent = requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(bodyOf(sent[0]), Json::parse(c.body));
        EXPECT_TRUE(requestsTo(kSalesDetailCheckPath).empty());
        ASSERT_EQ(refreshed.size(), 1u);
        EXPECT_EQ(refreshed[0], SalesRefreshEvent{});
        EXPECT_EQ(bloc->state().pageState, SaleDetailPageState::init);
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    }
    EXPECT_TRUE(openDialogs().empty());
}

// Four approvals run on one bloc without clearing requests, so the examine count goes 0, 1, 1, 1:
// only the confirmed one is sent.
TEST_F(SalesDetailBlocTest, ApprovingAsksTheCreditCheckFirst) {
    openLoaded(kSalesDetailApprovedOrder);
    // the seed's check answers an exceeded limit: Cancel sends nothing
    bloc->add(SalesDetailReviewEvent{true});
    clickIn(waitDialog(), "cancel");
    settle();
    const auto checks = requestsTo(kSalesDetailCheckPath);
    ASSERT_EQ(checks.size(), 1u);
    // Plain nlohmann::json sorts object keys, so key order does not matter here. The total has to
    // be the string "40.6", not a number.
    EXPECT_EQ(
        nlohmann::json::parse(checks[0].body),
        nlohmann::json::parse(
            R"({"customerId":2201,"id":7001,"number":"SO2612000001","total":"40.6","remind":1,"limitType":0})"));
    EXPECT_TRUE(requestsTo("/business/saleOrder/examine").empty());
    EXPECT_EQ(loads(), 1u);
    EXPECT_TRUE(refreshed.empty());

    // Proceed approves
    bloc->add(SalesDetailReviewEvent{true});
    clickIn(waitDialog(), "confirm");
    // One load from opening plus the reload after the approval.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 2; }));
    settle();
    const auto sent = requestsTo("/business/saleOrder/examine");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bodyOf(sent[0]), Json::parse(R"({"id":[7001],"changeStatus":1})"));
    EXPECT_EQ(refreshed.size(), 1u);

    // the hard limit shows only its dialog
    clearToast();
    // This code selects the dialog; the same path failing without it further down gives a toast.
    failing(kSalesDetailCheckPath, "Over the hard limit", "400005300");
    bloc->add(SalesDetailReviewEvent{true});
    auto* refusal = waitDialog();
    // The dialog is still open here, so the handler must end without waiting for it to be
    // dismissed.
    settle();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(requestsTo("/business/saleOrder/examine").size(), 1u);
    EXPECT_EQ(transferStockToastText(), "");
    clickIn(refusal, "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));

    // any other failure of the check is a toast
    server.clearFaults();
    // The earlier failure on this path is cleared first so that the new one is what answers.
    failing(kSalesDetailCheckPath, "Check is down");
    bloc->add(SalesDetailReviewEvent{true});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Check is down"; }));
    settle();
    EXPECT_EQ(requestsTo("/business/saleOrder/examine").size(), 1u);
    EXPECT_EQ(refreshed.size(), 1u);
}

TEST_F(SalesDetailBlocTest, AnOrderWithoutACustomerIdIsNeitherApprovedNorRevoked) {
    answering(
        kSalesDetailInfoPath,
        Json::parse(
            R"({"form": {"id": 7001, "number": "SO-1", "orderStatus": 5, "customerData": {"name": "Walk-in"}}})"),
        {{"id", "7001"}});
    openLoaded(kSalesDetailApprovedOrder);
    // Drops the opening load, so the single load awaited below is the reload made by the close
    // action.
    server.clearRequests();
    bloc->add(SalesDetailReviewEvent{true});
    bloc->add(SalesDetailReviewEvent{false});
    bloc->add(SalesDetailSwitchEvent{false});  // a later request proves the reviews sent nothing
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
    settle();
    EXPECT_TRUE(requestsTo(kSalesDetailCheckPath).empty());
    EXPECT_TRUE(requestsTo("/business/saleOrder/examine").empty());
    EXPECT_EQ(requestsTo("/business/saleOrder/closeOrder").size(), 1u);
}

TEST_F(SalesDetailBlocTest, DeletingLeavesThePageWithoutAReload) {
    openLoaded(kSalesDetailApprovedOrder);
    bloc->add(SalesDetailDestroyEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kSalesOrdersRouteName; }));
    settle();
    const auto sent = requestsTo("/business/saleOrder/destroy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bodyOf(sent[0]), Json::parse(R"({"id":[7001]})"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return refreshed.size() == 1; }));
    // Still the opening load alone: a deleted order is not fetched again.
    EXPECT_EQ(loads(), 1u);
}

TEST_F(SalesDetailBlocTest, AFailedActionChangesNothingOrRecoversAMissingOrder) {
    openLoaded(kSalesDetailApprovedOrder);
    // A copy, not a reference, so it keeps the old state for the comparison after the failure.
    const auto before = bloc->state();
    failing("/business/saleOrder/closeOrder", "Not allowed");
    bloc->add(SalesDetailSwitchEvent{false});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Not allowed"; }));
    settle();
    EXPECT_EQ(bloc->state(), before);
    EXPECT_EQ(loads(), 1u);
    EXPECT_TRUE(refreshed.empty());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    failing("/business/saleOrder/destroy", "Already gone", kDocumentNotFoundCode);
    bloc->add(SalesDetailDestroyEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Already gone"; }));
    settle();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return refreshed.size() == 1; }));  // the recovery's own
    EXPECT_EQ(topRoute(), kSalesOrdersRouteName);
    EXPECT_EQ(loads(), 1u);
}

TEST_F(SalesDetailBlocTest, AnEditSavedForThisOrderReloadsIt) {
    openLoaded(kSalesDetailApprovedOrder);
    // The other order's event goes first. Had it been heard, the total would be three loads
    // instead of the two expected after settling.
    core_module::EventHub::fire(SalesOrdersEditSuccessEvent{7002});
    core_module::EventHub::fire(SalesOrdersEditSuccessEvent{kSalesDetailApprovedOrder});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 2; }));
    settle();
    EXPECT_EQ(loads(), 2u);
    for (const auto& request : requestsTo(kSalesDetailInfoPath)) EXPECT_EQ(request.query.at("id"), "7001");
    bloc->close();
    core_module::EventHub::fire(SalesOrdersEditSuccessEvent{kSalesDetailApprovedOrder});  // closed: not heard
    // Gives a queued delivery the chance to run, so the unchanged count means something.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(loads(), 2u);
}

TEST_F(SalesDetailBlocTest, PrintAndShareTheLoadedOrderOrAnEmptyMap) {
    openLoaded(kSalesDetailApprovedOrder);
    bloc->add(SalesDetailShareEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet->requests.size() == 1; }));
    // The name is built from the loaded order's number, SO2612000001, after the sale_order_
    // prefix.
    EXPECT_EQ(sheet->requests[0].fileNames, QStringList{"sale_order_SO2612000001.pdf"});
    // value(0) yields an empty string for an empty list, so a missing file fails the check instead
    // of crashing.
    EXPECT_TRUE(QFileInfo::exists(sheet->requests[0].files.value(0)));
    bloc->add(SalesDetailPrintEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return printer->jobs.size() == 1; }));
    EXPECT_TRUE(printer->jobs[0].pdf.startsWith("%PDF"));
    settle();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    for (const auto& request : requestsTo("/base/printConfig/getConfigByTypeWeb"))
        EXPECT_EQ(request.query.at("module"), "sale_order");
    bloc->close();

    // no order loaded: both hand over an empty map, which has nothing to print
    failing(kSalesDetailInfoPath, "Order is locked");
    // Uses open() because openLoaded() would assert the init state, and this load ends in an
    // error.
    open(kSalesDetailApprovedOrder);
    settle();
    bloc->add(SalesDetailShareEvent{});
    bloc->add(SalesDetailPrintEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return messages.size() == 2; }));
    settle();
    EXPECT_EQ(messages, QStringList({kPrintPdfNoFormError, kPrintPdfNoFormError}));
    // Both counts still hold the one job from the first half, so the empty map produced neither a
    // share nor a print.
    EXPECT_EQ(sheet->requests.size(), 1u);
    EXPECT_EQ(printer->jobs.size(), 1u);
}

}  // namespace
}  // namespace erp_module::test
