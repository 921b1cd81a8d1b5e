// The order search filter: the value's construction and equality, and the panel offscreen on both
// tabs with a hand-moved debounce clock.
#include "pos_module/src/screen/order/view/search_order_head_page.h"

#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/src/ui/no_input_text_field.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::PavuSelector;
using data_module::POSDeskTab;

// ---- the value

TEST(SearchOrderFilterData, TrimsTheTypedTextsAndFilesTheNumberUnderItsKind) {
    // Each case feeds the same padded number and differs only in `noKind`, which decides whether
    // the text ends up in `orderNo` or in `receiptNo`.
    struct Case {
        const char* name;
        int noKind;
        const char* orderNo;
        const char* receiptNo;
    };
    const Case cases[] = {
        {"retail order number", 0, "A12", ""},
        {"receipt number", 1, "", "A12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nearly every text is padded, with spaces, a tab or a newline, so that trimming shows: "
        // 20.5\n" has to come out as "20.5". The fields not named here keep their defaults.
        const SearchOrderFilterData filter(SearchOrderFilterInput{.number = " A12 ",
                                                                  .noKind = c.noKind,
                                                                  .memberName = " Ann ",
                                                                  .serialNo = " SN-1 ",
                                                                  .note = "  gift wrap ",
                                                                  .productName = "\ttea ",
                                                                  .minPrice = " 10 ",
                                                                  .maxPrice = " 20.5\n",
                                                                  .peopleName = " Bob "});
        EXPECT_EQ(filter.noKind(), c.noKind);
        // The typed " A12 " is trimmed first and then filed on one side only: with kind 0 it is
        // the order number, with kind 1 the receipt number.
        EXPECT_EQ(filter.orderNo(), c.orderNo);
        EXPECT_EQ(filter.receiptNo(), c.receiptNo);
        EXPECT_EQ(filter.serialNo(), "SN-1");
        EXPECT_EQ(filter.productName(), "tea");
        EXPECT_EQ(filter.minPrice(), "10");
        EXPECT_EQ(filter.maxPrice(), "20.5");
        EXPECT_EQ(filter.peopleName(), "Bob");
        // kept as typed
        EXPECT_EQ(filter.note(), "  gift wrap ");
        // The member's name is compared with both its spaces, unlike `peopleName`, which came out
        // trimmed. Trimming this one as well would break the check.
        EXPECT_EQ(filter.memberName(), " Ann ");
    }
    // The shortcut for a bare order number trims as the full constructor does, and it fixes the
    // kind at 0, so the text is read back through `orderNo`.
    EXPECT_EQ(SearchOrderFilterData::ofOrderNo(" SO-7 ").orderNo(), "SO-7");
    EXPECT_EQ(SearchOrderFilterData::ofOrderNo(" SO-7 ").noKind(), 0);
    EXPECT_EQ(SearchOrderFilterData::empty(), SearchOrderFilterData());
    EXPECT_FALSE(SearchOrderFilterData::empty().clearData());
    // An unset payment status is an empty optional and not some number, so "no choice" can't be
    // mistaken for a real status code.
    EXPECT_FALSE(SearchOrderFilterData::empty().paymentStatus().has_value());
}

// Changes one input field at a time and expects the resulting value to differ from the reference.
// A field that is added to the input needs a row in this table, or an equality that forgets it
// goes unnoticed.
TEST(SearchOrderFilterData, EqualityCoversEveryField) {
    using Change = std::function<void(SearchOrderFilterInput&)>;
    // Nested values get a row for each part, because a text, a start and an end can differ on
    // their own. The "note" row is a single space: it counts as a change only because notes are
    // not trimmed.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"noKind", [](auto& i) { i.noKind = 1; }},
        {"number", [](auto& i) { i.number = "SO-2"; }},
        {"memberId", [](auto& i) { i.memberId = "5"; }},
        {"memberName", [](auto& i) { i.memberName = "Ann"; }},
        {"createDate.text", [](auto& i) { i.createDate.text = "x"; }},
        {"createDate.start", [](auto& i) { i.createDate.start = "2024-01-01 00:00:00"; }},
        {"createDate.end", [](auto& i) { i.createDate.end = "2024-01-01 23:59:59"; }},
        {"refundStatus.value", [](auto& i) { i.refundStatus.value = "2"; }},
        {"refundStatus.text", [](auto& i) { i.refundStatus.text = "Refunded"; }},
        {"syncedOrderStatus", [](auto& i) { i.syncedOrderStatus = "Synced Orders"; }},
        {"orderDate.text", [](auto& i) { i.orderDate.text = "x"; }},
        {"orderDate.start", [](auto& i) { i.orderDate.start = "2024-01-01 00:00:00"; }},
        {"orderDate.end", [](auto& i) { i.orderDate.end = "2024-01-01 23:59:59"; }},
        {"refundType.value", [](auto& i) { i.refundType.value = "1"; }},
        {"refundType.text", [](auto& i) { i.refundType.text = "All"; }},
        {"promotionType.value", [](auto& i) { i.promotionType.value = "5"; }},
        {"promotionType.text", [](auto& i) { i.promotionType.text = "All"; }},
        {"serialNo", [](auto& i) { i.serialNo = "SN"; }},
        {"note", [](auto& i) { i.note = " "; }},
        {"clearData", [](auto& i) { i.clearData = true; }},
        {"productName", [](auto& i) { i.productName = "tea"; }},
        {"minPrice", [](auto& i) { i.minPrice = "1"; }},
        {"maxPrice", [](auto& i) { i.maxPrice = "2"; }},
        {"peopleName", [](auto& i) { i.peopleName = "Bob"; }},
        {"paymentStatus", [](auto& i) { i.paymentStatus = 1; }},
        {"retailOrderStatus", [](auto& i) { i.retailOrderStatus = 3; }},
    };
    const SearchOrderFilterInput base{.number = "SO-1"};
    const SearchOrderFilterData reference(base);
    // Two values built from the same input must be equal. Without this check, an equality that
    // always answered "different" would pass the whole loop below.
    EXPECT_EQ(SearchOrderFilterData(base), reference);
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Every row starts from a fresh copy of `base`, so exactly one field differs and the
        // scoped name points at the field that failed.
        auto input = base;
        change(input);
        EXPECT_NE(SearchOrderFilterData(input), reference);
    }
    // a changed kind moves the number: orderNo and receiptNo both count
    auto receipt = base;
    // With kind 1 "SO-1" moves to `receiptNo`, while the reference, built with the default kind,
    // holds it as its order number. The two receipt numbers therefore differ.
    receipt.noKind = 1;
    EXPECT_NE(SearchOrderFilterData(receipt).receiptNo(), reference.receiptNo());
}

