// The store-operations page: its tab rules as one table, the bus events that tabs fire and hear.
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/operations/layout/store_operations_desk_layout.h"
#include "pos_module/src/screen/operations/page/store_operations_page.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/event_wait.h"

using namespace pos_module;

namespace {

using Item = StoreOperationsItem;

// Counts the refresh events the bloc fires; cancels its subscriptions when it goes.
struct StoreOperationsBusCounter {
    // Both counts start at zero and only grow, so a test that opens tabs first takes a baseline
    // and compares differences. They stand before the subscriptions because members are
    // initialised in order, and the callbacks write to them.
    int shiftRefreshes = 0;
    int exportRefreshes = 0;
    // The callback captures `this`, so the counter has to stay at one address while it is
    // subscribed; a copied or moved counter would leave the callback pointing at the old object.
    core_module::StreamSubscription shift = core_module::EventHub::on<RefreshShiftHandoverEvent>().listen(
        [this](const RefreshShiftHandoverEvent&) { ++shiftRefreshes; });
    core_module::StreamSubscription exports = core_module::EventHub::on<RefreshExportHistoryEvent>().listen(
        [this](const RefreshExportHistoryEvent&) { ++exportRefreshes; });
    // Cancelling here stops the callbacks before the counts they write to are gone. Without it an
    // event fired later would still reach a callback holding a dead `this`.
    ~StoreOperationsBusCounter() {
        shift.cancel();
        exports.cancel();
    }
};

// A name is enough to tell one customer from another in these tests; the other fields keep their
// defaults.
data_module::MemberEntity storeOperationsMember(const char* name) {
    data_module::MemberEntity member;
    member.name = name;
    return member;
}

// Reduces the tabs to their items in strip order, so one vector comparison checks both which tabs
// are open and where they stand. Customers are left out and need their own check.
std::vector<Item> storeOperationsItems(const StoreOperationsState& state) {
    std::vector<Item> items;
    for (const auto& tab : state.parameter) items.push_back(tab.item);
    return items;
}

}  // namespace

// The home tab is part of the initial state, before any event is added, so an opened tab's index
// starts at 1.
TEST(StoreOperationsBlocTest, StartsWithTheHomeTabAlone) {
    StoreOperationsBloc bloc;
    EXPECT_EQ(storeOperationsItems(bloc.state()), std::vector<Item>{Item::all});
    EXPECT_EQ(bloc.state().currentIndex, 0);
    // The whole text is pinned, including `null` for a missing customer, so a renamed field or a
    // changed order in the state's text fails here.
    EXPECT_EQ(
        bloc.state().toString(),
        QStringLiteral("StoreOperationsState(currentIndex: 0, parameter: [StoreOperationsParameter(item: "
                       "all, customer: null)])"));
    bloc.close();
}

