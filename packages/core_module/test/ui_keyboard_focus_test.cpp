#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/input/limited_text_edit.h"
#include "core_module/src/ui/keyed_column/keyed_column.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/event_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

using namespace core_module;

namespace {

// A tap area named `name` at `geometry` of `parent`, counting its taps into `taps`.
zu_devora_zar::SingleGestureDetector* tapArea(QWidget* parent, const QString& name, QRect geometry,
                                              QStringList* taps) {
    auto* area = new zu_devora_zar::SingleGestureDetector(parent);
    area->setObjectName(name);
    area->setAccessibleName(name);
    area->setThrottle(false);
    area->setChild(new QLabel(name));
    area->setOnTap([taps, name] { taps->append(name); });
    area->setGeometry(geometry);
    return area;
}

QStringList namesOf(const std::vector<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets) names << w->objectName();
    return names;
}

class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        installAccessibleControls();
        R::setColorThemeExtension({R::baseThemeColors()[0]});
        window.resize(800, 600);
    }

    // Shown once its controls are made, as a page is.
    void show() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // the window gave its first control the focus as it came up: each test starts from none
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    }

    QString focusedName() const {
        const QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, key, modifiers);
    }

    QWidget window;
    QStringList taps;
};

TEST_F(KeyboardFocusTest, TabGoesInReadingOrderWhateverTheOrderTheControlsWereMade) {
    // made in another order than they read: the cart column first, the reused cells last
    auto* cart = new QWidget(&window);
    cart->setGeometry(500, 0, 300, 600);
    auto* grid = new QWidget(&window);
    grid->setGeometry(0, 0, 500, 600);
    tapArea(cart, "checkOut", {0, 500, 300, 48}, &taps);
    tapArea(cart, "customer", {0, 0, 300, 48}, &taps);
    tapArea(grid, "tile2", {250, 0, 200, 120}, &taps);
    tapArea(grid, "tile3", {0, 130, 200, 120}, &taps);
    tapArea(grid, "tile1", {0, 4, 200, 120}, &taps);  // a little lower than its row's first: same row
    auto* search = new QLineEdit(grid);
    search->setObjectName("search");
    search->setGeometry(0, 300, 400, 40);
    auto* hidden = tapArea(grid, "hiddenTile", {0, 400, 200, 40}, &taps);
    hidden->hide();
    tapArea(grid, "idle", {250, 400, 200, 40}, &taps)->setOnTap({});  // nothing to press: no stop
    show();

    EXPECT_EQ(namesOf(keyboardFocusOrder(window)),
              (QStringList{"tile1", "tile2", "tile3", "search", "customer", "checkOut"}));

    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        press(Qt::Key_Tab);
        visited << focusedName();
    }
    EXPECT_EQ(visited, (QStringList{"tile1", "tile2", "tile3", "search", "customer", "checkOut", "tile1"}));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "checkOut");

    window.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(namesOf(keyboardFocusOrder(*grid)), (QStringList{"tile2", "tile1", "tile3", "search"}));
}

TEST_F(KeyboardFocusTest, ANotesBoxPassesTabOnInsteadOfTypingIt) {
    // a goods sheet: its quantity, its notes, then Confirm below them
    auto* quantity = new QLineEdit(&window);
    quantity->setObjectName("quantity");
    quantity->setGeometry(0, 0, 300, 40);
    auto* notes = new LimitedTextEdit(200, &window);
    notes->setObjectName("notes");
    notes->setGeometry(0, 60, 400, 100);
    tapArea(&window, "confirm", {0, 200, 200, 48}, &taps);
    show();

    quantity->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 2; ++i) {
        press(Qt::Key_Tab);
        visited << focusedName();
    }
    EXPECT_EQ(visited, (QStringList{"notes", "confirm"}));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "notes");
    QTest::keyClicks(notes, "ok");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "confirm");
    EXPECT_EQ(notes->toPlainText(), "ok");  // no tab typed into the text
    press(Qt::Key_Return);
    EXPECT_EQ(taps, (QStringList{"confirm"}));
}

