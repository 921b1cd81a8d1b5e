#pragma once

#include "core_module/src/router/route.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of the goods-receipt routes.

struct ReceiptEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ReceiptEditRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t id = 0;  // the goods-receipt document
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct ReceiptDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ReceiptDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t id = 0;  // the goods-receipt document
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
