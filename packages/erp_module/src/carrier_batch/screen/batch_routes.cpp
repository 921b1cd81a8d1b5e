/*
 * Makes the batch create page's route from an optional shelf life and writes its arguments as
 * text.
 */
#include "erp_module/src/carrier_batch/screen/batch_routes.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

QString BatchCreateRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"expirationDate", core_module::routeArgsValue(expirationDate)},
                                       {"key", core_module::routeArgsValue(key)}});
}

// An absent shelf life is passed on as absent, not as 0, because BatchCreatePage tests for its
// presence.
core_module::PageRouteInfo batchCreateRoute(std::optional<int64_t> expirationDate) {
    BatchCreateRouteArgs args;
    args.expirationDate = expirationDate;
    return core_module::argsRoute(kBatchCreateRouteName, std::move(args));
}

}  // namespace erp_module
