/*
 * Answers location requests from one fixed position, taken at construction and not changed
 * afterwards. That position decides everything: with it the service reads as enabled and the
 * position calls return it; without it they return nothing. Permission is granted either way, so
 * callers learn of a missing position from isLocationServiceEnabled() or an empty result.
 */
#include "erp_module/src/location/service/geo_location_service.h"

#include "erp_module/src/location/service/coordinate_text.h"

#include <QString>
#include <QStringList>

namespace erp_module {

// The default argument reads the setting at construction, so a later change of the variable does
// not reach this object.
DesktopGeoLocationService::DesktopGeoLocationService(std::optional<GeoPosition> position)
    : position_(std::move(position)) {}

std::optional<GeoPosition> DesktopGeoLocationService::positionFromSetting() {
    const QStringList parts = qEnvironmentVariable(kPositionVariable).split(QLatin1Char(','));
    // An unset variable splits into one empty part and ends here, as does a text with more than
    // one comma.
    if (parts.size() != 2) return std::nullopt;
    const auto latitude = coordinateOf(parts[0].toStdString());
    const auto longitude = coordinateOf(parts[1].toStdString());
    if (!latitude || !longitude) return std::nullopt;
    return GeoPosition{.latitude = *latitude, .longitude = *longitude, .accuracyMeters = 0};
}

QCoro::Task<bool> DesktopGeoLocationService::isLocationServiceEnabled() {
    co_return position_.has_value();
}

QCoro::Task<LocationPermission> DesktopGeoLocationService::checkPermission() {
    co_return LocationPermission::whileInUse;
}

QCoro::Task<LocationPermission> DesktopGeoLocationService::requestPermission() {
    co_return LocationPermission::whileInUse;
}

QCoro::Task<std::optional<GeoPosition>> DesktopGeoLocationService::getLastKnownPosition() {
    const auto position = position_;
    co_return position;
}

// The settings are not used: the answer does not wait for a fix, so the time limit plays no part.
QCoro::Task<std::optional<GeoPosition>> DesktopGeoLocationService::getCurrentPosition(LocationSettings) {
    const auto position = position_;
    co_return position;
}

core_module::Stream<GeoPosition> DesktopGeoLocationService::getPositionStream(LocationSettings) {
    // the position never moves: the stream tells it once, to its one listener
    core_module::StreamController<GeoPosition> controller;
    if (position_) controller.add(*position_);
    return controller.stream();
}

QCoro::Task<bool> DesktopGeoLocationService::openLocationSettings() {
    co_return false;  // the desktop has no location settings to show
}

}  // namespace erp_module
