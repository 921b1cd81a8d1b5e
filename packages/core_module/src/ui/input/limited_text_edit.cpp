/*
 * Keeps a plain text field within a character limit on the ways text can enter it. Keys and input
 * method commits that don't fit are refused whole, while pasted or set text is shortened before it
 * is inserted. These paths measure against room() or the limit itself, and cutBack, run on each
 * textChanged, trims what came in past them.
 */
#include "core_module/src/ui/input/limited_text_edit.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_characters.h"
#include "core_module/src/ui/component/toast.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace core_module {

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength) {
    // a form's notes: Tab goes on to the next control, as a keyboard user expects, not into the text
    setTabChangesFocus(true);
    // text set by other ways (the accessibility interface, the base class's setPlainText) is cut back too
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::cutBack);
}

void LimitedTextEdit::setPlainText(const QString& text) {
    const QString kept = cutToCharacters(text, maxLength_);
    // Cutting first means cutBack finds nothing more to remove, so the toast appears once.
    QPlainTextEdit::setPlainText(kept);
    if (kept.size() < text.size()) tellLimit();
}

// The removal fires textChanged and enters this method again, which then returns early because the
// text fits.
void LimitedTextEdit::cutBack() {
    // characterCount counts the closing paragraph separator too; a character is one or two units
    if (document()->characterCount() - 1 <= maxLength_) return;
    // The cheap check above counts UTF-16 units, so it can only overestimate. With a limit of 3,
    // three emoji of two units each make 6 and get this far, but keep is then also 6 and nothing
    // is cut.
    const QString held = toPlainText();
    const qsizetype keep = unitsOfCharacters(held, maxLength_);
    if (keep >= held.size()) return;
    QTextCursor cut(document());
    cut.setPosition(static_cast<int>(keep));
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    tellLimit();
}

// Selected text counts as free because the new text replaces it: with a limit of 10, 10 held and 4
// selected, the room is 4. The lower bound of 0 covers a text that is over the limit for the
// moment.
qsizetype LimitedTextEdit::room() const {
    const qsizetype held = characterCount(toPlainText());
    const qsizetype selected = characterCount(textCursor().selectedText());
    return std::max<qsizetype>(0, maxLength_ - (held - selected));
}

void LimitedTextEdit::tellLimit() const {
    showToast(StringExt::format(S::current().tip_text_too_long(), QString::number(maxLength_)));
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) return;
    const QString pasted = source->text();
    const QString text = cutToCharacters(pasted, room());
    if (text.size() < pasted.size()) tellLimit();
    // When nothing fits, the insertion is skipped.
    if (!text.isEmpty()) textCursor().insertText(text);
    ensureCursorVisible();
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Only keys that bring text are measured; Backspace, Delete and the arrows must still work in
    // a full field.
    const bool adds = !typed.isEmpty() && (typed.front().isPrint() || typed == QStringLiteral("\r") ||
                                           typed == QStringLiteral("\t"));
    // Shortcuts go to the base class even when the field is full, so copy and undo keep working.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (adds && !shortcut && characterCount(typed) > room()) {
        tellLimit();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is measured. An event that just updates the composition has an empty
    // commit string and passes through.
    if (characterCount(event->commitString()) > room()) {
        tellLimit();
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace core_module
