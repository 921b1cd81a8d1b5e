/*
 * Opens a small selector sheet over scripted pages in a shown window and checks paging, selection,
 * failed loads and late answers. A test gives open() the parameters and a SheetScript; loadPage
 * writes down each request as a SheetCall, and the test compares those calls with the list state,
 * the rows and the callbacks. With held set, an answer waits until the test opens its call's gate,
 * so the test decides in which order answers arrive. The fixture finds a sheet by its type in the
 * shared window, so one sheet has to close before the next opens.
 */
#include "erp_module/src/ui/selector/pavu_abs_selector_bottom_sheet.h"
#include "erp_module/test/erp_selector_sheet_fixture.h"

#include "core_module/src/base/signal_or_destroyed.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/ui/bottom_sheet_footer.h"

#include <QLineEdit>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Records are equal when their ids are, whatever their names. The single mode test leans on this:
// its initial record has id 3 and another name, and still marks the row Item 3.
struct SheetRecord {
    int64_t id = 0;
    std::string name;
    bool operator==(const SheetRecord& other) const { return id == other.id; }
};

SheetRecord sheetRecord(int64_t id) {
    return {id, "Item " + std::to_string(id)};
}

// Records first .. first + count - 1, with the page's size when given.
PageEntity<SheetRecord> sheetPage(int64_t first, int count, std::optional<int64_t> size = std::nullopt) {
    PageEntity<SheetRecord> page;
    page.size = size;
    // An empty page still carries a list: sheetPage(100, 0) has data with no records, which is not
    // the same as the nullopt of a failed request.
    page.data.emplace();
    for (int i = 0; i < count; ++i) page.data->push_back(sheetRecord(first + i));
    return page;
}

// One request of the test sheet: what it asked, and the answer it gives once its gate opens.
struct SheetCall {
    int64_t page = 0;
    QString search;
    std::optional<PageEntity<SheetRecord>> answer;
    std::shared_ptr<ErpLoadGate> gate = std::make_shared<ErpLoadGate>();
};

struct SheetScript {
    // The answer of a request (none: it failed).
    std::function<std::optional<PageEntity<SheetRecord>>(int64_t page, const QString& search)> answer;
    bool held = false;  // every answer waits for its gate
    bool showError = false;
    bool showSearch = true;
};

class TestSelectorSheet : public PavuAbsSelectorBottomSheet<SheetRecord> {
public:
    TestSelectorSheet(Params params, SheetScript script)
        : PavuAbsSelectorBottomSheet(std::move(params)), script_(std::move(script)) {}

    QString title() const override { return QStringLiteral("Things"); }
    bool showError() const override { return script_.showError; }
    bool showSearch() const override { return script_.showSearch; }
    QString itemText(const SheetRecord& record) const override { return QString::fromStdString(record.name); }
    // Notes the page, the search text of this moment and the scripted answer before any wait, so
    // the test sees the call while its answer is still held. The text has to be read here: by the
    // time the gate opens, the search bar may hold a newer one.
    QCoro::Task<std::optional<PageEntity<SheetRecord>>> loadPage(int64_t page) override {
        auto call = std::make_shared<SheetCall>();
        call->page = page;
        call->search = searchText();
        call->answer = script_.answer(page, call->search);
        calls.push_back(call);
        if (script_.held && !call->gate->isOpen()) {
            auto opening = core_module::signalOrDestroyed(call->gate.get(), &ErpLoadGate::opened);
            co_await std::move(opening);
        }
        // Read after the wait, so a test may replace the answer while the call is held. The
        // coroutine shares ownership of the call, which keeps it and its gate alive until then.
        co_return call->answer;
    }

    std::vector<std::shared_ptr<SheetCall>> calls;

private:
    SheetScript script_;
};

