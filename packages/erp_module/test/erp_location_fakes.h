/*
 * Lets a test act as the location hardware, the map and the launchers. The fakes answer from
 * public fields that the test sets and note requests in lists and counters it can inspect. Some
 * answers stay open until the test acts: a position fix waits for deliverFix or for advance to
 * reach its time limit, and a map reports nothing until create or cameraStopped is called.
 */
#pragma once

// Scripted stand-ins of the location platform: a geolocation service on a hand-moved clock, a
// map-app launcher, a URL launcher that records, and a map platform whose controller the test
// answers for.

#include "erp_module/src/location/screen/google_map_controller.h"
#include "erp_module/src/location/service/geo_location_service.h"
#include "erp_module/src/location/service/map_launcher.h"
#include "erp_module/src/location/service/url_launcher.h"

#include "core_module/src/base/signal_or_destroyed.h"

#include <QObject>
#include <QPoint>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <optional>
#include <vector>

namespace erp_module::test {

// Lets a waiting fix go on; the test decides when.
class GeoFixGate : public QObject {
    Q_OBJECT
public:
    // Stores the fix and the flag before the signal, because the waiting coroutine resumes on it
    // and reads the fix.
    void answer(std::optional<GeoPosition> fix) {
        this->fix = fix;
        done = true;
        Q_EMIT answered();
    }
    std::optional<GeoPosition> fix;
    bool done = false;
    // A point on the service's own clock, which starts at zero, not a duration.
    std::chrono::milliseconds deadline{0};

Q_SIGNALS:
    void answered();
};

class ScriptedGeoLocationService : public GeoLocationService {
public:
    bool servicesOn = true;
    LocationPermission permission = LocationPermission::whileInUse;
    // The answer to a request also becomes the permission, so later checks agree with it.
    LocationPermission requestAnswer = LocationPermission::whileInUse;
    std::optional<GeoPosition> lastKnown;
    int permissionRequests = 0;
    int settingsOpened = 0;
    std::vector<LocationSettings> fixRequests;
    std::vector<LocationSettings> streamRequests;
    core_module::StreamController<GeoPosition> positions =
        core_module::StreamController<GeoPosition>::broadcast();

    // The hand-moved clock: fixes whose time limit has passed end without a position.
    void advance(std::chrono::milliseconds by) {
        // A limit reached exactly counts as passed: a fix asked for at 0 with a limit of 5000 ms
        // ends on an advance of 5000 ms, with no position.
        now_ += by;
        for (auto& gate : gates_)
            if (!gate->done && gate->deadline <= now_) gate->answer(std::nullopt);
    }
    // Every fix still waiting gets this position.
    void deliverFix(GeoPosition fix) {
        for (auto& gate : gates_)
            if (!gate->done) gate->answer(fix);
    }
    int waitingFixes() const {
        int waiting = 0;
        // Answered gates stay in the list, so only the flag tells which fixes still wait.
        for (const auto& gate : gates_) waiting += gate->done ? 0 : 1;
        return waiting;
    }

    QCoro::Task<bool> isLocationServiceEnabled() override { co_return servicesOn; }
    QCoro::Task<LocationPermission> checkPermission() override { co_return permission; }
    QCoro::Task<LocationPermission> requestPermission() override {
        ++permissionRequests;
        permission = requestAnswer;
        co_return requestAnswer;
    }
    QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() override {
        const auto known = lastKnown;
        co_return known;
    }
    QCoro::Task<std::optional<GeoPosition>> getCurrentPosition(LocationSettings settings) override {
        fixRequests.push_back(settings);
        auto gate = std::make_shared<GeoFixGate>();
        // Without a limit the fix waits for 24 hours of the hand-moved clock.
        gate->deadline = now_ + settings.timeLimit.value_or(std::chrono::hours(24));
        // The gate has to be listed before the wait, since advance and deliverFix reach it only
        // through this list.
        gates_.push_back(gate);
        const auto answered = co_await core_module::signalOrDestroyed(gate.get(), &GeoFixGate::answered);
        (void)answered;
        const auto fix = gate->fix;
        co_return fix;
    }
    core_module::Stream<GeoPosition> getPositionStream(LocationSettings settings) override {
        streamRequests.push_back(settings);
        // Every caller gets a stream of the same broadcast controller, so one added position
        // reaches all current listeners.
        return positions.stream();
    }
    QCoro::Task<bool> openLocationSettings() override {
        ++settingsOpened;
        co_return true;
    }

private:
    std::chrono::milliseconds now_{0};
    std::vector<std::shared_ptr<GeoFixGate>> gates_;
};

class FakeMapLauncher : public MapLauncher {
public:
    std::vector<AvailableMap> maps;
    std::vector<std::pair<AvailableMap, MapMarker>> shown;

    QCoro::Task<std::vector<AvailableMap>> installedMaps() override {
        const auto installed = maps;
        co_return installed;
    }
    QCoro::Task<std::optional<QString>> showMarker(AvailableMap map, MapMarker marker) override {
        shown.emplace_back(std::move(map), std::move(marker));
        co_return std::nullopt;
    }
};

class RecordingUrlLauncher : public UrlLauncher {
public:
    std::vector<QUrl> opened;
    bool launchUrl(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
};

// Answers the screen points it is asked about with `answer`; records camera moves.
class FakeMapController : public GoogleMapController {
public:
    // Empty until the test sets it, so a question asked earlier gets no position.
    std::optional<MapLatLng> answer;
    std::vector<QPoint> askedPoints;
    std::vector<MapCameraPosition> moves;

    QCoro::Task<std::optional<MapLatLng>> getLatLng(QPoint screenPoint) override {
        askedPoints.push_back(screenPoint);
        const auto answered = answer;
        co_return answered;
    }
    QCoro::Task<> animateCamera(MapCameraPosition position) override {
        moves.push_back(position);
        co_return;
    }
};

// The maps it made, with their callbacks; the test reports creation and camera stops.
class FakeMapPlatform : public GoogleMapPlatform {
public:
    struct Made {
        MapCameraPosition initial;
        GoogleMapCallbacks callbacks;
    };
    std::vector<Made> made;
    // All maps share this controller, so camera moves on any of them end up in one list.
    std::shared_ptr<FakeMapController> controller = std::make_shared<FakeMapController>();

    QWidget* createMap(MapCameraPosition initial, GoogleMapCallbacks callbacks) override {
        made.push_back({initial, std::move(callbacks)});
        // The widget is made without a parent, so the caller has to take it over.
        auto* surface = new QWidget;
        surface->setObjectName(QStringLiteral("fakeMapSurface"));
        return surface;
    }
    // Making a map does not hand out the controller; this call does. An index with no map made for
    // it throws std::out_of_range.
    void create(std::size_t map = 0) { made.at(map).callbacks.onMapCreated(controller); }
    void cameraStopped(std::size_t map = 0) { made.at(map).callbacks.onCameraIdle(); }
};

}  // namespace erp_module::test
