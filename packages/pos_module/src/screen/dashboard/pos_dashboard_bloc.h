#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_event.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_state.h"
#include "pos_module/src/screen/pos_dashboard_tab_index.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace service_module {
struct OpenUserPermission;
class UserOpenService;
}  // namespace service_module
namespace zq_storage_kit {
class KVStorageService;
}

namespace pos_module {

// What the signed-in session tells the dashboard; the page fills it from the user module.
struct PosDashboardSession {
    OpenStore store;
    std::vector<OpenStore> stores;
    std::function<service_module::OpenUserPermission()> permission;
    // "login_method": 1 e-mail, 2 phone; none when not stored.
    std::function<QCoro::Task<std::optional<int>>()> loginMethod;
    std::function<QString()> headImg;
    std::function<QString()> userName;
    std::function<QString()> mail;
    std::function<QString()> phone;
    // Store switch, device report, password-expiry check, enterprise and store ids; none: skipped.
    std::shared_ptr<service_module::UserOpenService> user;
};

// The session of the signed-in user: values read now, "login_method" from the key-value store.
PosDashboardSession posDashboardSessionOf(std::shared_ptr<service_module::UserOpenService> user,
                                          std::shared_ptr<zq_storage_kit::KVStorageService> storage);

// The tabs the permissions allow, in table order; "SettingTab" always.
std::vector<PosDeskTabItem> posDeskTabItems(const service_module::OpenUserPermission& permission);

// The dashboard around the tab pages: store, tabs, user, sync progress and onboarding panel.
// Handlers are not serialised: each builds its next state from the state current when it emits.
class PosDashboardBloc : public core_module::BaseBloc<PosDashboardEvent, PosDashboardState> {
public:
    explicit PosDashboardBloc(PosDashboardSession session);

    // Index of the first tab routed to "StoreOperationsRoute"; -1 without one.
    int storeOperationsTabIndex() const;
    // Index of the first tab with that route; -1 without one.
    int tabIndexOfRoute(const QString& route) const;

private:
    QCoro::Task<> handleStoreChanged(const PosDashboardStoreChangedEvent& event);
    QCoro::Task<> getStatData(const PosDashboardStatEvent& event);
    QCoro::Task<> syncData(const PosDashboardSyncDataEvent& event);
    void handleSyncProgressChange(const PosDashboardSyncProgressEvent& event);
    QCoro::Task<> handleLoadUserInfo(const PosDashboardLoadUserInfoEvent& event);
    void handleLoadTab(const PosDashboardLoadTabEvent& event);
    void handleTabIndexChanged(const PosDashboardTabIndexChangedEvent& event);
    void handleOnboardingChanged(const PosDashboardOnboardingEvent& event);
    QCoro::Task<> onConnectDatabase(const PosConnectedDatabaseEvent& event);
    QCoro::Task<> onDatabaseDidConnected();
    // Steps 2 to 8 of the switch, after the store was found among the user's; false when the bloc
    // closed meanwhile.
    QCoro::Task<bool> moveServicesToStore(OpenStore store);
    void reportDevice();

    PosDashboardSession session_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// How long the database-connected reaction waits while the download page is on the root stack.
inline constexpr std::chrono::milliseconds kPosDashboardDownloadPageWait{400};

}  // namespace pos_module
