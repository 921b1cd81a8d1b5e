#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

struct BatchEntity;

// The batch data of a goods line ("outBatch", "receiptBatch"): number and dates as texts.
struct GoodsBatchEntity {
    PAVU_ENTITY(GoodsBatchEntity);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, batch);  // the batch number
    PAVU_FIELD(Opt<std::string>, productionDate);
    PAVU_FIELD(Opt<std::string>, dueDate);
    PAVU_FIELD(Opt<std::string>, dueDateStr);
    PAVU_FIELD(Opt<int64_t>, expirationDate);
    PAVU_FIELD(Opt<std::string>, maturityTime);
    PAVU_FIELD(Opt<std::string>, maturityTimeStr);

    // The batch chosen in the batch selection, written and read back as a goods line's batch
    // (the detail screens show it so): "batch", "dueDate" and "dueDateStr" stay absent.
    static GoodsBatchEntity fromBatch(const BatchEntity& chosen);
};

}  // namespace erp_module
