// The invoice editor's bloc against tools/devserver: the loads of a saved and of a prepared
// invoice, the form and amount handlers, the save's checks, body, approval and navigation, and
// that one editor never makes two invoices.

#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/invoice/bloc/invoice_detail_refresh_event.h"
#include "erp_module/src/invoice/bloc/invoice_edit_bloc.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/test/erp_build_answer_fixture.h"
#include "erp_module/test/erp_invoice_edit_fixture.h"
#include "erp_module/test/erp_request_id_check.h"
#include "tests/support/await_task.h"
#include "zq_http_kit/src/api_error.h"

#include <QTimeZone>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

// Seeded ids that the tests open through InvoiceEditIdParams. The expected numbers, dates, rates
// and amounts further down are tied to what the seed holds under them, so a change in the seed has
// to be followed here.
constexpr int64_t kInvoiceEditDraft = 7240;    // KES, prices without tax, 14 days, two lines
constexpr int64_t kInvoiceEditForeign = 7241;  // USD at 1 per 3 units, prices with tax, adjustment 5
constexpr int64_t kInvoiceEditUndated = 7242;  // its time does not parse, no terms, no eTIMS type
// Written without the "/api" prefix, as requestsTo and failing take it. A fault handed straight to
// server.addFault needs the prefix put in front, as the tests with a lost or a held answer do.
constexpr const char* kInvoiceSavePath = "/business/fnSaleOrderInvoice/save";

// Holds one editor bloc at a time and records which invoices were announced as changed. A test
// opens the editor with open or openLoaded, sends events to it, and then reads the bloc's state,
// the requests the server received, the toast and the route stack.
class InvoiceEditBlocTest : public InvoiceDetailTest {
protected:
    // The listener stores the id of the event and not just a count, so a test can tell which
    // invoice's detail page was told to reload.
    void SetUp() override {
        InvoiceDetailTest::SetUp();
        detailRefreshes = core_module::EventHub::on<InvoiceDetailRefreshEvent>().listen(
            [this](const InvoiceDetailRefreshEvent& e) { detailRefreshed.push_back(e.id); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is cancelled before anything is taken down.
        // The bloc is then closed and destroyed while the base fixture still stands, because its
        // handlers work with what that fixture set up.
        detailRefreshes.cancel();
        if (bloc) bloc->close();
        bloc.reset();
        // Keeps the configuration that approvingAutomatically registers from reaching the next
        // test, where a save would otherwise approve its invoice too.
        core_module::DI::unregister<RemoteConfigManager>();
        InvoiceDetailTest::TearDown();
    }
    // Replaces the current editor, closing the old bloc first so it takes no further part. It
    // returns without waiting for the load: right after it the state is still loading, and a test
    // that needs the loaded invoice has to call settle.
    void open(InvoiceEditParams params) {
        if (bloc) bloc->close();
        bloc = std::make_unique<InvoiceEditBloc>(std::move(params));
        bloc->add(InvoiceEditInitial{});
    }
    // Waits until no event handler of the bloc is running, which covers the requests those
    // handlers wait for. The assertion sits in a helper, so when the wait runs out it ends this
    // helper and marks the test failed, but the test's next lines still run.
    void settle() const {
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *bloc->runningHandlers() == 0; }));
    }
    // Opens an invoice, insists that it loaded, and then wipes the traces of the load: recorded
    // requests, toast and list refresh count. What a test finds there afterwards comes from its
    // own events, so it can use at(0) or compare a count. It leaves detailRefreshed alone.
    void openLoaded(InvoiceEditParams params) {
        open(std::move(params));
        settle();
        ASSERT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::success);
        server.clearRequests();
        clearToast();
        listRefreshed = 0;
    }
    // What a prepared invoice lacks while the seed's eTIMS is on.
    void choosingCash() {
        // With eTIMS on and no payment type, a save stops at "Please select eTIMS payment type"
        // and sends nothing. Tests that want to get past that check with a prepared invoice call
        // this first.
        bloc->add(InvoiceEditModifyEtimsPayment{EtimsPaymentEntity{.code = "01", .codeName = "CASH"}});
    }
    // Fits saves that finish by themselves. When a save waits for a dialog or for a held answer
    // its handler keeps running and settle would run out of time, so those tests add
    // InvoiceEditSave directly and settle after they have clicked or released.
    void save() {
        bloc->add(InvoiceEditSave{});
        settle();
    }
    // Gives the newest save when several went out, and a null value when none did. Calling at() on
    // that null throws, so a missing save shows up as a failure and not as an empty form.
    Json lastSaveBody() const {
        const auto saves = requestsTo(kInvoiceSavePath);
        return saves.empty() ? Json() : Json::parse(saves.back().body);
    }
    // The seed's business configuration with the sale invoice's automatic approval on.
    void approvingAutomatically() {
        // The answer set here is dropped by server.clearFaults, so a test that clears faults
        // halfway has to call this helper again.
        answering("/base/businessConfig/getBusinessConfigAll",
                  Json{{"appShowTax", 1}, {"billAutoAudit", 1}, {"documentMaskSales", 3}});
        // held loaded, so a save never reads it before the bloc's own refresh has come back
        auto config = std::make_shared<RemoteConfigManager>();
        ASSERT_TRUE(pavu_test::await(config->refreshBusinessConfig()).isRight());
        core_module::DI::registerSingleton<RemoteConfigManager>(config);
    }

    std::unique_ptr<InvoiceEditBloc> bloc;
    core_module::StreamSubscription detailRefreshes;
    // Collects ids over the whole test in the order the events arrive. An empty list therefore
    // means that no detail refresh was heard since SetUp.
    std::vector<int64_t> detailRefreshed;
};

// Pins the whole text, so a field that is added, renamed or moved has to be changed here as well.
// An unset optional prints as null, while an empty invoice number or note leaves nothing after the
// colon.
TEST(InvoiceEditState, TheTextFormListsEveryFieldInOrder) {
    EXPECT_EQ(
        InvoiceEditState{}.toString(),
        "InvoiceEditState(pageStatus: DataLoadingStatus.initial, data: null, invoiceNo: , invoiceDate: null, "
        "dueDate: null, customer: null, currency: null, salesperson: null, paymentTerms: null, note: , "
        "errorMessage: null, skuList: [], staticList: [], includeTaxGoods: true, etimsPayment: null, "
        "showEtims: false)");
    InvoiceEditState loaded;
    loaded.pageStatus = core_module::DataLoadingStatus::success;
    loaded.invoiceNo = "INV-1";
    // Midnight still prints in full, down to the milliseconds, as the expected text below shows.
    loaded.invoiceDate = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    loaded.skuList = {SkuItem{}, SkuItem{}};
    EXPECT_TRUE(loaded.toString().startsWith(QStringLiteral(
        "InvoiceEditState(pageStatus: DataLoadingStatus.success, data: null, invoiceNo: INV-1, "
        "invoiceDate: 2026-12-10 00:00:00.000, ")));
    // Lines are not spelled out in the text. Two items give the same placeholder twice, so the
    // text tells how many lines there are but not what they hold.
    EXPECT_TRUE(loaded.toString().contains(
        QStringLiteral("skuList: [Instance of 'SkuItem', Instance of 'SkuItem']")));
}

