/*
 * Lets the user pick one company of the chosen enterprise and confirm it with Continue. A tap
 * changes only the choice held in the view; the bloc hears of it when Continue is pressed, and a
 * press without a choice sends nothing. render rebuilds the cells from the state and the choice
 * together, both for new states and after a tap.
 */
#include "user_module/src/presentation/view/login_step/login_company_view.h"

#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/view/login_step/choice_grid.h"
#include "user_module/src/presentation/widget/choice/company_cell.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_module {

namespace {

// Either level may be missing: no enterprise or no company list gives an empty vector, which makes
// render show the text in place of the grid.
std::vector<data_module::CompanyEntity> loginCompanyViewList(const LoginState& state) {
    if (!state.enterprise || !state.enterprise->companyList) return {};
    return {state.enterprise->companyList->begin(), state.enterprise->companyList->end()};
}

}  // namespace

LoginCompanyView::LoginCompanyView(LoginStepBloc& bloc, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      choice_(LoginStepper::company, bloc.state(), bloc.state().company),
      grid_(new ChoiceGrid(this)),
      empty_(new QLabel(user_module::UserTexts::current().you_have_no_available_company(), this)),
      continue_(new LoginStepContinueButton(
          [this] {
              if (choice_.chosen()) bloc_.add(LoginDidSelectedCompany{*choice_.chosen()});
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
    // The choice is brought up to date first, because the cells and the button below are built
    // from it.
    choice_.follow(state, [](const LoginState& now) { return now.company; });
    shown_ = loginCompanyViewList(state);
    empty_->setVisible(shown_.empty());
    grid_->setVisible(!shown_.empty());
    grid_->setCells(loginChoiceCells(
        shown_, choice_,
        [](const data_module::CompanyEntity& company, bool chosen) {
            return new CompanyCell(company, chosen);
        },
        [](const data_module::CompanyEntity& company) { return QString::fromStdString(company.companyName); },
        [this](int index) { tapCell(index); }));
    continue_->setLook(choice_.chosen().has_value(), state.isLoading);
}

void LoginCompanyView::tapCell(int index) {
    // The choice is not part of the bloc's state, so a tap brings no new state to redraw the
    // cells; render is called by hand instead.
    if (choice_.chooseAt(shown_, index, &CompanyCell::isDisabled)) render(bloc_.state());
}

}  // namespace user_module