TEST_F(KeyboardFocusTest, EveryMultiLineBoxPassesTabOnWhoeverMadeIt) {
    // boxes made as the pages make them: none of them asked for Tab to change the focus
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
    };
    const std::vector<Case> cases{
        {"a plain box", [] { return new QPlainTextEdit; }},
        {"a rich box", [] { return new QTextEdit; }},
        {"a read-only box",
         [] {
             auto* box = new QTextEdit;
             box->setReadOnly(true);
             return box;
         }},
        {"a box that asked to keep Tab",
         [] {
             auto* box = new QPlainTextEdit;
             box->setTabChangesFocus(false);
             return box;
         }},
        {"a text browser", [] { return new QTextBrowser; }},
        {"a limited box", [] { return new LimitedTextEdit(50); }},
    };
    auto* before = tapArea(&window, "before", {0, 0, 200, 48}, &taps);
    tapArea(&window, "after", {0, 200, 200, 48}, &taps);
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* box = c.make();
        box->setParent(&window);
        box->setObjectName("box");
        box->setGeometry(0, 60, 400, 100);
        box->show();
        before->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "box");
        if (!box->property("readOnly").toBool()) QTest::keyClicks(box, "ok");
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), "after");
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedName(), "box");
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedName(), "before");
        const QString typed = qobject_cast<QPlainTextEdit*>(box)
                                  ? qobject_cast<QPlainTextEdit*>(box)->toPlainText()
                                  : qobject_cast<QTextEdit*>(box)->toPlainText();
        EXPECT_FALSE(typed.contains(QLatin1Char('\t'))) << typed.toStdString();
        delete box;
    }
}

TEST_F(KeyboardFocusTest, EnterAndSpaceTapTheFocusedAreaAndTheMouseLeavesTheFocusAlone) {
    auto* field = new QLineEdit(&window);
    field->setObjectName("field");
    field->setGeometry(0, 0, 300, 40);
    auto* area = tapArea(&window, "pay", {0, 100, 200, 48}, &taps);
    show();
    field->setFocus();
    QTest::mouseClick(area, Qt::LeftButton);
    EXPECT_EQ(taps, QStringList{"pay"});
    EXPECT_EQ(focusedName(), "field");  // a click taps, the typing goes on where it was

    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "pay");
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(taps, (QStringList{"pay", "pay", "pay", "pay"}));
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(taps.size(), 4);

    auto* print = new QPushButton("Print Receipt", &window);
    print->setObjectName("print");
    print->setGeometry(0, 200, 200, 48);
    print->show();
    QObject::connect(print, &QPushButton::clicked, [this] { taps << "print"; });
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "print");
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(taps.mid(4), (QStringList{"print", "print"}));
}

TEST_F(KeyboardFocusTest, APaintedCheckBoxIsOneStopThatSpaceAndEnterPress) {
    int presses = 0;
    auto* box = new PavuCheckbox(
        false, [&](bool) { ++presses; }, {}, &window);
    box->setObjectName("expiredOnly");
    box->setAccessibleName("Expired only");
    box->setGeometry(0, 0, 40, 40);
    tapArea(&window, "after", {0, 100, 200, 48}, &taps);
    show();
    EXPECT_EQ(namesOf(keyboardFocusOrder(window)), (QStringList{"expiredOnly", "after"}));  // not its surface
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "expiredOnly");
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(pavu_test::accessibilityFaultsOf(window).isEmpty())
        << pavu_test::accessibilityFaultsOf(window).join("; ").toStdString();
}

TEST_F(KeyboardFocusTest, TheKeyboardsControlWearsARingThatAMousePressTakesAway) {
    auto* first = tapArea(&window, "first", {0, 0, 200, 48}, &taps);
    auto* second = tapArea(&window, "second", {0, 100, 200, 48}, &taps);
    show();
    auto ring = [this]() -> QWidget* {
        auto* r = window.findChild<QWidget*>("keyboardFocusRing");
        return r && r->isVisible() ? r : nullptr;
    };
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(700, 500));  // the mouse is in use
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ring(), nullptr);  // not reached by the keyboard

    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "second");
    ASSERT_NE(ring(), nullptr);
    EXPECT_TRUE(ring()->geometry().contains(QRect(0, 100, 200, 48)));

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(700, 500));
    EXPECT_EQ(ring(), nullptr);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(700, 500));

    for (QWidget* box : std::initializer_list<QWidget*>{new QLineEdit(&window), new QTextEdit(&window)}) {
        SCOPED_TRACE(box->metaObject()->className());
        box->setObjectName("box");
        box->setGeometry(0, 200, 300, 60);
        box->show();
        second->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "box");
        ASSERT_NE(ring(), nullptr);  // a text box shows the keyboard's focus too, not only its caret
        EXPECT_TRUE(ring()->geometry().contains(box->geometry()));
        delete box;
    }
}

