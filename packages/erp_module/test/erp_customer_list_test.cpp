// The customer list against the dev server's shipped seed: what reaches the server, paging and
// its header, refreshes overtaking held loads, the bus events, rows, picker modes and the filter sheet.
#include "erp_module/src/customer/bloc/customer_bloc.h"
#include "erp_module/src/customer/screen/customer_filter_bottom_sheet.h"
#include "erp_module/src/customer/screen/customer_page.h"
#include "erp_module/src/home/screen/home_customer_visit_actions.h"
#include "erp_module/src/route/dashboard_tab_changed_event.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_selector_sheet_fixture.h"
#include "erp_module/test/erp_test_users.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/ui/bottom_sheet_footer.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QLabel>
#include <QLineEdit>

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// These paths serve both to place faults and to pick requests out of the server's log. The log is
// searched with ==, so they must match the recorded path exactly.
constexpr const char* kCustomerListPath = "/api/base/customer/app/record";
constexpr const char* kCustomerListTotalPath = "/api/base/customer/app/getCustomerTotalBalance";
constexpr const char* kCustomerListGradesPath = "/api/base/priceGrade/listAll";

// An active, approved customer without a grade: its row shows neither a chip nor the pending mark,
// so tests can add it without disturbing other expectations.
json customerListRecord(int64_t id, const std::string& name) {
    return {{"id", id}, {"name", name}, {"state", true}, {"auditStatus", 1}};
}

// Without a total the reply carries no counters at all, and the page then takes the list as ended.
// With a total of 21 it says size 20 and current 1, so a second page is still to come.
std::string customerListReply(const std::vector<json>& records, std::optional<int64_t> total = std::nullopt,
                              int64_t current = 1) {
    json info = json::object();
    // This assignment replaces the whole object, so the records have to be added after it.
    if (total) info = {{"total", *total}, {"size", 20}, {"current", current}};
    info["data"] = records;
    return json{{"code", "1"}, {"message", ""}, {"info", info}}.dump();
}

// The refusal lies in the body's code, "40001" where a good reply has "1". The message is the text
// that tests later look for in the error view or the toast.
std::string customerListRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// An empty name leaves the field unset. With the id alone the entity still works as a preselected
// pick, since picks are matched by id.
CustomerEntity customerListCustomer(int64_t id, std::string name = {}) {
    CustomerEntity customer;
    customer.id = id;
    if (!name.empty()) customer.name = std::move(name);
    return customer;
}

// A customer without an id becomes 0 instead of being skipped, so the result keeps the length and
// order of the input.
std::vector<int64_t> customerListIds(const std::vector<CustomerEntity>& customers) {
    std::vector<int64_t> ids;
    for (const auto& customer : customers) ids.push_back(customer.id.value_or(0));
    return ids;
}

// Runs a real CustomerPage against a local server, so a test can compare what was sent with what
// is shown. The window, navigator and route stack come from the base fixture. A test may open
// several pages in turn; it deletes each one before opening the next.
class ErpCustomerListTest : public ErpSheetHostTest {
protected:
    // The server starts first because the ApiService is built from its base URL. A failed start
    // leaves SetUp at that line, before anything is registered.
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        ASSERT_GT(server.start(), 0);
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        ErpSheetHostTest::SetUp();
        // The listener captures this, so TearDown cancels the subscription before the fixture goes
        // away.
        tabs = core_module::EventHub::on<DashboardTabChangedEvent>().listen(
            [this](const DashboardTabChangedEvent& event) { tabTitles.push_back(event.title); });
    }
    // Takes things down from the user side inwards: the page goes before the host window and the
    // services, and held replies are let go before the server stops.
    void TearDown() override {
        tabs.cancel();
        // A test may already have deleted the page. The QPointer is null then, and deleting null
        // does nothing.
        delete page;
        core_module::ToastUtils::dismissLoading();
        ErpSheetHostTest::TearDown();
        server.releaseHeld();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }

    // Puts a new page in the window and waits until its first load has been answered, with rows or
    // with an error. An ASSERT that fails in here leaves only this helper, not the calling test.
    void open(CustomerRouteArgs args = {}) {
        page = new CustomerPage(args);
        window.layout()->addWidget(page);
        // the list shows the answered state a turn after the bloc has it
        ASSERT_TRUE(spinUntil([&] {
            // The request log outlives a page, so after an earlier page this first condition
            // already holds unless the test called clearRequests().
            return !bodiesTo(kCustomerListPath).empty() && !loading() &&
                   page->list()->status() != core_module::PagingStatus::loadingFirstPage;
        }));
    }
    // Returns the bodies in the order of the server's log, so the size is the number of requests
    // to that path and back() is the latest one.
    std::vector<json> bodiesTo(const std::string& path) const {
        std::vector<json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(json::parse(request.body));
        return bodies;
    }
    // The body as sent, keys in their order.
    std::vector<std::string> sentTo(const std::string& path) const {
        // ordered_json keeps the order of the keys, and dump() drops any white space. Comparing
        // the strings therefore checks the key order and the absence of extra keys as well as the
        // values.
        std::vector<std::string> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(nlohmann::ordered_json::parse(request.body).dump());
        return bodies;
    }
    // The receivables the server sums for the last body the page sent its total (asked directly).
    std::string serverReceivables() {
        // Needs a total request to have been sent already, so callers first wait for totalBalance.
        // Any failure gives an empty string.
        const auto sent = sentTo(kCustomerListTotalPath);
        if (sent.empty()) return {};
        // A client of its own sends the body, so the expected sum does not pass through the code
        // under test.
        httplib::Client direct("127.0.0.1", server.port());
        const auto asked = direct.Post(kCustomerListTotalPath, sent.back(), "application/json");
        if (!asked || asked->status != 200) return {};
        return json::parse(asked->body)["info"].get<std::string>();
    }
    bool loading() const { return page->bloc()->state().pagingState.isLoading; }
    // The count runs from the last clearRequests(), or from the start of the test, and must match
    // exactly. A count that has been passed is not reached again, so a surplus request makes this
    // or a later wait fail.
    bool listRequested(std::size_t count) {
        return spinUntil([&] { return bodiesTo(kCustomerListPath).size() == count && !loading(); });
    }
    bool scrollToEnd(const std::function<bool()>& until) {
        return spinUntil([&] {
            // The maximum grows as rows are laid out, so each turn reads it afresh. Setting it
            // once could stop short of the end and never ask for the next page.
            auto* bar = page->list()->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return until();
        });
    }
    // Reads the bloc's state, which can be a turn ahead of the widgets. rowNames() and rowOf()
    // look at the rows themselves, so tests wait on those before they tap.
    std::vector<int64_t> shownIds() const {
        return customerListIds(page->bloc()->state().pagingState.items());
    }
    std::vector<QString> rowNames() {
        std::vector<QString> names;
        for (auto* row : page->rows()) names.push_back(row->tapTarget()->accessibleName());
        return names;
    }
    // Gives null while no such row exists, which lets tests use it as a wait condition. With equal
    // names the first row wins.
    CustomerItemView* rowOf(const QString& name) {
        for (auto* row : page->rows())
            if (row->tapTarget()->accessibleName() == name) return row;
        return nullptr;
    }
    // The toast may be a label itself or a widget holding one. Without a toast the text is empty,
    // so comparing with QString() checks that nothing was shown.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // Once the refresh's price grades have landed (a refresh empties them).
    CustomerFilterBottomSheet* openFilterSheet() {
        // With grades missing or empty, openFilter() may load them first and the sheet would come
        // later, so the helper waits for them to arrive.
        if (!spinUntil([&] { return page->bloc()->state().priceGrades.has_value(); })) return nullptr;
        auto opening = page->openFilter();
        (void)opening;
        // Stays null if the wait below runs out, so callers assert on the result.
        CustomerFilterBottomSheet* sheet = nullptr;
        spinUntil([&] {
            // A sheet closed earlier may still wait for its deferred deletion, which ordinary
            // event processing can leave pending. Without this flush findChild could return that
            // old sheet instead of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (sheet = window.findChild<CustomerFilterBottomSheet*>()) != nullptr;
        });
        return sheet;
    }
    // Taps the chip of this label and waits until the sheet has stored the report.
    static bool tapChip(CustomerFilterBottomSheet* sheet, PavuChipSelector<int64_t>* group,
                        const QString& label) {
        for (auto* chip : group->chips())
            if (chip->label() == label) {
                // A copy taken before the tap. The wait ends when the stored data differs from it,
                // so a tap that changes nothing returns false.
                const auto before = sheet->data();
                chip->tap();
                return spinUntil([&] { return !(sheet->data() == before); });
            }
        // ADD_FAILURE records the missing label and goes on; the false lets the caller's
        // ASSERT_TRUE stop the test.
        ADD_FAILURE() << "no chip " << label.toStdString();
        return false;
    }
    // The labels come in the order the chips stand in the group. The order of taps shows in the
    // sheet's data instead.
    static std::vector<QString> markedOf(PavuChipSelector<int64_t>* group) {
        std::vector<QString> marked;
        for (auto* chip : group->chips())
            if (chip->isSelected()) marked.push_back(chip->label());
        return marked;
    }

    // Declared first and so destroyed last, after the other members of this fixture.
    devserver::DevServer server;
    // The container holds this same object, so a code appended here reaches the page. Tests add
    // codes before open(), as the tests of "customer_add" do.
    std::shared_ptr<ErpTestUsers> users = std::make_shared<ErpTestUsers>();
    // Becomes null by itself when the page is destroyed, whether a test or the window does it.
    QPointer<CustomerPage> page;
    core_module::StreamSubscription tabs;
    std::vector<QString> tabTitles;
};

