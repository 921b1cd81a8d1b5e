// The export history: its bloc against the dev server, the filter row, the status cells and the
// download of a finished file.
#include "pos_module/src/api/vo/export_history_vo.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/operations/layout/store_operations_desk_layout.h"
#include "pos_module/src/screen/operations/page/store_operations_page.h"
#include "pos_module/src/screen/stock/export_history_bloc.h"
#include "pos_module/src/screen/stock/export_history_cells.h"
#include "pos_module/src/screen/stock/export_history_page.h"
#include "pos_module/src/screen/stock/inventory_report_bloc.h"
#include "pos_module/src/screen/stock/inventory_report_page.h"
#include "pos_module/src/ui/no_input_text_field.h"
#include "pos_module/src/ui/pavu_notify.h"
#include "pos_module/test/user_open_service_stub.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/pluto_grid.h"
#include "core_module/src/ui/table/table_view.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using pavu_test::spinUntil;

// The code-to-name table of the task states; the bloc asks for it before the list itself.
constexpr const char* kExportStatusPath = "/api/loadTask/downloadTask/getDownloadStatus";
constexpr const char* kExportListPath = "/api/loadTask/downloadTask/pcDownloadTaskList";

// The reply shape of the API, as a string: code "1" marks success and info carries the payload.
std::string exportEnvelope(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}
// A refusal by the service and not a transport error: code "0" with the text that is expected in
// the toast.
std::string exportRefusal(const std::string& message) {
    return nlohmann::json{{"code", "0"}, {"message", message}, {"info", nullptr}}.dump();
}

// Gives an empty string when no toast is up or when it is not a label, so it can be polled inside
// spinUntil without a null check.
QString exportToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// One row of the list reply. The file goes into both the shown name and the upload path, so a
// single string decides what the save dialog suggests and what the download requests.
nlohmann::json exportTask(int64_t id, int status, const std::string& file) {
    return {{"id", id},
            {"taskCodeName", "Inventory export"},
            {"taskStatus", status},
            {"fileName", file},
            {"uploadFilePath", file},
            {"gmtCreatedStr", "2024-03-01 10:00:00"},
            {"gmtModifiedStr", "2024-03-01 10:01:00"}};
}

// Records the names of the tracked screens and ignores users and properties, so a test can count
// how often a page reported itself.
struct ExportScreens : core_module::TrackingProvider {
    QCoro::Task<> init() override { co_return; }
    void trackScreen(const core_module::TrackingScreenEvent& e, const QVariantMap&) override {
        screens << e.screenName;
    }
    void setUser(const std::optional<core_module::TrackingUser>&) override {}
    void setUserProperty(const QString&, const QString&) override {}
    QStringList screens;
};

// The provider is created and added to the repository on the first call; the static keeps later
// tests from adding a second one, which would count screens twice.
ExportScreens& exportScreens() {
    static const auto provider = [] {
        auto made = std::make_shared<ExportScreens>();
        core_module::TrackingRepository::instance().addProvider(made);
        return made;
    }();
    return *provider;
}

