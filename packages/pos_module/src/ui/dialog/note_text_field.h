#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace core_module {
class TextView;
}

namespace pos_module {

// The bordered text box of the note and transaction-number dialogs: about 10 lines high, at most
// kMaxLength characters (longer pasted text is cut there) and a counter under it.
class NoteTextField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 250;
    static constexpr int kLines = 10;

    NoteTextField(QString text, QString hint, QString accessibleName, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return field_; }
    QString text() const;
    QString counterText() const;

    // The text without any "\n" or "\r"; nothing else is trimmed.
    static QString cleanedText(const QString& text);

private:
    void keepWithinLength();

    QPlainTextEdit* field_ = nullptr;
    core_module::TextView* counter_ = nullptr;
};

}  // namespace pos_module
