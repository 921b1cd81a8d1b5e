// The invoice list against the dev server's shipped seed: the request bodies, paging with the
// balance due, refreshes overtaking held loads, the bus event, the filter sheet, the cards.
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/invoice/bloc/invoice_list_bloc.h"
#include "erp_module/src/invoice/screen/invoice_list_item_card.h"
#include "erp_module/src/invoice/screen/invoice_list_page.h"
#include "erp_module/src/invoice/widget/invoice_filter_amount_range_section.h"
#include "erp_module/src/invoice/widget/invoice_filter_bottom_sheet.h"
#include "erp_module/src/invoice/widget/invoice_filter_checkbox_row.h"
#include "erp_module/src/invoice/widget/invoice_status_tags_row.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/ui/erp_filter_date_range_section.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/helper/search_bar_debounce.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "tests/support/test_paths.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// Both endpoints get the same body shape, but each answers on its own. Keeping the paths apart
// lets a test count, hold or refuse the page request without touching the balance request, and the
// other way round.
constexpr const char* kInvoiceListPath = "/api/business/fnSaleOrderInvoice/record";
constexpr const char* kInvoiceTotalPath = "/api/business/fnSaleOrderInvoice/getTotalAmount";
// The dev server's balance due of the seed's invoices (erp_invoice_list*.json, voided ones apart, the
// dollar ones at their local balance); INV20261207202 alone owes 750.50.
constexpr const char* kInvoiceSeedDue = "729288.00";

// Builds a successful page of made-up invoices: count 2 with prefix "X" gives ids 9000 and 9001,
// numbers "X0" and "X1". The total is passed separately from the count so that a test can tell
// which of the two the bloc goes by. A count of 0 yields an empty array, and "current" stays 1
// whichever page was asked.
std::string invoiceListReply(int count, int64_t total, const char* prefix = "X") {
    std::vector<json> records;
    for (int i = 0; i < count; ++i)
        records.push_back({{"id", 9000 + i}, {"number", std::string(prefix) + std::to_string(i)}});
    return json{{"code", "1"},
                {"message", ""},
                {"info", {{"total", total}, {"size", 30}, {"current", 1}, {"data", records}}}}
        .dump();
}

// A refusal is told by its code and carries null info, so nothing in it can be read as records or
// a balance. Tests give each refusal its own message to see where the text ends up: in the paging
// state or in a toast.
std::string invoiceListRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// The amount travels as text and the bloc's balanceDue is compared as text too, so "750.50" and
// "750.5" would count as different here.
std::string invoiceTotalReply(const char* localUat) {
    return json{{"code", "1"}, {"message", ""}, {"info", {{"localUat", localUat}}}}.dump();
}

// Written out as raw text because the comparison covers key order and the choice between null, ""
// and []. The page goes in unquoted, so callers can pass a real number or the placeholder "PAGE"
// and fill it in later.
std::string invoiceListNoFilter(const std::string& page, const std::string& keyword) {
    return R"({"accountPeriodId":"","customerId":[],"endTime":null,"startTime":null,"expire":false,)"
           R"("maxAmount":"","minAmount":"","nucleus":null,"number":[],"orderStatusList":[],"page":)" +
           page + R"(,"size":30,"peopleId":[],"tagId":null,"userId":[],"appKeyWord":")" + keyword + R"("})";
}

// Sets every choice that reaches the request with a value other than its default, so a key that is
// dropped or swapped with its neighbour shows up in the body.
InvoiceFilterData invoiceListFullFilter() {
    InvoiceFilterData filter;
    filter.expire = true;
    CustomerEntity named;
    named.id = 30401;
    named.name = "Mwangaza Stores";
    filter.customers = {named, CustomerEntity{}};  // a customer without id filters by 0
    filter.startTime = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // The end of the day is kept to the millisecond in the filter, while the body carries whole
    // seconds: 23:59:59.999 is expected as "2026-12-18 23:59:59".
    filter.endTime = QDateTime(QDate(2026, 12, 18), QTime(23, 59, 59, 999));
    EmployeeEntity person;
    person.id = 88;
    person.name = "Wanjiru";
    filter.persons = {person};
    filter.statusList = {5, 25};
    filter.nucleus = 1;
    filter.minAmount = "100";
    filter.maxAmount = "2500.5";
    UserElectEntity creator;
    creator.id = 7781;
    creator.name = "Amani Odhiambo";
    filter.creators = {creator};
    return filter;
}

// The full filter naming the customer and status of invoice INV20261207202 (30402, 10).
InvoiceFilterData invoiceListFilterOfItsCustomer() {
    // Replaces the first customer's id and leaves the second, which has none, so the body is
    // expected to hold "customerId":[30402,0].
    auto filter = invoiceListFullFilter();
    filter.customers.front().id = 30402;
    filter.statusList = {10};
    return filter;
}

