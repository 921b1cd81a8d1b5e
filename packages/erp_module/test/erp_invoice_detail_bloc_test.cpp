/*
 * Drives InvoiceDetailBloc with no page widget around it. A test adds an action event or fires a
 * refresh on the EventHub, spins the event loop until the work shows, and then reads the bloc's
 * state, the requests the test server recorded, the toast and the top route. Handlers run
 * asynchronously, so a wait has to come before the checks that depend on them. The server, the
 * navigator, the toast and the listRefreshed counter are shared within a test, which is why
 * openLoaded resets the counts after the opening load and before the part that is measured.
 */
#include "core_module/src/manager/navigator/toast_utils.h"
#include "erp_module/src/config/etims_enabled.h"
#include "erp_module/src/invoice/bloc/invoice_detail_bloc.h"
#include "erp_module/src/invoice/bloc/invoice_detail_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/test/erp_invoice_detail_fixture.h"

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

// Holds one bloc at a time, made by open() or openLoaded(). Tests that compare request counts
// start from openLoaded(), so the requests of the first load don't count.
class InvoiceDetailBlocTest : public InvoiceDetailTest {
protected:
    // The bloc is closed and destroyed before the base TearDown, while the navigator, the event
    // hub listener and the registered company source it may use are still in place. The check
    // covers a test that never opened one.
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        InvoiceDetailTest::TearDown();
    }
    // The new bloc is constructed before the assignment destroys the old one. Without the close()
    // first, both would listen for refresh events for a moment, and the old one could add requests
    // to the counts.
    void open(int64_t id) {
        if (bloc) bloc->close();
        bloc = std::make_unique<InvoiceDetailBloc>(id);
    }
    // Reads the handler count afresh on each turn of the loop. Zero says only that nothing runs at
    // that moment, so after firing an event a test first waits for a request or toast the event
    // causes, and settles after that. A timeout fails the test but returns only from this helper.
    void settle() const {
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    }
    // Leaves a loaded bloc with no recorded requests, no list refreshes and no toast, so a later
    // loads() == 1 means exactly one reload. An invoice that fails to load stops at the assertion,
    // before the counters are reset.
    void openLoaded(int64_t id) {
        open(id);
        settle();
        ASSERT_FALSE(bloc->state().loading);
        server.clearRequests();
        listRefreshed = 0;
        clearToast();
    }
    // Counts the invoice reads since the requests were last cleared, whatever their id. A test
    // that cares which invoice was read checks the id in the query as well.
    std::size_t loads() const { return requestsTo(kInvoiceInfoPath).size(); }
    // A record without a type gives an empty string, so the result keeps the length and order of
    // the records.
    static std::vector<std::string> typesOf(const List<InvoiceRelationRecordEntity>& records) {
        std::vector<std::string> types;
        for (const auto& record : records) types.push_back(record.type.value_or(""));
        return types;
    }

    std::unique_ptr<InvoiceDetailBloc> bloc;
};

