#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

class QVBoxLayout;

namespace user_module {

// The application step: one card per application of the state, a tap choosing it at once; the
// "No Permission" block when there is none.
class LoginApplicationView : public QWidget {
    Q_OBJECT
public:
    explicit LoginApplicationView(LoginStepBloc& bloc, QWidget* parent = nullptr);

    // The cards in the state's order (none while the block is shown).
    const std::vector<QWidget*>& cards() const { return cards_; }
    QWidget* noPermissionBlock() const { return noPermission_; }

private:
    void render(const LoginState& state);

    LoginStepBloc& bloc_;
    std::vector<data_module::ApplicationEntity> shown_;
    bool rendered_ = false;
    QWidget* noPermission_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    std::vector<QWidget*> cards_;
};

}  // namespace user_module
