#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace erp_module {

// The delivery order editor on a delivery order built from a sales order, or on a saved delivery
// order (editId).
struct DeliveryCreationRouteArgs : core_module::NamedRouteArgs<"DeliveryCreationRouteArgs", false> {
    SaleDetailInfoEntity association;
    std::optional<int64_t> editId;
    QString toString() const override;
};

}  // namespace erp_module