// The alternative that params() returns decides how the editor loads: an id reads a saved invoice
// from the server, while a prepared invoice is taken from the arguments and has no id yet.
TEST(InvoiceEditRouteArgs, WhatTheDetailPagesPushBecomesTheEditorsParams) {
    InvoiceEditRouteArgs edit;  // the invoice detail's "Edit"
    edit.editId = 7240;
    const auto editing = edit.params();
    ASSERT_TRUE(std::holds_alternative<InvoiceEditIdParams>(editing));
    EXPECT_EQ(std::get<InvoiceEditIdParams>(editing).id, 7240);
    InvoiceEditRouteArgs create;  // the sales order's and the delivery's invoice action
    create.fromOrder = invoiceEditPrepared();
    const auto creating = create.params();
    ASSERT_TRUE(std::holds_alternative<InvoiceEditFromOrderParams>(creating));
    EXPECT_EQ(std::get<InvoiceEditFromOrderParams>(creating).invoiceInfo.info->size(), 2u);
}

// Runs three saved invoices through the same load, one after the other in the same fixture, so it
// also shows that nothing of the previous invoice stays behind when the next one is opened.
TEST_F(InvoiceEditBlocTest, ASavedInvoiceLoadsIntoTheEditor) {
    struct Case {
        int64_t id;
        std::string number;
        std::optional<QDateTime> date;
        std::optional<QDateTime> due;
        // The rate is compared as decimal text, digit for digit. One per three units becomes 1/3
        // written out to a fixed length, so a change in the precision of the division shows up
        // here.
        std::string rate;
        std::optional<std::string> currency;
        bool includeTax;
        std::size_t lines;
        std::string adjustment;
        std::optional<std::string> etims;
    };
    // The 14 days are counted from this date, giving 24 December 2026 as the due date. The undated
    // invoice has neither a date nor terms to count from, so both of its dates stay unset.
    const QDateTime tenth(QDate(2026, 12, 10), QTime(0, 0));
    const Case cases[] = {
        {kInvoiceEditDraft, "INV20261207240", tenth, tenth.addDays(14), "1", "KES", false, 2, "0", "01"},
        {kInvoiceEditForeign, "INV20261207241", tenth, tenth.addDays(14),
         "0.333333333333333333333333333333333333", "USD", true, 1, "5", "01"},
        {kInvoiceEditUndated, "INV20261207242", std::nullopt, std::nullopt, "1", "KES", false, 1, "0",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        open(InvoiceEditIdParams{c.id});
        // Read before settle on purpose: the initial event has already switched the page to
        // loading by the time add returns.
        EXPECT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::loading);
        settle();
        const auto& state = bloc->state();
        EXPECT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
        ASSERT_TRUE(state.data && state.data->form);
        EXPECT_EQ(state.data->form->id, c.id);
        EXPECT_EQ(state.invoiceNo, c.number);
        EXPECT_EQ(state.invoiceDate, c.date);
        EXPECT_EQ(state.dueDate, c.due);
        // A saved invoice keeps its own rate as a custom one. With another kind of rate in the
        // variant get_if returns null, hence the assertion before the rate is read.
        const auto* rate = std::get_if<ExChangeRateCustomOperation>(&bloc->aggregate().rateOperation);
        ASSERT_TRUE(rate);
        EXPECT_EQ(rate->rate, c.rate);
        ASSERT_TRUE(state.customer);
        EXPECT_EQ(state.customer->name, "Tumaini Stores");  // read again from the server
        EXPECT_EQ(state.note, "Deliver to the back door");
        EXPECT_EQ(state.currency ? std::optional(state.currency->currencyCode) : std::nullopt, c.currency);
        ASSERT_TRUE(state.salesperson);
        EXPECT_EQ(state.salesperson->name, "Peter Kamau");
        EXPECT_EQ(state.includeTaxGoods, c.includeTax);
        EXPECT_EQ(state.skuList.size(), c.lines);
        EXPECT_EQ(bloc->aggregate().adjustment(), c.adjustment);
        EXPECT_EQ(state.etimsPayment ? state.etimsPayment->code : std::nullopt, c.etims);
        EXPECT_TRUE(state.showEtims);  // the etims status ran beside the load
        EXPECT_FALSE(state.staticList.empty());
    }
    // The bloc still holds the last case of the table here, the invoice without terms. The draft
    // is opened again below to show the opposite, terms that are found and named.
    EXPECT_EQ(bloc->state().paymentTerms, std::nullopt);
    // its attachments are in the picker, so that a save keeps them
    EXPECT_EQ(bloc->filePickerController()->uploadedUrls(),
              QStringList{QStringLiteral("https://files.example.test/dn.pdf")});
    open(InvoiceEditIdParams{kInvoiceEditDraft});
    settle();
    ASSERT_TRUE(bloc->state().paymentTerms);
    EXPECT_EQ(bloc->state().paymentTerms->name, "14 days");
}

// The customer read only refreshes what the form already carries, so an ordinary failure of it
// does not fail the page: the load ends in success with the form's customer 30501, and the message
// goes to a toast.
TEST_F(InvoiceEditBlocTest, AFailedCustomerReadFallsBackToTheFormsCustomerWithAToast) {
    failing("/base/customer/info", "Customer is locked");
    open(InvoiceEditIdParams{kInvoiceEditDraft});
    settle();
    EXPECT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::success);
    ASSERT_TRUE(bloc->state().customer);
    EXPECT_EQ(bloc->state().customer->id, 30501);
    EXPECT_EQ(transferStockToastText(), QStringLiteral("Customer is locked"));
}

