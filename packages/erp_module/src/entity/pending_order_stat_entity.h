#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>

namespace erp_module {

// The ERP home's counts of sales orders still waiting for a step; 0 until read or where the
// server leaves a count out.
struct PendingOrderStatEntity {
    PAVU_ENTITY(PendingOrderStatEntity);
    PAVU_FIELD(int64_t, pendingReviewOrderCnt) = preset<int64_t>;  // "Pending Approval"
    PAVU_FIELD(int64_t, notShippedOrderCnt) = preset<int64_t>;     // "Not Shipped"
    PAVU_FIELD(int64_t, unpaidOrderCnt) = preset<int64_t>;         // "Unpaid"
    PAVU_FIELD(int64_t, notBilledOrderCnt) = preset<int64_t>;      // "Not Invoiced"
};

}  // namespace erp_module
