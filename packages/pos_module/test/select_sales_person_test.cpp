// The narrow salesperson picker against the dev server, in a narrow window under the offscreen
// platform: the pages it asks for, a failed page, the search and the chosen row.
#include "pos_module/src/screen/sales_person_select/sales_person_item_view.h"
#include "pos_module/src/screen/sales_person_select/select_sales_person_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "data_module/generated/json/json_convert.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using pavu_test::spinUntil;

// Used both to plan the server's answers and to pick this page's requests out of its log, so the
// two can't drift apart.
constexpr const char* kSelectSalesPersonPath = "/api/user/salesman/personElect";

// Builds a success answer with `count` sellers numbered on from `first`: (4, 2, 2) gives the
// sellers 4 and 5 on a list of two pages. `total` comes from `pages` and not from the rows sent.
std::string selectSalesPersonPage(int first, int count, int pages) {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        data.push_back({{"id", first + i},
                        {"name", "Seller " + std::to_string(first + i)},
                        {"number", "S" + std::to_string(first + i)}});
    const nlohmann::json info = {{"total", pages * 20}, {"size", 20}, {"pages", pages}, {"data", data}};
    return nlohmann::json{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

class SelectSalesPersonTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // An assertion here ends `SetUp` at once, so nothing is built on a server that did not
        // start.
        ASSERT_GT(server.start(), 0);
        // Made after the start because it takes the base URL of the running server. The
        // interceptor list is empty, so the requests go out as the page writes them.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        window.resize(390, 760);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.show();
    }
    void TearDown() override {
        // The page goes first, while the service it sends its requests through is still
        // registered.
        delete page;
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
        server.stop();
    }
    // The page loads as soon as it is opened, so plan the answers before calling this. A test that
    // opens a second page deletes the first and resets `page`, or `TearDown` would delete a dead
    // pointer.
    void open() {
        page = new SelectSalesPersonPage;
        window.layout()->addWidget(page);
    }
    // Parsed as ordered JSON, because plain `nlohmann::json` sorts its keys and the tests compare
    // the exact text with the keys in the order they were sent.
    std::vector<nlohmann::ordered_json> bodies() const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& request : server.requests())
            if (request.path == kSelectSalesPersonPath)
                found.push_back(nlohmann::ordered_json::parse(request.body));
        return found;
    }
    // Picks the request by a piece of its body. The comma after the number matters: `"page":1,`
    // doesn't match page 10, but it also needs another key to follow.
    void answerPage(int pageNumber, std::string body, int status = 0) {
        server.addFault({.path = kSelectSalesPersonPath,
                         .status = status,
                         .body = std::move(body),
                         .bodyContains = "\"page\":" + std::to_string(pageNumber) + ","});
    }

    devserver::DevServer server;
    QWidget window;
    SelectSalesPersonPage* page = nullptr;
};

