// The salesperson chooser against tools/devserver: its bloc's pages, search, failures, the table's
// choice and the page bar.
#include "pos_module/src/screen/sales_person_select/sales_person_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/pluto_grid.h"
#include "core_module/src/ui/table/table_view.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/sales_person_list.h"
#include "pos_module/src/screen/sales_person_select/sales_person_bloc.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;

constexpr const char* kSpdPath = "/api/user/salesman/personElect";

// Builds a successful answer in the shape the list request expects. The page count rounds up at 20
// rows a page: 45 people give (45 + 19) / 20 = 3, and 0 give 0. The total is independent of the
// people passed, so one row can stand for a page of a longer list.
std::string spdPage(int64_t total, int64_t page, std::vector<std::pair<int64_t, std::string>> people) {
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [id, name] : people)
        data.push_back({{"id", id}, {"name", name}, {"number", "S" + std::to_string(id)}, {"state", 1}});
    const nlohmann::json info{
        {"total", total}, {"size", 20}, {"current", page}, {"pages", (total + 19) / 20}, {"data", data}};
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Gives an empty text both when no toast is up and when the current one isn't a QLabel, so a test
// can poll it until a message appears.
QString spdToast() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Runs the real dialog, router and HTTP service against a dev server started for the test. The
// server's request log shows what was asked, the answer counter shows what has come back, and the
// dialog's bloc shows what was made of it.
class SalesPersonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local, so the texts are loaded once for the whole test run and stay loaded
        // between tests.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // The service needs the server's address, so the server has to be started first. The
        // counter goes in as an interceptor and thereby sees the traffic of this service.
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{answers}));
        window.resize(1000, 800);
        window.show();
        root->setHost(&window);
        // A home route lies at the bottom of the stack before any dialog opens; dialogOpen()
        // counts on it.
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        // Removes a toast left by an earlier test, which spdToast() would otherwise report as this
        // test's own.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
        server.stop();
    }
    // The request bodies sent to the salesperson path, in the order the server lists them. Parsing
    // and dumping again evens out the spacing, while ordered_json keeps the keys in the order they
    // were sent, so tests can compare whole strings.
    std::vector<std::string> bodies() const {
        std::vector<std::string> found;
        for (const auto& request : server.requests())
            if (request.path == kSpdPath) found.push_back(nlohmann::ordered_json::parse(request.body).dump());
        return found;
    }
    // Opens the dialog and waits until its first page is in the table. It is meant for a server
    // that answers with at least one employee: with an empty list or no network the total stays 0
    // and the wait fails, so those tests open the dialog themselves. Returns null when no dialog
    // appears, which callers must check.
    SalesPersonDialog* openDialog() {
        // The task is kept in the fixture because the dialog's result arrives through it much
        // later, when a test moves it out and awaits it.
        result = std::make_unique<QCoro::Task<std::optional<data_module::EmployeeEntity>>>(
            SalesPersonDialog::open());
        testing::spinUntil([&] { return window.findChild<SalesPersonDialog*>() != nullptr; });
        auto* dialog = window.findChild<SalesPersonDialog*>();
        if (dialog) {
            EXPECT_TRUE(
                testing::spinUntil([&] { return !bodies().empty() && dialog->bloc().state().total > 0; }));
            EXPECT_TRUE(testing::spinPastQueued());  // the table has the rows
        }
        return dialog;
    }
    // One entry is the home route, so a second one means the dialog is still up.
    bool dialogOpen() const { return root->stack().size() > 1; }

    devserver::DevServer server;
    // Declared before the router it hosts, and members are destroyed in reverse order, so the
    // window outlives the router.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::unique_ptr<QCoro::Task<std::optional<data_module::EmployeeEntity>>> result;
    std::shared_ptr<testing::HttpAnswerCounter> answers = std::make_shared<testing::HttpAnswerCounter>();
};

TEST_F(SalesPersonDialogTest, OpensOnPageOneAndARowTapReturnsThatRowsEmployee) {
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // Opening asks once, and a request without a search carries no query key at all.
    EXPECT_EQ(bodies(), std::vector<std::string>{R"({"page":1,"size":20})"});
    const auto& state = dialog->bloc().state();
    ASSERT_EQ(state.data.size(), 2u);
    EXPECT_EQ(state.total, 2);
    EXPECT_EQ(state.page, 1);
    EXPECT_EQ(state.searchText, "");
    EXPECT_EQ(dialog->table()->gridRows().size(), 2);
    EXPECT_TRUE(dialog->pageBar()->isVisible());
    QStringList titles;
    for (const auto& column : dialog->bloc().columns()) titles << column->title() + "/" + column->field();
    EXPECT_EQ(titles, (QStringList{"Employee ID/number", "Employee Name/name"}));

    // Rows count from 0, so this taps the second employee.
    dialog->table()->grid()->tapRow(1);
    const auto chosen = pavu_test::await(std::move(*result));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, 89);
    EXPECT_EQ(chosen->name, "Brian Mwangi");
    EXPECT_FALSE(dialogOpen());
}

