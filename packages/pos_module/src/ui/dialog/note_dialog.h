#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

class QPlainTextEdit;

namespace pos_module {

class NoteTextField;

// "General Notes": edits a note and closes with it, line breaks removed (also when empty);
// Cancel and the close button close with nothing.
class NoteDialog : public PosDialogFrame {
    Q_OBJECT
public:
    explicit NoteDialog(QString note, QWidget* parent = nullptr);

    // Over the root navigator: the confirmed note, or none.
    static QCoro::Task<std::optional<QString>> open(QString note);

    void confirm();
    NoteTextField* noteField() const { return field_; }
    QPlainTextEdit* field() const;
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    NoteTextField* field_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