class ErpInvoiceListTest : public ErpServedScreenTest {
protected:
    // Page and bloc go before the base fixture is torn down, so neither outlives what the base
    // class provides. Deleting through the QPointer does no harm when the page is already gone,
    // because the pointer is null by then.
    void TearDown() override {
        delete page;
        if (bloc) bloc->close();
        bloc.reset();
        ErpServedScreenTest::TearDown();
    }

    // Expects no earlier list request, since it waits for a count of exactly 1. It waits for the
    // rows but not for the balance due, so a test that needs the balance waits for it separately.
    // A failed ASSERT leaves this helper but does not end the calling test.
    void open() {
        page = new InvoiceListPage;
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceListPath) == 1 && !loading(); }));
    }
    // For tests that drive the bloc without a page. A second call destroys the previous bloc, so
    // the reference handed out before must not be used afterwards.
    InvoiceListBloc& ownBloc() {
        bloc = std::make_unique<InvoiceListBloc>();
        return *bloc;
    }
    // The page's own bloc takes precedence over the one from ownBloc(). One of open() or ownBloc()
    // must have run first, as with neither there is no bloc to read.
    const InvoiceListState& state() const { return page ? page->bloc()->state() : bloc->state(); }
    // Parsing into ordered_json and dumping again drops whitespace but keeps the keys in the order
    // they were sent; plain json would sort them and hide a wrong order. The result may be empty,
    // so callers wait for a count before they use front() or back().
    std::vector<std::string> sentTo(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(nlohmann::ordered_json::parse(request.body).dump());
        return bodies;
    }
    std::size_t countTo(const std::string& path) const { return sentTo(path).size(); }
    // A finished load leaves this false, and it may still be false just after an event is added.
    // Waits therefore pair it with a request count or an expected value; alone it could be
    // satisfied by the previous load.
    bool loading() const { return state().pagingState.isLoading; }
    // Flattens the loaded pages into one list in display order. A record without a number appears
    // as "", so the size still equals the number of records.
    std::vector<std::string> shownNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& record : state().pagingState.items()) numbers.push_back(record.number.value_or(""));
        return numbers;
    }
    // Looks for the card among those the list has at present and moves the bar down by 200 on each
    // failed look, as a row further down may not have a card yet. It scrolls downwards from the
    // current position and returns null when the wait runs out. Scrolling can also make the list
    // ask for its next page.
    InvoiceListItemCard* cardOf(const QString& number) {
        InvoiceListItemCard* found = nullptr;
        spinUntil([&] {
            for (auto* card : page->cards())
                if (card->numberText() == number) found = card;
            if (!found) {
                auto* bar = page->list()->scrollArea()->verticalScrollBar();
                bar->setValue(bar->value() + 200);
            }
            return found != nullptr;
        });
        return found;
    }
    // Pending deletions are carried out by hand on each look, because ordinary event processing in
    // a test need not deliver them and a sheet closed earlier could be found in place of the new
    // one. Returns null if no sheet turns up.
    InvoiceFilterBottomSheet* openSheet() {
        page->openFilter();
        InvoiceFilterBottomSheet* sheet = nullptr;
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (sheet = window.findChild<InvoiceFilterBottomSheet*>()) != nullptr;
        });
        return sheet;
    }
    // A sheet waiting for deletion is still a child of the window, so this becomes true after it
    // has really been destroyed. From then on a pointer to the sheet is dangling, and tests fetch
    // a new one from openSheet().
    bool sheetClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<InvoiceFilterBottomSheet*>() == nullptr;
        });
    }
    // Success means that the sheet's data differs from what it was before the tap, so the same
    // helper serves for selecting and for clearing a chip. A tap without effect runs into the
    // wait's limit and gives false; a label that is not found is reported as a failure as well.
    static bool tapChip(PavuChipSelector<int64_t>* chips, const QString& label,
                        InvoiceFilterBottomSheet* sheet) {
        for (auto* chip : chips->chips())
            if (chip->label() == label) {
                const auto before = sheet->data();
                chip->tap();
                return spinUntil([&] { return !(sheet->data() == before); });
            }
        ADD_FAILURE() << "no chip " << label.toStdString();
        return false;
    }
    // The toast may be a label itself or a widget holding one, and both forms are read. No toast
    // gives an empty string, which lets a test check that nothing was reported.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    // Becomes null when the window destroys the page first, which both TearDown and state() rely
    // on.
    QPointer<InvoiceListPage> page;
    std::unique_ptr<InvoiceListBloc> bloc;
};

