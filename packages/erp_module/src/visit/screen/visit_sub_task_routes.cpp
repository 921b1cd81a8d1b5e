/*
 * Builds the routes of the sub-task screens, the notes page and the address page, and the texts
 * that show their arguments. Each factory moves its filled argument struct into argsRoute under
 * that page's route name. The toString methods list the fields through routeArgsText, with
 * sub-tasks and customers written as JSON.
 */
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"

#include "core_module/src/router/route_args.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace erp_module {

// dump() without an indent writes the JSON on one line, so the text can sit inside the argument
// list.
QString visitSubTaskText(const JdeVisitSubTaskVO& subTask) {
    return QString::fromStdString(subTask.toJson().dump());
}

// Shared by the screens that keep the default field order; className is passed in because the
// template's instances differ only in that name.
QString visitSubTaskArgsText(const char* className, const std::optional<QString>& key, int64_t arriveStatus,
                             const QString& buyerName, const JdeVisitSubTaskVO& nowSubTask) {
    return core_module::routeArgsText(className, {{"key", core_module::routeArgsValue(key)},
                                                  {"arriveStatus", QString::number(arriveStatus)},
                                                  {"buyerName", buyerName},
                                                  {"nowSubTask", visitSubTaskText(nowSubTask)}});
}

// Overrides the shared text only to put nowSubTask ahead of buyerName; a field added to the common
// struct has to be added here as well.
QString SummaryOfFeedBackArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"key", core_module::routeArgsValue(key)},
                                                   {"arriveStatus", QString::number(arriveStatus)},
                                                   {"nowSubTask", visitSubTaskText(nowSubTask)},
                                                   {"buyerName", buyerName}});
}

// A std::function has no text of its own, so onConfirm shows as "Closure" when set and "null" when
// empty.
QString AdditionalRemarkRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"jumpType", QString::number(jumpType)},
                     {"mainTaskId", mainTaskId},
                     {"distanceString", distanceString},
                     {"location", location},
                     {"onConfirm", onConfirm ? QStringLiteral("Closure") : QStringLiteral("null")}});
}

// An absent sub-task must be tested before it is dereferenced and is written as "null"; buyerInfo
// is a plain member and needs no such test.
QString AddAddressFromTaskArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"buyerInfo", QString::fromStdString(buyerInfo.toJson().dump())},
                     {"nowSubTask", nowSubTask ? visitSubTaskText(*nowSubTask) : QStringLiteral("null")},
                     {"arriveStatus", core_module::routeArgsValue(arriveStatus)}});
}

core_module::PageRouteInfo takePhotoOfStoreRoute(TakePhotoOfStoreArgs args) {
    return core_module::argsRoute(kTakePhotoOfStoreRouteName, std::move(args));
}

core_module::PageRouteInfo checkGoodsDisplayRoute(CheckGoodsDisplayArgs args) {
    return core_module::argsRoute(kCheckGoodsDisplayRouteName, std::move(args));
}

core_module::PageRouteInfo summaryOfFeedBackRoute(SummaryOfFeedBackArgs args) {
    return core_module::argsRoute(kSummaryOfFeedBackRouteName, std::move(args));
}

core_module::PageRouteInfo additionalRemarkRoute(AdditionalRemarkRouteArgs args) {
    return core_module::argsRoute(kAdditionalRemarkRouteName, std::move(args));
}

core_module::PageRouteInfo addAddressFromTaskRoute(AddAddressFromTaskArgs args) {
    return core_module::argsRoute(kAddAddressFromTaskRouteName, std::move(args));
}

}  // namespace erp_module
