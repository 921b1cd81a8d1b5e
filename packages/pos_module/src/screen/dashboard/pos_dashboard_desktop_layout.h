#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_event.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_state.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace core_module {
class AppBloc;
class AppNavigator;
class ContinuousTapGestureDetector;
class LRAnimation;
class TabsRouter;
}  // namespace core_module
namespace service_module {
class UserOpenService;
}
namespace zq_http_kit {
class ConnectionCheckerService;
}

namespace pos_module {

class HotKeyService;
class NetworkListenerWidget;
class OnboardingAssistantButton;
class OnboardingBloc;
class OnboardingPage;
class PosDashboardBloc;
struct OnboardingState;
class TWMenuCell;

// What the desktop layout can be given; the defaults are the application's (DI and the
// application's connection checker).
struct PosDashboardDesktopLayoutOptions {
    std::shared_ptr<PosDashboardBloc> bloc;
    std::shared_ptr<OnboardingBloc> onboarding;
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::shared_ptr<core_module::AppBloc> appBloc;
    std::shared_ptr<service_module::UserOpenService> user;
    zq_http_kit::ConnectionCheckerService* connection = nullptr;
    // The page of a tab; none: the route table's page, or a placeholder with the tab's title.
    std::function<QWidget*(const PosDeskTabItem&)> tabPage;
    // How long a network card stays.
    std::chrono::milliseconds networkCardDuration{3000};
};

// The desktop face of the POS dashboard: side bar with the tab menu, top bar with store,
// network, shift handover, sync and sign-out, the active tab page below, the dashboard's hot keys
// and the network-change card.
class PosDashboardDesktopLayout : public QWidget {
    Q_OBJECT
public:
    explicit PosDashboardDesktopLayout(PosDashboardDesktopLayoutOptions options = {},
                                       QWidget* parent = nullptr);
    ~PosDashboardDesktopLayout() override;

    void switchTab(int index);
    void openTabByName(const QString& name);
    void onClickLogout();
    void onClickSyncData();
    void openShiftHandover();
    void onClickOnBoarding();
    void onSelectStore(const OpenStore& store);
    void onConnectivityChanged(bool connected);
    void desktopLifecycleListener(bool active);

    void registerCartHotKeys();
    void unregisterCartHotKeys();
    void registerNavigationHotKeys();
    void unregisterNavigationHotKeys();
    bool cartHotKeysRegistered() const;

    // What tests and the shell look at.
    const std::shared_ptr<core_module::TabsRouter>& tabsRouter() const { return tabs_; }
    std::vector<TWMenuCell*> menuCells() const { return menuCells_; }
    QWidget* activeTabPage() const;
    QWidget* topBarItem(const QString& name) const;
    QLabel* storeLabel() const { return storeLabel_; }
    QLabel* networkLabel() const { return networkLabel_; }
    NetworkListenerWidget* networkCard() const;
    // What slides the card in from the right; null without a card.
    core_module::LRAnimation* networkSlide() const;
    OnboardingAssistantButton* assistantButton() const { return assistant_; }
    // Null until the panel was first opened.
    OnboardingPage* onboardingPanel() const { return onboardingPanel_; }
    core_module::ContinuousTapGestureDetector* logo() const { return logo_; }
    HotKeyService* hotKeys() const { return hotKeys_.get(); }
    bool isApplicationActive() const { return applicationActive_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSideBar(QVBoxLayout* column);
    QWidget* buildTopBar();
    void fitSideBarToMenu();
    void onState(const PosDashboardState& state);
    void onNetwork(bool network);
    void onOnboarding(const OnboardingState& state);
    void showOnboardingPanel(bool shown);
    void rebuildTabs(const PosDashboardState& state);
    void rebuildMenu(const PosDashboardState& state);
    void markActiveMenuCell();
    void refreshTopBar(const PosDashboardState& state);
    void showActiveTab(bool fade);
    void afterTabChange(int index);
    QString activeRouteName() const;
    QWidget* makeTabPage(const PosDeskTabItem& item) const;
    void sendCartKeyboardAction(CartKeyboardAction action);
    void closeNetworkCard();
    void placeNetworkCard();

    PosDashboardDesktopLayoutOptions options_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool applicationActive_ = true;
    std::unique_ptr<HotKeyService> hotKeys_;
    std::vector<std::optional<int>> cartKeys_;
    std::vector<std::optional<int>> navigationKeys_;
    std::vector<core_module::StreamSubscription> subscriptions_;

    std::shared_ptr<core_module::TabsRouter> tabs_;
    std::vector<PosDeskTabItem> builtItems_;
    qint64 builtStoreId_ = -1;
    bool tabsBuilt_ = false;
    std::vector<QPointer<QWidget>> tabPages_;

    QStackedWidget* stack_ = nullptr;
    QWidget* sideBar_ = nullptr;
    QVBoxLayout* menuColumn_ = nullptr;
    std::vector<TWMenuCell*> menuCells_;
    core_module::ContinuousTapGestureDetector* logo_ = nullptr;
    QWidget* userCard_ = nullptr;
    QLabel* userName_ = nullptr;
    QLabel* userMail_ = nullptr;
    QWidget* avatar_ = nullptr;
    QLabel* storeLabel_ = nullptr;
    QWidget* storeArrow_ = nullptr;
    QWidget* storeSelector_ = nullptr;
    QWidget* networkItem_ = nullptr;
    QLabel* networkLabel_ = nullptr;
    QWidget* networkIcon_ = nullptr;
    QWidget* shiftHandover_ = nullptr;
    QWidget* syncButton_ = nullptr;
    QWidget* syncRing_ = nullptr;
    QWidget* syncHolder_ = nullptr;
    QWidget* logout_ = nullptr;
    OnboardingAssistantButton* assistant_ = nullptr;
    QHBoxLayout* content_ = nullptr;
    OnboardingPage* onboardingPanel_ = nullptr;
    QPointer<NetworkListenerWidget> networkCard_;
    QPointer<core_module::LRAnimation> networkSlide_;  // holds the card while it slides in
};

}  // namespace pos_module