TEST_F(KeyboardFocusTest, TabStaysInsideAnOpenDialogAndTheFocusGoesBackWhereItWasWhenItCloses) {
    auto* search = new QLineEdit(&window);
    search->setObjectName("search");
    search->setGeometry(0, 0, 300, 40);
    auto* tile = tapArea(&window, "tile", {0, 100, 200, 100}, &taps);
    tapArea(&window, "checkOut", {0, 300, 200, 48}, &taps);
    show();

    struct Case {
        const char* name;
        QWidget* focusBefore;
        QString focusAfter;
    };
    // a page that ends an edit clears the focus before it opens a sheet: its control is the opener
    const std::vector<Case> cases{{"a tile had it", tile, "tile"},
                                  {"the tile's focus was cleared to nowhere", nullptr, "tile"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.focusBefore)
            c.focusBefore->setFocus(Qt::TabFocusReason);
        else if (QApplication::focusWidget())
            QApplication::focusWidget()->clearFocus();
        auto* content = new QWidget;
        content->setFixedSize(400, 300);
        tapArea(content, "cancel", {0, 0, 150, 48}, &taps);
        tapArea(content, "confirm", {200, 0, 150, 48}, &taps);
        std::optional<std::optional<QVariant>> result;
        auto run = [&]() -> QCoro::Task<> {
            result = co_await DialogRoute::open(content, DialogRoute::Placement::center, R::color().barrier,
                                                &window);
        };
        auto task = run();
        auto* route = window.findChild<DialogRoute*>();
        ASSERT_NE(route, nullptr);
        QStringList visited{focusedName()};  // the dialog's first control has the focus as it opens
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Tab);
            visited << focusedName();
        }
        EXPECT_EQ(visited, (QStringList{"cancel", "confirm", "cancel", "confirm"}));
        route->pop();
        ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        EXPECT_EQ(focusedName(), c.focusAfter);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyboardFocusTest, ADialogOpensOnItsTextBoxAndTheFocusOutlivesAnOpenerThatIsGone) {
    auto* search = new QLineEdit(&window);
    search->setObjectName("search");
    search->setGeometry(0, 0, 300, 40);
    auto* section = new QWidget(&window);
    section->setObjectName("section");
    section->setGeometry(0, 100, 600, 300);
    tapArea(section, "firstOfSection", {0, 0, 200, 48}, &taps);
    show();

    enum class Gone { duringTheDialog, onItsAnswer };
    struct Case {
        const char* name;
        Gone gone;
    };
    for (const auto& c : {Case{"the opener was removed while the dialog was open", Gone::duringTheDialog},
                          Case{"the page rebuilt the opener on the dialog's answer", Gone::onItsAnswer}}) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> opener = tapArea(section, "opener", {0, 200, 200, 48}, &taps);
        opener->show();
        opener->setFocus(Qt::TabFocusReason);
        auto* content = new QWidget;
        content->setFixedSize(400, 300);
        tapArea(content, "close", {0, 0, 150, 48}, &taps);
        auto* field = new QLineEdit(content);
        field->setObjectName("dialogField");
        field->setGeometry(0, 100, 300, 40);
        std::optional<std::optional<QVariant>> result;
        auto run = [&]() -> QCoro::Task<> {
            result = co_await DialogRoute::open(content, DialogRoute::Placement::center, R::color().barrier,
                                                &window);
            if (c.gone == Gone::onItsAnswer) delete opener.data();  // the page's new state
        };
        auto task = run();
        EXPECT_EQ(focusedName(), "dialogField");  // the text box before the close button above it
        if (c.gone == Gone::duringTheDialog) delete opener.data();
        window.findChild<DialogRoute*>()->pop(QVariant(1));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        ASSERT_TRUE(
            pavu_test::spinUntil([&] { return focusedName() != "(none)" && focusedName() != "opener"; }));
        EXPECT_EQ(focusedName(), "firstOfSection");  // what is left around the opener, not the search field
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A dialog that opens on its loading state and draws its form after: the control the keyboard was
// given is dropped with the loading state, or the focus falls out to the page under the dialog.
TEST_F(KeyboardFocusTest, ADialogKeepsTheKeyboardAsItsContentDrawsItselfAgain) {
    auto* pageControl = tapArea(&window, "pageControl", {0, 0, 200, 48}, &taps);
    show();
    enum class Lost { droppedWithTheLoadingState, fallenToThePage };
    for (const Lost lost : {Lost::droppedWithTheLoadingState, Lost::fallenToThePage}) {
        SCOPED_TRACE(lost == Lost::droppedWithTheLoadingState ? "dropped" : "fallen to the page");
        pageControl->setFocus(Qt::TabFocusReason);
        auto* content = new QWidget;
        content->setFixedSize(400, 300);
        QPointer<QWidget> loading = tapArea(content, "loadingClose", {0, 0, 150, 48}, &taps);
        std::optional<std::optional<QVariant>> result;
        auto run = [&]() -> QCoro::Task<> {
            result = co_await DialogRoute::open(content, DialogRoute::Placement::center, R::color().barrier,
                                                &window);
        };
        auto task = run();
        ASSERT_EQ(focusedName(), "loadingClose");
        if (lost == Lost::droppedWithTheLoadingState) {
            delete loading.data();
            auto* field = new QLineEdit(content);
            field->setObjectName("formField");
            field->setGeometry(0, 0, 300, 40);
            field->show();
            tapArea(content, "formClose", {0, 100, 150, 48}, &taps)->show();
            // its first control that types no text: a box given the keyboard mid-way would take keys
            // meant elsewhere
            EXPECT_TRUE(pavu_test::spinUntil([&] { return focusedName() == "formClose"; }))
                << focusedName().toStdString();
        } else {
            pageControl->setFocus(Qt::OtherFocusReason);
            EXPECT_TRUE(pavu_test::spinUntil([&] { return focusedName() == "loadingClose"; }))
                << focusedName().toStdString();
        }
        // closed, it gives the keyboard back to its opener as ever
        press(Qt::Key_Escape);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(pavu_test::spinUntil([&] { return focusedName() == "pageControl"; }))
            << focusedName().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyboardFocusTest, WithTheOpenerGoneTheFocusGoesToThePageShownNotToTheNavigationBesideIt) {
    auto* frame = new QWidget(&window);  // the navigation and the page side by side
    frame->setGeometry(0, 0, 800, 600);
    tapArea(frame, "navigation", {0, 0, 100, 48}, &taps);
    auto* page = new QWidget(frame);
    page->setGeometry(120, 0, 600, 500);
    page->setProperty(kCurrentPageProperty, true);
    tapArea(page, "firstOfPage", {0, 100, 200, 48}, &taps);
    QPointer<QWidget> opener = tapArea(frame, "opener", {120, 520, 200, 48}, &taps);
    show();
    opener->setFocus(Qt::TabFocusReason);
    auto* content = new QWidget;
    content->setFixedSize(300, 200);
    tapArea(content, "close", {0, 0, 150, 48}, &taps);
    std::optional<std::optional<QVariant>> result;
    auto run = [&]() -> QCoro::Task<> {
        result =
            co_await DialogRoute::open(content, DialogRoute::Placement::center, R::color().barrier, &window);
    };
    auto task = run();
    delete opener.data();
    window.findChild<DialogRoute*>()->pop();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(focusedName(), "firstOfPage");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KeyboardFocusTest, TheEnterThatEndsAScanDoesNotPressTheFocusedTileButStillEndsATypedSearch) {
    int64_t now = 0;
    QStringList scans;
    auto* scanner = new PavuBarcodeScanner(
        nullptr, {.onScanned = [&](const QString& code) { scans << code; }, .clock = [&] { return now; }},
        &window);
    scanner->setGeometry(window.rect());
    scanner->lower();
    auto* tile = tapArea(&window, "tile", {0, 100, 200, 100}, &taps);
    auto* search = new QLineEdit(&window);
    search->setObjectName("search");
    search->setGeometry(0, 300, 300, 40);
    int searches = 0;
    QObject::connect(search, &QLineEdit::returnPressed, [&] { ++searches; });
    show();
    auto scanInto = [&](QWidget* focus) {
        // as the keyboard delivers them: to the window, which hands them to the focused control
        focus->setFocus(Qt::TabFocusReason);
        for (const QChar c : QStringLiteral("6001000")) {
            now += 1000;
            QTest::keyClick(window.windowHandle(), Qt::Key(c.unicode()), {});
        }
        now += 1000;
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    };
    scanInto(tile);
    EXPECT_EQ(scans, QStringList{"6001000"});
    EXPECT_TRUE(taps.isEmpty());
    scanInto(search);
    EXPECT_EQ(scans, (QStringList{"6001000", "6001000"}));
    EXPECT_EQ(searches, 1);  // a text field keeps its own Enter
}

// A page that listens for a scanner opens on a control that types no text: a scan typed into its
// search box would add the goods and leave the code there, filtering the grid to it.
TEST_F(KeyboardFocusTest, APageHoldingAScannerOpensOnAControlThatTypesNoText) {
    for (const bool withScanner : {false, true}) {
        SCOPED_TRACE(withScanner);
        auto* page = new QWidget(&window);
        page->setGeometry(window.rect());
        auto* content = new QWidget;
        auto* search = new QLineEdit(content);
        search->setObjectName("search");
        search->setGeometry(0, 0, 300, 40);
        tapArea(content, "tile", {0, 100, 200, 100}, &taps);
        auto* layout = new QVBoxLayout(page);
        if (withScanner)
            layout->addWidget(new PavuBarcodeScanner(content, {.onScanned = [](const QString&) {}}));
        else
            layout->addWidget(content);
        show();
        page->show();
        focusPageFirstControl(*page);
        EXPECT_EQ(focusedName(), withScanner ? QStringLiteral("tile") : QStringLiteral("search"));
        delete page;
    }
}

}  // namespace

namespace {

// Down from a search field goes into the list of cards below it; Up and Down then go from row to
// row, scrolling the row reached into view, and stop at the list's ends.
TEST_F(KeyboardFocusTest, DownFromTheSearchGoesIntoTheCardListAndTheArrowsGoFromRowToRow) {
    auto* column = new QVBoxLayout(&window);
    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("search"));
    search->setAccessibleName(QStringLiteral("search"));
    column->addWidget(search);
    auto* filter = new QPushButton(QStringLiteral("Filter"));
    filter->setObjectName(QStringLiteral("filter"));
    column->addWidget(filter);
    constexpr int kRows = 30;
    auto* list = new PavuInfiniteListView({.itemBuilder = [this](int index) -> QWidget* {
        const QString name = QStringLiteral("row %1").arg(index);
        auto* row = tapArea(nullptr, name, QRect(0, 0, 300, 60), &taps);
        row->setFixedHeight(60);
        return row;
    }});
    column->addWidget(list, 1);
    list->setPagingState({.hasPages = true, .itemCount = kRows, .hasNextPage = false});
    show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return list->itemWidget(0) != nullptr; }));

    search->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    EXPECT_EQ(focusedName(), QStringLiteral("row 0"));
    press(Qt::Key_Up);  // the first row keeps it: the list does not scroll away instead
    EXPECT_EQ(focusedName(), QStringLiteral("row 0"));
    for (int i = 0; i < 12; ++i) press(Qt::Key_Down);
    EXPECT_EQ(focusedName(), QStringLiteral("row 12"));
    const QWidget* reached = QApplication::focusWidget();
    const QRect shown(reached->mapTo(list->scrollArea()->viewport(), QPoint(0, 0)), reached->size());
    EXPECT_TRUE(list->scrollArea()->viewport()->rect().contains(shown));
    press(Qt::Key_Up);
    EXPECT_EQ(focusedName(), QStringLiteral("row 11"));
    press(Qt::Key_Return);
    EXPECT_EQ(taps, QStringList{QStringLiteral("row 11")});
}