// ---- the panel

class SearchOrderHeadPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static, so the English texts load at the first test and stay held for
        // the later ones. The hints and labels compared below are in English.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        window.resize(1280, 400);
        window.show();
    }

    // Builds a shown panel that reports into `searches` and takes its debounce timers from
    // `timers`. The window is its parent, and `panel` just points to the latest one, so a test
    // that wants a second panel deletes the first itself.
    SearchOrderHeadPage* makePanel(POSDeskTab tab, SearchOrderFilterData filter = {}) {
        panel = new SearchOrderHeadPage(
            {.onSearch = [this](const SearchOrderFilterData& f) { searches.push_back(f); },
             .tab = tab,
             .filterData = std::move(filter),
             .debounce = {.timers = timers.factory()}},
            &window);
        panel->resize(1200, 200);
        panel->show();
        return panel;
    }
    // Sends the text as separate key clicks to the inner text box, so a three-letter text is three
    // edits. The hand-moved clock stands still meanwhile.
    static void type(core_module::PavuInputField* field, const QString& text) {
        QTest::keyClicks(field->textBox(), text);
    }
    // The cast is unchecked: pass only a widget that really is a `ButtonBox`. The result tells
    // whether the tap was accepted, which is why callers assert on it.
    static bool tapButton(QWidget* button) {
        return static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap();
    }

    QWidget window;
    // Time passes for the debounce only when a test calls `advance`, so the limits can be checked
    // to the millisecond without waiting.
    zq_extensions_kit::ManualTimers timers;
    SearchOrderHeadPage* panel = nullptr;
    // Holds the reported filters in the order they came. It is not reset between panels of one
    // test, so the counts run on.
    std::vector<SearchOrderFilterData> searches;
};