// Each case states the expected body once, with a placeholder for its page, and compares it with
// what the bloc sends for a refresh and then for a load-more. The absent filter and the default
// one must give identical bodies.
TEST_F(ErpInvoiceListTest, BothBodiesCarryEveryKeyInOrderForEachFilter) {
    struct Case {
        const char* name;
        std::optional<InvoiceFilterData> filter;
        std::string keys;  // between "appKeyWord" and the page: the body with "PAGE" for its page
    };
    InvoiceFilterData partly;
    partly.statusList = {10};
    // Zero is a real choice here and must be sent as 0; an unset nucleus is sent as null, as the
    // first two cases expect.
    partly.nucleus = 0;
    partly.minAmount = "50";
    const Case cases[] = {
        {"no filter", std::nullopt, invoiceListNoFilter("PAGE", "kw")},
        {"the defaults", InvoiceFilterData{}, invoiceListNoFilter("PAGE", "kw")},
        {"partly set", partly,
         R"({"accountPeriodId":"","customerId":[],"endTime":null,"startTime":null,"expire":false,)"
         R"("maxAmount":"","minAmount":"50","nucleus":0,"number":[],"orderStatusList":[10],"page":PAGE,)"
         R"("size":30,"peopleId":[],"tagId":null,"userId":[],"appKeyWord":"kw"})"},
        {"fully set", invoiceListFullFilter(),
         R"({"accountPeriodId":"","customerId":[30401,0],"endTime":"2026-12-18 23:59:59",)"
         R"("startTime":"2026-12-01 00:00:00","expire":true,"maxAmount":"2500.5","minAmount":"100",)"
         R"("nucleus":1,"number":[],"orderStatusList":[5,25],"page":PAGE,"size":30,"peopleId":[88],)"
         R"("tagId":null,"userId":[7781],"appKeyWord":"kw"})"},
    };
    // Takes the body by value, so the case's template survives for the next call. The text must
    // contain "PAGE": without it find() returns npos and replace() throws.
    const auto withPage = [](std::string body, const char* number) {
        body.replace(body.find("PAGE"), 4, number);
        return body;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // the balance the server sums for the body (its customers' invoices alone)
        httplib::Client direct("127.0.0.1", server.port());
        // The expected balance comes from the server itself, asked with the very body that the
        // bloc should send. That spares a hand-computed sum for each filter and ties the bloc's
        // figure to the request's content.
        const auto asked = direct.Post(kInvoiceTotalPath, withPage(c.keys, "1"), "application/json");
        ASSERT_TRUE(asked && asked->status == 200);
        const std::string due = nlohmann::json::parse(asked->body)["info"]["localUat"];
        // Forgets the direct post above and the requests of the case before, so the counts below
        // start from zero in each round.
        server.clearRequests();
        auto& b = ownBloc();
        b.add(InvoiceListRefresh{"  kw ", c.filter});  // the keyword goes trimmed
        // The balance arrives in a reply of its own, so the end of the page load does not prove
        // that it is there. Comparing the value also makes sure the reply has been taken into the
        // state.
        ASSERT_TRUE(spinUntil([&] {
            return countTo(kInvoiceListPath) == 1 && countTo(kInvoiceTotalPath) == 1 && !loading() &&
                   b.state().balanceDue == due;
        }));
        EXPECT_EQ(sentTo(kInvoiceListPath).back(), withPage(c.keys, "1"));
        EXPECT_EQ(sentTo(kInvoiceTotalPath).back(), withPage(c.keys, "1"));
        b.add(InvoiceListLoadmore{});
        ASSERT_TRUE(spinUntil(
            [&] { return countTo(kInvoiceListPath) == 2 && countTo(kInvoiceTotalPath) == 2 && !loading(); }));
        EXPECT_EQ(sentTo(kInvoiceListPath).back(), withPage(c.keys, "2"));
        EXPECT_EQ(sentTo(kInvoiceTotalPath).back(), withPage(c.keys, "1"));  // the total is always page 1
        // Closed before ownBloc() replaces it in the next round. The last round's bloc is closed
        // once more in TearDown, so close() has to bear a second call.
        b.close();
    }
}

TEST_F(ErpInvoiceListTest, TheFirstLoadmoreLoadsThePageAndEveryLoadmoreTheBalanceDue) {
    auto& b = ownBloc();
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInvoiceListPath), 0u);  // nothing before the list asks
    EXPECT_EQ(b.state(), InvoiceListState{});
    b.add(InvoiceListLoadmore{});
    ASSERT_TRUE(spinUntil([&] { return !loading() && b.state().balanceDue == kInvoiceSeedDue; }));
    // With no page loaded yet, a load-more asks for page 1, not page 2; the key list below holds
    // the pages loaded so far.
    EXPECT_EQ(sentTo(kInvoiceListPath).front(), invoiceListNoFilter("1", ""));
    EXPECT_EQ(b.state().pagingState.keys, std::vector<int64_t>{1});
    EXPECT_EQ(shownNumbers().size(), 30u);
    EXPECT_TRUE(b.state().pagingState.hasNextPage);  // a full page promises another
    EXPECT_EQ(b.state().total, 34);

    // The seed's 34 invoices at 30 a page leave 4 for page 2. That page is shorter than the page
    // size, which ends the paging, and its records are added to the first 30.
    b.add(InvoiceListLoadmore{});
    ASSERT_TRUE(spinUntil(
        [&] { return countTo(kInvoiceTotalPath) == 2 && countTo(kInvoiceListPath) == 2 && !loading(); }));
    EXPECT_EQ(b.state().pagingState.keys, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(shownNumbers().size(), 34u);
    EXPECT_FALSE(b.state().pagingState.hasNextPage);

    // The reported total is 77 in each case, so it cannot explain the outcome: 29 records end the
    // paging although 77 is larger, while 30 fill the page and promise another. An empty page ends
    // it as well.
    struct Boundary {
        int records;
        bool next;
    };
    for (const Boundary& c : {Boundary{29, false}, Boundary{30, true}, Boundary{0, false}}) {
        SCOPED_TRACE(c.records);
        // Used up by a single list request, so the next round meets its own reply. The balance
        // request is not covered and gets the server's usual answer.
        server.addFault({.path = kInvoiceListPath, .body = invoiceListReply(c.records, 77), .times = 1});
        const auto before = countTo(kInvoiceListPath);
        b.add(InvoiceListRefresh{});
        ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceListPath) == before + 1 && !loading(); }));
        EXPECT_EQ(shownNumbers().size(), std::size_t(c.records));
        EXPECT_EQ(b.state().pagingState.hasNextPage, c.next);
        EXPECT_EQ(b.state().total, 77);
    }
}

