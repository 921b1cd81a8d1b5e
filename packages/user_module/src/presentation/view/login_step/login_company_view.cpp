#include "user_module/src/presentation/view/login_step/login_company_view.h"

#include "core_module/src/ui/gesture/named_tap_area.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/view/login_step/choice_grid.h"
#include "user_module/src/presentation/widget/choice/company_cell.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_module {

namespace {

std::vector<data_module::CompanyEntity> loginCompanyViewList(const LoginState& state) {
    if (!state.enterprise || !state.enterprise->companyList) return {};
    return {state.enterprise->companyList->begin(), state.enterprise->companyList->end()};
}

}  // namespace

LoginCompanyView::LoginCompanyView(LoginStepBloc& bloc, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      selected_(bloc.state().company),
      lastStepper_(bloc.state().stepper),
      grid_(new ChoiceGrid(this)),
      empty_(new QLabel(user_module::UserTexts::current().you_have_no_available_company(), this)),
      continue_(new LoginStepContinueButton(
          [this] {
              if (selected_) bloc_.add(LoginDidSelectedCompany{*selected_});
          },
          this)) {
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    layOutLoginStep(this, bloc_, user_module::UserTexts::current().choose_your_organization(),
                    {empty_, grid_, continue_});
    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

void LoginCompanyView::render(const LoginState& state) {
    if (state.stepper == LoginStepper::company && lastStepper_ != LoginStepper::company)
        selected_ = state.company;
    lastStepper_ = state.stepper;
    shown_ = loginCompanyViewList(state);
    empty_->setVisible(shown_.empty());
    grid_->setVisible(!shown_.empty());
    std::vector<QWidget*> cells;
    for (size_t i = 0; i < shown_.size(); ++i) {
        const auto& company = shown_[i];
        auto* tapArea = core_module::namedTapArea(
            new CompanyCell(company, selected_ && selected_->id == company.id),
            QString::fromStdString(company.companyName), [this, i] { tapCell(static_cast<int>(i)); });
        cells.push_back(tapArea);
    }
    grid_->setCells(std::move(cells));
    continue_->setLook(selected_.has_value(), state.isLoading);
}

void LoginCompanyView::tapCell(int index) {
    if (index < 0 || static_cast<size_t>(index) >= shown_.size()) return;
    const auto company = shown_[static_cast<size_t>(index)];
    if (CompanyCell::isDisabled(company)) return;
    selected_ = company;
    render(bloc_.state());
}

}  // namespace user_module
