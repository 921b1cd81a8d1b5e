#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace pos_module {

class NoteTextField;

// "Transaction No": asks the cashier for the transaction number of a payment made by hand and
// closes with it (line breaks removed); an empty number is refused with a toast. It has neither
// a close nor a Cancel button; leaving it otherwise (Escape) answers nothing.
class TradeNoDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = PosDialogFrame::kWidth;
    static constexpr int kMaxLength = 250;

    explicit TradeNoDialog(QWidget* parent = nullptr);

    // Over the root navigator; a tap outside does not close it.
    static QCoro::Task<std::optional<QString>> open();
    static QString cleanedText(const QString& text);

    void confirm();
    QPlainTextEdit* field() const;
    QWidget* confirmButton() const { return confirm_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    NoteTextField* field_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