// Sets two outcomes apart. An ordinary error of the invoice read puts the page into failure with
// the server's message; an answer saying that the document does not exist closes the editor and
// refreshes the list, whether it came for the invoice or for its customer.
TEST_F(InvoiceEditBlocTest, AFailedOrMissingInvoiceStopsTheLoad) {
    failing(kInvoiceInfoPath, "Server busy");
    open(InvoiceEditIdParams{kInvoiceEditDraft});
    settle();
    EXPECT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, QStringLiteral("Server busy"));

    struct Case {
        const char* name;
        const char* path;
    };
    for (const Case c :
         {Case{"the invoice", kInvoiceInfoPath}, Case{"its customer", "/base/customer/info"}}) {
        SCOPED_TRACE(c.name);
        // The fault on the invoice read would otherwise stay in force, and the customer case would
        // stop at the invoice before it ever asked for the customer. The two routes pushed next
        // give the editor something to close.
        server.clearFaults();
        (void)navigator->push(invoiceDetailRoute(kInvoiceEditDraft));
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kInvoiceEditRouteName)));
        listRefreshed = 0;
        // The code in the last argument is what makes the difference from the failure above: the
        // load does not end in a failure state, and the page is left instead.
        failing(c.path, "Document does not exist", "400000361");
        open(InvoiceEditIdParams{kInvoiceEditDraft});
        settle();
        EXPECT_EQ(bloc->state().pageStatus,
                  core_module::DataLoadingStatus::loading);  // nothing more was emitted
        EXPECT_TRUE(pavu_test::spinUntil([&] { return listRefreshed == 1; }));
        // Just the editor is closed and the detail page beneath it stays. A successful save of an
        // edited invoice goes one page further back, to the list.
        EXPECT_EQ(topRoute(), QString::fromLatin1(kInvoiceDetailRouteName));
    }
}

TEST_F(InvoiceEditBlocTest, APreparedInvoiceNeverTakesAnotherSalespersonThanTheOrders) {
    struct Case {
        const char* name;
        const char* people;  // the prepared form's salesperson keys
        std::optional<std::string> shown;
    };
    // In the first case nobody in the picker's answer has id 17, so the person written in the form
    // is kept and not swapped for somebody from the answer. In the second case id 89 is found, and
    // the answer's full name replaces the form's "B. Mwangi".
    const Case cases[] = {
        {"named by the order, not in the answer",
         R"({"peopleId": 17, "peopleData": {"id": 17, "name": "Peter Kamau"}})", "Peter Kamau"},
        {"in the answer", R"({"peopleId": 89, "peopleData": {"id": 89, "name": "B. Mwangi"}})",
         "Brian Mwangi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going through the text form gives an ordered JSON copy that can be edited key by key.
        // The keys other than the salesperson's stay as the fixture prepared them.
        auto json = Json::parse(invoiceEditPrepared().toJson().dump());
        json["form"].erase("peopleData");
        json["form"].update(Json::parse(c.people));
        open(InvoiceEditFromOrderParams{InvoiceInfoEntity::fromJson(json)});
        settle();
        const auto& state = bloc->state();
        ASSERT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
        EXPECT_EQ(state.salesperson ? std::optional<std::string>(state.salesperson->name) : std::nullopt,
                  c.shown);
    }
}

// A prepared invoice mixes sources: the number comes from the server, the date is today, the terms
// come from the customer, and the salesperson, note, lines and adjustment come from the order.
TEST_F(InvoiceEditBlocTest, APreparedInvoiceLoadsForItsCustomer) {
    open(InvoiceEditFromOrderParams{invoiceEditPrepared()});
    settle();
    const auto& state = bloc->state();
    EXPECT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
    // The expected number is asked from the server after the load, so this also requires that
    // opening the editor does not use a number up.
    EXPECT_EQ(state.invoiceNo, server.nextDocumentNumber("sale_order_invoice").value());
    EXPECT_EQ(requestsTo("/system/numberRule/getNextNumberByModule").at(0).query.at("module"),
              "sale_order_invoice");
    EXPECT_EQ(state.invoiceDate, QDate::currentDate().startOfDay());
    ASSERT_TRUE(state.customer);
    EXPECT_EQ(state.customer->name, "Baraka Traders");
    ASSERT_TRUE(state.paymentTerms);  // the customer's terms, not the form's
    EXPECT_EQ(state.paymentTerms->id, 3);
    ASSERT_TRUE(state.salesperson);
    // the order's own salesperson, though the picker's answer starts with another
    EXPECT_EQ(state.salesperson->id, 89);
    EXPECT_EQ(state.salesperson->name, "Brian Mwangi");
    EXPECT_EQ(Json::parse(requestsTo("/user/salesman/personElect").at(0).body).value("id", Json()), 89);
    EXPECT_EQ(state.etimsPayment, std::nullopt);
    EXPECT_EQ(state.note, "From SO2612000001");
    EXPECT_EQ(state.skuList.size(), 2u);
    EXPECT_EQ(bloc->aggregate().adjustment(), "10");
    EXPECT_TRUE(state.hasSourceLines());

    // A number that cannot be fetched does not stop the load. The editor opens with an empty
    // number and a toast, and the user can type one; a save with the number left blank is stopped
    // by its own check.
    failing("/system/numberRule/getNextNumberByModule", "No number rule");
    open(InvoiceEditFromOrderParams{invoiceEditPrepared()});
    settle();
    EXPECT_EQ(bloc->state().pageStatus, core_module::DataLoadingStatus::success);
    EXPECT_EQ(bloc->state().invoiceNo, "");
    EXPECT_EQ(transferStockToastText(), QStringLiteral("No number rule"));
}

TEST_F(InvoiceEditBlocTest, APreparedInvoiceTakesTheTermsTheCustomerIsSavedWithFromAListOfAll) {
    // the customer saved with 60 days; the terms asked by its id: the server's one term, or a back end
    // that lists every term, 30 days first
    auto customer = Json::parse(R"({"id": 30402, "name": "Baraka Traders", "paybackPeriodConfigId": 4,
                                    "paybackPeriodConfigName": "60 days"})");
    const auto every = Json::parse(R"([{"id": 3, "name": "30 days", "daysNumber": 30, "type": 1},
                                       {"id": 4, "name": "60 days", "daysNumber": 60, "type": 1}])");
    // The list of all terms starts with 30 days, so code that took the first entry would pass the
    // first round and fail the second with id 3. The terms have to be picked by the customer's id
    // 4.
    for (const bool listsEvery : {false, true}) {
        SCOPED_TRACE(listsEvery ? "every term" : "the term asked for");
        server.clearFaults();
        devserver::Fault fault;
        // Faults given to the server directly take the full path with "/api" and a whole answer,
        // so the success code and message are wrapped around the customer by hand.
        fault.path = "/api/base/customer/info";
        fault.body =
            Json{{"code", zq_http_kit::kSuccessCode}, {"message", "success"}, {"info", customer}}.dump();
        server.addFault(fault);
        if (listsEvery) {
            devserver::Fault terms;
            terms.path = "/api/base/paybackPeriod/list";
            terms.body =
                Json{{"code", zq_http_kit::kSuccessCode}, {"message", "success"}, {"info", every}}.dump();
            server.addFault(terms);
        }
        open(InvoiceEditFromOrderParams{invoiceEditPrepared()});
        settle();
        const auto& state = bloc->state();
        ASSERT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
        ASSERT_TRUE(state.paymentTerms);
        EXPECT_EQ(state.paymentTerms->id, 4);
        EXPECT_EQ(state.paymentTerms->name, "60 days");
        EXPECT_EQ(state.paymentTerms->daysNumber, 60);
    }
}

