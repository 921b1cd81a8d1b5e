#pragma once

#include "core_module/src/base/base_page_state.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/payment_result/view/order_preview_receipt_page.h"
#include "pos_module/src/screen/refund/order_cancellation.h"
#include "pos_module/src/screen/refund/refund_change_quantity_dialog.h"
#include "pos_module/src/screen/refund/refund_cubit.h"
#include "pos_module/src/screen/refund/refund_serial_qty_dialog.h"
#include "pos_module/src/screen/refund/view/refund_panel.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
class NumberPaginatorController;
class PageRouteInfo;
}  // namespace core_module

namespace pos_module {

class RefundLeftView;
struct SerialSelectorQuery;

// Where the refund page's actions lead; each empty entry takes the application's own.
struct RefundPageActions {
    std::function<QCoro::Task<std::optional<std::vector<data_module::SkuItem>>>(
        std::shared_ptr<const SerialSelectorQuery>)>
        selectSerials;
    std::function<QCoro::Task<>(RefundSerialQtyDialog::Params)> openSerialQty;
    std::function<QCoro::Task<>(RefundChangeQuantityDialog::Params)> openChangeQuantity;
    std::function<QCoro::Task<>(CustomCommonDialog::Params)> showMessage;
    OpenRetailCancel openRetailCancel;
    RefundCancelledOrder refundWholeOrder;
    std::function<QCoro::Task<>(data_module::OrderDetailEntity)> openPresaleBalance;
    std::function<QCoro::Task<>(ReceiptOutputParams)> printOnDesk;
    std::function<QCoro::Task<>(OrderPreviewReceiptParams)> showReceiptPreview;
    // The company's refund receipt template; default: the sync worker's.
    std::function<QCoro::Task<std::optional<data_module::ReceiptEntity>>(std::string companyId)>
        loadRefundTemplate;
    // The refund date picker: the shown day and its limits; default: the calendar dialog.
    std::function<QCoro::Task<std::optional<QDate>>(QDate current, std::optional<QDate> firstDay,
                                                    QDate lastDay)>
        pickDate;
    std::function<void(int64_t saleOrderId)> openOrderDetail;  // default: the order detail dialog
    std::function<QCoro::Task<>(int64_t orderId)>
        cancelPresaleOrder;  // default: its page, then the whole-order refund
};

// The desktop refund tab: its cubit, the order list on the left and the actions the refund panel
// calls (a tap on a line, the serial choice, Pay Balance and Cancel of an order still being paid),
// and the print shortcut.
class RefundPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr const char* kTabName = "RefundTab";

    struct Params {
        RefundCubit::Params cubit;
        RefundPageActions actions;
        zq_extensions_kit::DebounceOptions debounce;        // the search panel's
        std::optional<RefundPanelPermissions> permissions;  // default: the signed-in user's
        // The company's first day of its financial period; default: the session's.
        std::function<std::optional<std::string>()> financialStart;
    };

    explicit RefundPage(Params params, QWidget* parent = nullptr);
    ~RefundPage() override;

    RefundCubit& cubit() const { return *cubit_; }
    RefundLeftView* leftView() const { return leftView_; }
    RefundPanel* panel() const { return panel_; }
    core_module::NumberPaginatorController* paginator() const { return paginator_; }

    // A tap on the line at that index of the chosen order.
    QCoro::Task<> tapLine(int index);
    // The serial selector for a serial line; unless `onTapSelected`, only while its count is short.
    QCoro::Task<> chooseLineSerials(int index, bool onTapSelected = false);
    // Pay Balance of a pre-sale order: the selector at the first short serial line, else the
    // balance settlement.
    QCoro::Task<> payPresaleBalance();
    // Cancel Order of a credit order: the cancellation dialog, then the whole-order refund.
    QCoro::Task<> cancelOrder();
    // The refund receipt of the chosen order in the preview dialog (the desktop's way to print,
    // share or save it); nothing without a template.
    QCoro::Task<> printReceipt();
    // The print shortcut of the refund tab.
    QCoro::Task<> onPrintShortcut(QString tabName);
    // The refund tab shown again: page 1 anew.
    void onTabChanged(const std::string& tabName);
    // The refund date picker; a pick dates the chosen order's refund.
    QCoro::Task<> onDateTime();
    // Details: the chosen sale's refund detail dialog.
    void openDetails();
    // Print Receipt: the refund receipt of a refunded order, else a toast.
    QCoro::Task<> printFromPanel();
    // Cancel of a pre-sale order still being paid: its cancellation page, then the whole-order refund.
    QCoro::Task<> cancelPresaleOrder();

private:
    void restartAtFirstPage();
    // The chosen order's refund receipt; none without an order or a template.
    QCoro::Task<std::optional<ReceiptOutputParams>> refundReceipt();

    RefundPageActions actions_;
    std::shared_ptr<RefundCubit> cubit_;
    core_module::NumberPaginatorController* paginator_ = nullptr;
    RefundLeftView* leftView_ = nullptr;
    RefundPanel* panel_ = nullptr;
    std::function<std::optional<std::string>()> financialStart_;
};

// The refund tab's page of the route table.
QWidget* buildRefundRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
