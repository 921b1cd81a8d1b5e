#include "pos_module/src/screen/member/member_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString MemberListRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"selectedMode", posRouteArgsValue(selectedMode)},
                                         {"supportOrder", posRouteArgsValue(supportOrder)},
                                         {"multiple", posRouteArgsValue(multiple)},
                                         {"selectedIds", posRouteArgsValue(selectedIds)},
                                         {"key", posRouteArgsValue(key)}});
}

QString MemberProfileRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)},
                                         {"member", QStringLiteral("Instance of 'MemberEntity'")}});
}

QString MemberCouponListRouteArgs::toString() const {
    return posRouteArgsText(kClassName,
                            {{"memberId", posRouteArgsValue(memberId)}, {"key", posRouteArgsValue(key)}});
}

}  // namespace pos_module
