#pragma once

// The payment receipt editor's route as the invoice detail opens it: on a receipt the server built
// from the invoice. Its page comes with a later change; until then this carries the least it needs.

#include "core_module/src/router/route.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"

#include <QString>

#include <optional>

namespace erp_module {

inline constexpr const char* kReceivePaymentEditRouteName = "ReceivePaymentEditRoute";

// A new receipt, as built and not yet saved.
struct ReceivePaymentEditBuildParams {
    ReceivePaymentDetailEntity detail;
    bool operator==(const ReceivePaymentEditBuildParams&) const = default;
};

struct ReceivePaymentEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ReceivePaymentEditRouteArgs";
    static constexpr bool kHasDefault = false;
    ReceivePaymentEditBuildParams params;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    // "ReceivePaymentEditRouteArgs{params: Instance of 'ReceivePaymentEditBuildParams', key: null}"
    QString toString() const override;
};

}  // namespace erp_module
