#pragma once

// The quantity detail sheet's route; every field is optional, so it has a default object.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/goods_batch_entity.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace erp_module {

inline constexpr const char* kTransferStockQtyDetailRouteName = "TransferStockQtyDetailRoute";

struct TransferStockQtyDetailRouteArgs
    : core_module::NamedRouteArgs<"TransferStockQtyDetailRouteArgs", true> {
    std::optional<GoodsBatchEntity> inBatch;
    std::optional<std::vector<std::string>> inSerial;
    std::optional<GoodsBatchEntity> outBatch;
    std::optional<std::vector<std::string>> outSerial;
    std::optional<QString> unitName;
    QString toString() const override;
};

}  // namespace erp_module
