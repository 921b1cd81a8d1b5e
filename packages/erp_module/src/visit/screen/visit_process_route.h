#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <optional>

namespace erp_module {

inline constexpr const char* kVisitProcessRouteName = "VisitProcessRoute";

// The visit of a customer: its task (empty for a visit not started), the customer and the visit
// rule, ids as decimal texts. The page does not read planStatus.
struct VisitProcessRouteArgs : core_module::NamedRouteArgs<"VisitProcessRouteArgs", false> {
    QString mainTaskId;
    QString comBuyerId;
    QString planStatus = QStringLiteral("0");
    QString mainTaskRuleId;
    // "VisitProcessRouteArgs{key: null, mainTaskId: 7300, comBuyerId: 30460, planStatus: 0, mainTaskRuleId:
    // 310}"
    QString toString() const override;
};

core_module::PageRouteInfo visitProcessRoute(QString comBuyerId, QString mainTaskId, QString mainTaskRuleId);

}  // namespace erp_module