// Both kinds of list go through opening, further page, search and pull, which makes four list
// requests; the plain list adds a fifth through its filter sheet. The log is cleared for each
// case, so the counts start again.
TEST_F(ErpCustomerListTest, TheBodiesOfThePlainListAndOfASelector) {
    struct Case {
        const char* name;
        std::optional<CustomerSelectorMode> mode;
        std::string filter;  // "" for a selector: it has no filter sheet
    };
    // Bare fragments without braces, so that they can be joined to the page and query keys. The
    // picker also sends auditStatus 1, which is the Approved filter.
    const std::string plain = R"("state":true)";
    const std::string picker = R"("state":true,"auditStatus":1)";
    for (const Case& c :
         {Case{"plain list", std::nullopt, plain}, Case{"selector", CustomerSelectorMode::multi, picker}}) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        CustomerRouteArgs args;
        args.selectedMode = c.mode;
        open(args);
        const std::string filter = c.filter;
        // The bodies are compared as text, so a changed key order fails as well.
        EXPECT_EQ(sentTo(kCustomerListPath).back(), R"({"page":1,"size":20,)" + filter + "}");
        EXPECT_TRUE(page->bloc()->state().pagingState.hasNextPage);  // 20 of the seed's 24

        // The second page brings the remaining 4 of 24 customers. Since 2 x 20 covers the total,
        // no third page is expected.
        ASSERT_TRUE(scrollToEnd([&] { return bodiesTo(kCustomerListPath).size() == 2 && !loading(); }));
        EXPECT_EQ(sentTo(kCustomerListPath).back(), R"({"page":2,"size":20,)" + filter + "}");
        EXPECT_EQ(shownIds().size(), 24u);
        EXPECT_FALSE(page->bloc()->state().pagingState.hasNextPage);

        // A search starts again at page 1 although two pages were loaded, and replaces the 24 rows
        // with its own result.
        page->search(QStringLiteral("Jabali"));
        ASSERT_TRUE(listRequested(3));
        EXPECT_EQ(sentTo(kCustomerListPath).back(),
                  R"({"page":1,"size":20,"appQuery":"Jabali",)" + filter + "}");
        EXPECT_EQ(shownIds(), std::vector<int64_t>{30419});

        // A pull repeats the search text with the filter; it does not return to the unfiltered
        // list.
        page->list()->refresh();
        ASSERT_TRUE(listRequested(4));
        EXPECT_EQ(sentTo(kCustomerListPath).back(),
                  R"({"page":1,"size":20,"appQuery":"Jabali",)" + filter + "}");

        if (!c.mode) {
            // Four list requests but three totals: the further page asks for no total, only the
            // three refreshes do.
            ASSERT_TRUE(spinUntil(
                [&] { return sentTo(kCustomerListTotalPath).size() == 3; }));  // opening, search, pull
            // The total is asked with the same body as the list's first page, so the sum in the
            // header follows the same search and filter.
            EXPECT_EQ(sentTo(kCustomerListTotalPath).back(),
                      R"({"page":1,"size":20,"appQuery":"Jabali","state":true})");
            auto* sheet = openFilterSheet();
            ASSERT_NE(sheet, nullptr);
            ASSERT_NE(sheet->priceTierChips(), nullptr);
            ASSERT_TRUE(tapChip(sheet, sheet->statusChips(), QStringLiteral("Inactive")));
            ASSERT_TRUE(tapChip(sheet, sheet->approvalChips(), QStringLiteral("Pending Approval")));
            // Wholesale has id 2 and Retail id 1. Tapped in this order they are sent as [2,1], not
            // sorted.
            ASSERT_TRUE(tapChip(sheet, sheet->priceTierChips(), QStringLiteral("Wholesale")));
            ASSERT_TRUE(tapChip(sheet, sheet->priceTierChips(), QStringLiteral("Retail")));
            ASSERT_TRUE(tapChip(sheet, sheet->orderChips(), QStringLiteral("Never Ordered")));
            ASSERT_TRUE(tapChip(sheet, sheet->visitChips(), QStringLiteral("Never Visited")));
            // Six taps and one confirm lead to a single request, the fifth.
            sheet->confirm();
            ASSERT_TRUE(listRequested(5));
            // The three zeros are real choices: pending, never ordered and never visited. They
            // must be sent, so a test for "not zero" in place of "has a value" would lose these
            // filters.
            EXPECT_EQ(sentTo(kCustomerListPath).back(),
                      R"({"page":1,"size":20,"appQuery":"Jabali","state":false,"priceGradeId":[2,1],)"
                      R"("auditStatus":0,"orderPlace":0,"visit":0})");
        } else {
            EXPECT_EQ(page->filterButton(), nullptr);
            EXPECT_EQ(page->header(), nullptr);
        }
        // The scope flag belongs to the picker sheet; the page sends it in neither mode.
        for (const auto& body : bodiesTo(kCustomerListPath))
            EXPECT_FALSE(body.contains("isIgnoreCustomerScope"));
        // The next case puts its page in the same window, so this one has to leave it first.
        delete page;
    }
}

