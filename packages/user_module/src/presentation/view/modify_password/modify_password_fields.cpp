/*
 * Creates the three password inputs and connects each to the bloc. They start with the texts of
 * the current state; afterwards an edit goes through boundPasswordField's callback into a new
 * event. The bloc is kept by pointer, so it has to live as long as the fields can report changes.
 */
#include "user_module/src/presentation/view/modify_password/modify_password_fields.h"

#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/modify_password/modify_password_bloc.h"
#include "user_module/src/presentation/widget/password_input_field.h"

namespace user_module {

namespace {

// The event of one field's change: its new text beside the other two as the bloc holds them.
using FieldChange = ModifyPasswordInputChangedEvent (*)(const ModifyPasswordState&, const QString&);

core_module::PavuInputField* boundPasswordField(ModifyPasswordBloc& bloc, PasswordInputFieldParams params,
                                                FieldChange change, QWidget* parent) {
    auto* target = &bloc;
    // The state is read at the time of the edit, so earlier edits the bloc has taken in are kept.
    // A state copied at creation would send stale texts for the other two fields.
    params.onChanged = [target, change](const QString& text) { target->add(change(target->state(), text)); };
    return passwordInputField(std::move(params), parent);
}

}  // namespace

ModifyPasswordFields modifyPasswordFields(ModifyPasswordBloc& bloc, QWidget* parent) {
    const auto s = user_module::UserTexts::current();
    const auto& state = bloc.state();
    using State = ModifyPasswordState;
    using Event = ModifyPasswordInputChangedEvent;
    return {
        .password = boundPasswordField(
            bloc,
            {.label = s.current_password(), .hint = s.hint_enter_current_password(), .value = state.password},
            [](const State& st, const QString& t) {
                return Event{t, st.newPassword, st.confirmPassword};
            },
            parent),
        .newPassword = boundPasswordField(
            bloc,
            {.label = s.new_password(),
             .hint = s.password_complexity_requirement(),
             .value = state.newPassword},
            [](const State& st, const QString& t) {
                // With a state of a, b, c, typing bx here sends a, bx, c: the event takes its
                // texts in the order current, new, repeated.
                return Event{st.password, t, st.confirmPassword};
            },
            parent),
        .confirm = boundPasswordField(
            bloc,
            {.label = s.confirm_new_password(),
             .hint = s.hint_reenter_new_password(),
             .value = state.confirmPassword},
            [](const State& st, const QString& t) {
                return Event{st.password, st.newPassword, t};
            },
            parent),
    };
}

}  // namespace user_module
