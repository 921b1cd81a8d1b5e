#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/helper/search_bar_debounce.h"
#include "core_module/src/router/app_router.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace core_module {
class ItemViewManager;
class ScannerPlatform;
class ScannerView;
class VibrationPlugin;
}  // namespace core_module

namespace pos_module {

class CartListBloc;
class ScanCodeService;
class ScanItemBloc;
struct ScanItemState;
struct CartListState;

// The camera page of the mobile cashier: every code read goes into the current cart and shows
// the line for a moment above the cart totals.
class ScanItemPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kVibration{100};

    struct Params {
        std::shared_ptr<CartListBloc> cartList;                   // default: the one of DI
        std::shared_ptr<core_module::ScannerPlatform> platform;   // default: the current one
        std::shared_ptr<core_module::VibrationPlugin> vibration;  // default: VibrationPlugin::current()
        std::shared_ptr<ScanCodeService> service;                 // default: a new one
        core_module::OneShotTimerFactory timers;                  // the card's timeout; default Qt timers
        std::function<void()> onOpenCart;  // default: replaces the page by the cart list
    };

    explicit ScanItemPage(Params params = {}, QWidget* parent = nullptr);
    ~ScanItemPage() override;

    ScanItemBloc& bloc() const { return *bloc_; }
    core_module::ScannerView* scanner() const { return scanner_; }
    // Null while no item is shown.
    core_module::ItemViewManager* itemArea() const;
    QPushButton* cartButton() const { return cartButton_; }
    QLabel* cartSummary() const { return cartSummary_; }

private:
    QCoro::Task<> onCode(QString code);
    void scanStep();
    void render(const ScanItemState& state);
    void renderCart(const CartListState& state);
    QWidget* buildBottom();

    Params params_;
    std::unique_ptr<ScanItemBloc> bloc_;
    QString lastCode_;
    std::function<void()> changedListener_;
    core_module::ScannerView* scanner_ = nullptr;
    QVBoxLayout* itemSlot_ = nullptr;
    QPointer<QWidget> itemArea_;  // the ItemViewManager
    QLabel* cartSummary_ = nullptr;
    QPushButton* cartButton_ = nullptr;
    core_module::StreamSubscription stateSubscription_;
    core_module::StreamSubscription cartSubscription_;
};

// The route row's page.
core_module::RouteDeclaration scanItemRouteDeclaration();

}  // namespace pos_module