TEST_F(InvoiceDetailBlocTest, ConstructionLoadsTheInvoiceTheEtimsSwitchAndTheRelations) {
    // A default state already counts as loading, so a page drawn before the first answer can't
    // take the missing data for a loaded invoice.
    EXPECT_EQ(InvoiceDetailState{}.toString(),
              "InvoiceDetailState(loading: true, data: null, customerCurrencySymbol: null, relationList: [], "
              "showEtims: false)");
    open(kInvoiceApprovedForeign);
    // Read before the event loop is spun, so no answer can have been handled yet.
    EXPECT_TRUE(bloc->state().loading);
    settle();
    const auto& state = bloc->state();
    EXPECT_FALSE(state.loading);
    ASSERT_TRUE(state.data && state.data->form);
    EXPECT_EQ(state.data->form->number, "INV20261207214");
    EXPECT_TRUE(state.showEtims);
    // the return order is not among the invoice's four kinds; the rest keep their order
    EXPECT_EQ(typesOf(state.relationList),
              (std::vector<std::string>{"SO_SALE_ORDER", "SO_SALE_OUTBOUND_ORDER", "FN_RECEIPT_ORDER"}));
    EXPECT_EQ(state.customerCurrencySymbol, QStringLiteral("$"));  // the customer's, over the form's "USD"
    EXPECT_EQ(state.toString(),
              "InvoiceDetailState(loading: false, data: Instance of 'InvoiceInfoEntity', "
              "customerCurrencySymbol: $, "
              "relationList: [Instance of 'InvoiceRelationRecordEntity', Instance of "
              "'InvoiceRelationRecordEntity', Instance of 'InvoiceRelationRecordEntity'], showEtims: true)");
    // The whole query map is compared, so an extra parameter fails too. The customer read below
    // checks only its id and leaves other parameters free.
    EXPECT_EQ(requestsTo(kInvoiceInfoPath).at(0).query, (std::map<std::string, std::string>{{"id", "7214"}}));
    EXPECT_EQ(requestsTo("/business/fnSaleOrderInvoice/relationList").at(0).query,
              (std::map<std::string, std::string>{{"type", "FN_SALE_ORDER_INVOICE"}, {"id", "7214"}}));
    // The bloc was given 7214 and nothing else, so the customer's id has to come from an answer of
    // the server.
    EXPECT_EQ(requestsTo("/base/customer/info").at(0).query.at("id"), "30402");
    EXPECT_EQ(requestsTo("/base/digitax/business/integration/getStatus").size(), 1u);
    EXPECT_TRUE(core_module::detail::currentToast() == nullptr);
}

// A customer read that succeeds decides the symbol, even when it brings none: the state then holds
// no symbol and doesn't go back to the form's "USD". The form's code remains only when the read
// fails.
TEST_F(InvoiceDetailBlocTest, TheCurrencySymbolIsTheFormsCodeUntilTheCustomersArrives) {
    struct Case {
        const char* name;
        std::optional<Json> customer;  // none: the customer read fails
        std::optional<QString> symbol;
        QString toast;
    };
    const Case cases[] = {
        {"a customer with a symbol",
         Json::parse(R"({"id": 30402, "currencyDTO": {"currencySymbol": "US$"}})"),
         QStringLiteral("US$"),
         {}},
        {"a customer without a currency",
         Json::parse(R"({"id": 30402, "name": "Baraka"})"),
         std::nullopt,
         {}},
        {"a currency without a symbol",
         Json::parse(R"({"id": 30402, "currencyDTO": {"currencyCode": "USD"}})"),
         std::nullopt,
         {}},
        {"a failed read", std::nullopt, QStringLiteral("USD"), QStringLiteral("Customer is locked")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        // The cases share one toast, and those that succeed expect an empty text, so an earlier
        // message must not remain.
        clearToast();
        if (c.customer)
            answering("/base/customer/info", *c.customer, {{"id", "30402"}});
        else
            failing("/base/customer/info", "Customer is locked");
        open(kInvoiceApprovedForeign);
        settle();
        EXPECT_EQ(bloc->state().customerCurrencySymbol, c.symbol);
        EXPECT_EQ(transferStockToastText(), c.toast);
    }
}

// A readable status other than 1 means off, while a failed request gives no value at all and a
// toast. The caller can thus tell "off" from "unknown".
TEST_F(InvoiceDetailBlocTest, EtimsIsOnExactlyForTheStatusOne) {
    struct Case {
        const char* answer;  // the "info" of the status; null: the request fails
        std::optional<bool> enabled;
    };
    // The text "null" is an answer whose JSON is null and reads as off. The null pointer in the
    // last row makes the request itself fail.
    const Case cases[] = {{"1", true}, {"0", false}, {"2", false}, {"null", false}, {nullptr, std::nullopt}};
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "failure");
        server.clearFaults();
        clearToast();
        if (c.answer)
            answering("/base/digitax/business/integration/getStatus", Json::parse(c.answer));
        else
            failing("/base/digitax/business/integration/getStatus", "Tax link is down");
        EXPECT_EQ(pavu_test::await(isEtimsEnabled(*api)), c.enabled);
        EXPECT_EQ(transferStockToastText(), c.answer ? QString() : QStringLiteral("Tax link is down"));
    }
    // the bloc keeps its switch off when the status cannot be read
    open(kInvoiceApprovedForeign);
    settle();
    // The failure set by the last case is still in force, since nothing cleared it. Moving that
    // row up would change what this part tests.
    EXPECT_FALSE(bloc->state().showEtims);
    EXPECT_FALSE(bloc->state().loading);
}

