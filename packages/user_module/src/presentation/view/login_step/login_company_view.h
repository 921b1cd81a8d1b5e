#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

class QLabel;

namespace user_module {

class ChoiceGrid;

// The company step: the companies of the state's enterprise (or the no-company text), Continue
// and the link to another account.
class LoginCompanyView : public QWidget {
    Q_OBJECT
public:
    explicit LoginCompanyView(LoginStepBloc& bloc, QWidget* parent = nullptr);

    const std::optional<data_module::CompanyEntity>& selectedCompany() const { return choice_.chosen(); }
    ChoiceGrid* grid() const { return grid_; }
    QLabel* emptyText() const { return empty_; }
    LoginStepContinueButton* continueButton() const { return continue_; }
    void tapCell(int index);

private:
    void render(const LoginState& state);

    LoginStepBloc& bloc_;
    LoginStepChoice<data_module::CompanyEntity> choice_;
    std::vector<data_module::CompanyEntity> shown_;
    ChoiceGrid* grid_;
    QLabel* empty_;
    LoginStepContinueButton* continue_;
};

}  // namespace user_module
