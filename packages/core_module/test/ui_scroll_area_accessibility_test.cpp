// A scroll area read through the accessibility interface while its scroll bars come and go.
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "tests/support/layout_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QDebug>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace core_module;

namespace {

// Forty labels in an area 120 pixels high, so that the vertical bar is needed and there are two
// children to read. Each test gets its own area and may change policies or hide the bar without
// disturbing the next one.
class ScrollAreaAccessibility : public ::testing::Test {
protected:
    // Runs once, before the first area of this suite exists, so every interface asked for below is
    // asked for after the install.
    static void SetUpTestSuite() { installAccessibleControls(); }

    void SetUp() override {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (int i = 0; i < 40; ++i) column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
        // The layout is already filled when the area takes the content over. From here on the area
        // owns it, and the rows go with it.
        area.setWidget(content);
        // A resizable content follows the viewport but is not squeezed below its minimum height,
        // so forty rows still overflow 120 pixels and the bar stays.
        area.setWidgetResizable(true);
        area.resize(200, 120);
        area.show();
        ASSERT_TRUE(pavu_test::settleLayout(area));
        // A failed ASSERT in SetUp skips the test body, so the child counts below can rely on the
        // bar being up.
        ASSERT_TRUE(area.verticalScrollBar()->isVisible());
        // Qt's accessibility cache owns the interface. It is not deleted here, and it may not be
        // used once the area is gone.
        iface = QAccessible::queryAccessibleInterface(&area);
        ASSERT_NE(iface, nullptr);
    }

    QScrollArea area;
    QAccessibleInterface* iface = nullptr;
};

TEST_F(ScrollAreaAccessibility, ListsTheViewportThenTheShownScrollBarAndFindsEachAgain) {
    EXPECT_EQ(iface->role(), QAccessible::Client);
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(0)->object(), area.viewport());
    // Qt keeps a scroll area's bar inside a small container widget, so the child listed is the
    // bar's parent and not the bar.
    EXPECT_EQ(iface->child(1)->object(), area.verticalScrollBar()->parentWidget());
    // The round trip must hold for every index: what child(i) gives has to be found again at i.
    for (int i = 0; i < iface->childCount(); ++i) EXPECT_EQ(iface->indexOfChild(iface->child(i)), i);
    // the viewport's side leads back here, at its index
    QAccessibleInterface* viewport = QAccessible::queryAccessibleInterface(area.viewport());
    ASSERT_NE(viewport->parent(), nullptr);
    EXPECT_EQ(viewport->parent()->object(), &area);
    // childAt takes screen coordinates, so the point 5 pixels into the viewport is mapped to
    // global first.
    const QPoint inside = area.viewport()->mapToGlobal(QPoint(5, 5));
    ASSERT_NE(iface->childAt(inside.x(), inside.y()), nullptr);
    EXPECT_EQ(iface->childAt(inside.x(), inside.y())->object(), area.viewport());
}

// A reader may go on using a count it took earlier, so an index that was good a moment ago must
// give null and not a stale or hidden child.
TEST_F(ScrollAreaAccessibility, AReaderThatCountedTheScrollBarGetsNoneOnceItIsGone) {
    const int counted = iface->childCount();
    ASSERT_EQ(counted, 2);
    // The rows still overflow; just the policy takes the bar away. This separates a hidden bar
    // from a content that fits.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ASSERT_TRUE(pavu_test::settleLayout(area));
    ASSERT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(iface->childCount(), 1);
    // With 2 counted, the indexes tried are 1 (where the bar was), 2 (one past the old end), -1
    // and 100.
    for (const int index : {counted - 1, counted, -1, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(iface->child(index), nullptr);
    }
    // The viewport keeps index 0, so losing the bar does not shift what is left.
    EXPECT_EQ(iface->child(0)->object(), area.viewport());
}

}  // namespace

