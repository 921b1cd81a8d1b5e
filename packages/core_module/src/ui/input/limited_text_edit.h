#pragma once

#include <QPlainTextEdit>

namespace core_module {

// A plain text field that takes at most `maxLength` characters (code points: an emoji is one):
// typing past it is refused and a paste or drop is cut to the room left, either with a toast naming
// the limit. A cut never splits a character. A paste of megabytes, or a text of megabytes set
// through setPlainText here, never reaches the layout. Tab leaves it for the next control.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }

    // Shows the text cut to the limit (with the toast when it was cut) before the field lays out any
    // of it. Hides QPlainTextEdit's: call it on a LimitedTextEdit.
    void setPlainText(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Characters that can still be added in place of the selection.
    qsizetype room() const;
    void tellLimit() const;
    // Cuts what the document holds past the limit (text set by the accessibility interface or the
    // base class's setter).
    void cutBack();

    int maxLength_;
};

}  // namespace core_module