// Each case gets a fresh bloc, opens its tabs, sets the current index, applies one step and
// compares list and index. Take closing left of the current: the list is all, itemReceive,
// inventoryReport, exportHistory with current 3. Removing index 1 moves exportHistory from 3 to 2,
// so the index must drop to 2 for the same page to stay current.
TEST(StoreOperationsBlocTest, TabRulesFollowTheTable) {
    struct Case {
        const char* name;
        std::vector<Item> open;  // opened in this order after home
        int current;             // made current before the step
        // The variant lets one table hold three unrelated event types; `std::visit` below hands
        // the bloc the concrete type, so the matching handler runs.
        std::variant<StoreOperationsAddTabEvent, StoreOperationsRemoveTabEvent, StoreOperationsChangeTabEvent>
            step;
        std::vector<Item> tabs;
        int index;
    };
    // Indexes count the home tab as 0, so the first entry of `open` is index 1. When adding a
    // case, give `index` as it is after the step, counted in the new list.
    const Case cases[] = {
        {"a new item is appended and current",
         {Item::inventoryReport},
         0,
         StoreOperationsAddTabEvent{Item::shiftHandover},
         {Item::all, Item::inventoryReport, Item::shiftHandover},
         2},
        {"an open item is re-activated in place",
         {Item::inventoryReport, Item::shiftHandover},
         2,
         StoreOperationsAddTabEvent{Item::inventoryReport},
         {Item::all, Item::inventoryReport, Item::shiftHandover},
         1},
        {"closing left of the current keeps its page current",
         {Item::itemReceive, Item::inventoryReport, Item::exportHistory},
         3,
         StoreOperationsRemoveTabEvent{1},
         {Item::all, Item::inventoryReport, Item::exportHistory},
         2},
        {"closing the current makes its left neighbour current",
         {Item::itemReceive, Item::inventoryReport, Item::exportHistory},
         3,
         StoreOperationsRemoveTabEvent{3},
         {Item::all, Item::itemReceive, Item::inventoryReport},
         2},
        {"closing right of the current changes only the list",
         {Item::itemReceive, Item::inventoryReport, Item::exportHistory},
         1,
         StoreOperationsRemoveTabEvent{3},
         {Item::all, Item::itemReceive, Item::inventoryReport},
         1},
        {"the home tab is never closed",
         {Item::itemReceive},
         1,
         StoreOperationsRemoveTabEvent{0},
         {Item::all, Item::itemReceive},
         1},
        {"with the home tab alone nothing closes", {}, 0, StoreOperationsRemoveTabEvent{1}, {Item::all}, 0},
        {"a change moves the current tab",
         {Item::itemReceive, Item::redemption},
         2,
         StoreOperationsChangeTabEvent{1},
         {Item::all, Item::itemReceive, Item::redemption},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOperationsBloc bloc;
        // Adding a tab also makes it current, so after this loop the last opened tab is the
        // current one, and a case that wants another needs the explicit change that follows.
        for (auto item : c.open) bloc.add(StoreOperationsAddTabEvent{item});
        bloc.add(StoreOperationsChangeTabEvent{c.current});
        std::visit([&](const auto& step) { bloc.add(step); }, c.step);
        // The state is read straight after the last `add`, with no wait: these checks rely on the
        // bloc having handled the event by the time `add` returns. Delivery on the stream is a
        // separate matter, and tests that listen to it do wait.
        EXPECT_EQ(storeOperationsItems(bloc.state()), c.tabs);
        EXPECT_EQ(bloc.state().currentIndex, c.index);
        bloc.close();
    }
}

// Redemption sits at index 1 and shift handover at 2. The second redemption add must not append a
// fourth tab: it moves the current index from 2 back to 1 and replaces Ana with Ben in the
// existing entry.
TEST(StoreOperationsBlocTest, ReaddedRedemptionTakesTheNewCustomerInPlace) {
    StoreOperationsBloc bloc;
    bloc.add(StoreOperationsAddTabEvent{Item::redemption, storeOperationsMember("Ana")});
    bloc.add(StoreOperationsAddTabEvent{Item::shiftHandover});
    bloc.add(StoreOperationsAddTabEvent{Item::redemption, storeOperationsMember("Ben")});
    // This one is an ASSERT because the lines below index into the list and dereference the
    // customer.
    ASSERT_EQ(bloc.state().parameter.size(), 3u);
    EXPECT_EQ(bloc.state().currentIndex, 1);
    ASSERT_TRUE(bloc.state().parameter[1].customer);
    EXPECT_EQ(bloc.state().parameter[1].customer->name, "Ben");
    bloc.close();
}

// The order matters to listeners. With three tabs and index 2 current, sending the shorter list
// first would show index 2 with two entries, which is out of range. Moving the index to 1 first
// keeps it inside the list in both states.
TEST(StoreOperationsBlocTest, ClosingTheCurrentTabEmitsTheMovedIndexBeforeTheShorterList) {
    StoreOperationsBloc bloc;
    bloc.add(StoreOperationsAddTabEvent{Item::itemReceive});
    bloc.add(StoreOperationsAddTabEvent{Item::inventoryReport});
    std::vector<StoreOperationsState> seen;
    // The listener is attached after the two adds, so the two states it waits for are those of the
    // removal. It stores copies, which keeps the first state readable after the second has
    // arrived.
    auto sub = bloc.stream().listen([&](const StoreOperationsState& state) { seen.push_back(state); });
    bloc.add(StoreOperationsRemoveTabEvent{2});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[0].currentIndex, 1);
    EXPECT_EQ(seen[0].parameter.size(), 3u);  // the old list with the moved index first
    EXPECT_EQ(seen[1].currentIndex, 1);
    EXPECT_EQ(seen[1].parameter.size(), 2u);
    sub.cancel();
    bloc.close();
}