// Runs the real bloc and layout against a local server. A test first tells the server what to
// answer, then creates either a bare bloc with make() or a whole layout with makeLayout(), and
// reads the effect from the recorded requests, the state and the toast.
class ExportHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        // The service's base URL and the download address below are both taken from the running
        // server, so it has to start first.
        ASSERT_GT(server.start(), 0);
        // The two session headers are there for the download test, which checks that list requests
        // carry them and file requests do not.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{},
            zq_http_kit::HeaderMap{{"authorization", "Bearer secret"}, {"sessionId", "s-1"}}));
        // A file's name is appended to this address, so "report.xlsx" is requested as
        // /files/report.xlsx.
        qputenv("PAVU_EXPORT_DOWNLOAD_URL", QByteArray::fromStdString(server.origin() + "/files/"));
        // the recorder lives as long as the process: each test counts only its own screens
        exportScreens().screens.clear();
        window.resize(1280, 800);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // A toast left by an earlier test would satisfy a wait for the same text. Deleting null is
        // harmless when there is none.
        delete core_module::detail::currentToast();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        // The layout and the bloc go first, while the services they use are still registered and
        // the server still answers.
        layout.reset();
        bloc.reset();
        qunsetenv("PAVU_EXPORT_DOWNLOAD_URL");
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }

    // Makes a bare bloc whose save dialog is replaced by a function: it records the suggested name
    // and answers with chosen, where an empty optional means the user cancelled. Creating the bloc
    // already starts the first load.
    ExportHistoryBloc& make() {
        bloc =
            std::make_unique<ExportHistoryBloc>([this](const QString& suggested) -> std::optional<QString> {
                suggestions << suggested;
                return chosen;
            });
        return *bloc;
    }
    // Makes the whole page body with its own bloc. The filter's pause runs on the manual clock, so
    // a delayed search starts when the test advances it and not with real time. The save function
    // here does not record suggestions.
    ExportHistoryLayout& makeLayout() {
        layout = std::make_unique<ExportHistoryLayout>(
            [this](const QString&) -> std::optional<QString> { return chosen; },
            zq_extensions_kit::DebounceOptions{.timers = clock.factory()});
        // The window becomes the parent, yet the unique_ptr still owns the layout: TearDown resets
        // it before the window is destroyed, and a deleted child leaves its parent's list.
        layout->setParent(&window);
        layout->resize(1200, 700);
        layout->show();
        return *layout;
    }
    // The layout's bloc wins when a layout exists. One of make() and makeLayout() must have been
    // called before, since the bloc is dereferenced unchecked.
    ExportHistoryBloc& current() const { return layout ? layout->bloc() : *bloc; }
    // The bodies of the list requests in the order they arrived. The ordered type keeps the keys
    // as they were sent, so dump() can be compared with a literal string.
    std::vector<nlohmann::ordered_json> bodies() const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& request : server.requests())
            if (request.path == kExportListPath) found.push_back(nlohmann::ordered_json::parse(request.body));
        return found;
    }
    // Counts requests whose path matches exactly; the comparison adds 1 or 0.
    size_t count(const std::string& path) const {
        size_t n = 0;
        for (const auto& request : server.requests()) n += request.path == path;
        return n;
    }
    // True for success and failure alike. A missing status or one for loading counts as still
    // under way.
    bool settled() const {
        const auto status = current().state().pageStatus;
        return status == core_module::DataLoadingStatus::success ||
               status == core_module::DataLoadingStatus::failure;
    }
    // Waits until n list requests have come in since the record was last cleared and the bloc is
    // no longer loading. The number is cumulative: after answered(3) the next search is awaited
    // with answered(4).
    bool answered(size_t n) {
        return spinUntil([&] { return bodies().size() >= n && settled(); });
    }
    // Uses the server's fault rules to replace the list reply with a successful one. The total is
    // given apart from the rows, so one row can stand for a list of 45 and bring up several pages.
    void answerList(const nlohmann::json& tasks, int total) {
        server.addFault(
            {.path = kExportListPath, .body = exportEnvelope({{"total", total}, {"data", tasks}})});
    }

    // Declared first and so destroyed last, after everything that may still hold a connection to
    // it.
    devserver::DevServer server;
    std::unique_ptr<ExportHistoryBloc> bloc;
    std::unique_ptr<ExportHistoryLayout> layout;
    // What the save dialog answers; a test may change it between downloads because the functions
    // read it at the time of the call.
    std::optional<QString> chosen;
    QStringList suggestions;
    // Declared after the layout and so destroyed before it, which is why TearDown resets the
    // layout by hand while its timers still exist.
    zq_extensions_kit::ManualTimers clock;
    QTemporaryDir folder;
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

// ---- start-up and search

TEST(ExportHistoryVoTest, WritesPageAndSizeAlwaysAndTheFiltersOnlyWhenSet) {
    // An unset filter leaves its key out, while one set to the empty string is written as "". The
    // difference matters to the filter row, which sends "" once a name was typed and erased.
    EXPECT_EQ(ExportHistoryVo{}.toJson().dump(), R"({"page":1,"size":20})");
    EXPECT_EQ((ExportHistoryVo{.page = 3, .fileName = ""}).toJson().dump(),
              R"({"page":3,"size":20,"fileName":""})");
    EXPECT_EQ((ExportHistoryVo{.startDate = "2024-03-01 00:00:00", .endDate = "2024-03-05 23:59:59"})
                  .toJson()
                  .dump(),
              R"({"page":1,"size":20,"startDate":"2024-03-01 00:00:00","endDate":"2024-03-05 23:59:59"})");
}

TEST(ExportHistoryStateTest, ACopyKeepsWhatItIsNotGivenButThePageStatus) {
    ExportHistoryState state;
    // The single empty map is enough as a row, since the check below looks at the row count.
    state = state.copyWith({.totalSize = 4,
                            .pageStatus = core_module::DataLoadingStatus::success,
                            .rowsMaps = QList<QVariantMap>{{}}});
    const auto named = state.copyWith({.downLoadType = ExportStatusNames{{"4", "Done"}}});
    EXPECT_EQ(named.totalSize, std::optional<int64_t>(4));
    EXPECT_EQ(named.rowsMaps->size(), 1);
    // The status falls back to none instead of staying success, so whoever copies the state has to
    // name the status again if it should remain.
    EXPECT_EQ(named.pageStatus, std::nullopt);
    EXPECT_EQ(exportStatusName(named.downLoadType, "4"), std::optional<std::string>("Done"));
    EXPECT_EQ(exportStatusCode(named.downLoadType, "Done"), std::optional<std::string>("4"));
    // A missing table and an empty one give the same answer, no code, so callers need not tell
    // them apart.
    EXPECT_EQ(exportStatusCode(std::nullopt, "Done"), std::nullopt);
    EXPECT_EQ(exportStatusCode(ExportStatusNames{}, "Done"), std::nullopt);
}

