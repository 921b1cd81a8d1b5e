#include "erp_module/src/carrier_batch/screen/batch_routes.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString BatchCreateRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName, {{"expirationDate", erpRouteArgsValue(expirationDate)}, {"key", erpRouteArgsValue(key)}});
}

core_module::PageRouteInfo batchCreateRoute(std::optional<int64_t> expirationDate) {
    BatchCreateRouteArgs args;
    args.expirationDate = expirationDate;
    return erpRoute(kBatchCreateRouteName, std::move(args));
}

}  // namespace erp_module
