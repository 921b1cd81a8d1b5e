// Texts of any length on the shared controls: the text view lays a text out once per width and
// shows at most its limit, the limited text field takes at most its length whichever way the text
// comes.
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_characters.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/limited_text_edit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

namespace core_module {
namespace {

QString toastText() {
    auto* label = qobject_cast<QLabel*>(detail::currentToast());
    return label ? label->text() : QString();
}

QString wordsOf(qsizetype size) {
    QString text;
    text.reserve(size);
    while (text.size() < size) text += QStringLiteral("word ");
    text.truncate(size);
    return text;
}

// A goods name wraps before a figure or after its unit, never between the two, at every width from
// the whole name down to its longest part; what is read is the name as it came.
TEST(TextViewLayout, AFigureAndItsUnitStayOnOneLine) {
    for (const char* name : {"Sugar 1 kg #19", "Green tea 500 ml #1", "Cooking oil 2 l #50"}) {
        SCOPED_TRACE(name);
        TextView view(QString::fromUtf8(name), R::style().bodyMedium);
        const QFontMetrics metrics(R::style().bodyMedium.font());
        const int whole = metrics.horizontalAdvance(view.text());
        for (int width = whole; width >= whole / 2; width -= 2) {
            const QStringList lines = view.visibleLines(width);
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                const QString end = lines[i].trimmed(), next = lines[i + 1].trimmed();
                EXPECT_FALSE(!end.isEmpty() && end.back().isDigit() && !next.isEmpty() &&
                             next.front().isLetter())
                    << width << ": " << lines.join(QLatin1Char('|')).toStdString();
            }
        }
        EXPECT_EQ(view.text(), QString::fromUtf8(name));
    }
    EXPECT_EQ(keepFiguresWithUnits(QStringLiteral("Rice 2 kg #98 x 2")),
              QStringLiteral("Rice 2\u00A0kg #98 x 2"));
}

TEST(TextViewLayout, EachWidthIsLaidOutOnceForTheTextStyleAndLineLimit) {
    TextView view(wordsOf(100 * 1024), R::style().bodyMedium);
    const int height = view.heightForWidth(300);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(view.heightForWidth(300), height);
        view.visibleLines(300);
    }
    EXPECT_EQ(view.layoutCount(), 1);
    const QSize hint = view.sizeHint();
    EXPECT_EQ(view.sizeHint(), hint);
    // the widest line once; at its width the line is not broken
    EXPECT_EQ(view.layoutCount(), 2);
    view.heightForWidth(200);
    view.heightForWidth(300);
    EXPECT_EQ(view.layoutCount(), 3);
    view.setText(view.text());  // the same text: nothing to lay out again
    view.heightForWidth(300);
    EXPECT_EQ(view.layoutCount(), 3);
    view.setText(QStringLiteral("short"));
    EXPECT_EQ(view.visibleLines(300), QStringList{QStringLiteral("short")});
    view.setMaxLines(1);
    view.visibleLines(300);
    view.setStyle(R::style().titleMedium);
    view.visibleLines(300);
    EXPECT_EQ(view.layoutCount(), 6);
    view.sizeHint();
    view.visibleLines(400);  // fits: measured, not laid out
    EXPECT_EQ(view.layoutCount(), 7);
}

// Once the size hint has measured the widest line, a width that holds it shows the text on one
// line without breaking it: the same lines as a view that breaks it.
TEST(TextViewLayout, AMeasuredLineThatFitsShowsAsTheBrokenOne) {
    const char* texts[] = {"",
                           "x3",
                           "  spaced  ",
                           "a\nb",
                           "Mango juice from the coast in a glass bottle",
                           "芒果汁 一瓶",
                           "عصير المانجو",
                           "Promoções especiais"};
    for (const char* text : texts) {
        for (const auto& style : {R::style().bodySmall, R::style().titleSmall.bold()}) {
            for (int maxLines : {0, 1}) {
                TextView measured(QString::fromUtf8(text), style);
                TextView broken(QString::fromUtf8(text), style);
                measured.setMaxLines(maxLines);
                broken.setMaxLines(maxLines);
                const int hinted = measured.sizeHint().width();
                for (int width : {1, 30, hinted - 1, hinted, hinted + 1, 400}) {
                    SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
                    EXPECT_EQ(measured.visibleLines(width), broken.visibleLines(width));
                    EXPECT_EQ(measured.heightForWidth(width), broken.heightForWidth(width));
                }
            }
        }
    }
}