// Shift refreshes follow the shift tab becoming current: add it (1), go home (still 1), tap it
// again (2). Export refreshes follow adds while export history is open: its own add, itemReceive
// and shiftHandover make 3, and that last add brings the one shift refresh too.
TEST(StoreOperationsBlocTest, RefreshEventsFireWhenTheirTabsAskForThem) {
    struct Case {
        const char* name;
        std::vector<std::variant<StoreOperationsAddTabEvent, StoreOperationsChangeTabEvent>> steps;
        int shiftRefreshes;
        int exportRefreshes;
    };
    const Case cases[] = {
        {"adding the shift tab", {StoreOperationsAddTabEvent{Item::shiftHandover}}, 1, 0},
        {"tapping the shift tab again after home",
         {StoreOperationsAddTabEvent{Item::shiftHandover}, StoreOperationsChangeTabEvent{0},
          StoreOperationsChangeTabEvent{1}},
         2,
         0},
        {"adding other tabs",
         {StoreOperationsAddTabEvent{Item::itemReceive}, StoreOperationsChangeTabEvent{0}},
         0,
         0},
        {"every add while export history is open",
         {StoreOperationsAddTabEvent{Item::exportHistory}, StoreOperationsAddTabEvent{Item::itemReceive},
          StoreOperationsAddTabEvent{Item::shiftHandover}},
         1,
         3},
        {"a change to an index outside the list", {StoreOperationsChangeTabEvent{5}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is made before the bloc, so it is listening when the first step runs, and it
        // is destroyed after the bloc.
        StoreOperationsBusCounter counter;
        StoreOperationsBloc bloc;
        for (const auto& step : c.steps) std::visit([&](const auto& e) { bloc.add(e); }, step);
        // Bus events may still be queued here. Draining the queue lets them reach the counter,
        // which the zero counts need most: there is no condition to wait for when nothing should
        // happen.
        pavu_test::drainPostedEvents();
        EXPECT_EQ(counter.shiftRefreshes, c.shiftRefreshes);
        EXPECT_EQ(counter.exportRefreshes, c.exportRefreshes);
        bloc.close();
    }
}

// ---- the page ----

class StoreOperationsPageTest : public ::testing::Test {
protected:
    // The pending slot lives outside the page, so a value left by another test would open an
    // unwanted tab. The user service has to be registered before `open()` builds a page.
    void SetUp() override {
        pendingStoreOperationsItem().reset();
        core_module::DI::registerSingleton<service_module::UserOpenService>(user);
    }
    // The page goes first, while the service it was built with is still registered. The slot is
    // cleared last, so nothing carries over to the next test.
    void TearDown() override {
        page.reset();
        core_module::DI::unregister<service_module::UserOpenService>();
        pendingStoreOperationsItem().reset();
    }
    // Permissions are set before the page is constructed, because its home cards are expected to
    // match them. A second call builds the new page before the old one is destroyed, and
    // references taken from the old page, its layout and its widgets are invalid from then on.
    StoreOperationsPage& open(const QStringList& codes) {
        user->granted = service_module::OpenUserPermission::fromCodes(codes);
        page = std::make_unique<StoreOperationsPage>();
        page->resize(1200, 700);
        return *page;
    }
    // Dereferences both the page and its layout, so it may be called only after `open()`.
    StoreOperationsDeskLayout& layout() { return *page->layout(); }
    // Waits until the item has a page and that page is the current one. The null check matters:
    // without it, a missing page and a missing current page would compare equal and the wait would
    // succeed on nothing.
    bool shows(StoreOperationsItem item) {
        return pavu_test::spinUntil([&] {
            return layout().pageOf(item) != nullptr && layout().currentPage() == layout().pageOf(item);
        });
    }

    // The same stub object is registered in DI and kept here, so a change to `granted` in `open()`
    // is seen by whoever resolves the service.
    std::shared_ptr<pos_module::testing::UserOpenServiceStub> user =
        std::make_shared<pos_module::testing::UserOpenServiceStub>();
    std::unique_ptr<StoreOperationsPage> page;
};

// The single-code cases tie each permission to its card. The last case passes the six codes in
// exactly the reverse of the expected card order, so a layout that merely followed the order of
// the codes would fail.
TEST_F(StoreOperationsPageTest, HomeCardsFollowThePermissionsInTheirFixedOrder) {
    struct Case {
        const char* name;
        QStringList codes;
        std::vector<Item> cards;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"shift handover", {"ShiftHandover_see"}, {Item::shiftHandover}},
        {"products receive", {"transfer_see"}, {Item::itemReceive}},
        {"inventory report", {"stock_see"}, {Item::inventoryReport}},
        {"order verification", {"OrderChannel_see"}, {Item::orderVerification}},
        {"redemption", {"posRedemption_see"}, {Item::redemption}},
        {"export history", {"stock_export"}, {Item::exportHistory}},
        {"all six in any order",
         {"stock_export", "posRedemption_see", "OrderChannel_see", "stock_see", "transfer_see",
          "ShiftHandover_see"},
         {Item::shiftHandover, Item::itemReceive, Item::inventoryReport, Item::orderVerification,
          Item::redemption, Item::exportHistory}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.codes);
        EXPECT_EQ(layout().operationItems(), c.cards);
        // The sizes must match before the loop, which indexes both lists with one counter. The
        // cards' accessible names are compared with the item titles, so the widgets are checked as
        // well as the item list.
        ASSERT_EQ(layout().homeCards().size(), c.cards.size());
        for (std::size_t i = 0; i < c.cards.size(); ++i)
            EXPECT_EQ(layout().homeCards()[i]->accessibleName(), storeOperationsItemTitle(c.cards[i]));
    }
}

// These three codes give the cards shift handover, inventory report and export history in that
// order, whatever the order of the codes, which is why the report card is index 1.
TEST_F(StoreOperationsPageTest, CardTapsWithin150msCountOnceAndTabsKeepTheirPages) {
    auto& shown = open({"stock_see", "stock_export", "ShiftHandover_see"});
    shown.show();
    // A hand-driven clock replaces real time. The first tap is at 1000 ms and the second at 1100
    // ms; 100 ms apart is inside the 150 ms window, so the second is refused. The card reads `now`
    // by reference, so the variable has to outlive the taps.
    std::chrono::milliseconds now{1000};
    auto* card = layout().homeCards()[1];  // inventory report
    card->setClock([&] { return now; });
    EXPECT_TRUE(card->tap());
    now += std::chrono::milliseconds(100);
    EXPECT_FALSE(card->tap());
    ASSERT_TRUE(shows(Item::inventoryReport));
    // Home plus one report tab: the refused tap has opened nothing.
    EXPECT_EQ(shown.bloc().state().parameter.size(), 2u);

    QWidget* report = layout().pageOf(Item::inventoryReport);
    shown.bloc().add(StoreOperationsAddTabEvent{Item::exportHistory});
    ASSERT_TRUE(shows(Item::exportHistory));
    QWidget* exports = layout().pageOf(Item::exportHistory);
    // `tabs()` and `closeMarks()` run in parallel, one entry per tab, with a null mark for home.
    // Index 1 is therefore the report's close mark and index 2 the export history's.
    ASSERT_EQ(layout().tabs().size(), 3u);
    EXPECT_EQ(layout().closeMarks()[0], nullptr) << "the home tab has no close mark";

    // closing the tab left of the current one keeps both pages as they were
    layout().closeMarks()[1]->tap();
    // The layout follows the bloc with a delay, so the test waits for the closed page to be gone.
    // Comparing the export page's pointer with the one taken earlier shows that the same widget is
    // still in use, not a rebuilt one with equal content.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return layout().pageOf(Item::inventoryReport) == nullptr; }));
    EXPECT_EQ(layout().pageOf(Item::exportHistory), exports);
    EXPECT_EQ(layout().currentPage(), exports);
    EXPECT_NE(report, nullptr);

    // home and back rebuilds nothing; tapping the current tab sends nothing
    layout().tabs()[0]->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().currentIndex == 0; }));
    // The bloc's state can change before the strip is rebuilt, so both are awaited. Only then do
    // `tabs()[0]` and `tabs()[1]` mean home and export history.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return layout().tabs().size() == 2; }));
    std::vector<StoreOperationsState> seen;
    auto sub =
        shown.bloc().stream().listen([&](const StoreOperationsState& state) { seen.push_back(state); });
    // Home is already current, so this tap must emit nothing; the next one, on export history,
    // must emit one state. A total of one therefore covers both.
    layout().tabs()[0]->tap();
    layout().tabs()[1]->tap();
    ASSERT_TRUE(shows(Item::exportHistory));
    EXPECT_EQ(layout().currentPage(), exports);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !seen.empty(); }));
    // The first state has arrived by now. One more drain gives a surplus second state the chance
    // to show up before the count is checked.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(seen.size(), 1u) << "only the tap on the other tab changed the state";
    sub.cancel();

    // Adding the home item while it is open follows the same rule as other items: no second home
    // tab, just index 0 made current.
    shown.bloc().add(StoreOperationsAddTabEvent{Item::all});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().currentIndex == 0; }));
    pavu_test::drainPostedEvents();
    const auto out = pavu_test::binaryDir() / "store_operations_home.png";
    ASSERT_TRUE(shown.grab().save(QString::fromStdString(out.string())));
}