// Each block opens its own page, deletes it and leaves no active fault behind, so the blocks do
// not depend on each other's state.
TEST_F(ErpCustomerListTest, TheHeaderThePageEndAndFailedLoads) {
    {
        SCOPED_TRACE("the header of the seed");
        open();
        // The total is loaded apart from the list, so open() may return before it is there.
        // serverReceivables() also needs the body of that request.
        ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().totalBalance.has_value(); }));
        const std::string sum = serverReceivables();
        ASSERT_FALSE(sum.empty());
        // The expected text is built from the server's own sum, so the test holds no figure that a
        // changed seed would make wrong.
        const QString receivables = core_module::formatCurrency(sum, {.digitsFlag = true});
        ASSERT_TRUE(spinUntil([&] { return page->header()->valueText(1) == receivables; }));
        // The first figure is the total the server reports, 24, not the 20 rows loaded so far.
        EXPECT_EQ(page->header()->valueText(0), QStringLiteral("24"));
        ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().priceGrades.has_value(); }));
        // The state keeps all six grades. The filter sheet later offers just the four that have
        // both an id and a name.
        EXPECT_EQ(page->bloc()->state().priceGrades->size(), 6u);
        delete page;
    }
    {
        SCOPED_TRACE("a page without counters ends the list");
        // The comma in the pattern ends the number: "page":1, does not match page 10 or 11.
        server.addFault({.path = kCustomerListPath,
                         .body = customerListReply({customerListRecord(1, "Only")}),
                         .bodyContains = "\"page\":1,"});
        open();
        EXPECT_FALSE(page->bloc()->state().pagingState.hasNextPage);
        // One row is loaded, yet the figure is 0: it comes from the reply's counters, which are
        // absent here, and not from counting rows.
        EXPECT_EQ(page->header()->valueText(0), QStringLiteral("0"));
        delete page;
        server.clearFaults();
    }
    {
        SCOPED_TRACE("a failed refresh: the error view with Retry, no rows");
        // times = 1 uses the fault up on the opening load, so the next block gets the seed's
        // answer without clearing faults.
        server.addFault(
            {.path = kCustomerListPath, .body = customerListRefusal("Customers are resting"), .times = 1});
        open();
        EXPECT_EQ(page->list()->status(), core_module::PagingStatus::firstPageError);
        // The error uses the same view class as an empty list, so the text and the Retry button
        // are what tell the two apart.
        auto* failed = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->text(), QStringLiteral("Customers are resting"));
        ASSERT_NE(failed->button(), nullptr);
        auto* retry = failed->button()->findChild<core_module::TextView*>();
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
        EXPECT_TRUE(page->rows().empty());
        EXPECT_EQ(toastText(), QString());  // a page failure is no toast
        delete page;
    }
    {
        SCOPED_TRACE("a refresh failing after a shown page: the error view with Retry, no stale empty list");
        open();
        ASSERT_EQ(shownIds().size(), 20u);
        server.addFault(
            {.path = kCustomerListPath, .body = customerListRefusal("Refresh is resting"), .times = 1});
        // refreshEvent() builds the event from the present state, so this reload keeps the filters
        // that are set.
        page->bloc()->add(page->bloc()->state().refreshEvent());
        ASSERT_TRUE(
            spinUntil([&] { return page->list()->status() == core_module::PagingStatus::firstPageError; }));
        auto* failed = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->text(), QStringLiteral("Refresh is resting"));
        // The fault was spent on the failed refresh, so Retry reaches the seed again and its 20
        // rows return.
        erpClick(failed->button());
        ASSERT_TRUE(spinUntil([&] { return shownIds().size() == 20u; }));
        delete page;
        server.clearFaults();
    }
    {
        SCOPED_TRACE("a failed further page keeps the rows");
        // With the log empty, open() has to wait for this page's own first request.
        server.clearRequests();
        server.addFault({.path = kCustomerListPath,
                         .body = customerListRefusal("Page two is resting"),
                         .bodyContains = "\"page\":2,"});
        open();
        // The error is stored next to the rows already loaded. Loading has to end as well, or the
        // list would seem to be fetching for ever.
        ASSERT_TRUE(scrollToEnd([&] { return page->bloc()->state().pagingState.error.has_value(); }));
        EXPECT_EQ(shownIds().size(), 20u);
        EXPECT_FALSE(loading());
        delete page;
        server.clearFaults();
    }
    // The total and the grades are extras to the list: their failure shows as a toast and leaves
    // the paging state without an error.
    for (const char* path : {kCustomerListTotalPath, kCustomerListGradesPath}) {
        SCOPED_TRACE(path);
        // A toast left from the round before is removed, so the text found below belongs to this
        // path.
        delete core_module::detail::currentToast();
        // No times is given, so the fault stays in force until clearFaults() at the end of the
        // round.
        server.addFault({.path = path, .body = customerListRefusal(std::string("Refused by ") + path)});
        open();
        ASSERT_TRUE(spinUntil(
            [&] { return toastText() == QString::fromStdString(std::string("Refused by ") + path); }));
        EXPECT_FALSE(page->bloc()->state().pagingState.error.has_value());
        delete page;
        server.clearFaults();
    }
}

