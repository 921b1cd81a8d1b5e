/*
 * Picks the page for a visit sub-task by its subRuleType and pushes it on the app navigator.
 * openSubTask answers kind 5 through its callback and passes every other kind to subTaskRoute,
 * which fills the page's arguments and returns no route for kinds it doesn't know. Nothing is kept
 * between calls, and a kind without a route or a missing navigator ends the call silently.
 */
#include "erp_module/src/visit/service/visit_sub_task_opener.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/visit/screen/custom_form_page.h"

namespace erp_module {

namespace {

// The arguments of a sub-task page that shows the sub-task for the buyer.
template <class Args>
Args visitSubTaskArgs(int64_t arriveStatus, const QString& buyerName, const JdeVisitSubTaskVO& subTask) {
    Args args;
    args.arriveStatus = arriveStatus;
    args.buyerName = buyerName;
    args.nowSubTask = subTask;
    return args;
}

}  // namespace

namespace VisitUtils {

std::optional<core_module::PageRouteInfo> subTaskRoute(const QString& buyerId, const QString& buyerName,
                                                       int64_t arriveStatus,
                                                       const JdeVisitSubTaskVO& subTask) {
    // A sub-task without subRuleType counts as 0, which has no case and so gives no route.
    switch (subTask.subRuleType.value_or(0)) {
        case 1:
            return takePhotoOfStoreRoute(
                visitSubTaskArgs<TakePhotoOfStoreArgs>(arriveStatus, buyerName, subTask));
        case 2:
            return checkGoodsDisplayRoute(
                visitSubTaskArgs<CheckGoodsDisplayArgs>(arriveStatus, buyerName, subTask));
        case 4:
            return summaryOfFeedBackRoute(
                visitSubTaskArgs<SummaryOfFeedBackArgs>(arriveStatus, buyerName, subTask));
        case 6: {
            // Unlike the other kinds, the custom form gets single fields instead of the whole
            // sub-task, so a field its page newly needs has to be copied here as well.
            CustomFormRouteArgs args;
            args.arriveStatus = arriveStatus;
            args.buyerId = buyerId;
            args.buyerName = buyerName;
            args.taskId = subTask.id.value_or(0);
            args.subTaskValue = core_module::textOrEmpty(subTask.subTaskValue);
            args.customForms = core_module::textOrEmpty(subTask.customForms);
            args.subRuleName = core_module::textOrEmpty(subTask.subRuleName);
            return customFormRoute(std::move(args));
        }
        default:
            return std::nullopt;
    }
}

void openSubTask(const QString& buyerId, const QString& buyerName, int64_t arriveStatus,
                 const JdeVisitSubTaskVO& subTask, const std::function<void()>& onAddress) {
    // Kind 5 has to be caught before the route lookup: subTaskRoute has no case for it, so the
    // call would end at the empty route without running onAddress.
    if (subTask.subRuleType.value_or(0) == 5) {
        if (onAddress) onAddress();
        return;
    }
    auto route = subTaskRoute(buyerId, buyerName, arriveStatus, subTask);
    if (!route) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(std::move(*route));
    (void)pushed;
}

}  // namespace VisitUtils

}  // namespace erp_module
