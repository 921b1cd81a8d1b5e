#pragma once

#include "core_module/src/base/app_life_cycle_observer_mixin.h"
#include "core_module/src/base/base_page_state.h"
#include "user_module/src/helper/shake_detector_example.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace core_module {
class PavuAppBar;
}

namespace user_module {

class AccountBloc;
class AccountListTitle;
class AccountProfileCard;
struct AccountLoginState;

// "/account": the signed-in user's card (to the profile page), "About App", and the hidden
// emergency switch for holders of "oneKeyTurnOf": shaking the device asks the server whether the
// enterprise is open and offers to shut it down or recover it.
class AccountPage : public core_module::AppLifeCycleObserverMixin<core_module::BasePageState> {
    Q_OBJECT
public:
    explicit AccountPage(QWidget* parent = nullptr);
    ~AccountPage() override;

    AccountBloc& bloc() const { return *bloc_; }
    AccountProfileCard* profileCard() const { return card_; }
    AccountListTitle* aboutRow() const { return aboutRow_; }
    QWidget* hintCard() const { return hint_; }
    QWidget* noticeCard() const { return notice_; }
    // The running detector; null without the permission, or while stopped.
    ShakeDetectorExample* shakeDetector() const;

    // Starts a detector when the user holds "oneKeyTurnOf".
    void startShakeDetection();
    void stopShakeDetection();
    // The navigation of the card and the About row: no shakes while the opened page is shown.
    static QCoro::Task<> openRoute(QPointer<AccountPage> self, QString routeName);

protected:
    void onResumedLifeCycle() override;
    void onPausedLifeCycle() override;
    void onInactiveLifeCycle() override;
    void onDetachLifeCycle() override;

private:
    void onShake();
    void render(const AccountLoginState& state);

    AccountDevices devices_;
    std::unique_ptr<AccountBloc> bloc_;
    std::unique_ptr<ShakeDetectorExample> detector_;
    core_module::StreamSubscription states_;
    core_module::PavuAppBar* appBar_;
    AccountProfileCard* card_;
    AccountListTitle* aboutRow_;
    QWidget* hint_;
    QWidget* notice_;
};

}  // namespace user_module