// The same kind of failure has a different result depending on the request it hits: the invoice
// read keeps the state loading, while the relations read leaves an empty list beside a loaded
// invoice.
TEST_F(InvoiceDetailBlocTest, FailedLoadsStayLoadingOrLeaveForAMissingInvoice) {
    failing(kInvoiceInfoPath, "Invoice is locked");
    open(kInvoiceApprovedForeign);
    settle();
    EXPECT_TRUE(bloc->state().loading);
    EXPECT_FALSE(bloc->state().data);
    EXPECT_EQ(transferStockToastText(), "Invoice is locked");
    // The relations arrive although the invoice failed, so the one load doesn't wait for the other
    // to succeed.
    EXPECT_EQ(bloc->state().relationList.size(), 3u);
    EXPECT_EQ(topRoute(), kInvoiceDetailRouteName);

    // a missing invoice on the relations is only a toast
    server.clearFaults();
    failing("/business/fnSaleOrderInvoice/relationList", "The invoice does not exist", kDocumentNotFoundCode);
    open(kInvoiceApprovedForeign);
    settle();
    EXPECT_TRUE(bloc->state().relationList.empty());
    EXPECT_FALSE(bloc->state().loading);
    EXPECT_EQ(transferStockToastText(), "The invoice does not exist");
    EXPECT_EQ(topRoute(), kInvoiceDetailRouteName);
    EXPECT_EQ(listRefreshed, 0);

    // on the invoice it leaves the page through the recovery
    server.clearFaults();
    failing(kInvoiceInfoPath, "The invoice does not exist", kDocumentNotFoundCode);
    open(kInvoiceApprovedForeign);
    settle();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceListRouteName; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return listRefreshed == 1; }));  // the bus delivers later
    // Leaving the page doesn't end the loading state, so no loaded state without an invoice is
    // ever shown on the way out.
    EXPECT_TRUE(bloc->state().loading);
}

TEST_F(InvoiceDetailBlocTest, TheEditorsRefreshReloadsOnlyThisInvoice) {
    openLoaded(kInvoiceApprovedForeign);
    // The other invoice's event goes first. A bloc that ignored the id would read twice, and the
    // count taken again after settling would be 2.
    core_module::EventHub::fire(InvoiceDetailRefreshEvent{kInvoicePending});
    core_module::EventHub::fire(InvoiceDetailRefreshEvent{kInvoiceApprovedForeign});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
    settle();
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(requestsTo(kInvoiceInfoPath)[0].query.at("id"), "7214");
    // This refresh reads the invoice alone. The receipt event in the next test reads the relations
    // as well.
    EXPECT_TRUE(requestsTo("/business/fnSaleOrderInvoice/relationList").empty());
    EXPECT_FALSE(bloc->state().loading);
    bloc->close();
    core_module::EventHub::fire(InvoiceDetailRefreshEvent{kInvoiceApprovedForeign});  // closed: not heard
    // The hub delivers later, so the queue has to be drained before the count is read. Otherwise
    // it would be unchanged merely because the event was still waiting.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(loads(), 1u);
}

