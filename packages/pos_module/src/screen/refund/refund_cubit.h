#pragma once

#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "pos_module/src/screen/refund/refund_state.h"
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

namespace core_module {
class PageRouteInfo;
}
namespace zq_http_kit {
class APIDisposeBag;
class ApiService;
}  // namespace zq_http_kit

namespace pos_module {

class OrderRepository;
struct OrderListVo;

// The refund tab's order list request for a page of the filter in the store.
OrderListVo refundOrderListQuery(const SearchOrderFilterData& filter, int64_t page, int64_t storeId);

// The three figures under the refund lines, "0" each when nothing is refunded.
struct RefundTotals {
    std::string quantity = "0";
    std::string coupon = "0";
    std::string amount = "0";

    bool operator==(const RefundTotals&) const = default;
};

// The line state a loaded order starts with.
struct RefundQuantityState {
    RefundQuantityMap refundQuantityMap;
    RefundTotals totals;
    RefundSerialMap totalSerialMap;
    RefundPromotionSerialMap promotionSerialMap;

    bool operator==(const RefundQuantityState&) const = default;
};

// Why a refund may not go on, with the text the cashier sees.
struct RefundCheckFailure {
    QString message;
};

// The state holder of the desktop refund tab: the searched and paged sale orders, the chosen
// order's refund detail, what of each line goes back (quantities, serial numbers, bundle items),
// the totals, the refund date and type, the checks of the Refund action and the hand-over to the
// refund payment. Made only through create(): pending requests keep it alive, and what they bring
// back after close is dropped. Of several list or detail requests only the newest one counts.
class RefundCubit : public SearchOrderListCubit<RefundState>,
                    public std::enable_shared_from_this<RefundCubit> {
public:
    // What the cubit reaches outside itself; each empty entry takes the application's own.
    struct Params {
        std::optional<int64_t> orderId;  // the refund detail page's order; none on the refund tab
        std::shared_ptr<OrderRepository> repository;   // default: DI's, else one over DI's ApiService
        std::shared_ptr<zq_http_kit::ApiService> api;  // the server time; default: DI's
        std::function<data_module::LocalDateTime()> serverNow;  // default: POSRemoteConfigManager's
        std::function<data_module::LocalDateTime()> localNow;   // default: the device's clock
        std::function<QCoro::Task<bool>(std::string companyId)>
            isFutureDateAllowed;                                            // default: the sync worker
        MtoRefundPreparationCoordinator::ShowDialog showPreparationDialog;  // default: the dialog
        std::function<void(core_module::PageRouteInfo)> push;  // default: the navigator, not awaited
        // The settlement of a credit sale's balance; default: openRetailBalanceSettlement.
        std::function<void(const data_module::OrderDetailEntity&)> openRetailBalance;
        int64_t storeId = 0;  // default: the signed-in user's
        QString companyId;    // default: the signed-in user's
    };

    // Sets the initial state, listens to the server clock, and starts the first loads (the list,
    // or the given order's detail), the server time and the eTIMS flag.
    static std::shared_ptr<RefundCubit> create(Params params);
    static std::shared_ptr<RefundCubit> create();
    ~RefundCubit() override;

    // Page `pageIndex` of the sale orders, then the detail of its first order.
    QCoro::Task<> loadOrders();
    // The refund detail of one order; its line state starts over.
    QCoro::Task<> loadOrderDetail(QString orderId);
    QCoro::Task<> changePage(int64_t page);
    // A tap on an order of the list: chosen first, then loaded.
    QCoro::Task<> openOrder(QString orderId, int index);
    QCoro::Task<> loadServerTime();
    // Pay Balance of a credit sale: its current detail from the server, then the settlement.
    QCoro::Task<> payRetailBalance();
    QCoro::Task<> loadEtimsStatus();

    // A new filter; with clearData the list, the detail and the line state go too.
    void changeSearchFilter(SearchOrderFilterData filter);
    void searchByOrderNo(const QString& orderNo = {});
    void selectOrder(int index);
    void resetRefundQuantityState();
    void selectGoods(std::optional<int64_t> lineId);
    void changeRefundType(int64_t type);
    void changeRefundDate(data_module::LocalDateTime date);
    // The line, when the quantity was above what it sold (its entry is then "0").
    std::optional<data_module::OrderDetailInfoList> changeRefundQuantity(std::optional<int64_t> lineId,
                                                                         std::string quantityText);
    void setRefundSerials(std::optional<int64_t> lineId, std::optional<std::vector<RefundSerial>> serials);
    void setPromotionSerials(std::optional<int64_t> lineId,
                             std::vector<data_module::RefundPromotionSerialSelection> selections);

    // The Refund action: the date, promotion and bundle checks (the first failure as a toast),
    // then the made-to-order step and the refund payment page. The state's order is not touched.
    QCoro::Task<> submitRefund();
    // The first failing check's text; none when the refund may go on.
    QCoro::Task<std::optional<QString>> checkRefund();
    bool hasPreparationDraft() const { return preparationDraft_.has_value(); }
    data_module::LocalDateTime latestServerTime() const;
    const QString& companyId() const { return params_.companyId; }

    void close() override;

private:
    struct PassKey {};

public:
    RefundCubit(PassKey, Params params);

    // For each sale line that goes back (its quantity text read as a whole number above 0), the
    // serial numbers of the promotion children that go back with it; lines without any are left
    // out. `refundQuantities` maps line ids to quantity texts.
    static std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>> groupPromotionSerials(
        const data_module::OrderDetailEntity* sale, const std::map<int64_t, std::string>& refundQuantities);

    // A line's sold serial numbers, none ticked; none stays none.
    static std::optional<std::vector<RefundSerial>> toRefundSerials(
        const std::optional<std::vector<std::string>>& serialNumbers);

    // Every line at its full quantity with all its sold serial numbers ticked and the default
    // bundle selections; nothing for an order with refunds.
    static RefundQuantityState buildRefundQuantityState(const data_module::OrderDetailEntity* order,
                                                        RefundSerialMap serialMap);

    // Exact sums over the entries of the order's lines; an entry above its line's sold quantity
    // counts nothing. A pre-sale order still being paid refunds its deposit for every line.
    static RefundTotals computeRefundTotals(const data_module::OrderDetailEntity* order,
                                            const RefundQuantityMap& quantityMap);

    // Whether the line state of the order may change: not for a missing or refunded order, nor
    // for a credit sale still being paid.
    static bool acceptsLineChanges(const data_module::OrderDetailEntity* order);

    // The checks of the Refund action that need no server: a fractional quantity of a promotion
    // line, then a wrong serial count of a bundle item. The first failure only.
    static std::optional<RefundCheckFailure> checkRefundLines(
        const data_module::OrderDetailEntity& order, const RefundQuantityMap& quantityMap,
        const RefundPromotionSerialMap& promotionSerialMap);

    // A copy of the order carrying the refund: quantities, the ticked serial numbers (an unticked
    // one leaves an empty text in its place) and the bundle items' numbers. The order itself is
    // not touched.
    static data_module::OrderDetailEntity refundCopy(const data_module::OrderDetailEntity& order,
                                                     const RefundQuantityMap& quantityMap,
                                                     const RefundSerialMap& serialMap,
                                                     const RefundPromotionSerialMap& promotionSerialMap);
    // Every line of the copy goes back (a quantity above 0).
    static bool isWholeOrderRefund(const data_module::OrderDetailEntity& copy);

private:
    void startLoads();
    // The state with its line state cleared: empty maps, totals "0", no line chosen.
    static RefundState withoutLineState(RefundState state);
    static RefundState withTotals(RefundState state, const RefundTotals& totals);
    // The date of that order: the one chosen for it, else the server's, else the device's.
    data_module::LocalDateTime dateOf(const data_module::OrderEntity& order) const;
    std::optional<int64_t> selectedOrderId() const;

    Params params_;
    std::shared_ptr<OrderRepository> repository_;
    std::map<int64_t, data_module::LocalDateTime> refundDates_;
    std::optional<data_module::LocalDateTime> serverTime_;
    std::optional<MtoRefundPreparationDraft> preparationDraft_;
    uint64_t detailGeneration_ = 0;
    core_module::StreamSubscription serverTimes_;
};

}  // namespace pos_module
