#pragma once

#include "data_module/generated/json/json_value.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace data_module {

class AbsSyncWorker;
struct CashierShiftUpsertMessage;

// The cashier's open shift from the local "cashier_shift" table, asked of the sync worker: the
// row as a map, or none when no shift of that store and user is open. The order repository falls
// back to it when the server does not answer. No worker, or a failed request (logged once), gives
// none, so the document is saved without a shift rather than not at all.
QCoro::Task<std::optional<JsonMap>> localCurrentShift(std::shared_ptr<AbsSyncWorker> worker, int64_t storeId,
                                                      int64_t userId);

// The one write path of the local shift mirror, shared by the order builder and the shift screens.
// Each answers whether the sync worker said it was done; a failure is logged once.
QCoro::Task<bool> upsertLocalShift(std::shared_ptr<AbsSyncWorker> worker, CashierShiftUpsertMessage message);
QCoro::Task<bool> removeLocalShift(std::shared_ptr<AbsSyncWorker> worker, std::string shiftId);

// Mirrors what the server answered as the cashier's current shift: every open local row of that
// store and user goes, then the server's open shift (when there is one) is written. A row left
// behind by a shift handed over on another terminal would otherwise be taken by the next offline
// sale. Answers whether the mirror now matches the server.
QCoro::Task<bool> mirrorServerShift(std::shared_ptr<AbsSyncWorker> worker, int64_t storeId, int64_t userId,
                                    std::optional<CashierShiftUpsertMessage> open);

}  // namespace data_module