// A grid of cards is one stop: Tab comes in on a cell and goes on out of the grid with the next
// press; the arrows go from cell to cell, Left and Right in reading order (mirrored right to left),
// Up and Down to the cell above or below; Enter and Space tap the cell reached.
TEST_F(KeyboardFocusTest, AGridOfCardsIsOneTabStopWhoseCellsTheArrowsGoThrough) {
    auto* column = new QVBoxLayout(&window);
    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("search"));
    column->addWidget(search);
    using TapCells = KeyedColumnOf<zu_devora_zar::SingleGestureDetector, int>;
    auto* cells =
        new TapCells({.make =
                          [this] {
                              auto* cell = tapArea(nullptr, QString(), QRect(0, 0, 100, 60), &taps);
                              cell->setOnTap([this, cell] { taps.append(cell->accessibleName()); });
                              return cell;
                          },
                      .view = [](std::size_t index) { return int(index); },
                      .draw =
                          [](zu_devora_zar::SingleGestureDetector& cell, const int& index, std::size_t) {
                              cell.setObjectName(QStringLiteral("cell %1").arg(index));
                              cell.setAccessibleName(cell.objectName());
                          }});
    auto* grid =
        new PavuInfiniteGridView({.cells = cells, .gridDelegate = {.crossAxisCount = 3, .cellHeight = 60}});
    column->addWidget(grid, 1);
    grid->setPagingState({.hasPages = true, .itemCount = 30, .hasNextPage = false});
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save"));
    column->addWidget(save);
    show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return grid->itemWidget(4) != nullptr; }));

    search->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("cell 0"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("save"));  // out of the grid in one press
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), QStringLiteral("cell 0"));

    QStringList reached;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up,
                              Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}) {
        press(key);
        reached << focusedName();
    }
    // the edges keep the focus; past a row's end Right goes on to the next row's first cell
    EXPECT_EQ(reached, (QStringList{"cell 0", "cell 0", "cell 1", "cell 4", "cell 3", "cell 0", "cell 1",
                                    "cell 2", "cell 3", "cell 6", "cell 9"}));
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(taps, (QStringList{"cell 9", "cell 9"}));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("save"));

    search->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);  // from the search field into the grid
    EXPECT_EQ(focusedName(), QStringLiteral("cell 0"));
}

