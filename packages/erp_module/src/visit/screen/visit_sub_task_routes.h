#pragma once

// The typed routes of a visit's sub-task screens and of the notes page the sign steps open.

#include "core_module/src/router/route.h"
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

// arriveStatus 1: the visit is finished and the screen read-only.
struct TakePhotoOfStoreArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "TakePhotoOfStoreArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t arriveStatus = 0;
    QString buyerName;
    JdeVisitSubTaskVO nowSubTask;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct CheckGoodsDisplayArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "CheckGoodsDisplayArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t arriveStatus = 0;
    QString buyerName;
    JdeVisitSubTaskVO nowSubTask;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct SummaryOfFeedBackArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "SummaryOfFeedBackArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t arriveStatus = 0;
    JdeVisitSubTaskVO nowSubTask;
    QString buyerName;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The notes asked before a sign step goes on in spite of a location warning.
struct AdditionalRemarkRouteArgs : core_module::RouteArgs {
    using OnConfirm = std::function<void(const QString& notes, int64_t jumpType)>;
    static constexpr const char* kClassName = "AdditionalRemarkRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t jumpType = 1;
    QString mainTaskId;
    QString distanceString;  // the warning shown in red
    QString location;
    OnConfirm onConfirm;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The customer's address, for its sub-task or from the sign-in. The page works on its own copy of
// the customer.
struct AddAddressFromTaskArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "AddAddressFromTaskArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    CustomerEntity buyerInfo;
    std::optional<JdeVisitSubTaskVO> nowSubTask;
    std::optional<int64_t> arriveStatus;
    QString className() const override { return kClassName; }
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
