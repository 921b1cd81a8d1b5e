#pragma once

// The typed routes of a visit's sub-task screens and of the notes page the sign steps open.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/jde_visit_sub_task_vo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace erp_module {

inline constexpr const char* kTakePhotoOfStoreRouteName = "TakePhotoOfStore";
inline constexpr const char* kCheckGoodsDisplayRouteName = "CheckGoodsDisplay";
inline constexpr const char* kSummaryOfFeedBackRouteName = "SummaryOfFeedBack";
inline constexpr const char* kAdditionalRemarkRouteName = "AdditionalRemarkRoute";
inline constexpr const char* kAddAddressFromTaskRouteName = "AddAddressFromTask";

// The sub-task's text as the route's text form shows it, "Name{key: null, arriveStatus: 0, ...}".
QString visitSubTaskArgsText(const char* className, const std::optional<QString>& key, int64_t arriveStatus,
                             const QString& buyerName, const JdeVisitSubTaskVO& nowSubTask);

// A sub-task screen's arguments; arriveStatus 1: the visit is finished and the screen read-only.
template <core_module::TemplateText Name>
struct VisitSubTaskRouteArgs : core_module::NamedRouteArgs<Name, false> {
    int64_t arriveStatus = 0;
    QString buyerName;
    JdeVisitSubTaskVO nowSubTask;
    QString toString() const override {
        return visitSubTaskArgsText(this->kClassName, this->key, arriveStatus, buyerName, nowSubTask);
    }
};

struct TakePhotoOfStoreArgs : VisitSubTaskRouteArgs<"TakePhotoOfStoreArgs"> {};
struct CheckGoodsDisplayArgs : VisitSubTaskRouteArgs<"CheckGoodsDisplayArgs"> {};

// Its text shows the sub-task before the buyer.
struct SummaryOfFeedBackArgs : VisitSubTaskRouteArgs<"SummaryOfFeedBackArgs"> {
    QString toString() const override;
};

// The notes asked before a sign step goes on in spite of a location warning.
struct AdditionalRemarkRouteArgs : core_module::NamedRouteArgs<"AdditionalRemarkRouteArgs", false> {
    using OnConfirm = std::function<void(const QString& notes, int64_t jumpType)>;
    int64_t jumpType = 1;
    QString mainTaskId;
    QString distanceString;  // the warning shown in red
    QString location;
    OnConfirm onConfirm;
    QString toString() const override;
};

// The customer's address, for its sub-task or from the sign-in. The page works on its own copy of
// the customer.
struct AddAddressFromTaskArgs : core_module::NamedRouteArgs<"AddAddressFromTaskArgs", false> {
    CustomerEntity buyerInfo;
    std::optional<JdeVisitSubTaskVO> nowSubTask;
    std::optional<int64_t> arriveStatus;
    QString toString() const override;
};

// The sub-task as its route's text form shows it: its JSON.
QString visitSubTaskText(const JdeVisitSubTaskVO& subTask);

core_module::PageRouteInfo takePhotoOfStoreRoute(TakePhotoOfStoreArgs args);
core_module::PageRouteInfo checkGoodsDisplayRoute(CheckGoodsDisplayArgs args);
core_module::PageRouteInfo summaryOfFeedBackRoute(SummaryOfFeedBackArgs args);
core_module::PageRouteInfo additionalRemarkRoute(AdditionalRemarkRouteArgs args);
core_module::PageRouteInfo addAddressFromTaskRoute(AddAddressFromTaskArgs args);

}  // namespace erp_module