TEST_F(ErpInvoiceListTest, ARefreshResetsTheFiguresAndTheBusEventKeepsOnlyTheFilter) {
    auto& b = ownBloc();
    b.add(InvoiceListLoadmore{});
    ASSERT_TRUE(spinUntil([&] { return !loading() && b.state().balanceDue == kInvoiceSeedDue; }));

    // Holding both replies freezes the bloc between sending and receiving, which makes the reset
    // state below observable; otherwise the new figures could arrive before it is read.
    server.addFault({.path = kInvoiceListPath, .times = 1, .hold = true});
    server.addFault({.path = kInvoiceTotalPath, .times = 1, .hold = true});
    b.add(InvoiceListRefresh{"  INV20261207202  ", invoiceListFilterOfItsCustomer()});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));
    {
        // Everything from the earlier load must be gone before the new replies come: no pages,
        // total 0 and balance "0", with the next page open again. The trimmed keyword and the new
        // filter are already in place.
        const auto& s = b.state();
        EXPECT_TRUE(s.pagingState.isLoading);
        EXPECT_TRUE(s.pagingState.keys.empty());
        EXPECT_TRUE(s.pagingState.hasNextPage);
        EXPECT_EQ(s.total, 0);
        EXPECT_EQ(s.balanceDue, "0");
        EXPECT_EQ(s.keyword, "INV20261207202");
        EXPECT_EQ(s.filterData, invoiceListFilterOfItsCustomer());
    }
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !loading() && b.state().balanceDue == "750.50"; }));
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"INV20261207202"});
    EXPECT_NE(sentTo(kInvoiceListPath).back().find(R"("page":1,)"), std::string::npos);

    const auto before = countTo(kInvoiceListPath);
    // The rows alone would not prove what was kept, since the filter names the same invoice's
    // customer and status as the keyword search did. The state and the sent body are therefore
    // both checked.
    core_module::EventHub::fire(InvoiceListRefreshEvent{});
    ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceListPath) == before + 1 && !loading(); }));
    EXPECT_EQ(b.state().keyword, "");
    EXPECT_EQ(b.state().filterData, invoiceListFilterOfItsCustomer());
    EXPECT_NE(sentTo(kInvoiceListPath).back().find(R"("customerId":[30402,0])"), std::string::npos);
    EXPECT_NE(sentTo(kInvoiceListPath).back().find(R"("appKeyWord":"")"), std::string::npos);
}

TEST_F(ErpInvoiceListTest, AFailedPageKeepsTheLoadedOnesAndAFailedTotalToastsOnce) {
    auto& b = ownBloc();
    b.add(InvoiceListLoadmore{});
    ASSERT_TRUE(spinUntil([&] { return !loading() && b.state().balanceDue == kInvoiceSeedDue; }));
    // Refuses page 2 and the balance request sent along with it, to show that the two failures
    // take different ways: the page's message goes into the paging state, the balance's into a
    // toast. The 30 rows, their key and the old balance remain.
    server.addFault({.path = kInvoiceListPath, .body = invoiceListRefusal("Page lost"), .times = 1});
    server.addFault({.path = kInvoiceTotalPath, .body = invoiceListRefusal("Total lost"), .times = 1});
    b.add(InvoiceListLoadmore{});
    ASSERT_TRUE(spinUntil([&] { return b.state().pagingState.error.has_value() && !loading(); }));
    EXPECT_EQ(b.state().pagingState.error->message, QStringLiteral("Page lost"));
    EXPECT_EQ(shownNumbers().size(), 30u);
    EXPECT_EQ(b.state().pagingState.keys, std::vector<int64_t>{1});
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Total lost"); }));
    EXPECT_EQ(b.state().balanceDue, kInvoiceSeedDue);

    // A refresh discards the loaded pages before it asks, so unlike the refused page 2 above there
    // is nothing left to keep when this one is refused.
    server.addFault({.path = kInvoiceListPath, .body = invoiceListRefusal("No invoices today"), .times = 1});
    b.add(InvoiceListRefresh{});
    ASSERT_TRUE(spinUntil([&] { return b.state().pagingState.error.has_value() && !loading(); }));
    EXPECT_TRUE(shownNumbers().empty());  // a failed first page leaves none
    EXPECT_EQ(b.state().pagingState.error->message, QStringLiteral("No invoices today"));
}

