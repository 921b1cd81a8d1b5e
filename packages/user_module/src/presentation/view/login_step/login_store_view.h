#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

class QLabel;
class QVBoxLayout;

namespace core_module {
class PavuInputDropMenu;
}

namespace user_module {

// The store step: a searchable drop-down of the state's company's stores (or the no-store text),
// Continue and the link to another account. Starts with the company's first store chosen.
class LoginStoreView : public QWidget {
    Q_OBJECT
public:
    explicit LoginStoreView(LoginStepBloc& bloc, QWidget* parent = nullptr);

    const std::optional<data_module::StoreEntity>& store() const { return choice_.chosen(); }
    core_module::PavuInputDropMenu* picker() const { return picker_; }
    QLabel* emptyText() const { return empty_; }
    LoginStepContinueButton* continueButton() const { return continue_; }
    // What the closed picker shows: the chosen store's name.
    QString shownStoreName() const;

private:
    void render(const LoginState& state);
    void rebuildPicker();

    LoginStepBloc& bloc_;
    LoginStepChoice<data_module::StoreEntity> choice_;
    std::vector<data_module::StoreEntity> shown_;
    QLabel* empty_;
    QWidget* pickerBox_;
    QVBoxLayout* pickerLayout_;
    core_module::PavuInputDropMenu* picker_ = nullptr;
    QLabel* shownName_ = nullptr;
    LoginStepContinueButton* continue_;
};

// The first store of the state's company, none without one.
std::optional<data_module::StoreEntity> loginStoreViewFirstStore(const LoginState& state);

}  // namespace user_module
