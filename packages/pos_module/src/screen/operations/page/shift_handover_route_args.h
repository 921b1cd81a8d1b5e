#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverRemoteRepository;

// The arguments of "ShiftHandoverRoute"; the route's page never takes forceDesktop from them.
struct ShiftHandoverRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ShiftHandoverRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<QString> key;
    bool forceDesktop = false;
    std::shared_ptr<ShiftHandoverRemoteRepository> repository;  // none: the signed-in session's
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The arguments of "ShiftHandoverRecordsRoute": the shift page's bloc, never closed by the records.
struct ShiftHandoverRecordsRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ShiftHandoverRecordsRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    std::shared_ptr<ShiftHandoverBloc> bloc;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The arguments of "ShiftHandoverDetailsRoute": the shift page's bloc and the record shown.
struct ShiftHandoverDetailsRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ShiftHandoverDetailsRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    std::shared_ptr<ShiftHandoverBloc> bloc;
    std::string handoverId;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