TEST_F(ExportHistoryTest, TheStatusNamesAreAskedAtMostTwiceAndTheListLoadsInEveryCase) {
    // failures is how many times the names are refused before they are given, and asked is how
    // many requests that should cost. After two refusals the bloc gives up on the names and shows
    // the codes.
    struct Case {
        const char* name;
        int failures;
        size_t asked;
        QString status;     // the first row's status cell
        QString operation;  // and its operation cell
    };
    const Case cases[] = {
        {"named at once", 0, 1, QStringLiteral("Completed"), QStringLiteral("Completed")},
        {"one failure, then named", 1, 2, QStringLiteral("Completed"), QStringLiteral("Completed")},
        {"two failures: raw codes", 2, 2, QStringLiteral("4"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The requests are counted per case, so the rules and the record of the previous one have
        // to go.
        server.clearFaults();
        server.clearRequests();
        delete core_module::detail::currentToast();
        if (c.failures > 0)
            server.addFault(
                {.path = kExportStatusPath, .body = exportRefusal("status busy"), .times = c.failures});
        answerList(nlohmann::json::array({exportTask(1, 4, "a.xlsx"), exportTask(2, 3, "b.xlsx")}), 2);
        make();
        ASSERT_TRUE(answered(1));
        EXPECT_EQ(count(kExportStatusPath), c.asked);
        // The counter ends one above the number of failures: with two refusals it stands at 3
        // although only two requests went out.
        EXPECT_EQ(bloc->statusAttempts(), c.failures == 2 ? 3 : c.failures + 1);
        EXPECT_EQ(bodies().front().dump(), R"({"page":1,"size":20})");
        if (c.failures > 0) {
            // The refusal is reported even when the second attempt succeeds.
            EXPECT_EQ(exportToastText(), QStringLiteral("status busy"));
        }
        const auto& rows = *bloc->state().rowsMaps;
        ASSERT_EQ(rows.size(), 2);
        // Row 0 has status 4: "Completed" with the names loaded, the bare "4" without them.
        EXPECT_EQ(rows[0].value(QStringLiteral("taskStatus")).toString(), c.status);
        // The operation cell has no such fallback. Without a name it stays empty, so that row
        // offers no download.
        EXPECT_EQ(rows[0].value(QStringLiteral("operation")).toString(), c.operation);
        EXPECT_EQ(bloc->state().totalSize, std::optional<int64_t>(2));
        ASSERT_EQ(bloc->state().columnList.size(), 7);
        EXPECT_EQ(bloc->state().columnList[6]->field(), QStringLiteral("operation"));
        // Ended before the next case clears the record, so that none of its requests are counted
        // there.
        bloc.reset();
    }
}

TEST_F(ExportHistoryTest, AFailedSearchToastsAndKeepsTheRows) {
    answerList(nlohmann::json::array({exportTask(1, 4, "a.xlsx")}), 1);
    make();
    ASSERT_TRUE(answered(1));
    // The successful list answer is removed, so the refusal is the rule left for the next search.
    server.clearFaults();
    server.addFault({.path = kExportListPath, .body = exportRefusal("list busy")});
    bloc->add(ExportHistorySearchEvent{.fileName = "a"});
    // answered() would not do here: it also accepts success, which the state already holds from
    // the first load.
    ASSERT_TRUE(
        spinUntil([&] { return bloc->state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(exportToastText(), QStringLiteral("list busy"));
    // The state after the failure still carries the earlier rows, both the cells and the data
    // behind them, so the table does not go blank.
    EXPECT_EQ(bloc->state().rowsMaps->size(), 1);
    EXPECT_EQ(bloc->state().data->size(), 1u);
    EXPECT_EQ(bodies().back()["fileName"], "a");
}

TEST_F(ExportHistoryTest, TheFilterRowSearchesAfterThePauseWithDayBoundsAndRefreshSearchesAtOnce) {
    // 45 entries at 20 a page make three pages, so the pager has an index 2 to go to.
    answerList(nlohmann::json::array({exportTask(1, 4, "a.xlsx")}), 45);
    auto& view = makeLayout();
    ASSERT_TRUE(answered(1));
    // The screen is reported once, on opening; the searches below are not new visits.
    EXPECT_EQ(exportScreens().screens.count(QStringLiteral("Export History")), 1);
    auto* filter = view.filterView();
    EXPECT_EQ(filter->fileNameField()->textBox()->maxLength(), ExportHistoryFilterView::kFileNameMaxLength);

    // a burst of typing: one search, half a second after the last key, on page 1
    view.controller()->navigateToPage(2);
    ASSERT_TRUE(answered(2));
    // The pager counts from 0 and the request from 1, so index 2 asks for page 3.
    EXPECT_EQ(bodies().back()["page"], 3);
    QTest::keyClicks(filter->fileNameField()->textBox(), QStringLiteral("rep"));
    // Stops one step short of the 500 ms pause: nothing may be sent at 499, and the next
    // millisecond sends the search.
    clock.advance(499);
    EXPECT_EQ(bodies().size(), 2u);
    clock.advance(1);
    ASSERT_TRUE(answered(3));
    // One request holds the full "rep", so the three keys were joined, and the page is back at 1,
    // because page 3 of the old result means nothing for a new filter.
    EXPECT_EQ(bodies().back().dump(), R"({"page":1,"size":20,"fileName":"rep"})");
    EXPECT_EQ(view.bloc().page(), 1);

    // typed and erased again: an empty file name is still sent
    for (int i = 0; i < 3; ++i) QTest::keyClick(filter->fileNameField()->textBox(), Qt::Key_Backspace);
    clock.advance(500);
    ASSERT_TRUE(answered(4));
    EXPECT_EQ(bodies().back().dump(), R"({"page":1,"size":20,"fileName":""})");

    // a range sends the day bounds, clearing it sends neither key
    filter->pickRange(QDate(2024, 3, 1), QDate(2024, 3, 5));
    EXPECT_EQ(filter->dateField()->text(), QStringLiteral("2024-03-01 - 2024-03-05"));
    clock.advance(500);
    ASSERT_TRUE(answered(5));
    // The range is widened to whole days: the first day from 00:00:00 and the last to 23:59:59, so
    // entries made during March 5 are included.
    EXPECT_EQ(bodies().back()["startDate"], "2024-03-01 00:00:00");
    EXPECT_EQ(bodies().back()["endDate"], "2024-03-05 23:59:59");
    ASSERT_NE(filter->dateField()->clearButton(), nullptr);
    // The clear button goes through the same pause as typing, hence the advance that follows.
    ASSERT_TRUE(filter->dateField()->clearButton()->tap());
    EXPECT_TRUE(filter->dateField()->text().isEmpty());
    clock.advance(500);
    ASSERT_TRUE(answered(6));
    // The dates differ from the file name here: once cleared, their keys disappear instead of
    // being sent empty.
    EXPECT_FALSE(bodies().back().contains("startDate"));
    EXPECT_FALSE(bodies().back().contains("endDate"));

    // the calendar closed without a choice still searches after the pause
    filter->pickRange({}, {});
    clock.advance(500);
    ASSERT_TRUE(answered(7));

    // refresh: at once, no pause
    auto* refresh = qobject_cast<core_module::detail::ButtonBox*>(filter->refreshButton());
    // The button comes as a plain widget, and the cast gives access to its gesture detector. The
    // clock is not advanced afterwards, so a search waiting for the pause would not be sent.
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(refresh->gestureDetector()->tap());
    ASSERT_TRUE(answered(8));

    // the bus's refresh reloads the shown page with the current filters
    view.controller()->navigateToPage(2);
    ASSERT_TRUE(answered(9));
    core_module::EventHub::fire(RefreshExportHistoryEvent{});
    ASSERT_TRUE(answered(10));
    // Page 3 is kept, where a search from the filter row would have gone back to 1. The file name
    // is "" and not absent, as the field was used and emptied earlier.
    EXPECT_EQ(bodies().back().dump(), R"({"page":3,"size":20,"fileName":""})");
}

TEST_F(ExportHistoryTest, TheLayoutShowsLoadingThenTheTableOrTheEmptyViewAndThePagerOnlyWithATotal) {
    // The server keeps the first list request open, which makes the loading view last until
    // releaseHeld() and not just for a moment.
    server.addFault({.path = kExportListPath, .times = 1, .hold = true});
    auto& view = makeLayout();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(view.loadingView()->isVisibleTo(&view));
    EXPECT_FALSE(view.pager()->isVisibleTo(&view));
    server.releaseHeld();
    ASSERT_TRUE(answered(1));
    // the seed's tasks
    ASSERT_TRUE(spinUntil([&] { return view.table()->isVisibleTo(&view); }));
    EXPECT_FALSE(view.loadingView()->isVisibleTo(&view));
    EXPECT_TRUE(view.pager()->isVisibleTo(&view));
    EXPECT_GT(view.table()->gridRows().size(), 0);
    // the seed's finished task offers its file
    QList<ExportDownloadLink*> links;
    // The cells are built after the table is shown, so they are awaited. The condition also stores
    // what it found, and links is filled once the wait succeeds.
    ASSERT_TRUE(
        spinUntil([&] { return !(links = view.table()->findChildren<ExportDownloadLink*>()).isEmpty(); }));
    EXPECT_TRUE(links.front()->downloadable());

    // A total of 0 has to hide the pager as well as swap the table for the empty view.
    answerList(nlohmann::json::array(), 0);
    core_module::EventHub::fire(RefreshExportHistoryEvent{});
    ASSERT_TRUE(answered(2));
    ASSERT_TRUE(spinUntil([&] { return view.emptyView()->isVisibleTo(&view); }));
    EXPECT_FALSE(view.table()->isVisibleTo(&view));
    EXPECT_FALSE(view.pager()->isVisibleTo(&view));
}

// ---- the cells

TEST_F(ExportHistoryTest, StatusBadgesTakeTheirCodesColoursAndOnlyAFinishedTaskOffersItsFile) {
    // The colour scheme is shared by the whole process, so it is kept here and put back after the
    // loop; the later tests would otherwise draw in red.
    const auto scheme = core_module::R::colorThemeExtension();
    struct Theme {
        const char* name;
        std::shared_ptr<const core_module::BaseThemeColor> colors;
        QRgb theme;
        QRgb tint;
    };
    const auto& themes = core_module::R::baseThemeColors();
    // The default theme is checked against its own values, while the other two are pinned to
    // literal colours, so a change in those palettes shows up here.
    const Theme schemes[] = {{"default", themes[0], themes[0]->theme.rgba(), themes[0]->theme8.rgba()},
                             {"orange", themes[1], 0xFFFF5F00u, 0xFFFFEFE6u},
                             {"red", themes[2], 0xFFED1C24u, 0xFFFDE8E9u}};
    for (const auto& theme : schemes) {
        SCOPED_TRACE(theme.name);
        core_module::R::setColorThemeExtension({theme.colors});
        struct Case {
            std::optional<std::string> code;
            QRgb background;
            QRgb text;
        };
        // Codes 1 to 3 have the same colours under the three themes. Code 4, the unknown 9 and a
        // missing code take the theme's colour on its tint, which is why these rows are built
        // inside the loop.
        const Case cases[] = {{"1", 0xFF818181u, 0xFFFFFFFFu}, {"2", 0xFFFEF8ECu, 0xFFD3580Cu},
                              {"3", 0xFFFCDFD3u, 0xFFD12531u}, {"4", theme.tint, theme.theme},
                              {"9", theme.tint, theme.theme},  {std::nullopt, theme.tint, theme.theme}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code.value_or("none"));
            const auto colors = exportStatusColors(c.code);
            EXPECT_EQ(colors.background.rgba(), c.background);
            EXPECT_EQ(colors.text.rgba(), c.text);
        }
    }
    core_module::R::setColorThemeExtension(scheme);

    // the operation cell of the table: "Download" only for a row named with code 4
    server.addFault(
        {.path = kExportStatusPath,
         .body = exportEnvelope({{"1", "Queued"}, {"2", "Running"}, {"3", "Failed"}, {"4", "Completed"}})});
    // The third task has code 7, which the names above do not contain: its operation value is
    // empty, though the row itself is shown.
    answerList(nlohmann::json::array(
                   {exportTask(1, 4, "a.xlsx"), exportTask(2, 3, "b.xlsx"), exportTask(3, 7, "c")}),
               3);
    make();
    ASSERT_TRUE(answered(1));
    const auto& state = bloc->state();
    const auto& operation = state.columnList[6];
    const auto& statusColumn = state.columnList[4];
    const QStringList shown{QStringLiteral("Completed"), QStringLiteral("Failed"), QString()};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        core_module::PlutoRow plain;
        const QString value = (*state.rowsMaps)[row].value(QStringLiteral("operation")).toString();
        EXPECT_EQ(value, shown[row]);
        // The renderer is called without a grid, so there is no parent to delete the cell; the
        // unique_ptr does it.
        std::unique_ptr<QWidget> cell(operation->renderer()({*operation, row, plain, value}));
        auto* link = qobject_cast<ExportDownloadLink*>(cell.get());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->downloadable(), row == 0);
        // Row 1 has a name, "Failed", and still gets "--": the link depends on the code behind the
        // name and not on the cell being filled.
        EXPECT_EQ(link->text(), row == 0 ? QStringLiteral("Download") : QStringLiteral("--"));
        std::unique_ptr<QWidget> badge(statusColumn->renderer()({*statusColumn, row, plain, value}));
        auto* box = badge->findChild<QWidget*>(QStringLiteral("exportStatusBadge"));
        ASSERT_NE(box, nullptr);
        // The badge is coloured by the row's own status although it is handed the operation's
        // value. For row 2 the "x" is just another code outside 1 to 3, and it gives the same
        // theme colours as the row's real 7.
        EXPECT_EQ(box->property("badgeBackground").value<QColor>(),
                  exportStatusColors(row == 1 ? std::optional<std::string>("3")
                                              : std::optional<std::string>(row == 0 ? "4" : "x"))
                      .background);
    }
}

TEST_F(ExportHistoryTest, TheDownloadLinkActsOnThePressNotTheRelease) {
    // Registers the accessible interface used further down; it has to be there before the link is
    // first queried.
    core_module::installAccessibleControls();  // as the shell does before any page exists
    int presses = 0;
    ExportDownloadLink link(true, [&] { ++presses; });
    link.resize(80, 20);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&link, &press);
    EXPECT_EQ(presses, 1);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&link, &release);
    // Still 1: the release must not count as a second press.
    EXPECT_EQ(presses, 1);
    // pressed through the accessibility interface as by the pointer
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&link);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Download"));
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // The accessible action has to reach the same callback as the pointer.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 2);
    // Set back to 1 so the last check is exact: a dash that reacted to the event or to press()
    // would raise it.
    presses = 1;
    ExportDownloadLink dash(false, [&] { ++presses; });
    QCoreApplication::sendEvent(&dash, &press);
    dash.press();
    EXPECT_EQ(presses, 1);
}

