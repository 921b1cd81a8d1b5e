#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace core_module {
class PavuInputField;
class TWElevatedButton;
}  // namespace core_module

namespace user_module {

class ModifyPasswordBloc;
struct ModifyPasswordState;

// The three password fields, the messages under the new and confirm fields and the submit button,
// shared by the desktop and mobile layouts; it follows the bloc's states.
class ModifyPasswordForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFieldWidth = 320;

    ModifyPasswordForm(ModifyPasswordBloc& bloc, int fieldWidth, int buttonHeight, QWidget* parent = nullptr);

    core_module::PavuInputField* passwordField() const { return password_; }
    core_module::PavuInputField* newPasswordField() const { return newPassword_; }
    core_module::PavuInputField* confirmPasswordField() const { return confirm_; }
    QLabel* newPasswordMessage() const { return newMessage_; }
    QLabel* confirmPasswordMessage() const { return confirmMessage_; }
    core_module::TWElevatedButton* submitButton() const { return button_; }
    // The button's place, for the mobile layout's fixed bar.
    QWidget* buttonSlot() const { return buttonSlot_; }

private:
    void render(const ModifyPasswordState& state);
    void rebuildButton(bool isValid, bool loading);

    ModifyPasswordBloc& bloc_;
    int buttonHeight_;
    core_module::PavuInputField* password_ = nullptr;
    core_module::PavuInputField* newPassword_ = nullptr;
    core_module::PavuInputField* confirm_ = nullptr;
    QLabel* newMessage_ = nullptr;
    QLabel* confirmMessage_ = nullptr;
    QWidget* buttonSlot_ = nullptr;
    QVBoxLayout* buttonLayout_ = nullptr;
    core_module::TWElevatedButton* button_ = nullptr;
    bool shownValid_ = false;
    bool shownLoading_ = false;
};

// The message under a field: error colour, up to 6 lines, hidden when there is none.
QLabel* modifyPasswordMessageLabel(QWidget* parent);

}  // namespace user_module
