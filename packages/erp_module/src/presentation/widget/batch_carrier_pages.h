#pragma once

// What the batch and carrier sheets exchange with the batch-create and carrier-edit pages: their
// route arguments and the event the carrier editor fires after a save.

#include "core_module/src/router/route.h"
#include "erp_module/src/infrastructure/entity/carrier_entity.h"

#include <cstdint>
#include <optional>

namespace erp_module {

inline constexpr const char* kBatchCreateRouteName = "BatchCreateRoute";
inline constexpr const char* kCarrierEditRouteName = "CarrierEditRoute";

// The page answers the created BatchEntity.
class BatchCreateRouteArgs : public core_module::RouteArgs {
public:
    static constexpr const char* kClassName = "BatchCreateRouteArgs";
    explicit BatchCreateRouteArgs(std::optional<int64_t> expirationDate) : expirationDate(expirationDate) {}
    QString className() const override { return kClassName; }
    QString toString() const override;

    std::optional<int64_t> expirationDate;  // shelf life in days; none without a managed validity
};

// None: a new carrier.
class CarrierEditRouteArgs : public core_module::RouteArgs {
public:
    static constexpr const char* kClassName = "CarrierEditRouteArgs";
    explicit CarrierEditRouteArgs(std::optional<CarrierEntity> carrier) : carrier(std::move(carrier)) {}
    QString className() const override { return kClassName; }
    QString toString() const override;

    std::optional<CarrierEntity> carrier;
};

// Fired on EventHub by the carrier editor once a carrier is saved.
struct CarrierCreateOrEditEvent {
    std::optional<CarrierEntity> carrier;
};

}  // namespace erp_module
