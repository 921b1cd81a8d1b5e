#pragma once

// The device's position as the location screens ask for it. Screens reach it through
// LocationUtils, which takes the one registered in DI (tests register a scripted one).

#include "core_base/src/base/stream.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace erp_module {

enum class LocationPermission { denied, deniedForever, whileInUse, always, unableToDetermine };

// Only these two refuse; every other answer grants.
inline bool isRefusal(LocationPermission permission) {
    return permission == LocationPermission::denied || permission == LocationPermission::deniedForever;
}

enum class LocationAccuracy { high };

struct LocationSettings {
    LocationAccuracy accuracy = LocationAccuracy::high;
    int distanceFilterMeters = 0;
    std::optional<std::chrono::milliseconds> timeLimit;  // a single fix only

    bool operator==(const LocationSettings&) const = default;
};

struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
    double accuracyMeters = 0;

    bool operator==(const GeoPosition&) const = default;
};

class GeoLocationService {
public:
    virtual ~GeoLocationService() = default;
    virtual QCoro::Task<bool> isLocationServiceEnabled() = 0;
    virtual QCoro::Task<LocationPermission> checkPermission() = 0;
    virtual QCoro::Task<LocationPermission> requestPermission() = 0;
    virtual QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() = 0;
    // Nothing when no fix came within the settings' time limit.
    virtual QCoro::Task<std::optional<GeoPosition>> getCurrentPosition(LocationSettings settings) = 0;
    virtual core_module::Stream<GeoPosition> getPositionStream(LocationSettings settings) = 0;
    // Whether the settings could be shown.
    virtual QCoro::Task<bool> openLocationSettings() = 0;
};

// A desktop has no receiver: its position is the setting "PAVU_DESKTOP_POSITION" ("latitude,longitude"
// in decimal degrees). Without one the location services read as off.
class DesktopGeoLocationService : public GeoLocationService {
public:
    static constexpr const char* kPositionVariable = "PAVU_DESKTOP_POSITION";

    explicit DesktopGeoLocationService(std::optional<GeoPosition> position = positionFromSetting());
    // The setting's position; nothing when unset or not two numbers.
    static std::optional<GeoPosition> positionFromSetting();

    QCoro::Task<bool> isLocationServiceEnabled() override;
    QCoro::Task<LocationPermission> checkPermission() override;
    QCoro::Task<LocationPermission> requestPermission() override;
    QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() override;
    QCoro::Task<std::optional<GeoPosition>> getCurrentPosition(LocationSettings settings) override;
    core_module::Stream<GeoPosition> getPositionStream(LocationSettings settings) override;
    QCoro::Task<bool> openLocationSettings() override;

private:
    std::optional<GeoPosition> position_;
};

}  // namespace erp_module