TEST_F(SelectSalesPersonTest, OpeningAsksPageOneAndTheNextPageOnlyWhenMorePagesWereReported) {
    answerPage(1, selectSalesPersonPage(1, 3, 2));
    answerPage(2, selectSalesPersonPage(4, 2, 2));
    open();
    // Nobody scrolls here: the second page is asked for by itself after the first one reported two
    // pages.
    ASSERT_TRUE(spinUntil([&] { return page->bloc().state().pagingState.keys.size() == 2; }));
    const auto sent = bodies();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].dump(), R"({"page":1,"size":20})");  // no "query" without a search text
    EXPECT_EQ(sent[1].dump(), R"({"page":2,"size":20})");
    EXPECT_FALSE(page->bloc().state().pagingState.hasNextPage);
    // The rows follow the state a little later, so they are waited for separately: 3 + 2 = 5.
    ASSERT_TRUE(spinUntil([&] { return page->rows().size() == 5; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(bodies().size(), 2u);  // the last page asks for nothing more

    // one page only: nothing after it
    delete page;
    page = nullptr;
    // The log and the planned answers are both emptied, so the count below starts at zero and the
    // old first page, which reported two pages, can't answer again.
    server.clearRequests();
    server.clearFaults();
    answerPage(1, selectSalesPersonPage(1, 2, 1));
    open();
    ASSERT_TRUE(spinUntil([&] { return page->rows().size() == 2; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(bodies().size(), 1u);
    EXPECT_FALSE(page->bloc().state().pagingState.hasNextPage);
}

TEST_F(SelectSalesPersonTest, AFailedPageKeepsThePagesLoadedAndShowsTheError) {
    // Three pages are reported, so the list has a reason to ask for the second, which then fails.
    answerPage(1, selectSalesPersonPage(1, 2, 3));
    answerPage(2, R"({"code":"500100","message":"Salesmen are resting","info":null})");
    open();
    ASSERT_TRUE(spinUntil([&] { return page->bloc().state().pagingState.error.has_value(); }));
    const auto& paging = page->bloc().state().pagingState;
    EXPECT_EQ(paging.error->message, QStringLiteral("Salesmen are resting"));
    // The failed page leaves no key behind: page 1 with its two sellers stays, and loading is
    // over.
    EXPECT_EQ(paging.keys, std::vector<int64_t>{1});
    EXPECT_EQ(paging.items().size(), 2u);
    EXPECT_FALSE(paging.isLoading);
    ASSERT_TRUE(spinUntil([&] {
        return page->list()->status() == core_module::PagingStatus::subsequentPageError &&
               page->list()->statusView() != nullptr;
    }));

    // a failed first page: no pages, the message as the list's error
    delete page;
    page = nullptr;
    server.clearFaults();
    answerPage(1, R"({"code":"500100","message":"No access","info":null})");
    open();
    ASSERT_TRUE(
        spinUntil([&] { return page->list()->status() == core_module::PagingStatus::firstPageError; }));
    // After a failed first page there is no page list at all, which is different from a list that
    // came back empty.
    EXPECT_FALSE(page->bloc().state().pagingState.pages.has_value());
    EXPECT_EQ(page->bloc().state().pagingState.error->message, QStringLiteral("No access"));
}

TEST_F(SelectSalesPersonTest, ASearchRestartsAtPageOneWithItsTextAndATapClosesWithTheSalesperson) {
    // The answer is chosen by page number alone, so it also fits the search request below, which
    // asks for page 1 again.
    answerPage(1, selectSalesPersonPage(1, 2, 1));
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    auto navigator = std::make_shared<core_module::AppNavigator>(root);
    core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
    std::optional<data_module::EmployeeEntity> chosen;
    bool done = false;
    // The coroutine uses the captures of this lambda after it resumes, so the lambda needs a name
    // and has to live until `done` is set. Calling a temporary one would leave them dangling.
    auto picking = [&]() -> QCoro::Task<> {
        chosen = co_await selectSalesPerson();
        done = true;
    };
    auto task = picking();
    // The call ran up to its first wait, and by then the picker's route was already pushed: home
    // plus picker makes two.
    ASSERT_EQ(root->stack().size(), 2u);
    open();  // the page the route would build
    ASSERT_TRUE(spinUntil([&] { return page->rows().size() == 2; }));

    server.clearRequests();
    page->searchBar()->textBox()->setText(QStringLiteral("Seller 2"));
    // Both conditions are needed: before the request goes out nothing is loading either, so the
    // second one alone could be true too early.
    ASSERT_TRUE(spinUntil([&] { return !bodies().empty() && !page->bloc().state().pagingState.isLoading; }));
    EXPECT_EQ(bodies()[0].dump(), R"({"page":1,"size":20,"query":"Seller 2"})");
    EXPECT_EQ(page->bloc().state().searchText, "Seller 2");

    ASSERT_TRUE(spinUntil([&] { return page->rows().size() == 2; }));
    // The second row is the seller with id 2, the one expected as the result.
    auto* row = static_cast<SalesPersonItemView*>(page->rows()[1]);
    EXPECT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(row->tapArea())->tap());
    // a second tap at once counts for nothing: the page closes once
    EXPECT_FALSE(static_cast<zu_devora_zar::SingleGestureDetector*>(row->tapArea())->tap());
    ASSERT_TRUE(spinUntil([&] { return done; }));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, 2);
    EXPECT_EQ(chosen->name, "Seller 2");
    // Choosing took the picker off the stack and left the home route.
    EXPECT_EQ(root->stack().size(), 1u);
}

TEST_F(SelectSalesPersonTest, ARowCutsItsNameAfterTwoLinesAndRunsItsActionOncePerTap) {
    data_module::EmployeeEntity employee;
    employee.id = 7;
    employee.number = "E-7";
    // Four words of 30 wide letters and three spaces, 123 characters, too long for two lines in a
    // row 300 pixels wide.
    employee.name = std::string(30, 'W') + " " + std::string(30, 'X') + " " + std::string(30, 'Y') + " " +
                    std::string(30, 'Z');
    int taps = 0;
    SalesPersonItemView row(employee, [&] { ++taps; });
    row.resize(300, 80);
    row.show();
    EXPECT_EQ(row.nameText()->maxLines(), 2);
    // A width of zero or less can't be used to measure lines, so 150 stands in for it.
    const int width = row.nameText()->width() > 0 ? row.nameText()->width() : 150;
    EXPECT_LE(row.nameText()->visibleLines(width).size(), 2);
    EXPECT_TRUE(row.nameText()->isElided(width));
    // The cut affects only what is drawn: the accessible name keeps the number and the full name.
    EXPECT_EQ(row.tapArea()->accessibleName(), QString::fromStdString("E-7 " + employee.name));
    auto* tap = static_cast<zu_devora_zar::SingleGestureDetector*>(row.tapArea());
    tap->tap();
    tap->tap();  // within 150 ms of the first
    EXPECT_EQ(taps, 1);
}

// The narrow salesperson list in the theme the root view gives the application.
TEST_F(SelectSalesPersonTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Created before the page and kept until the test ends, so the page is built, drawn and
    // examined under the same theme.
    const pavu_test::ApplicationThemeScope theme;
    answerPage(1, selectSalesPersonPage(1, 3, 1));
    open();
    ASSERT_TRUE(spinUntil([&] { return page->rows().size() == 3; }));
    // Lets the events still waiting run before the window is examined.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemReport(window), "");
}

}  // namespace
}  // namespace pos_module
