#pragma once

#include "core_module/src/router/route.h"
#include "data_module/src/entity/member_entity.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pos_module {

// The arguments of "MemberListRoute": a browser by default, a picker of one or several members with
// `selectedMode`.
struct MemberListRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "MemberListRouteArgs";
    static constexpr bool kHasDefault = true;
    bool selectedMode = false;
    bool supportOrder = false;  // the editor opened by Add offers "Confirm & order"
    bool multiple = false;
    std::optional<std::vector<int64_t>> selectedIds;  // local member ids
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The arguments of "MemberProfileRoute".
struct MemberProfileRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "MemberProfileRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    data_module::MemberEntity member;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The arguments of "MemberCouponListRoute".
struct MemberCouponListRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "MemberCouponListRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t memberId = 0;  // the server id; 0 for a member without one
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
