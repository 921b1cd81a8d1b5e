#include "erp_module/src/receipt/receive_payment_edit_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString ReceivePaymentEditRouteArgs::toString() const {
    QString params = QStringLiteral("null");
    if (this->params)
        params = std::holds_alternative<ReceivePaymentEditDetailParams>(*this->params)
                     ? QStringLiteral("Instance of 'ReceivePaymentEditDetailParams'")
                     : QStringLiteral("Instance of 'ReceivePaymentEditBuildParams'");
    return erpRouteArgsText(kClassName, {{"params", params}, {"key", erpRouteArgsValue(key)}});
}

}  // namespace erp_module
