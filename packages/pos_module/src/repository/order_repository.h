#pragma once

#include "core_base/src/base/either.h"
#include "data_module/generated/json/json_value.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct MemberBalanceDueSummaryEntity;
struct OrderCouponListResponse;
struct OrderDetailEntity;
struct OrderEntity;
struct OrdersVo;
struct PosBatchSettleBalanceDueResultEntity;
struct ShiftHandoverDto;
}  // namespace data_module
namespace zq_http_kit {
class APIDisposeBag;
class ApiService;
}  // namespace zq_http_kit

namespace pos_module {

struct OrderListVo;

// The POS order repository: the cashier shift an order belongs to, asked of the server and taken
// from the local shift table when the server cannot answer; and the order record pages.
class OrderRepository {
public:
    explicit OrderRepository(std::shared_ptr<zq_http_kit::ApiService> api);

    // The order with the current shift's id in its form's "shiftId" and "shiftHandoverId"; unchanged
    // when no shift is found or the order has no form.
    QCoro::Task<data_module::OrdersVo> attachCurrentShift(data_module::OrdersVo order, int64_t storeId,
                                                          int64_t userId);
    // {"shift_id": id text} of the server's current shift, stored locally first; an empty map when
    // the server has no shift; none when the server could not be asked.
    QCoro::Task<std::optional<data_module::JsonMap>> currentShiftFromServer(int64_t storeId, int64_t userId);
    // Writes the shift into the local "cashier_shift" table; a failure is ignored.
    QCoro::Task<> saveShiftLocally(data_module::ShiftHandoverDto dto, std::string shiftId, int64_t storeId,
                                   int64_t userId);
    // A page of the POS order records the query selects; cancelled through `cancelBag` when given.
    QCoro::Task<core_module::Either<zq_http_kit::APIError,
                                    std::optional<data_module::PageEntity<data_module::OrderEntity>>>>
    getOrderRecord(OrderListVo query, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag = nullptr);

    // The member's coupons for a sale of the SKUs at the order amount in the store.
    QCoro::Task<
        core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderCouponListResponse>>>
    couponList(int64_t customerId, int64_t retailerId, std::string orderAmount, std::vector<int64_t> skuIds);
    // Whether the company pushes its sales to eTIMS. The answer is stored per company; when the
    // server cannot be asked the stored answer counts (false when there is none).
    QCoro::Task<bool> isDigitaxIntegrated();
    // A sale's and a return's detail by server id.
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>
    getOrderInfo(int64_t id);
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>
    getReturnOrderInfo(int64_t id);
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>
    getReturnOrderInfoErp(int64_t id);

    // A member's outstanding balance.
    QCoro::Task<
        core_module::Either<zq_http_kit::APIError, std::optional<data_module::MemberBalanceDueSummaryEntity>>>
    memberBalanceDueSummary(int64_t memberId);
    // Settles a member's outstanding sales with one payment; unset values stay out of the body.
    QCoro::Task<core_module::Either<zq_http_kit::APIError,
                                    std::optional<data_module::PosBatchSettleBalanceDueResultEntity>>>
    batchSettleBalanceDue(std::string amount, int64_t memberId, std::optional<std::string> paymentIdentifier,
                          std::optional<int64_t> paymentTypeId, std::optional<std::string> tradeNo);

    // Stores the sale in the local order table for the order upload. Nothing when the worker
    // answered that the row is written (a sale stored again keeps its one row), else why not:
    // numberTaken when the store's number belongs to another sale.
    static QCoro::Task<std::optional<data_module::LocalSaveFailure>> insertOrder(data_module::OrdersVo order,
                                                                                 int64_t storeId);
    // Uses up the local order number drawn on `day` (orderDayKey) for the store and device: its
    // prefix and value are kept first, then the day's counter moves. Nothing when both were
    // written, else why not. With `claim`, numberTaken when the value was used already (by
    // another document, of this process or another on the same data) and nothing moves.
    static QCoro::Task<std::optional<data_module::LocalSaveFailure>> incrementOrderSequence(
        int64_t storeId, std::string deviceNo, std::string day, data_module::DrawnOrderNumber drawn,
        bool claim = false);

private:
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace pos_module
