/*
 * Turns the arguments of the member routes into readable text by handing the class name and
 * name-value pairs to routeArgsText. The pairs appear in the order they are listed here, and a
 * field added to one of the structs shows up only once it is listed as well.
 */
#include "pos_module/src/screen/member/member_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString MemberListRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"selectedMode", core_module::routeArgsValue(selectedMode)},
                                       {"supportOrder", core_module::routeArgsValue(supportOrder)},
                                       {"multiple", core_module::routeArgsValue(multiple)},
                                       {"selectedIds", core_module::routeArgsValue(selectedIds)},
                                       {"key", core_module::routeArgsValue(key)}});
}

QString MemberProfileRouteArgs::toString() const {
    // The member is printed as a fixed text, so none of the customer's data gets into it.
    return core_module::routeArgsText(kClassName, {{"key", core_module::routeArgsValue(key)},
                                                   {"member", QStringLiteral("Instance of 'MemberEntity'")}});
}

QString MemberCouponListRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"memberId", core_module::routeArgsValue(memberId)},
                                                   {"key", core_module::routeArgsValue(key)}});
}

}  // namespace pos_module
