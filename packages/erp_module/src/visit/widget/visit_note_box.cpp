/*
 * Builds a bordered note box around a frameless text editor and holds typing to an optional limit.
 * The outer widget draws the border and the background, while the editor inside is transparent.
 * The box installs itself as the editor's event filter and so sees each key press before the
 * editor does.
 */
#include "erp_module/src/visit/widget/visit_note_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kVisitNoteBoxPadding = 8;

}  // namespace

VisitNoteBox::VisitNoteBox(Params params, QWidget* parent) : QWidget(parent), typedLimit_(params.typedLimit) {
    setObjectName(QStringLiteral("visitNoteBox"));
    // A QWidget subclass does not paint a stylesheet's border and background without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#visitNoteBox { border: 1px solid #D0D5DD; border-radius: 6px; background: %1; }")
            .arg(params.enabled ? QStringLiteral("white") : QStringLiteral("#F6F6F6")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kVisitNoteBoxPadding, kVisitNoteBoxPadding / 2, kVisitNoteBoxPadding,
                               kVisitNoteBoxPadding / 2);
    field_ = new QPlainTextEdit(params.text);
    field_->setFrameShape(QFrame::NoFrame);
    field_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    field_->setPlaceholderText(params.hint);
    field_->setReadOnly(!params.enabled);
    // Tab moves on to the next field instead of putting a tab character into the note.
    field_->setTabChangesFocus(true);
    field_->setAccessibleName(params.accessibleName);
    field_->moveCursor(QTextCursor::End);  // a saved note is gone on with, not typed before
    field_->installEventFilter(this);
    const QFontMetrics metrics(field_->font());
    // The editor's own margins are added so that whole lines fit. With a line spacing of 16, 4
    // lines, a document margin of 4 and no contents margins, the height is 64 + 8 = 72; longer
    // notes scroll.
    const int margins = int(field_->document()->documentMargin() * 2) + field_->contentsMargins().top() +
                        field_->contentsMargins().bottom();
    field_->setFixedHeight(metrics.lineSpacing() * params.lines + margins);
    column->addWidget(field_);
}

bool VisitNoteBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && typedLimit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Backspace, arrow keys and shortcuts such as paste carry no printable character, so they
        // pass even when the box is full.
        const bool types = !key->text().isEmpty() && key->text().at(0).isPrint();
        // With a limit of 100, a key is dropped at 100 characters and passes at 99. With a
        // selection it passes in any case, because the typed character replaces the selected text.
        if (types && !field_->textCursor().hasSelection() && field_->toPlainText().size() >= *typedLimit_)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace erp_module
