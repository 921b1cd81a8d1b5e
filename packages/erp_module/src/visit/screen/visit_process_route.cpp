/*
 * Builds the route to the visit page and the text form of its arguments, both from one
 * VisitProcessRouteArgs.
 */
#include "erp_module/src/visit/screen/visit_process_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

QString VisitProcessRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"key", core_module::routeArgsValue(key)},
                                                   {"mainTaskId", mainTaskId},
                                                   {"comBuyerId", comBuyerId},
                                                   {"planStatus", planStatus},
                                                   {"mainTaskRuleId", mainTaskRuleId}});
}

// All three ids are QString, so swapped arguments still compile: the customer comes first here,
// while the struct declares the task first. planStatus stays "0" and key stays unset.
core_module::PageRouteInfo visitProcessRoute(QString comBuyerId, QString mainTaskId, QString mainTaskRuleId) {
    VisitProcessRouteArgs args;
    args.comBuyerId = std::move(comBuyerId);
    args.mainTaskId = std::move(mainTaskId);
    args.mainTaskRuleId = std::move(mainTaskRuleId);
    return core_module::argsRoute(kVisitProcessRouteName, std::move(args));
}

}  // namespace erp_module
