/*
 * Edits a list of serials inside a text box, where each serial is one placeholder character drawn
 * as a pill, and the text after the pills is input not yet committed. The working rule is that
 * serials_ and the document agree: placeholder i is serial i, all placeholders lead, and
 * shownText_ holds the text as last settled. User edits arrive through the document's change
 * signal, are mended back to that shape, and removed serials are then reported through callbacks.
 * Programmatic changes rebuild the document with mending_ set, so they don't re-enter the mending.
 * The remove icons are separate widgets, repositioned whenever layout, size or scrolling changes.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_chip.h"

#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace erp_module {

namespace {

// These spaces are used in three places that must agree: the measured size of a chip, its painting
// and the placing of its remove control.
constexpr qreal kSerialChipSide = 8;      // inner space at the sides
constexpr qreal kSerialChipVertical = 4;  // inner space above and below
constexpr qreal kSerialChipGap = 4;       // between the text and the icon
constexpr qreal kSerialChipOuter = 2;     // above and below the pill
// Counted as part of the object's own width, so neighbouring chips stay apart without any space
// character in the text, which would break the placeholder-to-serial numbering.
constexpr qreal kSerialChipAfter = 8;     // after the pill
constexpr int kSerialChipToolTipLength = 16;
constexpr int kSerialFieldMinHeight = 80;

bool serialChipIsLineFeed(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The object type makes the document layout ask the chip handler for size and painting. The serial
// travels in the format, so the handler needs no index and mendEdit can read back which chips
// survived an edit.
QTextCharFormat serialChipFormat(const QString& serial) {
    QTextCharFormat format;
    format.setObjectType(TransferStockSerialChipObject::kObjectType);
    format.setProperty(TransferStockSerialChipObject::kSerialProperty, serial);
    return format;
}

// Each replacement is one character for one, so positions in the result still match positions in
// the document.
QString serialChipPlainText(QString text) {
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

}  // namespace

// Breaks on line ends, tabs and runs of ASCII or full-width commas and semicolons; spaces inside a
// piece are kept. "A1, A2;;B 3" gives "A1", "A2" and "B 3". Text of delimiters and blanks alone
// gives an empty list.
QStringList splitSerialText(const QString& text) {
    static const QRegularExpression delimiter(QStringLiteral("\r\n|\r|\n|\t|[,;\uFF0C\uFF1B]+"));
    QStringList pieces;
    for (const auto& piece : text.split(delimiter)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) pieces << trimmed;
    }
    return pieces;
}

// Adds the new pieces to the end of the current list in typed order, comparing exactly, case
// included. With current A, B and pending "B,C,C" the result is A, B, C. The serials are filled in
// only for the appended outcome.
SerialCommit commitSerialText(const QString& pending, const QStringList& current) {
    const QStringList pieces = splitSerialText(pending);
    if (pieces.isEmpty()) return {};
    // Grows along with the result, so a piece repeated within the pending text is dropped as well
    // as one already in the list.
    QSet<QString> held(current.begin(), current.end());
    QStringList serials = current;
    for (const auto& piece : pieces) {
        if (held.contains(piece)) continue;
        held.insert(piece);
        serials << piece;
    }
    // The list only ever grows here, so an equal size means that every piece was a duplicate.
    if (serials.size() == current.size()) return {.outcome = SerialCommit::Outcome::duplicatesOnly};
    return {.outcome = SerialCommit::Outcome::appended, .serials = std::move(serials)};
}

// How many serials the quantity still lacks: quantity 5 with 3 serials gives 2, and 3 with 5 gives
// 0 rather than a negative number.
int64_t serialPendingCount(const core_module::QuantityElement& quantity, qsizetype serialCount) {
    return std::max<int64_t>(0, quantity.toInt() - static_cast<int64_t>(serialCount));
}

// Decided by length alone, not by whether the chip was really cut: 15 characters give an empty
// string, which callers take as no tip, and 16 give the whole serial.
QString serialChipToolTip(const QString& serial) {
    return serial.size() >= kSerialChipToolTipLength ? serial : QString();
}

// --- the chip

bool TransferStockSerialChipObject::setMaxWidth(qreal width) {
    // The result tells the caller whether a new layout is needed. Reporting true for an unchanged
    // width would make placeRemoveControls dirty the document on each call. Cached sizes depend on
    // the width, so they go with it.
    if (width == maxWidth_) return false;
    maxWidth_ = width;
    sizes_.clear();
    return true;
}

// Gives one line when the serial fits, otherwise two. The width left for text is the maximum less
// the side spaces, gap, icon and trailing space, kept at 1 or more.
QStringList TransferStockSerialChipObject::linesOf(const QString& serial, const QFont& font) const {
    const QFontMetricsF metrics(font);
    const qreal width =
        std::max<qreal>(1, maxWidth_ - 2 * kSerialChipSide - kSerialChipGap - kIconSize - kSerialChipAfter);
    if (metrics.horizontalAdvance(serial) <= width) return {serial};
    // the longest head that fits the first line, the rest cut on the second
    qsizetype low = 1;
    // Binary search on the head's length. It starts from 1, so the first line is not empty even
    // when no character fits. The middle rounds up because low = middle must advance: with low 1
    // and high 2, rounding down would give 1 again and never end.
    qsizetype high = serial.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(serial.left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return {serial.left(low), metrics.elidedText(serial.mid(low), Qt::ElideRight, width)};
}

// The cache is keyed by serial alone, so it holds for one font and one maximum width; a new font
// empties it here and a new width in setMaxWidth.
QSizeF TransferStockSerialChipObject::chipSize(const QString& serial, const QFont& font) const {
    if (font != sizesFont_) {
        sizes_.clear();
        sizesFont_ = font;
    }
    if (const auto found = sizes_.constFind(serial); found != sizes_.constEnd()) return *found;
    const QFontMetricsF metrics(font);
    const QStringList lines = linesOf(serial, font);
    qreal textWidth = 0;
    for (const auto& line : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const qreal textHeight = std::max<qreal>(kIconSize, metrics.height() * lines.size());
    // The size covers the pill plus the space after it and the space above and below. drawObject,
    // placeRemoveControls and chipRect count on this and take those margins off again or include
    // them knowingly.
    const QSizeF size(2 * kSerialChipSide + textWidth + kSerialChipGap + kIconSize + kSerialChipAfter,
                      textHeight + 2 * kSerialChipVertical + 2 * kSerialChipOuter);
    sizes_.insert(serial, size);
    return size;
}

// The position is ignored because the format names the serial. Measuring with the document's
// default font matches drawObject, which paints with the same one.
QSizeF TransferStockSerialChipObject::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    return chipSize(format.property(kSerialProperty).toString(), doc->defaultFont());
}

// Paints the pill and its text but not the icon: that space stays empty for the remove control
// laid over it.
void TransferStockSerialChipObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                                               const QTextFormat& format) {
    const QString serial = format.property(kSerialProperty).toString();
    const QRectF pill = rect.adjusted(0, kSerialChipOuter, -kSerialChipAfter, -kSerialChipOuter);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(core_module::R::color().backgroundGray);
    const qreal radius = std::min<qreal>(100, pill.height() / 2);
    painter->drawRoundedRect(pill, radius, radius);
    painter->setPen(core_module::R::color().text1);
    painter->setFont(doc->defaultFont());
    const QFontMetricsF metrics(doc->defaultFont());
    const QStringList lines = linesOf(serial, doc->defaultFont());
    const qreal textTop = pill.center().y() - metrics.height() * lines.size() / 2;
    for (int line = 0; line < lines.size(); ++line)
        painter->drawText(
            QPointF(pill.left() + kSerialChipSide, textTop + metrics.ascent() + line * metrics.height()),
            lines[line]);
    painter->restore();
}

// --- the field

TransferStockSerialNumbersField::TransferStockSerialNumbersField(const QStringList& serials,
                                                                 Callbacks callbacks, QWidget* parent)
    : QTextEdit(parent), callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("transferSerialInput"));
    setAccessibleName(erp_module::ErpTexts().serial_number());
    setPlaceholderText(erp_module::ErpTexts().please_enter());
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    // Tab leaves the field instead of being typed. Pasted tabs still come in and act as delimiters
    // on commit.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // showSerials rebuilds the whole document, so recorded undo steps would not correspond to
    // edits the user made, and replaying them could split the text from serials_.
    document()->setUndoRedoEnabled(false);
    chips_ = new TransferStockSerialChipObject(this);
    // Must come before the first showSerials: without a handler the layout has no size or painting
    // for the placeholder characters.
    document()->documentLayout()->registerHandler(TransferStockSerialChipObject::kObjectType, chips_);
    connect(document(), &QTextDocument::contentsChange, this,
            &TransferStockSerialNumbersField::onContentsChange);
    // The field doesn't scroll by bars but grows with its content, so each change of the
    // document's size sets a new fixed height and moves the controls to the chips' new places.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        updateGeometry();
        setFixedHeight(sizeHint().height());
        placeRemoveControls();
    });
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
        // typed text after a chip must not take the chip's format
        if (format.objectType() != QTextFormat::NoObject) setCurrentCharFormat(QTextCharFormat());
    });
    showSerials(serials, QString());
    // no selection yet: the caret goes to the end when the input gains focus
    setTextCursor(QTextCursor(document()));
}

TransferStockSerialNumbersField::~TransferStockSerialNumbersField() {
    // The base class destroys the document after this class's members are gone, so its signals are
    // cut first; a late contentsChange would otherwise use destroyed fields.
    disconnect(document(), nullptr, this, nullptr);
}

// Counts the serials, not the characters in the document. During an edit the two may differ, and
// mendEdit needs the number from before the edit.
int TransferStockSerialNumbersField::placeholderCount() const {
    return static_cast<int>(serials_.size());
}

// Skips only the leading placeholders: two chips followed by "C3" give "C3". Line separators come
// out as plain line feeds.
QString TransferStockSerialNumbersField::pendingText() const {
    const QString text = serialChipPlainText(toPlainText());
    qsizetype first = 0;
    while (first < text.size() && text[first] == QChar(kSerialPlaceholder)) ++first;
    return text.mid(first);
}

// Rebuilds the document from a list and pending text, and leaves the caret to the caller. It
// reports nothing to the callbacks, so callers that removed a serial must do that themselves.
void TransferStockSerialNumbersField::showSerials(const QStringList& serials, const QString& pending) {
    mending_ = true;
    // Set before the document is touched, because layout signals during the rebuild can run
    // placeRemoveControls, which reads serials_.
    serials_ = serials;
    document()->clear();
    QTextCursor cursor(document());
    // Clearing the document drops the block format too, so the line height is set again on each
    // rebuild.
    QTextBlockFormat block;
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    // Groups the insertions into one edit, so that the layout handles them together rather than
    // chip by chip.
    cursor.beginEditBlock();
    const QString placeholder(1, QChar(kSerialPlaceholder));
    for (const auto& serial : serials) cursor.insertText(placeholder, serialChipFormat(serial));
    if (!pending.isEmpty()) cursor.insertText(pending, QTextCharFormat());
    cursor.endEditBlock();
    setCurrentCharFormat(QTextCharFormat());
    mending_ = false;
    // The baseline against which the next user edit is compared; a stale value would make mendEdit
    // map removed positions to the wrong serials.
    shownText_ = serialChipPlainText(toPlainText());
    placeRemoveControls();
}

void TransferStockSerialNumbersField::moveCaretToEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    setCurrentCharFormat(QTextCharFormat());
}

// Returns the whole new list when something was added and nullopt otherwise. Duplicates are judged
// against the caller's list. Text with no pieces, such as a lone comma, stays in the field, while
// pending text made only of duplicates is cleared.
std::optional<QStringList> TransferStockSerialNumbersField::commitPending(const QStringList& current) {
    const auto commit = commitSerialText(pendingText(), current);
    switch (commit.outcome) {
        case SerialCommit::Outcome::nothingToCommit:
            return std::nullopt;
        case SerialCommit::Outcome::duplicatesOnly:
            showSerials(serials_, QString());
            moveCaretToEnd();
            return std::nullopt;
        case SerialCommit::Outcome::appended:
            showSerials(commit.serials, QString());
            moveCaretToEnd();
            return commit.serials;
    }
    return std::nullopt;
}

// Nullopt with a selection, at the start or when the character before the caret is ordinary text.
// With two chips and the caret at 2, the result is 1.
std::optional<int> TransferStockSerialNumbersField::serialIndexBeforeCaret() const {
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) return std::nullopt;
    const int caret = cursor.position();
    // The character count includes the document's closing paragraph separator, so the last caret
    // position is one less.
    if (caret < 1 || caret > document()->characterCount() - 1) return std::nullopt;
    if (document()->characterAt(caret - 1) != QChar(kSerialPlaceholder)) return std::nullopt;
    // placeholders lead the text, so the one before the caret is serial caret - 1
    const int index = caret - 1;
    if (index >= serials_.size()) return std::nullopt;
    return index;
}

// False means nothing was deleted, which lets the key handler pass Backspace on as ordinary text
// editing.
bool TransferStockSerialNumbersField::deleteSerialBeforeCaret() {
    const auto index = serialIndexBeforeCaret();
    if (!index) return false;
    removeSerialAt(*index);
    return true;
}

// Keeps the pending text and ignores an index out of range. The field is updated before the
// callback, so a caller that answers by syncing the shortened list finds it already equal.
void TransferStockSerialNumbersField::removeSerialAt(int index) {
    if (index < 0 || index >= serials_.size()) return;
    QStringList serials = serials_;
    serials.removeAt(index);
    showSerials(serials, pendingText());
    moveCaretToEnd();
    if (callbacks_.onRemove) callbacks_.onRemove(index);
}

// The index list must be ascending: for 0 and 2 the calls are 2, then 0. Called the other way,
// removing 0 would shift the serial at 2 down to 1.
void TransferStockSerialNumbersField::removeWithCallback(const std::vector<int>& indexes) {
    // from the last, so each index still names its serial in the caller's list
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        if (callbacks_.onRemove) callbacks_.onRemove(*it);
}

void TransferStockSerialNumbersField::syncSerials(const QStringList& serials) {
    // An unchanged list must leave the document alone; a rebuild would move the caret to the end
    // while the user is typing.
    if (serials == serials_) return;
    showSerials(serials, pendingText());
    moveCaretToEnd();
}

// Entry point for edits made by the user. The field's own rebuilds are skipped through mending_,
// and changes of format alone are skipped since the text still equals the last settled one.
void TransferStockSerialNumbersField::onContentsChange(int position, int removed, int added) {
    if (mending_) return;
    if (removed == added && serialChipPlainText(toPlainText()) == shownText_) return;  // a format change
    mendEdit(position, removed, added);
    const QString pending = pendingText();
    // Return and Enter are taken in keyPressEvent, so line feeds found here came in another way,
    // such as a paste. They count as a submit.
    if (std::any_of(pending.begin(), pending.end(), serialChipIsLineFeed) && callbacks_.onSubmit) {
        // the commit runs once the edit is over
        QTimer::singleShot(0, this, [this] {
            if (callbacks_.onSubmit) callbacks_.onSubmit();
        });
    }
}

// Keeps the text to placeholders then pending input: placeholders the edit removed remove their
// serials (one or a whole selection), text typed or pasted among the chips goes after the pending
// input, and object characters that carry no serial are dropped.
void TransferStockSerialNumbersField::mendEdit(int position, int removed, int added) {
    // The reported position and removed count refer to this old text, and serials_ still matches
    // it, so removed positions below the old count are serial indexes.
    const QString before = shownText_;
    const QString after = serialChipPlainText(toPlainText());
    const int count = placeholderCount();

    // what the document shows now: its chips and the rest, in order
    QStringList present;
    QString shownRest;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Blocks are joined by a line feed, as in the plain text, so that the two can be compared
        // at the end.
        if (block != document()->begin()) shownRest += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool chip =
                fragment.charFormat().objectType() == TransferStockSerialChipObject::kObjectType;
            const QString serial =
                fragment.charFormat().property(TransferStockSerialChipObject::kSerialProperty).toString();
            // Works by character because neighbouring chips with equal formats may share one
            // fragment; each placeholder then still counts as one chip.
            for (const QChar c : fragment.text()) {
                if (c != QChar(kSerialPlaceholder))
                    shownRest += c;
                else if (chip)
                    present << serial;
            }
        }
    }

    std::vector<int> removedSerials;
    // Clamped to the old text because the reported range can reach past it. With chips A, B, C and
    // pending "D", deleting B and C reports position 1 and 2 removed, so the end is 3, indexes 1
    // and 2 are removed and A is kept.
    const int removedEnd = std::min<int>(position + removed, static_cast<int>(before.size()));
    for (int at = position; at < removedEnd && at < count; ++at) removedSerials.push_back(at);
    QStringList kept = serials_;
    for (auto it = removedSerials.rbegin(); it != removedSerials.rend(); ++it) kept.removeAt(*it);

    QString pending = shownRest;
    if (kept != present) {
        // an edit the reported range does not explain: the chips still shown are the list
        removedSerials.clear();
        // Walks both lists in step, matching each shown chip to the earliest serial left. Serials
        // A, B, C with A and C shown give removed index 1.
        for (int index = 0, next = 0; index < serials_.size(); ++index) {
            if (next < present.size() && present[next] == serials_[index])
                ++next;
            else
                removedSerials.push_back(index);
        }
        kept = present;
    } else if (position < count) {
        // the old pending input less what the edit cut from it, then what was typed among the chips
        QString oldPending = before.mid(count);
        const int cutFrom = std::max(position, count) - count;
        const int cutTo = std::max(removedEnd, count) - count;
        oldPending.remove(cutFrom, cutTo - cutFrom);
        QString typed = after.mid(position, added);
        typed.remove(QChar(kSerialPlaceholder));
        pending = oldPending + typed;
    }
    const bool consistent = after == QString(kept.size(), QChar(kSerialPlaceholder)) + pending;
    serials_ = kept;
    // Ordinary typing after the chips already has the right shape, so the document is not rebuilt
    // and the caret stays where it is. Only the baseline moves on.
    if (!consistent || !removedSerials.empty()) {
        showSerials(kept, pending);
        moveCaretToEnd();
    } else {
        shownText_ = after;
    }
    // Comes last, when serials_ and the document agree again, because a callback may call back
    // into this field.
    removeWithCallback(removedSerials);
}

// --- events

void TransferStockSerialNumbersField::keyPressEvent(QKeyEvent* event) {
    // A single press removes the whole chip here. Repeats of a held key go to QTextEdit, whose
    // deletion of the placeholder is turned into a removal by mendEdit.
    if (event->key() == Qt::Key_Backspace && !event->isAutoRepeat() && deleteSerialBeforeCaret()) {
        setFocus();
        event->accept();
        return;
    }
    // Taken before QTextEdit sees it, so the key submits and adds no line to the text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (callbacks_.onSubmit) callbacks_.onSubmit();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TransferStockSerialNumbersField::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    caretToEndAfterFrame();
    if (callbacks_.onFocusChange) callbacks_.onFocusChange(true);
}

void TransferStockSerialNumbersField::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    // The field still counts as being edited while its popup is open, so no loss of focus is
    // reported.
    if (event->reason() == Qt::PopupFocusReason) return;  // its own context menu
    if (callbacks_.onFocusChange) callbacks_.onFocusChange(false);
}

void TransferStockSerialNumbersField::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    caretToEndAfterFrame();
}

// Waits for the event loop because Qt may still place the caret while handling the click or focus
// change. The conditions are checked again then, since focus may have moved. A selection made with
// the mouse is dropped on release.
void TransferStockSerialNumbersField::caretToEndAfterFrame() {
    QTimer::singleShot(0, this, [this] {
        const QTextCursor cursor = textCursor();
        const int end = document()->characterCount() - 1;
        if (hasFocus() && (cursor.hasSelection() || cursor.position() != end)) moveCaretToEnd();
    });
}

void TransferStockSerialNumbersField::inputMethodEvent(QInputMethodEvent* event) {
    // a composing region is shown without an underline
    QList<QInputMethodEvent::Attribute> attributes;
    for (auto attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::TextFormat) {
            QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            format.setUnderlineStyle(QTextCharFormat::NoUnderline);
            attribute.value = QVariant::fromValue(QTextFormat(format));
        }
        attributes << attribute;
    }
    // The event's attributes cannot be changed in place, so a copy is sent on. It needs the commit
    // string and replacement range too, or composed text would be lost, and its accepted state is
    // handed back to the original.
    QInputMethodEvent plain(event->preeditString(), attributes);
    plain.setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&plain);
    event->setAccepted(plain.isAccepted());
}

void TransferStockSerialNumbersField::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    QString text = source->text();
    // A pasted placeholder character would look like a chip with no serial behind it. The empty
    // format on insertion likewise keeps the text from taking a chip's format.
    text.remove(QChar(kSerialPlaceholder));
    textCursor().insertText(text, QTextCharFormat());
}

// Chips A and B with "x" after them copy as A, B and x on three lines, which splitSerialText
// separates again when pasted and committed.
QMimeData* TransferStockSerialNumbersField::createMimeDataFromSelection() const {
    // a chip copies as its serial, one a line
    const QTextCursor cursor = textCursor();
    QString text;
    for (int at = cursor.selectionStart(); at < cursor.selectionEnd(); ++at) {
        const QChar c = document()->characterAt(at);
        // Placeholders lead the text, so the position is also the serial's index.
        if (c == QChar(kSerialPlaceholder) && at < serials_.size())
            text += serials_[at] + u'\n';
        else
            text += serialChipIsLineFeed(c) ? QChar(u'\n') : c;
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

bool TransferStockSerialNumbersField::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The event was sent to the viewport, so its position is already in the coordinates that
        // chipRect uses.
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

void TransferStockSerialNumbersField::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    placeRemoveControls();
}

void TransferStockSerialNumbersField::scrollContentsBy(int dx, int dy) {
    QTextEdit::scrollContentsBy(dx, dy);
    placeRemoveControls();
}

// Rounded up so the last line is not cut, and at least 80. The constructor's size handler uses
// this as the fixed height.
QSize TransferStockSerialNumbersField::sizeHint() const {
    const int height = static_cast<int>(std::ceil(document()->size().height())) + 2 * frameWidth();
    return {QTextEdit::sizeHint().width(), std::max(kSerialFieldMinHeight, height)};
}

QSize TransferStockSerialNumbersField::minimumSizeHint() const {
    return {64, kSerialFieldMinHeight};
}

// --- chips in the layout

QRectF TransferStockSerialNumbersField::chipRect(int index) const {
    if (index < 0 || index >= serials_.size()) return {};
    const QTextBlock block = document()->findBlock(index);
    const QTextLayout* layout = block.layout();
    if (!layout) return {};
    const int inBlock = index - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid()) return {};
    // The cast only serves the handler's signature; measuring reads the document's default font
    // and changes nothing in it.
    const QSizeF size = chips_->intrinsicSize(const_cast<QTextDocument*>(document()), index,
                                              serialChipFormat(serials_[index]));
    const QPointF origin = document()->documentLayout()->blockBoundingRect(block).topLeft();
    const qreal left = origin.x() + line.cursorToX(inBlock);
    // An inline object stands on the baseline, so its top is the baseline less its height: a line
    // at 0 with ascent 30 and a chip 28 high give 2.
    const qreal top = origin.y() + line.y() + line.ascent() - size.height();
    return QRectF(QPointF(left, top), size)
        .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

QWidget* TransferStockSerialNumbersField::removeControl(int index) const {
    if (index < 0 || index >= static_cast<int>(removeControls_.size())) return nullptr;
    return removeControls_[index];
}

// The chip's rectangle includes the space after the pill, so that space shows the tip as well.
QString TransferStockSerialNumbersField::toolTipAt(const QPoint& viewportPos) const {
    for (int index = 0; index < serials_.size(); ++index)
        if (chipRect(index).contains(viewportPos)) return serialChipToolTip(serials_[index]);
    return {};
}

// One remove control per chip, laid over the pill's end where the document layout put it.
void TransferStockSerialNumbersField::placeRemoveControls() {
    // the screen's width less the page's and the panel's margins, at least 64
    const qreal screen = window()->width() > 0 ? window()->width() : 390;
    // A window 390 wide gives 258, and one 180 wide gives 64 instead of 48. The upper bound is
    // also at least 64 because clamp needs ordered bounds. setMaxWidth stands first so that it
    // runs even without serials. The new layout may call this method again, but the width is then
    // unchanged and the nesting ends.
    if (chips_->setMaxWidth(std::clamp<qreal>(screen - 96 - 36, 64, std::max<qreal>(64, screen))) &&
        !serials_.isEmpty())
        document()->markContentsDirty(0, document()->characterCount());
    const auto count = static_cast<size_t>(serials_.size());
    while (removeControls_.size() > count) {
        // Deleted later, not at once: a tap on the last control leads here through removeSerialAt
        // while that control is still handling the tap.
        if (auto* control = removeControls_.back().data()) control->deleteLater();
        removeControls_.pop_back();
    }
    const erp_module::ErpTexts s;
    while (removeControls_.size() < count) {
        auto* control = new zu_devora_zar::SingleGestureDetector(viewport());
        control->setChild(new core_module::AssetImage(
            QStringLiteral("images/ic_red_xthin.svg"),
            {TransferStockSerialChipObject::kIconSize, TransferStockSerialChipObject::kIconSize},
            core_module::R::color().text3));
        control->setCursor(Qt::ArrowCursor);
        // Fixed for the control's life. This works because controls are added and dropped only at
        // the back, so control i belongs to whichever serial is at i.
        const int index = static_cast<int>(removeControls_.size());
        control->setOnTap([this, index] { removeSerialAt(index); });
        removeControls_.emplace_back(control);
    }
    for (size_t index = 0; index < count; ++index) {
        auto* control = removeControls_[index].data();
        if (!control) continue;
        // Set again on every pass: after a removal the same control stands for the next serial.
        control->setAccessibleName(s.delete_() + QStringLiteral(" ") + serials_[static_cast<int>(index)]);
        const QRectF chip = chipRect(static_cast<int>(index));
        const QRectF pill = chip.adjusted(0, kSerialChipOuter, -kSerialChipAfter, -kSerialChipOuter);
        const int size = TransferStockSerialChipObject::kIconSize;
        control->setGeometry(static_cast<int>(pill.right() - kSerialChipSide - size),
                             static_cast<int>(pill.center().y() - size / 2.0), size, size);
        // Without a laid-out chip the control would sit at a meaningless place, so it is hidden
        // until a later pass finds one.
        control->setVisible(!chip.isEmpty());
    }
}

}  // namespace erp_module