class ErpSelectorSheetTest : public ErpSheetHostTest {
protected:
    // Shows a sheet and leaves it in view, where the fixture's helpers look for it; if none
    // appears, view is null and settled() returns false. The callbacks may refer to the caller's
    // locals, so the sheet has to close before those go out of scope.
    std::shared_ptr<TestSelectorSheet> open(TestSelectorSheet::Params params, SheetScript script) {
        params.debounce = &debounce.table;
        auto sheet = std::make_shared<TestSelectorSheet>(std::move(params), std::move(script));
        sheet->show();
        openSheet();
        return sheet;
    }
    std::vector<int64_t> pagesAsked(const TestSelectorSheet& sheet) const {
        std::vector<int64_t> pages;
        for (const auto& call : sheet.calls) pages.push_back(call->page);
        return pages;
    }

    ManualDebounce debounce;
};

// A page is full when it has as many records as its own size says, or as pageSize when it gives
// none. So 20 records without a size lead to a request for page 2, and so do 10 with size 10, but
// 20 with size 50 are a short page and end the list after page 1.
TEST_F(ErpSelectorSheetTest, HasNextPageFollowsThePagesOwnSizeElseThePageSize) {
    struct Case {
        const char* name;
        PageEntity<SheetRecord> first;
        std::vector<int64_t> pages;  // asked once the end was reached
        int rows;
    };
    const std::vector<Case> cases = {
        {"a short page ends the list", sheetPage(1, 5), {1}, 5},
        {"a full page asks once more and an empty page ends it", sheetPage(1, 20), {1, 2}, 20},
        {"a full page by its own size", sheetPage(1, 10, 10), {1, 2}, 10},
        {"the page's own size wins over pageSize", sheetPage(1, 20, 50), {1}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = open({}, {.answer = [&](int64_t page, const QString&) {
                              return page == 1 ? std::optional(c.first) : std::optional(sheetPage(100, 0));
                          }});
        ASSERT_TRUE(settled());
        // the end reached: what is asked for is asked by now, and the list has ended
        ASSERT_TRUE(
            scrollUntil([&] { return !view->listState().hasNextPage && !view->listState().isLoading; }));
        pavu_test::drainUntilQuiet();
        EXPECT_EQ(pagesAsked(*sheet), c.pages);
        EXPECT_EQ(int(view->listState().items().size()), c.rows);
        EXPECT_FALSE(view->listState().error.has_value());
        core_module::RouteHost::pop(view);
        // Without this wait openSheet() could find the old sheet again in the next round.
        ASSERT_TRUE(closed());
    }
}

TEST_F(ErpSelectorSheetTest, SingleModeMarksTheInitialRecordAndATapReportsOnceAndCloses) {
    std::vector<std::optional<SheetRecord>> chosen;
    auto sheet = open({.initialValue = SheetRecord{3, "named otherwise"},
                       .onSelected = [&](std::optional<SheetRecord> r) { chosen.push_back(r); }},
                      {.answer = [](int64_t, const QString&) { return std::optional(sheetPage(1, 6)); }});
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->footer(), nullptr);
    EXPECT_EQ(markedTexts(), std::vector<QString>{QStringLiteral("Item 3")});
    tapRow(QStringLiteral("Item 5"));
    ASSERT_TRUE(closed());
    // Counted after the sheet is gone, so a second report made while closing would show up here.
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->id, 5);
}