namespace {

// Tab passes over a nameless scroll area to the controls in it; a named one is a stop of its own.
TEST(ScrollSurfaces, ANamelessScrollAreaTakesNoFocusANamedOneKeepsIt) {
    installAccessibleControls();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* plain = new QScrollArea;
    auto* field = new QLineEdit;
    plain->setWidget(field);
    auto* named = new QScrollArea;
    // Named before the window is shown and settled, since the focus policies are read after that.
    named->setAccessibleName(QStringLiteral("Receipt preview"));
    column->addWidget(plain);
    column->addWidget(named);
    window.show();
    ASSERT_TRUE(pavu_test::settleLayout(window));
    // A QScrollArea starts with StrongFocus, so NoFocus here was set by the installed controls,
    // while the named area below still has its default.
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(named->focusPolicy(), Qt::StrongFocus);
    // The accessible state has to agree with the focus policy, or a reader would offer a stop that
    // Tab passes over.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(plain)->state().focusable);
}

}  // namespace

namespace {

// A reader hears a scroll bar as what it scrolls, and moves it through its value.
TEST(ScrollBarAccessibility, ANamelessBarIsNamedByItsAreaAndMovesByItsValue) {
    installAccessibleControls();
    QWidget window;
    // The window has a name of its own, so a bar that took its name from further up than the area
    // would fail the checks below.
    window.setAccessibleName(QStringLiteral("PavuPOS"));
    auto* area = new QScrollArea(&window);
    area->setAccessibleName(QStringLiteral("Customers"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (int i = 0; i < 40; ++i) column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->resize(200, 120);
    window.resize(200, 120);
    window.show();
    ASSERT_TRUE(pavu_test::settleLayout(window));
    QScrollBar* bar = area->verticalScrollBar();
    // Asked for once and kept through the renaming below, so each name is worked out when it is
    // read and not when the node is made.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::ScrollBar);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Customers"));
    // a nameless area's bar is named by its first text
    area->setAccessibleName(QString());
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Row 0"));
    ASSERT_NE(node->valueInterface(), nullptr);
    EXPECT_EQ(node->valueInterface()->maximumValue().toInt(), bar->maximum());
    // The value is set through the interface and read back from the widget, which shows that the
    // real bar moved.
    node->valueInterface()->setCurrentValue(bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum());
    // The bar's own name comes first: "Rows" now replaces "Row 0", which was found through the
    // content.
    bar->setAccessibleName(QStringLiteral("Rows"));
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Rows"));
}

}  // namespace

namespace {

// A row of the list: a plain box holding a tap area, as the pages build their rows.
QWidget* scrollA11yRow(int i, QWidget* parent) {
    // The box carries just an object name, for findChild; the accessible name sits on the tap area
    // inside it. The two can therefore be asked separately whether they are shown.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("row%1").arg(i));
    auto* line = new QVBoxLayout(row);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(new QLabel(QStringLiteral("Row %1").arg(i)));
    tap->setAccessibleName(QStringLiteral("Row %1").arg(i));
    // A handler that does nothing; ScrolledAwayControls replaces the last row's with one that
    // counts.
    tap->setOnTap([] {});
    line->addWidget(tap);
    return row;
}

TEST(ScrollAreaShown, RowsScrolledOutOfTheAreaReadAsNotShownAndComeBackWhenScrolledIn) {
    installAccessibleControls();
    QScrollArea area;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (int i = 0; i < 40; ++i) column->addWidget(scrollA11yRow(i, content));
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(200, 120);
    area.show();
    ASSERT_TRUE(pavu_test::settleLayout(area));
    // Looks the row up and reads its state anew on each call, so the same name can be asked before
    // and after scrolling. The name must exist, as the lookup's result is used unchecked.
    const auto stateOf = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(content->findChild<QWidget*>(QString::fromLatin1(name)))
            ->state();
    };
    // Goes one level deeper, to the tap area in the row, as a control nested in a scrolled-away
    // box must read like the box.
    const auto tapOf = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(content->findChild<QWidget*>(QString::fromLatin1(name))
                                                         ->findChild<zu_devora_zar::SingleGestureDetector*>())
            ->state();
    };
    EXPECT_FALSE(stateOf("row0").invisible);
    EXPECT_FALSE(tapOf("row0").invisible);
    // QWidget::isVisible stays true for a row that is merely scrolled out, so this state cannot
    // come from that flag alone.
    EXPECT_TRUE(stateOf("row39").invisible);
    EXPECT_TRUE(stateOf("row39").offscreen);
    EXPECT_TRUE(tapOf("row39").invisible);

    // At the maximum the two ends of the list change places: row 39 is in the viewport and row 0
    // is above it.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    ASSERT_TRUE(pavu_test::settleLayout(area));
    EXPECT_TRUE(stateOf("row0").invisible);
    EXPECT_FALSE(stateOf("row39").invisible);
    EXPECT_FALSE(tapOf("row39").invisible);
    // the area itself and what is on it are shown
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&area)->state().invisible);
}

}  // namespace

