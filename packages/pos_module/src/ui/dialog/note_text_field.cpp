/*
 * Pairs a plain text edit with a counter and enforces the length limit after each change instead
 * of filtering keys, so typing, pasting and the initial text take the same path.
 */
#include "pos_module/src/ui/dialog/note_text_field.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pos_module {

NoteTextField::NoteTextField(QString text, QString hint, QString accessibleName, QWidget* parent)
    : QWidget(parent) {
    auto* column = core_module::columnLayout(this, {}, 4);
    field_ = new QPlainTextEdit;
    field_->setAccessibleName(accessibleName);
    field_->setPlaceholderText(hint);
    field_->setFixedHeight(kLines * field_->fontMetrics().lineSpacing() / 2 + 16);
    field_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 6px; padding: 4px; }")
            .arg(core_module::R::color().moduleGray.name()));
    column->addWidget(field_);
    counter_ = new core_module::TextView(
        QString(), core_module::R::style().bodyMedium.withColor(core_module::R::color().text3));
    counter_->setAlignment(Qt::AlignRight);
    column->addWidget(counter_);
    // Connected before the initial text is set, so that text is limited too; the direct call below
    // fills the counter even if no change was signalled.
    connect(field_, &QPlainTextEdit::textChanged, this, &NoteTextField::keepWithinLength);
    field_->setPlainText(text);
    field_->moveCursor(QTextCursor::End);
    keepWithinLength();
}

QString NoteTextField::text() const {
    return field_->toPlainText();
}

QString NoteTextField::counterText() const {
    return counter_->text();
}

QString NoteTextField::cleanedText(const QString& text) {
    QString cleaned = text;
    // Nothing takes the place of a break: "a\r\nb" becomes "ab".
    cleaned.remove(QLatin1Char('\n'));
    cleaned.remove(QLatin1Char('\r'));
    return cleaned;
}

// Pasted text beyond the limit is cut off; the counter follows the field.
void NoteTextField::keepWithinLength() {
    const QString text = field_->toPlainText();
    // Sizes are in UTF-16 units, so most emoji count as two or more.
    if (text.size() > kMaxLength) {
        // Without the blocker, setPlainText would signal a change and re-enter this method.
        const QSignalBlocker quiet(field_);
        field_->setPlainText(text.left(kMaxLength));
        field_->moveCursor(QTextCursor::End);
    }
    // Reads the field again because the text above may be the uncut one: after a paste of 300 the
    // counter shows 250/250.
    counter_->setText(QStringLiteral("%1/%2").arg(field_->toPlainText().size()).arg(kMaxLength));
}

}  // namespace pos_module
