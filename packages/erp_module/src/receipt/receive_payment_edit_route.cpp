#include "erp_module/src/receipt/receive_payment_edit_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString ReceivePaymentEditRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"params", QStringLiteral("Instance of 'ReceivePaymentEditBuildParams'")},
                             {"key", erpRouteArgsValue(key)}});
}

}  // namespace erp_module