TEST_F(SalesPersonDialogTest, SearchAsksPageOneWithTheTextAndAnotherPageAsksWithoutIt) {
    // Both faults are picked by the request body. The opening request has neither a query nor page
    // 2, so it still gets the server's own two employees.
    server.addFault(
        {.path = kSpdPath, .body = spdPage(45, 1, {{1, "Ann One"}}), .bodyContains = "\"query\":\"ann\""});
    server.addFault(
        {.path = kSpdPath, .body = spdPage(45, 2, {{21, "Zed Two"}}), .bodyContains = "\"page\":2"});
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->onSearch(QStringLiteral("ann"));
    // The opening list has a total of 2, so 45 can only come from the search answer.
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().total == 45; }));
    dialog->bloc().paginatorController()->navigateToPage(1);  // the page bar's "2"
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().page == 2; }));
    // The third body has no query: moving to another page drops the search text instead of paging
    // through the search result.
    EXPECT_EQ(bodies(),
              (std::vector<std::string>{R"({"page":1,"size":20})", R"({"page":1,"size":20,"query":"ann"})",
                                        R"({"page":2,"size":20})"}));
    EXPECT_EQ(dialog->bloc().state().data.front().name, "Zed Two");
    EXPECT_EQ(dialog->bloc().paginatorController()->currentPage(), 1);
    EXPECT_EQ(dialog->pageBar()->pageCount(), 3);
    // Closing with no value ends the pending task, and awaiting it then gives an empty result.
    dialog->closeThen(std::nullopt);
    EXPECT_FALSE(pavu_test::await(std::move(*result)));
}

TEST_F(SalesPersonDialogTest, OverlappingAnswersSettleOnTheLastPageAsked) {
    server.addFault({.path = kSpdPath,
                     .body = spdPage(45, 1, {{1, "Ann One"}}),
                     .hold = true,
                     .bodyContains = "\"query\":\"ann\""});
    server.addFault(
        {.path = kSpdPath, .body = spdPage(45, 2, {{21, "Zed Two"}}), .bodyContains = "\"page\":2"});
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->onSearch(QStringLiteral("ann"));  // answers late: held until page 2 is shown
    // The search must have reached the server before page 2 is asked, or the order of the two
    // requests would be left to chance.
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 1; }));
    dialog->bloc().paginatorController()->navigateToPage(1);  // page 2, answered first
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().page == 2; }));
    // Taken while the search answer is still held, so the count covers the opening list and page
    // 2. One more answer after the release is therefore the late search.
    const int answered = answers->answered;
    server.releaseHeld();
    ASSERT_TRUE(testing::spinUntil([&] { return answers->answered == answered + 1; }));
    // The three are the opening list, the search and page 2. The late answer sets the page bar
    // from index 1 back to 0, and that move must not count as a user's page change, or it would
    // send a fourth request.
    EXPECT_EQ(answers->sent, 3) << "moving the page bar back asks nothing";
    EXPECT_EQ(bodies().size(), 3u);
    EXPECT_EQ(dialog->bloc().state().page, 1);  // the late search answer is the last one shown
    EXPECT_EQ(dialog->bloc().paginatorController()->currentPage(), 0);
    dialog->closeThen(std::nullopt);
    (void)pavu_test::await(std::move(*result));
}

TEST_F(SalesPersonDialogTest, AFailureToastsAndKeepsTheRows) {
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // A copy, not a reference: it has to keep the old values to compare with after the failed
    // search.
    const auto before = dialog->bloc().state();
    // Added once the dialog has its rows, so the failure hits the search and not the opening
    // request.
    server.addFault({.path = kSpdPath, .body = R"({"code":"500100","message":"No access","info":null})"});
    dialog->onSearch(QStringLiteral("x"));
    ASSERT_TRUE(testing::spinUntil([&] { return !spdToast().isEmpty(); }));
    EXPECT_EQ(spdToast(), "No access");
    EXPECT_EQ(dialog->bloc().state(), before);
    EXPECT_EQ(dialog->table()->gridRows().size(), 2);
    dialog->closeThen(std::nullopt);
    (void)pavu_test::await(std::move(*result));
}

