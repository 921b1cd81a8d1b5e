/*
 * Builds the text form of the two route arguments, with "null" in place of a missing value.
 */
#include "erp_module/src/presentation/widget/batch_carrier_pages.h"

namespace erp_module {

QString BatchCreateRouteArgs::toString() const {
    return QStringLiteral("BatchCreateRouteArgs(expirationDate: %1)")
        .arg(expirationDate ? QString::number(*expirationDate) : QStringLiteral("null"));
}

// A carrier without an id prints the same as no carrier.
QString CarrierEditRouteArgs::toString() const {
    return QStringLiteral("CarrierEditRouteArgs(carrierId: %1)")
        .arg(carrier && carrier->id ? QString::number(*carrier->id) : QStringLiteral("null"));
}

}  // namespace erp_module
