#pragma once

#include "pos_module/src/screen/pos_route_args.h"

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
    PAVU_POS_ROUTE_ARGS(ShiftHandoverRouteArgs, true);
    bool forceDesktop = false;
    std::shared_ptr<ShiftHandoverRemoteRepository> repository;  // none: the signed-in session's
};

// The arguments of "ShiftHandoverRecordsRoute": the shift page's bloc, never closed by the records.
struct ShiftHandoverRecordsRouteArgs : core_module::RouteArgs {
    PAVU_POS_ROUTE_ARGS(ShiftHandoverRecordsRouteArgs, false);
    std::shared_ptr<ShiftHandoverBloc> bloc;
};

// The arguments of "ShiftHandoverDetailsRoute": the shift page's bloc and the record shown.
struct ShiftHandoverDetailsRouteArgs : core_module::RouteArgs {
    PAVU_POS_ROUTE_ARGS(ShiftHandoverDetailsRouteArgs, false);
    std::shared_ptr<ShiftHandoverBloc> bloc;
    std::string handoverId;
};

}  // namespace pos_module