// Three generations of loads overlap: a further page of the opening list, the search "old" and the
// search "new". Held replies of the first two are let go after the third has finished, the moment
// at which a late answer could overwrite newer data.
TEST_F(ErpCustomerListTest, ARefreshOvertakesTheHeldPageTotalAndGradesAndShowsOnlyTheNewestFilter) {
    open();
    // Counts the requests the server is holding back at this moment. It still counts one whose
    // caller has given up, as the further page below shows.
    const auto heldAt = [&](int count) { return spinUntil([&] { return server.heldRequests() == count; }); };
    server.addFault({.path = kCustomerListPath,
                     .body = customerListReply({customerListRecord(9001, "Stale further page")}, 40, 2),
                     .hold = true,
                     .bodyContains = "\"page\":2,"});
    // From here the further page is on its way and stays unanswered while the searches start.
    ASSERT_TRUE(scrollToEnd([&] { return server.heldRequests() == 1; }));

    // the search's own page, total and grades are held too
    server.addFault({.path = kCustomerListPath,
                     .body = customerListReply({customerListRecord(9002, "Stale search")}, 1),
                     .hold = true,
                     .bodyContains = "\"appQuery\":\"old\""});
    server.addFault({.path = kCustomerListTotalPath,
                     .body = json{{"code", "1"}, {"message", ""}, {"info", "999"}}.dump(),
                     .hold = true,
                     .bodyContains = "\"appQuery\":\"old\""});
    // This fault is not tied to a search text, so times = 1 is what limits it to the refresh for
    // "old". The refresh for "new" then gets the seed's grades.
    server.addFault(
        {.path = kCustomerListGradesPath,
         .body = json{{"code", "1"}, {"message", ""}, {"info", json::array({{{"id", 9}, {"name", "Stale"}}})}}
                     .dump(),
         .times = 1,
         .hold = true});
    page->search(QStringLiteral("old"));
    // One further page plus the page, total and grades of the search "old" make four.
    ASSERT_TRUE(heldAt(4));
    // the cancelled further page wrote nothing: the refresh is still loading, without an error
    pavu_test::drainUntilQuiet();
    // Were the cancelled page's end taken for the refresh's own, loading would be false here or an
    // error would be set.
    EXPECT_TRUE(loading());
    EXPECT_FALSE(page->bloc()->state().pagingState.error.has_value());
    EXPECT_TRUE(shownIds().empty());

    server.addFault({.path = kCustomerListPath,
                     .body = customerListReply({customerListRecord(9003, "Fresh one")}, 1),
                     .bodyContains = "\"appQuery\":\"new\""});
    // Only the list of this search has a prepared reply; its total and grades are answered by the
    // server itself, so all three can finish while the older four are held.
    page->search(QStringLiteral("new"));
    ASSERT_TRUE(spinUntil([&] {
        const auto& s = page->bloc()->state();
        return !loading() && s.totalBalance.has_value() && s.priceGrades.has_value();
    }));
    // The newest state is complete, so whatever changes after this line comes from a stale reply.
    // Releasing earlier would not test that.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    // Gives the released replies time to be handled; without it the checks below could pass before
    // a stale one had its chance.
    pavu_test::drainUntilQuiet();
    const CustomerState& state = page->bloc()->state();
    EXPECT_EQ(shownIds(), std::vector<int64_t>{9003});
    // A single key means that page 1 alone is loaded and the stale page 2 was not appended.
    EXPECT_EQ(state.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_FALSE(state.pagingState.error.has_value());
    // The stale total was "999". The expected one is asked with the body last sent, the one for
    // "new".
    EXPECT_EQ(state.totalBalance, std::optional<std::string>(serverReceivables()));
    EXPECT_EQ(state.priceGrades->size(), 6u);  // the seed's, not the held "Stale"
    EXPECT_EQ(toastText(), QString());         // no cancellation is shown
    ASSERT_TRUE(spinUntil([&] { return rowNames() == std::vector<QString>{QStringLiteral("Fresh one")}; }));
}

TEST_F(ErpCustomerListTest, BusEventsChangeAndDropLoadedRowsOnly) {
    open();
    ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Jabali Builders")) != nullptr; }));
    const auto before = shownIds();

    // an unknown customer first, then a known one: only the second changes anything
    CustomerEntity unknown = customerListCustomer(1, "Nobody");
    core_module::EventHub::fire(CustomerChangeEvent{unknown});
    // There is nothing to wait for when an event changes nothing. The rename fired next is the
    // marker: once it shows, the ids are compared with those from before.
    core_module::EventHub::fire(CustomerDeleteEvent{int64_t(2)});
    CustomerEntity renamed = customerListCustomer(30419, "Jabali Builders & Sons");
    // The changed flag shows that the row is rebuilt from the whole entity, chips included, not
    // just given a new name.
    renamed.state = false;
    core_module::EventHub::fire(CustomerChangeEvent{renamed});
    ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Jabali Builders & Sons")) != nullptr; }));
    EXPECT_EQ(shownIds(), before);  // in place
    EXPECT_EQ(rowOf(QStringLiteral("Jabali Builders & Sons"))->chipTexts(),
              QStringList{QStringLiteral("Inactive")});

    // 30418 is the first row, so after its removal 30419 leads the list.
    core_module::EventHub::fire(CustomerDeleteEvent{int64_t(30418)});
    ASSERT_TRUE(spinUntil([&] { return shownIds().size() == before.size() - 1; }));
    EXPECT_EQ(shownIds().front(), 30419);
    EXPECT_EQ(page->header()->valueText(0), QStringLiteral("24"));  // until the next refresh
    // Still the opening request alone: both events are applied to the loaded rows without asking
    // the server again.
    EXPECT_EQ(bodiesTo(kCustomerListPath).size(), 1u);
}

// An event without values means "load again as you are". The visit tiles' event, tested next,
// differs: it drops the other filters.
TEST_F(ErpCustomerListTest, ABusRefreshWithoutValuesKeepsEveryFilterOfASelector) {
    CustomerRouteArgs args;
    args.selectedMode = CustomerSelectorMode::single;
    open(args);
    // The values are positional: search text, state, price grade ids, audit status, order and
    // visit. The body expected below shows which key each one becomes.
    page->bloc()->add(
        CustomerRefreshEvent{std::string("Bar"), true, std::vector<int64_t>{2}, 1, 3, std::nullopt});
    ASSERT_TRUE(listRequested(2));
    core_module::EventHub::fire(CustomerRefreshEvent{});
    ASSERT_TRUE(listRequested(3));
    // The visit value was absent, so its key is left out rather than sent as null or 0.
    EXPECT_EQ(
        sentTo(kCustomerListPath).back(),
        R"({"page":1,"size":20,"appQuery":"Bar","state":true,"priceGradeId":[2],"auditStatus":1,"orderPlace":3})");
}

TEST_F(ErpCustomerListTest, AVisitTileReloadsAnOpenListWithOnlyItsFilterAndAsksForTheCustomersTab) {
    const auto tiles = homeCustomerVisitTiles();
    ASSERT_EQ(tiles.size(), 4u);
    // Label, counter name and the visit value the tile filters by. The values run 1, 2, 3 for the
    // day ranges and 0 for never visited, so 0 must not be read as "no filter".
    const std::vector<std::tuple<QString, std::string, int64_t>> expected = {
        {QStringLiteral("Visit in 7 Days"), "unVisit1CusCnt", 1},
        {QStringLiteral("Visit in 15 Days"), "unVisit8CusCnt", 2},
        {QStringLiteral("Visit in 30 Days"), "unVisit15CusCnt", 3},
        {QStringLiteral("Never Visited"), "unVisitCusCnt", 0}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].label, std::get<0>(expected[i]));
        EXPECT_EQ(tiles[i].counter, std::get<1>(expected[i]));
        EXPECT_EQ(tiles[i].visit, std::get<2>(expected[i]));
    }

    // no list open: the tab is asked for, and nothing is kept for a list opened later
    homeCustomerVisitAction(HomeCustomerVisitItem::neverVisited)();
    // The tab event arrives through the bus a little later, so the test waits for it before it
    // opens a list.
    ASSERT_TRUE(spinUntil([&] { return tabTitles.size() == 1; }));
    EXPECT_EQ(tabTitles.back(), QStringLiteral("Customers"));
    open();
    // Compares the whole log: one request with the default filter. Had the tile's visit been kept,
    // the body would hold "visit":0.
    EXPECT_EQ(sentTo(kCustomerListPath), std::vector<std::string>{R"({"page":1,"size":20,"state":true})"});

    // Sets a search and several filters, so the next step can show that the tile removes them.
    page->bloc()->add(
        CustomerRefreshEvent{std::string("Bar"), false, std::vector<int64_t>{2}, 0, 1, std::nullopt});
    ASSERT_TRUE(listRequested(2));
    // homeCustomerVisitAction() returns the action to run; the second pair of parentheses runs it.
    homeCustomerVisitAction(HomeCustomerVisitItem::visitIn15Days)();
    ASSERT_TRUE(listRequested(3));
    // The text "Bar", the price grade, the audit status and the order filter are gone, and the
    // state is back to true. Only the tile's visit value is added.
    EXPECT_EQ(sentTo(kCustomerListPath)[2], R"({"page":1,"size":20,"state":true,"visit":2})");
    homeCustomerVisitAction(HomeCustomerVisitItem::neverVisited)();
    ASSERT_TRUE(listRequested(4));
    EXPECT_EQ(sentTo(kCustomerListPath)[3], R"({"page":1,"size":20,"state":true,"visit":0})");
    const CustomerState& state = page->bloc()->state();
    // The outer parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(
        state.refreshEvent().toString(),
        (CustomerRefreshEvent{std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, 0}.toString()));
    // One event came from the tap without a list and two from the taps with a list open, so the
    // tab is asked for in both situations.
    ASSERT_TRUE(spinUntil([&] { return tabTitles.size() == 3; }));
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/ic_filter_fill.svg"));
}

