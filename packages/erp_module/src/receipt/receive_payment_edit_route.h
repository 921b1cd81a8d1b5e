#pragma once

// The payment receipt editor's route: a new receipt (no params), a saved one to edit (its id), or
// one the server built from an invoice.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace erp_module {

inline constexpr const char* kReceivePaymentEditRouteName = "ReceivePaymentEditRoute";

// A new receipt, as built and not yet saved.
struct ReceivePaymentEditBuildParams {
    ReceivePaymentDetailEntity detail;
    bool operator==(const ReceivePaymentEditBuildParams&) const = default;
};

// A saved receipt, loaded by its id.
struct ReceivePaymentEditDetailParams {
    int64_t id = 0;
    bool operator==(const ReceivePaymentEditDetailParams&) const = default;
};

using ReceivePaymentEditParams = std::variant<ReceivePaymentEditDetailParams, ReceivePaymentEditBuildParams>;

struct ReceivePaymentEditRouteArgs : core_module::NamedRouteArgs<"ReceivePaymentEditRouteArgs", true> {
    std::optional<ReceivePaymentEditParams> params;  // none: a new receipt
    // "ReceivePaymentEditRouteArgs{params: Instance of 'ReceivePaymentEditBuildParams', key: null}"
    QString toString() const override;
};

}  // namespace erp_module
