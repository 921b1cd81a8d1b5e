/*
 * Reads sub-tasks, remarks and the chosen summary out of records whose parts may be absent, and
 * answers an absent part with an empty result. The warning text is built from the leaving check
 * itself, so it names the very sub-task that the check stopped at.
 */
#include "erp_module/src/visit/vo/visit_sub_tasks.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/main_task.h"
#include "erp_module/src/entity/task_status_resp.h"

namespace erp_module {

std::vector<JdeVisitSubTaskVO> visitSubTasks(const TaskStatusResp& status) {
    if (status.arriveStatus == 3) {
        if (status.taskRuleDTO && status.taskRuleDTO->subTaskRuleDTOS)
            return *status.taskRuleDTO->subTaskRuleDTOS;
        // Status 3 does not fall back on the visit task's list, even when that one is filled.
        return {};
    }
    if (status.jdeVisitTaskVO && status.jdeVisitTaskVO->jdeVisitSubTaskVOList)
        return *status.jdeVisitTaskVO->jdeVisitSubTaskVOList;
    return {};
}

LeavingPunchInCheck leavingPunchInCheck(const std::vector<JdeVisitSubTaskVO>& subTasks) {
    for (const auto& subTask : subTasks) {
        // an unknown completion ("isComplete" absent) does not hold the salesman back
        if (subTask.isRequired == 1 && subTask.isComplete == false)
            return LeavingPunchInCheck{.mayLeave = false,
                                       .firstIncompleteRequired = subTask.subRuleName.value_or("")};
    }
    return {};
}

std::string lastFailedRemarksText(const TaskStatusResp& status) {
    std::string text;
    if (!status.lastFailedSubRemarks) return text;
    const auto& remarks = *status.lastFailedSubRemarks;
    for (std::size_t i = 0; i < remarks.size(); ++i) {
        // The break goes before each remark but the first, so the text has no trailing one; an
        // empty remark keeps its line.
        if (i > 0) text += '\n';
        text += remarks[i];
    }
    return text;
}

std::optional<int64_t> firstSelectedSummaryKey(const std::vector<RetailerTypeItem>& choices) {
    for (const auto& choice : choices)
        if (choice.selected == true) return choice.key;
    return std::nullopt;
}

std::optional<QString> requiredSubTaskWarning(const MainTask& task) {
    const auto check = leavingPunchInCheck(task.jdeVisitSubTaskVOList.value_or(List<JdeVisitSubTaskVO>{}));
    if (check.mayLeave) return std::nullopt;
    return QStringLiteral("【") + QString::fromStdString(check.firstIncompleteRequired) +
           QStringLiteral("】") +
           erp_module::ErpTexts::current().mandatory_subtasks_have_not_been_completed();
}

}  // namespace erp_module