// ---- the download

TEST_F(ExportHistoryTest, ADownloadSavesTheServedBytesAtTheChosenPathOrLeavesNothingThere) {
    // Just over 3 MiB, 3145745 bytes, so the body arrives in many pieces. The pattern repeats
    // every 23 bytes, which divides no power of two: a lost 64 KiB block would shift the letters
    // by 9 and not go unnoticed.
    std::string large(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 23);
    server.setFile("report.xlsx", {.content = large});
    // Announced with the full content but dropped after 1 MiB, which imitates a connection lost
    // part of the way.
    server.setFile("cut.xlsx", {.content = large, .cutAfter = 1024 * 1024});
    server.setFile("broken.xlsx", {.content = "whatever"});
    // The file exists, so the failure comes from the status alone, with a body that must not be
    // saved as if it were the export.
    server.addFault({.method = "GET", .path = "/files/broken.xlsx", .status = 500});
    answerList(nlohmann::json::array({exportTask(1, 4, "report.xlsx"), exportTask(2, 4, "cut.xlsx"),
                                      exportTask(3, 4, "broken.xlsx")}),
               3);
    make();
    ASSERT_TRUE(answered(1));
    // Counts requests below /files/; rfind with position 0 is a test for the prefix.
    const auto fileRequests = [&] {
        size_t n = 0;
        for (const auto& request : server.requests()) n += request.path.rfind("/files/", 0) == 0;
        return n;
    };

    // cancelled: no request at all
    chosen.reset();
    // The event carries the row's index on the page, not the task's id: 0 is the task with id 1.
    bloc->add(ExportHistoryDownloadEvent{0});
    ASSERT_TRUE(spinUntil([&] { return exportToastText() == QStringLiteral("Save canceled"); }));
    EXPECT_EQ(suggestions, QStringList{QStringLiteral("report.xlsx")});
    // The path is asked for before the request goes out, so a cancelled dialog costs no traffic.
    EXPECT_EQ(fileRequests(), 0u);

    // the whole body at the chosen path, the path after the full-width colon
    const QString saved = folder.filePath(QStringLiteral("saved.xlsx"));
    chosen = saved;
    bloc->add(ExportHistoryDownloadEvent{0});
    ASSERT_TRUE(spinUntil([&] { return exportToastText().startsWith(QStringLiteral("Download successful")); },
                          20000));
    EXPECT_EQ(exportToastText(), QStringLiteral("Download successful, file saved to\uFF1A") + saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of 3 MiB.
    EXPECT_TRUE(file.readAll() == QByteArray::fromStdString(large));
    for (const auto& request : server.requests()) {
        if (request.path != "/files/report.xlsx") continue;
        // The file is fetched without the session's headers, so the login is not passed on to the
        // address that serves the files.
        EXPECT_EQ(request.header("authorization"), std::nullopt);
        EXPECT_EQ(request.header("sessionId"), std::nullopt);
    }
    for (const auto& request : server.requests()) {
        if (request.path == kExportListPath) {
            // The counterpart to the check above: the headers are configured and do go out with
            // the list, so their absence on the file request is not down to the setup.
            EXPECT_EQ(request.header("authorization"), "Bearer secret");
        }
    }

    // a connection dropped half-way and an error status: the failure's text, and no file
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // Both rounds wait for the same beginning of the text, so the toast of the first would end
        // the second wait at once.
        delete core_module::detail::currentToast();
        const QString target = folder.filePath(QStringLiteral("failed-%1.xlsx").arg(index));
        chosen = target;
        bloc->add(ExportHistoryDownloadEvent{index});
        // a cut the client does not notice ends at the download's stall limit (30 s)
        ASSERT_TRUE(spinUntil([&] { return exportToastText().startsWith(QStringLiteral("Download failed")); },
                              60000));
        EXPECT_TRUE(exportToastText().startsWith(QStringLiteral("Download failed\uFF1A ")));
        // Something has to follow the colon; the user is given a reason and not just the bare
        // prefix.
        EXPECT_GT(exportToastText().size(), QStringLiteral("Download failed\uFF1A ").size());
        EXPECT_FALSE(QFile::exists(target));
    }
    // The folder is listed as a whole, so a partial or temporary file under another name would be
    // noticed too.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.xlsx")});

    // a row outside the page: nothing, not even the save dialog
    suggestions.clear();
    const size_t before = fileRequests();
    // With three rows, 3 is one past the end and -1 one before the start; both have to be ignored.
    bloc->add(ExportHistoryDownloadEvent{3});
    bloc->add(ExportHistoryDownloadEvent{-1});
    chosen.reset();
    bloc->add(ExportHistoryDownloadEvent{0});  // a later event that shows the earlier did nothing
    // One suggestion in total: it belongs to the valid row, so the two events before it did not
    // open the dialog.
    ASSERT_TRUE(spinUntil([&] { return suggestions.size() == 1; }));
    EXPECT_EQ(fileRequests(), before);
}

