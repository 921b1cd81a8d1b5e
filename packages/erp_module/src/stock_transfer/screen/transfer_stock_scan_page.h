#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/goods_picking/frame/goods_scan_page.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

class TransferStockGoodsBottomBar;
class TransferStockScanBloc;
struct TransferStockScanRouteArgs;
struct TransferStockScanState;

// The camera page on which a stock document adds goods by barcode: each accepted read vibrates,
// its line joins the list, the card shows it and its picture flies to the cart. The cart opens the
// selected products; Confirm returns the lines, back returns nothing.
class TransferStockScanPage : public GoodsScanPage {
    Q_OBJECT
public:
    explicit TransferStockScanPage(const TransferStockScanRouteArgs& args, Options options = {},
                                   QWidget* parent = nullptr);
    ~TransferStockScanPage() override;

    TransferStockScanBloc& bloc() const { return *bloc_; }
    TransferStockGoodsBottomBar* bottomBar() const { return bottomBar_; }

    QCoro::Task<> openSelectedProducts();
    void confirm();

    void addScanItemTimeout() override;

private:
    void read(const QString& text) override;
    const std::optional<SkuItem>& shownItem() const override;
    void render(const TransferStockScanState& state);
    TransferStockGoodsBottomBar* buildBottom();

    int64_t warehouseId_;
    QString warehouseName_;
    std::unique_ptr<TransferStockScanBloc> bloc_;
    TransferStockGoodsBottomBar* bottomBar_ = nullptr;
    core_module::StreamSubscription stateSubscription_;
};

}  // namespace erp_module
