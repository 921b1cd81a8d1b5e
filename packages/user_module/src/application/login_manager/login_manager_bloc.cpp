/*
 * Runs the two switches that bind fingerprint and gesture sign-in to the current user.
 * LocalAuthHelper holds the stored bindings and the state only mirrors them, so each toggle reads
 * the binding again before deciding. No binding starts a set-up, the user's own binding is
 * removed, and another user's binding is left alone and answered with a tip. Handlers suspend
 * while they read or ask, so they check isClosed() before emitting afterwards.
 */
#include "user_module/src/application/login_manager/login_manager_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/helper/local_auth/local_auth_helper.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/presentation/widget/pavu_gesture_point_bottom_sheet.h"

#include <exception>

namespace user_module {

namespace {

QCoro::Task<std::optional<QString>> setUpGestureOnSheet() {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto pending1 = PavuGesturePointBottomSheet::show(*navigator, /*isSetting=*/true);
    co_return co_await std::move(pending1);
}

QCoro::Task<> showLoginManagerBoundTip() {
    const auto s = user_module::UserTexts::current();
    const core_module::PavuConfirmDialog dialog{
        .title = s.tip(), .content = s.tip_had_bind(), .hideCancel = true};
    co_await dialog.show();
}

// Saving no user with an empty pattern clears the binding. It works on the helper alone, so it
// touches no bloc state after a suspension.
QCoro::Task<> removeGestureBinding(LocalAuthHelper* helper) {
    auto pending2 = helper->saveGesturePointAccount(std::nullopt, QString());
    co_await std::move(pending2);
}

// Both switches start off; the init event sets them once the stored bindings have been read.
LoginManagerState loginManagerInitialState(const LocalAuthHelper& helper) {
    // the capabilities as the profile page last loaded them
    return LoginManagerState{.fingerprint = false,
                             .supportBiometrics = helper.supportBiometrics(),
                             .biometricType = helper.firstBiometricType(),
                             .gesturePoint = false};
}

}  // namespace

LoginManagerBloc::LoginManagerBloc() : LoginManagerBloc(Options{}) {}

// A null helper means the shared instance. Empty callbacks are filled in below, so the handlers
// call them without checking.
LoginManagerBloc::LoginManagerBloc(Options options)
    : Bloc(loginManagerInitialState(options.helper ? *options.helper : LocalAuthHelper::instance())),
      helper_(options.helper ? options.helper : &LocalAuthHelper::instance()),
      options_(std::move(options)) {
    if (!options_.setUpGesture) options_.setUpGesture = [] { return setUpGestureOnSheet(); };
    if (!options_.showBoundTip)
        options_.showBoundTip = [] {
            auto showing = showLoginManagerBoundTip();
            (void)showing;  // not awaited: the state stays as it is
        };
    on<LoginManagerInitEvent>(&LoginManagerBloc::init);
    on<LoginManagerFingerprintToggleEvent>(&LoginManagerBloc::toggleFingerprint);
    on<LoginManagerGesturePointToggleEvent>(&LoginManagerBloc::toggleGesturePoint);
    // Queued last, once its handler is registered.
    add(LoginManagerInitEvent{});
}

// Yields 0 when there is no manager, no signed-in user or no id.
qint64 LoginManagerBloc::signedInUserId() {
    const auto manager = core_module::DI::tryGet<UserManager>();
    if (!manager || !manager->user()) return 0;
    return manager->user()->userId.value_or(0);
}

QCoro::Task<> LoginManagerBloc::init(const LoginManagerInitEvent&) {
    const qint64 userId = signedInUserId();
    bool fingerprint = false;
    // Without biometric support the stored account isn't read and the switch stays off.
    if (state().supportBiometrics) {
        auto pending3 = helper_->biometricsAccount();
        const auto bound = co_await std::move(pending3);
        if (isClosed()) co_return;
        // With user 7 signed in, a stored 7 turns the switch on; a stored 9 or no stored account
        // leaves it off.
        fingerprint = bound && *bound == userId;
    }
    auto pending4 = helper_->gesturePointUserId();
    const auto gestureUser = co_await std::move(pending4);
    if (isClosed()) co_return;
    // The state is copied after the awaits, so changes emitted meanwhile are kept.
    auto next = state();
    next.fingerprint = fingerprint;
    next.gesturePoint = gestureUser && *gestureUser == userId;
    emit(std::move(next));
}

QCoro::Task<> LoginManagerBloc::toggleFingerprint(const LoginManagerFingerprintToggleEvent&) {
    // Taken before the first await, so the whole toggle works for the user signed in when it
    // began.
    const qint64 userId = signedInUserId();
    auto pending5 = helper_->biometricsAccount();
    const auto bound = co_await std::move(pending5);
    if (isClosed()) co_return;
    if (!bound) {
        bool passed = false;
        try {
            auto pending6 = helper_->authenticateWithMessages();
            passed = co_await std::move(pending6);
        } catch (const std::exception& error) {
            // an error the check passes on ends the switch here: nothing is emitted or stored
            core_module::app_log::error(QStringLiteral("biometrics: ") + QString::fromUtf8(error.what()));
            co_return;
        }
        // A failed check changes nothing, and neither does one that ends after the bloc was
        // closed.
        if (!passed || isClosed()) co_return;
        auto next = state();
        next.fingerprint = true;
        emit(std::move(next));
        // The switch is already on when the save starts. Nothing after this await uses the bloc,
        // so no further isClosed() check is needed.
        auto pending7 = helper_->saveBiometricsAccount(userId);
        co_await std::move(pending7);
        co_return;
    }
    if (*bound == userId) {
        auto next = state();
        next.fingerprint = false;
        emit(std::move(next));
        auto pending8 = helper_->saveBiometricsAccount(std::nullopt);
        co_await std::move(pending8);
        co_return;
    }
    // Bound to a different user, for example 9 while 7 is signed in: neither the state nor the
    // stored account changes.
    options_.showBoundTip();
}

QCoro::Task<> LoginManagerBloc::toggleGesturePoint(const LoginManagerGesturePointToggleEvent&) {
    const qint64 userId = signedInUserId();
    auto pending9 = helper_->gesturePointUserId();
    const auto bound = co_await std::move(pending9);
    if (isClosed()) co_return;
    if (!bound) {
        auto pending10 = options_.setUpGesture();
        const auto pattern = co_await std::move(pending10);
        // No pattern from the set-up means no binding, and the switch stays off.
        if (!pattern || isClosed()) co_return;
        auto next = state();
        next.gesturePoint = true;
        emit(std::move(next));
        // The user id and the pattern are stored in one call, as removeGestureBinding clears them
        // in one.
        auto pending11 = helper_->saveGesturePointAccount(userId, *pattern);
        co_await std::move(pending11);
        co_return;
    }
    if (*bound == userId) {
        auto removing = removeGestureBinding(helper_);
        (void)removing;  // not awaited: the switch turns off at once
        auto next = state();
        next.gesturePoint = false;
        emit(std::move(next));
        co_return;
    }
    options_.showBoundTip();
}

}  // namespace user_module
