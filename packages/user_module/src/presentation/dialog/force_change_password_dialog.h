#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace core_module {
class PavuInputField;
class TWElevatedButton;
}  // namespace core_module

namespace user_module {

class ModifyPasswordBloc;
struct ModifyPasswordState;

// The first reason a press of the forced change may not submit, in the order the user fixes
// them; none when the change may be sent.
std::optional<QString> forceChangePasswordFailure(const ModifyPasswordState& state);

// The password change that cannot be put off: neither back nor a tap beside it closes it; it goes
// when the successful change signs the user out and the login route replaces everything.
class ForceChangePasswordDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 400;

    ForceChangePasswordDialog(QString title, QString message, QWidget* parent = nullptr);
    ~ForceChangePasswordDialog() override;

    // Through AppNavigator from DI, not dismissible; completes when the dialog is closed.
    static QCoro::Task<> show(QString message, QString title);

    ModifyPasswordBloc& bloc() const { return *bloc_; }
    core_module::PavuInputField* passwordField() const { return password_; }
    core_module::PavuInputField* newPasswordField() const { return newPassword_; }
    core_module::PavuInputField* confirmPasswordField() const { return confirm_; }
    core_module::TWElevatedButton* submitButton() const { return button_; }
    QWidget* card() const { return card_; }

    // What a press of the button does: a toast with the first failure, or the submission.
    void press();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render(const ModifyPasswordState& state);
    void rebuildButton(bool loading);

    std::unique_ptr<ModifyPasswordBloc> bloc_;
    QWidget* card_ = nullptr;
    core_module::PavuInputField* password_ = nullptr;
    core_module::PavuInputField* newPassword_ = nullptr;
    core_module::PavuInputField* confirm_ = nullptr;
    QWidget* buttonSlot_ = nullptr;
    core_module::TWElevatedButton* button_ = nullptr;
    bool shownLoading_ = false;
};

}  // namespace user_module