TEST_F(ErpInvoiceListTest, ARefreshNeverReceivesTheDelayedOldPageNorItsTotal) {
    auto& b = ownBloc();
    b.add(InvoiceListLoadmore{});
    ASSERT_TRUE(spinUntil([&] { return !loading() && b.state().balanceDue == kInvoiceSeedDue; }));
    // Matched by page, so it catches the load-more's request and lets the refresh's page 1 through
    // to the seed. Its 30 "STALE" rows and total of 99 could not be mistaken for the refresh's
    // single invoice.
    server.addFault({.path = kInvoiceListPath,
                     .body = invoiceListReply(30, 99, "STALE"),
                     .hold = true,
                     .bodyContains = "\"page\":2,"});
    // Balance requests carry page 1 for a load-more and a refresh alike, so the body cannot tell
    // them apart. The fault takes the first one to come, which is why the load-more must be sent,
    // and seen held, before the refresh is added.
    server.addFault({.path = kInvoiceTotalPath, .body = invoiceTotalReply("999"), .times = 1, .hold = true});
    b.add(InvoiceListLoadmore{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));

    b.add(InvoiceListRefresh{"INV20261207202", std::nullopt});
    ASSERT_TRUE(spinUntil(
        [&] { return !loading() && shownNumbers().size() == 1u && b.state().balanceDue == "750.50"; }));
    // The old replies are let go after the refresh has its own results. Draining then gives them
    // every chance to reach the bloc, so the checks below would show stale rows, the total 99 or
    // the balance "999" if they were accepted.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    pavu_test::drainUntilQuiet();
    const auto& s = b.state();
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"INV20261207202"});
    EXPECT_EQ(s.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_EQ(s.total, 1);
    EXPECT_EQ(s.balanceDue, "750.50");  // not the held "999"
    EXPECT_FALSE(s.pagingState.error.has_value());
    // Giving up the overtaken requests must not be reported to the user as a failure either.
    EXPECT_EQ(toastText(), QString());
}

// A receipt changed elsewhere moves the balances: the list asks its rows and balance due again when it
// is shown next, once, and not while it stays shown.
TEST_F(ErpInvoiceListTest, TheListIsAskedAgainWhenShownAfterAReceiptChanged) {
    open();
    // open() does not wait for the balance request; without this wait it could arrive later and be
    // mistaken for one caused by the event.
    ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceTotalPath) == 1 && !loading(); }));
    page->hide();
    // Fired twice to show that events arriving while the page is hidden add up to one reload, not
    // one each.
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInvoiceTotalPath), 1u);  // hidden: nothing asked yet
    page->show();
    ASSERT_TRUE(spinUntil([&] {
        return countTo(kInvoiceTotalPath) == 2 && countTo(kInvoiceListPath) == 2 && !loading() &&
               page->bloc()->state().balanceDue == kInvoiceSeedDue;
    }));
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});  // shown: kept for the next show
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInvoiceTotalPath), 2u);
    page->hide();
    page->show();
    ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceTotalPath) == 3 && !loading(); }));
    // Lets a surplus request arrive before the final counts are read; the wait above would already
    // be content with the first one.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInvoiceTotalPath), 3u);
    EXPECT_EQ(countTo(kInvoiceListPath), 3u);
}

