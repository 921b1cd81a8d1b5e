/*
 * Shows the personal profile step and links its fields to the sign-up bloc. Names and phone start
 * from the bloc's state and then send each edit as an event. Each new state passes through
 * render(), which refreshes the country, the role and the Next button but leaves the typed texts
 * alone.
 */
#include "user_module/src/presentation/screen/sign_up/sign_up_personal_profile_view.h"

#include "core_module/src/ui/input/pavu_input_field.h"
#include "data_module/src/entity/country_entity.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/sign_up/sign_up_bloc.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_form_parts.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_progress_view.h"
#include "user_module/src/presentation/widget/bloc_state_listener.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

// The texts follow the current language, and their order here is the order in the menu.
QStringList SignUpPersonalProfileView::roles() {
    const auto s = user_module::UserTexts::current();
    return {s.role_owner(), s.role_ceo(),        s.role_cfo(),           s.role_om(),
            s.role_fm(),    s.role_accountant(), s.role_administrator(), s.role_other()};
}

SignUpPersonalProfileView::SignUpPersonalProfileView(SignUpBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = user_module::UserTexts::current();
    const auto& state = bloc_.state();
    auto* column = signUpScrollColumn(this, 16, 8, 16, 24);
    // The scrolled widget, not the view, is the parent of the fields, so that they move with the
    // column.
    auto* content = column->parentWidget();
    addSignUpStepHeader(column, state.viewStep, s.tip_personal_profile_start(),
                        s.tip_personal_profile_desc());
    firstName_ = signUpTextField(
        {.label = s.first_name(),
         .hint = s.hint_first_name(),
         .value = QString::fromStdString(state.firstName),
         .onChanged = [this](const QString& t) { bloc_.add(SignUpFirstNameChangedEvent{t.toStdString()}); }},
        content);
    column->addWidget(firstName_);
    lastName_ = signUpTextField(
        {.label = s.last_name(),
         .hint = s.hint_last_name(),
         .value = QString::fromStdString(state.lastName),
         .onChanged = [this](const QString& t) { bloc_.add(SignUpLastNameChangedEvent{t.toStdString()}); }},
        content);
    column->addWidget(lastName_);
    phone_ = new SignUpPhoneField({.label = s.contact_phone(), .hint = s.enter_your_phone_number_here()},
                                  bloc_, state, content);
    column->addWidget(phone_);
    role_ =
        new SignUpChoiceField({.label = s.whats_your_role(),
                               .hint = s.hint_select_role(),
                               .onChanged =
                                   [this](const core_module::PavuSelector& item) {
                                       // The role is sent as its displayed text, because render()
                                       // uses that text as the item's value.
                                       bloc_.add(SignUpRoleChangeEvent{item.value.toString().toStdString()});
                                   }},
                              content);
    column->addWidget(role_);
    next_ = new SignUpMainButton(s.next(), content);
    column->addWidget(next_);
    // Takes up the spare height, so the form stays at the top of a tall window.
    column->addStretch();
    // Needed before the first new state: the role menu and the Next button exist only after their
    // set() has run.
    render(state);
    listenBlocStates<SignUpBloc, SignUpState>(this, bloc_, [this](const SignUpState& next) { render(next); });
}

void SignUpPersonalProfileView::render(const SignUpState& state) {
    phone_->render(state);
    QList<core_module::PavuSelector> items;
    for (const auto& role : roles()) items.append({role, role});
    const QString role = QString::fromStdString(state.role);
    // An empty role is passed as no value, and its empty text makes the field show the hint.
    role_->set(items, role.isEmpty() ? std::nullopt : std::optional<QVariant>(role), role);
    // this button does not look at loading
    const bool complete = state.personalProfileComplete();
    // One flag decides both colour and action, so a grey button has nothing to run. The action
    // captures just the view and sends the same event each time, so it doesn't matter that set()
    // keeps the earlier one when nothing changed.
    next_->set(complete, false,
               complete ? std::function<void()>([this] { bloc_.add(SignUpNextViewStepEvent{}); })
                        : std::function<void()>());
}

}  // namespace user_module
