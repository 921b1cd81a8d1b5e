#include "user_module/src/route/select_store_route.h"

namespace user_module {

QString SelectStoreRouteArgs::toString() const {
    return QStringLiteral("SelectStoreRouteArgs{company: %1, application: %2, key: null}")
        .arg(company, application);
}

core_module::PageRouteInfo selectStoreRoute(QString company, QString application) {
    return core_module::PageRouteInfo(
        QString::fromLatin1(kSelectStoreRouteName),
        std::make_shared<const SelectStoreRouteArgs>(std::move(company), std::move(application)));
}

}  // namespace user_module
