// The refund serial choice: the promotion rules, the selection states, the two serial dialogs over
// the root navigator of a shown window, and the goods views beside them.
#include "pos_module/src/screen/refund/refund_bundle_goods_info_cell.h"
#include "pos_module/src/screen/refund/refund_promotion_serial_qty_dialog.h"
#include "pos_module/src/screen/refund/refund_select_goods_view.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "pos_module/src/screen/refund/refund_serial_cubits.h"
#include "pos_module/src/screen/refund/refund_serial_qty_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using data_module::OrderDetailInfoList;
using data_module::PromotionBundledItem;
using data_module::RefundPromotionSerialSelection;
using Selections = std::vector<RefundPromotionSerialSelection>;

// Builds one bundled item with the unit fixed to "pcs". A `serials` of nullopt means the item has
// no serial list at all, which differs from a list holding only blank strings. `isSerial` defaults
// to true independently of the list, so an item can be marked serial and still carry no list.
PromotionBundledItem rsItem(int64_t id, const char* name, int64_t qty,
                            std::optional<std::vector<std::string>> serials, bool isSerial = true) {
    PromotionBundledItem item;
    item.id = id;
    item.name = name;
    item.qty = qty;
    item.unitName = "pcs";
    item.isSerial = isSerial;
    item.serial = std::move(serials);
    return item;
}

// A promotion line of `kind` (1 bundle sale, 2 add-on purchase, else none) sold `sold` times.
OrderDetailInfoList rsLine(int64_t kind, const char* sold, std::vector<PromotionBundledItem> items) {
    OrderDetailInfoList line;
    line.id = 71;
    line.goodsName = "Hamper";
    line.goodSpecificsInfo = "Large";
    // The count is parsed from text, so a case can also sell a fractional amount such as "2.5".
    line.nums = QuantityElement::from(sold);
    line.promotionActType = kind;
    data_module::PromotionItem promotion;
    // The extra price is filled in for every kind, including bundle sales.
    promotion.addPrice = "150";
    promotion.bundledItems = std::move(items);
    // Every kind other than 2 stores its promotion as a bundled sale, kinds 0 and 3 included.
    // Those lines therefore carry bundled data that the code under test must ignore because of
    // `promotionActType`.
    if (kind == 2)
        line.promotionAddPurchase = promotion;
    else
        line.promotionBundledSale = promotion;
    return line;
}