TEST_F(SearchOrderHeadPageTest, EachTabShowsItsRowsAndTheFilterButtonShowsTheRest) {
    struct Case {
        POSDeskTab tab;
        bool refundControls;
        const char* peopleHint;
        bool productInFirstRow;
    };
    // The two tabs differ in their controls, in the hint of the people field and in where the
    // product field sits: in the first row for orders, behind the Filter button for refunds.
    const Case cases[] = {{POSDeskTab::orders, false, "Created By", true},
                          {POSDeskTab::refund, true, "Refund By", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(data_module::code(c.tab)));
        auto* p = makePanel(c.tab);
        EXPECT_EQ(p->isRefundTab(), c.refundControls);
        // A control that doesn't belong to the tab is never built, so its getter returns null.
        // Code that handles both tabs has to check before using these pointers.
        EXPECT_EQ(p->refundStatusMenu() != nullptr, c.refundControls);
        EXPECT_EQ(p->refundTypeMenu() != nullptr, c.refundControls);
        // The reverse pair: the note field and the promotion menu exist on the orders tab and are
        // null on the refund tab.
        EXPECT_EQ(p->noteField() == nullptr, c.refundControls);
        EXPECT_EQ(p->promotionTypeMenu() == nullptr, c.refundControls);
        EXPECT_EQ(p->peopleField()->textBox()->placeholderText(), c.peopleHint);
        EXPECT_EQ(p->numberHint(), "Retail Order No.");

        // collapsed: the first row alone
        EXPECT_FALSE(p->expanded());
        // `isVisibleTo(p)` asks whether the widget would show if the panel did, so the answer
        // depends on the rows inside the panel and not on the state of the window.
        EXPECT_TRUE(p->numberField()->isVisibleTo(p));
        EXPECT_TRUE(p->memberField()->isVisibleTo(p));
        EXPECT_TRUE(p->orderDateField()->isVisibleTo(p));
        EXPECT_EQ(p->productField()->isVisibleTo(p), c.productInFirstRow);
        EXPECT_FALSE(p->createDateField()->isVisibleTo(p));
        EXPECT_FALSE(p->serialField()->isVisibleTo(p));
        EXPECT_FALSE(p->minPriceField()->isVisibleTo(p));
        EXPECT_FALSE(p->paymentStatusMenu()->isVisibleTo(p));
        // The guard is needed because the refund status menu is null on the orders tab.
        if (c.refundControls) {
            EXPECT_TRUE(p->refundStatusMenu()->isVisibleTo(p));
        }

        ASSERT_TRUE(tapButton(p->filterButton()));
        EXPECT_TRUE(p->expanded());
        // The list names its element type because the controls have different classes and share
        // only `QWidget`. It holds controls that both tabs have, so none of the pointers is null.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 p->createDateField(), p->serialField(), p->productField(), p->peopleField(),
                 p->minPriceField(), p->maxPriceField(), p->paymentStatusMenu(), p->orderStatusMenu()})
            EXPECT_TRUE(w->isVisibleTo(p));
        // the expanded rows survive a new filter; the Filter button itself never searches
        p->setFilterData(SearchOrderFilterData::ofOrderNo("SO-1"));
        EXPECT_TRUE(p->expanded());
        // The second toggle folds the panel again. Both extra rows are checked here as whole
        // widgets, not through the fields in them.
        p->toggleExpanded();
        EXPECT_FALSE(p->secondRow()->isVisibleTo(p));
        EXPECT_FALSE(p->thirdRow()->isVisibleTo(p));
        // Opening, setting a filter from outside and folding all happened without a report to the
        // owner.
        EXPECT_TRUE(searches.empty());
        // Removed before the next case builds its own panel in the same window.
        delete p;
    }
}

