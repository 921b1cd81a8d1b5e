#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "data_module/src/entity/member_entity.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pos_module {

// The arguments of "MemberListRoute": a browser by default, a picker of one or several members with
// `selectedMode`.
struct MemberListRouteArgs : core_module::NamedRouteArgs<"MemberListRouteArgs", true> {
    bool selectedMode = false;
    bool supportOrder = false;  // the editor opened by Add offers "Confirm & order"
    bool multiple = false;
    std::optional<std::vector<int64_t>> selectedIds;  // local member ids
    QString toString() const override;
};

// The arguments of "MemberProfileRoute".
struct MemberProfileRouteArgs : core_module::NamedRouteArgs<"MemberProfileRouteArgs", false> {
    data_module::MemberEntity member;
    QString toString() const override;
};

// The arguments of "MemberCouponListRoute".
struct MemberCouponListRouteArgs : core_module::NamedRouteArgs<"MemberCouponListRouteArgs", false> {
    int64_t memberId = 0;  // the server id; 0 for a member without one
    QString toString() const override;
};

}  // namespace pos_module
