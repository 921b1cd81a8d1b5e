/*
 * Lets the user pick an enterprise from a grid and confirm it with Continue. Taps change a choice
 * held in the view and redraw the grid, while new bloc states update both the choice and the list.
 * Only onContinue reports to the bloc, after looking the choice up again in the current state.
 */
#include "user_module/src/presentation/view/login_step/login_enterprise_view.h"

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
      choice_(LoginStepper::enterprise, bloc.state(), bloc.state().enterprise),
      grid_(new ChoiceGrid(this)),
      continue_(new LoginStepContinueButton([this] { onContinue(); }, this)) {
    layOutLoginStep(this, bloc_, user_module::UserTexts::current().choose_your_enterprise(),
                    {grid_, continue_});
    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

void LoginEnterpriseView::render(const LoginState& state) {
    choice_.follow(state, [](const LoginState& now) { return now.enterprise; });
    shown_ = state.enterprises;
    grid_->setCells(loginChoiceCells(
        shown_, choice_,
        [](const data_module::EnterpriseEntity& enterprise, bool chosen) {
            return new EnterpriseCell(enterprise, chosen);
        },
        [](const data_module::EnterpriseEntity& enterprise) {
            return QString::fromStdString(enterprise.enterpriseName.value_or(std::string()));
        },
        [this](int index) { tapCell(index); }));
    // The loading look stays off at this step, whatever the state says.
    continue_->setLook(choice_.chosen().has_value(), false);
}

void LoginEnterpriseView::tapCell(int index) {
    if (choice_.chooseAt(shown_, index, &EnterpriseCell::isDisabled)) render(bloc_.state());
}

void LoginEnterpriseView::onContinue() {
    const auto& selected = choice_.chosen();
    if (!selected) return;
    // the list may have been replaced since the choice was made
    for (const auto& enterprise : bloc_.state().enterprises) {
        // Matching by id sends the record from the current list, not the stored one: if the chosen
        // id 7 now has another name, the event carries the new name. If the id is gone, the loop
        // ends and nothing is sent.
        if (enterprise.id == selected->id) {
            bloc_.add(LoginDidSelectedEnterprise{enterprise});
            return;
        }
    }
}

}  // namespace user_module
