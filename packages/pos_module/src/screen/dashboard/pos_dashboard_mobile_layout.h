#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/app_life_cycle_observer_mixin.h"
#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_state.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace core_module {
class AppNavigator;
}
namespace service_module {
struct OpenUserPermission;
class UserOpenService;
}  // namespace service_module

namespace pos_module {

class PosDashboardBloc;

// The four key figures as the cards show them.
struct PosHomeFigures {
    QString orderNums;
    QString totalAmount;
    QString members;
    QString refundedNums;
    bool operator==(const PosHomeFigures&) const = default;
};

// Counts as whole numbers (0 when absent or unreadable), the total amount as money with the
// company's settings.
PosHomeFigures posHomeFigures(const std::optional<PosHomeStatEntity>& stat);

// The header picture of a theme colour: one for each of the first two base schemes, a third for any other.
QString posHomeHeaderPicture(const QColor& theme);

// The route names of the tiles the permissions allow, panel by panel in table order.
struct PosHomeTiles {
    QStringList quickActions;
    QStringList mainActions;
    bool operator==(const PosHomeTiles&) const = default;
};
PosHomeTiles posHomeTiles(const service_module::OpenUserPermission& permission);

// What the mobile home can be given; the defaults are the application's (DI, the toast, the clock).
struct PosDashboardMobileLayoutOptions {
    std::shared_ptr<PosDashboardBloc> bloc;
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::shared_ptr<service_module::UserOpenService> user;
    // The store sheet: completes with the chosen store, none when it was dismissed. Default: the
    // user's stores in SelectorStoreBottomSheet.
    std::function<QCoro::Task<std::optional<OpenStore>>()> chooseStore;
    std::function<std::chrono::milliseconds()> clock;
    std::function<void(const QString&)> toast;
};

// The mobile face of the POS dashboard: a home screen with the store switch, the sync control and
// the account entry over the header picture, the day's key figures and the action tiles the
// user's permissions allow, each opening its page. The scheduled sync pauses while the
// application is in the background; the back button must be pressed twice to leave.
class PosDashboardMobileLayout : public core_module::AppLifeCycleObserverMixin<core_module::BasePageState> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kExitWindow{2000};

    explicit PosDashboardMobileLayout(PosDashboardMobileLayoutOptions options = {},
                                      QWidget* parent = nullptr);
    ~PosDashboardMobileLayout() override;

    // The router's request to pop this root screen: it is refused; a second press within two
    // seconds of a remembered one ends the application through its exit sequence.
    void onPopInvoked(bool didPop);

    // The tap handlers.
    void selectStore();
    void syncData();
    void toSetting();
    // Opens the tile's page; closing a page the table marks adds PosDashboardStatEvent.
    void openTile(const QString& routeName);

    // What tests look at.
    QLabel* storeName() const { return storeName_; }
    QWidget* storeArrow() const { return storeArrow_; }
    QWidget* storeSwitch() const { return storeSwitch_; }
    QWidget* syncButton() const { return syncButton_; }
    // Null while no sync runs.
    QWidget* syncRing() const { return syncRing_; }
    QWidget* quickActionsPanel() const { return quickPanel_; }
    QWidget* mainActionsPanel() const { return mainPanel_; }
    QWidget* noPermissionView() const { return noPermission_; }
    // Null in the prod flavor.
    QPushButton* debugButton() const { return debug_; }
    QString headerPicture() const { return headerPicture_; }
    PosHomeFigures shownFigures() const;
    const PosHomeTiles& shownTiles() const { return tiles_; }

protected:
    void onPausedLifeCycle() override;
    void onResumedLifeCycle() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // shown (the window narrowed after the day's sales on the wide layout), the report loads again
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    void render(const PosDashboardState& state);
    void renderSync(double progress);
    void renderTiles();

    PosDashboardMobileLayoutOptions options_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    core_module::StreamSubscription states_;
    std::optional<std::chrono::milliseconds> lastBackPress_;
    PosHomeTiles tiles_;
    bool tilesBuilt_ = false;
    QString headerPicture_;

    QWidget* header_ = nullptr;
    QLabel* storeName_ = nullptr;
    QWidget* storeArrow_ = nullptr;
    QWidget* storeSwitch_ = nullptr;
    QWidget* syncHolder_ = nullptr;
    QWidget* syncButton_ = nullptr;
    QWidget* syncRing_ = nullptr;
    std::vector<QLabel*> figureValues_;
    QVBoxLayout* panels_ = nullptr;
    QWidget* quickPanel_ = nullptr;
    QWidget* mainPanel_ = nullptr;
    QWidget* noPermission_ = nullptr;
    QPushButton* debug_ = nullptr;
};

}  // namespace pos_module
