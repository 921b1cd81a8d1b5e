/*
 * Drives PavuInputField and PrimaryTextField as real widgets and checks which text they show,
 * which callbacks run and how they look. The behaviour tests build a FieldWindow, which puts the
 * field in an active window beside a plain line edit, so that focus can move in and out and
 * callbacks land in its counters. They then act through the text box or its buttons, or call
 * rebuild with new parameters, and read the state straight away. The look tests compare outline,
 * fill and text colours, padding and sizes.
 */
#include "core_module/src/design/r.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/primary_text_field.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

using namespace core_module;

namespace {

// Two decimals with a thousands comma, standing in for the money formatter.
QString money(const QString& raw) {
    // An empty string counts as 0, so an empty field shows 0.00, while 1234.5 becomes 1,234.50.
    const double v = raw.isEmpty() ? 0 : raw.toDouble();
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

// The callbacks capture this, so the object has to stay where it was built; its QWidget member
// already rules out copying. The window owns other and field as child widgets, so neither is
// deleted by hand.
struct FieldWindow {
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    std::vector<QString> changed;
    int cleared = 0, tapped = 0;
    PavuInputField* field = nullptr;

    explicit FieldWindow(PavuInputField::Params params) {
        // Replaces any onChanged and onClear the caller set; the other parameters pass through as
        // given.
        params.onChanged = [this](const QString& t) { changed.push_back(t); };
        params.onClear = [this] { ++cleared; };
        field = new PavuInputField(std::move(params), &window);
        field->setGeometry(0, 40, 300, 60);
        other->setGeometry(0, 0, 100, 30);
        window.resize(300, 120);
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus while its window is active, so this wait comes before
        // the first setFocus. Focus then goes to other, which makes each test start with the field
        // unfocused.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    QString shown() const { return field->textBox()->text(); }
};

TEST(PavuInputFieldFocus, ShowsFormattedTextWithoutFocusAndRawTextWithIt) {
    struct Case {
        const char* value;
        const char* unfocused;
        const char* focused;
    };
    // The second case covers an empty value: 0.00 must give way to an empty box on focus, not to a
    // zero the user has to delete.
    const Case cases[] = {{"1234.5", "1,234.50", "1234.5"}, {"", "0.00", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        FieldWindow w({.value = QString(c.value), .formatter = money});
        EXPECT_EQ(w.shown(), c.unfocused);
        w.field->textBox()->setFocus();
        EXPECT_EQ(w.shown(), c.focused);
        w.other->setFocus();
        EXPECT_EQ(w.shown(), c.unfocused);
        // The swap is for display: text() stays raw and onChanged stays silent, otherwise leaving
        // the field would report 1,234.50 as an edit.
        EXPECT_EQ(w.field->text(), c.value);
        EXPECT_TRUE(w.changed.empty());
    }
}

TEST(PavuInputFieldFocus, TypingReportsRawTextAndFocusWithoutFormatterKeepsTheCaret) {
    FieldWindow w({.formatter = money});
    w.field->textBox()->setFocus();
    QTest::keyClicks(w.field->textBox(), "12.5");
    EXPECT_EQ(w.changed.back(), "12.5");
    w.other->setFocus();
    EXPECT_EQ(w.shown(), "12.50");

    // Without a formatter there is no other text to show on a focus change. Setting the same text
    // again would send the caret from 1 to the end.
    FieldWindow plain({.value = QStringLiteral("abc")});
    plain.field->textBox()->setFocus();
    plain.field->textBox()->setCursorPosition(1);
    plain.other->setFocus();
    plain.field->textBox()->setFocus();
    EXPECT_EQ(plain.field->textBox()->cursorPosition(), 1);
}

TEST(PavuInputFieldClear, TheClearButtonCallsOnlyItsClearAction) {
    FieldWindow w({.showClear = true});
    // The button exists while there is text, so it is asked for again after typing and checked
    // before the click.
    EXPECT_EQ(w.field->clearButton(), nullptr);
    w.field->textBox()->setFocus();
    QTest::keyClicks(w.field->textBox(), "ab");
    ASSERT_NE(w.field->clearButton(), nullptr);
    // Counted after typing, because the keys report changes themselves. The click empties the
    // text, yet it must add nothing to this list.
    const auto reported = w.changed.size();
    QTest::mouseClick(w.field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(w.cleared, 1);
    EXPECT_EQ(w.changed.size(), reported);
    EXPECT_EQ(w.field->text(), QString());
    EXPECT_EQ(w.shown(), QString());
    EXPECT_EQ(w.field->clearButton(), nullptr);
}

TEST(PavuInputFieldRebuild, AnEchoKeepsTheCaretAndANewValueReplacesTheText) {
    FieldWindow w({});
    w.field->textBox()->setFocus();
    QTest::keyClicks(w.field->textBox(), "abc");
    w.field->textBox()->setCursorPosition(1);
    // The value equals the typed text, as when a caller hands back what onChanged gave it.
    // Rewriting it would throw the caret to 3, in the middle of the user's editing.
    w.field->rebuild({.value = QStringLiteral("abc")});
    EXPECT_EQ(w.field->textBox()->cursorPosition(), 1);
    w.field->rebuild({.value = QStringLiteral("xyz1")});
    EXPECT_EQ(w.shown(), "xyz1");
    // A value that differs is written into the box, and the caret lands behind its four
    // characters.
    EXPECT_EQ(w.field->textBox()->cursorPosition(), 4);
}

TEST(PavuInputFieldRebuild, TurningReadOnlyOnDropsTheFocus) {
    FieldWindow w({});
    w.field->textBox()->setFocus();
    ASSERT_TRUE(w.field->textBox()->hasFocus());
    // Focus already held has to be given up, and the NoFocus policy then keeps a click or Tab from
    // bringing it back.
    w.field->rebuild({.readOnly = true});
    EXPECT_FALSE(w.field->textBox()->hasFocus());
    EXPECT_EQ(w.field->textBox()->focusPolicy(), Qt::NoFocus);
}

TEST(PavuInputFieldSecret, StartsHiddenAndTheEyeShowsTheText) {
    FieldWindow w({.value = QStringLiteral("secret"), .obscureText = true});
    EXPECT_TRUE(w.field->isObscured());
    EXPECT_EQ(w.field->textBox()->echoMode(), QLineEdit::Password);
    ASSERT_NE(w.field->eyeButton(), nullptr);
    // One click has to change both the field's own flag and the echo mode of the box; if they
    // parted, the field would claim to be hidden while showing the text.
    QTest::mouseClick(w.field->eyeButton(), Qt::LeftButton);
    EXPECT_FALSE(w.field->isObscured());
    EXPECT_EQ(w.field->textBox()->echoMode(), QLineEdit::Normal);
}

TEST(PavuInputFieldTap, ADisabledFieldStillAnswersTaps) {
    FieldWindow w({.enabled = false});
    int taps = 0;
    // These parameters are a fresh set, so enabled is given again; left out, it would take its
    // default.
    w.field->rebuild({.enabled = false, .onTap = [&] { ++taps; }});
    QTest::mouseClick(w.field->textBox(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(PavuInputFieldLook, TheOutlineTakesTheThemeColourOnFocus) {
    FieldWindow w({.height = 40});
    // The value is packed as alpha, red, green, blue, so the leading FF demands a fully opaque
    // outline.
    EXPECT_EQ(w.field->outlineColor().rgba(), 0xFFD1D1D1u);
    w.field->textBox()->setFocus();
    EXPECT_EQ(w.field->outlineColor(), R::colorThemeExtension().colors->theme);
    FieldWindow none({.borderColor = QColor(Qt::transparent)});
    EXPECT_EQ(none.field->outlineColor().alpha(), 0);
}

// What a person presses is the text line: it fills the frame drawn round it, a finger high at least,
// with or without a label, at the frame's own height or at the one its padding gives.
TEST(PavuInputFieldLook, TheTextLineFillsItsFrameAndIsAFingerHigh) {
    // Cases that name no height leave the optional empty, and the exact frame height is checked
    // just for the others.
    const struct {
        const char* what;
        PavuInputField::Params params;
    } cases[] = {
        {"padded", {}},
        {"with a label", {.label = QStringLiteral("Amount")}},
        {"forty high", {.height = 40}},
        {"forty-eight high", {.height = 48}},
        {"with a clear button", {.value = QStringLiteral("12"), .showClear = true, .height = 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* field = new PavuInputField(c.params, &window);
        window.resize(300, 120);
        // Uses the height the field asks for, so the measured frame is neither stretched nor
        // squeezed by the test.
        field->setGeometry(0, 0, 300, field->sizeHint().height());
        window.show();
        // Lets pending show and layout events run, since sizes read before them could be out of
        // date.
        QCoreApplication::processEvents();
        QWidget* line = field->textBox();
        const QRect frame = line->parentWidget()->geometry();
        EXPECT_GE(line->height(), 40);
        EXPECT_GE(line->width(), 40);
        EXPECT_EQ(line->height(), frame.height());
        if (c.params.height) {
            EXPECT_EQ(frame.height(), *c.params.height);
        }
    }
}

TEST(PrimaryTextFieldLook, CentresOneLineAndUsesItsOwnColours) {
    // The red of the style must lose to the field's own colour, both in textColor() and in the
    // palette.
    PrimaryTextField field({.textStyle = R::style().bodyMedium.withColor(Qt::red)});
    // At a height of 40, 13 above and 13 below leave 14 for the text line. With no height given,
    // the vertical padding is 8.
    EXPECT_EQ(field.contentPaddingFor(40), QMargins(2, 13, 2, 13));
    EXPECT_EQ(field.contentPaddingFor(std::nullopt), QMargins(2, 8, 2, 8));
    EXPECT_EQ(field.textColor(), R::color().text1);
    EXPECT_EQ(field.palette().color(QPalette::Text), R::color().text1);
    PrimaryTextField disabled({.enable = false});
    EXPECT_EQ(disabled.fillColor(), R::color().backgroundGray);
    EXPECT_EQ(disabled.textColor(), R::color().text3);
    // showBorder wins over borderColor: the red outline ends up with alpha 0.
    PrimaryTextField borderless({.borderColor = QColor(Qt::red), .showBorder = false});
    EXPECT_EQ(borderless.outlineColor().alpha(), 0);
}

}  // namespace