TEST_F(InvoiceDetailBlocTest, AReceiptSavedOrMovedReloadsTheInvoiceAndItsRelations) {
    // what is received and due is the server's after a receipt against the invoice
    openLoaded(kInvoiceApprovedForeign);
    // Taken as a baseline, so the wait below asks for one more relations read whatever the opening
    // load left.
    const std::size_t relations = requestsTo("/business/fnSaleOrderInvoice/relationList").size();
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    // The two reads are separate requests, so both have to be seen before settling.
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        return loads() == 1 &&
               requestsTo("/business/fnSaleOrderInvoice/relationList").size() == relations + 1;
    }));
    settle();
    EXPECT_EQ(requestsTo(kInvoiceInfoPath)[0].query.at("id"), "7214");
    EXPECT_FALSE(bloc->state().loading);
    bloc->close();
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});  // closed: not heard
    pavu_test::drainPostedEvents();
    EXPECT_EQ(loads(), 1u);
}

TEST_F(InvoiceDetailBlocTest, EachActionSendsItsBodyThenReloadsOrLeaves) {
    // revoking never asks the credit check, even for a customer over a hard limit
    failing(kInvoiceCheckPath, "Over the hard limit", "400005300");
    // One row is one action: the event to add, the path and body it must send, and what follows. A
    // row either reloads the invoice or leaves the page, never both.
    struct Case {
        const char* name;
        int64_t invoice;
        InvoiceDetailEvent event;
        const char* path;
        const char* body;
        bool reloads;  // else the page is left
        // How many InvoiceListRefreshEvents must arrive. Pushing to eTIMS is the one row that
        // expects none.
        int listEvents;
    };
    const Case cases[] = {
        {"revoke", kInvoiceApprovedForeign, InvoiceDetailRevokeApproval{}, kInvoiceExaminePath,
         R"({"id":[7214],"changeStatus":0})", true, 1},
        {"push", kInvoiceApprovedForeign, InvoiceDetailPushEtims{}, "/business/fnSaleOrderInvoice/pushEtims",
         R"({"id":[7214]})", true, 0},
        {"void", kInvoiceApprovedForeign, InvoiceDetailVoid{QStringLiteral("Wrong customer")},
         "/business/fnSaleOrderInvoice/invalid", R"({"id":[7214],"type":"Wrong customer"})", false, 1},
        {"void without a reason", kInvoiceApprovedForeign, InvoiceDetailVoid{},
         "/business/fnSaleOrderInvoice/invalid", R"({"id":[7214],"type":""})", false, 1},
        {"delete", kInvoiceVoidedSeed, InvoiceDetailDelete{}, "/business/fnSaleOrderInvoice/destroy",
         R"({"id":[7204]})", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A void or a delete ends on the invoice list. The next case needs a detail route on top
        // again, or there would be nothing for it to leave: "void without a reason" follows "void"
        // and so gets a fresh one.
        if (topRoute() != kInvoiceDetailRouteName) (void)navigator->push(invoiceDetailRoute(c.invoice));
        openLoaded(c.invoice);
        bloc->add(c.event);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo(c.path).size() == 1; }));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Operation successful"; }));
        settle();
        // The expected text is parsed and dumped again, so its spacing is free, but ordered_json
        // keeps the key order and that has to match.
        EXPECT_EQ(bodyOf(requestsTo(c.path)[0]).dump(), Json::parse(c.body).dump());
        EXPECT_TRUE(requestsTo(kInvoiceCheckPath).empty());
        EXPECT_EQ(loads(), c.reloads ? 1u : 0u);
        EXPECT_EQ(topRoute(), c.reloads ? kInvoiceDetailRouteName : kInvoiceListRouteName);
        // the refresh reaches its listeners a turn after it was fired
        EXPECT_TRUE(pavu_test::spinUntil([&] { return listRefreshed == c.listEvents; })) << listRefreshed;
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    }
}