TEST_F(ErpInvoiceListTest, CardsShowDueStateAmountsAndTagsAndOpenTheDetail) {
    open();
    ASSERT_TRUE(spinUntil([&] {
        return page->header()->valueText(0) == QStringLiteral("34") &&
               page->header()->valueText(1) == core_module::formatCurrency(QString(kInvoiceSeedDue));
    }));
    // The overdue flag stands for the colour of the due line: an overdue invoice must have one and
    // the others none, whether they show a plain date or no due text at all.
    struct Case {
        const char* number;
        const char* due;
        bool overdue;
        const char* approval;
        const char* payment;
        QColor approvalColor;
        QColor paymentColor;
    };
    const QColor orange = QColor::fromRgba(0xFFF59A23u);
    const QColor green = QColor::fromRgba(0xFF008F1Au);
    const QColor grey = QColor::fromRgba(0xFF667085u);
    const Case cases[] = {
        {"INV20261207201", "Due: 15/01/2027", false, "Pending Approval", "Unpaid", orange, orange},
        {"INV20261207202", "Overdue by 12 days", true, "Approved", "Partially Paid", green, orange},
        {"INV20261207203", "Due: 29/11/2026", false, "Approved", "Paid", green,
         green},                                                          // paid, past its date
        {"INV20261207204", "", false, "Voided", "Unpaid", grey, orange},  // no due date
        {"INV20261207205", "Overdue by 3 days", true, "Approved", "Unpaid", green, orange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto* card = cardOf(QString::fromLatin1(c.number));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->dueText(), QString::fromUtf8(c.due));
        EXPECT_EQ(card->dueColor().has_value(), c.overdue);
        // EXPECT does not stop the test, so the optional is read just where a colour is due. The
        // preceding check reports a missing one if the flag and the card disagree.
        if (c.overdue) {
            EXPECT_EQ(*card->dueColor(), QColor::fromRgba(0xFFD12531u));
        }
        EXPECT_EQ(card->tags()->approval(),
                  (DocumentStatusTag{QString::fromLatin1(c.approval), c.approvalColor}));
        EXPECT_EQ(card->tags()->payment(),
                  (DocumentStatusTag{QString::fromLatin1(c.payment), c.paymentColor}));
    }
    auto* first = cardOf(QStringLiteral("INV20261207201"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->customerText(), QStringLiteral("Mwangaza Stores"));
    EXPECT_EQ(first->timeText(), QStringLiteral("02/12/2026"));
    // Nothing has been received on this invoice, so its balance equals its total: 1250.50 less
    // 0.00 leaves 1250.50.
    EXPECT_EQ(first->totalText(), QStringLiteral("KSh") + core_module::MoneyFormatter::format("1250.50"));
    EXPECT_EQ(first->balanceDueText(),
              QStringLiteral("KSh") + core_module::MoneyFormatter::format("1250.50"));
    EXPECT_EQ(first->receivedText(), QStringLiteral("KSh") + core_module::MoneyFormatter::format("0.00"));
    // A dollar invoice shows its total in its own currency, whereas the header's balance due
    // counts it at its local balance.
    auto* dollars = cardOf(QStringLiteral("INV20261207207"));
    ASSERT_NE(dollars, nullptr);
    EXPECT_TRUE(dollars->totalText().startsWith(QLatin1Char('$')));

    // The search for cards may have scrolled far enough to start another page. The picture is
    // taken once that load has ended and the list is back at its top.
    ASSERT_TRUE(spinUntil([&] { return !loading(); }));
    page->list()->scrollArea()->verticalScrollBar()->setValue(0);
    pavu_test::drainUntilQuiet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the status views the list let go
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_invoice_list.png").string())));

    // Looked up anew, because the scrolling since the loop may have replaced the cards found
    // there.
    auto* tapped = cardOf(QStringLiteral("INV20261207202"));
    ASSERT_NE(tapped, nullptr);
    tapped->tap();
    ASSERT_TRUE(spinUntil([&] {
        return root->top() &&
               core_module::routeNameText(root->top().get()) == QLatin1String(kInvoiceDetailRouteName);
    }));
    // The arguments belong to the route, so the id has to be checked before the route is removed
    // below.
    const auto* args = dynamic_cast<const InvoiceDetailRouteArgs*>(root->top()->page()->args().get());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->id, 7202);
    root->removeRoute(root->top());
}

TEST_F(ErpInvoiceListTest, TheBusEventEmptiesTheSearchBarWithoutASearchOfItsOwn) {
    open();
    // Setting the text starts the bar's debounced search, as typing would. Waiting for the single
    // row makes sure this search is over before the requests are counted.
    page->searchBar()->textBox()->setText(QStringLiteral("  INV20261207202 "));
    ASSERT_TRUE(spinUntil(
        [&] { return shownNumbers() == std::vector<std::string>{"INV20261207202"} && !loading(); }));
    const auto before = countTo(kInvoiceListPath);
    core_module::EventHub::fire(InvoiceListRefreshEvent{});
    ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceListPath) == before + 1 && !loading(); }));
    EXPECT_EQ(page->searchBar()->textBox()->text(), QString());
    EXPECT_NE(sentTo(kInvoiceListPath).back().find(R"("appKeyWord":"")"), std::string::npos);
    // the emptied text is the last report: its pause passes without another search
    ASSERT_TRUE(
        spinUntil([&] { return !core_module::DebounceTable::shared().isPending(page->searchBar()); }));
    // Once the pause has run out, a search caused by the emptied text would be on its way.
    // Draining lets it reach the server, where it would raise the count above the event's one
    // request.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInvoiceListPath), before + 1);
    EXPECT_EQ(shownNumbers().size(), 30u);
}