TEST_F(KeyboardFocusTest, ARightToLeftGridOfCardsGoesLeftInReadingOrder) {
    window.setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(&window);
    auto* grid = new QWidget;
    grid->setProperty(kCardGridProperty, true);
    auto* cells = new QGridLayout(grid);
    for (int index = 0; index < 4; ++index) {
        auto* cell = tapArea(nullptr, QStringLiteral("cell %1").arg(index), {}, &taps);
        cell->setMinimumSize(100, 48);
        cells->addWidget(cell, index / 2, index % 2);
    }
    column->addWidget(grid);
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save"));
    column->addWidget(save);
    show();

    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("cell 0"));  // the right-hand cell of the top row
    QStringList reached;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up}) {
        press(key);
        reached << focusedName();
    }
    EXPECT_EQ(reached, (QStringList{"cell 1", "cell 3", "cell 2", "cell 1", "cell 1"}));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("save"));
    window.setLayoutDirection(Qt::LeftToRight);
}

TEST_F(KeyboardFocusTest, AListOfCardsIsOneTabStopWhoseRowsTheArrowsGoThrough) {
    auto* column = new QVBoxLayout(&window);
    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("search"));
    column->addWidget(search);
    auto* list = new PavuInfiniteListView({.itemBuilder = [this](int index) -> QWidget* {
        // a card of two controls: the row and its own button
        const QString name = QStringLiteral("row %1").arg(index);
        auto* row = new QWidget;
        row->setFixedHeight(60);
        tapArea(row, name, QRect(0, 0, 200, 48), &taps);
        tapArea(row, name + QStringLiteral(" more"), QRect(220, 0, 80, 48), &taps);
        return row;
    }});
    column->addWidget(list, 1);
    list->setPagingState({.hasPages = true, .itemCount = 8, .hasNextPage = false});
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save"));
    column->addWidget(save);
    show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return list->itemWidget(0) != nullptr; }));

    search->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        visited << focusedName();
    }
    // the first card's controls, then past the other cards
    EXPECT_EQ(visited, (QStringList{"row 0", "row 0 more", "save", "search"}));
    for (int i = 0; i < 4; ++i) press(Qt::Key_Down);  // from the search into the list, then row by row
    ASSERT_EQ(focusedName(), QStringLiteral("row 3"));
    visited.clear();
    for (int i = 0; i < 2; ++i) {
        press(Qt::Key_Tab);
        visited << focusedName();
    }
    EXPECT_EQ(visited, (QStringList{"row 3 more", "save"}));  // the card reached, then out of the list
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), QStringLiteral("row 0 more"));  // back into the list, at its first card
}

