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

class GoodsOrderBottomView;
class SalesOrderScanItemBloc;
struct SalesOrderScanItemState;
struct SalesOrdersScanItemRouteArgs;

// The camera page on which a sales document collects goods by barcode: each handled read vibrates,
// its line joins the working list, the card shows it and its picture flies to the cart. Confirm
// returns the working list; the scanner's back button returns nothing.
class SalesOrdersScanItemPage : public GoodsScanPage {
    Q_OBJECT
public:
    explicit SalesOrdersScanItemPage(const SalesOrdersScanItemRouteArgs& args, Options options = {},
                                     QWidget* parent = nullptr);
    ~SalesOrdersScanItemPage() override;

    SalesOrderScanItemBloc& bloc() const { return *bloc_; }
    GoodsOrderBottomView* bottomBar() const { return bottomBar_; }

    void addScanItemTimeout() override;

private:
    void read(const QString& text) override;
    const std::optional<SkuItem>& shownItem() const override;
    void render(const SalesOrderScanItemState& state);
    void renderBottom(const SalesOrderScanItemState& state);
    GoodsOrderBottomView* buildBottom();
    QCoro::Task<> openCartList();

    int64_t customerId_;
    std::optional<int64_t> priceGradeId_;
    std::unique_ptr<SalesOrderScanItemBloc> bloc_;
    GoodsOrderBottomView* bottomBar_ = nullptr;
    core_module::StreamSubscription stateSubscription_;
};

}  // namespace erp_module