// Follows the sheet through three openings: edited and confirmed, reset and then left, reset and
// confirmed. The count of list requests shows which of these reach the list: it stands at 1 after
// opening, 2 after the first confirm and 3 after the last.
TEST_F(ErpInvoiceListTest, TheFilterSheetOpensEmptyEditsACopyAndReturnsItsValues) {
    open();
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/filter.svg"));
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->customerText(), QStringLiteral("All Customers"));
    EXPECT_EQ(sheet->personText(), QStringLiteral("All Salesperson"));
    EXPECT_EQ(sheet->creatorText(), QStringLiteral("All Creators"));
    for (auto* chips : {sheet->statusChips(), sheet->paymentChips()})
        for (auto* chip : chips->chips()) EXPECT_FALSE(chip->isSelected()) << chip->label().toStdString();
    EXPECT_EQ(sheet->dateSection()->startBox()->text(), QString());
    EXPECT_EQ(sheet->dateSection()->endBox()->text(), QString());
    EXPECT_EQ(sheet->amountSection()->minField()->text(), QString());
    EXPECT_EQ(sheet->amountSection()->maxField()->text(), QString());
    EXPECT_FALSE(sheet->checkboxRow()->checkbox()->value());

    const QDate day(2026, 12, 18);
    core_module::PavuCalendarResult range;
    // Both ends are the same day at 9:30, so the time of day has to be replaced: the start moves
    // to 00:00 and the end to 23:59:59.999, which covers the whole day.
    range.rangeStartDay = QDateTime(day, QTime(9, 30));
    range.rangeEndDay = QDateTime(day, QTime(9, 30));
    // The symbol is global, so it is changed just for the one call that writes the dates and put
    // back before an ASSERT can leave the test. The boxes are read after that, so their text must
    // have been set during the call.
    const auto savedSymbol = config_module::Config::symbol();
    auto symbol = savedSymbol;
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    config_module::Config::setSymbol(symbol);
    sheet->chooseDates(range);
    config_module::Config::setSymbol(savedSymbol);
    EXPECT_EQ(sheet->data().startTime, QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(sheet->data().endTime, QDateTime(day, QTime(23, 59, 59, 999)));
    EXPECT_EQ(sheet->dateSection()->startBox()->text(), QStringLiteral("18/12/2026"));
    EXPECT_EQ(sheet->dateSection()->endBox()->text(), QStringLiteral("18/12/2026"));
    ASSERT_TRUE(tapChip(sheet->statusChips(), QStringLiteral("Approved"), sheet));
    ASSERT_TRUE(tapChip(sheet->statusChips(), QStringLiteral("Voided"), sheet));
    ASSERT_TRUE(tapChip(sheet->paymentChips(), QStringLiteral("Paid"), sheet));
    EXPECT_EQ(sheet->data().nucleus, std::optional<int64_t>(2));
    // Payment takes one value, and a second tap on the selected chip removes it, so the confirmed
    // body carries "nucleus":null. The two status taps add up instead and appear as [10,25].
    ASSERT_TRUE(tapChip(sheet->paymentChips(), QStringLiteral("Paid"), sheet));  // cleared again
    EXPECT_FALSE(sheet->data().nucleus.has_value());
    sheet->checkboxRow()->checkbox()->press();
    ASSERT_TRUE(spinUntil([&] { return sheet->data().expire && sheet->checkboxRow()->checkbox()->value(); }));
    UserElectEntity creator;
    creator.id = 7781;
    creator.name = "Amani";
    UserElectEntity second;
    second.id = 7782;
    second.name = "Baraka";
    sheet->setCreators({creator, second});
    EXPECT_EQ(sheet->creatorText(), QStringLiteral("Amani,Baraka"));
    // Keys are typed one by one and the data is read straight afterwards without a wait, so the
    // field must write each change into the sheet's data at once.
    QTest::keyClicks(sheet->amountSection()->minField()->textBox(), QStringLiteral("150"));
    EXPECT_EQ(sheet->data().minAmount, "150");
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_invoice_filter_sheet.png").string())));

    // Up to here the edits live in the sheet alone. Confirming hands them to the list, which makes
    // its second request, and the sheet pointer is invalid once the sheet has closed.
    sheet->confirm();
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceListPath) == 2 && !loading(); }));
    EXPECT_EQ(sentTo(kInvoiceListPath).back(),
              R"({"accountPeriodId":"","customerId":[],"endTime":"2026-12-18 23:59:59",)"
              R"("startTime":"2026-12-18 00:00:00","expire":true,"maxAmount":"","minAmount":"150",)"
              R"("nucleus":null,"number":[],"orderStatusList":[10,25],"page":1,"size":30,"peopleId":[],)"
              R"("tagId":null,"userId":[7781,7782],"appKeyWord":""})");
    ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/ic_filter_fill.svg"); }));
    // Copied, not referenced, so that it can be compared with the list's filter after the sheet
    // has been opened, reset and left.
    const auto confirmed = page->bloc()->state().filterData;

    {
        SCOPED_TRACE("reset keeps the sheet open; closing it otherwise changes nothing");
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->data(), *confirmed);  // opened on the list's filter
        EXPECT_EQ(sheet->creatorText(), QStringLiteral("Amani,Baraka"));
        sheet->reset();
        EXPECT_EQ(sheet->data(), InvoiceFilterData{});
        EXPECT_EQ(sheet->amountSection()->minField()->text(), QString());
        EXPECT_FALSE(sheet->checkboxRow()->checkbox()->value());
        pavu_test::drainUntilQuiet();
        EXPECT_TRUE(window.findChild<InvoiceFilterBottomSheet*>());
        // Leaves the sheet without handing back a value. Although its data was reset, the list
        // must keep the confirmed filter and send no request.
        core_module::RouteHost::pop(sheet);
        ASSERT_TRUE(sheetClosed());
        pavu_test::drainUntilQuiet();
        EXPECT_EQ(countTo(kInvoiceListPath), 2u);
        EXPECT_EQ(page->bloc()->state().filterData, confirmed);
    }
    {
        SCOPED_TRACE("reset, then confirm: the defaults, the plain icon");
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        // The same reset as before, now confirmed: the default filter produces the body of no
        // filter at all and brings the plain icon back.
        sheet->reset();
        sheet->confirm();
        ASSERT_TRUE(sheetClosed());
        ASSERT_TRUE(spinUntil([&] { return countTo(kInvoiceListPath) == 3 && !loading(); }));
        EXPECT_EQ(sentTo(kInvoiceListPath).back(), invoiceListNoFilter("1", ""));
        ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/filter.svg"); }));
    }
}

