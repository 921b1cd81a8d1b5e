#pragma once

// The typed route of the location picker. Callers push it and do not wait: the picked place
// comes back through onClick.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <functional>
#include <optional>

namespace erp_module {

inline constexpr const char* kSelectLocationRouteName = "SelectLocationRoute";

// The confirmed place: latitude, longitude, district, city, state, country and street address.
using SelectLocationCallback = std::function<void(
    std::optional<QString> latitude, std::optional<QString> longitude, std::optional<QString> district,
    std::optional<QString> city, std::optional<QString> state, std::optional<QString> country,
    std::optional<QString> address)>;

struct SelectLocationRouteArgs : core_module::NamedRouteArgs<"SelectLocationRouteArgs", false> {
    QString lat;  // empty: no position yet
    QString lng;
    SelectLocationCallback onClick;
    // "SelectLocationRouteArgs{key: null, lat: -1.2649, lng: 36.8028, onClick: set}"
    QString toString() const override;
};

core_module::PageRouteInfo selectLocationRoute(SelectLocationRouteArgs args);

}  // namespace erp_module
