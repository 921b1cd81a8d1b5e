#pragma once

#include "data_module/generated/json/json_value.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace data_module {

class AbsSyncWorker;

// The cashier's open shift from the local "cashier_shift" table, asked of the sync worker: the
// row as a map, or none when no shift of that store and user is open. The order repository falls
// back to it when the server does not answer. No worker, or a failed request (logged once), gives
// none, so the document is saved without a shift rather than not at all.
QCoro::Task<std::optional<JsonMap>> localCurrentShift(std::shared_ptr<AbsSyncWorker> worker, int64_t storeId,
                                                      int64_t userId);

}  // namespace data_module
