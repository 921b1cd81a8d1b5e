#include "pos_module/src/screen/settlement/settlement_route_args.h"

#include <memory>

namespace pos_module {

QString SettlementRouteArgs::toString() const {
    // the parameter has no text form of its own; the log only needs to see which page was opened
    return QStringLiteral("SettlementRouteArgs{key: %1, param: Instance of 'SettlementParameter'}")
        .arg(key_ ? *key_ : QStringLiteral("null"));
}

core_module::PageRouteInfo settlementRoute(SettlementRouteArgs args) {
    return core_module::PageRouteInfo(QString::fromLatin1(kSettlementRouteName),
                                      std::make_shared<const SettlementRouteArgs>(std::move(args)));
}

}  // namespace pos_module
