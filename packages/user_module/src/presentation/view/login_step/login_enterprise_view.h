#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

namespace user_module {

class ChoiceGrid;

// The enterprise step: the grid of the state's enterprises, Continue and the link to another
// account. The unconfirmed choice lives here until Continue.
class LoginEnterpriseView : public QWidget {
    Q_OBJECT
public:
    explicit LoginEnterpriseView(LoginStepBloc& bloc, QWidget* parent = nullptr);

    const std::optional<data_module::EnterpriseEntity>& selectedEnterprise() const {
        return choice_.chosen();
    }
    ChoiceGrid* grid() const { return grid_; }
    LoginStepContinueButton* continueButton() const { return continue_; }
    // A tap on the grid's cell at the index, as a person makes it.
    void tapCell(int index);

private:
    void render(const LoginState& state);
    void onContinue();

    LoginStepBloc& bloc_;
    LoginStepChoice<data_module::EnterpriseEntity> choice_;
    std::vector<data_module::EnterpriseEntity> shown_;
    ChoiceGrid* grid_;
    LoginStepContinueButton* continue_;
};

}  // namespace user_module