TEST_F(SalesPersonDialogTest, OfflineWithoutRowsTheChooserSaysTheListNeedsTheNetwork) {
    // The network goes away before the dialog opens. This test registers neither storage nor a
    // session, so there is no kept list to fall back on.
    ASSERT_TRUE(server.setNetworkAway(true));
    result =
        std::make_unique<QCoro::Task<std::optional<data_module::EmployeeEntity>>>(SalesPersonDialog::open());
    ASSERT_TRUE(testing::spinUntil([&] { return window.findChild<SalesPersonDialog*>() != nullptr; }));
    auto* dialog = window.findChild<SalesPersonDialog*>();
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().unavailableOffline; }));
    ASSERT_TRUE(testing::spinPastQueued());
    // isVisibleTo asks whether the notice would show if the dialog did, so the check doesn't
    // depend on the window itself being on screen.
    EXPECT_TRUE(dialog->offlineNotice()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->offlineNotice()->text(),
              pos_module::PosTexts::current().salesperson_list_unavailable_offline());
    EXPECT_FALSE(dialog->table()->isVisibleTo(dialog));

    // back online, a search shows the rows again
    ASSERT_TRUE(server.setNetworkAway(false));
    // An empty search asks for the list again, which is how the dialog recovers without being
    // reopened.
    dialog->onSearch(QString());
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().total > 0; }));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_FALSE(dialog->bloc().state().unavailableOffline);
    EXPECT_FALSE(dialog->offlineNotice()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->table()->isVisibleTo(dialog));
    dialog->closeThen(std::nullopt);
    (void)pavu_test::await(std::move(*result));
}

// The cashier's store keeps the list last pulled: offline the chooser offers it, searched by
// name or number, and the chosen employee is the sale's; another store has nothing kept.
TEST_F(SalesPersonDialogTest, OfflineTheListLastPulledIsOfferedAndSearchedPerStore) {
    // The preferences live in a temporary folder that is deleted at the end of the test, so no
    // list kept by another run can be found here.
    QTemporaryDir prefs;
    auto storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                      prefs.filePath("prefs.json"));
    storage->init();
    DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
    // The store number of the session decides under which key the list is kept.
    DI::registerSingleton<PosSession>(std::make_shared<testing::StoreSession>(5));
    // A first, online visit is what fills the store's kept list; the dialog is closed without a
    // choice, so pulling the list is enough to keep it.
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->closeThen(std::nullopt);
    (void)pavu_test::await(std::move(*result));
    EXPECT_TRUE(pavu_test::await(storage->get<QString>(QString::fromStdString(keptSalesPersonKey(5)))));

    ASSERT_TRUE(server.setNetworkAway(true));
    result =
        std::make_unique<QCoro::Task<std::optional<data_module::EmployeeEntity>>>(SalesPersonDialog::open());
    ASSERT_TRUE(testing::spinUntil([&] { return window.findChild<SalesPersonDialog*>() != nullptr; }));
    dialog = window.findChild<SalesPersonDialog*>();
    // With the network away, these two rows can only be the kept ones.
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().total == 2; }));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_FALSE(dialog->bloc().state().unavailableOffline);
    EXPECT_FALSE(dialog->offlineNotice()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->table()->gridRows().size(), 2);
    // The text isn't part of the name of the employee found, so this match is made on the number.
    // The total falling from 2 to 1 tells that the search was applied to the kept list.
    dialog->onSearch(QStringLiteral("s002"));
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().total == 1; }));
    ASSERT_TRUE(testing::spinPastQueued());
    ASSERT_EQ(dialog->table()->gridRows().size(), 1);
    dialog->table()->grid()->tapRow(0);
    const auto chosen = pavu_test::await(std::move(*result));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, 89);
    EXPECT_EQ(chosen->name, "Brian Mwangi");

    // Same storage, still offline, but another store: the list kept for store 5 must not be
    // offered to store 6.
    DI::registerSingleton<PosSession>(std::make_shared<testing::StoreSession>(6));
    result =
        std::make_unique<QCoro::Task<std::optional<data_module::EmployeeEntity>>>(SalesPersonDialog::open());
    ASSERT_TRUE(testing::spinUntil([&] { return window.findChild<SalesPersonDialog*>() != nullptr; }));
    dialog = window.findChild<SalesPersonDialog*>();
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->bloc().state().unavailableOffline; }));
    dialog->closeThen(std::nullopt);
    (void)pavu_test::await(std::move(*result));
    // TearDown removes just what SetUp registered, so this test takes out its own two services;
    // otherwise later tests would find a session and a kept list.
    DI::unregister<PosSession>();
    DI::unregister<zq_storage_kit::KVStorageService>();
}