// The strip's tabs and their close marks are pressed by a finger: each a finger's height, the close
// mark a finger's square inside its own tab.
TEST_F(StoreOperationsPageTest, TheStripsTabsAndCloseMarksAreFingerSized) {
    // The accessible controls are installed before the page exists, so its widgets are created
    // with them in place.
    core_module::installAccessibleControls();
    auto& shown = open({"stock_see", "stock_export", "ShiftHandover_see"});
    shown.show();
    shown.bloc().add(StoreOperationsAddTabEvent{Item::inventoryReport});
    shown.bloc().add(StoreOperationsAddTabEvent{Item::exportHistory});
    // Sizes mean little until the third tab has been built and shown, so the audit waits for that
    // and then lets pending layout events run.
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return layout().tabs().size() == 3u && layout().tabs()[2]->isVisible(); }));
    pavu_test::drainPostedEvents();
    QWidget* strip = layout().tabs()[0]->parentWidget();
    // The audit returns the offending widgets as a list. Joining it and comparing with an empty
    // text makes a failure print which ones fall below 40.
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(*strip, 40).join(QLatin1Char('\n')).toStdString(), "");
    // Starts at 1 because the home tab has a null close mark.
    for (std::size_t i = 1; i < layout().tabs().size(); ++i) {
        SCOPED_TRACE(i);
        QWidget* tab = layout().tabs()[i];
        QWidget* close = layout().closeMarks()[i];
        ASSERT_NE(close, nullptr);
        // The mark's top-left corner is mapped into the tab's own coordinates before comparing,
        // since the mark need not be a direct child of the tab. Containment is of the whole
        // rectangle, so a mark hanging over an edge fails.
        EXPECT_TRUE(tab->rect().contains(QRect(close->mapTo(tab, QPoint()), close->size())));
    }
}