// These events are handled before add returns, so the state is checked right after each one
// without settle. The steps build on each other: the date, the quantities and the adjustment set
// early on enter the later amounts.
TEST_F(InvoiceEditBlocTest, FormAndAmountHandlersMirrorTheAggregate) {
    openLoaded(InvoiceEditIdParams{kInvoiceEditDraft});
    // A function and not a stored reference, so that each check reads the state as it is at that
    // moment.
    const auto& state = [&]() -> const InvoiceEditState& { return bloc->state(); };
    // One event serves several text fields and names its target by a member pointer. The text is
    // kept as typed, blanks included, so that typing is not disturbed; the save trims the number
    // when it builds the body.
    bloc->add(InvoiceEditFieldChanged{&InvoiceAggregate::invoiceNo, " INV-9 "});
    EXPECT_EQ(state().invoiceNo, " INV-9 ");
    // The time of day is dropped, 15:30 becoming 00:00, and the due date moves along with the
    // 14-day terms: 20 December plus 14 days is 3 January 2027.
    bloc->add(InvoiceEditInvoiceDateChanged{QDateTime(QDate(2026, 12, 20), QTime(15, 30))});
    EXPECT_EQ(state().invoiceDate, QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    EXPECT_EQ(state().dueDate, QDateTime(QDate(2027, 1, 3), QTime(0, 0)));
    // Terms of type 2 do not count days but run to the end of the invoice date's month, here to
    // the last second of 31 December, even though the invoice itself is dated the 20th.
    bloc->add(InvoiceEditPaymentTermsChanged{PaybackPeriodEntity{.id = 9, .name = "Month end", .type = 2}});
    EXPECT_EQ(state().dueDate, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));

    // 1200 + 800 without tax, 16 % on top: 2320 before adjustment
    bloc->add(InvoiceEditModifyAdjustment{"5000"});
    EXPECT_EQ(bloc->aggregate().adjustment(), "2320");
    bloc->add(InvoiceEditModifyAdjustment{"20"});
    EXPECT_EQ(bloc->aggregate().totalAmount(), "2300");

    SkuItem edited = state().skuList.at(0);
    edited.quantity = core_module::QuantityElement::from("10");
    // Index 5 is past the two lines, so the event is ignored and the quantity stays 12. The same
    // item sent to index 0 takes effect: 10 x 100 + 800 gives the subtotal of 1800.
    bloc->add(InvoiceEditModifySkuItem{5, edited});
    EXPECT_EQ(state().skuList.at(0).quantity, core_module::QuantityElement::from("12"));
    bloc->add(InvoiceEditModifySkuItem{0, edited});
    EXPECT_EQ(state().skuList.at(0).quantity, core_module::QuantityElement::from("10"));
    EXPECT_EQ(bloc->aggregate().subTotalAmount(), "1800");

    // At this point 1800 plus 16 % tax is 2088, less the adjustment of 20 makes 2068. Once prices
    // include tax nothing is added on top, and the total drops to 1800 - 20 = 1780.
    const std::string before = bloc->aggregate().totalAmount();
    bloc->add(InvoiceEditModifyIncludeTax{true});
    EXPECT_TRUE(state().includeTaxGoods);
    EXPECT_EQ(state().skuList.at(0).price.price, "100");  // unit prices stay
    EXPECT_NE(bloc->aggregate().totalAmount(), before);
    EXPECT_EQ(bloc->aggregate().totalAmount(), "1780");  // the subtotal less the adjustment

    // The line to remove is named by the item itself and not by an index. When it is the last one
    // left the event changes nothing but the toast, since an invoice has to keep at least one
    // line.
    bloc->add(InvoiceEditRemoveSkuItem{state().skuList.at(1)});
    EXPECT_EQ(state().skuList.size(), 1u);
    bloc->add(InvoiceEditRemoveSkuItem{state().skuList.at(0)});
    EXPECT_EQ(state().skuList.size(), 1u);
    EXPECT_EQ(transferStockToastText(), QStringLiteral("The last product cannot be deleted"));
}

TEST_F(InvoiceEditBlocTest, CurrencyAndRateChangesReprice) {
    openLoaded(InvoiceEditIdParams{kInvoiceEditDraft});
    const auto price = [&](std::size_t i) { return bloc->state().skuList.at(i).price.price; };
    // a customer in USD: its latest rate 129.35 re-prices from the base prices
    CustomerEntity dollars{.id = 30402, .name = "Baraka Traders"};
    dollars.currencyDTO = CurrencyEntity{.id = 840, .currencySymbol = "$", .currencyCode = "USD"};
    // Choosing a customer also brings in the customer's currency. The rate for it is read from the
    // server, so the new prices are there only after settle: 100 / 129.35 is 0.77309625 at eight
    // decimals.
    bloc->add(InvoiceEditCustomerChanged{dollars});
    settle();
    EXPECT_EQ(requestsTo("/base/exchangeRate/getLastNewExchangeRate").at(0).query.at("currencyId"), "840");
    EXPECT_EQ(bloc->state().currency->currencyCode, "USD");
    EXPECT_EQ(price(0), "0.77309625");
    // the same currency again leaves prices alone
    server.clearRequests();
    // The currency does not change this time, so no rate is read and no price is recalculated.
    // Without that rule, choosing the same customer again would overwrite prices the user had
    // typed.
    bloc->add(InvoiceEditCustomerChanged{dollars});
    settle();
    EXPECT_TRUE(requestsTo("/base/exchangeRate/getLastNewExchangeRate").empty());
    EXPECT_EQ(price(0), "0.77309625");

    // a typed rate always keeps prices
    bloc->add(InvoiceEditUpdateCurrencyAmount{ExChangeRateCustomOperation{.rate = "2"}, false});
    // The shown price stays and the base price follows: 0.77309625 x 2 is the modifyPrice of
    // 1.5461925.
    settle();
    EXPECT_EQ(price(0), "0.77309625");
    EXPECT_EQ(bloc->state().skuList.at(0).modifyPrice, "1.5461925");

    // a failed rate read re-prices with the rate in force
    failing("/base/exchangeRate/getLastNewExchangeRate", "Rate unknown");
    // The currency changes even though its rate could not be read. The new price starts from the
    // seller price of 100 and not from the price shown before, so earlier conversions and their
    // rounding do not pile up.
    bloc->add(InvoiceEditDidSelectCurrency{CurrencyEntity{.id = 826, .currencyCode = "GBP"}, false});
    settle();
    EXPECT_EQ(transferStockToastText(), QStringLiteral("Rate unknown"));
    EXPECT_EQ(bloc->state().currency->currencyCode, "GBP");
    EXPECT_EQ(price(0), "50");  // seller price 100 at the typed rate 2
}

