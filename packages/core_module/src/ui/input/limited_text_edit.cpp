#include "core_module/src/ui/input/limited_text_edit.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/string_ext.h"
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
    // text set by other ways (the accessibility interface, setPlainText) is cut back too
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->characterCount() - 1 <= maxLength_) return;
        QTextCursor cut(document());
        cut.setPosition(maxLength_);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        tellLimit();
    });
}

qsizetype LimitedTextEdit::room() const {
    // characterCount counts the closing paragraph separator too
    const qsizetype held = document()->characterCount() - 1;
    const QTextCursor cursor = textCursor();
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    return std::max<qsizetype>(0, maxLength_ - (held - selected));
}

void LimitedTextEdit::tellLimit() const {
    showToast(StringExt::format(S::current().tip_text_too_long(), QString::number(maxLength_)));
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) return;
    const qsizetype left = room();
    QString text = source->text();
    if (text.size() > left) {
        text.truncate(left);
        // a cut between the halves of a surrogate pair would leave half a character
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
        tellLimit();
    }
    if (!text.isEmpty()) textCursor().insertText(text);
    ensureCursorVisible();
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool adds = !typed.isEmpty() && (typed.front().isPrint() || typed == QStringLiteral("\r") ||
                                           typed == QStringLiteral("\t"));
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (adds && !shortcut && typed.size() > room()) {
        tellLimit();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().size() > room()) {
        tellLimit();
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace core_module