TEST_F(StoreOperationsPageTest, BusEventsOpenTheirTabsAndTheShiftTabAsksForRefreshes) {
    // a page built after the dashboard's request takes the item from the slot
    pendingStoreOperationsItem() = Item::shiftHandover;
    // Listening starts before the page is built, so refreshes fired while it takes the item from
    // the slot are counted too and end up in the baseline below.
    StoreOperationsBusCounter counter;
    auto& shown = open({"ShiftHandover_see"});
    ASSERT_TRUE(shows(Item::shiftHandover));
    // The slot is emptied once used; otherwise the next page built would open the shift tab again
    // without a request.
    EXPECT_EQ(pendingStoreOperationsItem(), std::nullopt);
    // the event that follows the switch only re-activates it
    core_module::EventHub::fire(OpenShiftHandoverViewEvent{});
    pavu_test::drainPostedEvents();
    EXPECT_EQ(shown.bloc().state().parameter.size(), 2u);

    // The page was granted the shift code alone, so export history, redemption records and
    // redemption have no home card here. The bus events open them all the same: the permissions
    // decide the cards, not these events.
    core_module::EventHub::fire(AddExportHistoryViewEvent{});
    ASSERT_TRUE(shows(Item::exportHistory));
    core_module::EventHub::fire(AddRedemptionRecordsViewEvent{});
    ASSERT_TRUE(shows(Item::redemptionRecords));
    data_module::MemberEntity member;
    member.name = "Ana";
    core_module::EventHub::fire(OpenRedemptionFromMemberEvent{member});
    ASSERT_TRUE(shows(Item::redemption));
    EXPECT_EQ(shown.bloc().state().parameter.back().customer->name, "Ana");

    // back on the dashboard's store tab: a refresh only while the shift tab is current
    pavu_test::drainPostedEvents();
    // Opening and re-activating the shift tab have already fired refreshes. Taking the count here
    // makes the checks below independent of how many there were.
    const int before = counter.shiftRefreshes;
    // Redemption is the current tab at this point, so returning to the store tab must leave the
    // shift count alone.
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"StoreTab", 6});
    pavu_test::drainPostedEvents();
    EXPECT_EQ(counter.shiftRefreshes, before);
    // Shift handover was the first tab opened after home, so its index is 1. This change brings
    // the first of the two refreshes counted below.
    shown.bloc().add(StoreOperationsChangeTabEvent{1});
    // the return below counts only once the shift tab is current
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return shown.bloc().state().currentIndex == 1 && counter.shiftRefreshes == before + 1; }));
    // Leaving for the cashier tab must not count; only the return does. From a baseline of 5, for
    // example, the change to the shift tab gives 6 and the return 7.
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"CashierTab", 0});
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"StoreTab", 6});
    // the return's refresh may come some turns later on a slow machine; one more turn shows no other
    ASSERT_TRUE(pavu_test::spinUntil([&] { return counter.shiftRefreshes >= before + 2; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(counter.shiftRefreshes, before + 2) << "the tap and the return, not the other tab";
}

namespace {

// The home cards and a tab of the store operations in the theme the root view gives the application.
TEST_F(StoreOperationsPageTest, TheHomeCardsDrawInTheThemeFontWithFramedControls) {
    // The theme scope is opened before the page, so the widgets are created under the application
    // theme, and it lasts until the test ends.
    const pavu_test::ApplicationThemeScope theme;
    // All six codes are granted so that the audit sees every home card.
    open({"stock_see", "stock_export", "ShiftHandover_see", "posRedemption_see", "transfer_see",
          "OrderChannel_see"});
    page->show();
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return layout().homeCards().size() == 6u && layout().isVisible(); }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

}  // namespace
