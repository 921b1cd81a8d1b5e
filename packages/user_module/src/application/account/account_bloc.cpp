/*
 * Drives the account page: it shows the signed-in user's data and lets a permitted user shut the
 * enterprise's system down or open it again. Hub events and a stored flag feed the state, and
 * status events ask the server and then either refresh the state or open one of two dialogs. The
 * dialogs themselves come from hooks, so this class decides only which one to show and when. Work
 * that resumes after a wait first checks a weak lifetime token, since the bloc may be gone by
 * then.
 */
#include "user_module/src/application/account/account_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "service_module/src/user/user_events.h"
#include "service_module/src/user/user_open_service.h"
#include "user_module/src/api/enterprise_switch_api.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

namespace user_module {

namespace {

// Stores that the hidden feature has been found; without a storage service this does nothing, and
// the flag then lasts only as long as the state.
QCoro::Task<> accountStoreDiscovered() {
    const auto kv = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!kv) co_return;
    auto storing = kv->setValue(kShakeDetectorShowDialogKey, true);
    co_await std::move(storing);
}

void accountPopTopRoute() {
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace

bool AccountBloc::mayTurnOffSystem() {
    // Without a user service the answer is no, so this can be asked before the service is
    // registered.
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().oneKeyTurnOf;
}

AccountBloc::AccountBloc(Hooks hooks) : BaseBloc(AccountLoginState{}), hooks_(std::move(hooks)) {
    // Only these two hooks get defaults. The dialog hooks may stay empty, and showDialogFor copes
    // with that.
    if (!hooks_.closeDialog) hooks_.closeDialog = &accountPopTopRoute;
    if (!hooks_.timers) hooks_.timers = &zq_extensions_kit::qtDebounceTimer;
    // users_ is used without a null check from here on, so the service has to be registered before
    // a bloc is built. It must also be set before freshState, which reads it.
    users_ = core_module::DI::get<service_module::UserOpenService>();
    emit(freshState());

    disposeBag().add(core_module::EventHub::on<service_module::UserInfoChangedEvent>().listen(
        [this](const service_module::UserInfoChangedEvent&) { emit(freshState()); }));
    auto tips =
        core_module::EventHub::on<RefreshSharkTipsEvent>().listen([this](const RefreshSharkTipsEvent&) {
            auto storing = accountStoreDiscovered();
            (void)storing;  // the page shows the change at once
            emit(state().copyWith({.firstShowDialog = true}));
        });
    // Only the state is refreshed here; with refreshOnly set, the handler returns before it
    // reaches the dialogs.
    auto shutDownTips = core_module::EventHub::on<RefreshSharkShutDownTipsEvent>().listen(
        [this](const RefreshSharkShutDownTipsEvent&) { add(AccountSystemStatusEvent{.refreshOnly = true}); });
    disposeBag().add(std::move(tips));
    disposeBag().add(std::move(shutDownTips));

    // registered first: a stored flag already loaded is read at once and adds a status event
    on<AccountSystemStatusEvent>(&AccountBloc::systemStatus);
    on<AccountOpenSystemEvent>(&AccountBloc::openSystem);
    on<AccountCloseSystemEvent>(&AccountBloc::closeSystem);
    // Without the permission the flag is not read, so no status request is sent at start either.
    if (users_->permission().oneKeyTurnOf) {
        auto reading = readDiscovered(this, lifetime_);
        (void)reading;  // not awaited: the answer arrives as a state
    }
}

AccountBloc::~AccountBloc() = default;

AccountLoginState AccountBloc::freshState() const {
    AccountLoginState fresh;
    fresh.logo = users_->headImg();
    fresh.email = users_->currentUserEmail();
    fresh.userName = users_->currentUserName();
    fresh.companyName = users_->currentCompanyName();
    return fresh;
}

// The bloc comes as a plain pointer next to a weak token, so the coroutine can find out after its
// wait whether the pointer may still be used.
QCoro::Task<> AccountBloc::readDiscovered(AccountBloc* self, std::weak_ptr<int> alive) {
    const auto kv = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    std::optional<bool> stored;
    if (kv) {
        auto reading = kv->get<bool>(kShakeDetectorShowDialogKey);
        stored = co_await std::move(reading);
    }
    // The token has to be tested first: isClosed() on a destroyed bloc would itself be an invalid
    // access.
    if (alive.expired() || self->isClosed()) co_return;
    // A missing service and a flag that was never stored both count as not discovered.
    const bool discovered = stored.value_or(false);
    self->emit(self->state().copyWith({.firstShowDialog = discovered}));
    if (discovered) self->add(AccountSystemStatusEvent{.refreshOnly = true});
}

QCoro::Task<> AccountBloc::systemStatus(const AccountSystemStatusEvent& event) {
    // Copied before the first wait, so the event reference is not needed once the coroutine has
    // been suspended.
    const bool refreshOnly = event.refreshOnly;
    const std::weak_ptr<int> alive = lifetime_;
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto asking = isEnterpriseOpenWithToken(*api);
    const auto answer = co_await std::move(asking);
    if (alive.expired() || isClosed()) co_return;
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    // A successful answer without a value counts as open, in line with the converter of
    // isEnterpriseOpenWithToken.
    const bool isOpen = answer.right().value_or(true);
    if (refreshOnly) {
        emit(state().copyWith({.isShutDown = isOpen}));
        co_return;
    }
    // This check comes after the wait, so of two requests answered one after the other the first
    // sets the flag and opens a dialog, and the second stops here.
    if (isDialogShowing_) co_return;
    isDialogShowing_ = true;
    auto showing = showDialogFor(isOpen, alive);
    co_await std::move(showing);
}

QCoro::Task<> AccountBloc::showDialogFor(bool isOpen, std::weak_ptr<int> alive) {
    std::optional<QCoro::Task<>> shown;
    // Before the feature is discovered the hidden-feature dialog is chosen, afterwards the slide
    // dialog. If the hook for the current case is empty, the other one is not used instead.
    if (!state().firstShowDialog && hooks_.showHiddenFeatureDialog) {
        shown.emplace(hooks_.showHiddenFeatureDialog(isOpen, [this, alive](bool showing) {
            // The dialog may call back after the bloc is gone, so the callback tests the token
            // itself before writing the flag.
            if (!alive.expired()) isDialogShowing_ = showing;
        }));
    } else if (state().firstShowDialog && hooks_.showSlideDialog) {
        shown.emplace(hooks_.showSlideDialog(isOpen, [this, alive] {
            if (!alive.expired()) isDialogShowing_ = false;
        }));
    }
    if (!shown) {
        // Left set, the flag would make systemStatus turn away every later dialog.
        isDialogShowing_ = false;  // nothing here can show a dialog
        co_return;
    }
    co_await std::move(*shown);
    if (alive.expired() || isClosed()) co_return;
    // The system may have been switched while the dialog was up, so the status is asked again;
    // refreshOnly keeps this from opening another dialog.
    add(AccountSystemStatusEvent{.refreshOnly = true});
}

QCoro::Task<> AccountBloc::closeSystem(const AccountCloseSystemEvent&) {
    auto switching = switchSystem(false);
    co_await std::move(switching);
}

QCoro::Task<> AccountBloc::openSystem(const AccountOpenSystemEvent&) {
    auto switching = switchSystem(true);
    co_await std::move(switching);
}

// Both directions share this path: loading first, then failure with a toast or success followed by
// a delayed close of the dialog.
QCoro::Task<> AccountBloc::switchSystem(bool open) {
    const std::weak_ptr<int> alive = lifetime_;
    emit(state().copyWith({.pageStatus = core_module::DataLoadingStatus::loading}));
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto request = open ? openEnterpriseWithToken(*api) : closeEnterprise(*api);
    const auto answer = co_await std::move(request);
    if (alive.expired() || isClosed()) co_return;
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        // No close timer is started on failure, so the dialog stays up and the user can try again.
        emit(state().copyWith({.pageStatus = core_module::DataLoadingStatus::failure}));
        co_return;
    }
    emit(state().copyWith({.pageStatus = core_module::DataLoadingStatus::success}));
    // The timer goes with the bloc, and the bloc with its dialog: a dialog closed with "Cancel" in
    // the meantime is not closed a second time, and nothing else is popped in its place.
    closeTimer_ = hooks_.timers(kCloseAfterSuccess, [this] { hooks_.closeDialog(); });
}

}  // namespace user_module
