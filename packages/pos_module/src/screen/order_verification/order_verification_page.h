#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/order_verification/order_verification_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_filter_view.h"
#include "pos_module/src/ui/load_state_stack.h"
#include "pos_module/src/ui/width_layouts_page.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class LoadingIndicator;
class NumberPaginatorController;
class PageRouteInfo;
class PaginationWrapper;
class TableViewPro;
}  // namespace core_module

namespace pos_module {

class OrderVerificationListMobileLayout;
class StoreOperationsBloc;
struct ReceiptOutputParams;

// What the list screen does outside itself; tests replace them.
struct OrderVerificationPageParams {
    bool showAllStatus = true;
    // The store-operations tab always wants the table.
    bool forceDesktop = false;
    StoreOperationsBloc* operations = nullptr;  // the store-operations home holding the tab
    OrderVerificationListActions actions;
    // Ctrl+P's print; default: the desktop print dialog.
    std::function<QCoro::Task<>(ReceiptOutputParams)> printOnDesk;
    zq_extensions_kit::DebounceOptions debounce;
};

// The channel order table: the filter card, the table (or its loading or empty view) and the pager,
// and the Ctrl+P print of the last opened order (else the first row).
class OrderVerificationListDeskLayout : public QWidget {
    Q_OBJECT
public:
    OrderVerificationListDeskLayout(OrderVerificationBloc& bloc, const OrderVerificationPageParams& params,
                                    QWidget* parent = nullptr);
    ~OrderVerificationListDeskLayout() override;

    OrderVerificationFilterView* filterView() const { return filter_; }
    core_module::TableViewPro* table() const { return area_->table(); }
    QWidget* emptyView() const { return area_->emptyView(); }
    core_module::LoadingIndicator* loadingView() const { return area_->loadingIndicator(); }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* controller() const { return controller_; }
    std::optional<int64_t> lastOpenedOrder() const { return lastOpened_; }

    void openRow(int rowIdx);

private:
    void render(const OrderVerificationState& state);
    void onFilterSearch(const OrderVerificationFilterValues& values);
    void onPageChanged(int page);
    QCoro::Task<> onPrintShortcut(QString tabName);
    bool orderVerificationTabSelected() const;
    void keepShownPage(const OrderVerificationState& state);

    OrderVerificationBloc& bloc_;
    StoreOperationsBloc* operations_;
    OrderVerificationListActions actions_;
    std::function<QCoro::Task<>(ReceiptOutputParams)> printOnDesk_;
    core_module::NumberPaginatorController* controller_;
    OrderVerificationFilterView* filter_ = nullptr;
    TableStateArea* area_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    bool restoringPage_ = false;
    OrderVerificationFilterValues lastFilter_;
    bool filterReported_ = false;
    std::optional<int64_t> lastOpened_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription printShortcuts_;
};

// The channel order list: the "Order Verification" tab of the store operations (all statuses), or
// from its route the work list of the orders pending verification. Narrower than kNarrowWidth (unless
// forceDesktop) it shows the card list.
class OrderVerificationPage
    : public WidthLayoutsPage<OrderVerificationListDeskLayout, OrderVerificationListMobileLayout> {
    Q_OBJECT
public:
    explicit OrderVerificationPage(OrderVerificationPageParams params, QWidget* parent = nullptr);
    ~OrderVerificationPage() override;

    OrderVerificationBloc& bloc() const { return *bloc_; }

protected:
    void layoutShown(bool narrow) override;

private:
    std::unique_ptr<OrderVerificationBloc> bloc_;
};

QWidget* buildOrderVerificationRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
