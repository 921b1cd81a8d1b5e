#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/receipt_entity.h"
#include "pos_module/src/screen/order/bloc/order_state.h"
#include "pos_module/src/screen/payment_result/view/order_preview_receipt_page.h"
#include "pos_module/src/screen/search_order_list_cubit.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace pos_module {

class OrderRepository;
struct OrderListVo;
struct SerialSelectorQuery;

// The orders tab's list request for a page of the filter in the store. The refund tab's own keys
// (refund status, refund type, the refund's people) are never sent from here.
OrderListVo orderListQuery(const SearchOrderFilterData& filter, int64_t page, int64_t storeId);

// The state holder of the order history tab: the searched and paged sale orders of the store,
// the highlighted order's detail, the serial numbers chosen for balance payments, and the
// balance payments and the receipt of that order. Made only through create(): pending requests
// keep it alive, and what they bring back after close is dropped. Only the newest list answer
// is applied, and a detail only while its order is still the highlighted one.
class OrderCubit : public SearchOrderListCubit<OrderState>, public std::enable_shared_from_this<OrderCubit> {
public:
    using SelectSerials = std::function<QCoro::Task<std::optional<std::vector<data_module::SkuItem>>>(
        std::shared_ptr<const SerialSelectorQuery>)>;

    // What the cubit reaches outside itself; each empty entry takes the application's own.
    struct Params {
        std::shared_ptr<OrderRepository> repository;  // default: DI's, else one over DI's ApiService
        int64_t storeId = 0;                          // default: the signed-in user's
        QString companyId;                            // default: the signed-in user's
        // The company's sale receipt template; default: the sync worker's.
        std::function<QCoro::Task<std::optional<data_module::ReceiptEntity>>(std::string companyId)>
            loadTemplate;
        SelectSerials selectSerials;  // default: the serial selector dialog
        std::function<void(const data_module::OrderDetailEntity&)> openRetailBalance;
        std::function<QCoro::Task<>(data_module::OrderDetailEntity)> openPresaleBalance;
        std::function<QCoro::Task<>(OrderPreviewReceiptParams)> showReceiptPreview;
    };

    static std::shared_ptr<OrderCubit> create(Params params);
    static std::shared_ptr<OrderCubit> create();
    ~OrderCubit() override;

    // Page `pageIndex` of the list with the current filter, then the first order's detail.
    QCoro::Task<> loadOrders();
    // `page` counts from 1.
    QCoro::Task<> changePage(int64_t page);
    QCoro::Task<> loadEtimsFlag();
    // Nothing while the list shows the orders kept only on this device.
    QCoro::Task<> loadOrderDetail(QString orderId);
    // Highlights the entry at the index, then loads the detail of the order id.
    QCoro::Task<> selectOrder(QString orderId, int index);
    void clearOrders();
    void applyFilter(SearchOrderFilterData filter);
    void resetFilter();

    std::vector<std::string> serialsOf(std::optional<int64_t> orderId, std::optional<int64_t> specId) const;
    void putSerials(std::optional<int64_t> orderId, std::vector<std::string> serials,
                    std::optional<int64_t> specId);
    // The detail with each serial line carrying its chosen numbers, when the balance payment may
    // go on (a credit order always may). At the first line whose count is not its quantity the
    // selector opens and none is answered: the cashier presses the button again.
    QCoro::Task<std::optional<data_module::OrderDetailEntity>> checkSerials(
        data_module::OrderDetailEntity detail);
    // A tap on a line of the pane: the selector for a serial line of a part-paid pre-sale order.
    QCoro::Task<> tapLine(int index);
    QCoro::Task<> payRetailBalance();
    QCoro::Task<> payPresaleBalance();
    // The preview of the highlighted order's receipt; nothing without a template.
    QCoro::Task<> printReceipt();
    // The highlighted order's receipt with the company's template; none without either.
    QCoro::Task<std::optional<ReceiptOutputParams>> selectedReceipt();

    int64_t pageIndex() const { return pageIndex_; }
    const QString& syncedOrderStatus() const { return syncedOrderStatus_; }

private:
    struct PassKey {};

public:
    OrderCubit(PassKey, Params params);

private:
    // The selector for one serial line; its first item's numbers are kept for the line.
    QCoro::Task<> chooseSerials(data_module::OrderDetailInfoList line, std::optional<int64_t> orderId);
    std::optional<QString> selectedOrderId() const;

    Params params_;
    std::shared_ptr<OrderRepository> repository_;
    int64_t pageIndex_ = 1;
    QString syncedOrderStatus_;
    std::map<std::string, std::vector<std::string>> serialSelections_;
    uint64_t detailGeneration_ = 0;
};

}  // namespace pos_module