// The selection is an ordered list that starts with the initial records and takes new ones at its
// end. From 2, 9: tapping 4 gives 2, 9, 4; tapping 2 removes it, leaving 9, 4; tapping 1 and then
// 2 gives 9, 4, 1, 2. Record 9 has no row among Items 1 to 6, yet it stays in the result.
TEST_F(ErpSelectorSheetTest, MultiModeTogglesAndOnlyConfirmReportsInitialRecordsFirst) {
    struct Case {
        const char* name;
        std::function<void()> close;
        bool reports;
    };
    // The lambdas read view when they run, so one table serves the new sheet of each round.
    const std::vector<Case> cases = {
        {"Cancel", [this] { erpClick(static_cast<BottomSheetFooter*>(view->footer())->cancelButton()); },
         false},
        {"the close button",
         [this] {
             auto* box = static_cast<core_module::BottomSheetBox*>(view->parentWidget());
             for (auto* button : box->titleBar()->findChildren<zu_devora_zar::SingleGestureDetector*>())
                 button->tap();
         },
         false},
        {"Confirm", [this] { erpClick(static_cast<BottomSheetFooter*>(view->footer())->confirmButton()); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SheetRecord> callers = {sheetRecord(2), sheetRecord(9)};
        std::vector<std::vector<SheetRecord>> reported;
        int selectedCalls = 0;
        auto sheet =
            open({.initialValues = callers,
                  .onSelected =
                      [&](std::optional<SheetRecord> r) {
                          ++selectedCalls;
                          EXPECT_FALSE(r.has_value());
                      },
                  .onMultiSelected = [&](std::vector<SheetRecord> list) { reported.push_back(list); },
                  .multiSelect = true},
                 {.answer = [](int64_t, const QString&) { return std::optional(sheetPage(1, 6)); }});
        ASSERT_TRUE(settled());
        ASSERT_NE(view->footer(), nullptr);
        EXPECT_EQ(markedTexts(), std::vector<QString>{QStringLiteral("Item 2")});
        tapRow(QStringLiteral("Item 4"));
        tapRow(QStringLiteral("Item 2"));  // marked: unmarks it
        tapRow(QStringLiteral("Item 1"));
        tapRow(QStringLiteral("Item 2"));
        EXPECT_EQ(markedTexts(), (std::vector<QString>{QStringLiteral("Item 1"), QStringLiteral("Item 2"),
                                                       QStringLiteral("Item 4")}));
        EXPECT_TRUE(view);  // taps keep the sheet open
        c.close();
        ASSERT_TRUE(closed());
        EXPECT_EQ(callers.size(), 2u);
        if (!c.reports) {
            EXPECT_TRUE(reported.empty());
            EXPECT_EQ(selectedCalls, 0);
            continue;
        }
        EXPECT_EQ(selectedCalls, 1);
        ASSERT_EQ(reported.size(), 1u);
        std::vector<int64_t> ids;
        for (const auto& r : reported[0]) ids.push_back(r.id);
        EXPECT_EQ(ids, (std::vector<int64_t>{9, 4, 1, 2}));
    }
}

// Crosses quiet and shown errors with a failing first or second page. The list stops asking in all
// four cases; showError decides whether the error stays in the state. A failed second page leaves
// the 20 rows and the completed status, with or without an error.
TEST_F(ErpSelectorSheetTest, AFailedLoadEndsQuietlyUnlessTheSheetShowsErrors) {
    struct Case {
        const char* name;
        bool showError;
        bool failFirst;
        core_module::PagingStatus status;
        int rows;
        bool error;
    };
    const std::vector<Case> cases = {
        {"refresh, quiet: the empty view", false, true, core_module::PagingStatus::noItemsFound, 0, false},
        {"load more, quiet: the list ends", false, false, core_module::PagingStatus::completed, 20, false},
        {"refresh, with errors: the text and Retry", true, true, core_module::PagingStatus::firstPageError, 0,
         true},
        {"load more, with errors: pages kept", true, false, core_module::PagingStatus::completed, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool failing = true;
        auto sheet =
            open({}, {.answer = [&](int64_t page, const QString&) -> std::optional<PageEntity<SheetRecord>> {
                          // With failFirst, page 1 compares true with true and fails. Without it,
                          // page 1 compares true with false and is answered, while page 2 compares
                          // false with false and fails. Page 1 then holds 20 records, a full page,
                          // which is what makes the list ask for page 2.
                          if (failing && (page == 1) == c.failFirst) return std::nullopt;
                          return sheetPage(page * 100, page == 1 ? 20 : 3);
                      },
                      .showError = c.showError});
        ASSERT_TRUE(settled());
        if (!c.failFirst) {
            // The call count is needed beside isLoading, which is already false before the second
            // request goes out.
            ASSERT_TRUE(
                scrollUntil([&] { return sheet->calls.size() == 2 && !view->listState().isLoading; }));
        }
        EXPECT_EQ(view->list()->status(), c.status);
        EXPECT_EQ(int(view->listState().items().size()), c.rows);
        EXPECT_FALSE(view->listState().hasNextPage);
        EXPECT_EQ(view->listState().error.has_value(), c.error);
        if (c.error && c.failFirst) {
            auto* shown = qobject_cast<core_module::ListEmptyView*>(view->list()->statusView());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->text(), QStringLiteral("No network, please try again later"));
            failing = false;
            erpClick(shown->button());  // Retry
            // isLoading may still be false from the failed load, so the wait also needs the
            // retry's call. The count is a lower bound because the full first page can draw a
            // request for page 2 at once; for the same reason the check below looks at the first
            // page and not at the total.
            ASSERT_TRUE(spinUntil([&] { return sheet->calls.size() >= 2 && !view->listState().isLoading; }));
            EXPECT_FALSE(view->listState().error.has_value());
            EXPECT_EQ(firstPage().size(), 20u);
        } else if (!c.error && c.failFirst) {
            auto* shown = qobject_cast<core_module::ListEmptyView*>(view->list()->statusView());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->text(), QStringLiteral("Nothing to see here."));
        }
        core_module::RouteHost::pop(view);
        ASSERT_TRUE(closed());
    }
}

// Two loads are outstanding and are answered in reverse order. The empty search would give Items 1
// to 3 and the search for b gives 50 to 52, so the rows tell which answer won.
TEST_F(ErpSelectorSheetTest, ASearchTypedWhileAnOlderLoadIsOutstandingShowsOnlyTheNewerAnswer) {
    auto sheet = open({}, {.answer =
                               [](int64_t, const QString& search) {
                                   return std::optional(sheetPage(search.isEmpty() ? 1 : 50, 3));
                               },
                           .held = true});
    ASSERT_TRUE(spinUntil([&] { return sheet->calls.size() == 1; }));
    QTest::keyClicks(view->searchBar()->textBox(), QStringLiteral("b"));
    // The search delay runs on the fixture's manual timers, and the request is made within this
    // call, so the next line can check it without waiting.
    debounce.timers.advance(500);
    ASSERT_EQ(sheet->calls.size(), 2u);
    EXPECT_EQ(sheet->calls[1]->search, QStringLiteral("b"));
    sheet->calls[1]->gate->open();
    ASSERT_TRUE(spinUntil([&] { return !view->listState().isLoading; }));
    sheet->calls[0]->gate->open();  // the older answer arrives last
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(rowTexts(), (std::vector<QString>{QStringLiteral("Item 50"), QStringLiteral("Item 51"),
                                                QStringLiteral("Item 52")}));
    EXPECT_EQ(view->listState().keys, std::vector<int64_t>{1});
}

// Page 2 is still held when the refresh asks for page 1 again as the third call. Its late answer
// may change neither the rows nor the loading state, which now belong to the refresh.
TEST_F(ErpSelectorSheetTest, AFurtherPageAnsweringAfterARefreshStartedIsDropped) {
    auto sheet = open(
        {}, {.answer = [](int64_t page, const QString&) { return std::optional(sheetPage(page * 100, 20)); },
             .held = true});
    ASSERT_TRUE(spinUntil([&] { return sheet->calls.size() == 1; }));
    sheet->calls[0]->gate->open();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(scrollUntil([&] { return sheet->calls.size() == 2; }));
    EXPECT_EQ(sheet->calls[1]->page, 2);
    view->list()->refresh();  // pull to refresh while page 2 is on its way
    ASSERT_EQ(sheet->calls.size(), 3u);
    sheet->calls[1]->gate->open();
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(view->listState().isLoading);  // still the refresh's
    // Replaced while the call is held, so loadPage returns this page. Two records are fewer than a
    // full page, so the list ends there with the single key 1.
    sheet->calls[2]->answer = sheetPage(700, 2);
    sheet->calls[2]->gate->open();
    ASSERT_TRUE(spinUntil([&] { return !view->listState().isLoading; }));
    EXPECT_EQ(rowTexts(), (std::vector<QString>{QStringLiteral("Item 700"), QStringLiteral("Item 701")}));
    EXPECT_EQ(view->listState().keys, std::vector<int64_t>{1});
}

}  // namespace
}  // namespace erp_module::test
