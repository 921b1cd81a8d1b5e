/*
 * Follows a sort and filter choice from the single option group through the panel to its two
 * hosts, a popup and a bottom sheet. A group reports taps and leaves the choice to its owner; the
 * panel gathers picks as working values and hands them on when Apply is tapped. The popup reports
 * them through a callback once it has closed, and the sheet as the result of a task. Helpers build
 * each layer around the same sections and defaults, so the tests can name options by their index.
 * Widgets have to be shown and sized before they are tapped, as clicks go to real positions.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/popup/pavu_segmented_option_group.h"
#include "core_module/src/ui/popup/pavu_sort_filter_panel.h"
#include "core_module/src/ui/popup/pavu_sort_filter_popup.h"
#include "core_module/src/ui/popup/pavu_sort_filter_sheet.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace core_module;

namespace {

// Sends the click to the deepest child at the widget's centre, as a real pointer would, with the
// point mapped into that child. A click sent to the outer widget would pass over a button lying
// inside it. Where no child lies there, the widget itself is clicked.
void tap(QWidget* w) {
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// The goods grid's sort order: field and direction.
QList<PavuSortFilterSection> goodsGridSections() {
    // The order counts: tests reach options by index, so segment 1 of the first group is "stock"
    // and segment 1 of the second is "asc".
    return {
        {.key = "sort_by",
         .title = "Sort by",
         .options = {{.label = "Sales", .value = "sales"},
                     {.label = "Stock", .value = "stock"},
                     {.label = "New products", .value = "new"}}},
        {.key = "sort_direction",
         .title = "Order",
         .options = {{.label = "High to low", .value = "desc"}, {.label = "Low to high", .value = "asc"}}},
    };
}

// Both are the first option of their group, which is why a panel on the defaults reads as {0, 0}.
const PavuSortFilterValues kDefaults{{"sort_by", "sales"}, {"sort_direction", "desc"}};

struct PanelRun {
    std::unique_ptr<PavuSortFilterPanel> panel;
    std::vector<PavuSortFilterValues> applied;
    int closed = 0;
};

std::unique_ptr<PanelRun> panelWith(PavuSortFilterValues values, bool isSheet = false) {
    // Kept on the heap because the callbacks hold its plain address, which stays the same when the
    // owner is returned to the caller.
    auto run = std::make_unique<PanelRun>();
    run->panel = std::make_unique<PavuSortFilterPanel>(PavuSortFilterPanel::Params{
        .sections = goodsGridSections(),
        .values = std::move(values),
        .resetValues = kDefaults,
        .isSheet = isSheet,
        .onClose = [r = run.get()] { ++r->closed; },
        .onApply = [r = run.get()](PavuSortFilterValues picks) -> QCoro::Task<> {
            // Recorded while the call is still running, before the task is made, and the task then
            // finishes at once. A test can therefore check the list right after tapping Apply.
            r->applied.push_back(picks);
            return []() -> QCoro::Task<> { co_return; }();
        },
    });
    // Given its preferred height, so that the groups and buttons are laid out where taps will look
    // for them.
    run->panel->resize(PavuSortFilterPanel::kWidth, run->panel->sizeHint().height());
    run->panel->show();
    return run;
}

// The index of the chosen option of each group, -1 for none.
std::vector<int> chosen(const PavuSortFilterPanel& panel) {
    std::vector<int> result;
    for (auto* group : panel.groups()) {
        // Each group starts from -1, so a group without a choice still takes its place and the
        // positions match the sections.
        int index = -1;
        for (int i = 0; i < group->segments().size(); ++i)
            if (group->isChosen(i)) index = i;
        result.push_back(index);
    }
    return result;
}

TEST(PavuSegmentedOptionGroup, LabelsChoiceAndTaps) {
    // Collects what the group reports; nothing here feeds it back, which is how the test can tell
    // a report from a change of choice.
    std::vector<QVariant> taps;
    PavuSegmentedOptionGroup group({
        .options = {{.label = "Price",
                     .labelBuilder = [](const PavuSortFilterValues& v) -> std::optional<QString> {
                         if (v.value("currency") == "usd") return QString("Price (USD)");
                         return std::nullopt;
                     },
                     .value = 1},
                    {.label = "Name", .value = 2}},
        .selected = QVariant(2),
        .values = {{"currency", "usd"}},
        .onSelected = [&](const QVariant& v) { taps.push_back(v); },
    });
    group.resize(300, group.sizeHint().height());
    group.show();
    // The segments' height of 34 plus the padding of 4 above and below.
    EXPECT_EQ(group.height(), 42);
    EXPECT_EQ(group.labelOf(0), "Price (USD)");
    EXPECT_EQ(group.labelOf(1), "Name");
    EXPECT_EQ(group.segments()[0]->accessibleName(), "Price (USD)");
    EXPECT_FALSE(group.isChosen(0));
    EXPECT_TRUE(group.isChosen(1));
    // equal shares inside the padding of 4
    EXPECT_EQ(group.segments()[0]->geometry(), QRect(4, 4, 146, 34));
    // 300 less 4 on each side leaves 292, so 146 each. The second starts at 4 + 146 = 150 and ends
    // at 296.
    EXPECT_EQ(group.segments()[1]->geometry(), QRect(150, 4, 146, 34));

    tap(group.segments()[1]);  // the chosen one reports too
    tap(group.segments()[0]);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], QVariant(2));
    EXPECT_EQ(taps[1], QVariant(1));
    // Option 0 was tapped last and yet option 1 is still chosen, since the group was never told of
    // a new choice.
    EXPECT_TRUE(group.isChosen(1));  // the owner decides

    // The currency goes as well as the choice, so the label builder has nothing to match and
    // returns nullopt.
    group.setState(std::nullopt, {});  // a builder that gives nothing falls back to the label
    EXPECT_EQ(group.labelOf(0), "Price");
    EXPECT_FALSE(group.isChosen(0));
    EXPECT_FALSE(group.isChosen(1));
}

TEST(PavuSortFilterPanel, PicksResetAndApply) {
    struct Case {
        const char* name;
        PavuSortFilterValues start;
        std::function<void(PavuSortFilterPanel&)> act;
        std::vector<int> chosen;
        PavuSortFilterValues applied;
    };
    // Each case gives the starting values, what is done, the index chosen in each group afterwards
    // and the values Apply must report. In the second, a missing direction shows as -1 and its key
    // stays out of the report instead of being filled in from the defaults.
    const Case cases[] = {
        {"stock keeps the direction",
         kDefaults,
         [](auto& p) { tap(p.groups()[0]->segments()[1]); },
         {1, 0},
         {{"sort_by", "stock"}, {"sort_direction", "desc"}}},
        {"a section without a pick shows none and reports none",
         {{"sort_by", "new"}},
         [](auto&) {},
         {2, -1},
         {{"sort_by", "new"}}},
        {"tapping the chosen option keeps it",
         kDefaults,
         [](auto& p) { tap(p.groups()[0]->segments()[0]); },
         {0, 0},
         kDefaults},
        {"reset restores the defaults",
         {{"sort_by", "stock"}, {"sort_direction", "asc"}},
         [](auto& p) {
             // A pick is made first, so that reset has working values to discard and not just the
             // starting ones.
             tap(p.groups()[1]->segments()[1]);
             tap(p.resetButton());
         },
         {0, 0},
         kDefaults},
        {"reset drops a key the defaults lack",
         {{"sort_by", "stock"}, {"sort_direction", "asc"}, {"extra", 1}},
         [](auto& p) { p.reset(); },
         {0, 0},
         kDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PavuSortFilterValues callerValues = c.start;
        auto run = panelWith(callerValues);
        c.act(*run->panel);
        // Read before Apply, so the groups are seen to follow the working values at once.
        EXPECT_EQ(chosen(*run->panel), c.chosen);
        EXPECT_TRUE(run->applied.empty());  // nothing before Apply
        tap(run->panel->applyButton());
        ASSERT_EQ(run->applied.size(), 1u);
        EXPECT_EQ(run->applied[0], c.applied);
        EXPECT_EQ(callerValues, c.start);
        // Apply does not report a close; the two callbacks stay apart and closing is left to the
        // host.
        EXPECT_EQ(run->closed, 0);
    }
}

TEST(PavuSortFilterPanel, TheTwoFormsDifferOnlyInTheirHead) {
    auto popupForm = panelWith(kDefaults);
    EXPECT_EQ(popupForm->panel->titleBar(), nullptr);
    ASSERT_NE(popupForm->panel->closeButton(), nullptr);
    EXPECT_EQ(popupForm->panel->closeButton()->size(), QSize(40, 40));
    // top right corner, 8 from both edges
    const QRect close(popupForm->panel->closeButton()->mapTo(popupForm->panel.get(), QPoint()),
                      popupForm->panel->closeButton()->size());
    EXPECT_EQ(close.top(), 8);
    // QRect::right() is the last pixel inside the rectangle, so one more is taken off to get the
    // gap to the edge.
    EXPECT_EQ(popupForm->panel->width() - close.right() - 1, 8);
    EXPECT_EQ(popupForm->panel->resetButton()->size(), QSize(60, 36));
    EXPECT_EQ(popupForm->panel->applyButton()->size(), QSize(60, 36));
    EXPECT_EQ(popupForm->panel->resetButton()->accessibleName(), "Reset");
    EXPECT_EQ(popupForm->panel->applyButton()->accessibleName(), "Apply");
    tap(popupForm->panel->closeButton());
    EXPECT_EQ(popupForm->closed, 1);
    // Closing by the button drops the picks without any report.
    EXPECT_TRUE(popupForm->applied.empty());

    auto sheetForm = panelWith(kDefaults, true);
    auto* header = qobject_cast<CommonDialogHeader*>(sheetForm->panel->titleBar());
    ASSERT_NE(header, nullptr);
    // No title was given to the panel, so this is the sheet's default; the sheet test below passes
    // one of its own.
    EXPECT_EQ(header->titleView()->text(), "Filter");
    tap(sheetForm->panel->closeButton());
    EXPECT_EQ(sheetForm->closed, 1);
}

struct SortFilterPopupWindow {
    QWidget window;
    QLabel* anchor = nullptr;
    PavuSortFilterPopup* popup = nullptr;
    std::vector<PavuSortFilterValues> applied;
    std::vector<bool> showingWhenApplied;

    // The callback holds this object's address, so a test builds it in place and does not move it.
    explicit SortFilterPopupWindow(PavuSortFilterValues values, QPoint at = {700, 100}) {
        window.resize(1280, 800);
        anchor = new QLabel("Sort");
        anchor->setFixedSize(40, 40);
        popup = new PavuSortFilterPopup(anchor,
                                        {.sections = goodsGridSections(),
                                         .values = std::move(values),
                                         .resetValues = kDefaults,
                                         .onApply =
                                             [this](PavuSortFilterValues picks) {
                                                 applied.push_back(picks);
                                                 // Notes the popup's state at the moment of the
                                                 // report, since by the time a test looks at the list
                                                 // the order could no longer be seen.
                                                 showingWhenApplied.push_back(popup->state()->isShowing());
                                             }},
                                        &window);
        // The anchor is 40 by 40, so at the default place the box is expected at left 700 and top
        // 100 + 40 = 140.
        popup->setGeometry(QRect(at, QSize(40, 40)));
        window.show();
    }

    bool waitClosed() {
        // Runs the event loop while waiting, which the closing needs to go on, and returns false
        // if the popup is still up when the wait ends.
        return QTest::qWaitFor([&] { return !popup->state()->isShowing(); });
    }
};

TEST(PavuSortFilterPopup, OpensLeftAlignedAndReportsOnlyAfterClosing) {
    SortFilterPopupWindow w(kDefaults);
    EXPECT_EQ(w.popup->params().barrierColor, QColor::fromRgba(0x42000000));
    QTest::mouseClick(w.anchor, Qt::LeftButton);
    ASSERT_TRUE(w.popup->state()->isShowing());
    QWidget* box = w.popup->state()->panel();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry().left(), 700);  // the anchor's left edge, not centred on it
    EXPECT_EQ(box->geometry().top(), 140);   // under the anchor
    EXPECT_EQ(box->width(), PavuSortFilterPanel::kWidth);

    auto* panel = w.popup->panel();
    ASSERT_NE(panel, nullptr);
    tap(panel->groups()[0]->segments()[1]);
    tap(panel->applyButton());
    // Checked right after the tap, before the event loop has run again, so the picks are still
    // held back.
    EXPECT_TRUE(w.applied.empty());  // still closing
    ASSERT_TRUE(w.waitClosed());
    // Waited for separately, as the report comes after the close and need not be there yet when
    // isShowing() turns false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.applied.empty(); }));
    EXPECT_EQ(w.applied[0], (PavuSortFilterValues{{"sort_by", "stock"}, {"sort_direction", "desc"}}));
    // The flag was stored during the callback, so it proves the order: first closed, then
    // reported.
    EXPECT_FALSE(w.showingWhenApplied[0]);
}

TEST(PavuSortFilterPopup, ClosingDiscardsThePicksAndTheNextOpeningStartsFromTheCallers) {
    struct Case {
        const char* name;
        std::function<void(SortFilterPopupWindow&)> close;
    };
    const Case cases[] = {
        {"close button", [](SortFilterPopupWindow& w) { tap(w.popup->panel()->closeButton()); }},
        {"barrier",
         [](SortFilterPopupWindow& w) {
             // A point in the overlay's corner, far from the box that opens at 700, 140.
             QTest::mouseClick(w.popup->state()->overlay(), Qt::LeftButton, {}, {5, 5});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SortFilterPopupWindow w(kDefaults);
        w.popup->state()->show();
        // Reset and a tap on "asc" leave working values unlike the caller's, so picks that outlive
        // the close would show at the next opening.
        w.popup->panel()->reset();
        tap(w.popup->panel()->groups()[1]->segments()[1]);
        c.close(w);
        ASSERT_TRUE(w.waitClosed());
        // Without this, a report still waiting in the event queue would go unnoticed and the check
        // below would pass too early.
        pavu_test::drainPostedEvents();  // a report would follow the close at once
        EXPECT_TRUE(w.applied.empty());

        w.popup->state()->show();
        ASSERT_NE(w.popup->panel(), nullptr);
        // The same values the popup was built with: the "asc" tapped before the close is gone.
        EXPECT_EQ(w.popup->panel()->workingValues(), kDefaults);
    }
}

TEST(PavuSortFilterPopup, NewCallerPicksRestartAnOpenPanel) {
    SortFilterPopupWindow w({{"sort_by", "sales"}});
    w.popup->state()->show();
    auto* panel = w.popup->panel();
    // Adds "desc", which the caller's values do not have, so keeping the work and starting over
    // give different results.
    tap(panel->groups()[1]->segments()[0]);
    // Compared with what the caller gave before and not with the working values. These differ by
    // now, but the caller's are unchanged, so the added direction survives.
    w.popup->setValues({{"sort_by", "sales"}});  // the same picks: the work goes on
    EXPECT_EQ(panel->workingValues(),
              (PavuSortFilterValues{{"sort_by", "sales"}, {"sort_direction", "desc"}}));
    // New picks replace the working values whole, in the panel that is already open. The direction
    // is dropped with the rest, hence the -1 below.
    w.popup->setValues({{"sort_by", "new"}});
    EXPECT_EQ(panel->workingValues(), (PavuSortFilterValues{{"sort_by", "new"}}));
    EXPECT_EQ(chosen(*panel), (std::vector<int>{2, -1}));
}

TEST(PavuSortFilterPopup, TheValueKeyListsEveryPick) {
    // Pairs are written as key:value with a bar between them, so no picks give an empty key, and a
    // number such as 2 is written out as text.
    EXPECT_EQ(PavuSortFilterPopup::valueKey({}), "");
    EXPECT_EQ(PavuSortFilterPopup::valueKey(kDefaults), "sort_by:sales|sort_direction:desc");
    EXPECT_EQ(PavuSortFilterPopup::valueKey({{"page", 2}}), "page:2");
}

class SortFilterSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // The colour theme is put in place before any sheet is built in the window.
        R::setColorThemeExtension({R::baseThemeColors()[0]});
        window.resize(1000, 800);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Opens the sheet, lets `act` work on its panel, and answers the sheet's result.
    std::optional<PavuSortFilterValues> run(std::function<void(PavuSortFilterPanel&)> act) {
        // The second argument holds what Reset goes back to and the third the picks the sheet
        // opens with. The task is kept while the panel is worked on, as its result comes when the
        // sheet closes.
        auto task = PavuSortFilterSheet::show(&window, kDefaults, {{"sort_by", "new"}}, goodsGridSections(),
                                              QString("Sort"));
        // Looked up right after the call, so the route has to be in the window by the time show()
        // returns.
        auto* route = window.findChild<DialogRoute*>();
        EXPECT_NE(route, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and the way out is written by hand.
        if (!route) return std::nullopt;
        auto* panel = qobject_cast<PavuSortFilterPanel*>(route->content());
        EXPECT_NE(panel, nullptr);
        if (!panel) return std::nullopt;
        // laid out: the sheet sits on the window's bottom edge
        EXPECT_TRUE(pavu_test::spinUntil([&] { return panel->geometry().bottom() == window.height() - 1; }));
        act(*panel);
        // `act` has to close the sheet, by Apply or otherwise, because the task has no result to
        // give before that.
        return pavu_test::await(std::move(task));
    }

    QWidget window;
};

TEST_F(SortFilterSheet, ApplyCompletesWithThePicksAndEveryOtherCloseWithNothing) {
    const auto applied = run([](PavuSortFilterPanel& p) {
        auto* header = qobject_cast<CommonDialogHeader*>(p.titleBar());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->titleView()->text(), "Sort");
        EXPECT_EQ(p.width(), 1000);  // the sheet spans the window
        // The window is 800 high and bottom() names the last row inside, so 799 is flush with its
        // edge.
        EXPECT_EQ(p.geometry().bottom(), 799);
        tap(p.groups()[1]->segments()[1]);
        tap(p.applyButton());
    });
    ASSERT_TRUE(applied.has_value());
    // "new" came with the opening and "asc" from the tap, so the result holds every pick and not
    // just the changed one.
    EXPECT_EQ(*applied, (PavuSortFilterValues{{"sort_by", "new"}, {"sort_direction", "asc"}}));

    struct Case {
        const char* name;
        std::function<void(PavuSortFilterPanel&)> close;
    };
    const Case closes[] = {
        {"close button", [](PavuSortFilterPanel& p) { tap(p.closeButton()); }},
        {"barrier",
         [](PavuSortFilterPanel& p) {
             // The panel's parent is what takes the barrier click, and the Escape key in the case
             // after this one.
             QTest::mouseClick(p.parentWidget(), Qt::LeftButton, {}, {5, 5});
         }},
        {"escape", [](PavuSortFilterPanel& p) { QTest::keyClick(p.parentWidget(), Qt::Key_Escape); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(run([&](PavuSortFilterPanel& p) {
                         // Changes the picks from "new" to the defaults first, so the empty result
                         // shows that changed work is discarded too.
                         p.reset();
                         c.close(p);
                     }).has_value());
        // Deletes what closing left for later, so that the next round's findChild cannot come upon
        // the route of the sheet just closed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
