#pragma once

// Opening one sub-task of a visit: the page of its kind ("subRuleType").

#include "core_module/src/router/route.h"
#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace erp_module {

namespace VisitUtils {

// Pushes the page of the sub-task's kind: 1 store photo, 2 goods display, 4 feedback summary, 6
// the custom form; 5 runs onAddress; any other kind opens nothing. Results are not used.
void openSubTask(const QString& buyerId, const QString& buyerName, int64_t arriveStatus,
                 const JdeVisitSubTaskVO& subTask, const std::function<void()>& onAddress);

// The route object a sub-task of kind 1, 2, 4 or 6 opens; none for the other kinds.
std::optional<core_module::PageRouteInfo> subTaskRoute(const QString& buyerId, const QString& buyerName,
                                                       int64_t arriveStatus,
                                                       const JdeVisitSubTaskVO& subTask);

}  // namespace VisitUtils

}  // namespace erp_module
