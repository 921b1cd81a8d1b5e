#pragma once

#include "core_base/src/base/either.h"
#include "pos_module/src/screen/operations/model/shift_handover_model.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
class AbsSyncWorker;
struct OrdersVo;
}  // namespace data_module
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// Who works the shift: copied once when the repository is made and never read again, so a shift
// page keeps talking about the store and cashier it was opened for.
struct ShiftHandoverSession {
    int64_t storeId = 0;
    int64_t userId = 0;
    std::string storeName;
    std::string userName;
    std::string companyId;
    std::optional<int64_t> enterpriseId;
    std::string cashierId = "0";  // userId as decimal text; every request names the cashier with it

    // From the signed-in session in DI (PosSession, UserOpenService); zeros and empty texts
    // without them.
    static ShiftHandoverSession current();
};

// A failure is its message as the screens show it: "Exception: " and the request's message.
template <class T>
using ShiftResult = core_module::Either<std::string, T>;

// The shift screens' way to the server and to the local mirror of the open shift.
class ShiftHandoverRemoteRepository {
public:
    // A size the server accepts for the order and refund records of a shift.
    static constexpr int64_t kRecordPageSize = 200;

    ShiftHandoverRemoteRepository(std::shared_ptr<zq_http_kit::ApiService> api,
                                  std::shared_ptr<data_module::AbsSyncWorker> worker,
                                  ShiftHandoverSession session);
    // With the ApiService and sync worker of DI and the current session.
    static std::shared_ptr<ShiftHandoverRemoteRepository> create();

    const ShiftHandoverSession& session() const { return session_; }

    // The cashier's shift with its live figures and the waiting local orders added; none when the
    // server names none. An open shift is mirrored locally (a mirror failure is only logged).
    QCoro::Task<ShiftResult<std::optional<ShiftHandoverRecord>>> loadCurrentShift();
    QCoro::Task<ShiftResult<ShiftHandoverRecord>> openShift(std::string openingCash);
    // Closed on the server, then the local row removed (a failure there is only logged).
    QCoro::Task<ShiftResult<bool>> closeShift(std::string actualCash, ShiftHandoverRecord shift,
                                              std::optional<std::string> reason);
    QCoro::Task<ShiftResult<ShiftRecordPage>> loadRecordPage(ShiftHandoverFilter filter, int64_t page);
    // None when the id is not an integer or the server has no such shift.
    QCoro::Task<ShiftResult<std::optional<ShiftHandoverRecord>>> loadRecordDetail(std::string handoverId);
    // Every page of the shift's lines, earliest first; the retail lines with the waiting local
    // orders of the shift.
    QCoro::Task<ShiftResult<std::vector<ShiftOrderDetail>>> loadRetailOrderDetails(std::string handoverId);
    QCoro::Task<ShiftResult<std::vector<ShiftRefundDetail>>> loadRefundDetails(std::string handoverId);

    // The store's orders not yet uploaded that belong to the shift.
    QCoro::Task<std::vector<data_module::OrdersVo>> loadLocalShiftOrders(std::string shiftId);
    QCoro::Task<ShiftHandoverRecord> mergeLocalOrders(ShiftHandoverRecord record);

private:
    QCoro::Task<ShiftResult<std::vector<ShiftPaymentSummary>>> loadPaymentStats(int64_t handoverId);

    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::shared_ptr<data_module::AbsSyncWorker> worker_;
    ShiftHandoverSession session_;
};

}  // namespace pos_module
