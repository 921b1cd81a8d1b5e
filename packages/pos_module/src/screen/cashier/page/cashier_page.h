#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/helper/search_bar_debounce.h"
#include "pos_module/src/screen/cashier/actions/cashier_cart_actions.h"
#include "pos_module/src/screen/cashier/page/cashier_actions.h"
#include "pos_module/src/screen/cashier/page/chip_fitting.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace core_module {
class NumberPaginatorController;
class PageRouteInfo;
class PaginationWrapper;
class PavuBarcodeScanner;
}  // namespace core_module

namespace pos_module {

class CartListDeskLayout;
class CashierPromotionCategoryBar;
class SuspendOrderBar;
class CashierTopBar;
class GoodsListBloc;
class GoodsListDesktopLayout;
struct GoodsListState;

// What the cashier page is given; each left empty takes the application's own.
struct CashierPageParams {
    CashierDialogs dialogs;
    CashierActions::BlocSource cartBloc;  // default: DI
    // Whether a dialog or a further page lies above the first page. Default: the navigator.
    std::function<bool()> canPopRoot;
    ChipTextWidth chipTextWidth;
    core_module::DebounceTable* debounce = nullptr;
    // The dialogs of the cart panel's customer, salesperson, date, price, quantity and note actions.
    CashierCartActions::Dialogs cartDialogs;
    // The scanner's clock (microseconds) and reset timer, for keys typed at a test's own pace.
    // Default: the steady clock and a Qt timer.
    std::function<int64_t()> scanClock;
    core_module::OneShotTimerFactory scanResetTimer;
};

// The desktop selling screen: the goods grid with its bars and page bar beside the suspended-cart
// bar and the cart panel, all inside the keyboard-wedge scanner. It owns the goods list bloc and
// the page bar's controller; the cart list bloc belongs to the dashboard and is looked up in DI.
class CashierPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kScannerId = "casher_barcode_scanner";
    static constexpr int kPageSize = 20;

    using Params = CashierPageParams;

    explicit CashierPage(Params params = {}, QWidget* parent = nullptr);
    ~CashierPage() override;

    GoodsListBloc& goodsBloc() const { return *goods_; }
    core_module::NumberPaginatorController& paginatorController() const { return *paginator_; }
    CashierActions& actions() { return actions_; }
    const CashierCartActions& cartActions() const { return cartActions_; }
    bool isTextEditing() const { return isTextEditing_; }
    void setTextEditing(bool editing) { isTextEditing_ = editing; }

    CashierTopBar* topBar() const { return topBar_; }
    CashierPromotionCategoryBar* categoryBar() const { return categoryBar_; }
    GoodsListDesktopLayout* grid() const { return grid_; }
    core_module::PaginationWrapper* pageBar() const { return pageBar_; }
    core_module::PavuBarcodeScanner* scanner() const { return scanner_; }
    // The cart column: the suspended-cart bar over the cart panel.
    QVBoxLayout* cartColumn() const { return cartColumn_; }
    SuspendOrderBar* suspendBar() const { return suspendBar_; }
    CartListDeskLayout* cartPanel() const { return cartPanel_; }

    // A code from the wedge scanner.
    void onScan(const QString& code);

private:
    QWidget* buildGoodsColumn(QWidget* parent);
    QWidget* buildCartColumn(QWidget* parent);
    void renderPageBar(const GoodsListState& state);

    Params params_;
    CashierActions actions_;
    CashierCartActions cartActions_;
    core_module::NumberPaginatorController* paginator_ = nullptr;
    std::unique_ptr<GoodsListBloc> goods_;
    core_module::StreamSubscription goodsStates_;
    bool isTextEditing_ = false;
    int pageBarTotal_ = -1;

    core_module::PavuBarcodeScanner* scanner_ = nullptr;
    CashierTopBar* topBar_ = nullptr;
    CashierPromotionCategoryBar* categoryBar_ = nullptr;
    GoodsListDesktopLayout* grid_ = nullptr;
    core_module::PaginationWrapper* pageBar_ = nullptr;
    QVBoxLayout* cartColumn_ = nullptr;
    SuspendOrderBar* suspendBar_ = nullptr;
    CartListDeskLayout* cartPanel_ = nullptr;
};

// The page builder of "CashierRoute".
QWidget* buildCashierRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