// A name shows whole where its row has room and elides only where the row ends; the list leaves
// room under its last row for the round "+".
TEST_F(ErpCustomerListTest, AtTheDesktopWidthNamesShowWholeAndTheLastRowClearsTheAddButton) {
    // The right has to be there before open(), as the page shows its "+" only with it.
    users->codes << QStringLiteral("customer_add");
    window.resize(1366, 768);
    open();
    ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Baraka Hardware Ltd")) != nullptr; }));
    auto* baraka = rowOf(QStringLiteral("Baraka Hardware Ltd"));
    // Before the layout has run the width is 0, and a question about elision would mean nothing.
    ASSERT_TRUE(spinUntil([&] { return baraka->nameView()->width() > 0; }));
    EXPECT_EQ(baraka->nameText(), QStringLiteral("Baraka Hardware Ltd"));
    EXPECT_FALSE(baraka->nameView()->isElided(baraka->nameView()->width()));

    // the rows follow the answered page a turn later
    ASSERT_TRUE(scrollToEnd([&] {
        // Both conditions are needed: the status says that no page is left, the count that the
        // widgets have caught up with the state.
        return page->list()->status() == core_module::PagingStatus::completed && page->rows().size() == 24u;
    }));
    QWidget* add = page->addButton();
    ASSERT_NE(add, nullptr);
    auto* bar = page->list()->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(spinUntil([&] {
        // Scrolls again on each turn, because the range can still change while the layout settles.
        bar->setValue(bar->maximum());
        auto* last = page->rows().back();
        // Brings the row into the page's coordinates so that it can be compared with the button's
        // geometry. With a row ending at 700 the button may start at 709 at the earliest.
        const QRect shown(last->mapTo(page, QPoint(0, 0)), last->size());
        // a gap between them: a row flush against the button reads as under it
        return last->isVisible() && shown.bottom() + 8 < add->geometry().top() &&
               page->rect().contains(add->geometry());
    })) << "the last row under the +";

    const QString longName = QStringLiteral("Baraka Hardware and Building Supplies Ltd");
    // A view on its own, outside the list, so the test alone sets its width.
    CustomerItemView narrow(CustomerEntity::fromJson({{"id", 9}, {"name", longName.toStdString()}}), {},
                            false, false);
    narrow.resize(160, narrow.sizeHint().height());
    narrow.show();
    ASSERT_TRUE(spinUntil([&] { return narrow.nameView()->width() > 0; }));
    // nameText() gives the full name even while the view draws it shortened, so the cut has to be
    // checked through isElided().
    EXPECT_EQ(narrow.nameText(), longName);
    EXPECT_LE(narrow.nameView()->width(), 160);
    EXPECT_TRUE(narrow.nameView()->isElided(narrow.nameView()->width()));
}

// At the desktop width and at the narrow one, the list scrolls its last row, amounts and all, clear of
// the round "+" that floats over its end.
TEST_F(ErpCustomerListTest, AtEveryWidthTheLastRowScrollsClearOfTheAddButton) {
    users->codes << QStringLiteral("customer_add");
    for (const QSize size : {QSize(1366, 768), QSize(420, 860)}) {
        SCOPED_TRACE(size.width());
        // On the first pass there is no page yet; on the second this removes the wide one.
        delete page;
        page = nullptr;
        // The log would otherwise still hold the wide page's requests, and open() could not tell
        // them from the new ones.
        server.clearRequests();
        // Resized before the page is built, so it is laid out at the tested width from the start.
        window.resize(size);
        open();
        ASSERT_TRUE(scrollToEnd([&] {
            return page->list()->status() == core_module::PagingStatus::completed &&
                   page->rows().size() == 24u;
        }));
        QWidget* add = page->addButton();
        ASSERT_NE(add, nullptr);
        auto* bar = page->list()->scrollArea()->verticalScrollBar();
        ASSERT_TRUE(spinUntil([&] {
            bar->setValue(bar->maximum());
            auto* last = page->rows().back();
            const QRect shown(last->mapTo(page, QPoint(0, 0)), last->size());
            return last->isVisible() && shown.bottom() + 8 < add->geometry().top() &&
                   page->rect().contains(add->geometry());
        })) << "the last row under the +";
        // Joined into one string so that a failure prints what the button covers; empty means that
        // it covers nothing.
        EXPECT_EQ(pavu_test::controlsCoveredBy(*page, *add).join('\n').toStdString(), "");
    }
}

