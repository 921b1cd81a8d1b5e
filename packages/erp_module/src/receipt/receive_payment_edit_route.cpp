/*
 * Writes the editor route's arguments as text: null without params, else which of the two kinds
 * they hold, without the id or the receipt.
 */
#include "erp_module/src/receipt/receive_payment_edit_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

QString ReceivePaymentEditRouteArgs::toString() const {
    QString params = QStringLiteral("null");
    // this-> is needed, as the local params hides the member.
    if (this->params)
        params = std::holds_alternative<ReceivePaymentEditDetailParams>(*this->params)
                     ? QStringLiteral("Instance of 'ReceivePaymentEditDetailParams'")
                     : QStringLiteral("Instance of 'ReceivePaymentEditBuildParams'");
    return core_module::routeArgsText(kClassName,
                                      {{"params", params}, {"key", core_module::routeArgsValue(key)}});
}

}  // namespace erp_module