// Every key restarts the 500 ms wait. Keys at 0 and at 300 put the deadline at 800: after 300 +
// 499 = 799 nothing has run, and one more millisecond starts the search.
TEST_F(SearchOrderHeadPageTest, TypingSearchesOnce500MsAfterTheLastKeyAndNotAfterThePanelIsGone) {
    auto* p = makePanel(POSDeskTab::orders);
    type(p->numberField(), " A1");
    timers.advance(300);
    type(p->numberField(), "2 ");
    timers.advance(499);
    EXPECT_TRUE(searches.empty());
    timers.advance(1);
    ASSERT_EQ(searches.size(), 1u);
    // The two typed pieces join to " A12 " in the field, and the filter trims that to "A12".
    EXPECT_EQ(searches[0].orderNo(), "A12");
    EXPECT_EQ(searches[0].receiptNo(), "");
    // Nobody chose this status: the panel puts it into the filter by itself.
    EXPECT_EQ(searches[0].syncedOrderStatus(), "Synced Orders");

    // the other kind searches at once with the same text
    p->chooseNoKind({"Receipt No.", QStringLiteral("1")});
    // The count rises although the clock has not moved, so choosing a kind bypasses the debounce.
    // The text stays and changes sides from `orderNo` to `receiptNo`.
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[1].receiptNo(), "A12");
    EXPECT_EQ(searches[1].orderNo(), "");
    EXPECT_EQ(p->numberHint(), "Receipt No.");

    // every typed field and the number's clear button take the debounce
    type(p->productField(), "tea");
    type(p->serialField(), " SN ");
    type(p->noteField(), " n ");
    type(p->peopleField(), "Bob");
    type(p->minPriceField(), "12.5x");
    type(p->maxPriceField(), "3");
    // The getter returns a general pointer, hence the cast. A null would stay null through it, and
    // the next line stops the test before the tap.
    auto* clear = static_cast<zu_devora_zar::SingleGestureDetector*>(p->numberField()->clearButton());
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->tap());
    // Six fields were typed in and one was cleared, all at the same moment of the clock. They
    // share one timer and lead to a single search.
    EXPECT_EQ(searches.size(), 2u);
    timers.advance(500);
    ASSERT_EQ(searches.size(), 3u);
    const auto& typed = searches[2];
    // The number was cleared while the receipt kind was still chosen, so the receipt side is the
    // one to look at.
    EXPECT_EQ(typed.receiptNo(), "");
    EXPECT_EQ(typed.productName(), "tea");
    EXPECT_EQ(typed.serialNo(), "SN");
    // The note keeps its spaces on the way through the panel, while the serial number typed the
    // same way comes out trimmed.
    EXPECT_EQ(typed.note(), " n ");
    EXPECT_EQ(typed.peopleName(), "Bob");
    EXPECT_EQ(typed.minPrice(), "12.5");  // the amount fields take digits and "."
    EXPECT_EQ(typed.maxPrice(), "3");

    // a pending run goes with the panel
    type(p->productField(), "s");
    // One timer is waiting, which makes the zero after the delete meaningful: the panel must
    // cancel it, since its callback would otherwise run for a panel that no longer exists.
    EXPECT_EQ(timers.pending(), 1u);
    delete p;
    EXPECT_EQ(timers.pending(), 0u);
    timers.advance(1000);
    EXPECT_EQ(searches.size(), 3u);
}