// Checks the views and the state directly, without opening a page: first the chips, then the
// receivables text and the check mark, last the rule for the filled filter icon.
TEST_F(ErpCustomerListTest, RowsShowTheirChips) {
    struct Row {
        const char* name;
        nlohmann::ordered_json record;
        QStringList chips;
        bool pending;
    };
    // Absent is not the same as false or 0: the third record has neither state nor audit status
    // and is shown as neither inactive nor pending. Its grade has an empty name and gives no chip.
    // Pending is a mark of its own and not one of the chips.
    const std::vector<Row> rows = {
        {"active, approved, no grade",
         {{"id", 1}, {"name", "Plain"}, {"state", true}, {"auditStatus", 1}},
         {},
         false},
        {"inactive, pending, long grade",
         {{"id", 2},
          {"name", "Sleepy"},
          {"state", false},
          {"auditStatus", 0},
          {"gradeData", {{"id", 7}, {"name", "Distributor Platinum"}}}},
         {QStringLiteral("Inactive"), QStringLiteral("Distributor Platinum")},
         true},
        {"no audit status, empty grade name",
         {{"id", 3}, {"name", "Unknown"}, {"gradeData", {{"id", 8}, {"name", ""}}}},
         {},
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The last argument is true here as in the check below that does show a mark. The
        // difference is the argument before it, false here, so both must be true for a check to
        // appear.
        CustomerItemView view(CustomerEntity::fromJson(r.record), {}, false, true);
        EXPECT_EQ(view.chipTexts(), r.chips);
        EXPECT_EQ(view.showsPending(), r.pending);
        EXPECT_FALSE(view.showsCheck());  // a plain list marks nothing
    }
    // The balance is a string, and the symbol comes from the customer's own currency, so the text
    // uses "$" and not the default.
    CustomerEntity priced = CustomerEntity::fromJson(
        {{"id", 4}, {"name", "Priced"}, {"balance", "1250.5"}, {"currencyDTO", {{"currencySymbol", "$"}}}});
    EXPECT_EQ(CustomerItemView(priced, {}, true, true).receivablesText(),
              QStringLiteral("Receivables:") +
                  core_module::formatCurrency("1250.5", {.currencySymbol = QStringLiteral("$")}));
    EXPECT_TRUE(CustomerItemView(priced, {}, true, true).showsCheck());
    // Without a balance the row shows a formatted zero, not an empty text.
    EXPECT_EQ(CustomerItemView(customerListCustomer(5), {}, false, false).receivablesText(),
              QStringLiteral("Receivables:") + core_module::formatCurrency("0"));

    // Each case changes a fresh CustomerState and states whether the icon should be filled. All
    // but the first clear the default state filter, which would count as a filter by itself.
    struct Icon {
        const char* name;
        std::function<void(CustomerState&)> change;
        bool filled;
    };
    // The approval status alone does not count, nor does a tier list that is set but empty. A 0
    // for order or visit does count, as it stands for never ordered or never visited.
    for (const Icon& c : std::vector<Icon>{
             {"the start", [](CustomerState&) {}, true},
             {"nothing", [](CustomerState& s) { s.state.reset(); }, false},
             {"approval alone", [](CustomerState& s) { s.state.reset(), s.auditStatus = 1; }, false},
             {"an empty price tier list",
              [](CustomerState& s) { s.state.reset(), s.priceGradeIds.emplace(); }, false},
             {"a price tier",
              [](CustomerState& s) { s.state.reset(), s.priceGradeIds = std::vector<int64_t>{1}; }, true},
             {"never ordered", [](CustomerState& s) { s.state.reset(), s.orderPlace = 0; }, true},
             {"never visited", [](CustomerState& s) { s.state.reset(), s.visit = 0; }, true}}) {
        SCOPED_TRACE(c.name);
        CustomerState state;
        c.change(state);
        EXPECT_EQ(state.hasFilter(), c.filled);
    }
}

// The picks run {30420, 30424}, then {30424}, then {30424, 30418}; after the searches Jabali
// joins, Baraka leaves and Pwani joins, which gives {30424, 30419, 30421}. A new pick goes to the
// end, and a removed one leaves the others in order.
TEST_F(ErpCustomerListTest, MultiModeTogglesByIdKeepsPicksAcrossSearchesAndReturnsThemInOrder) {
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("CustomerSelectorRoute")));
    std::vector<std::vector<int64_t>> returned;
    CustomerRouteArgs args;
    args.selectedMode = CustomerSelectorMode::multi;
    // These entities carry an id and nothing else, yet the rows with the full data show as picked.
    args.selected = std::vector<CustomerEntity>{customerListCustomer(30420), customerListCustomer(30424)};
    args.onSelected = [&](std::vector<CustomerEntity> picked) {
        returned.push_back(customerListIds(picked));
    };
    open(args);
    ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Mvua Agro Supplies")) != nullptr; }));
    EXPECT_TRUE(rowOf(QStringLiteral("Mvua Agro Supplies"))->showsCheck());
    EXPECT_FALSE(rowOf(QStringLiteral("Baraka Hardware Ltd"))->showsCheck());
    ASSERT_NE(page->selectButton(), nullptr);

    // a preselected customer goes with one tap
    erpClick(rowOf(QStringLiteral("Mvua Agro Supplies"))->tapTarget());
    ASSERT_TRUE(spinUntil([&] { return !rowOf(QStringLiteral("Mvua Agro Supplies"))->showsCheck(); }));
    erpClick(rowOf(QStringLiteral("Baraka Hardware Ltd"))->tapTarget());
    ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Baraka Hardware Ltd"))->showsCheck(); }));
    EXPECT_EQ(customerListIds(*page->bloc()->state().selected), (std::vector<int64_t>{30424, 30418}));

    // a search keeps the picks; the reloaded row is the same pick
    page->search(QStringLiteral("Jabali"));
    ASSERT_TRUE(listRequested(2));
    // An empty text clears the search and is a request of its own, the third.
    page->search(QString());
    ASSERT_TRUE(listRequested(3));
    ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Baraka Hardware Ltd")) != nullptr; }));
    // The row was loaded anew since it was tapped, so its mark can come only from comparing ids.
    EXPECT_TRUE(rowOf(QStringLiteral("Baraka Hardware Ltd"))->showsCheck());
    erpClick(rowOf(QStringLiteral("Jabali Builders"))->tapTarget());
    erpClick(rowOf(QStringLiteral("Baraka Hardware Ltd"))->tapTarget());
    ASSERT_TRUE(spinUntil([&] { return !rowOf(QStringLiteral("Baraka Hardware Ltd"))->showsCheck(); }));
    erpClick(rowOf(QStringLiteral("Pwani Fresh Mart"))->tapTarget());
    ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Pwani Fresh Mart"))->showsCheck(); }));

    erpClick(page->selectButton());
    ASSERT_TRUE(spinUntil([&] { return returned.size() == 1; }));
    // 30424 was preselected and never tapped, and it is returned with the rest.
    EXPECT_EQ(returned[0], (std::vector<int64_t>{30424, 30419, 30421}));
    // Confirming also closes the selector: the route pushed at the start is gone and the home
    // route is on top again.
    ASSERT_TRUE(spinUntil([&] { return root->top()->settings().name == QStringLiteral("HomeRoute"); }));
}

