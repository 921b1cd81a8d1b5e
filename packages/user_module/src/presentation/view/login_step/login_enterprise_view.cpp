#include "user_module/src/presentation/view/login_step/login_enterprise_view.h"

#include "core_module/src/ui/gesture/named_tap_area.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/view/login_step/choice_grid.h"
#include "user_module/src/presentation/widget/choice/enterprise_cell.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_module {

LoginEnterpriseView::LoginEnterpriseView(LoginStepBloc& bloc, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      selected_(bloc.state().enterprise),
      lastStepper_(bloc.state().stepper),
      grid_(new ChoiceGrid(this)),
      continue_(new LoginStepContinueButton([this] { onContinue(); }, this)) {
    layOutLoginStep(this, bloc_, user_module::UserTexts::current().choose_your_enterprise(),
                    {grid_, continue_});
    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

void LoginEnterpriseView::render(const LoginState& state) {
    // coming back to this step starts again from the state's choice
    if (state.stepper == LoginStepper::enterprise && lastStepper_ != LoginStepper::enterprise)
        selected_ = state.enterprise;
    lastStepper_ = state.stepper;
    shown_ = state.enterprises;
    std::vector<QWidget*> cells;
    for (size_t i = 0; i < shown_.size(); ++i) {
        const auto& enterprise = shown_[i];
        const bool chosen = selected_ && selected_->id == enterprise.id;
        auto* tapArea = core_module::namedTapArea(
            new EnterpriseCell(enterprise, chosen),
            QString::fromStdString(enterprise.enterpriseName.value_or(std::string())),
            [this, i] { tapCell(static_cast<int>(i)); });
        cells.push_back(tapArea);
    }
    grid_->setCells(std::move(cells));
    continue_->setLook(selected_.has_value(), false);
}

void LoginEnterpriseView::tapCell(int index) {
    if (index < 0 || static_cast<size_t>(index) >= shown_.size()) return;
    const auto enterprise = shown_[static_cast<size_t>(index)];
    if (EnterpriseCell::isDisabled(enterprise)) return;
    selected_ = enterprise;
    render(bloc_.state());
}

void LoginEnterpriseView::onContinue() {
    if (!selected_) return;
    // the list may have been replaced since the choice was made
    for (const auto& enterprise : bloc_.state().enterprises) {
        if (enterprise.id == selected_->id) {
            bloc_.add(LoginDidSelectedEnterprise{enterprise});
            return;
        }
    }
}

}  // namespace user_module