TEST_F(ErpInvoiceListTest, TheAmountFieldsRefuseATenthIntegerDigitAndExtraDecimals) {
    const auto savedSymbol = config_module::Config::symbol();
    struct Case {
        int decimals;
        const char* typed;
        const char* kept;
    };
    // Keys arrive one at a time, so a refused key leaves the text as it was and typing goes on.
    // With no decimals "12.5" loses its point but keeps the 5, giving "125"; "-5" loses the minus.
    // With two decimals the last key of "12.345" is refused, and a trailing point as in "7." is
    // allowed to stand.
    const Case cases[] = {
        {2, "1234567890", "123456789"},
        {2, "12.345", "12.34"},
        {3, "1.2345", "1.234"},
        {0, "12.5", "125"},
        {2, "-5", "5"},
        {2, "7.", "7."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with " + std::to_string(c.decimals));
        // Starts from the saved symbol each time, so the number of decimals is the sole
        // difference. It is set before the section is built, and each case gets a section of its
        // own.
        auto symbol = savedSymbol;
        symbol.decimalDigits = c.decimals;
        config_module::Config::setSymbol(symbol);
        InvoiceFilterAmountRangeSection section({.minHint = "Min", .maxHint = "Max"});
        QTest::keyClicks(section.maxField()->textBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(section.maxField()->text(), QString::fromLatin1(c.kept));
    }
    // Reached even when a case fails, since the loop uses EXPECT; the symbol is global and would
    // otherwise carry over into later tests.
    config_module::Config::setSymbol(savedSymbol);
}

}  // namespace
}  // namespace erp_module::test

namespace erp_module::test {
namespace {

// Needs no server: the routes are taken from the ERP binding alone. The menu entry, the standalone
// route and the dashboard's tab must all lead to the same page type.
TEST(ErpInvoiceListRoutes, TheRowItsTabAndTheMenuEntryOpenTheInvoiceList) {
    auto router = std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<ERPRouterBinding>()});
    const auto invoices = erpMenuRoute(ErpMenuItem::invoices);
    ASSERT_TRUE(invoices.has_value());
    EXPECT_EQ(invoices->routeName, "InvoiceListRoute");
    const core_module::PageRouteInfo fromMenu = invoices->route();
    EXPECT_EQ(fromMenu.routeName(), "InvoiceListRoute");
    EXPECT_EQ(fromMenu.args(), nullptr);
    // The builder hands over a bare widget without a parent, so the unique_ptr takes ownership.
    // The page must be able to open from a route that has no arguments.
    std::unique_ptr<QWidget> page(router->declarationOf("InvoiceListRoute")->builder(fromMenu));
    EXPECT_NE(qobject_cast<InvoiceListPage*>(page.get()), nullptr);
    page.reset();

    const auto* dashboard = router->declarationOf("DashboardRoute");
    ASSERT_NE(dashboard, nullptr);
    // The tab is declared among the dashboard's children, apart from the top-level route of the
    // same name, so its builder is found and checked separately.
    const auto tab = std::find_if(
        dashboard->children.begin(), dashboard->children.end(),
        [](const core_module::RouteDeclaration& child) { return child.name == "InvoiceListRoute"; });
    ASSERT_NE(tab, dashboard->children.end());
    std::unique_ptr<QWidget> tabPage(tab->builder(fromMenu));
    EXPECT_NE(qobject_cast<InvoiceListPage*>(tabPage.get()), nullptr);
}

}  // namespace
}  // namespace erp_module::test