// The same tap on a row does different things by mode: in a single selector it returns the
// customer and closes, in the plain list it opens the detail. The blocks that navigate return to
// the home route before the next one starts.
TEST_F(ErpCustomerListTest, SingleModeReturnsOneAndClosesThePlainListOpensTheDetail) {
    {
        SCOPED_TRACE("single");
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("CustomerSelectorRoute")));
        std::vector<std::vector<int64_t>> returned;
        CustomerRouteArgs args;
        args.selectedMode = CustomerSelectorMode::single;
        args.onSelected = [&](std::vector<CustomerEntity> picked) {
            returned.push_back(customerListIds(picked));
        };
        open(args);
        // Single mode has nothing to confirm, as the tap on a row is the choice.
        EXPECT_EQ(page->selectButton(), nullptr);
        ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Savanna Pharmacy")) != nullptr; }));
        erpClick(rowOf(QStringLiteral("Savanna Pharmacy"))->tapTarget());
        ASSERT_TRUE(spinUntil([&] { return returned.size() == 1; }));
        EXPECT_EQ(returned[0], std::vector<int64_t>{30424});
        ASSERT_TRUE(spinUntil([&] { return root->top()->settings().name == QStringLiteral("HomeRoute"); }));
        delete page;
    }
    {
        SCOPED_TRACE("plain, without customer_add");
        open();
        EXPECT_EQ(page->addButton(), nullptr);
        // The empty view exists even while rows are shown, so its button can be checked without an
        // empty list. It depends on the same right as the "+".
        EXPECT_EQ(page->emptyView()->button(), nullptr);
        ASSERT_TRUE(spinUntil([&] { return rowOf(QStringLiteral("Savanna Pharmacy")) != nullptr; }));
        erpClick(rowOf(QStringLiteral("Savanna Pharmacy"))->tapTarget());
        ASSERT_TRUE(
            spinUntil([&] { return root->top()->settings().name == QStringLiteral("CustomerDetailRoute"); }));
        // The cast gives null if the route was pushed with arguments of another type, so it is
        // checked before the id is read.
        auto detail = std::dynamic_pointer_cast<const CustomerDetailRouteArgs>(root->top()->page()->args());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->id, 30424);
        navigator->pop();
        delete page;
    }
    {
        SCOPED_TRACE("plain, with customer_add");
        // The code stays granted for the rest of the test, so the block without it has to come
        // first.
        users->codes << QStringLiteral("customer_add");
        open();
        ASSERT_NE(page->addButton(), nullptr);
        EXPECT_EQ(page->addButton()->accessibleName(), QStringLiteral("Create Customer"));
        ASSERT_NE(page->emptyView()->button(), nullptr);
        erpClick(page->addButton());
        ASSERT_TRUE(
            spinUntil([&] { return root->top()->settings().name == QStringLiteral("CustomerEditorRoute"); }));
        auto editor = std::dynamic_pointer_cast<const CustomerEditorRouteArgs>(root->top()->page()->args());
        ASSERT_NE(editor, nullptr);
        // No customer in the arguments means that the editor opens to create one.
        EXPECT_FALSE(editor->customer.has_value());
        navigator->pop();
    }
    openCustomerDetail(std::nullopt);
    openCustomerDetail(int64_t(77));
    ASSERT_TRUE(
        spinUntil([&] { return root->top()->settings().name == QStringLiteral("CustomerDetailRoute"); }));
    EXPECT_EQ(std::dynamic_pointer_cast<const CustomerDetailRouteArgs>(root->top()->page()->args())->id, 77);
    // The home route and the one detail for 77 make two.
    EXPECT_EQ(root->stack().size(), 2u);  // the absent id pushed nothing
    navigator->pop();
}

TEST_F(ErpCustomerListTest, TheFilterSheetMarksTheAppliedFiltersAndReportsOnConfirmOnly) {
    open();
    // Each value marks one chip: false is Inactive, 2 Wholesale, 1 Approved, 3 Order in 30 Days
    // and 0 Never Visited.
    page->bloc()->add(CustomerRefreshEvent{std::nullopt, false, std::vector<int64_t>{2}, 1, 3, 0});
    ASSERT_TRUE(listRequested(2));
    auto* sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(markedOf(sheet->statusChips()), std::vector<QString>{QStringLiteral("Inactive")});
    EXPECT_EQ(markedOf(sheet->approvalChips()), std::vector<QString>{QStringLiteral("Approved")});
    EXPECT_EQ(markedOf(sheet->priceTierChips()), std::vector<QString>{QStringLiteral("Wholesale")});
    EXPECT_EQ(markedOf(sheet->orderChips()), std::vector<QString>{QStringLiteral("Order in 30 Days")});
    EXPECT_EQ(markedOf(sheet->visitChips()), std::vector<QString>{QStringLiteral("Never Visited")});

    // a marked chip clears its group; tiers come in tap order
    ASSERT_TRUE(tapChip(sheet, sheet->orderChips(), QStringLiteral("Order in 30 Days")));
    EXPECT_TRUE(markedOf(sheet->orderChips()).empty());
    ASSERT_TRUE(tapChip(sheet, sheet->priceTierChips(), QStringLiteral("Retail")));
    EXPECT_EQ(sheet->data().priceGradeIds, (std::vector<int64_t>{2, 1}));
    sheet->confirm();
    ASSERT_TRUE(listRequested(3));
    // The cleared order group leaves its key out, while visit 0 is still sent.
    EXPECT_EQ(sentTo(kCustomerListPath).back(),
              R"({"page":1,"size":20,"state":false,"priceGradeId":[2,1],"auditStatus":1,"visit":0})");

    // Reset changes nothing until Confirm
    sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->reset();
    EXPECT_TRUE(markedOf(sheet->statusChips()).empty());
    pavu_test::drainUntilQuiet();
    // Time has passed and the count is still 3, so Reset by itself sends nothing.
    EXPECT_EQ(bodiesTo(kCustomerListPath).size(), 3u);
    sheet->confirm();
    ASSERT_TRUE(listRequested(4));
    // After a reset the state key is missing too, so active and inactive customers are both asked
    // for. The price grades are sent as an empty list, unlike the other groups, whose keys
    // disappear.
    EXPECT_EQ(sentTo(kCustomerListPath).back(), R"({"page":1,"size":20,"priceGradeId":[]})");
    // The empty grade list does not count as a filter, so the icon is the plain one.
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/filter.svg"));

    // closed another way: nothing is sent
    sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    // Watches the sheet so that the wait below can tell when it has really been destroyed.
    QPointer<CustomerFilterBottomSheet> closing(sheet);
    ASSERT_TRUE(tapChip(sheet, sheet->statusChips(), QStringLiteral("Active")));
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !closing;
    }));
    pavu_test::drainUntilQuiet();
    // The tap on Active changed the sheet's own data and went away with it: no fifth request.
    EXPECT_EQ(bodiesTo(kCustomerListPath).size(), 4u);
}

