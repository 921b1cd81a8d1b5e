#pragma once

#include <QPlainTextEdit>

namespace core_module {

// A plain text field that takes at most `maxLength` characters: typing past it is refused and a
// paste or drop is cut to the room left, either with a toast naming the limit. A paste of
// megabytes never reaches the layout. Tab leaves it for the next control.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Characters that can still be added in place of the selection.
    qsizetype room() const;
    void tellLimit() const;

    int maxLength_;
};

}  // namespace core_module
