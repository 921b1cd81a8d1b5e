#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverRemoteRepository;

// The arguments of "ShiftHandoverRoute"; the route's page never takes forceDesktop from them.
struct ShiftHandoverRouteArgs : core_module::NamedRouteArgs<"ShiftHandoverRouteArgs", true> {
    bool forceDesktop = false;
    std::shared_ptr<ShiftHandoverRemoteRepository> repository;  // none: the signed-in session's
    QString toString() const override;
};

// The arguments of "ShiftHandoverRecordsRoute": the shift page's bloc, never closed by the records.
struct ShiftHandoverRecordsRouteArgs : core_module::NamedRouteArgs<"ShiftHandoverRecordsRouteArgs", false> {
    std::shared_ptr<ShiftHandoverBloc> bloc;
    QString toString() const override;
};

// The arguments of "ShiftHandoverDetailsRoute": the shift page's bloc and the record shown.
struct ShiftHandoverDetailsRouteArgs : core_module::NamedRouteArgs<"ShiftHandoverDetailsRouteArgs", false> {
    std::shared_ptr<ShiftHandoverBloc> bloc;
    std::string handoverId;
    QString toString() const override;
};

}  // namespace pos_module
