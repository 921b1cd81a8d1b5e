#pragma once

// The ERP module's one home for the device location: permission and service checks with their
// dialog and messages, the current position, background tracking, map applications and calls.
// The platform services come from DI (GeoLocationService, MapLauncher, UrlLauncher); without
// one the desktop's stands in.

#include "erp_module/src/entity/location_desc.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QWidget;

namespace zq_http_kit {
class ApiServiceCustom;
}

namespace erp_module {

class GeoLocationService;
class MapLauncher;
class UrlLauncher;
struct GeoPosition;

// The gateway client of DI; null before the shell registered it.
std::shared_ptr<zq_http_kit::ApiServiceCustom> apiServiceCustom();

// True when the location services are on and the permission granted, asked for once when
// denied. With the services off the dialog goes up (its Confirm starts tracking after the
// settings) and the answer is false at once. No message for a refusal: the caller decides.
QCoro::Task<bool> ensureLocationPermission();

// Starts a call to the number as stored; whether it could start is not reported.
void callPhone(const QString& phone);

// Where the call confirmation reads the customer's contact phone (the customer detail's state).
class CustomerPhoneSource {
public:
    virtual ~CustomerPhoneSource() = default;
    virtual std::optional<QString> contactPhone() const = 0;
};

// Asks "Do you confirm to make a call?" and calls the phone read before asking, after Confirm.
QCoro::Task<> confirmCallCustomer(const CustomerPhoneSource& source);

class LocationUtils {
public:
    static constexpr std::chrono::milliseconds kFixTimeLimit{5000};
    static constexpr int kTrackingDistanceFilterMeters = 50;

    // One fresh position (the last known one at once when there is one), with the address of
    // the first place found there when asked. Nothing with the services off (the dialog stays
    // up), a refused permission (a toast) or no fix in 5 s (no message).
    static QCoro::Task<std::optional<LocationDesc>> getCurrentLocation(bool withAddress);
    // One fix at high accuracy, distance filter 0; nothing when none came in time.
    static QCoro::Task<std::optional<GeoPosition>> getPositionWithin(std::chrono::milliseconds timeLimit);

    // True when tracking started now, false when it was running already.
    static QCoro::Task<bool> startTracking();
    // The latest tracked position with its address; nothing before the first fix.
    static const std::optional<LocationDesc>& trackedLocation();
    static bool isTracking();
    // A fix of the tracking stream. Its coordinates replace the tracked ones at once; its address
    // replaces the tracked one only while it is the latest fix and the address is not empty.
    static QCoro::Task<> onTrackedPosition(GeoPosition position);
    // Tests only: the process-wide tracking as before the first start.
    static void forgetTracking();

    // Shows the place in a map application: a sheet of the installed ones, a tap shows the
    // marker there. Coordinates that are absent or no number open nothing ("Location failed").
    static QCoro::Task<> openGoogleMap(QWidget* context, std::optional<QString> latitude,
                                       std::optional<QString> longitude, QString title);

    static std::shared_ptr<GeoLocationService> geoLocationService();
    static std::shared_ptr<MapLauncher> mapLauncher();
    static std::shared_ptr<UrlLauncher> urlLauncher();
};

}  // namespace erp_module
