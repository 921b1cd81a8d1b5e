#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/helper/search_bar_debounce.h"
#include "erp_module/src/ui/erp_item_view_manager.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace core_module {
class ScannerPlatform;
class ScannerView;
class VibrationPlugin;
}  // namespace core_module

namespace erp_module {

class GoodsOrderBottomView;
class SalesOrderScanItemBloc;
struct SalesOrderScanItemState;
struct SalesOrdersScanItemRouteArgs;

// The camera page on which a sales document collects goods by barcode: each handled read vibrates,
// its line joins the working list, the card shows it and its picture flies to the cart. Confirm
// returns the working list; the scanner's back button returns nothing.
class SalesOrdersScanItemPage : public QWidget, public ErpScanItemPage {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kVibration{100};

    // What tests replace; every default is the program's.
    struct Options {
        std::shared_ptr<core_module::ScannerPlatform> platform;   // default: registered, else the wedge
        std::shared_ptr<core_module::VibrationPlugin> vibration;  // default: VibrationPlugin::current()
        core_module::OneShotTimerFactory timers;                  // the card's 3 seconds; default Qt timers
    };

    explicit SalesOrdersScanItemPage(const SalesOrdersScanItemRouteArgs& args, Options options = {},
                                     QWidget* parent = nullptr);
    ~SalesOrdersScanItemPage() override;

    SalesOrderScanItemBloc& bloc() const { return *bloc_; }
    core_module::ScannerView* scanner() const { return scanner_; }
    // Null while no line is shown.
    ErpItemViewManager* card() const { return card_; }
    GoodsOrderBottomView* bottomBar() const { return bottomBar_; }

    // The scanner's callback: one decoded text.
    void onScanChangeListener(QString text);

    std::shared_ptr<const ErpScannedLine> scanItemShown() const override;
    void addScanItemTimeout() override;

private:
    QCoro::Task<> onScanned(QString text);
    void scanStep();
    void render(const SalesOrderScanItemState& state);
    void renderCard(const SalesOrderScanItemState& state);
    void renderBottom(const SalesOrderScanItemState& state);
    QWidget* buildBottom();
    QCoro::Task<> openCartList();
    void confirm();

    int64_t customerId_;
    std::optional<int64_t> priceGradeId_;
    Options options_;
    std::unique_ptr<SalesOrderScanItemBloc> bloc_;
    QString lastText_;
    std::function<void()> changedListener_;
    core_module::ScannerView* scanner_ = nullptr;
    QVBoxLayout* cardSlot_ = nullptr;
    QPointer<ErpItemViewManager> card_;
    GoodsOrderBottomView* bottomBar_ = nullptr;
    core_module::StreamSubscription stateSubscription_;
};

}  // namespace erp_module
