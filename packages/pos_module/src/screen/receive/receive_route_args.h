#pragma once

#include "core_module/src/router/route_args.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of the goods-receipt routes.

struct ReceiptEditRouteArgs : core_module::NamedRouteArgs<"ReceiptEditRouteArgs", false> {
    int64_t id = 0;  // the goods-receipt document
    QString toString() const override;
};

struct ReceiptDetailRouteArgs : core_module::NamedRouteArgs<"ReceiptDetailRouteArgs", false> {
    int64_t id = 0;  // the goods-receipt document
    QString toString() const override;
};

}  // namespace pos_module
