#pragma once

#include "erp_module/src/route/erp_frame_routes.h"

#include <vector>

namespace erp_module {

// New middle tabs on EventHub, as the one who chose them handed them in (not yet normalised);
// the ERP dashboard normalises, stores and shows them.
struct MoreTabUpdatedEvent {
    std::vector<ErpMenuItem> items;
};

}  // namespace erp_module