TEST(TextViewLayout, AMegabyteTextIsShownCutAtTheLimitWithAnEllipsis) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"words", wordsOf(1 << 20)},
        {"one unbroken line", QString(1 << 20, QLatin1Char('x'))},
        {"lines", QString(QStringLiteral("ab\n")).repeated(1 << 18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextView view(c.text, R::style().bodyMedium);
        const QStringList lines = view.visibleLines(400);
        qsizetype shown = 0;
        for (const auto& line : lines) shown += line.size();
        EXPECT_LE(shown, TextView::kMostShownCharacters + 1);
        EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
        EXPECT_GT(view.sizeHint().height(), 0);
    }
    TextView whole(wordsOf(TextView::kMostShownCharacters), R::style().bodyMedium);
    EXPECT_FALSE(whole.visibleLines(400).last().endsWith(QChar(0x2026)));
}

TEST(LimitedTextEditInput, APasteOfAMegabyteIsCutToTheRoomLeftWithATip) {
    LimitedTextEdit field(100);
    field.show();
    QTest::keyClicks(&field, QStringLiteral("ab"));
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    delete detail::currentToast();
    field.paste();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("ab") + QString(98, QLatin1Char('7')));
    EXPECT_EQ(toastText(), QStringLiteral("This field takes at most 100 characters."));

    // full: a typed key is refused with the tip, a deletion still works
    delete detail::currentToast();
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_EQ(field.toPlainText().size(), 100);
    EXPECT_EQ(toastText(), QStringLiteral("This field takes at most 100 characters."));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_TRUE(field.toPlainText().endsWith(QLatin1Char('x')));
    EXPECT_EQ(field.toPlainText().size(), 100);

    // a selection makes room for what replaces it
    field.selectAll();
    field.paste();
    EXPECT_EQ(field.toPlainText(), QString(100, QLatin1Char('7')));

    // text set another way is cut back too
    field.setPlainText(QString(150, QLatin1Char('y')));
    EXPECT_EQ(field.toPlainText(), QString(100, QLatin1Char('y')));
}

// Four-byte characters (two UTF-16 units each): the limit counts them as one, as the tip says.
TEST(LimitedTextEditInput, FiveHundredFourByteCharactersAreKeptWhole) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString extensionB = QString::fromUcs4(U"\U00020000");
    for (const QString& character : {emoji, extensionB}) {
        LimitedTextEdit field(500);
        field.show();
        QApplication::clipboard()->setText(character.repeated(500));
        field.paste();
        EXPECT_EQ(characterCount(field.toPlainText()), 500);
        EXPECT_EQ(field.toPlainText(), character.repeated(500));

        // past the limit, every way the text comes is cut between characters
        QApplication::clipboard()->setText(character.repeated(2));
        field.paste();
        EXPECT_EQ(field.toPlainText(), character.repeated(500));
        field.setPlainText(QStringLiteral("a") + character.repeated(600));
        EXPECT_EQ(field.toPlainText(), QStringLiteral("a") + character.repeated(499));
        field.QPlainTextEdit::setPlainText(QStringLiteral("ab") + character.repeated(600));
        EXPECT_EQ(field.toPlainText(), QStringLiteral("ab") + character.repeated(498));
        EXPECT_FALSE(field.toPlainText().back().isHighSurrogate());
    }
}

// Set through the field, a megabyte never reaches the layout: the document holds only its cut part.
TEST(LimitedTextEditInput, AMegabyteSetIsCutBeforeItIsLaidOut) {
    LimitedTextEdit field(500);
    field.show();
    int largestChange = 0;
    QObject::connect(field.document(), &QTextDocument::contentsChange, &field,
                     [&](int, int, int added) { largestChange = std::max(largestChange, added); });
    delete detail::currentToast();
    field.setPlainText(QString(1 << 20, QLatin1Char('m')));
    EXPECT_EQ(field.toPlainText(), QString(500, QLatin1Char('m')));
    EXPECT_LE(largestChange, 501);
    EXPECT_EQ(toastText(), QStringLiteral("This field takes at most 500 characters."));
}

TEST(TextCharacters, CountsAndCutsByCharacter) {
    const QString pair = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(characterCount(QStringLiteral("ab") + pair), 3);
    EXPECT_EQ(cutToCharacters(pair + pair + pair, 2), pair + pair);
    EXPECT_EQ(cutToCharacters(QStringLiteral("a") + pair, 1), QStringLiteral("a"));
    EXPECT_EQ(cutToCharacters(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(unitsOfCharacters(pair + QStringLiteral("x"), 1), 2);
    const struct {
        QString text;
        bool visible;
    } cases[] = {
        {QStringLiteral("Ana"), true},
        {pair, true},
        {QStringLiteral("\u0301\u0302\u200d"), false},              // combining marks, a joiner
        {QStringLiteral(" \t\u00a0\u2028"), false},                 // blanks
        {QStringLiteral("\u200e\u202e\u2066\u061c\ufeff"), false},  // direction and format marks
        {QStringLiteral("\x01\x7f\u0085"), false},                  // controls
        {QStringLiteral("\u0301-"), true},
    };
    for (const auto& c : cases) EXPECT_EQ(hasVisibleCharacter(c.text), c.visible) << c.text.toStdString();
}

}  // namespace
}  // namespace core_module