namespace {

// A control in the page a stack does not show is as unseen as one scrolled away.
TEST(ScrollAreaShown, AControlInAHiddenPageReadsAsNotShown) {
    installAccessibleControls();
    QStackedWidget pages;
    // Built without a parent, as addWidget hands the page to the stack. The first page added to an
    // empty stack becomes the current one.
    QWidget* shownPage = scrollA11yRow(0, nullptr);
    QWidget* hiddenPage = scrollA11yRow(1, nullptr);
    pages.addWidget(shownPage);
    pages.addWidget(hiddenPage);
    pages.resize(200, 120);
    pages.show();
    ASSERT_TRUE(pavu_test::settleLayout(pages));
    const auto tapIn = [](QWidget* page) {
        return QAccessible::queryAccessibleInterface(
            page->findChild<zu_devora_zar::SingleGestureDetector*>());
    };
    EXPECT_FALSE(tapIn(shownPage)->state().invisible);
    EXPECT_TRUE(tapIn(hiddenPage)->state().invisible);
    // Swapping the pages must turn both answers round, so neither state may be remembered from the
    // first reading.
    pages.setCurrentWidget(hiddenPage);
    ASSERT_TRUE(pavu_test::settleLayout(pages));
    EXPECT_TRUE(tapIn(shownPage)->state().invisible);
    EXPECT_FALSE(tapIn(hiddenPage)->state().invisible);
}

// A long list whose last rows and a notes field lie below the fold.
class ScrolledAwayControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installAccessibleControls(); }

    void SetUp() override {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (int i = 0; i < 40; ++i) column->addWidget(scrollA11yRow(i, content));
        notes = new QLineEdit;
        notes->setAccessibleName(QStringLiteral("Notes"));
        column->addWidget(notes);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(200, 120);
        area.show();
        // hasFocus is true only in the active window, so the focus tests need the activation to
        // have gone through before they start.
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        ASSERT_TRUE(pavu_test::settleLayout(area));
        // Without a range to scroll, every control would be in view and the tests would pass
        // without showing anything.
        ASSERT_GT(bar()->maximum(), 0);
        lastRow = content->findChild<QWidget*>(QStringLiteral("row39"))
                      ->findChild<zu_devora_zar::SingleGestureDetector*>();
        // Replaces the row's empty handler, so that a press can be told from a mere scroll by its
        // count.
        lastRow->setOnTap([this] { ++taps; });
    }

    QScrollBar* bar() { return area.verticalScrollBar(); }
    // Asks the accessibility state and not QWidget::isVisible, since what a reader is told is the
    // point here.
    static bool shown(QWidget* widget) {
        return !QAccessible::queryAccessibleInterface(widget)->state().invisible;
    }

    QScrollArea area;
    QLineEdit* notes = nullptr;
    zu_devora_zar::SingleGestureDetector* lastRow = nullptr;
    int taps = 0;
};

