#pragma once

#include "core_module/src/router/route.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"

#include <QString>

#include <optional>
#include <utility>

namespace pos_module {

// The arguments of "SettlementRoute": the settlement input.
class SettlementRouteArgs : public core_module::RouteArgs {
public:
    static constexpr const char* kClassName = "SettlementRouteArgs";

    SettlementRouteArgs(std::optional<QString> key, SettlementParameter param)
        : key_(std::move(key)), param_(std::move(param)) {}

    // No builder sets it.
    const std::optional<QString>& key() const { return key_; }
    const SettlementParameter& param() const { return param_; }

    QString className() const override { return kClassName; }
    // "SettlementRouteArgs{key: null, param: Instance of 'SettlementParameter'}"
    QString toString() const override;

    bool operator==(const SettlementRouteArgs& other) const {
        return key_ == other.key_ && param_ == other.param_;
    }

private:
    std::optional<QString> key_;
    SettlementParameter param_;
};

// The route name of the settlement page.
inline constexpr const char* kSettlementRouteName = "SettlementRoute";

// A typed route object for "SettlementRoute".
core_module::PageRouteInfo settlementRoute(SettlementRouteArgs args);

}  // namespace pos_module
