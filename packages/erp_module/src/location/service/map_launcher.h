#pragma once

// The map applications a marker can be shown in. LocationUtils takes the one registered in DI.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace erp_module {

enum class MapType { google, apple, other };

struct AvailableMap {
    QString mapName;
    MapType mapType = MapType::other;
    QByteArray icon;  // SVG

    bool operator==(const AvailableMap&) const = default;
};

struct MapMarker {
    double latitude = 0;
    double longitude = 0;
    QString title;
    std::optional<int> zoom;  // the application's own default without one

    bool operator==(const MapMarker&) const = default;
};

class MapLauncher {
public:
    virtual ~MapLauncher() = default;
    virtual QCoro::Task<std::vector<AvailableMap>> installedMaps() = 0;
    // A failure is its text; nothing when the application was asked.
    virtual QCoro::Task<std::optional<QString>> showMarker(AvailableMap map, MapMarker marker) = 0;
};

// A desktop has no map applications.
class DesktopMapLauncher : public MapLauncher {
public:
    QCoro::Task<std::vector<AvailableMap>> installedMaps() override;
    QCoro::Task<std::optional<QString>> showMarker(AvailableMap map, MapMarker marker) override;
};

}  // namespace erp_module