// What a reader does to a control below the fold brings it into view, as Tab would.
struct ReaderReachCase {
    const char* what;
    // Chooses the target by flag, because the table is built before any fixture, and so any
    // widget, exists.
    bool row;  // acts on the last row, else on the notes field
    std::function<void(QAccessibleInterface*)> act;
    // Null means that no text is checked, as in the cases that press or focus.
    const char* typed = nullptr;  // what the field then holds
};

const ReaderReachCase kReaderReachCases[] = {
    {"a row pressed", true,
     [](QAccessibleInterface* a) {
         a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
     }},
    {"a field typed into", false,
     [](QAccessibleInterface* a) { a->setText(QAccessible::Value, QStringLiteral("late")); }, "late"},
    {"a field focused by a reader", false,
     [](QAccessibleInterface* a) {
         a->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
     }},
};

TEST_F(ScrolledAwayControls, WhatAReaderActsOnComesIntoView) {
    for (const ReaderReachCase& c : kReaderReachCases) {
        SCOPED_TRACE(c.what);
        // Back to the top before each case, as the one before it has scrolled down; the ASSERT
        // below confirms that the target is out of view again.
        bar()->setValue(0);
        area.setFocus();  // away from the field the window's activation focused
        // The cast gives both arms of the conditional a common type, as a detector pointer and a
        // line edit pointer have none by themselves.
        QWidget* target = c.row ? static_cast<QWidget*>(lastRow) : notes;
        ASSERT_FALSE(shown(target));
        // The count runs on over the cases, so the row is checked by its difference: exactly one
        // tap more, even though the list also had to scroll.
        const int tapsBefore = taps;
        c.act(QAccessible::queryAccessibleInterface(target));
        EXPECT_TRUE(shown(target));
        // Checked beside the state, so that the target came into view through the list moving.
        EXPECT_GT(bar()->value(), 0);
        if (c.row) {
            EXPECT_EQ(taps, tapsBefore + 1);
        }
        if (c.typed) {
            EXPECT_EQ(notes->text(), QString::fromLatin1(c.typed));
        }
    }
}

TEST_F(ScrolledAwayControls, TabIntoTheListBringsTheFocusedControlIntoView) {
    bar()->setValue(0);
    area.setFocus();  // away from the field the window's activation focused
    // The focus is set directly with Tab as its reason, and the reason is what tells this from the
    // mouse test. Were the field focused already, setFocus would do nothing and no focus event
    // would reach the list.
    notes->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(notes->hasFocus());
    EXPECT_TRUE(shown(notes));
}

// The reasons of the focus a widget took, for a failure to tell.
class FocusReasons : public QObject {
public:
    QList<int> reasons;
    // Returns false so that the event still reaches the widget; the filter listens and holds
    // nothing back.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) reasons << static_cast<QFocusEvent*>(event)->reason();
        return false;
    }
};

TEST_F(ScrolledAwayControls, AMouseFocusOrAPressOnAShownRowLeavesTheListWhereItIs) {
    // Lives shorter than the field it listens to, which Qt allows: a destroyed filter is dropped
    // from the widget.
    FocusReasons heard;
    notes->installEventFilter(&heard);
    bar()->setValue(0);
    area.setFocus();
    notes->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(notes->hasFocus());  // the focus went in: the list heard it and stayed
    EXPECT_EQ(bar()->value(), 0) << "focus reasons: " << QDebug::toString(heard.reasons).toStdString();
    // Focused and still out of view: for the mouse reason, scrolling must not follow the focus.
    EXPECT_FALSE(shown(notes));

    // Second half: at the bottom the last row is already in view, so pressing it has to tap
    // without moving the list.
    bar()->setValue(bar()->maximum());
    ASSERT_TRUE(shown(lastRow));
    QAccessible::queryAccessibleInterface(lastRow)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // An absolute count will do here, since each test has a new fixture and this is its first
    // press.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(bar()->value(), bar()->maximum());
}

}  // namespace