// An empty grade list counts as not loaded when the filter is opened: the page asks again and
// shows the sheet once the answer is in.
TEST_F(ErpCustomerListTest, OpeningTheFilterWithNoGradesReloadsThemUnderTheOverlayFirst) {
    server.addFault({.path = kCustomerListGradesPath,
                     .body = json{{"code", "1"}, {"message", ""}, {"info", json::array()}}.dump(),
                     .times = 1});
    open();
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().priceGrades.has_value(); }));
    ASSERT_TRUE(page->bloc()->state().priceGrades->empty());
    // This fault has no body of its own; it delays the reply. After the release the server's usual
    // grades arrive, as the four chips show.
    server.addFault({.path = kCustomerListGradesPath, .times = 1, .hold = true});
    auto opening = page->openFilter();
    (void)opening;
    // The held request keeps the page between the tap and the sheet, so the overlay can be seen
    // and the sheet's absence checked.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(core_module::ToastUtils::isLoadingShown());
    EXPECT_EQ(window.findChild<CustomerFilterBottomSheet*>(), nullptr);
    server.releaseHeld();
    CustomerFilterBottomSheet* sheet = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = window.findChild<CustomerFilterBottomSheet*>()) != nullptr; }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    ASSERT_NE(sheet->priceTierChips(), nullptr);
    EXPECT_EQ(sheet->priceTierChips()->chips().size(), 4u);  // the seed's grades with an id and a name

    // still no grades: no price-tier group
    CustomerFilterBottomSheet bare({.priceGrades = std::vector<PriceGradeEntity>{}});
    EXPECT_EQ(bare.priceTierChips(), nullptr);
}

TEST_F(ErpCustomerListTest, ThePickerSheetSendsItsSearchOnEveryPageAndTheScopeFlagOnlyWhenGiven) {
    std::vector<json> firstPage;
    // A full page of 20 with a total of 21 leaves exactly one customer for page two. The replies
    // ignore the search text, so the rows are the same before and after typing.
    for (int64_t id = 1; id <= 20; ++id)
        firstPage.push_back(customerListRecord(id, "Baraka " + std::to_string(id)));
    server.addFault(
        {.path = kCustomerListPath, .body = customerListReply(firstPage, 21), .bodyContains = "\"page\":1,"});
    server.addFault({.path = kCustomerListPath,
                     .body = customerListReply({customerListRecord(21, "Baraka 21")}, 21, 2),
                     .bodyContains = "\"page\":2,"});
    struct Case {
        const char* name;
        std::optional<int64_t> scope;
        // Starts with a comma because it is appended after appQuery; it stays empty when no scope
        // is given.
        std::string flag;
    };
    for (const Case& c :
         {Case{"other stock-out", 1, R"(,"isIgnoreCustomerScope":1)"}, Case{"sales order", {}, ""}}) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // The sheet's search delay runs on these timers, so the test moves time itself. The sheet
        // is given a pointer to the table, so this object has to outlive it.
        ManualDebounce debounce;
        CustomerSelectorBottomSheet::Params params;
        params.debounce = &debounce.table;
        params.multiSelect = true;
        params.initialValues = std::vector<CustomerEntity>{customerListCustomer(3)};
        std::vector<std::vector<int64_t>> confirmed;
        params.onMultiSelected = [&](std::vector<CustomerEntity> list) {
            confirmed.push_back(customerListIds(list));
        };
        std::make_shared<CustomerSelectorBottomSheet>(params, c.scope)->show();
        ASSERT_NE(openSheet(), nullptr);
        ASSERT_TRUE(settled());
        QTest::keyClicks(view->searchBar()->textBox(), QStringLiteral("Baraka"));
        // Typing sends nothing until the delay has passed. The six keys then lead to one search,
        // which makes the second request.
        debounce.timers.advance(500);
        ASSERT_TRUE(spinUntil([&] { return bodiesTo(kCustomerListPath).size() == 2 && settled(); }));
        ASSERT_TRUE(scrollUntil([&] { return bodiesTo(kCustomerListPath).size() == 3; }));
        const auto sent = sentTo(kCustomerListPath);
        // The sheet sends an empty appQuery on opening, where the page leaves the key out. It
        // sends neither state nor auditStatus.
        EXPECT_EQ(sent[0], R"({"page":1,"size":20,"appQuery":"")" + c.flag + "}");
        EXPECT_EQ(sent[1], R"({"page":1,"size":20,"appQuery":"Baraka")" + c.flag + "}");
        EXPECT_EQ(sent[2], R"({"page":2,"size":20,"appQuery":"Baraka")" + c.flag + "}");

        // the preselected customer is the listed one of its id: one tap drops it, and it is not returned
        // twice
        ASSERT_TRUE(settled());
        EXPECT_EQ(markedTexts(), std::vector<QString>{QStringLiteral("Baraka 3")});
        // The picks start as {3}, become empty, then {5}, then {5, 3}. Were the preselected
        // customer kept apart from the listed one, 3 would come back twice or stay after the first
        // tap.
        tapRow(QStringLiteral("Baraka 3"));
        tapRow(QStringLiteral("Baraka 5"));
        tapRow(QStringLiteral("Baraka 3"));
        erpClick(static_cast<BottomSheetFooter*>(view->footer())->confirmButton());
        ASSERT_TRUE(closed());
        ASSERT_EQ(confirmed.size(), 1u);
        EXPECT_EQ(confirmed[0], (std::vector<int64_t>{5, 3}));
    }
}

// Renders the page to an image for looking at. The test checks that the values arrived and that
// the file was written, not how the picture looks.
TEST_F(ErpCustomerListTest, ThePlainListWithItsHeaderAndAPageOfCustomers) {
    users->codes << QStringLiteral("customer_add");
    window.resize(420, 900);
    open();
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().totalBalance.has_value(); }));
    const QString receivables = core_module::formatCurrency(serverReceivables(), {.digitsFlag = true});
    ASSERT_TRUE(
        spinUntil([&] { return page->header()->valueText(1) == receivables && page->rows().size() >= 5; }));
    // Lets pending work finish and removes widgets that wait for deletion, so the picture shows
    // neither a half-built list nor leftovers.
    pavu_test::drainUntilQuiet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_customer_list.png").string())));
}

}  // namespace
}  // namespace erp_module::test
