#pragma once

#include "core_module/src/base/base_page_state.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/screen/order/bloc/order_cubit.h"
#include "pos_module/src/screen/refund/order_cancellation.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class TextEditingController;
class NumberPaginatorController;
class PageRouteInfo;
}  // namespace core_module
namespace service_module {
struct OpenUserPermission;
}

namespace pos_module {

class OrderDetailPane;
class OrderLeftView;

// Where the order page's actions lead; each empty entry takes the application's own.
struct OrderPageActions {
    OpenRetailCancel openRetailCancel;
    RefundCancelledOrder refundCancelledOrder;
    OpenPresaleCancel openPresaleCancel;
    StartWholeOrderRefund startWholeOrderRefund;
    std::function<void(int64_t orderId)> openOrderDetail;
    std::function<QCoro::Task<>(ReceiptOutputParams)> printOnDesk;
};

// The orders tab of the desktop dashboard: the searched and paged order list on the left and the
// highlighted order's pane on the right, with its details, print, refund, balance and cancel
// actions, and the print shortcut.
class OrderPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr const char* kTabName = "OrderTab";

    struct Params {
        OrderCubit::Params cubit;
        OrderPageActions actions;
        zq_extensions_kit::DebounceOptions debounce;                     // the search panel's
        std::function<service_module::OpenUserPermission()> permission;  // default: the signed-in user's
    };

    explicit OrderPage(Params params, QWidget* parent = nullptr);
    ~OrderPage() override;

    OrderCubit& cubit() const { return *cubit_; }
    OrderLeftView* leftView() const { return leftView_; }
    OrderDetailPane* pane() const { return pane_; }
    core_module::NumberPaginatorController* paginator() const { return paginator_; }

    // Refund: the dashboard on its refund tab, which then searches the highlighted order's number.
    void onRefund();
    void openDetails();
    QCoro::Task<> cancelRetailOrder();
    QCoro::Task<> cancelPresaleOrder();
    // Ctrl+P with the active tab's route name.
    QCoro::Task<> onPrintShortcut(QString tabName);

private:
    OrderPageActions actions_;
    std::shared_ptr<OrderCubit> cubit_;
    core_module::TextEditingController* numTextController_ = nullptr;
    core_module::NumberPaginatorController* paginator_ = nullptr;
    OrderLeftView* leftView_ = nullptr;
    OrderDetailPane* pane_ = nullptr;
};

// The orders tab's page of the route table.
QWidget* buildOrderRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