TEST_F(KeyboardFocusTest, APageStillLoadingGivesItsFirstFieldTheFocusOnceItComes) {
    // Qt's chain may have left the focus on the page's first made control, its way back
    enum class Keyboard { leftAlone, leftOnTheWayBack, movedToTheNavigation };
    for (Keyboard keyboard :
         {Keyboard::leftAlone, Keyboard::leftOnTheWayBack, Keyboard::movedToTheNavigation}) {
        SCOPED_TRACE(int(keyboard));
        QWidget frame(&window);
        frame.setGeometry(0, 0, 800, 600);
        tapArea(&frame, "navigation", {0, 0, 100, 48}, &taps);
        auto* page = new QWidget(&frame);
        page->setGeometry(120, 0, 600, 500);
        auto* back = tapArea(page, "back", {0, 0, 48, 48}, &taps);
        back->setAccessibleName(QStringLiteral("Back"));
        auto* form = new QWidget(page);  // what the page shows once its document has come
        form->setGeometry(0, 60, 600, 400);
        tapArea(form, "customer", {0, 0, 200, 48}, &taps);
        auto* number = new QLineEdit(form);
        number->setObjectName(QStringLiteral("number"));
        number->setGeometry(0, 60, 200, 40);
        form->hide();
        show();
        frame.show();

        if (keyboard == Keyboard::leftOnTheWayBack) back->setFocus(Qt::TabFocusReason);
        focusPageFirstControl(*page);
        EXPECT_EQ(focusedName(), QStringLiteral("back"));  // its only control while it loads
        if (keyboard == Keyboard::movedToTheNavigation) press(Qt::Key_Tab, Qt::ShiftModifier);
        const QString before = focusedName();
        form->show();
        // the page's first text box once shown, unless the keyboard went elsewhere meanwhile
        auto* later = new QPushButton(QStringLiteral("later"), &frame);  // a queued event after the move
        bool reached = false;
        QMetaObject::invokeMethod(
            later, [&] { reached = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return reached; }));
        if (keyboard != Keyboard::movedToTheNavigation) {
            ASSERT_TRUE(pavu_test::spinUntil([&] { return focusedName() == QStringLiteral("number"); }));
        } else {
            EXPECT_EQ(before, QStringLiteral("navigation"));
            EXPECT_EQ(focusedName(), QStringLiteral("navigation"));
        }
    }
}

