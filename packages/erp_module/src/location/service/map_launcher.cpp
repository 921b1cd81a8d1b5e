/*
 * Answers at once for a desktop: an empty list of applications, and a failure text for any marker.
 */
#include "erp_module/src/location/service/map_launcher.h"

namespace erp_module {

QCoro::Task<std::vector<AvailableMap>> DesktopMapLauncher::installedMaps() {
    co_return std::vector<AvailableMap>{};
}

QCoro::Task<std::optional<QString>> DesktopMapLauncher::showMarker(AvailableMap, MapMarker) {
    co_return QStringLiteral("No map application is installed");
}

}  // namespace erp_module
