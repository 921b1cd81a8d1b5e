#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace core_module {
class CommonDialogHeader;
class TWElevatedButton;
}  // namespace core_module

namespace user_module {

// Sign-in with an access token: collects the text only. Confirm closes the dialog and then hands
// over the text exactly as typed; the close control hands over nothing.
class TokenLoginDialog : public QWidget {
    Q_OBJECT
public:
    using OnConfirm = std::function<void(const QString& token)>;

    explicit TokenLoginDialog(OnConfirm onConfirm, QWidget* parent = nullptr);

    // Shows the dialog over the current page; a tap outside it does not close it.
    static void show(OnConfirm onConfirm);

    QPlainTextEdit* tokenBox() const { return token_; }
    core_module::CommonDialogHeader* header() const { return header_; }
    void confirm();
    void closeDialog();

private:
    OnConfirm onConfirm_;
    core_module::CommonDialogHeader* header_ = nullptr;
    QPlainTextEdit* token_ = nullptr;
};

}  // namespace user_module