// Runs on one panel whose state builds up from case to case, so the order of the table matters:
// later checks rely on what earlier cases chose.
TEST_F(SearchOrderHeadPageTest, ChoicesRangesClearsAndRefreshSearchAtOnce) {
    auto* p = makePanel(POSDeskTab::refund);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void(const SearchOrderFilterData&)> check;
    };
    // `act` does one thing to the panel and `check` looks at the filter it reported. Both refer to
    // the same `p`, which outlives the table.
    const std::vector<Case> cases = {
        {"refund status",
         [&] {
             p->chooseRefundStatus({"Refunded", QStringLiteral("2")});
         },
         [](const auto& f) {
             EXPECT_EQ(f.refundStatus().value, "2");
             EXPECT_EQ(f.refundStatus().text, "Refunded");
         }},
        {"refund type",
         [&] {
             p->chooseRefundType({"Refund Only", QStringLiteral("2")});
         },
         [](const auto& f) {
             EXPECT_EQ(f.refundType().value, "2");
             EXPECT_EQ(f.refundType().text, "Refund Only");
         }},
        {"payment status",
         [&] {
             // Menu items carry their value as the string "2", while the filter holds this status
             // as a number, so the panel converts it on the way.
             p->choosePaymentStatus({"Paid", QStringLiteral("2")});
         },
         [](const auto& f) { EXPECT_EQ(f.paymentStatus(), 2); }},
        {"order status",
         [&] {
             p->chooseOrderStatus({"Canceled", QStringLiteral("3")});
         },
         [](const auto& f) { EXPECT_EQ(f.retailOrderStatus(), 3); }},
        {"order date", [&] { p->pickOrderDate(QDate(2024, 3, 1), QDate(2024, 3, 5)); },
         [](const auto& f) {
             // The two picked days give three things: the text to show, the start at 00:00:00 of
             // the first day and the end at 23:59:59 of the last, so both days are included in
             // full.
             EXPECT_EQ(f.orderDate().text, "2024-03-01 - 2024-03-05");
             EXPECT_EQ(f.orderDate().start, "2024-03-01 00:00:00");
             EXPECT_EQ(f.orderDate().end, "2024-03-05 23:59:59");
         }},
        {"creation time", [&] { p->pickCreateDate(QDate(2023, 12, 31), QDate(2024, 1, 2)); },
         [](const auto& f) {
             EXPECT_EQ(f.createDate().text, "2023-12-31 - 2024-01-02");
             EXPECT_EQ(f.createDate().start, "2023-12-31 00:00:00");
             EXPECT_EQ(f.createDate().end, "2024-01-02 23:59:59");
             // The order date from the case before is still there: the two ranges are kept apart.
             EXPECT_EQ(f.orderDate().text, "2024-03-01 - 2024-03-05");
         }},
        {"order date cleared", [&] { ASSERT_TRUE(p->orderDateField()->clearButton()->tap()); },
         [](const auto& f) {
             EXPECT_EQ(f.orderDate().text, "");
             // Clearing drops both ends to "no value", so no half-open range is left behind, and
             // the creation time is not touched.
             EXPECT_FALSE(f.orderDate().start.has_value());
             EXPECT_FALSE(f.orderDate().end.has_value());
             EXPECT_TRUE(f.createDate().start.has_value());
         }},
        {"creation time cleared", [&] { p->clearCreateDate(); },
         [](const auto& f) {
             EXPECT_EQ(f.createDate().text, "");
             EXPECT_FALSE(f.createDate().end.has_value());
         }},
        {"refresh", [&] { ASSERT_TRUE(tapButton(p->refreshButton())); },
         [](const auto& f) {
             // Refresh repeats the current filter with `clearData` raised. The choices made in the
             // first cases must still be in it.
             EXPECT_TRUE(f.clearData());
             EXPECT_EQ(f.refundStatus().value, "2");  // everything else as it was
             EXPECT_EQ(f.retailOrderStatus(), 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = searches.size();
        c.act();
        // Exactly one more search, with the clock standing still: these actions don't wait, and
        // none of them reports twice.
        ASSERT_EQ(searches.size(), before + 1);
        c.check(searches.back());
        // The flag belongs to the refresh alone. Refresh is the last case, so its effect on the
        // following search is checked in the test of the owner's filter.
        EXPECT_EQ(searches.back().clearData(), std::string(c.name) == "refresh");
    }
    // With its range cleared, the field falls back to its hint.
    EXPECT_EQ(p->orderDateField()->shownText(), "Date");
    // The searches that ran at once left no timer behind that would repeat them later.
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(SearchOrderHeadPageTest, AllInEachDropDownAsTheTabsShowIt) {
    auto* orders = makePanel(POSDeskTab::orders);
    orders->choosePromotionType({"Bundle", QStringLiteral("1")});
    EXPECT_EQ(searches.back().promotionType().value, "1");
    // The promotion menu's "All" item carries "0", but the filter must hold a blank value with the
    // text "All", so the "0" is not passed on.
    orders->choosePromotionType({"All", QStringLiteral("0")});
    EXPECT_EQ(searches.back().promotionType().value, "");
    EXPECT_EQ(searches.back().promotionType().text, "All");
    EXPECT_EQ(orders->shownText(orders->promotionTypeMenu()), "All");

    struct StatusCase {
        const char* name;
        core_module::PavuInputDropMenu* menu;
        std::function<void(const PavuSelector&)> choose;
        PavuSelector item;
        const char* shown;
        const char* hint;
    };
    // Both menus live on the orders panel made above, and the lambdas and menu pointers are valid
    // only until it is deleted.
    const StatusCase statuses[] = {
        {"payment",
         orders->paymentStatusMenu(),
         [&](const auto& i) { orders->choosePaymentStatus(i); },
         {"Partially Paid", QStringLiteral("1")},
         "Partially Paid",
         "Payment Status"},
        {"order",
         orders->orderStatusMenu(),
         [&](const auto& i) { orders->chooseOrderStatus(i); },
         {"Uncompleted", QStringLiteral("1")},
         "Uncompleted",
         "Order Status"},
    };
    for (const auto& c : statuses) {
        SCOPED_TRACE(c.name);
        c.choose(c.item);
        EXPECT_EQ(orders->shownText(c.menu), c.shown);
        // For these two statuses "All" has no value at all. The choice empties the optional, and
        // the menu shows its hint again instead of the word "All".
        c.choose({"All", QVariant()});
        EXPECT_EQ(orders->shownText(c.menu), c.hint);
    }
    // The last filter carries both statuses, so it shows that the payment status cleared in the
    // first case stayed cleared.
    EXPECT_FALSE(searches.back().paymentStatus().has_value());
    EXPECT_FALSE(searches.back().retailOrderStatus().has_value());
    delete orders;

    auto* refund = makePanel(POSDeskTab::refund);
    // The refund tab's two menus start out differently: the status shows its hint, the type
    // already shows "All".
    EXPECT_EQ(refund->shownText(refund->refundStatusMenu()), "Refund Status");
    EXPECT_EQ(refund->shownText(refund->refundTypeMenu()), "All");
    // A real type is chosen first, so the blank value checked next has to come from choosing "All"
    // and not from the starting state.
    refund->chooseRefundType({"Return and Refund", QStringLiteral("1")});
    refund->chooseRefundType({"All", QString()});
    EXPECT_EQ(searches.back().refundType().value, "");
    EXPECT_EQ(searches.back().refundType().text, "All");
    refund->chooseRefundStatus({"All", QString()});
    EXPECT_EQ(searches.back().refundStatus().value, "");
    EXPECT_EQ(searches.back().refundStatus().text, "All");
    // Unlike the payment and order statuses, the refund status keeps "All" on show once it was
    // chosen, because its text is part of the filter.
    EXPECT_EQ(refund->shownText(refund->refundStatusMenu()), "All");
}

TEST_F(SearchOrderHeadPageTest, ADropDownChoiceThroughItsMenuSearches) {
    auto* p = makePanel(POSDeskTab::refund);
    auto* menu = p->refundStatusMenu();
    // The menu learns its width only while events are processed, so the test waits for that before
    // it opens the popup.
    ASSERT_TRUE(testing::spinUntil([&] { return menu->measuredWidth().has_value(); }));
    menu->popup()->press();
    ASSERT_NE(menu->menuView(), nullptr);
    // The index counts rows of the menu and is not the item's value: row 2 is "Not Refunded",
    // whose value is "0".
    QTest::mouseClick(menu->menuView()->row(2), Qt::LeftButton);
    // The choice reaches the panel through the event loop, so the search is waited for and not
    // expected right after the click.
    ASSERT_TRUE(testing::spinUntil([&] { return !searches.empty(); }));
    EXPECT_EQ(searches.back().refundStatus().value, "0");
    EXPECT_EQ(searches.back().refundStatus().text, "Not Refunded");
    EXPECT_EQ(p->shownText(menu), "Not Refunded");
}

// Picking a member goes through the same debounce as typing, unlike the drop-down choices and date
// ranges.
TEST_F(SearchOrderHeadPageTest, AMemberSearchesAfterThePauseAndOneWithoutAnIdKeepsItsName) {
    auto* p = makePanel(POSDeskTab::orders);
    data_module::MemberEntity ann;
    ann.id = 42;
    ann.name = "Ann";
    p->pickMember(ann);
    // The name shows immediately; just the search waits.
    EXPECT_EQ(p->memberField()->shownText(), "Ann");
    EXPECT_TRUE(searches.empty());
    data_module::MemberEntity local;
    local.name = "Walk-in";
    p->pickMember(local);  // replaces the pending run
    timers.advance(500);
    ASSERT_EQ(searches.size(), 1u);
    // This member has no id, so the id goes out blank and the name is all that is left. The 42 of
    // the first pick must not linger beside "Walk-in".
    EXPECT_EQ(searches[0].memberId(), "");
    EXPECT_EQ(searches[0].memberName(), "Walk-in");
    ASSERT_NE(p->memberField()->clearButton(), nullptr);
    ASSERT_TRUE(p->memberField()->clearButton()->tap());
    EXPECT_EQ(p->memberField()->shownText(), "Customer Name");
    // Clearing the member waits as well: the field shows its hint first, and the search follows
    // after another 500 ms.
    timers.advance(500);
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[1].memberName(), "");
}

TEST_F(SearchOrderHeadPageTest, AnOwnersFilterFillsTheControlsWithoutSearchingAndRefreshGivesItBack) {
    // Fills in the fields the refund tab has controls for. Note and promotion type are left out,
    // as that tab has neither.
    const SearchOrderFilterInput input{
        .number = "R-9",
        .noKind = 1,
        .memberId = "42",
        .memberName = "Ann",
        .createDate = {"2024-03-01 - 2024-03-02", "2024-03-01 00:00:00", "2024-03-02 23:59:59"},
        .refundStatus = {"2", "Refunded"},
        .syncedOrderStatus = "Synced Orders",
        .orderDate = {"2024-02-01 - 2024-02-03", "2024-02-01 00:00:00", "2024-02-03 23:59:59"},
        .refundType = {"2", "Refund Only"},
        .serialNo = "SN-1",
        .productName = "tea",
        .minPrice = "1",
        .maxPrice = "9",
        .peopleName = "Bob",
        .paymentStatus = 2,
        .retailOrderStatus = 1};
    const SearchOrderFilterData given(input);
    auto* p = makePanel(POSDeskTab::refund, given);
    EXPECT_EQ(p->numberField()->text(), "R-9");
    // The kind comes from the owner's filter too: 1 turns the hint to "Receipt No.".
    EXPECT_EQ(p->numberHint(), "Receipt No.");
    EXPECT_EQ(p->memberField()->shownText(), "Ann");
    EXPECT_EQ(p->orderDateField()->shownText(), "2024-02-01 - 2024-02-03");
    EXPECT_EQ(p->createDateField()->shownText(), "2024-03-01 - 2024-03-02");
    EXPECT_EQ(p->shownText(p->refundStatusMenu()), "Refunded");
    EXPECT_EQ(p->shownText(p->refundTypeMenu()), "Refund Only");
    // The filter holds just the number 2, so the panel looks up the label of the matching menu
    // item.
    EXPECT_EQ(p->shownText(p->paymentStatusMenu()), "Paid");
    EXPECT_EQ(p->shownText(p->orderStatusMenu()), "Uncompleted");
    EXPECT_EQ(p->peopleField()->text(), "Bob");
    EXPECT_EQ(p->maxPriceField()->text(), "9");
    // Writing the owner's values into the fields must not count as typing, or each rebuild would
    // start a search of its own.
    EXPECT_TRUE(searches.empty());

    p->refresh();
    ASSERT_EQ(searches.size(), 1u);
    auto withClear = input;
    withClear.clearData = true;
    // Comparing the whole value shows that every given field came back unchanged, with `clearData`
    // as the one difference.
    EXPECT_EQ(searches[0], SearchOrderFilterData(withClear));
    // the owner rebuilds with it: nothing changes, and the next search clears nothing
    p->setFilterData(searches[0]);
    EXPECT_EQ(p->numberField()->text(), "R-9");
    // The status was 1 already. Choosing it again still searches, which gives a filter that can be
    // compared with the one first given.
    p->chooseOrderStatus({"Uncompleted", QStringLiteral("1")});
    ASSERT_EQ(searches.size(), 2u);
    // The `clearData` that the owner handed back is not sent on, so the result equals `given`,
    // where the flag is off.
    EXPECT_EQ(searches[1], given);

    // a refund started from an order: its number alone, with the retail kind
    type(p->serialField(), "x");
    p->setFilterData(SearchOrderFilterData::ofOrderNo("SO-5"));
    EXPECT_EQ(p->numberField()->text(), "SO-5");
    EXPECT_EQ(p->numberHint(), "Retail Order No.");
    // Setting a filter replaces all controls: neither the given "SN-1" nor the typed "x" remains.
    EXPECT_EQ(p->serialField()->text(), "");
    EXPECT_EQ(p->shownText(p->refundStatusMenu()), "Refund Status");
    EXPECT_EQ(p->memberField()->shownText(), "Customer Name");
    EXPECT_EQ(searches.size(), 2u);
    // The pending run reads the filter when it fires and not when the key was pressed, so it
    // reports "SO-5".
    timers.advance(500);  // the typed "x" still runs, with what the owner set
    ASSERT_EQ(searches.size(), 3u);
    EXPECT_EQ(searches[2].orderNo(), "SO-5");
    EXPECT_EQ(searches[2].serialNo(), "");
}

}  // namespace
}  // namespace pos_module