// Approval runs in steps: the credit check, a question if a limit is exceeded, the examine
// request, then the reload. The test stops it at each point where it can stop and looks for the
// examine request.
TEST_F(InvoiceDetailBlocTest, ApprovingAsksTheCreditCheckFirst) {
    // the seed passes the pending invoice's check
    openLoaded(kInvoicePending);
    bloc->add(InvoiceDetailApproved{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
    settle();
    ASSERT_EQ(requestsTo(kInvoiceCheckPath).size(), 1u);
    // The check's body comes from the loaded invoice. The total travels as the text "1250.50", so
    // its last zero is kept.
    EXPECT_EQ(
        bodyOf(requestsTo(kInvoiceCheckPath)[0]).dump(),
        R"({"customerId":30401,"id":7201,"number":"INV20261207201","total":"1250.50","remind":1,"limitType":3})");
    EXPECT_EQ(bodyOf(requestsTo(kInvoiceExaminePath).at(0)).dump(), R"({"id":[7201],"changeStatus":1})");
    EXPECT_EQ(transferStockToastText(), "Operation successful");
    EXPECT_EQ(listRefreshed, 1);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // an exceeded limit asks: Cancel sends nothing
    openLoaded(kInvoiceApprovedForeign);
    // This invoice is approved already, yet the event still runs the check. The bloc goes by the
    // event, and the status is weighed where the page decides which actions to offer.
    bloc->add(InvoiceDetailApproved{});
    clickIn(waitDialog(), "cancel");
    settle();
    EXPECT_EQ(requestsTo(kInvoiceCheckPath).size(), 1u);
    EXPECT_TRUE(requestsTo(kInvoiceExaminePath).empty());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // Proceed approves
    bloc->add(InvoiceDetailApproved{});
    clickIn(waitDialog(), "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
    settle();
    // This one request is the base for the last check of the test: the requests aren't cleared
    // again, so a count still at 1 there proves that neither failed check led to an approval.
    EXPECT_EQ(requestsTo(kInvoiceExaminePath).size(), 1u);

    // the hard limit shows only its dialog; any other failure of the check is a toast
    failing(kInvoiceCheckPath, "Over the hard limit", "400005300");
    // Drops the text of the approval just made, or the empty toast expected below would read the
    // old message.
    clearToast();
    bloc->add(InvoiceDetailApproved{});
    auto* refusal = waitDialog();
    // Settles while the dialog is still open, so the handler must not wait for the refusal to be
    // closed.
    settle();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(transferStockToastText(), "");
    clickIn(refusal, "confirm");
    // The old dialog has to be gone before the next approval, so that it isn't taken for a new
    // one.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    server.clearFaults();
    failing(kInvoiceCheckPath, "Check is down");
    bloc->add(InvoiceDetailApproved{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Check is down"; }));
    settle();
    EXPECT_EQ(requestsTo(kInvoiceExaminePath).size(), 1u);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(InvoiceDetailBlocTest, AFailedActionIsAToastOrLeavesForAMissingInvoice) {
    openLoaded(kInvoiceApprovedForeign);
    // A copy, not a reference: the comparison after the failure needs the state as it was before
    // the push.
    const auto before = bloc->state();
    failing("/business/fnSaleOrderInvoice/pushEtims", "KRA is down");
    bloc->add(InvoiceDetailPushEtims{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "KRA is down"; }));
    settle();
    // A failed push changes nothing in the state and reads nothing again. The toast is its whole
    // effect.
    EXPECT_EQ(bloc->state(), before);
    EXPECT_EQ(loads(), 0u);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    failing(kInvoiceExaminePath, "Already gone", kDocumentNotFoundCode);
    bloc->add(InvoiceDetailRevokeApproval{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Already gone"; }));
    settle();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceListRouteName; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return listRefreshed == 1; }));  // the recovery's own
    // Leaving takes the place of the reload, so the missing invoice isn't asked for once more.
    EXPECT_EQ(loads(), 0u);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

}  // namespace
}  // namespace erp_module::test
