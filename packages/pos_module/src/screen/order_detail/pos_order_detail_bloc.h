#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/screen/order_detail/order_detail_source.h"
#include "pos_module/src/screen/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace core_module {
class PageRouteInfo;
}
namespace data_module {
struct SkuItem;
}
namespace service_module {
class UserOpenService;
}

namespace pos_module {

class OrderRepository;
struct ReceiptOutputParams;
struct SerialSelectorQuery;

// The payment stages of the order detail that the detail screens read.
inline constexpr int64_t kOrderDetailDepositStage = 0;  // settlement paymentStage
inline constexpr int64_t kOrderDetailBalanceStage = 1;  // settlement paymentStage

// Any line is a pre-sale line.
bool isPresaleOrder(const data_module::OrderDetailEntity& detail);
// A credit sale, unfinished and partly paid.
bool isPartiallyPaidUnfinishedOrder(const data_module::OrderDetailEntity& detail);
// A pre-sale order, unfinished and partly paid: its balance is still to be paid.
bool awaitsPresaleBalance(const data_module::OrderDetailEntity& detail);

struct PosOrderDetailState {
    PAVU_STATE(PosOrderDetailState);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::loading;
    PAVU_FIELD(std::optional<data_module::OrderDetailEntity>, orderInfo);
    PAVU_FIELD(bool, showEtims) = false;

    std::size_t hash() const;
    QString toString() const;
};

struct PosOrderLoadDetailEvent {};
struct PosOrderPushETimsEvent {};
struct PosOrderRefundEvent {};
struct PosOrderPayRetailBalanceEvent {};
struct PosOrderPayPresaleBalanceEvent {};
// true prints over Bluetooth, false opens the preview.
struct PosOrderPrintReceiptEvent {
    bool isPrint = false;
};
struct PosOrderCancelRetailPartialPaymentEvent {
    int64_t refundType = 0;
};

using PosOrderDetailEvent =
    std::variant<PosOrderPrintReceiptEvent, PosOrderLoadDetailEvent, PosOrderPushETimsEvent,
                 PosOrderRefundEvent, PosOrderPayPresaleBalanceEvent, PosOrderPayRetailBalanceEvent,
                 PosOrderCancelRetailPartialPaymentEvent>;

// The ways out of the detail. Each left empty takes the application's own (the navigator, the
// settlement openers, the serial selector, the Bluetooth print); tests put their observers here.
struct PosOrderDetailActions {
    std::function<QCoro::Task<std::optional<std::vector<data_module::SkuItem>>>(
        std::shared_ptr<const SerialSelectorQuery>)>
        selectSerials;
    std::function<void(data_module::OrderDetailEntity)> openRetailBalance;
    std::function<QCoro::Task<>(data_module::OrderDetailEntity)> openPresaleBalance;
    // Pushes a page and does not wait for it (the refund editor, the receipt preview).
    std::function<void(core_module::PageRouteInfo)> pushRoute;
    std::function<QCoro::Task<>(ReceiptOutputParams)> printReceipt;
    // The whole-order refund of the detail with the refund type.
    std::function<void(data_module::OrderDetailEntity, int64_t refundType)> refundWholeOrder;
};

// The detail of one POS sale or return: loads it with the company's eTIMS integration, pushes it to
// eTIMS, starts balance payments, the refund editor and the cancellation of a partly paid sale, and
// prints or previews its receipt.
class PosOrderDetailBloc : public core_module::BaseBloc<PosOrderDetailEvent, PosOrderDetailState> {
public:
    // The repository and the user service from DI when not given.
    explicit PosOrderDetailBloc(OrderDetailSource source, PosOrderDetailActions actions = {},
                                std::shared_ptr<OrderRepository> repository = nullptr);
    ~PosOrderDetailBloc() override;

    const OrderDetailSource& source() const { return source_; }
    const std::optional<QString>& serverTime() const { return serverTime_; }
    // The ways out, the application's own where none was given.
    const PosOrderDetailActions& actions() const { return actions_; }

    // Serials chosen per order line: keyed by the order id and the line's id, so that two lines of
    // one SKU keep their own serials.
    void cacheValue(const std::string& a, std::vector<std::string> value, const std::string& b);
    std::vector<std::string> cachedSerials(const std::string& a, const std::string& b) const;

    // Whether every serial line of the detail holds its whole quantity of chosen serials; those
    // serials are then set on the lines. Otherwise the selector opens for the first line short of
    // them and the answer is false. A credit sale needs none. `detail` must outlive the task.
    QCoro::Task<bool> ensureSerialsSelected(data_module::OrderDetailEntity* detail);
    // The shown order ready for its balance payment, its serial lines with their chosen numbers;
    // none without an order, while a line still lacks them, or once the bloc is closed.
    QCoro::Task<std::optional<data_module::OrderDetailEntity>> balanceReadyDetail();
    // Opens the selector for a line of the loaded detail, the line's cached serials preselected and
    // the other lines' excluded, and caches a confirmed choice.
    QCoro::Task<> chooseLineSerials(std::size_t lineIndex);

private:
    QCoro::Task<> onPrintReceipt(const PosOrderPrintReceiptEvent& event);
    QCoro::Task<> onLoadOrderDetail(const PosOrderLoadDetailEvent& event);
    QCoro::Task<> onPushETims(const PosOrderPushETimsEvent& event);
    void onRefund(const PosOrderRefundEvent& event);
    QCoro::Task<> onPayPresaleBalance(const PosOrderPayPresaleBalanceEvent& event);
    QCoro::Task<> onPayRetailBalance(const PosOrderPayRetailBalanceEvent& event);
    void onCancelRetailPartialPayment(const PosOrderCancelRetailPartialPaymentEvent& event);

    QCoro::Task<> printReceipt(bool isPrint);
    QCoro::Task<> readServerTime();
    QCoro::Task<> selectLineSerials(data_module::OrderDetailEntity detail, std::size_t lineIndex);

    OrderDetailSource source_;
    PosOrderDetailActions actions_;
    std::shared_ptr<OrderRepository> orderRepository_;
    std::shared_ptr<service_module::UserOpenService> userOpenService_;
    std::optional<QString> serverTime_;
    std::map<std::string, std::vector<std::string>> serialCache_;
};

// Pushes one order to eTIMS behind the loading overlay, which is always closed; toasts the error's
// message or "Pushing to eTIMS...". A return is pushed by the id of the sale it returns.
QCoro::Task<> pushOrderToEtims(bool refund, int64_t id);

}  // namespace pos_module
