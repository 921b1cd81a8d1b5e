#pragma once

// What the visit screens read of a task status and its sub-tasks.

#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/entity/retailer_type_item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct MainTask;
struct TaskStatusResp;

// The visit's sub-tasks: the rule's when "arriveStatus" is 3, otherwise the visit task's; a
// missing record or list is an empty list.
std::vector<JdeVisitSubTaskVO> visitSubTasks(const TaskStatusResp& status);

// Whether the leaving punch-in may be offered: only when no sub-task is required ("isRequired"
// 1) and still incomplete ("isComplete" false). Otherwise the first such sub-task's name.
struct LeavingPunchInCheck {
    bool mayLeave = true;
    std::string firstIncompleteRequired;  // its "subRuleName"; empty while mayLeave

    bool operator==(const LeavingPunchInCheck&) const = default;
};
LeavingPunchInCheck leavingPunchInCheck(const std::vector<JdeVisitSubTaskVO>& subTasks);
// What Sign Out tapped too early says: "【" + the first required open sub-task's name + "】Tasks
// have not been completed"; nothing when every required sub-task is complete.
std::optional<QString> requiredSubTaskWarning(const MainTask& task);

// The supervisor's remarks on the previous visit as one text, one remark a line; empty without.
std::string lastFailedRemarksText(const TaskStatusResp& status);

// The "summarySelectType" of a feedback summary: the key of the first selected choice.
std::optional<int64_t> firstSelectedSummaryKey(const std::vector<RetailerTypeItem>& choices);

}  // namespace erp_module