// ---- the store-operations tabs

TEST_F(ExportHistoryTest, TheReportAndTheHistoryAreTabsThatKeepTheirPagesAndTheNoticeLinkOpensTheHistory) {
    // The user is granted seeing and exporting the stock, the two rights this test relies on for
    // the report and its export.
    auto user = std::make_shared<pos_module::testing::UserOpenServiceStub>();
    user->granted = service_module::OpenUserPermission::fromCodes({"stock_see", "stock_export"});
    core_module::DI::registerSingleton<service_module::UserOpenService>(user);
    // The pending item and the notices live outside the page, so leftovers of an earlier test
    // could open a tab or be taken for this test's notice.
    pendingStoreOperationsItem().reset();
    PavuNotify::removeAll();
    const auto tracked = [](const char* screen) {
        return exportScreens().screens.count(QString::fromLatin1(screen));
    };
    // Taken before the page exists; the checks near the end compare with these counts instead of
    // fixed numbers.
    const auto reportViews = tracked("Inventory Report");
    const auto historyViews = tracked("Export History");
    auto page = std::make_unique<StoreOperationsPage>();
    page->setParent(&window);
    page->resize(1200, 700);
    page->show();
    auto& tabs = *page->layout();
    // Waits until the tab's page is the current one. The null check is needed because a tab
    // without a page and a missing current page would compare equal.
    const auto shows = [&](StoreOperationsItem item) {
        return spinUntil(
            [&] { return tabs.pageOf(item) != nullptr && tabs.currentPage() == tabs.pageOf(item); });
    };
    page->bloc().add(StoreOperationsAddTabEvent{StoreOperationsItem::inventoryReport});
    ASSERT_TRUE(shows(StoreOperationsItem::inventoryReport));
    auto* report = qobject_cast<InventoryReportPage*>(tabs.pageOf(StoreOperationsItem::inventoryReport));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(spinUntil(
        [&] { return report->bloc().state().pageStatus == core_module::DataLoadingStatus::success; }));
    EXPECT_EQ(report->bloc().state().data->size(), 3u);  // the seed's stock rows

    // the export notice's link opens the history beside the report
    report->bloc().add(PCInventoryReportExportEvent{});
    ASSERT_TRUE(spinUntil([&] { return !PavuNotify::shown().isEmpty(); }));
    // Taps the link inside the notice itself, so the way from the notice to the tab is covered and
    // not replaced by an event.
    ASSERT_TRUE(PavuNotify::shown()
                    .front()
                    ->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("pavuNotifyLink"))
                    ->tap());
    ASSERT_TRUE(shows(StoreOperationsItem::exportHistory));
    auto* history = qobject_cast<ExportHistoryPage*>(tabs.pageOf(StoreOperationsItem::exportHistory));
    ASSERT_NE(history, nullptr);
    auto& historyBloc = history->layout()->bloc();
    // The data is optional, so its presence is tested before its size.
    ASSERT_TRUE(spinUntil([&] {
        return historyBloc.state().pageStatus == core_module::DataLoadingStatus::success &&
               historyBloc.state().data && historyBloc.state().data->size() == 2u;
    }));
    EXPECT_EQ((*historyBloc.state().rowsMaps)[0].value(QStringLiteral("taskStatus")).toString(),
              QStringLiteral("Completed"));

    // the tab's own first load and the refresh its opening fires may both run: let them finish
    ASSERT_TRUE(pos_module::testing::spinPastQueued());
    ASSERT_TRUE(pos_module::testing::spinPastQueued());
    pavu_test::drainUntilQuiet();
    // No handler may still be running: a list request that went out after historyLoads is taken
    // would look like a reload caused by the tab change.
    ASSERT_TRUE(spinUntil([&] {
        return historyBloc.state().pageStatus == core_module::DataLoadingStatus::success &&
               *historyBloc.runningHandlers() == 0;
    }));

    // away and back: the same pages with their rows and page, no new list request
    const size_t reportLoads = [&] {
        size_t n = 0;
        for (const auto& request : server.requests())
            n += request.path == "/api/inventory/posStock/posRecord";
        return n;
    }();
    const size_t historyLoads = bodies().size();
    // Index 1 is the report and 2 the history, the order in which they were opened after the tab
    // that was there from the start.
    page->bloc().add(StoreOperationsChangeTabEvent{1});
    ASSERT_TRUE(shows(StoreOperationsItem::inventoryReport));
    page->bloc().add(StoreOperationsChangeTabEvent{2});
    ASSERT_TRUE(shows(StoreOperationsItem::exportHistory));
    // Gives a reload queued by the tab change the chance to run, so that the unchanged counts
    // below mean something.
    pavu_test::drainPostedEvents();
    // The same pointers as before: leaving a tab hides its page and does not rebuild it, and so
    // the rows survive.
    EXPECT_EQ(tabs.pageOf(StoreOperationsItem::inventoryReport), report);
    EXPECT_EQ(tabs.pageOf(StoreOperationsItem::exportHistory), history);
    EXPECT_EQ(report->bloc().state().data->size(), 3u);
    EXPECT_EQ(historyBloc.state().data->size(), 2u);
    EXPECT_EQ(bodies().size(), historyLoads);
    size_t reportLoadsNow = 0;
    for (const auto& request : server.requests())
        reportLoadsNow += request.path == "/api/inventory/posStock/posRecord";
    EXPECT_EQ(reportLoadsNow, reportLoads);
    // One more than before the page was made: coming back to a tab is not reported as a new visit.
    EXPECT_EQ(tracked("Inventory Report"), reportViews + 1);
    EXPECT_EQ(tracked("Export History"), historyViews + 1);

    // the link of a later notice re-selects the history tab rather than adding one
    page->bloc().add(StoreOperationsChangeTabEvent{1});
    ASSERT_TRUE(shows(StoreOperationsItem::inventoryReport));
    PavuNotify::removeAll();
    // Runs the deletions still pending from the removed notices before the next one is raised, so
    // the wait below meets the new notice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    report->bloc().add(PCInventoryReportExportEvent{});
    ASSERT_TRUE(spinUntil([&] { return !PavuNotify::shown().isEmpty(); }));
    ASSERT_TRUE(PavuNotify::shown()
                    .front()
                    ->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("pavuNotifyLink"))
                    ->tap());
    ASSERT_TRUE(shows(StoreOperationsItem::exportHistory));
    // The first tab, the report and the history: the second notice must not have added a fourth.
    EXPECT_EQ(page->bloc().state().parameter.size(), 3u);
    EXPECT_EQ(tabs.pageOf(StoreOperationsItem::exportHistory), history);

    PavuNotify::removeAll();
    // The page is destroyed while the user service is still registered, and before the fixture
    // destroys the window that is its parent.
    page.reset();
    core_module::DI::unregister<service_module::UserOpenService>();
}

TEST_F(ExportHistoryTest, TheListDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    // A finished and a running task, so both the download link and the "--" are drawn and
    // examined.
    answerList(nlohmann::json::array({exportTask(1, 4, "a.xlsx"), exportTask(2, 2, "b.xlsx")}), 2);
    auto& view = makeLayout();
    ASSERT_TRUE(answered(1));
    // The rows may still queue work of their own after the state has settled; it runs before the
    // report is taken.
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(view), "");
}

}  // namespace
}  // namespace pos_module
