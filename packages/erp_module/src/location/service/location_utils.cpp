/*
 * Finds the device's position, turns it into text coordinates with an optional address, and passes
 * places and phone numbers on to map and call applications. Platform services are looked up per
 * operation, in DI first. One-off requests go through getCurrentLocation and share nothing with
 * tracking, which keeps its subscription, latest location and fix count in one process-wide
 * object. Several coroutines are started without being awaited; they run on by themselves, so they
 * hold copies or shared pointers of what they need.
 */
#include "erp_module/src/location/service/location_utils.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/dorvantis_place_resp_data.h"
#include "erp_module/src/location/api/erp_geo_api.h"
#include "erp_module/src/location/service/coordinate_text.h"
#include "erp_module/src/location/service/geo_location_service.h"
#include "erp_module/src/location/service/map_launcher.h"
#include "erp_module/src/location/service/url_launcher.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace erp_module {

namespace {

// Both texts are toasts of getCurrentLocation; ensureLocationPermission answers false without
// showing either.
const char* kLocationDeniedText = "Location permissions are denied";
const char* kLocationDeniedForeverText =
    "Location permissions are permanently denied, we cannot request permissions.";

// The process-wide tracking: made with the first fix, never reset (tests aside).
struct LocationTracking {
    std::optional<LocationDesc> location;
    // Its presence is what marks tracking as running, for startTracking and isTracking alike.
    std::optional<core_module::StreamSubscription> subscription;
    // Number of the newest fix, counted from 1. An address lookup compares its own number with it
    // to learn whether it is outdated.
    uint64_t latestFix = 0;
};

// The object is built on the first call and lives until the process ends, so a reference to it
// stays valid across a co_await.
LocationTracking& locationTracking() {
    static LocationTracking tracking;
    return tracking;
}

// DI is asked on every call, so a service registered later takes over from the desktop one. The
// fallback is created once for each pair of template arguments and shared by the calls that need
// it.
template <class Service, class Desktop>
std::shared_ptr<Service> locationServiceOrDesktop() {
    if (auto registered = core_module::DI::tryGet<Service>()) return registered;
    static const auto desktop = std::make_shared<Desktop>();
    return desktop;
}

// Not awaited by the operation that puts it up: it answers at once, the dialog stays.
QCoro::Task<> showLocationServiceDialog(bool thenTrack) {
    const erp_module::ErpTexts s;
    const core_module::PavuConfirmDialog dialog{.title = s.tip(),
                                                .content = s.location_service_needs_enabled()};
    const auto confirmed = co_await dialog.show();
    // A dialog closed without an answer counts as a refusal, the same as an explicit no.
    if (!confirmed || !*confirmed) co_return;
    auto service = LocationUtils::geoLocationService();
    const bool opened = co_await service->openLocationSettings();
    (void)opened;  // the settings may not exist here; tracking starts all the same
    if (!thenTrack) co_return;
    const bool started = co_await LocationUtils::startTracking();
    (void)started;
}

// Dropping the task does not cancel the coroutine: the dialog lives in its frame and goes on
// waiting for the user while the caller returns.
void putUpLocationServiceDialog(bool thenTrack) {
    auto showing = showLocationServiceDialog(thenTrack);
    (void)showing;
}

// The first place's address; nothing for a failure or no place.
QCoro::Task<std::optional<std::string>> locationUtilsFirstAddress(std::string lat, std::string lng) {
    auto api = apiServiceCustom();
    if (!api) co_return std::nullopt;
    auto answer = co_await reverseGeocode(*api, std::move(lat), std::move(lng));
    // The order matters: failure first, then a missing list, then an empty one, so that front() is
    // reached only with at least one place.
    if (answer.isLeft() || !answer.right() || answer.right()->empty()) co_return std::nullopt;
    const std::optional<std::string> address = answer.right()->front().address;
    co_return address;
}

// The row is built without a parent; the layout it is added to takes it over.
QWidget* mapAppRow(const AvailableMap& map, std::function<void()> onTap) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 16, 10);
    line->setSpacing(12);
    auto* icon = new QLabel;
    icon->setFixedSize(30, 30);
    QPixmap picture;
    // Bytes that do not load as SVG leave the label blank, but its fixed 30 by 30 size keeps the
    // names aligned.
    if (picture.loadFromData(map.icon, "SVG"))
        icon->setPixmap(picture.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    line->addWidget(icon);
    line->addWidget(new core_module::TextView(map.mapName, core_module::R::style().bodyMedium));
    line->addStretch(1);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(row);
    tap->setAccessibleName(map.mapName);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// Map and marker come by value because the coroutine can outlast the tap that started it; the
// local shared pointer likewise keeps the launcher alive during the wait.
QCoro::Task<> showMarkerIn(AvailableMap map, MapMarker marker) {
    auto launcher = LocationUtils::mapLauncher();
    const auto failure = co_await launcher->showMarker(std::move(map), std::move(marker));
    if (failure) qDebug().noquote() << *failure;  // the console only: nothing is shown
}

// Every installed map application, in the launcher's order; the sheet stays open after a tap.
QWidget* mapAppSheet(const std::vector<AvailableMap>& maps, MapMarker marker) {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(0);
    for (const auto& map : maps)
        column->addWidget(mapAppRow(map, [map, marker] {
            // Copies, not moves: the same row can be tapped again and needs its captures intact.
            auto showing = showMarkerIn(map, marker);
            (void)showing;
        }));
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("mapAppSheet"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    return scroll;
}

}  // namespace

// Unlike the location services this one has no desktop fallback; a null client simply means that
// no address is looked up.
std::shared_ptr<zq_http_kit::ApiServiceCustom> apiServiceCustom() {
    return core_module::DI::tryGet<zq_http_kit::ApiServiceCustom>();
}

std::shared_ptr<GeoLocationService> LocationUtils::geoLocationService() {
    return locationServiceOrDesktop<GeoLocationService, DesktopGeoLocationService>();
}

std::shared_ptr<MapLauncher> LocationUtils::mapLauncher() {
    return locationServiceOrDesktop<MapLauncher, DesktopMapLauncher>();
}

std::shared_ptr<UrlLauncher> LocationUtils::urlLauncher() {
    return locationServiceOrDesktop<UrlLauncher, DesktopUrlLauncher>();
}

// The services are checked before the permission, and the permission is requested only from the
// plain denied state. A permanent denial goes straight to the final test without a new request.
QCoro::Task<bool> ensureLocationPermission() {
    auto service = LocationUtils::geoLocationService();
    const bool enabled = co_await service->isLocationServiceEnabled();
    if (!enabled) {
        // The true makes Confirm go on to startTracking. If startTracking was what asked here, its
        // subscription exists by then and the second call just returns false.
        putUpLocationServiceDialog(true);
        co_return false;
    }
    auto permission = co_await service->checkPermission();
    if (permission == LocationPermission::denied) permission = co_await service->requestPermission();
    co_return !isRefusal(permission);
}

// An exception from the service passes through to whoever awaits the task; getCurrentLocation
// catches it there.
QCoro::Task<std::optional<GeoPosition>> LocationUtils::getPositionWithin(
    std::chrono::milliseconds timeLimit) {
    auto service = geoLocationService();
    const LocationSettings settings{
        .accuracy = LocationAccuracy::high, .distanceFilterMeters = 0, .timeLimit = timeLimit};
    co_return co_await service->getCurrentPosition(settings);
}

// Works in a fixed order: services, permission, last known position, fresh fix, address. Each of
// the first two can end it with a message, while a failed address lookup still returns the
// coordinates.
QCoro::Task<std::optional<LocationDesc>> LocationUtils::getCurrentLocation(bool withAddress) {
    auto service = geoLocationService();
    const bool enabled = co_await service->isLocationServiceEnabled();
    if (!enabled) {
        // With false, Confirm only opens the settings; this one-off request must not start
        // background tracking.
        putUpLocationServiceDialog(false);
        co_return std::nullopt;
    }
    auto permission = co_await service->checkPermission();
    if (permission == LocationPermission::denied) {
        permission = co_await service->requestPermission();
        if (permission == LocationPermission::denied) {
            core_module::showToast(QString::fromLatin1(kLocationDeniedText));
            co_return std::nullopt;
        }
    }
    // Stands outside the block above to cover both ways here: the check may report it at once, or
    // the check says denied and the request then answers deniedForever.
    if (permission == LocationPermission::deniedForever) {
        core_module::showToast(QString::fromLatin1(kLocationDeniedForeverText));
        co_return std::nullopt;
    }

    std::optional<GeoPosition> position;
    // An exception here is treated like an absent position, so the fresh fix below still gets its
    // chance.
    try {
        position = co_await service->getLastKnownPosition();
    } catch (const std::exception& e) {
        qDebug().noquote() << "last known position:" << e.what();  // no position then
    }
    // a fresh fix is asked for in any case; only without a last known position is it awaited
    auto fresh = getPositionWithin(kFixTimeLimit);
    // With a last known position the fresh task is left to run and its result is not used; without
    // one the wait is limited by kFixTimeLimit, 5000 ms.
    if (!position) {
        try {
            position = co_await fresh;
        } catch (const std::exception& e) {
            qDebug().noquote() << "current position:" << e.what();
        }
    }
    if (!position) co_return std::nullopt;

    LocationDesc location;
    location.latitude = coordinateText(position->latitude);
    location.longitude = coordinateText(position->longitude);
    if (withAddress) {
        const std::string lat = *location.latitude;
        const std::string lng = *location.longitude;
        location.address = co_await locationUtilsFirstAddress(lat, lng);
    }
    co_return location;
}

// Returns true once subscribed, which says nothing about the permission or about a fix having
// arrived.
QCoro::Task<bool> LocationUtils::startTracking() {
    auto& tracking = locationTracking();
    // Nothing is awaited between this test and the assignment below, so the coroutine never
    // suspends with the check done and the subscription still unset.
    if (tracking.subscription) co_return false;
    auto asking = ensureLocationPermission();
    (void)asking;  // its dialog may stay up; tracking starts all the same
    const LocationSettings settings{.accuracy = LocationAccuracy::high,
                                    .distanceFilterMeters = kTrackingDistanceFilterMeters};
    auto stream = geoLocationService()->getPositionStream(settings);
    // The handler takes the position by value, so its coroutine keeps a copy after this callback
    // has returned.
    tracking.subscription = stream.listen([](const GeoPosition& position) {
        auto handling = onTrackedPosition(position);
        (void)handling;
    });
    co_return true;
}

QCoro::Task<> LocationUtils::onTrackedPosition(GeoPosition position) {
    auto& tracking = locationTracking();
    // Taken before the lookup is awaited. If fix 1 is still waiting when fix 2 arrives, latestFix
    // becomes 2 and the answer for fix 1 no longer matches.
    const uint64_t fix = ++tracking.latestFix;
    const std::string lat = coordinateText(position.latitude);
    const std::string lng = coordinateText(position.longitude);
    // the coordinates go in as the fix arrives: a late answer of an older fix must not move them back
    if (!tracking.location) tracking.location = LocationDesc{};
    tracking.location->latitude = lat;
    tracking.location->longitude = lng;
    const auto found = co_await locationUtilsFirstAddress(lat, lng);
    const std::string address = found.value_or(std::string());
    // With the count back at 0 after forgetTracking, a pending lookup stops here too, before it
    // touches an empty location.
    if (fix != tracking.latestFix) co_return;  // a newer fix came meanwhile: its address counts
    // With "A" stored and a failed lookup, "A" stays beside the new coordinates. With nothing
    // stored, the address becomes an empty string, which tells a finished lookup from one not yet
    // answered.
    if (!address.empty())
        tracking.location->address = address;
    else if (!tracking.location->address)
        tracking.location->address = std::string();  // a failed lookup never erases a known address
}

// The reference shows the live object, so later fixes change what it refers to; copy it to keep
// one position.
const std::optional<LocationDesc>& LocationUtils::trackedLocation() {
    return locationTracking().location;
}

bool LocationUtils::isTracking() {
    return locationTracking().subscription.has_value();
}

void LocationUtils::forgetTracking() {
    auto& tracking = locationTracking();
    // Cancelled before the assignment below drops the subscription. The object is reset in place,
    // so references to it remain valid.
    if (tracking.subscription) tracking.subscription->cancel();
    tracking = LocationTracking{};
}

QCoro::Task<> LocationUtils::openGoogleMap(QWidget* /*context*/, std::optional<QString> latitude,
                                           std::optional<QString> longitude, QString title) {
    // the sheet opens in the navigator's current context, where the caller's page is
    auto launcher = mapLauncher();
    const auto installed = co_await launcher->installedMaps();
    // Google's application must be installed for the sheet to open at all, although the sheet then
    // lists the others as well.
    const bool hasGoogle = std::any_of(installed.begin(), installed.end(), [](const AvailableMap& map) {
        return map.mapType == MapType::google;
    });
    const erp_module::ErpTexts s;
    if (!hasGoogle) {
        core_module::showToast(s.please_install_google_map_first());
        co_return;
    }
    // a customer without a saved position must not open the map off the coast of Africa
    const auto lat = coordinateOf(latitude ? std::optional(latitude->toStdString()) : std::nullopt);
    const auto lng = coordinateOf(longitude ? std::optional(longitude->toStdString()) : std::nullopt);
    // One missing coordinate is enough to stop; a marker needs both.
    if (!lat || !lng) {
        core_module::showToast(s.location_failed());
        co_return;
    }
    // The list is asked for again and the sheet is built from this second answer, which therefore
    // gets its own test for being empty.
    const auto maps = co_await launcher->installedMaps();
    if (maps.empty()) {
        core_module::showToast(s.please_install_google_map_first());
        co_return;
    }
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    const MapMarker marker{.latitude = *lat, .longitude = *lng, .title = title};
    // The builder owns copies of the list and the marker, since it must not depend on this
    // coroutine's locals once the coroutine has finished.
    auto sheet = navigator->showModalBottomSheet([maps, marker] { return mapAppSheet(maps, marker); });
    (void)sheet;  // the user closes it
}

// Tolerant parsing lets QUrl correct common mistakes in the stored text instead of rejecting it.
void callPhone(const QString& phone) {
    const bool launched =
        LocationUtils::urlLauncher()->launchUrl(QUrl(QStringLiteral("tel:") + phone, QUrl::TolerantMode));
    (void)launched;  // nothing is shown when the call cannot start
}

QCoro::Task<> confirmCallCustomer(const CustomerPhoneSource& source) {
    // Read before the dialog is awaited, so the source is not touched afterwards and may be gone
    // by the time the user answers.
    const std::optional<QString> phone = source.contactPhone();
    const erp_module::ErpTexts s;
    const core_module::PavuConfirmDialog dialog{.title = s.tip(), .content = s.tip_call_phone()};
    const auto confirmed = co_await dialog.show();
    if (!confirmed || !*confirmed || !phone) co_return;  // no stored phone: no "tel:" to call
    callPhone(*phone);
}

}  // namespace erp_module
