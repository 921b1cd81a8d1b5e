#pragma once

// The serial number input: one QTextEdit whose text is one object character per committed serial,
// drawn as a chip, followed by the pending input the user has not committed yet.

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QTextObjectInterface>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class QuantityElement;
}

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

inline constexpr char16_t kSerialPlaceholder = u'\uFFFC';

// The pieces of a typed or pasted text, trimmed, empty ones dropped, in order.
QStringList splitSerialText(const QString& text);

// Committing a pending input against the current serials.
struct SerialCommit {
    enum class Outcome { nothingToCommit, duplicatesOnly, appended };
    Outcome outcome = Outcome::nothingToCommit;
    QStringList serials;  // the new list when appended
};
SerialCommit commitSerialText(const QString& pending, const QStringList& current);

// The whole part of the quantity less the serials, never below 0.
int64_t serialPendingCount(const core_module::QuantityElement& quantity, qsizetype serialCount);

// The whole serial as a tooltip for the long ones, else nothing.
QString serialChipToolTip(const QString& serial);

// Draws a chip in place of its object character: a pill with the serial on at most two lines.
// The remove icon is a control of the field laid over the pill's end.
class TransferStockSerialChipObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int kObjectType = QTextFormat::UserObject + 31;
    static constexpr int kSerialProperty = QTextFormat::UserProperty + 31;
    static constexpr int kIconSize = 16;

    explicit TransferStockSerialChipObject(QObject* parent = nullptr) : QObject(parent) {}

    // True when the width changed: the chips must be laid out again.
    bool setMaxWidth(qreal width);
    qreal maxWidth() const { return maxWidth_; }

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

    // The serial's text as drawn: one or two lines, the second cut with an ellipsis.
    QStringList linesOf(const QString& serial, const QFont& font) const;

private:
    QSizeF chipSize(const QString& serial, const QFont& font) const;
    qreal maxWidth_ = 240;
    mutable QHash<QString, QSizeF> sizes_;  // per serial at this width and font
    mutable QFont sizesFont_;
};

// The input. Its text always reads one placeholder per serial, in list order, then the pending
// input; every edit that breaks that is mended at once, and a removed placeholder removes its serial.
class TransferStockSerialNumbersField : public QTextEdit {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(int index)> onRemove;  // a serial the user removed
        std::function<void()> onSubmit;           // Enter, or a line feed left in the text
        std::function<void(bool focused)> onFocusChange;
    };

    TransferStockSerialNumbersField(const QStringList& serials, Callbacks callbacks,
                                    QWidget* parent = nullptr);
    ~TransferStockSerialNumbersField() override;

    const QStringList& serials() const { return serials_; }
    QString pendingText() const;

    // Commits the pending input against `current`: the new list when serials were appended.
    std::optional<QStringList> commitPending(const QStringList& current);
    // The serial just before a collapsed caret.
    std::optional<int> serialIndexBeforeCaret() const;
    // Removes that serial, keeping the pending input; true when one was removed.
    bool deleteSerialBeforeCaret();
    // The chip's remove icon.
    void removeSerialAt(int index);
    // Takes a list the page changed (scan results), keeping the pending input.
    void syncSerials(const QStringList& serials);
    void moveCaretToEnd();

    // Where chip `index` lies in the viewport.
    QRectF chipRect(int index) const;
    QWidget* removeControl(int index) const;
    QString toolTipAt(const QPoint& viewportPos) const;
    TransferStockSerialChipObject* chips() const { return chips_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void showSerials(const QStringList& serials, const QString& pending);
    void onContentsChange(int position, int removed, int added);
    void mendEdit(int position, int removed, int added);
    void placeRemoveControls();
    void caretToEndAfterFrame();
    void removeWithCallback(const std::vector<int>& indexes);
    int placeholderCount() const;

    QStringList serials_;
    Callbacks callbacks_;
    TransferStockSerialChipObject* chips_ = nullptr;
    QString shownText_;  // the text as it stood before the latest edit
    bool mending_ = false;
    std::vector<QPointer<zu_devora_zar::SingleGestureDetector>> removeControls_;
};

}  // namespace erp_module
