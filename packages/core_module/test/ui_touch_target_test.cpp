// Small controls that take a finger's square of taps while they are drawn at their own size.
#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/paginator_button.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "tests/support/layout_wait.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace core_module;

namespace {

// An icon button beside a text in a card, as a goods tile holds its stock button.
struct TouchCard {
    // A member and not a pointer: the label, button and slot become its children and go with it,
    // so the raw pointers below own nothing.
    QWidget card;
    QLabel* text = nullptr;
    QToolButton* button = nullptr;
    TouchTargetSlot* slot = nullptr;
    int presses = 0;

    explicit TouchCard(QMargins margins) {
        auto* row = new QHBoxLayout(&card);
        row->setContentsMargins(margins);
        text = new QLabel(QStringLiteral("KSh 120/btl"));
        row->addWidget(text, 1);
        button = new QToolButton;
        button->setIconSize(QSize(20, 20));
        // The size the button is drawn at. It is set before the slot takes the button, and the
        // tests expect the slot to go on asking the layout for 28 by 27 after the button itself
        // has grown.
        button->setFixedSize(28, 27);
        QObject::connect(button, &QToolButton::clicked, [this] { ++presses; });
        slot = new TouchTargetSlot(button);
        // Just the slot enters the layout. The button becomes a child of the card beside it, which
        // lets it reach over its neighbours without pushing them.
        row->addWidget(slot);
        // Exactly as high as the row needs: 27 + 8 + 8 = 43 with the margins of the first test,
        // and a bare 27 without margins.
        card.resize(300, 27 + margins.top() + margins.bottom());
        card.show();
    }
};

TEST(TouchTargetSlot, TheControlTakesAFingersSquareCentredOnItsPlaceWhileTheLayoutKeepsItsSize) {
    TouchCard c(QMargins(8, 8, 8, 8));
    ASSERT_TRUE(pavu_test::settleLayout(c.card));
    EXPECT_EQ(c.slot->size(), QSize(28, 27));  // the layout's share, as before
    EXPECT_EQ(c.button->size(), QSize(kMinTouchTarget, kMinTouchTarget));
    EXPECT_EQ(c.button->parentWidget(), &c.card);
    // One pixel of difference is allowed because two sizes of which one is odd and the other even
    // cannot share an exact centre in whole pixels.
    EXPECT_LE((c.button->geometry().center() - c.slot->geometry().center()).manhattanLength(), 1);
    EXPECT_TRUE(c.card.rect().contains(c.button->geometry()));
    // The text gets 300 less the side margins, the drawn 28 and the spacing. If the larger square
    // counted in the layout, the text would be narrower than this.
    EXPECT_EQ(c.text->width(), 300 - 16 - 28 - c.card.layout()->spacing());

    // a tap just beside the icon, outside the drawn button, reaches it
    const QPoint beside = c.slot->geometry().topLeft() - QPoint(3, 3);
    // The click below is sent to the button directly and would arrive even if another widget lay
    // on top. This check shows that the card itself finds the button at that point.
    ASSERT_EQ(c.card.childAt(beside), c.button);
    QTest::mouseClick(c.button, Qt::LeftButton, {}, c.button->mapFrom(&c.card, beside));
    EXPECT_EQ(c.presses, 1);

    // it moves with its place and goes and comes with it
    c.card.resize(400, c.card.height());
    ASSERT_TRUE(pavu_test::settleLayout(c.card));
    EXPECT_LE((c.button->geometry().center() - c.slot->geometry().center()).manhattanLength(), 1);
    c.slot->hide();
    // Read without waiting, so the button's visibility must follow the slot's at once and not on a
    // later event.
    EXPECT_FALSE(c.button->isVisible());
    c.slot->show();
    EXPECT_TRUE(c.button->isVisible());
}

TEST(TouchTargetSlot, NearTheEdgeTheSquareStaysInsideTheParentAndTheControlGoesWithTheSlot) {
    auto* c = new TouchCard(QMargins(0, 0, 0, 0));
    ASSERT_TRUE(pavu_test::settleLayout(c->card));
    EXPECT_EQ(c->button->height(), kMinTouchTarget);
    // the card is 27 high: the square cannot fit upright, it keeps the card's top
    EXPECT_EQ(c->button->geometry().right(), c->card.rect().right());
    // A QPointer turns null when its object is destroyed, so it can be asked after the deletion
    // where a plain pointer would dangle.
    QPointer<QToolButton> button = c->button;
    // The button is a child of the card, not of the slot, so Qt's ownership alone would leave it
    // behind; the slot has to take it along.
    delete c->slot;
    EXPECT_TRUE(button.isNull());
    delete c;
}

TEST(TouchTargetButtonBox, APageSquareIsDrawnAtItsSizeAndTappedOnAFingersSquare) {
    int taps = 0;
    // The size of 32 is that of the drawn square. The widget around it grows to kMinTouchTarget,
    // and the difference is the ring that is tapped below.
    PaginatorButton button(new QLabel(QStringLiteral("3")),
                           {.onPressed = [&] { ++taps; }, .size = 32, .throttle = false});
    button.show();
    ASSERT_TRUE(pavu_test::settleLayout(button));
    EXPECT_EQ(button.size(), QSize(kMinTouchTarget, kMinTouchTarget));
    EXPECT_EQ(button.padding(), QMargins());  // the ring is no padding of the content
    // a tap in the ring around the drawn square counts
    QTest::mouseClick(button.gestureDetector(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(taps, 1);
}

// The shared controls drawn smaller than a finger: each takes taps and is read on a square of at
// least kMinTouchTarget, a tap at its very corner included.
struct TouchTargetPressable {
    // Keeps the whole widget tree alive, while `control` merely points into it and is valid no
    // longer than this is.
    std::unique_ptr<QWidget> owner;
    QWidget* control = nullptr;
};

struct TouchTargetCase {
    // The builder wires its control to the counter by reference, so the counter must outlive what
    // is built.
    const char* name;
    std::function<TouchTargetPressable(int& presses)> build;
};

TouchTargetPressable touchTargetCalendarButton(int& presses, const QString& name) {
    // June within January to December of 2024 leaves months on both sides, so neither step button
    // stands at an end of the range.
    auto view = std::make_unique<PavuCalendarView>(PavuCalendarView::Params{
        .focusedDay = QDate(2024, 6, 10), .firstDay = QDate(2024, 1, 1), .lastDay = QDate(2024, 12, 31)});
    // An empty name asks for the month title, which is looked up by the header's text among the
    // push buttons.
    QWidget* control = name.isEmpty() ? nullptr : view->stepButton(name);
    if (name.isEmpty())  // the title, and not the day grid read by the same name
        for (auto* button : view->findChildren<QPushButton*>())
            if (button->accessibleName() == view->headerTitle()) control = button;
    // The cast gives null for a missing control, which is then returned as null and reported by
    // the test's own check.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
    return {std::move(view), control};
}

TEST(TouchTargetControls, SharedSmallControlsTakeTapsAndAreReadOnAFingersSquare) {
    const TouchTargetCase cases[] = {
        {"the panel search bar's filter",
         [](int& presses) {
             auto bar = std::make_unique<PavuSearchBar>(PavuSearchBar::Params{
                 .onFilter = [&presses] { ++presses; }, .look = PavuSearchBar::Look::panel});
             // Fetched before the bar is moved from. Moving the unique_ptr leaves the widget where
             // it is, so the pointer stays good.
             QWidget* filter = bar->filterButton();
             return TouchTargetPressable{std::move(bar), filter};
         }},
        {"a switch in a labelled row",
         [](int& presses) {
             auto row = std::make_unique<QWidget>();
             auto* layout = new QHBoxLayout(row.get());
             layout->setContentsMargins(0, 0, 0, 0);
             layout->addWidget(new QLabel(QStringLiteral("Out of Stock")), 1);
             auto* toggle = new PavuSwitch(false, [&presses](bool) { ++presses; });
             layout->addWidget(toggle);
             return TouchTargetPressable{std::move(row), toggle};
         }},
        {"the calendar's previous month",
         [](int& presses) { return touchTargetCalendarButton(presses, S::current().previous_month()); }},
        {"the calendar's month title", [](int& presses) { return touchTargetCalendarButton(presses, {}); }},
        {"the calendar's next month",
         [](int& presses) { return touchTargetCalendarButton(presses, S::current().next_month()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the control and so destroyed after it, since the callbacks write here.
        int presses = 0;
        auto pressable = c.build(presses);
        ASSERT_NE(pressable.control, nullptr);
        pressable.owner->show();
        ASSERT_TRUE(pavu_test::settleLayout(*pressable.owner));
        QWidget* control = pressable.control;
        EXPECT_GE(control->width(), kMinTouchTarget);
        EXPECT_GE(control->height(), kMinTouchTarget);
        // Assistive tools read the control through this interface. Its rectangle is in screen
        // coordinates, so only the size is compared.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(read, nullptr);
        EXPECT_GE(read->rect().width(), kMinTouchTarget);
        EXPECT_GE(read->rect().height(), kMinTouchTarget);
        // One pixel in from the corner is where a control that reacts only on its drawn shape
        // would miss the tap.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(presses, 1);
    }
}

// Loads a language's texts for one test and the English ones back after it.
struct TouchTargetLanguage {
    // Loading is a coroutine; waiting for it here means that S::current() answers in the new
    // language as soon as the object exists.
    explicit TouchTargetLanguage(const char* locale) { QCoro::waitFor(S::load(intl::Locale(locale))); }
    ~TouchTargetLanguage() { QCoro::waitFor(S::load(intl::Locale("en"))); }
};

// A control named from the message tables, found in its owner by the name the shown language
// gives it.
struct TouchTargetNamedCase {
    // Serves as the trace label, as the name expected while English is loaded, and later as the
    // name that must be gone in French.
    const char* english;
    // A function and not a string, because the table is built once and the name has to be asked
    // for again after the language changes.
    std::function<QString()> name;
    std::function<std::unique_ptr<QWidget>(int& presses)> build;
};

std::unique_ptr<QWidget> touchTargetCalendarStep(PavuCalendarViewStep step) {
    // years enough for a year page before and after the shown one
    auto view = std::make_unique<PavuCalendarView>(PavuCalendarView::Params{
        .focusedDay = QDate(2024, 6, 10), .firstDay = QDate(1990, 1, 1), .lastDay = QDate(2026, 12, 31)});
    // The pages are reached by the same taps a user makes: the header leads from days to months, a
    // second one from months to years. The order matters, as the year page is opened from the
    // month page; for days neither is made.
    if (step != PavuCalendarViewStep::day) view->onHeaderTapped(view->focusedDay());
    if (step == PavuCalendarViewStep::year) view->onMonthYearTap();
    return view;
}

std::unique_ptr<QWidget> touchTargetRangeCalendar() {
    // Focused three years back, so that a month or a year forward still lies before today.
    const QDate today = QDate::currentDate();
    return std::make_unique<PavuCalendar2View>(PavuCalendar2View::Params{
        .focusedDay = QDate(today.year() - 3, 6, 10), .rangers = {{QStringLiteral("Today")}}});
}

// All callbacks raise the same counter, so a count of one after a tap means that exactly one of
// them ran. The scan button is asked for outright with the field look; with the panel look the
// choice is left to the bar.
std::unique_ptr<QWidget> touchTargetPanelBar(int& presses, bool field = false) {
    auto bar = std::make_unique<PavuSearchBar>(
        PavuSearchBar::Params{.onScanTap = [&presses] { ++presses; },
                              .showScanButton = field ? std::optional<bool>(true) : std::nullopt,
                              .onSortFilter = [&presses] { ++presses; },
                              .onFilter = [&presses] { ++presses; },
                              .look = field ? PavuSearchBar::Look::field : PavuSearchBar::Look::panel});
    return bar;
}

// Only the clear button empties the text the bar was given.
std::unique_ptr<QWidget> touchTargetBarWithText(int& presses) {
    auto bar = std::make_unique<PavuSearchBar>(PavuSearchBar::Params{.look = PavuSearchBar::Look::panel});
    TextEditingController* text = bar->controller();
    // Set before the signal is connected, so filling in the text is not taken for a press.
    text->setText(QStringLiteral("cola"));
    // Watches the controller, since the clear button has no callback here. The signal may come for
    // other changes, hence the test for an empty text.
    QObject::connect(text, &TextEditingController::changed, [text, &presses] {
        if (text->text().isEmpty()) ++presses;
    });
    return bar;
}

const std::vector<TouchTargetNamedCase>& touchTargetNamedCases() {
    // Names occur more than once because different widgets carry the same button, such as the two
    // calendars' "Previous month"; the tests add the index to the trace to tell them apart. The
    // calendar builders leave the counter alone, and the test connects it.
    static const std::vector<TouchTargetNamedCase> cases = {
        {"Previous month", [] { return S::current().previous_month(); },
         [](int&) { return touchTargetCalendarStep(PavuCalendarViewStep::day); }},
        {"Next month", [] { return S::current().next_month(); },
         [](int&) { return touchTargetCalendarStep(PavuCalendarViewStep::day); }},
        {"Previous year", [] { return S::current().previous_year(); },
         [](int&) { return touchTargetCalendarStep(PavuCalendarViewStep::month); }},
        {"Next year", [] { return S::current().next_year(); },
         [](int&) { return touchTargetCalendarStep(PavuCalendarViewStep::month); }},
        {"Previous years", [] { return S::current().previous_years(); },
         [](int&) { return touchTargetCalendarStep(PavuCalendarViewStep::year); }},
        {"Next years", [] { return S::current().next_years(); },
         [](int&) { return touchTargetCalendarStep(PavuCalendarViewStep::year); }},
        {"Previous year", [] { return S::current().previous_year(); },
         [](int&) { return touchTargetRangeCalendar(); }},
        {"Previous month", [] { return S::current().previous_month(); },
         [](int&) { return touchTargetRangeCalendar(); }},
        {"Next month", [] { return S::current().next_month(); },
         [](int&) { return touchTargetRangeCalendar(); }},
        {"Next year", [] { return S::current().next_year(); },
         [](int&) { return touchTargetRangeCalendar(); }},
        {"Sort and filter", [] { return S::current().sort_and_filter(); },
         [](int& presses) { return touchTargetPanelBar(presses); }},
        {"Scan", [] { return S::current().scan(); },
         [](int& presses) { return touchTargetPanelBar(presses); }},
        {"Filter", [] { return S::current().filter(); },
         [](int& presses) { return touchTargetPanelBar(presses); }},
        {"Scan", [] { return S::current().scan(); },
         [](int& presses) { return touchTargetPanelBar(presses, true); }},
        {"Clear", [] { return S::current().clear(); }, touchTargetBarWithText},
    };
    return cases;
}

// The shown controls of `owner` read by `name` (a hidden navigation bar inside a calendar is not).
std::vector<QWidget*> touchTargetShownByName(QWidget& owner, const QString& name) {
    // Visibility depends on the parents, so the owner must have been shown before this is called;
    // until then the list comes out empty.
    std::vector<QWidget*> found;
    for (auto* w : owner.findChildren<QWidget*>())
        if (w->isVisible() && w->accessibleName() == name) found.push_back(w);
    return found;
}

TEST(TouchTargetControls, TheCalendarsAndSearchBarsButtonsAreNamedInTheShownLanguage) {
    for (std::size_t i = 0; i < touchTargetNamedCases().size(); ++i) {
        const auto& c = touchTargetNamedCases()[i];
        SCOPED_TRACE(::testing::Message() << i << ": " << c.english);
        EXPECT_EQ(c.name(), c.english);  // the names an English reader or script presses
        int presses = 0;
        auto owner = c.build(presses);
        owner->show();
        ASSERT_TRUE(pavu_test::settleLayout(*owner));
        const auto found = touchTargetShownByName(*owner, c.english);
        // Exactly one, because with two of the same name a screen reader or script could not tell
        // which it would press.
        ASSERT_EQ(found.size(), 1u);
        QWidget* control = found.front();
        EXPECT_GE(control->width(), kMinTouchTarget);
        EXPECT_GE(control->height(), kMinTouchTarget);
        // Calendar buttons have no callback that counts, so their clicked signal is used. The
        // search bar's controls count through their own callbacks; if one were a QAbstractButton,
        // a single tap would count twice and fail the check below.
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_TRUE(button->isEnabled());
            QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
        }
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(presses, 1);
    }

    // Created after the English pass and kept to the end of the test, so every widget built from
    // here on reads French texts, and English is back for the next test even if a check stops this
    // one.
    TouchTargetLanguage french("fr");
    for (std::size_t i = 0; i < touchTargetNamedCases().size(); ++i) {
        const auto& c = touchTargetNamedCases()[i];
        SCOPED_TRACE(::testing::Message() << i << ": " << c.english);
        const QString name = c.name();
        // A text missing from the French table that fell back to English would be caught here.
        EXPECT_NE(name, c.english);
        int presses = 0;
        auto owner = c.build(presses);
        owner->show();
        ASSERT_TRUE(pavu_test::settleLayout(*owner));
        const auto found = touchTargetShownByName(*owner, name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_GE(found.front()->width(), kMinTouchTarget);
        EXPECT_GE(found.front()->height(), kMinTouchTarget);
        // The widget must not keep an English name beside the French one, for instance on a
        // control whose name was written into the code.
        EXPECT_TRUE(touchTargetShownByName(*owner, c.english).empty());
    }
}

}  // namespace