// Each case repairs what stopped the one before it, on the same bloc: first the date, then the
// number, leaving the payment type. The cases therefore depend on their order, and an added check
// belongs at its own place in the table.
TEST_F(InvoiceEditBlocTest, TheChecksStopTheSaveInTheirOrder) {
    openLoaded(InvoiceEditIdParams{kInvoiceEditUndated});
    struct Case {
        const char* name;
        std::function<void()> change;
        QString toast;
    };
    const Case cases[] = {
        {"no date", [] {}, QStringLiteral("Please select start date")},
        {"a blank number",
         [&] {
             bloc->add(InvoiceEditInvoiceDateChanged{QDateTime::currentDateTime()});
             bloc->add(InvoiceEditFieldChanged{&InvoiceAggregate::invoiceNo, "   "});
         },
         QStringLiteral("Please enter invoice number")},
        {"no eTIMS payment type while eTIMS is on",
         [&] {
             bloc->add(InvoiceEditFieldChanged{&InvoiceAggregate::invoiceNo, "INV-1"});
         },
         QStringLiteral("Please select eTIMS payment type")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearToast();
        c.change();
        save();
        EXPECT_EQ(transferStockToastText(), c.toast);
        // The checks run before the credit check, so a form that is not filled in costs no request
        // at all.
        EXPECT_TRUE(requestsTo(kInvoiceCheckPath).empty());
        EXPECT_TRUE(requestsTo(kInvoiceSavePath).empty());
    }
    // without a customer the first check stops it
    open(InvoiceEditFromOrderParams{InvoiceInfoEntity{}});
    settle();
    // Removes what the load of the empty invoice may have left, so that the toast read below
    // belongs to the save. The customer is asked for although the date and the number have checks
    // of their own, which shows that its check comes first.
    clearToast();
    save();
    EXPECT_EQ(transferStockToastText(), QStringLiteral("Please select a customer"));

    // with eTIMS off the payment type is not asked for
    answering("/base/digitax/business/integration/getStatus", Json(0));
    // The eTIMS status is read while an invoice loads, so the editor is opened again for the new
    // answer to count. This invoice has no payment type, and with a date filled in its save now
    // goes through.
    openLoaded(InvoiceEditIdParams{kInvoiceEditUndated});
    EXPECT_FALSE(bloc->state().showEtims);
    bloc->add(InvoiceEditInvoiceDateChanged{QDateTime::currentDateTime()});
    save();
    EXPECT_EQ(requestsTo(kInvoiceSavePath).size(), 1u);
}

// Changes one figure of an otherwise complete invoice per case. The altered line has index 1 and
// the messages count rows from 1, hence "row 2" throughout.
TEST_F(InvoiceEditBlocTest, HostileLinesAndDatesAreRefusedWithTheirRowAndFieldAndNothingIsSent) {
    // Kept in a variable because one case holds a bare pointer to its characters; it has to
    // outlive the table.
    const std::string forty = "1234567890123456789012345678901234567890";
    struct Case {
        const char* name;
        const char* quantity;
        std::string price;
        std::optional<QDateTime> date;
        QString toast;
    };
    // NaN lands in different checks: a quantity has to be greater than 0, which NaN is not, while
    // a price of NaN counts as out of range. Both 1e30 and a 40-digit number exceed what a line
    // accepts, whichever way they are written.
    const Case cases[] = {
        {"quantity -5", "-5", "25", {}, "The quantity in table row 2 must be greater than 0."},
        {"quantity 0", "0", "25", {}, "The quantity in table row 2 must be greater than 0."},
        {"quantity NaN", "NaN", "25", {}, "The quantity in table row 2 must be greater than 0."},
        {"quantity 1e30", "1e30", "25", {}, "The quantity in table row 2 is out of range."},
        {"quantity of 40 digits", forty.c_str(), "25", {}, "The quantity in table row 2 is out of range."},
        {"price -5", "1", "-5", {}, "The price in table row 2 cannot be negative."},
        {"price NaN", "1", "NaN", {}, "The price in table row 2 is out of range."},
        {"price 1e30", "1", "1e30", {}, "The price in table row 2 is out of range."},
        {"price of 40 digits", "1", forty, {}, "The price in table row 2 is out of range."},
        {"the year 1800", "1", "25", QDateTime(QDate(1800, 1, 1), QTime(0, 0)),
         "Date must be a valid date between 1900 and 2100."},
        {"the year 9999", "1", "25", QDateTime(QDate(9999, 12, 31), QTime(0, 0)),
         "Date must be a valid date between 1900 and 2100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openLoaded(InvoiceEditFromOrderParams{invoiceEditPrepared()});
        choosingCash();
        SkuItem line = bloc->state().skuList.at(1);
        line.quantity = core_module::QuantityElement::from(c.quantity);
        line.price.price = c.price;
        bloc->add(InvoiceEditModifySkuItem{1, line});
        // Cases without a date of their own keep today's date from the load, so that the line is
        // what stops them.
        if (c.date) bloc->add(InvoiceEditInvoiceDateChanged{*c.date});
        settle();
        clearToast();
        save();
        EXPECT_EQ(transferStockToastText(), c.toast);
        EXPECT_TRUE(requestsTo(kInvoiceCheckPath).empty());
        EXPECT_TRUE(requestsTo(kInvoiceSavePath).empty());
    }
}

// A negative quantity can be read, so the load accepts it and shows it unchanged; the refusal
// comes with the save. Figures that cannot be read at all are refused earlier, during the load.
TEST_F(InvoiceEditBlocTest, APreparedInvoiceWithALineOfMinusFiveIsRefused) {
    InvoiceInfoEntity prepared = invoiceEditPrepared();
    prepared.info->at(0).nums = core_module::QuantityElement::from(-5);
    openLoaded(InvoiceEditFromOrderParams{prepared});
    ASSERT_EQ(bloc->state().skuList.at(0).quantity, core_module::QuantityElement::from(-5));
    choosingCash();
    settle();
    save();
    EXPECT_EQ(transferStockToastText(),
              QStringLiteral("The quantity in table row 1 must be greater than 0."));
    EXPECT_TRUE(requestsTo(kInvoiceCheckPath).empty());
    EXPECT_TRUE(requestsTo(kInvoiceSavePath).empty());
}

TEST_F(InvoiceEditBlocTest, APreparedLineWhoseFigureDoesNotReadIsRefusedNamedNeverTakenAsZero) {
    struct Case {
        const char* name;
        const char* key;
        Json value;
        // Tells which price the document is calculated with: 1 reads priceIncludingTax, 2 reads
        // price. The last case puts NaN into the key that is not used, and the invoice has to
        // load.
        int goodPriceInTax;
        std::optional<QString> refusal;
    };
    const QString price =
        QStringLiteral("The Price of line 2 (Cooking Oil 1L) sent by the server can't be read.");
    const Case cases[] = {
        {"a price of NaN", "price", "NaN", 2, price},
        {"a price past the range", "price", "1e400", 2, price},
        {"a price of letters", "price", "abc", 2, price},
        {"no price", "price", nullptr, 2, price},
        {"a price with tax of NaN, prices with tax", "priceIncludingTax", "NaN", 1, price},
        {"a quantity of NaN", "nums", "NaN", 2,
         QStringLiteral("The Quantity of line 2 (Cooking Oil 1L) sent by the server can't be read.")},
        {"a discount of 1e400", "discount", "1e400", 2,
         QStringLiteral("The Discount of line 2 (Cooking Oil 1L) sent by the server can't be read.")},
        // a price the document doesn't price by is no figure of it
        {"a price with tax of NaN, prices without tax", "priceIncludingTax", "NaN", 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto json = Json::parse(invoiceEditPrepared().toJson().dump());
        json["form"]["goodPriceInTax"] = c.goodPriceInTax;
        json["info"][1][c.key] = c.value;
        server.clearRequests();
        open(InvoiceEditFromOrderParams{InvoiceInfoEntity::fromJson(json)});
        settle();
        const auto& state = bloc->state();
        // A case without a refusal is expected to load normally, so the checks for the failed load
        // are skipped.
        if (!c.refusal) {
            EXPECT_EQ(state.pageStatus, core_module::DataLoadingStatus::success);
            continue;
        }
        EXPECT_EQ(state.pageStatus, core_module::DataLoadingStatus::failure);
        EXPECT_EQ(state.errorMessage, c.refusal);
        EXPECT_EQ(transferStockToastText(), *c.refusal);
        EXPECT_TRUE(state.skuList.empty());  // no line priced at 0 to save
        // The lines are read before a number is requested, so a refused invoice does not ask for
        // one.
        EXPECT_TRUE(requestsTo("/system/numberRule/getNextNumberByModule").empty());
    }
}

TEST_F(InvoiceEditBlocTest, TheCreditCheckDecides) {
    openLoaded(InvoiceEditFromOrderParams{invoiceEditPrepared()});  // customer 30402 is over its limit
    choosingCash();
    // Sent without the save helper, because the handler now waits for an answer in the dialog.
    // Cancelling lets it finish: the check was sent, but no save follows and no toast appears.
    bloc->add(InvoiceEditSave{});
    clickIn(waitDialog(), "cancel");
    settle();
    const Json check = Json::parse(requestsTo(kInvoiceCheckPath).at(0).body);
    EXPECT_EQ(check.value("limitType", Json()), 3);
    EXPECT_EQ(check.value("remind", Json()), 0);
    EXPECT_EQ(check.value("number", Json()), server.nextDocumentNumber("sale_order_invoice").value());
    EXPECT_TRUE(requestsTo(kInvoiceSavePath).empty());
    EXPECT_EQ(transferStockToastText(), QString());

    // A credit check that fails is not taken as a pass. Its message is shown and the save is not
    // sent.
    failing(kInvoiceCheckPath, "Credit service down");
    save();
    EXPECT_EQ(transferStockToastText(), QStringLiteral("Credit service down"));
    EXPECT_TRUE(requestsTo(kInvoiceSavePath).empty());
}

TEST_F(InvoiceEditBlocTest, AMultiCurrencyInvoiceWithoutRateIsRefused) {
    openLoaded(InvoiceEditIdParams{kInvoiceEditDraft});
    answering("/base/exchangeRate/getLastNewExchangeRate", Json(nullptr));
    // The read succeeds but brings no rate, unlike the failed read that keeps the rate in force.
    // The new currency is therefore left without one, which does not show until the save.
    bloc->add(InvoiceEditDidSelectCurrency{CurrencyEntity{.id = 756, .currencyCode = "CHF"}, true});
    settle();
    bloc->add(InvoiceEditSave{});
    auto* warning = waitDialog();
    ASSERT_NE(warning, nullptr);
    auto* content = warning->content()->findChild<core_module::TextView*>(QStringLiteral("content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), QStringLiteral("Save failed: Please enter the exchange rate and try again."));
    clickIn(warning, "confirm");
    settle();
    // The refusal also has to take down the loading overlay, or the editor would stay blocked
    // after the dialog is closed.
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_TRUE(requestsTo(kInvoiceSavePath).empty());
}

TEST_F(InvoiceEditBlocTest, TheBodyOfAnEditedInvoice) {
    openLoaded(InvoiceEditIdParams{kInvoiceEditForeign});
    bloc->add(InvoiceEditFieldChanged{&InvoiceAggregate::invoiceNo, "  INV20261207241-B "});
    bloc->add(InvoiceEditFieldChanged{&InvoiceAggregate::note, "Second copy"});
    // The files travel with the save event. In the body the name is the last part of the local
    // path, "receipt.png", and the url is taken over unchanged.
    bloc->add(InvoiceEditSave{{core_module::PavuImageEntity{.path = "/tmp/up/receipt.png",
                                                            .url = "https://files.example.test/r.png"}}});
    settle();
    const Json body = lastSaveBody();
    ASSERT_TRUE(body.is_object());
    // 116 with tax: net 100, tax 16; adjustment 5
    const Json form = Json::parse(R"({
      "id": 7241, "accountPeriodId": 5, "accountPeriodTime": "2026-12-24 23:59:59", "accountPeriodDay": 14,
      "accountPeriodName": "14 days", "goodPriceInTax": true, "customerId": 30501,
      "time": "2026-12-10 00:00:00", "number": "INV20261207241-B",
      "exchangeDate": "2026-12-05 08:00:00", "magnifyNum": 3, "exchangeRate": "1",
      "discount": "5", "peopleId": 17, "data": "Second copy", "total": "100", "actual": "111",
      "totalNum": "1", "totalTat": "16", "foreignCurrencyId": 840, "foreignCurrencyCode": "USD",
      "companyId": 3301, "file": [{"name": "receipt.png", "url": "https://files.example.test/r.png"}],
      "nucleus": 0, "orderStatus": 5, "userId": 9, "uat": "2320", "amount": "0.00", "examine": false,
      "quickReceiveOrder": false, "etimsPayTypeCode": "01"})");
    // The amounts add up as 116 - 5 = 111 in "actual". The due date is sent as the end of its day,
    // 23:59:59, although the state holds 24 December at midnight. The number has lost the blanks
    // typed around it.
    const Json& sent = body.at("form");
    // Comparing the key lists first catches a key that is missing, added or out of order, which
    // the value comparison below would not notice for an added one. It works because the JSON type
    // in use keeps the order of its keys.
    std::vector<std::string> keys, expectedKeys;
    for (const auto& [key, value] : sent.items()) keys.push_back(key);
    for (const auto& [key, value] : form.items()) expectedKeys.push_back(key);
    EXPECT_EQ(keys, expectedKeys);
    for (const auto& [key, value] : form.items()) EXPECT_EQ(sent.value(key, Json()), value) << key;
    ASSERT_EQ(body.at("info").size(), 1u);
    const Json& line = body.at("info").at(0);
    EXPECT_EQ(line.value("goodsId", Json()), 3401);
    EXPECT_EQ(line.value("nums", Json()), "1");
    EXPECT_EQ(line.value("discountType", Json()), 1);
    EXPECT_TRUE(line.contains("relation") && line.contains("invoiceAmount") && line.contains("invoiceRate"));
    // listeners hear of an event after the firing call
    ASSERT_TRUE(pavu_test::spinUntil([&] { return listRefreshed == 1 && !detailRefreshed.empty(); }));
    EXPECT_EQ(detailRefreshed, std::vector<int64_t>{kInvoiceEditForeign});
    EXPECT_EQ(topRoute(), QString::fromLatin1(kInvoiceListRouteName));  // the editor's detail page was popped
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(InvoiceEditBlocTest, TheBodyOfACreatedInvoiceAndItsDetailPage) {
    openLoaded(InvoiceEditFromOrderParams{invoiceEditPrepared()});
    choosingCash();
    // The customer of the prepared invoice is over its limit and the credit check would open a
    // dialog. An empty answer lets the save go on without one.
    answering(kInvoiceCheckPath, Json(nullptr));
    // Read before the save, which books an invoice under this number.
    const auto number = server.nextDocumentNumber("sale_order_invoice").value();
    save();
    const Json body = lastSaveBody();
    const Json& form = body.at("form");
    // A null id is what makes the save a create; the edited invoice sends its own id in the same
    // place.
    EXPECT_TRUE(form.at("id").is_null());
    EXPECT_EQ(form.at("customerId"), 30402);
    EXPECT_EQ(form.at("number"), number);
    EXPECT_EQ(form.at("accountPeriodId"), 3);
    EXPECT_EQ(form.at("exchangeRate"), "387");  // the prepared document's own rate, unchanged
    EXPECT_EQ(form.at("magnifyNum"), 3);
    EXPECT_EQ(form.at("goodPriceInTax"), false);
    EXPECT_EQ(form.at("total"), "150");  // 4 x 25 + 50
    // 16 % of 150 is 24, and 150 + 24 makes the 174 from which the adjustment is taken.
    EXPECT_EQ(form.at("totalTat"), "24");
    EXPECT_EQ(form.at("actual"), "164");  // 174 less 10
    EXPECT_TRUE(form.at("companyId").is_null());
    EXPECT_EQ(form.at("etimsPayTypeCode"), "01");
    ASSERT_EQ(body.at("info").size(), 2u);
    // The first line came from the sales order and names it. The second has no source, and its
    // relation is sent as null but not left out.
    EXPECT_EQ(body.at("info").at(0).at("relation").value("type", Json()), "SALE_ORDER");
    EXPECT_TRUE(body.at("info").at(1).at("relation").is_null());
    EXPECT_TRUE(requestsTo(kInvoiceExaminePath).empty());  // the seed does not approve invoices at once
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return topRoute() == QString::fromLatin1(kInvoiceDetailRouteName); }));
    // The top page holds its arguments by a base type, so the cast also proves that it is the
    // invoice detail that was opened. The id has to be the one the server gave to the new invoice.
    const auto detail = std::dynamic_pointer_cast<const InvoiceDetailRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->id, server.createdInvoiceIds().at(0));
    // Events reach listeners after the firing call, so the queue is emptied first. Without that, a
    // refresh still on its way would go unnoticed by the check for an empty list.
    pavu_test::drainPostedEvents();
    EXPECT_TRUE(detailRefreshed.empty());  // a new invoice has no open detail to refresh
}

TEST_F(InvoiceEditBlocTest, AnInvoiceChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    openLoaded(InvoiceEditFromOrderParams{invoiceEditPrepared()});
    choosingCash();
    answering(kInvoiceCheckPath, Json(nullptr));
    // The server carries the save out and then drops the connection, once. To the editor it looks
    // like a failed save, although the invoice exists.
    server.addFault({.path = std::string("/api") + kInvoiceSavePath, .dropAfterAnswer = true, .times = 1});
    save();
    ASSERT_EQ(server.createdInvoiceIds().size(), 1u);  // booked, its answer lost
    EXPECT_TRUE(detailRefreshed.empty());

    // The change must not slip into the repeated create, which goes out under the old request id.
    // It has to reach the server as an edit of the invoice that is already there.
    bloc->add(InvoiceEditFieldChanged{&InvoiceAggregate::note, "second look"});
    save();
    // the earlier create again as it went (answered its booking), then the edit of that invoice
    const auto saves = requestsTo(kInvoiceSavePath);
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_TRUE(isRequestIdText(requestIdOf(saves[0].body)));
    EXPECT_EQ(requestIdOf(saves[1].body), requestIdOf(saves[0].body)) << "the create again with its id";
    // The id of the edit comes from the answer to the repeated create, as the first answer never
    // arrived. That makes three requests in total: create, the same create, edit.
    EXPECT_EQ(Json::parse(saves[2].body)["form"]["id"], server.createdInvoiceIds().at(0));
    ASSERT_EQ(server.createdInvoiceIds().size(), 1u) << "one invoice";
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    // Reads the invoice back from the server, to show that the changed note was really stored and
    // not merely sent.
    const auto kept =
        keptDocument(*api, "/business/fnSaleOrderInvoice/info", Json(server.createdInvoiceIds().at(0)));
    EXPECT_EQ(kept["form"]["data"], "second look");
}

TEST_F(InvoiceEditBlocTest, AutomaticApprovalSendsTheNewId) {
    // Called before the editor is opened, so that the configuration is registered and loaded by
    // the time the bloc is made.
    approvingAutomatically();
    openLoaded(InvoiceEditIdParams{kInvoiceEditDraft});
    save();
    const auto examines = requestsTo(kInvoiceExaminePath);
    // The save and the approval are separate requests. The approval takes a list of ids, here with
    // the one invoice just saved, and the success toast comes after both.
    ASSERT_EQ(examines.size(), 1u);
    EXPECT_EQ(Json::parse(examines[0].body), Json::parse(R"({"id":[7240],"changeStatus":1})"));
    EXPECT_EQ(transferStockToastText(), QStringLiteral("Operation successful"));
}

TEST_F(InvoiceEditBlocTest, AFailedApprovalThenASecondSaveKeepsOneInvoice) {
    approvingAutomatically();
    openLoaded(InvoiceEditFromOrderParams{invoiceEditPrepared()});
    choosingCash();
    answering(kInvoiceCheckPath, Json(nullptr));
    failing(kInvoiceExaminePath, "Approval refused");
    save();
    EXPECT_EQ(transferStockToastText(), QStringLiteral("Approval refused"));
    ASSERT_EQ(server.createdInvoiceIds().size(), 1u);
    const int64_t made = server.createdInvoiceIds().at(0);
    // The bloc remembers the new id as soon as the save succeeds, even though the approval then
    // fails. That is what turns the next save into an edit and keeps it from making a second
    // invoice.
    EXPECT_EQ(bloc->invoiceId(), made);

    // Clearing the faults removes the refused approval, but also the configuration answer and the
    // empty credit answer, so those two are set up again below.
    server.clearFaults();
    approvingAutomatically();
    answering(kInvoiceCheckPath, Json(nullptr));
    server.clearRequests();
    save();
    EXPECT_EQ(lastSaveBody().at("form").at("id"), made);
    EXPECT_EQ(Json::parse(requestsTo(kInvoiceExaminePath).at(0).body).at("id"), Json::array({made}));
    EXPECT_EQ(server.createdInvoiceIds(), std::vector<int64_t>{made});
    // only the second save announces the invoice
    ASSERT_TRUE(pavu_test::spinUntil([&] { return listRefreshed >= 1; }));
    // Lets events still in the queue arrive before the exact count is checked; a second
    // announcement would otherwise come too late to be seen.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(listRefreshed, 1);
}

TEST_F(InvoiceEditBlocTest, ASecondSaveWhileOneIsOnItsWayDoesNothing) {
    openLoaded(InvoiceEditIdParams{kInvoiceEditDraft});
    // The server keeps the save request open until releaseHeld, so the first save is still running
    // when the second event is sent.
    server.addFault({.path = std::string("/api") + kInvoiceSavePath, .hold = true});
    bloc->add(InvoiceEditSave{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(bloc->isSaving());
    bloc->add(InvoiceEditSave{});
    server.releaseHeld();
    settle();
    EXPECT_EQ(requestsTo(kInvoiceSavePath).size(), 1u);
    // One credit check as well as one save: the second event is dropped at the start and does not
    // get as far as the check.
    EXPECT_EQ(requestsTo(kInvoiceCheckPath).size(), 1u);
    // The mark has to come off once the save has ended, or the editor would ignore every later
    // save.
    EXPECT_FALSE(bloc->isSaving());
}

TEST_F(InvoiceEditBlocTest, ASingleCurrencyCompanySendsNoRate) {
    data_module::CompanyEntity company;
    company.multiCurrency = 0;
    // Set before the editor is opened, so that the load already sees a company with a single
    // currency.
    companies->company = company;
    openLoaded(InvoiceEditIdParams{kInvoiceEditDraft});
    save();
    const Json form = lastSaveBody().at("form");
    // The three rate keys are still part of the form, with null as their value. The at() call
    // throws on a missing key, so leaving them out would fail here too.
    EXPECT_TRUE(form.at("exchangeDate").is_null());
    EXPECT_TRUE(form.at("magnifyNum").is_null());
    EXPECT_TRUE(form.at("exchangeRate").is_null());
}

// The seed's build answers of an invoice from a sales order and from a delivery, as the server
// sends them: the saved lines and form add up to the answer's lines; a line's discount percentage is
// taken off (100 takes all of it).
TEST_F(InvoiceEditBlocTest, AnInvoiceBuiltFromAnotherDocumentSavesTheTotalsOfItsLines) {
    struct Case {
        const char* file;
        bool wholeDiscount;
        const char* total;
    };
    const Case cases[] = {
        {"fn_sale_order_invoice_info.json", false, "2900"},
        {"fn_sale_order_invoice_info.json", true, "0"},
        {"erp_delivery_invoice_build.json", false, "2900"},
        {"erp_delivery_invoice_build.json", true, "0"},
    };
    // Each round opens the answer in a new editor, and openLoaded clears the recorded requests, so
    // lastSaveBody belongs to the current case. The credit check is answered with null so that no
    // dialog holds up the save.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.wholeDiscount ? ", its lines wholly discounted" : ""));
        const auto answer = seedBuildAnswer(c.file, c.wholeDiscount);
        openLoaded(InvoiceEditFromOrderParams{InvoiceInfoEntity::fromJson(answer)});
        choosingCash();
        answering(kInvoiceCheckPath, Json(nullptr));
        save();
        // The helper compares the saved body with the answer's lines and returns the total checked
        // here: 2900 as seeded, and 0 when the lines carry a discount of 100 percent.
        EXPECT_EQ(expectBodyAddsUpTheAnswer(answer, lastSaveBody(), "totalTat"), c.total);
    }
}

}  // namespace
}  // namespace erp_module::test