TEST_F(KeyboardFocusTest, APageThatDrawsItsFirstControlAgainGivesTheFocusToTheNewOneUntilAKeyIsPressed) {
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 800, 600);
    auto* back = tapArea(page, "back", {0, 0, 48, 48}, &taps);
    back->setAccessibleName(QStringLiteral("Back"));
    tapArea(page, "cash", {0, 100, 200, 48}, &taps);
    show();
    focusPageFirstControl(*page);
    ASSERT_EQ(focusedName(), QStringLiteral("cash"));

    // the page's next state draws its cells again: Qt's chain drops the focus on the way back
    auto redraw = [&] {
        delete page->findChild<QWidget*>(QStringLiteral("cash"));
        back->setFocus(Qt::OtherFocusReason);
        tapArea(page, "cash", {0, 100, 200, 48}, &taps)->show();
        bool reached = false;  // a queued event after the page's turn
        QMetaObject::invokeMethod(
            page, [&] { reached = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(pavu_test::spinUntil([&] { return reached; }));
    };
    redraw();
    EXPECT_EQ(focusedName(), QStringLiteral("cash"));
    press(Qt::Key_Tab, Qt::ShiftModifier);  // the person acts: the focus is theirs from now on
    ASSERT_EQ(focusedName(), QStringLiteral("back"));
    redraw();
    EXPECT_EQ(focusedName(), QStringLiteral("back"));
}

}  // namespace
