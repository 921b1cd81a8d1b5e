#include "erp_module/src/visit/screen/visit_sub_task_routes.h"

#include "erp_module/src/route/erp_route_args.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace erp_module {

QString visitSubTaskText(const JdeVisitSubTaskVO& subTask) {
    return QString::fromStdString(subTask.toJson().dump());
}

QString visitSubTaskArgsText(const char* className, const std::optional<QString>& key, int64_t arriveStatus,
                             const QString& buyerName, const JdeVisitSubTaskVO& nowSubTask) {
    return erpRouteArgsText(className, {{"key", erpRouteArgsValue(key)},
                                        {"arriveStatus", QString::number(arriveStatus)},
                                        {"buyerName", buyerName},
                                        {"nowSubTask", visitSubTaskText(nowSubTask)}});
}

QString SummaryOfFeedBackArgs::toString() const {
    return erpRouteArgsText(kClassName, {{"key", erpRouteArgsValue(key)},
                                         {"arriveStatus", QString::number(arriveStatus)},
                                         {"nowSubTask", visitSubTaskText(nowSubTask)},
                                         {"buyerName", buyerName}});
}

QString AdditionalRemarkRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"key", erpRouteArgsValue(key)},
                             {"jumpType", QString::number(jumpType)},
                             {"mainTaskId", mainTaskId},
                             {"distanceString", distanceString},
                             {"location", location},
                             {"onConfirm", onConfirm ? QStringLiteral("Closure") : QStringLiteral("null")}});
}

QString AddAddressFromTaskArgs::toString() const {
    return erpRouteArgsText(
        kClassName, {{"key", erpRouteArgsValue(key)},
                     {"buyerInfo", QString::fromStdString(buyerInfo.toJson().dump())},
                     {"nowSubTask", nowSubTask ? visitSubTaskText(*nowSubTask) : QStringLiteral("null")},
                     {"arriveStatus", erpRouteArgsValue(arriveStatus)}});
}

core_module::PageRouteInfo takePhotoOfStoreRoute(TakePhotoOfStoreArgs args) {
    return erpRoute(kTakePhotoOfStoreRouteName, std::move(args));
}

core_module::PageRouteInfo checkGoodsDisplayRoute(CheckGoodsDisplayArgs args) {
    return erpRoute(kCheckGoodsDisplayRouteName, std::move(args));
}

core_module::PageRouteInfo summaryOfFeedBackRoute(SummaryOfFeedBackArgs args) {
    return erpRoute(kSummaryOfFeedBackRouteName, std::move(args));
}

core_module::PageRouteInfo additionalRemarkRoute(AdditionalRemarkRouteArgs args) {
    return erpRoute(kAdditionalRemarkRouteName, std::move(args));
}

core_module::PageRouteInfo addAddressFromTaskRoute(AddAddressFromTaskArgs args) {
    return erpRoute(kAddAddressFromTaskRouteName, std::move(args));
}

}  // namespace erp_module
