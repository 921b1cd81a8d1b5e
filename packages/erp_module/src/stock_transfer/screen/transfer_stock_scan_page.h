#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/ui/animation/item_view_manager.h"
#include "erp_module/src/ui/erp_item_view_manager.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace core_module {
class ScannerPlatform;
class ScannerView;
class VibrationPlugin;
}  // namespace core_module

namespace erp_module {

class TransferStockGoodsBottomBar;
class TransferStockScanBloc;
struct TransferStockScanRouteArgs;
struct TransferStockScanState;

// The camera page on which a stock document adds goods by barcode: each accepted read vibrates,
// its line joins the list, the card shows it and its picture flies to the cart. The cart opens the
// selected products; Confirm returns the lines, back returns nothing.
class TransferStockScanPage : public QWidget, public ErpScanItemPage {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kVibration{100};

    // What tests replace; every default is the program's.
    struct Options {
        std::shared_ptr<core_module::ScannerPlatform> platform;   // default: registered, else the wedge
        std::shared_ptr<core_module::VibrationPlugin> vibration;  // default: VibrationPlugin::current()
        core_module::OneShotTimerFactory timers;                  // the card's 3 seconds; default Qt timers
    };

    explicit TransferStockScanPage(const TransferStockScanRouteArgs& args, Options options = {},
                                   QWidget* parent = nullptr);
    ~TransferStockScanPage() override;

    TransferStockScanBloc& bloc() const { return *bloc_; }
    core_module::ScannerView* scanner() const { return scanner_; }
    // Null while no line is shown.
    ErpItemViewManager* card() const { return card_; }
    TransferStockGoodsBottomBar* bottomBar() const { return bottomBar_; }

    // The scanner's callback: one decoded text.
    void onScanChangeListener(QString text);
    QCoro::Task<> openSelectedProducts();
    void confirm();

    std::shared_ptr<const ErpScannedLine> scanItemShown() const override;
    void addScanItemTimeout() override;

private:
    QCoro::Task<> onScanned(QString text);
    void scanStep();
    void render(const TransferStockScanState& state);
    void renderCard(const TransferStockScanState& state);
    QWidget* buildBottom();

    int64_t warehouseId_;
    QString warehouseName_;
    Options options_;
    std::unique_ptr<TransferStockScanBloc> bloc_;
    QString lastText_;
    std::function<void()> changedListener_;
    core_module::ScannerView* scanner_ = nullptr;
    QVBoxLayout* cardSlot_ = nullptr;
    QPointer<ErpItemViewManager> card_;
    TransferStockGoodsBottomBar* bottomBar_ = nullptr;
    core_module::StreamSubscription stateSubscription_;
};

}  // namespace erp_module
