/*
 * Runs the password change form: the constructor registers the handlers and adds the event that
 * loads the policy, each input change re-validates all three texts, and submit hashes, sends and
 * then starts the sign-out. Input and policy load both go through validated(), so the error texts
 * and isValid are computed together from one set of texts. The two coroutine handlers hold a
 * weak_ptr to lifetime_, because the bloc can be destroyed while they wait.
 */
#include "user_module/src/application/modify_password/modify_password_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "service_module/src/user/user_open_service.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/api/password_api.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "zq_http_kit/src/api_service.h"

namespace user_module {

namespace {

// Not awaited by the bloc: the session ends and the login route replaces this page.
QCoro::Task<> modifyPasswordLogoutInBackground(std::shared_ptr<service_module::UserOpenService> users) {
    // The service pointer is a by-value parameter, so the coroutine frame keeps the service alive
    // until the sign-out ends, even after the bloc is gone.
    auto logout = users->logoutCurrentUser();
    co_await std::move(logout);
}

}  // namespace

QString ModifyPasswordState::toString() const {
    // Works on a copy, so the real texts stay in the state; a password of 12 characters is shown
    // as "12 chars".
    ModifyPasswordState shown = *this;
    for (QString ModifyPasswordState::*typed :
         {&ModifyPasswordState::password, &ModifyPasswordState::newPassword,
          &ModifyPasswordState::confirmPassword})
        shown.*typed = QStringLiteral("%1 chars").arg((this->*typed).size());
    return core_module::stateText(shown);
}

ModifyPasswordValidation validateModifyPassword(const PasswordStrengthValidator& validator,
                                                const QString& password, const QString& newPassword,
                                                const QString& confirmPassword) {
    ModifyPasswordValidation result;
    result.isValid = validator.isFormValid(password, newPassword, confirmPassword);
    // A blank new password gets no error text, so an untouched field shows none; isValid is still
    // computed from it.
    if (!newPassword.trimmed().isEmpty())
        result.newPasswordErrorText = validator.validate(newPassword, {.oldPassword = password});
    result.confirmPasswordErrorText =
        PasswordStrengthValidator::confirmPasswordError(newPassword, confirmPassword);
    return result;
}

ModifyPasswordBloc::ModifyPasswordBloc() : BaseBloc(ModifyPasswordState{}) {
    on<ModifyPasswordInitialEvent>(&ModifyPasswordBloc::initial);
    on<ModifyPasswordInputChangedEvent>(&ModifyPasswordBloc::inputChanged);
    on<ModifyPasswordSubmitEvent>(&ModifyPasswordBloc::modifyPassword);
    // Added after the handlers are registered, so that initial() is there to take it.
    add(ModifyPasswordInitialEvent{});
}

// Returns the state with its three validation results replaced and everything else, loading
// included, passed through; emitting is left to the caller.
ModifyPasswordState ModifyPasswordBloc::validated(ModifyPasswordState next) const {
    auto validation =
        validateModifyPassword(passwordValidator_, next.password, next.newPassword, next.confirmPassword);
    next.isValid = validation.isValid;
    next.newPasswordErrorText = std::move(validation.newPasswordErrorText);
    next.confirmPasswordErrorText = std::move(validation.confirmPasswordErrorText);
    return next;
}

QCoro::Task<> ModifyPasswordBloc::initial(const ModifyPasswordInitialEvent&) {
    const std::weak_ptr<int> alive = lifetime_;
    auto fetching = fetchPasswordPolicy();
    const AuthPasswordValidationPolicy policy = co_await std::move(fetching);
    // The weak_ptr lives in the coroutine frame, so this test touches no member;
    // passwordValidator_ and state() may be used only once it has passed.
    if (alive.expired()) co_return;
    passwordValidator_.setPolicy(policy);
    // the texts typed while the policy loaded are checked again under the server's policy
    emit(validated(state()));
}

void ModifyPasswordBloc::inputChanged(const ModifyPasswordInputChangedEvent& event) {
    auto next = state();
    next.password = event.password;
    next.newPassword = event.newPassword;
    next.confirmPassword = event.confirmPassword;
    emit(validated(std::move(next)));
}

QCoro::Task<> ModifyPasswordBloc::modifyPassword(const ModifyPasswordSubmitEvent&) {
    const auto s = user_module::UserTexts::current();
    if (state().confirmPassword != state().newPassword) {
        core_module::showToast(s.password_not_same());
        co_return;
    }
    // Compared trimmed because the trimmed texts are what gets hashed: "abc " and "abc" would send
    // the same hash twice. The check above compares the texts exactly as typed.
    if (state().password.trimmed() == state().newPassword.trimmed()) {
        core_module::showToast(s.password_new_same_as_old());
        co_return;
    }
    const std::weak_ptr<int> alive = lifetime_;
    auto loading = state();
    loading.loading = true;
    emit(std::move(loading));
    try {
        // The hashes of the trimmed texts, as the sign-in sends them: a password changed with blanks
        // around would otherwise never match at the next sign-in.
        const QString oldHash = md5Hex(state().password.trimmed());
        const QString newHash = md5Hex(state().newPassword.trimmed());
        const auto api = core_module::DI::get<zq_http_kit::ApiService>();
        auto request = updatePassword(*api, oldHash, newHash);
        const auto answer = co_await std::move(request);
        if (alive.expired()) co_return;
        if (answer.isLeft()) {
            core_module::showToast(QString::fromStdString(answer.left().message));
        } else {
            core_module::showToast(s.tip_password_changed_successfully());
            if (const auto users = core_module::DI::tryGet<service_module::UserOpenService>()) {
                // The task object is dropped at the end of this block; the coroutine of a QCoro
                // task keeps running without it.
                auto logout = modifyPasswordLogoutInBackground(users);
                (void)logout;  // runs on by itself
            }
            // A QCoro task runs at once up to its first suspension, so the sign-out may already
            // have destroyed this bloc.
            if (alive.expired()) co_return;
        }
        // The state is read again rather than kept from before the request, so texts typed
        // meanwhile are not overwritten.
        auto done = state();
        done.loading = false;
        emit(std::move(done));
    } catch (...) {
        // Loading is cleared before the rethrow, or a failed request would leave the form marked
        // as busy; with the bloc gone, only the rethrow remains.
        if (!alive.expired()) {
            auto done = state();
            done.loading = false;
            emit(std::move(done));
        }
        throw;
    }
}

}  // namespace user_module
