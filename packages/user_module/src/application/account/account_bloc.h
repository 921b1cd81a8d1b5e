#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "user_module/src/application/account/account_event.h"
#include "user_module/src/application/account/account_state.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace service_module {
class UserOpenService;
}

namespace user_module {

// The account page's bloc, and the slide dialog's own one: the user's card texts, the discovery
// of the hidden emergency switch, the server's open flag, and the shutdown and recovery requests.
class AccountBloc : public core_module::BaseBloc<AccountEvent, AccountLoginState> {
public:
    static constexpr std::chrono::milliseconds kCloseAfterSuccess{2000};

    struct Hooks {
        // Show the discovery dialog or the slide dialog for the open flag; each completes when its
        // dialog closed. Set by the account page; without them a shake opens nothing.
        std::function<QCoro::Task<>(bool isOpen, std::function<void(bool)> onResult)> showHiddenFeatureDialog;
        std::function<QCoro::Task<>(bool isOpen, std::function<void()> onFinished)> showSlideDialog;
        // Closes the slide dialog 2 s after a success; default: the navigator's top route.
        std::function<void()> closeDialog;
        zq_extensions_kit::DebounceTimerFactory timers;  // default: Qt timers
    };

    explicit AccountBloc(Hooks hooks = {});
    ~AccountBloc() override;

    bool isDialogShowing() const { return isDialogShowing_; }
    void setDialogShowing(bool showing) { isDialogShowing_ = showing; }
    // The dialog's close hook, set once the dialog that owns this bloc is on screen.
    void setCloseDialog(std::function<void()> closeDialog) { hooks_.closeDialog = std::move(closeDialog); }
    // True when the user holds "oneKeyTurnOf".
    static bool mayTurnOffSystem();

private:
    AccountLoginState freshState() const;
    static QCoro::Task<> readDiscovered(AccountBloc* self, std::weak_ptr<int> alive);

    QCoro::Task<> systemStatus(const AccountSystemStatusEvent& event);
    QCoro::Task<> closeSystem(const AccountCloseSystemEvent& event);
    QCoro::Task<> openSystem(const AccountOpenSystemEvent& event);
    QCoro::Task<> switchSystem(bool open);
    QCoro::Task<> showDialogFor(bool isOpen, std::weak_ptr<int> alive);

    Hooks hooks_;
    std::shared_ptr<service_module::UserOpenService> users_;
    bool isDialogShowing_ = false;
    std::unique_ptr<zq_extensions_kit::DebounceTimer> closeTimer_;
    // Handlers that awaited look here before touching the bloc again: it may be gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