// A bundle sold three times. Each unit brings one Mug and two Spoons, so the six spoon serials
// cover all three units, and the mug list covers them with its three non-blank serials. The blank
// entry sits in the middle of the list to show that it is dropped without disturbing the others.
OrderDetailInfoList rsBundle() {
    return rsLine(1, "3",
                  {rsItem(610, "Mug", 1, std::vector<std::string>{"M1", "", "M2", "M3"}),
                   rsItem(620, "Spoon", 2, std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6"})});
}

// Builds main product serials from number and tick pairs. All get the same specification, which
// equality ignores anyway, so comparing two such lists compares numbers, ticks and order.
std::vector<RefundSerial> rsSerials(std::initializer_list<std::pair<const char*, bool>> entries) {
    std::vector<RefundSerial> serials;
    for (const auto& [number, ticked] : entries)
        serials.push_back({.serialNo = number, .specification = "Large", .isSelected = ticked});
    return serials;
}

// Keeps the order of the items, so comparing the ids also checks their order.
std::vector<int64_t> rsIds(const std::vector<PromotionBundledItem>& items) {
    std::vector<int64_t> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

// A tap on a shared button or tap area, through its tap guard.
void rsPress(QWidget* control) {
    // The control may be the tap area itself or only contain one. A null control leaves `area`
    // null and fails the assertion instead of being dereferenced. That assertion ends only this
    // helper; the calling test runs on.
    auto* area = qobject_cast<zu_devora_zar::SingleGestureDetector*>(control);
    if (!area && control) area = control->findChild<zu_devora_zar::SingleGestureDetector*>();
    ASSERT_TRUE(area);
    area->tap();
}

// Checks how the line kind and the number of refunded units decide which bundled items are listed,
// which of them need serials, how many each needs, and which serials are picked by default.
TEST(RefundPromotionHelper, FollowsTheLineKindAndTheRefundedUnits) {
    const auto mug = rsItem(1, "Mug", 2, std::vector<std::string>{"A", "B", "C", "D"});
    // Marked serial, but with nothing except blank entries, so it is listed as a bundled item and
    // never as one that needs serials.
    const auto blank = rsItem(2, "Blank", 1, std::vector<std::string>{"", ""});
    const auto none = rsItem(3, "Plain", 1, std::nullopt, false);
    // `mugRequired` is the count asked for the mug alone. `defaults` are the selections derived
    // without the cashier choosing.
    struct Case {
        const char* name;
        OrderDetailInfoList line;
        int64_t units;
        std::vector<int64_t> bundleItems;
        std::vector<int64_t> serialItems;
        int64_t mugRequired;
        Selections defaults;
    };
    // On a bundle sale the need grows with the units: 3 units of 2 mugs ask for 6, and the
    // defaults stop at the 4 serials that exist. On an add-on purchase nothing is needed until all
    // sold units come back, and then the item's quantity counts once: 2 of 2 units ask for 2 mugs,
    // not 4. At 0 units the mug still counts as a serial item, but needs none.
    const std::vector<Case> cases = {
        {"bundle sale, 0 units", rsLine(1, "2", {mug, blank, none}), 0, {1, 2, 3}, {1}, 0, {}},
        {"bundle sale, 1 unit",
         rsLine(1, "2", {mug, blank, none}),
         1,
         {1, 2, 3},
         {1},
         2,
         {{.id = 1, .serials = {"A", "B"}}}},
        {"bundle sale, more than the list holds",
         rsLine(1, "3", {mug}),
         3,
         {1},
         {1},
         6,
         {{.id = 1, .serials = {"A", "B", "C", "D"}}}},
        {"add-on purchase in part", rsLine(2, "2", {mug, none}), 1, {1, 3}, {}, 0, {}},
        {"add-on purchase whole",
         rsLine(2, "2", {mug, none}),
         2,
         {1, 3},
         {1},
         2,
         {{.id = 1, .serials = {"A", "B"}}}},
        {"another promotion", rsLine(3, "2", {mug}), 2, {}, {}, 0, {}},
        {"no promotion list", rsLine(1, "2", {}), 1, {}, {}, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rsIds(refundPromotionBundleItems(c.line)), c.bundleItems);
        EXPECT_EQ(rsIds(refundPromotionSerialItems(c.line, c.units)), c.serialItems);
        // The count comes from the line kind and the item passed in, not from the line's own list.
        // That is why a bundle sale with an empty list still answers 2 for one unit.
        EXPECT_EQ(refundPromotionRequiredQty(c.line, mug, c.units), c.mugRequired);
        EXPECT_EQ(data_module::refundPromotionSerialSelections(c.line, c.units), c.defaults);
    }
    // A line whose kind says bundle sale but which has no promotion object must give an empty
    // list, just like one whose promotion holds no items.
    auto absent = rsLine(1, "2", {});
    absent.promotionBundledSale.reset();
    EXPECT_TRUE(refundPromotionBundleItems(absent).empty());
}

// Pins down what counts as equal and the exact text forms. Equality of a serial covers its number
// and its tick but not its specification.
TEST(RefundSerialValues, EqualityAndTextForms) {
    const RefundSerial a{.serialNo = "SN1", .specification = "Red", .isSelected = true};
    EXPECT_EQ(a, (RefundSerial{.serialNo = "SN1", .specification = "Blue", .isSelected = true}));
    EXPECT_EQ(a, (RefundSerial{.serialNo = "SN1", .specification = std::nullopt, .isSelected = true}));
    EXPECT_NE(a, a.copyWith(false));
    // Equality ignores the specification, so whether a copy keeps it has to be compared on the
    // field itself.
    EXPECT_EQ(a.copyWith().specification, a.specification);
    EXPECT_NE(a, (RefundSerial{.serialNo = "SN2", .specification = "Red", .isSelected = true}));

    const RefundSerialQtyState serialState{.totalList = {a}, .query = "sn"};
    EXPECT_EQ(serialState.toString(),
              "RefundSerialQtyState(totalList: [RefundSerial(serialNo: SN1, specification: Red, isSelected: "
              "true)], "
              "query: sn)");
    // The query is compared with its case, although searching ignores case. "sn" and "SN" are
    // therefore different states that show the same rows.
    EXPECT_NE(serialState, (RefundSerialQtyState{.totalList = {a}, .query = "SN"}));

    // One refunded unit and no earlier selections, so the first group is the Mug with a required
    // count of 1 x 1 = 1 and M1 unticked.
    RefundPromotionSerialQtyCubit cubit(rsBundle(), 1, {});
    EXPECT_TRUE(
        cubit.state().toString().startsWith("RefundPromotionSerialQtyState(query: , groups: "
                                            "[RefundPromotionSerialGroup(item: "));
    EXPECT_TRUE(
        cubit.state().toString().contains("requiredQty: 1, serials: [RefundPromotionSerialItem(serial: M1, "
                                          "isSelected: false)"));
    EXPECT_TRUE(cubit.state().toString().contains(", filteredGroups: ["));

    // There is no display list here, so the answer of `allSelected` comes from `allSerials`.
    PosRefundSerialSelectState mobile{.displaySerials = std::nullopt,
                                      .allSerials = rsSerials({{"A", true}, {"B", true}})};
    EXPECT_TRUE(mobile.allSelected());
    mobile.allSerials->back().isSelected = false;
    EXPECT_FALSE(mobile.allSelected());
    // A default state counts as not all selected. `RefundSerialQtyState` answers the other way
    // round: with an empty list it reports all selected.
    EXPECT_FALSE(PosRefundSerialSelectState{}.allSelected());
}

// State equality goes by value and by order. Ticking and unticking an entry leads back to an equal
// state, while the same entries in another order do not match.
TEST(RefundSerialStates, TogglingBackIsEqualAndAnotherOrderIsNot) {
    RefundSerialQtyCubit serials(rsSerials({{"A", false}, {"B", true}}));
    // A copy rather than a reference, so it keeps the starting values while the cubit changes.
    const auto first = serials.state();
    serials.toggle(first.totalList[0]);
    EXPECT_NE(serials.state(), first);
    // The entry is read from the state again, so the second toggle receives it as the first one
    // left it, ticked.
    serials.toggle(serials.state().totalList[0]);
    EXPECT_EQ(serials.state(), first);
    RefundSerialQtyCubit reversed(rsSerials({{"B", true}, {"A", false}}));
    EXPECT_NE(reversed.state(), first);

    RefundPromotionSerialQtyCubit promotion(rsBundle(), 1, {});
    const auto start = promotion.state();
    promotion.toggle(620, "P2");
    EXPECT_NE(promotion.state(), start);
    promotion.toggle(620, "P2");
    EXPECT_EQ(promotion.state(), start);
    // Only two unticked serials of the first group trade places. The ticks are the same, yet the
    // states must differ.
    auto swapped = start;
    std::swap(swapped.groups[0].serials[0], swapped.groups[0].serials[1]);
    EXPECT_NE(swapped, start);
}

// `toggleAll` works on the full list, not on the rows the search leaves visible, and the cubit
// changes its own copies.
TEST(RefundSerialStates, SerialCubitToggleAllCoversHiddenEntriesAndKeepsTheOpenersList) {
    const std::optional<std::vector<RefundSerial>> opener =
        rsSerials({{"AB1", false}, {"CD2", true}, {"AB3", false}});
    RefundSerialQtyCubit cubit(opener);
    // Matches AB1 and AB3 regardless of case and hides CD2, which is the entry already ticked.
    cubit.search("ab");
    EXPECT_EQ(cubit.state().shownRows().size(), 2u);
    // Not everything is ticked yet, so this ticks all three. The next call finds everything ticked
    // and clears all three, the hidden CD2 too.
    cubit.toggleAll();
    EXPECT_TRUE(cubit.state().allSelected());
    cubit.toggleAll();
    EXPECT_EQ(cubit.state().selectedCount(), 0);
    EXPECT_EQ(*opener, rsSerials({{"AB1", false}, {"CD2", true}, {"AB3", false}}));

    // An absent list becomes an empty one. Nothing in it is unticked, so it counts as all
    // selected, and toggling it must change nothing.
    RefundSerialQtyCubit empty(std::nullopt);
    EXPECT_TRUE(empty.state().allSelected());
    empty.toggleAll();
    EXPECT_TRUE(empty.state().totalList.empty());
}

// Follows the promotion cubit from restored selections through the cap on ticks, the search and
// the final check.
TEST(RefundSerialStates, PromotionGroupsCapTicksAndCheckInOrder) {
    // Two selections name the same item, and the first also names a serial the item does not have.
    // Only P2 survives: GONE matches no entry and the second selection is not merged in.
    const Selections previous = {{.id = 620, .serials = {"P2", "GONE"}}, {.id = 620, .serials = {"P3"}}};
    RefundPromotionSerialQtyCubit cubit(rsBundle(), 1, previous);
    // Read only before the first toggle. The checks after a change ask the cubit for its state
    // again.
    const auto& groups = cubit.state().groups;
    ASSERT_EQ(groups.size(), 2u);
    // One unit of one mug. The Spoon group needs 1 x 2 = 2.
    EXPECT_EQ(groups[0].requiredQty, 1);
    EXPECT_EQ(groups[0].serials.size(), 3u);  // the empty entry is no choice
    EXPECT_EQ(groups[1].requiredQty, 2);
    EXPECT_EQ(groups[1].selectedCount(), 1);  // the first selection of the item only
    ASSERT_TRUE(cubit.firstFailingGroup());
    // Both groups are short here, the Mug with 0 of 1 and the Spoon with 1 of 2. The earlier group
    // is the one reported.
    EXPECT_EQ(cubit.firstFailingGroup()->item.id, 610);

    cubit.toggle(610, "M1");
    cubit.toggle(610, "M2");  // the group is full
    EXPECT_EQ(cubit.state().groups[0].selectedCount(), 1);
    // A full group refuses further ticks but must accept an untick, otherwise a wrong choice could
    // not be replaced.
    cubit.toggle(610, "M1");  // unticking always works
    cubit.toggle(610, "M2");
    EXPECT_EQ(cubit.confirmedSelections().front().serials, std::vector<std::string>{"M2"});
    // The Mug now has 1 of 1, so the check moves on to the Spoon, which still has 1 of 2.
    EXPECT_EQ(cubit.firstFailingGroup()->item.id, 620);

    // A group with no matching serial drops out of `filteredGroups` altogether, so the Mug group
    // is gone and the Spoon group keeps a single row.
    cubit.search("p5");
    ASSERT_EQ(cubit.state().filteredGroups.size(), 1u);
    EXPECT_EQ(cubit.state().filteredGroups[0].serials.size(), 1u);
    // The toggle made under the filter also reaches the full groups. With P2 from before, the
    // Spoon then has its 2 and no group fails any more.
    cubit.toggle(620, "P5");
    cubit.search("");
    EXPECT_EQ(cubit.state().filteredGroups, cubit.state().groups);
    EXPECT_FALSE(cubit.firstFailingGroup());
    EXPECT_EQ(cubit.confirmedSelections(),
              (Selections{{.id = 610, .serials = {"M2"}}, {.id = 620, .serials = {"P2", "P5"}}}));

    // With 0 units each group needs 0. None of them fails, a tick is refused because the cap is
    // already reached, and groups without ticks add no entry to the confirmed selections.
    RefundPromotionSerialQtyCubit none(rsBundle(), 0, {});
    EXPECT_FALSE(none.firstFailingGroup());
    none.toggle(610, "M1");
    EXPECT_TRUE(none.confirmedSelections().empty());
}

// Runs the dialogs over a shown root window with English texts. The callbacks record into `calls`,
// and `opening` keeps the running dialog task so that a test can await its end.
class RefundSerialDialogsTest : public ::testing::Test, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // Static, so the texts are loaded once for all tests of this fixture and stay alive
        // between them.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        showRootWindow({1200, 800});
        // A toast left by an earlier test would otherwise be the one read by a later check of the
        // toast text.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // Closes whatever dialog a test left open, for instance after a failed assertion. The
        // deferred deletes are then flushed so that no old widget lives into the next test. The
        // navigator is unregistered last because the pop still needs it.
        navigator->popUntilRoot(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
    }

    // Waits for a dialog of type D below the window. Returns null when none appears in time, so
    // callers assert on the result.
    template <class D>
    D* shown() {
        // A dialog closed in an earlier loop pass may still be waiting for deletion. Without this
        // flush `findChild` could return that old one instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        D* dialog = nullptr;
        testing::spinUntil([&] { return (dialog = window.findChild<D*>()) != nullptr; });
        return dialog;
    }

    // `order` notes which callback ran and when, so a test can check both that the two ran and
    // that the serials came first.
    struct Calls {
        std::vector<std::string> order;
        std::vector<RefundSerial> serials;
        Selections selections;
    };
    // Opens the serial dialog and returns it once it is shown. The callbacks and the clock capture
    // the fixture, so the dialog must be gone before the fixture is. A new call replaces the task
    // in `opening`, so looping tests await the old one first.
    RefundSerialQtyDialog* open(OrderDetailInfoList line, std::optional<std::vector<RefundSerial>> serials,
                                Selections previous = {}) {
        opening.emplace(RefundSerialQtyDialog::open({.orderDetail = std::move(line),
                                                     .serials = std::move(serials),
                                                     .promotionSelections = std::move(previous),
                                                     .onSerialsConfirm =
                                                         [this](std::vector<RefundSerial> list) {
                                                             calls.order.push_back("serials");
                                                             calls.serials = std::move(list);
                                                         },
                                                     .onPromotionSerialsConfirm =
                                                         [this](Selections chosen) {
                                                             calls.order.push_back("promotion");
                                                             calls.selections = std::move(chosen);
                                                         },
                                                     .scanClock = [this] { return clockUs; }}));
        return shown<RefundSerialQtyDialog>();
    }
    void tap(QWidget* box) {
        ASSERT_TRUE(box);
        // The lookups return plain widgets and this cast is not checked, so only checkboxes may be
        // passed in. Queued events are then run so that the rows and labels show the new state
        // before the caller reads them.
        static_cast<core_module::PavuCheckbox*>(box)->press();
        ASSERT_TRUE(testing::spinPastQueued());
    }
    void typeKey(QWidget* target, Qt::Key key, const QString& text) {
        // The character travels in the event's text, so the key code need not match it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }

    Calls calls;
    // The dialog reads its scan time from this value, so the spacing between keys is set by the
    // test and not by how fast the machine runs.
    int64_t clockUs = 1'000'000;
    std::optional<QCoro::Task<void>> opening;
};

// Ticks change the dialog's own copies and never the list it was opened with. Typing and Enter
// leave the query alone; only `search` applies it.
TEST_F(RefundSerialDialogsTest, WorksOnCopiesAndSearchesOnlyWithTheButton) {
    const auto opener = rsSerials({{"AB-1", true}, {"CD-2", false}, {"ab-3", true}});
    auto* dialog = open(rsLine(0, "3", {}), opener);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->shownRowCount(), 3);
    tap(dialog->rowCheckbox("AB-1"));
    EXPECT_FALSE(dialog->cubit()->state().totalList[0].isSelected);
    EXPECT_EQ(opener, rsSerials({{"AB-1", true}, {"CD-2", false}, {"ab-3", true}}));

    // The blanks around the text are typed on purpose: the query applied below is trimmed to "ab".
    QTest::keyClicks(dialog->searchField(), QStringLiteral("  ab  "));
    EXPECT_TRUE(dialog->isTyping());
    QTest::keyClick(dialog->searchField(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isTyping());
    EXPECT_EQ(dialog->cubit()->state().query, QString());  // Enter does not search
    dialog->search();
    EXPECT_EQ(dialog->cubit()->state().query, QStringLiteral("ab"));
    // "ab" matches AB-1 and ab-3 whatever their case. The hidden CD-2 has no row, so its checkbox
    // lookup gives null.
    EXPECT_EQ(dialog->shownRowCount(), 2);
    EXPECT_FALSE(dialog->rowCheckbox("CD-2"));

    // the header box reflects and changes every entry, the hidden one too
    EXPECT_FALSE(dialog->headerCheckbox()->value());
    // At this point only ab-3 is ticked, so the header is off and the tap ticks all three. The
    // second tap clears all three.
    tap(dialog->headerCheckbox());
    EXPECT_TRUE(dialog->cubit()->state().allSelected());
    EXPECT_TRUE(dialog->headerCheckbox()->value());
    tap(dialog->headerCheckbox());
    EXPECT_EQ(dialog->cubit()->state().selectedCount(), 0);
}

// An absent list and an empty one behave alike: no rows, a ticked header, and a confirm that is
// still accepted.
TEST_F(RefundSerialDialogsTest, AnEmptyListShowsTheHeaderTickedAndConfirmsNothingTicked) {
    for (const auto& serials :
         {std::optional<std::vector<RefundSerial>>{}, std::optional(std::vector<RefundSerial>{})}) {
        SCOPED_TRACE(serials ? "empty" : "absent");
        // The fixture is shared by both passes, so what the first one recorded has to be cleared.
        calls = {};
        auto* dialog = open(rsLine(0, "1", {}), serials);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->shownRowCount(), 0);
        EXPECT_TRUE(dialog->headerCheckbox()->value());
        tap(dialog->headerCheckbox());
        EXPECT_TRUE(dialog->cubit()->state().totalList.empty());
        dialog->confirm();
        ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
        pavu_test::await(std::move(*opening));
        // Both callbacks run even though the line has no promotion and there is nothing to return.
        EXPECT_EQ(calls.order, (std::vector<std::string>{"serials", "promotion"}));
        EXPECT_TRUE(calls.serials.empty());
    }
}

// A quick run of keys ended by Return counts as a scan and lands in the search field, unless the
// cashier is in the middle of typing.
TEST_F(RefundSerialDialogsTest, AWedgeScanFillsTheFieldUnlessTheCashierTypes) {
    auto* dialog = open(rsLine(0, "2", {}), rsSerials({{"X1", true}}));
    ASSERT_TRUE(dialog);
    QWidget* target = dialog->searchField();
    target->setFocus();
    const auto scan = [&](const QString& code) {
        for (const QChar c : code) {
            // Each key comes 10'000 clock steps after the previous one. The clock moves before the
            // event is sent, since the dialog asks for the time while handling it.
            clockUs += 10'000;
            typeKey(target, Qt::Key_A, QString(c));
        }
        clockUs += 10'000;
        typeKey(target, Qt::Key_Return, QStringLiteral("\r"));
    };
    // Starts from an empty field, so the exact comparison below also shows that the code arrives
    // once and not twice.
    dialog->searchController()->clear();
    scan(QStringLiteral("SN123"));
    EXPECT_EQ(dialog->searchController()->text(), QStringLiteral("SN123"));
    EXPECT_EQ(dialog->cubit()->state().query, QString());  // a scan does not search by itself

    QTest::keyClicks(dialog->searchField(), QStringLiteral("7"));
    ASSERT_TRUE(dialog->isTyping());
    const QString typed = dialog->searchController()->text();
    // Hands over a scan directly while typing is on. The cashier's text must stay as it is.
    dialog->onScanned(QStringLiteral("OTHER"));
    EXPECT_EQ(dialog->searchController()->text(), typed);
}

// The label announces the second dialog. It appears when the line is a bundle sale, has items that
// need serials, and at least one main serial is left unticked.
TEST_F(RefundSerialDialogsTest, TheConfirmLabelAsksForSubProductsOnlyOnAPartBundle) {
    struct Case {
        const char* name;
        OrderDetailInfoList line;
        std::vector<RefundSerial> serials;
        const char* label;
    };
    const auto plainBundle = rsLine(1, "3", {rsItem(5, "Plain", 1, std::nullopt, false)});
    // Whole means that every listed serial is ticked, not that the sold count is reached: the
    // bundle was sold 3 times, yet two ticked serials out of two give the plain label. An add-on
    // returned in part asks for no item serials, so it keeps the plain label too.
    const std::vector<Case> cases = {
        {"bundle in part", rsBundle(), rsSerials({{"A", true}, {"B", false}, {"C", true}}),
         "Confirm Sub-Products"},
        {"bundle with nothing ticked", rsBundle(), rsSerials({{"A", false}}), "Confirm Sub-Products"},
        {"bundle whole", rsBundle(), rsSerials({{"A", true}, {"B", true}}), "Confirm"},
        {"bundle without serial items", plainBundle, rsSerials({{"A", true}, {"B", false}}), "Confirm"},
        {"add-on in part", rsLine(2, "3", {rsItem(5, "Mug", 1, std::vector<std::string>{"M"})}),
         rsSerials({{"A", true}, {"B", false}}), "Confirm"},
        {"no promotion", rsLine(0, "3", {}), rsSerials({{"A", false}}), "Confirm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = open(c.line, c.serials);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->confirmLabel(), QString::fromLatin1(c.label));
        // Closes the dialog without confirming, then awaits its task so that the next case starts
        // with no dialog open.
        navigator->pop(std::nullopt, true);
        pavu_test::await(std::move(*opening));
    }
}

// When all main serials are ticked, confirming skips the second dialog and hands over the default
// selections.
TEST_F(RefundSerialDialogsTest, AWholeReturnConfirmsWithTheDefaultSelections) {
    for (const int64_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        calls = {};
        auto line = rsLine(kind, "2", {rsItem(610, "Mug", 1, std::vector<std::string>{"M1", "M2", "M3"})});
        auto* dialog = open(line, rsSerials({{"A", true}, {"B", false}}));
        ASSERT_TRUE(dialog);
        // Ticks the last open serial, which turns a return of one unit into one of both units.
        tap(dialog->rowCheckbox("B"));
        EXPECT_EQ(dialog->confirmLabel(), QStringLiteral("Confirm"));
        dialog->confirm();
        ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
        pavu_test::await(std::move(*opening));
        EXPECT_EQ(calls.order, (std::vector<std::string>{"serials", "promotion"}));
        EXPECT_EQ(calls.serials, rsSerials({{"A", true}, {"B", true}}));
        // Both units of the bundle bring one mug each, so the first two serials are taken. The
        // add-on's quantity counts once for the whole purchase, so only M1 is.
        const std::vector<std::string> expected =
            kind == 1 ? std::vector<std::string>{"M1", "M2"} : std::vector<std::string>{"M1"};
        EXPECT_EQ(calls.selections, (Selections{{.id = 610, .serials = expected}}));
    }
}

// With one of three units ticked, confirming opens the promotion dialog on top, and the callbacks
// wait until that one is confirmed as well.
TEST_F(RefundSerialDialogsTest, APartBundleGoesThroughThePromotionDialogFirst) {
    struct Case {
        const char* name;
        bool changeTicks;
        std::vector<std::string> startTicked;  // of the spoon group
    };
    // Holds ticks for the Spoon only, so the Mug group starts empty in both cases.
    const Selections previous = {{.id = 620, .serials = {"P3", "P4"}}};
    const std::vector<Case> cases = {
        {"same ticks start from the previous selections", false, {"P3", "P4"}},
        {"changed ticks start empty", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = {};
        auto* dialog = open(rsBundle(), rsSerials({{"A", true}, {"B", false}, {"C", false}}), previous);
        ASSERT_TRUE(dialog);
        // Moves the tick from A to C. The count stays at one unit, but it is no longer the same
        // serial, and that alone discards the previous selections.
        if (c.changeTicks) {
            tap(dialog->rowCheckbox("A"));
            tap(dialog->rowCheckbox("C"));
        }
        dialog->confirm();
        auto* promotion = shown<RefundPromotionSerialQtyDialog>();
        ASSERT_TRUE(promotion);
        // The first dialog stays open beneath the second, and nothing has been reported yet.
        EXPECT_EQ(openDialogs(), 2);
        EXPECT_TRUE(calls.order.empty());
        std::vector<std::string> ticked;
        for (const auto& entry : promotion->cubit()->state().groups[1].serials)
            if (entry.isSelected) ticked.push_back(entry.serial);
        EXPECT_EQ(ticked, c.startTicked);
        promotion->toggle(610, "M3");
        // One unit needs 1 mug and 2 spoons. The restored P3 and P4 already fill the Spoon group;
        // when it starts empty, two spoons have to be ticked before the confirm passes.
        if (c.changeTicks) {
            promotion->toggle(620, "P1");
            promotion->toggle(620, "P6");
        }
        promotion->confirm();
        // A single confirm of the upper dialog closes both.
        ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
        pavu_test::await(std::move(*opening));
        EXPECT_EQ(calls.order, (std::vector<std::string>{"serials", "promotion"}));
        // The opener gets the whole list back, unticked serials included, not just the returned
        // ones.
        EXPECT_EQ(calls.serials.size(), 3u);
        const std::vector<std::string> spoons =
            c.changeTicks ? std::vector<std::string>{"P1", "P6"} : std::vector<std::string>{"P3", "P4"};
        EXPECT_EQ(calls.selections,
                  (Selections{{.id = 610, .serials = {"M3"}}, {.id = 620, .serials = spoons}}));
    }
}

// Every way out other than confirming must finish the dialog's task without running either
// callback.
TEST_F(RefundSerialDialogsTest, LeavingWithoutConfirmCallsNothing) {
    for (const char* way : {"Close", "header close", "tap outside", "Escape"}) {
        SCOPED_TRACE(way);
        auto* dialog = open(rsBundle(), rsSerials({{"A", true}}));
        ASSERT_TRUE(dialog);
        const std::string how = way;
        if (how == "Close") {
            QWidget* close = nullptr;
            // The header's close control is excluded by pointer, so the search finds the separate
            // button named "Close".
            for (auto* area : dialog->findChildren<QWidget*>())
                if (area->accessibleName() == QStringLiteral("Close") && area != dialog->closeButton())
                    close = area;
            ASSERT_TRUE(close);
            rsPress(close);
        } else if (how == "header close") {
            rsPress(dialog->closeButton());
        } else if (how == "tap outside") {
            // The point lies in the top left corner of the dialog widget. This pass then pops the
            // dialog itself, so the wait below does not rest on the click closing it.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
            ASSERT_TRUE(testing::spinPastQueued());
            navigator->pop(std::nullopt, true);
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
        pavu_test::await(std::move(*opening));
        EXPECT_TRUE(calls.order.empty());
    }
}

// Opens the promotion dialog directly for one unit of three items, each needing one serial, and
// fills the groups one after another.
TEST_F(RefundSerialDialogsTest, ThePromotionDialogDisablesFullGroupsAndChecksTheFirstFailingGroup) {
    Selections handed;
    bool called = false;
    auto line = rsLine(1, "4",
                       {rsItem(610, "Mug", 1, std::vector<std::string>{"M1", "M2", "M3"}),
                        rsItem(620, "Spoon", 1, std::vector<std::string>{"P1", "P2"}),
                        rsItem(630, "Fork", 1, std::vector<std::string>{"F1"})});
    // This callback closes the dialog itself. It captures locals by reference, so the task is
    // awaited before the test returns.
    auto openingPromotion = RefundPromotionSerialQtyDialog::open(line, 1, {}, [&](Selections chosen) {
        called = true;
        handed = std::move(chosen);
        navigator->pop(std::nullopt, true);
    });
    auto* dialog = shown<RefundPromotionSerialQtyDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->cubit()->state().groups.size(), 3u);
    dialog->confirm();  // all three groups fail: the first one's text
    EXPECT_EQ(testing::currentToastText(),
              QStringLiteral("The QTY of serial numbers for the [Mug] is 1. Please confirm."));
    EXPECT_FALSE(called);

    tap(dialog->serialCheckbox(610, "M2"));
    // The ticked row stays enabled so that it can be unticked, while the other rows of the full
    // group are disabled.
    EXPECT_TRUE(dialog->serialCheckbox(610, "M2")->isEnabled());
    EXPECT_FALSE(dialog->serialCheckbox(610, "M1")->isEnabled());
    // Calls the dialog directly, past the disabled checkbox: the cap holds for the state too, not
    // just for the widgets.
    dialog->toggle(610, "M1");  // refused while full
    EXPECT_EQ(dialog->cubit()->state().groups[0].selectedCount(), 1);

    QTest::keyClicks(dialog->searchField(), QStringLiteral(" p2 "));
    QTest::keyClick(dialog->searchField(), Qt::Key_Return);  // here Enter searches
    EXPECT_EQ(dialog->cubit()->state().query, QStringLiteral("p2"));
    // The Mug group is filtered out, so its row has no checkbox.
    EXPECT_FALSE(dialog->serialCheckbox(610, "M2"));
    tap(dialog->serialCheckbox(620, "P2"));
    dialog->searchController()->clear();
    dialog->search();
    // Ticks made before and during the search are both still there once the empty query brings all
    // groups back.
    EXPECT_TRUE(static_cast<core_module::PavuCheckbox*>(dialog->serialCheckbox(620, "P2"))->value());
    EXPECT_TRUE(static_cast<core_module::PavuCheckbox*>(dialog->serialCheckbox(610, "M2"))->value());

    dialog->confirm();
    // Mug and Spoon are full by now, so the first group that fails is the third.
    EXPECT_EQ(testing::currentToastText(),
              QStringLiteral("The QTY of serial numbers for the [Fork] is 1. Please confirm."));
    dialog->toggle(630, "F1");
    dialog->confirm();
    ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
    pavu_test::await(std::move(openingPromotion));
    EXPECT_TRUE(called);
    EXPECT_EQ(handed, (Selections{{.id = 610, .serials = {"M2"}},
                                  {.id = 620, .serials = {"P2"}},
                                  {.id = 630, .serials = {"F1"}}}));
}

// Both back controls close the promotion dialog without handing over selections.
TEST_F(RefundSerialDialogsTest, ThePromotionDialogsBackControlsCallNothing) {
    for (const bool arrow : {true, false}) {
        bool called = false;
        auto openingPromotion =
            RefundPromotionSerialQtyDialog::open(rsBundle(), 0, {}, [&](Selections) { called = true; });
        auto* dialog = shown<RefundPromotionSerialQtyDialog>();
        ASSERT_TRUE(dialog);
        // nothing is required for 0 units: every row is disabled
        EXPECT_FALSE(dialog->serialCheckbox(610, "M1")->isEnabled());
        QWidget* back = dialog->backArrow();
        if (!arrow)
            for (auto* w : dialog->findChildren<QWidget*>())
                if (w->accessibleName() == QStringLiteral("Back") && w != dialog->backArrow()) back = w;
        rsPress(back);
        ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
        pavu_test::await(std::move(openingPromotion));
        EXPECT_FALSE(called);
    }
}

// Collects the text of every text view at any depth below `view`, so a check does not depend on
// the layout.
QStringList rsTexts(const QWidget& view) {
    QStringList texts;
    for (auto* text : view.findChildren<core_module::TextView*>()) texts << text->text();
    return texts;
}

// A bundle sale shows totals over all sold units, an add-on shows the quantity per purchase with
// its price in the title, and other lines show the main product alone.
TEST_F(RefundSerialDialogsTest, TheGoodsViewShowsTheMainProductAndWhatCameWithIt) {
    // Needs a name: an unnamed temporary would end within this statement instead of lasting for
    // the whole test.
    testing::ScopedSymbol shillings(testing::kenyanShillings());
    struct Case {
        const char* name;
        OrderDetailInfoList line;
        QString title;  // empty: no section
        QStringList quantities;
        QStringList serials;
        bool note;
    };
    // Sold 2.5 times, so the totals are cut to whole pieces: 2.5 x 3 = 7.5 gives 7, 2.5 x 1 gives
    // 2, and 2.5 x 2 gives 5. The Cup needs serials but has none and shows "--"; the Lid needs
    // none and gets no serial text.
    auto bundle = rsLine(1, "2.5",
                         {rsItem(1, "Mug", 3, std::vector<std::string>{"A", "B"}),
                          rsItem(2, "Cup", 1, std::nullopt), rsItem(3, "Lid", 2, std::nullopt, false)});
    auto addOn = rsLine(2, "1", {rsItem(1, "Mug", 2, std::nullopt, false)});
    const std::vector<Case> cases = {
        {"bundle sale",
         bundle,
         "To Get Products",
         {"Total QTY: 7 pcs", "Total QTY: 2 pcs", "Total QTY: 5 pcs"},
         {"A /B", "--"},
         false},
        {"add-on purchase", addOn, "+ 150.00 to Get", {"x2 pcs"}, {}, true},
        {"add-on without items", rsLine(2, "1", {}), "", {}, {}, true},
        {"plain line", rsLine(0, "1", {}), "", {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefundSelectGoodsView view(c.line);
        const auto texts = rsTexts(view);
        EXPECT_TRUE(texts.contains(QStringLiteral("Main Product")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Hamper")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Total QTY: ") + c.line.nums.toString()));
        EXPECT_TRUE(texts.contains(QStringLiteral("Large")));
        auto* title = view.findChild<core_module::TextView*>(QStringLiteral("refundBundleTitle"));
        // A missing title reads as an empty string, which is how a case states that the section is
        // absent.
        EXPECT_EQ(title ? title->text() : QString(), c.title);
        QStringList quantities;
        for (auto* q : view.findChildren<core_module::TextView*>(QStringLiteral("refundBundleQuantity")))
            quantities << q->text();
        EXPECT_EQ(quantities, c.quantities);
        QStringList serials;
        for (auto* s : view.findChildren<core_module::TextView*>(QStringLiteral("refundBundleSerials")))
            serials << s->text();
        EXPECT_EQ(serials, c.serials);
        // The note depends on the add-on kind alone, so it is there even when the purchase lists
        // no items.
        EXPECT_EQ(view.notePopup() != nullptr, c.note);
    }
}

TEST_F(RefundSerialDialogsTest, TheAddOnNoteShowsThePrice) {
    testing::ScopedSymbol shillings(testing::kenyanShillings());
    // Given the window as parent, because the note is looked up from the window below and not from
    // the view.
    auto* view = new RefundSelectGoodsView(rsLine(2, "1", {}), &window);
    view->show();
    view->notePopup()->press();
    core_module::TextView* note = nullptr;
    ASSERT_TRUE(testing::spinUntil([&] {
        return (note = window.findChild<core_module::TextView*>(QStringLiteral("refundAddOnNote"))) !=
               nullptr;
    }));
    // Compares only the opening of the note, with the price "150" written with two decimals.
    EXPECT_TRUE(
        note->text().startsWith(QStringLiteral("Pay an additional 150.00 to get the following item(s).")));
    // The parent would otherwise keep the view alive until the window goes.
    delete view;
}

TEST(RefundBundleGoodsInfoCellTest, ShowsSerialControlsOnlyOnABundleSaleAndForwardsTaps) {
    // This test does not use the dialog fixture, so it has to load the English texts for itself.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    const auto mug = rsItem(610, "Mug", 2, std::vector<std::string>{"M1", "M2", "M3"});
    for (const int64_t kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        // Declared before the cell, so it outlives the callbacks that write to it.
        std::vector<std::string> events;
        RefundBundleGoodsInfoCell cell({.item = mug,
                                        .subSerialMap = {{610, {"M1", "M3"}}},
                                        .promotionActType = kind,
                                        .onSelect =
                                            [&](const PromotionBundledItem& item) {
                                                events.push_back("select " + std::to_string(item.id));
                                            },
                                        .onRemove =
                                            [&](int64_t id, const std::string& serial) {
                                                events.push_back("remove " + std::to_string(id) + " " +
                                                                 serial);
                                            }});
        // The same item and chosen serials are passed for each kind, so the kind alone removes the
        // controls.
        if (kind != 1) {
            EXPECT_FALSE(cell.selectButton());
            EXPECT_TRUE(cell.removeButtons().empty());
            continue;
        }
        ASSERT_TRUE(cell.selectButton());
        EXPECT_EQ(cell.selectButton()->accessibleName(), QStringLiteral("Please select(2)"));
        // One button for each chosen serial, M1 and M3, not for each of the three the item has.
        // Index 1 is therefore M3, as the recorded event confirms.
        ASSERT_EQ(cell.removeButtons().size(), 2u);
        // The taps report at once, so the events can be compared without running the event loop.
        static_cast<zu_devora_zar::SingleGestureDetector*>(cell.selectButton())->tap();
        static_cast<zu_devora_zar::SingleGestureDetector*>(cell.removeButtons()[1])->tap();
        EXPECT_EQ(events, (std::vector<std::string>{"select 610", "remove 610 M3"}));
    }
}

}  // namespace
}  // namespace pos_module
