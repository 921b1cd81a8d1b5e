/*
 * Reads and operates the controls through QAccessible, as a screen reader would, and checks that
 * the effect is that of a click or a keystroke. The suite first installs the accessible side of
 * the controls, then each test builds a widget, asks for its interface and acts on that. Tables of
 * cases cover presses, plain text edits and edits under number rules. Single tests cover nesting,
 * painted texts, toasts, tabs and passwords.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/painted_texts.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "tests/support/event_wait.h"
#include "zu_devora_zar/src/async_button.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace core_module;

namespace {

// Installed before any control exists: a control's first accessible side is kept for its life.
class AccessibleControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installAccessibleControls(); }
};

// The interface belongs to Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* a11yTestOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// A control without an action interface counts as having no press.
bool a11yTestHasPress(QAccessibleInterface* a) {
    auto* actions = a->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// The control must have an action interface; that is not checked here.
void a11yTestPress(QAccessibleInterface* a) {
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// One control as a screen reader meets it: what it is called, what it is, and whether a press acts.
struct A11yPressCase {
    const char* what;
    // Builds the control without a parent, so the caller owns it; onTap is what a press is
    // expected to run.
    std::function<QWidget*(std::function<void()> onTap)> build;
    QAccessible::Role role;
    const char* name;
    bool acts;  // a press runs onTap, exactly as one click would
};

QLabel* a11yTestLabel(const char* text) {
    return new QLabel(QString::fromUtf8(text));
}

// Wraps a plain callback as the coroutine that AsyncButton takes. The callback is passed by value,
// so the coroutine holds its own copy.
QCoro::Task<> a11yTestTap(std::function<void()> onTap) {
    onTap();
    co_return;
}

// Each row fixes role, name and effect together. The names come from different places: set by the
// owner, read from a child label, painted by the control or taken from a button's text.
const A11yPressCase kA11yPressCases[] = {
    {"a filled button named by its owner",
     [](auto onTap) {
         auto* b = new TWElevatedButton(a11yTestLabel("Login"), {.onTap = onTap});
         b->setAccessibleName(QStringLiteral("Login"));
         return b;
     },
     QAccessible::Button, "Login", true},
    {"a filled button without an action (the screens' grey, inactive look)",
     [](auto) { return new TWElevatedButton(a11yTestLabel("Login"), {}); }, QAccessible::Button, "Login",
     false},
    {"a filled button while loading",
     [](auto onTap) {
         // The action is given here, yet loading alone must withhold it: no press is offered and
         // the control reads as disabled.
         return new TWElevatedButton(a11yTestLabel("Continue"), {.onTap = onTap, .loading = true});
     },
     QAccessible::Button, "Continue", false},
    {"an outlined button named by its label",
     [](auto onTap) { return new TWOutlineButton(a11yTestLabel("Cancel"), {.onTap = onTap}); },
     QAccessible::Button, "Cancel", true},
    {"a primary button named by its painted text",
     [](auto onTap) { return PrimaryButton::full(QStringLiteral("Check Out"), {.onTap = onTap}); },
     QAccessible::Button, "Check Out", true},
    {"the close button, named by its owner",
     [](auto onTap) {
         auto* b = new AppCloseButton(onTap);
         b->setAccessibleName(QStringLiteral("Close"));
         return b;
     },
     QAccessible::Button, "Close", true},
    {"a tap area around a text",
     [](auto onTap) {
         auto* area = new zu_devora_zar::SingleGestureDetector;
         area->setChild(a11yTestLabel("Forgot password?"));
         area->setOnTap(onTap);
         return area;
     },
     QAccessible::Button, "Forgot password?", true},
    {"a tap area around two texts, one painted",
     [](auto onTap) {
         // The name joins the texts found inside in layout order with a blank between them, so a
         // QLabel and a painted TextView give "Milk 1L KSh 120.00".
         auto* area = new zu_devora_zar::SingleGestureDetector;
         auto* row = new QWidget;
         auto* line = new QVBoxLayout(row);
         line->addWidget(a11yTestLabel("Milk 1L"));
         line->addWidget(new TextView(QStringLiteral("KSh 120.00"), R::style().bodyMedium));
         area->setChild(row);
         area->setOnTap(onTap);
         return area;
     },
     QAccessible::Button, "Milk 1L KSh 120.00", true},
    {"a bare tap area is only a surface", [](auto) { return new zu_devora_zar::SingleGestureDetector; },
     QAccessible::Client, "", false},
    {"a busy-while-running button named by its text",
     [](auto onTap) {
         return new zu_devora_zar::AsyncButton([onTap] { return a11yTestTap(onTap); },
                                               QStringLiteral("Sync Data"));
     },
     QAccessible::Button, "Sync Data", true},
    {"a check box", [](auto onTap) { return new PavuCheckbox(false, [onTap](bool) { onTap(); }); },
     QAccessible::CheckBox, "", true},
    {"a switch", [](auto onTap) { return new PavuSwitch(true, [onTap](bool) { onTap(); }); },
     QAccessible::CheckBox, "", true},
    {"a push button, clicked at once",
     [](auto onTap) {
         // The ampersand marks a keyboard mnemonic and must not be read out: "&Retry" is named
         // "Retry".
         auto* b = new QPushButton(QStringLiteral("&Retry"));
         QObject::connect(b, &QPushButton::clicked, onTap);
         return b;
     },
     QAccessible::Button, "Retry", true},
    {"a chip (a checkable push button) that listens to clicks",
     [](auto onTap) {
         auto* chip = new QPushButton(QStringLiteral("Large"));
         chip->setAccessibleName(QStringLiteral("Large"));  // named before it is checkable, as the chips are
         // The role expected below is CheckBox, so it has to follow this flag even though the name
         // was set earlier.
         chip->setCheckable(true);
         QObject::connect(chip, &QPushButton::clicked, onTap);
         return chip;
     },
     QAccessible::CheckBox, "Large", true},
};

// A painted control that opts in as a button, with a named delete area of its own inside it.
class A11yTestLine : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    int taps = 0;
    // Q_INVOKABLE makes the method callable through the meta-object; a press on the line must
    // arrive here without any signal being connected.
    Q_INVOKABLE void tap() { ++taps; }
};

TEST_F(AccessibleControls, EveryPressableControlIsAButtonWhosePressIsATap) {
    for (const auto& c : kA11yPressCases) {
        SCOPED_TRACE(c.what);
        int taps = 0;
        // Declared after taps, so the control is destroyed first and its callback does not outlive
        // the counter it refers to.
        std::unique_ptr<QWidget> widget(c.build([&taps] { ++taps; }));
        widget->show();
        auto* a = a11yTestOf(widget.get());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(a11yTestHasPress(a), c.acts);
        // The bare tap area is left out: it offers no press, but as a mere surface it need not
        // read as disabled.
        if (c.role != QAccessible::Client) {
            EXPECT_EQ(a->state().disabled, !c.acts);
        }
        // The press is sent even where it is not offered, to show that asking anyway has no
        // effect: an inactive or loading button must leave taps at 0.
        if (a11yTestHasPress(a))
            a11yTestPress(a);
        else
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Exactly one: a press that arrived both as a click and as a tap would count two.
        EXPECT_EQ(taps, c.acts ? 1 : 0);
    }
}

TEST_F(AccessibleControls, ChecksReadTheirValue) {
    // Built without a change handler, yet its value and the fact that it can be checked are still
    // readable.
    PavuCheckbox off(false);
    PavuSwitch on(true, [](bool) {});
    EXPECT_FALSE(a11yTestOf(&off)->state().checked);
    EXPECT_TRUE(a11yTestOf(&off)->state().checkable);
    EXPECT_TRUE(a11yTestOf(&on)->state().checked);
}

TEST_F(AccessibleControls, TheSurfaceInsideAButtonIsNotASecondButton) {
    TWElevatedButton button(a11yTestLabel("Confirm"), {.onTap = [] {}});
    // The detector receives the button's taps, but if it had a role and a press of its own, a
    // reader would meet "Confirm" twice.
    auto* surface = a11yTestOf(button.gestureDetector());
    EXPECT_EQ(surface->role(), QAccessible::Client);
    EXPECT_FALSE(a11yTestHasPress(surface));
}

TEST_F(AccessibleControls, AChipsToggleIsAClick) {
    QPushButton chip(QStringLiteral("box"));
    chip.setCheckable(true);
    int clicks = 0;
    QObject::connect(&chip, &QPushButton::clicked, [&clicks] { ++clicks; });
    auto* a = a11yTestOf(&chip);
    // The toggle must go through a real click, so that clicked is emitted and the check mark
    // changes with it.
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(a->state().checked);
    // A disabled chip ignores the toggle, so the count stays at 1.
    chip.setEnabled(false);
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibleControls, ANamedTapAreaInsideADeclaredButtonIsAButtonOfItsOwn) {
    A11yTestLine line;
    auto* column = new QVBoxLayout(&line);
    column->addWidget(a11yTestLabel("Sugar 1 kg x3"));
    // Both areas have a tap handler and the same parent; only the name tells them apart. The
    // unnamed one is part of the line, the named one is a control of its own.
    auto* surface = new zu_devora_zar::SingleGestureDetector(&line);
    surface->setOnTap([] {});
    int deletes = 0;
    auto* trash = new zu_devora_zar::SingleGestureDetector(&line);
    trash->setAccessibleName(QStringLiteral("Delete"));
    trash->setOnTap([&deletes] { ++deletes; });
    line.show();

    auto* cell = a11yTestOf(&line);
    EXPECT_EQ(cell->role(), QAccessible::Button);
    a11yTestPress(cell);
    // The press went to the line's own tap(), not to the handler of the surface inside it.
    EXPECT_EQ(line.taps, 1);
    EXPECT_FALSE(a11yTestHasPress(a11yTestOf(surface)));  // the line's own surface
    auto* named = a11yTestOf(trash);
    ASSERT_TRUE(a11yTestHasPress(named));
    a11yTestPress(named);
    EXPECT_EQ(deletes, 1);
}

TEST_F(AccessibleControls, ATapAreaDeclaredAsATabIsATabSelectedAsItsPropertySays) {
    zu_devora_zar::SingleGestureDetector tab;
    tab.setAccessibleName(QStringLiteral("Version Update"));  // the interface is made here, before the role
    int taps = 0;
    tab.setOnTap([&taps] { ++taps; });
    // Set after the interface was made, so the role has to be looked up when it is asked for and
    // not fixed at creation.
    tab.setProperty("accessibleRole", QStringLiteral("pageTab"));
    auto* a = a11yTestOf(&tab);
    EXPECT_EQ(a->role(), QAccessible::PageTab);
    EXPECT_TRUE(a->state().selectable);
    EXPECT_FALSE(a->state().selected);
    // The same interface shows the change, which means that the state is read from the property
    // each time.
    tab.setProperty("selected", true);
    EXPECT_TRUE(a->state().selected);
    a11yTestPress(a);
    EXPECT_EQ(taps, 1);
}

TEST_F(AccessibleControls, PaintedTextReadsAsALabel) {
    // A TextView paints its text itself, so without an accessible side of its own the amount would
    // be silent to a reader.
    TextView total(QStringLiteral("Total KSh 1,250.00"), R::style().bodyMedium);
    auto* a = a11yTestOf(&total);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Total KSh 1,250.00"));
    total.setText(QStringLiteral("Total KSh 0.00"));  // read at the time it is asked, never stale
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Total KSh 0.00"));
}

// A widget painting two texts, the second one only while it has something to say.
class TwoPaintedTexts : public QWidget, public PaintedTexts {
public:
    QString second = QStringLiteral("Check Out:");
    // Rectangles are in the widget's own coordinates. The list is built anew for each call, so
    // clearing second shortens it from two entries to one.
    std::vector<Text> paintedTexts() const override {
        std::vector<Text> texts{{QStringLiteral("Keyboard Shortcuts"), QRect(0, 0, 100, 20)}};
        if (!second.isEmpty()) texts.push_back({second, QRect(10, 30, 80, 20)});
        return texts;
    }
};

TEST_F(AccessibleControls, PaintedTextsAreStaticTextChildrenReadWhenAsked) {
    auto widget = std::make_unique<TwoPaintedTexts>();
    widget->resize(120, 60);
    auto* a = a11yTestOf(widget.get());
    ASSERT_EQ(a->childCount(), 2);
    // Held on to through the changes below, to show that one interface follows its text by index.
    QAccessibleInterface* second = a->child(1);
    EXPECT_EQ(second->role(), QAccessible::StaticText);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Check Out:"));
    EXPECT_EQ(second->parent(), a);
    EXPECT_EQ(a->indexOfChild(second), 1);
    // The painted rectangle is reported on the screen: its corner (10, 30) is mapped to global
    // coordinates and its size stays 80 by 20.
    EXPECT_EQ(second->rect(), QRect(widget->mapToGlobal(QPoint(10, 30)), QSize(80, 20)));
    EXPECT_EQ(a->child(1), second);  // kept, not made again
    widget->second = QStringLiteral("Go Back:");
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Go Back:"));
    // a text the widget no longer paints, and every text of a widget gone, is no longer valid
    widget->second.clear();
    EXPECT_EQ(a->childCount(), 1);
    // The object can still be asked whether it is valid, although its text is no longer painted.
    EXPECT_FALSE(second->isValid());
    widget->second = QStringLiteral("Go Back:");
    // The id is kept instead of the pointer, because the interface goes with the widget; looking
    // the id up afterwards must give null.
    const QAccessible::Id first = QAccessible::uniqueId(a->child(0));
    widget.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
}

TEST_F(AccessibleControls, AToastIsAnAlertWithItsMessage) {
    QWidget window;
    // showToast() is given no window, so an active one is put up beforehand.
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    showToast(QStringLiteral("Network error, please try again"));
    QWidget* toast = detail::currentToast();
    ASSERT_NE(toast, nullptr);
    auto* a = a11yTestOf(toast);
    EXPECT_EQ(a->role(), QAccessible::AlertMessage);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Network error, please try again"));
    // Closed here so that the toast does not stay on after this test.
    toast->close();
}

// Text set through the interface goes in as typed: the field's change handler hears it.
struct A11yTypeCase {
    const char* what;
    std::function<void(QAccessibleInterface*)> act;
    const char* start;
    const char* reported;  // null: the handler must not run
    // The test fills in the start value and the change handler; a row sets only the limits or
    // flags it is about.
    PavuInputField::Params params;
};

// Offsets count characters from 0 and the end of a range is not included: deleting 0 to 2 from
// "abcd" leaves "cd", and "-" inserted at 2 in "ab" gives "ab-". A limit cuts the text instead of
// refusing it, so "123456" becomes "1234" when four characters are allowed.
const A11yTypeCase kA11yTypeCases[] = {
    {"a value set over an empty field",
     [](auto* a) { a->setText(QAccessible::Value, QStringLiteral("cashier@pavu.test")); },
     "",
     "cashier@pavu.test",
     {}},
    {"the whole text replaced, as AT-SPI sets a text's contents",
     [](auto* a) { a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), "new"); },
     "old text",
     "new",
     {}},
    {"text inserted at an offset",
     [](auto* a) { a->editableTextInterface()->insertText(2, QStringLiteral("-")); },
     "ab",
     "ab-",
     {}},
    {"a range deleted", [](auto* a) { a->editableTextInterface()->deleteText(0, 2); }, "abcd", "cd", {}},
    {"a longer text cut to the field's limit",
     [](auto* a) { a->setText(QAccessible::Value, QStringLiteral("123456")); },
     "",
     "1234",
     {.maxLength = 4}},
    {"a read-only field keeps its text",
     [](auto* a) { a->setText(QAccessible::Value, QStringLiteral("x")); },
     "kept",
     nullptr,
     {.readOnly = true}},
    {"a disabled field keeps its text",
     [](auto* a) { a->setText(QAccessible::Value, QStringLiteral("x")); },
     "kept",
     nullptr,
     {.enabled = false}},
};

TEST_F(AccessibleControls, TextSetThroughTheInterfaceIsTyped) {
    for (const auto& c : kA11yTypeCases) {
        SCOPED_TRACE(c.what);
        QStringList reported;
        // Copied because the table is constant and shared, while the start value and the handler
        // belong to this pass.
        auto params = c.params;
        params.value = QString::fromUtf8(c.start);
        params.onChanged = [&reported](const QString& text) { reported << text; };
        PavuInputField field(std::move(params));
        field.show();
        auto* a = a11yTestOf(field.textBox());
        ASSERT_NE(a->editableTextInterface(), nullptr);
        c.act(a);
        if (c.reported) {
            // One edit gives exactly one report: replacing "old text" with "new" must not report
            // an empty text in between.
            EXPECT_EQ(reported, QStringList{QString::fromUtf8(c.reported)});
            EXPECT_EQ(field.text(), QString::fromUtf8(c.reported));
        } else {
            // For a read-only or disabled field both the handler and the text must be untouched.
            EXPECT_TRUE(reported.isEmpty());
            EXPECT_EQ(field.text(), QString::fromUtf8(c.start));
        }
    }
}

// A field with number rules, edited through the editable-text interface as a reader does, with the
// focus elsewhere: the rules apply as to typing, and a refused edit keeps the text it had.
struct A11yRuleCase {
    const char* what;
    // The edit goes through the first interface; the second one tells the current length, so that
    // a row can replace the whole text or append to it.
    std::function<void(QAccessibleEditableTextInterface*, QAccessibleTextInterface*)> act;
    const char* start;
    const char* kept;   // the field's raw text afterwards
    const char* shown;  // what the box shows without focus
    bool formatted;     // shown through a display formatter
};

// Two decimals with a thousands comma, standing in for the money formatter.
QString a11yTestMoney(const QString& raw) {
    // An empty text is shown as "0.00", and "1500" as "1,500.00".
    return QLocale(QLocale::English).toString(raw.isEmpty() ? 0.0 : raw.toDouble(), 'f', 2);
}

// Some rules repair the text and others refuse the edit. Letters are dropped ("7a8" gives "78")
// and ten digits are cut to nine, but a third decimal leaves "12.50" as it was. In the last row
// "12.345" is refused, and the raw "1500" must survive although the box shows "1,500.00".
const A11yRuleCase kA11yRuleCases[] = {
    {"an amount set over an empty field",
     [](auto* e, auto* t) { e->replaceText(0, t->characterCount(), QStringLiteral("150")); }, "", "150",
     "150", false},
    {"a digit inserted at the end", [](auto* e, auto* t) { e->insertText(t->characterCount(), "5"); }, "12.5",
     "12.55", "12.55", false},
    {"a third decimal refused", [](auto* e, auto* t) { e->insertText(t->characterCount(), "1"); }, "12.50",
     "12.50", "12.50", false},
    {"letters dropped", [](auto* e, auto* t) { e->replaceText(0, t->characterCount(), "7a8"); }, "", "78",
     "78", false},
    {"cut to the length limit",
     [](auto* e, auto* t) { e->replaceText(0, t->characterCount(), "1234567890"); }, "", "123456789",
     "123456789", false},
    {"a range deleted", [](auto* e, auto*) { e->deleteText(0, 2); }, "4500", "00", "00", false},
    {"a formatted value replaced", [](auto* e, auto* t) { e->replaceText(0, t->characterCount(), "2000"); },
     "1500", "2000", "2,000.00", true},
    {"a refused edit of a formatted value keeps its raw text",
     [](auto* e, auto* t) { e->replaceText(0, t->characterCount(), "12.345"); }, "1500", "1500", "1,500.00",
     true},
};

TEST_F(AccessibleControls, TextSetThroughTheInterfaceMeetsTheFieldsRules) {
    for (const auto& c : kA11yRuleCases) {
        SCOPED_TRACE(c.what);
        QStringList reported;
        QWidget window;
        // Takes the focus, so that the field is edited while it shows its formatted text.
        auto* other = new QLineEdit(&window);
        // The window is the parent and deletes the field together with the layout at the end of
        // each pass.
        auto* field = new PavuInputField(
            {.value = QString::fromUtf8(c.start),
             .onChanged = [&reported](const QString& text) { reported << text; },
             .maxLength = 9,
             .inputFormatters = {decimalInputFormatter(),
                                 AmountTextInputFormatter{.decimalDigits = 2, .integerDigits = 9}},
             .formatter = c.formatted ? std::function<QString(const QString&)>(a11yTestMoney) : nullptr},
            &window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(other);
        window.layout()->addWidget(field);
        window.show();
        other->setFocus();
        // With the focus in the field the rows would test another situation, so the test stops
        // here in that case.
        ASSERT_FALSE(field->textBox()->hasFocus());
        auto* a = a11yTestOf(field->textBox());
        ASSERT_NE(a->editableTextInterface(), nullptr);
        c.act(a->editableTextInterface(), a->textInterface());
        EXPECT_EQ(field->text(), QString::fromUtf8(c.kept));
        // A refused edit reports once as well, with the text that was kept: "12.50" is heard again
        // although nothing changed.
        EXPECT_EQ(reported, QStringList{QString::fromUtf8(c.kept)});  // as a keystroke reports
        EXPECT_EQ(field->textBox()->text(), QString::fromUtf8(c.shown));
        // A reader gets what is on the screen, not the raw text behind it.
        EXPECT_EQ(a->text(QAccessible::Value), QString::fromUtf8(c.shown));
    }
}

TEST_F(AccessibleControls, APasswordReadsAsStarsAndTakesTypedText) {
    QStringList reported;
    PavuInputField password({.onChanged = [&reported](const QString& t) { reported << t; },
                             .label = QStringLiteral("Password"),
                             .obscureText = true});
    auto* a = a11yTestOf(password.textBox());
    EXPECT_TRUE(a->state().passwordEdit);
    // No accessible name is set in this test; the name comes from the field's label.
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Password"));
    a->setText(QAccessible::Value, QStringLiteral("s3cret"));
    // The handler gets the real text; only what is read back through the interface is masked.
    EXPECT_EQ(reported, QStringList{QStringLiteral("s3cret")});
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("******"));
    // The length is not hidden: six characters typed give six stars and a count of 6.
    EXPECT_EQ(a->textInterface()->characterCount(), 6);
}

TEST_F(AccessibleControls, APlainTextBoxReportsAnEditAsTyped) {
    QLineEdit box;
    QStringList edited;
    // QLineEdit emits textEdited for edits by the user but not for a plain setText(), so a report
    // here shows that the text went in as typing.
    QObject::connect(&box, &QLineEdit::textEdited, [&edited](const QString& t) { edited << t; });
    a11yTestOf(&box)->setText(QAccessible::Value, QStringLiteral("4006381333931"));
    EXPECT_EQ(edited, QStringList{QStringLiteral("4006381333931")});
    EXPECT_EQ(a11yTestOf(&box)->text(QAccessible::Value), QStringLiteral("4006381333931"));
}

}  // namespace

#include "ui_accessibility_test.moc"