// Checks the paging and filtering of a kept list on its own, without a server or dialog.
TEST(KeptSalesPersonPage, PagesAndFiltersTheKeptList) {
    std::vector<data_module::EmployeeEntity> people;
    // 45 people fill two pages of 20 and leave 5 for the third.
    for (int64_t id = 1; id <= 45; ++id)
        people.push_back(
            {.id = id, .name = "Person " + std::to_string(id), .number = "N" + std::to_string(id)});
    struct Case {
        int64_t page;
        std::string query;
        int64_t total, pages;
        std::vector<int64_t> ids;
    };
    // A page past the end is empty but still reports the full totals. "n4" finds the numbers N4
    // and N40 to N45, seven in all; the name "Person 4" has a space between the n and the 4 and
    // doesn't match by itself. " PERSON 45 " shows that outer spaces and letter case are ignored.
    // No match gives 0 pages, not 1.
    const std::vector<Case> cases{
        {1, "", 45, 3, {}},
        {3, "", 45, 3, {41, 42, 43, 44, 45}},
        {4, "", 45, 3, {}},
        {1, "n4", 7, 1, {4, 40, 41, 42, 43, 44, 45}},
        {1, " PERSON 45 ", 1, 1, {45}},
        {1, "nobody", 0, 0, {}},
    };
    for (const auto& c : cases) {
        const auto page = keptSalesPersonPage(people, c.page, c.query);
        EXPECT_EQ(page.total, c.total) << c.query << " page " << c.page;
        EXPECT_EQ(page.pages, c.pages) << c.query;
        // The full first page is checked by its size of 20 alone, which is why its case lists no
        // ids.
        if (c.query.empty() && c.page == 1) {
            EXPECT_EQ(page.data.size(), 20u);
            continue;
        }
        std::vector<int64_t> ids;
        for (const auto& person : page.data) ids.push_back(person.id);
        EXPECT_EQ(ids, c.ids) << c.query << " page " << c.page;
    }
}

TEST_F(SalesPersonDialogTest, NoEmployeesHidesThePageBarKeepingItsSpaceAndTheCloseButtonReturnsNothing) {
    server.addFault({.path = kSpdPath, .body = spdPage(0, 1, {})});
    result =
        std::make_unique<QCoro::Task<std::optional<data_module::EmployeeEntity>>>(SalesPersonDialog::open());
    ASSERT_TRUE(testing::spinUntil([&] { return window.findChild<SalesPersonDialog*>() != nullptr; }));
    auto* dialog = window.findChild<SalesPersonDialog*>();
    // The bloc's total is 0 both before and after this answer, so the state can't tell when it has
    // arrived; the request and answer counts can.
    ASSERT_TRUE(testing::spinUntil([&] { return bodies().size() == 1 && answers->answered == 1; }));
    ASSERT_TRUE(testing::spinPastQueued());  // what the answer changed is rendered
    EXPECT_TRUE(dialog->table()->gridRows().isEmpty());
    EXPECT_FALSE(dialog->pageBar()->isVisible());
    // The hidden bar keeps its place in the layout, so the dialog's contents don't shift when it
    // comes or goes.
    EXPECT_TRUE(dialog->pageBar()->sizePolicy().retainSizeWhenHidden());
    dialog->table()->grid()->tapRow(0);  // nothing to choose
    // Lets queued work run first, so that a close set off by the tap would have happened before
    // the next check.
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_TRUE(dialogOpen());
    ASSERT_TRUE(dialog->closeButton());
    QWidget* close = dialog->closeButton();
    const QPoint centre = close->rect().center();
    // QTest sends the click straight to the widget it is given, without looking for what lies
    // under the point. The child at the centre is therefore looked up here, as a real click would
    // land on it, and the point is converted to that child's coordinates. Without a child there,
    // the button itself is clicked.
    QWidget* target = close->childAt(centre) ? close->childAt(centre) : close;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(close, centre));
    EXPECT_FALSE(pavu_test::await(std::move(*result)));
    EXPECT_FALSE(dialogOpen());
}

// The salesperson chooser in the theme the root view gives the application.
TEST_F(SalesPersonDialogTest, TheDialogDrawsInTheThemeFontWithFramedControls) {
    // Set up before the dialog is built and held to the end of the test, so the dialog is both
    // created and examined under the application's theme.
    const pavu_test::ApplicationThemeScope theme;
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(pavu_test::designSystemReport(*dialog), "");
}

}  // namespace
}  // namespace pos_module
