// The location services over scripted platform stand-ins and tools/devserver's reverse geocode:
// coordinate texts and map math, the current position and its dialogs, tracking, map apps,
// calls and the gateway request.
#include "erp_module/src/entity/dorvantis_place_resp_data.h"
#include "erp_module/src/location/api/erp_geo_api.h"
#include "erp_module/src/location/screen/map_projection.h"
#include "erp_module/src/location/service/coordinate_text.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/test/erp_location_fakes.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QLabel>

#include <cmath>

namespace erp_module::test {
namespace {

using namespace std::chrono_literals;
using pavu_test::spinUntil;

// Used both to count requests and to aim the server's faults, so the two stay in step.
constexpr const char* kLocationGeoPath = "/data-bff/api/geo/reverseGeocode";
// The dev server answers by coordinates, so choosing a position chooses an outcome: Nairobi has
// two places, Westlands an address with a postal code in it, Turkana an empty list, and Kisumu is
// refused with code 500. Mombasa serves for the request that is held back.
const GeoPosition kNairobi{.latitude = -1.2864, .longitude = 36.8172};
const GeoPosition kWestlands{.latitude = -1.2676, .longitude = 36.8108};
const GeoPosition kTurkana{.latitude = 3.5, .longitude = 36.0};
const GeoPosition kKisumu{.latitude = -0.0917, .longitude = 34.768};
const GeoPosition kMombasa{.latitude = -4.0435, .longitude = 39.6682};

// Whole numbers keep one decimal, as in "180.0", and the exponent form starts below 0.000001, so
// 1e-7 is written with one. 0.1 + 0.2 needs all its 17 digits, since a shorter text would read
// back as a different double.
TEST(LocationTexts, CoordinatesAreTheShortestDecimalThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.0"},           {1.5, "1.5"},
        {-2.25, "-2.25"},       {36.8172, "36.8172"},
        {180.0, "180.0"},       {-90.0, "-90.0"},
        {1e-7, "1e-7"},         {-1.5e-7, "-1.5e-7"},
        {0.000001, "0.000001"}, {0.1 + 0.2, "0.30000000000000004"},
        {-1.2864, "-1.2864"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(coordinateText(c.value), c.text);
        // Compared exactly, without a tolerance, because the text has to give back the very same
        // double.
        EXPECT_EQ(toDoubleOrZero(std::optional<std::string>(c.text)), c.value);  // reads back the same
    }
}

TEST(LocationTexts, AbsentEmptyOrUnparsableTextReadsAsZero) {
    struct Case {
        std::optional<std::string> text;
        double value;
        bool number;
    };
    const Case cases[] = {
        {std::nullopt, 0, false}, {"", 0, false},     {"   ", 0, false},
        {"abc", 0, false},        {"1.5x", 0, false}, {" 1.5 ", 1.5, true},
        {"-2.25", -2.25, true},   {"+3", 3, true},    {"1e-7", 1e-7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        EXPECT_EQ(toDoubleOrZero(c.text), c.value);
        EXPECT_EQ(coordinateOf(c.text).has_value(), c.number);
    }
}

// Latitudes past a pole stop at 90 or -90. Longitudes wrap into the range from -180 up to, but not
// including, 180: for 190, adding 180 gives 370, the remainder by 360 is 10, and taking 180 off
// leaves -170. By the same steps 180 and 540 both become -180.
TEST(LocationMapMath, LatitudeIsClampedAndLongitudeWrapped) {
    struct Case {
        double lat, lng, wantLat, wantLng;
    };
    const Case cases[] = {
        {95, 0, 90, 0},      {-100, 190, -90, -170}, {10, 180, 10, -180}, {10, -180, 10, -180},
        {10, 540, 10, -180}, {0, -190, 0, 170},      {0, 359.5, 0, -0.5}, {45, 179.5, 45, 179.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lng);
        const MapLatLng point(c.lat, c.lng);
        EXPECT_DOUBLE_EQ(point.latitude, c.wantLat);
        EXPECT_DOUBLE_EQ(point.longitude, c.wantLng);
    }
}

// The platform is an argument, so both branches can be checked on one machine. On Android a width
// of 101 at ratio 1.5 gives 50.5 * 1.5 = 75.75 and so 76; elsewhere the ratio is ignored, and 390
// by 600 gives 195, 300 even at ratio 2.
TEST(LocationMapMath, TheMapCentreIsScaledByThePixelRatioOnlyOnAndroid) {
    struct Case {
        QSizeF size;
        double ratio;
        bool android;
        QPoint point;
    };
    const Case cases[] = {
        {{390, 600}, 2, false, {195, 300}}, {{390, 600}, 2, true, {390, 600}},
        {{391, 601}, 1, false, {196, 301}},                             // halves round away from zero
        {{101, 0}, 1.5, true, {76, 0}},     {{0, 0}, 3, true, {0, 0}},  // no measured size: the corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " @" << c.ratio);
        EXPECT_EQ(mapCentrePoint(c.size, c.ratio, c.android), c.point);
    }
}

TEST(LocationMapMath, TheCentreOfTheMapShowsTheCameraTarget) {
    struct Case {
        MapCameraPosition camera;
        QSize size;
        QPoint screen;
        MapLatLng want;
    };
    const Case cases[] = {
        {{.target = MapLatLng(-1.2864, 36.8172)}, {390, 600}, {195, 300}, MapLatLng(-1.2864, 36.8172)},
        {{.target = MapLatLng(0, 0), .zoom = 1}, {512, 512}, {384, 256}, MapLatLng(0, 90)},  // a quarter east
        {{.target = MapLatLng(0, 0), .zoom = 1}, {512, 512}, {256, 128}, MapLatLng(66.51326044311186, 0)},
        {{.target = MapLatLng(0, 170), .zoom = 0},
         {256, 256},
         {256, 128},
         MapLatLng(0, -10)},  // over the date line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.want.latitude << ", " << c.want.longitude);
        const MapLatLng at = mapLatLngAt(c.camera, c.size, c.screen);
        // The projection goes through trigonometric functions, so a tiny tolerance replaces
        // equality.
        EXPECT_NEAR(at.latitude, c.want.latitude, 1e-9);
        EXPECT_NEAR(at.longitude, c.want.longitude, 1e-9);
    }
}

// The scripted platform in DI, the gateway client over tools/devserver, a shown window.
class LocationServicesTest : public ErpServedScreenTest {
protected:
    // The server and the window belong to the base fixture. Its SetUp() has to come first because
    // server.origin() is read for the gateway client below.
    void SetUp() override {
        ErpServedScreenTest::SetUp();
        LocationUtils::forgetTracking();
        core_module::DI::registerSingleton<GeoLocationService>(geo);
        core_module::DI::registerSingleton<MapLauncher>(maps);
        core_module::DI::registerSingleton<UrlLauncher>(urls);
        core_module::DI::registerSingleton<zq_http_kit::ApiServiceCustom>(
            std::make_shared<zq_http_kit::ApiServiceCustom>(
                server.origin(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
    }
    // Dialogs are closed and tracking is dropped while the services are still registered, and the
    // base fixture goes last.
    void TearDown() override {
        for (auto* route : openDialogs()) route->pop();
        LocationUtils::forgetTracking();
        core_module::DI::unregister<zq_http_kit::ApiServiceCustom>();
        core_module::DI::unregister<UrlLauncher>();
        core_module::DI::unregister<MapLauncher>();
        core_module::DI::unregister<GeoLocationService>();
        ErpServedScreenTest::TearDown();
    }

    // Deferred deletions are carried out first, so a dialog that was closed but not yet destroyed
    // is gone from the window's children. The result is a separate list, which lets callers pop
    // routes while they walk through it.
    std::vector<core_module::DialogRoute*> openDialogs() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<core_module::DialogRoute*> open;
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped() && route->content()) open.push_back(route);
        return open;
    }
    // Takes the last dialog found and gives null when none opens within the wait, so callers check
    // it before use.
    core_module::DialogRoute* waitDialog() const {
        core_module::DialogRoute* found = nullptr;
        spinUntil([&] {
            const auto open = openDialogs();
            found = open.empty() ? nullptr : open.back();
            return found != nullptr;
        });
        return found;
    }
    static QStringList dialogTexts(core_module::DialogRoute* dialog) {
        QStringList texts;
        for (auto* label : dialog->content()->findChildren<core_module::TextView*>()) texts << label->text();
        return texts;
    }
    // The ASSERT macros need a function returning void and leave just this helper. When the button
    // is missing the failure is recorded here and the calling test goes on.
    static void clickIn(core_module::DialogRoute* dialog, const char* name) {
        ASSERT_NE(dialog, nullptr);
        auto* target = dialog->content()->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name;
        erpClick(target);
    }
    std::size_t geoRequests() const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == kLocationGeoPath ? 1 : 0;
        return count;
    }

    std::shared_ptr<ScriptedGeoLocationService> geo = std::make_shared<ScriptedGeoLocationService>();
    std::shared_ptr<FakeMapLauncher> maps = std::make_shared<FakeMapLauncher>();
    std::shared_ptr<RecordingUrlLauncher> urls = std::make_shared<RecordingUrlLauncher>();
};

TEST_F(LocationServicesTest, TheCurrentPositionByServicesAndPermission) {
    // Rows with lastKnown have a stored position. In arrives and timesOut there is none, and the
    // call depends on a fix which the test delivers or lets run out on the scripted clock.
    enum class Fix { lastKnown, arrives, timesOut, none };
    struct Case {
        const char* name;
        bool servicesOn;
        LocationPermission permission;
        LocationPermission requestAnswer;
        Fix fix;
        const char* latitude;  // null: no position
        const char* longitude;
        const char* toast;  // null: none
        int requests;
    };
    using P = LocationPermission;
    const char* refused = "Location permissions are denied";
    const char* refusedForever =
        "Location permissions are permanently denied, we cannot request permissions.";
    const Case cases[] = {
        {"services off", false, P::whileInUse, P::whileInUse, Fix::lastKnown, nullptr, nullptr, nullptr, 0},
        {"denied, asked, denied", true, P::denied, P::denied, Fix::lastKnown, nullptr, nullptr, refused, 1},
        {"denied, asked, denied for ever", true, P::denied, P::deniedForever, Fix::lastKnown, nullptr,
         nullptr, refusedForever, 1},
        {"denied for ever", true, P::deniedForever, P::whileInUse, Fix::lastKnown, nullptr, nullptr,
         refusedForever, 0},
        {"denied, asked, while in use", true, P::denied, P::whileInUse, Fix::lastKnown, "1.5", "-2.25",
         nullptr, 1},
        {"while in use, the last known position at once", true, P::whileInUse, P::whileInUse, Fix::lastKnown,
         "1.5", "-2.25", nullptr, 0},
        {"always, no last known, a fix at 0, 0", true, P::always, P::always, Fix::arrives, "0.0", "0.0",
         nullptr, 0},
        {"undetermined counts as granted; no fix in 5 s", true, P::unableToDetermine, P::unableToDetermine,
         Fix::timesOut, nullptr, nullptr, nullptr, 0},
    };
    // A fresh script is assigned through the pointer, so the object registered in DI stays the
    // same while its counters, requests and clock start over for each row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *geo = ScriptedGeoLocationService();
        geo->servicesOn = c.servicesOn;
        geo->permission = c.permission;
        geo->requestAnswer = c.requestAnswer;
        if (c.fix == Fix::lastKnown) geo->lastKnown = GeoPosition{.latitude = 1.5, .longitude = -2.25};
        delete core_module::detail::currentToast();

        // False leaves the address out, so no row here needs the gateway.
        auto task = LocationUtils::getCurrentLocation(false);
        // The outer optional tells whether the task has finished, the inner one whether it found a
        // position. With a single one, a call still waiting would look like a call that found
        // nothing.
        std::optional<std::optional<LocationDesc>> result;
        // The task is run in a small coroutine so that the test can look at it halfway. Task and
        // result are parameters, not captures: parameters live in the coroutine's frame, while
        // captures would die with this temporary lambda at its first suspension.
        auto keeping = [](QCoro::Task<std::optional<LocationDesc>> t,
                          std::optional<std::optional<LocationDesc>>& out) -> QCoro::Task<> {
            out = co_await std::move(t);
        }(std::move(task), result);
        (void)keeping;
        if (c.fix == Fix::arrives || c.fix == Fix::timesOut) {
            // The clock may advance just after the fix has been asked for, since its time limit
            // counts from there.
            ASSERT_TRUE(spinUntil([&] { return geo->waitingFixes() == 1; }));
            // One millisecond short of the limit of 5000 the call must still be waiting. The last
            // millisecond then ends it in the timesOut row, and no real time passes.
            geo->advance(4999ms);
            pavu_test::drainPostedEvents();
            EXPECT_FALSE(result.has_value());  // still waiting for its fix
            if (c.fix == Fix::arrives)
                geo->deliverFix({.latitude = 0, .longitude = 0});
            else
                geo->advance(1ms);
        }
        ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
        // A fix at 0, 0 counts as a position; just a null latitude in the table means none.
        ASSERT_EQ(result->has_value(), c.latitude != nullptr);
        if (c.latitude) {
            EXPECT_EQ((*result)->latitude, c.latitude);
            EXPECT_EQ((*result)->longitude, c.longitude);
            EXPECT_FALSE((*result)->address.has_value());
            ASSERT_EQ(geo->fixRequests.size(), 1u);  // a fresh fix is asked for in any case
            EXPECT_EQ(geo->fixRequests[0],
                      (LocationSettings{.distanceFilterMeters = 0, .timeLimit = 5000ms}));
        }
        EXPECT_EQ(geo->permissionRequests, c.requests);
        // The two refusals have different messages, so the toast also tells which way the
        // permission check ended. Without a toast both sides are empty strings.
        EXPECT_EQ(toastText(), c.toast ? QString::fromUtf8(c.toast) : QString());
        // The call has already answered while its dialog is still open, so it does not wait for
        // the user.
        EXPECT_EQ(openDialogs().size(), c.servicesOn ? 0u : 1u);  // the dialog stays up
        for (auto* route : openDialogs()) route->pop();
        ASSERT_TRUE(spinUntil([&] { return openDialogs().empty(); }));
    }
    EXPECT_EQ(geoRequests(), 0u);  // without the address no geocode is asked for
}

TEST_F(LocationServicesTest, TheServicesDialogOpensTheSettingsAndOnlyThePermissionCheckThenTracks) {
    struct Case {
        const char* name;
        bool permissionCheck;
        bool confirm;
        int settings;
        std::size_t streams;
    };
    const Case cases[] = {
        {"current position, Cancel", false, false, 0, 0},
        {"current position, Confirm", false, true, 1, 0},
        {"permission check, Cancel", true, false, 0, 0},
        {"permission check, Confirm: tracking starts", true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stream left from an earlier row would make startTracking() refuse, and isTracking()
        // would report the old one.
        LocationUtils::forgetTracking();
        *geo = ScriptedGeoLocationService();
        geo->servicesOn = false;
        // Both calls give their negative answer at once, with the dialog still open. What the user
        // then chooses has its effect later, through the dialog alone.
        if (c.permissionCheck)
            EXPECT_FALSE(pavu_test::await(ensureLocationPermission()));
        else
            EXPECT_FALSE(pavu_test::await(LocationUtils::getCurrentLocation(true)).has_value());
        auto* dialog = waitDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialogTexts(dialog).contains(QStringLiteral("The location service needs to be enabled")));
        EXPECT_TRUE(dialogTexts(dialog).contains(QStringLiteral("Tip")));
        // Set before the click, so that whatever the confirmation starts already finds the new
        // state.
        geo->servicesOn = c.confirm;  // the user turns them on in the settings
        clickIn(dialog, c.confirm ? "confirm" : "cancel");
        ASSERT_TRUE(spinUntil([&] { return openDialogs().empty(); }));
        // Cancel causes nothing that could be waited for, so those rows rely on the drained queue
        // and the zero counts below.
        if (c.confirm) {
            ASSERT_TRUE(spinUntil([&] { return geo->settingsOpened == c.settings; }));
        }
        // tracking, when it follows, starts as the settings answer: a later event of the same turn
        pavu_test::drainPostedEvents();
        EXPECT_EQ(geo->settingsOpened, c.settings);
        EXPECT_EQ(geo->streamRequests.size(), c.streams);
        EXPECT_EQ(LocationUtils::isTracking(), c.streams == 1);
    }
}

// The server knows two places for Nairobi and the first one's address is taken. An empty list and
// a refusal end alike: the position is still returned, merely without an address.
TEST_F(LocationServicesTest, TheAddressIsTheFirstPlacesOrAbsent) {
    struct Case {
        const char* name;
        GeoPosition at;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"Nairobi", kNairobi, "Kenyatta Avenue, Nairobi, Nairobi County, Kenya"},
        {"no place there", kTurkana, std::nullopt},
        {"the geo service refuses", kKisumu, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geo->lastKnown = c.at;
        const auto found = pavu_test::await(LocationUtils::getCurrentLocation(true));
        ASSERT_TRUE(found.has_value());
        // The coordinates are handed on as text in the form of coordinateText(), not as doubles.
        EXPECT_EQ(found->latitude, coordinateText(c.at.latitude));
        EXPECT_EQ(found->address, c.address);
        EXPECT_TRUE(toastText().isEmpty());  // a failed lookup says nothing
    }
    // One request for each of the three rows, so a failed lookup is not repeated.
    EXPECT_EQ(geoRequests(), 3u);
}

TEST_F(LocationServicesTest, TrackingStartsOnceAndKeepsTheLatestFixWithTheLastKnownAddress) {
    // True means that this call started the stream. The second call finds it running, answers
    // false and opens no other, so callers can start tracking freely.
    EXPECT_TRUE(pavu_test::await(LocationUtils::startTracking()));
    EXPECT_FALSE(pavu_test::await(LocationUtils::startTracking()));
    ASSERT_EQ(geo->streamRequests.size(), 1u);
    EXPECT_EQ(geo->streamRequests[0].distanceFilterMeters, 50);
    // Starting alone stores nothing; the first fix has to arrive.
    EXPECT_FALSE(LocationUtils::trackedLocation().has_value());

    const std::string nairobi = "Kenyatta Avenue, Nairobi, Nairobi County, Kenya";
    // This fix goes through the stream, which shows that startTracking() really listens to it.
    geo->positions.add(kNairobi);
    // The address is awaited, not just a tracked position, because the coordinates are stored
    // before the geocode answers.
    ASSERT_TRUE(spinUntil([&] {
        const auto& tracked = LocationUtils::trackedLocation();
        return tracked && tracked->address == nairobi;
    }));
    EXPECT_EQ(LocationUtils::trackedLocation()->latitude, "-1.2864");

    struct Step {
        const char* name;
        GeoPosition fix;
        std::string address;
    };
    // The steps build on each other: the first two depend on the address left by Nairobi, and the
    // third comes last because it replaces it.
    const Step steps[] = {
        {"a failed lookup keeps the address", kKisumu, nairobi},
        {"no place there keeps it too", kTurkana, nairobi},
        {"a new address replaces it", kWestlands,
         "Kenya, Nairobi County, Nairobi, 邮政编码00800 Waiyaki Way"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Called directly instead of through the stream, since its task tells when the lookup has
        // ended. After a failed lookup there would be no change of address to wait for.
        pavu_test::await(LocationUtils::onTrackedPosition(step.fix));
        EXPECT_EQ(LocationUtils::trackedLocation()->latitude, coordinateText(step.fix.latitude));
        EXPECT_EQ(LocationUtils::trackedLocation()->longitude, coordinateText(step.fix.longitude));
        EXPECT_EQ(LocationUtils::trackedLocation()->address, step.address);
    }
    // One request for the fix from the stream and one for each of the three steps.
    EXPECT_EQ(geoRequests(), 4u);
}

TEST_F(LocationServicesTest, ALateGeocodeOfAnOlderFixLeavesTheNewerPosition) {
    // The hold applies just to requests with this latitude, so the lookup for Westlands gets
    // through while the one for Mombasa waits.
    server.addFault({.path = kLocationGeoPath, .query = {{"lat", "-4.0435"}}, .hold = true});
    auto older = LocationUtils::onTrackedPosition(kMombasa);
    // The newer fix is sent after the older request has reached the server, which fixes the order
    // of the two lookups.
    ASSERT_TRUE(spinUntil([&] { return geoRequests() == 1; }));
    // the coordinates are the fix's at once, before its address is known
    EXPECT_EQ(LocationUtils::trackedLocation()->latitude, "-4.0435");
    pavu_test::await(LocationUtils::onTrackedPosition(kWestlands));
    // A copy, because trackedLocation() refers to shared state that the late answer could still
    // change.
    const auto newer = *LocationUtils::trackedLocation();
    EXPECT_EQ(newer.latitude, "-1.2676");
    EXPECT_EQ(newer.address, "Kenya, Nairobi County, Nairobi, 邮政编码00800 Waiyaki Way");

    // Order is the point: the older lookup is let go after the newer one is complete, and it is
    // awaited to its end before the comparison. Checking sooner would pass without the late answer
    // having been handled.
    server.releaseHeld();
    pavu_test::await(std::move(older));
    EXPECT_EQ(*LocationUtils::trackedLocation(), newer);
}

TEST_F(LocationServicesTest, MapAppsNeedGoogleMapsAndCoordinates) {
    const AvailableMap google{.mapName = "Google Maps", .mapType = MapType::google};
    const AvailableMap apple{.mapName = "Apple Maps", .mapType = MapType::apple};
    const AvailableMap waze{.mapName = "Waze", .mapType = MapType::other};
    struct Case {
        const char* name;
        std::vector<AvailableMap> installed;
        std::optional<QString> latitude;
        std::optional<QString> longitude;
        const char* toast;  // null: the sheet opens
    };
    const Case cases[] = {
        {"no map app", {}, "-1.2864", "36.8172", "Please install google map first"},
        {"no Google Maps", {waze}, "-1.2864", "36.8172", "Please install google map first"},
        {"a customer without a latitude", {google}, std::nullopt, "36.8172", "Location failed"},
        {"a longitude that is no number", {google}, "-1.2864", "east", "Location failed"},
        {"an empty latitude", {google}, "", "36.8172", "Location failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is replaced for each row: the first two fail for want of Google Maps with good
        // coordinates, the others for their coordinates with Google Maps present.
        maps->maps = c.installed;
        delete core_module::detail::currentToast();
        pavu_test::await(LocationUtils::openGoogleMap(&window, c.latitude, c.longitude, "Duka Moja"));
        EXPECT_EQ(toastText(), QString::fromUtf8(c.toast));
        EXPECT_TRUE(openDialogs().empty());
    }
    EXPECT_TRUE(maps->shown.empty());

    // Google Maps has to be installed for the sheet to open, but the sheet lists the other apps
    // too, and the choice below is Apple Maps.
    maps->maps = {google, apple};
    // Blanks around the coordinates are accepted: " -1.2864" reaches the map app as the number
    // -1.2864.
    pavu_test::await(LocationUtils::openGoogleMap(&window, " -1.2864", "36.8172 ", "Duka Moja"));
    auto* sheet = waitDialog();
    ASSERT_NE(sheet, nullptr);
    QStringList rows;
    for (auto* row : sheet->content()->findChildren<zu_devora_zar::SingleGestureDetector*>())
        rows << row->accessibleName();
    EXPECT_EQ(rows, (QStringList{"Google Maps", "Apple Maps"}));
    for (auto* row : sheet->content()->findChildren<zu_devora_zar::SingleGestureDetector*>())
        if (row->accessibleName() == "Apple Maps") row->tap();
    // The launch follows the tap through the event loop, so it is awaited rather than checked at
    // once.
    ASSERT_TRUE(spinUntil([&] { return maps->shown.size() == 1; }));
    EXPECT_EQ(maps->shown[0].first, apple);
    EXPECT_EQ(
        maps->shown[0].second,
        (MapMarker{.latitude = -1.2864, .longitude = 36.8172, .title = "Duka Moja", .zoom = std::nullopt}));
    EXPECT_EQ(openDialogs().size(), 1u);  // the sheet stays for the user to close
}

// Supplies confirmCallCustomer() with a number the test chooses, in place of a customer's data.
class LocationPhone : public CustomerPhoneSource {
public:
    std::optional<QString> phone;
    std::optional<QString> contactPhone() const override { return phone; }
};

TEST_F(LocationServicesTest, CallsOpenTelWithThePhoneAsStoredAndOnlyAfterConfirm) {
    // callPhone() opens the address directly, without asking. This first call is the 1 from which
    // the counts below start.
    callPhone(QStringLiteral("+254 711 000-111"));
    ASSERT_EQ(urls->opened.size(), 1u);
    // The number goes out as it was stored: plus sign, blanks and dash are neither removed nor
    // changed.
    EXPECT_EQ(urls->opened[0].toString(), "tel:+254 711 000-111");

    LocationPhone source;
    source.phone = QStringLiteral("0711000222");
    struct Case {
        const char* button;
        std::size_t calls;
    };
    // The counts add up over the test: Cancel leaves the 1 from before, Confirm makes it 2.
    for (const Case& c : {Case{"cancel", 1}, Case{"confirm", 2}}) {
        SCOPED_TRACE(c.button);
        // The task ends when the dialog is answered, so it is kept here and awaited after the
        // click. Awaiting it at once would block, since nobody would press a button.
        auto asking = confirmCallCustomer(source);
        auto* dialog = waitDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialogTexts(dialog).contains(QStringLiteral("Do you confirm to make a call?")));
        EXPECT_EQ(urls->opened.size(), 1u);
        clickIn(dialog, c.button);
        pavu_test::await(std::move(asking));
        EXPECT_EQ(urls->opened.size(), c.calls);
    }
    EXPECT_EQ(urls->opened.back().toString(), "tel:0711000222");
}

// Records each request's address as it is sent, query order included.
class LocationAddressTap : public zq_http_kit::Interceptor {
public:
    std::vector<std::string> uris;
    // Notes the address and passes the options on unchanged, so the tap does not influence the
    // request it watches.
    QCoro::Task<zq_http_kit::RequestOutcome> onRequest(zq_http_kit::RequestOptions options) override {
        uris.push_back(options.uri());
        co_return options;
    }
};

TEST_F(LocationServicesTest, TheGeoRequestSendsItsKeyFromTheSettingAndLogsItMasked) {
    auto sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    auto logger = std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink});
    auto tap = std::make_shared<LocationAddressTap>();
    // A client of its own, since the one from the fixture has no interceptors. The tap sees the
    // address that is sent, the log interceptor writes what the checks below search for the key.
    zq_http_kit::ApiServiceCustom gateway(server.origin(),
                                          {tap, std::make_shared<zq_http_kit::DioLogInterceptor>(logger)});
    // The faults match the text of the query, so the latitude is written as coordinateText()
    // writes it: 9 goes out as "9.0". The first one answers with status 503, the second breaks the
    // connection.
    server.addFault({.path = kLocationGeoPath, .status = 503, .query = {{"lat", "9.0"}}});
    server.addFault({.path = kLocationGeoPath, .drop = true, .query = {{"lat", "8.0"}}});

    struct Case {
        const char* name;
        const char* key;  // the setting; null: unset
        GeoPosition at;
        // Absent means success. An empty code means a failure whose code is not compared, as for
        // the broken connection.
        std::optional<std::string> failure;  // the code of a failure
        std::size_t places;
    };
    const Case cases[] = {
        {"the shipped key, two places", nullptr, kNairobi, std::nullopt, 2},
        {"a key of the shop's, no place", "Qm9va2tlZXBlcktleTEyMw==", kTurkana, std::nullopt, 0},
        {"a code other than 200", "Qm9va2tlZXBlcktleTEyMw==", kKisumu, "500", 0},
        {"the gateway is down", nullptr, {.latitude = 9, .longitude = 1}, "503", 0},
        {"the answer breaks off", nullptr, {.latitude = 8, .longitude = 1}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is read anew at each call, so changing the variable between rows is enough
        // and the client need not be rebuilt.
        if (c.key)
            qputenv(kGeoAppKeyVariable, c.key);
        else
            qunsetenv(kGeoAppKeyVariable);
        const std::string key = c.key ? c.key : "Lt7vRq2pXw9kHb4sNc8dUe==";
        EXPECT_EQ(geoAppKey(), key);
        const auto answer = pavu_test::await(
            reverseGeocode(gateway, coordinateText(c.at.latitude), coordinateText(c.at.longitude)));
        // The key is percent-encoded in the query, so each "=" in it is sent as "%3D". The
        // comparison also fixes the order lat, lng, appKey.
        EXPECT_EQ(tap->uris.back(),
                  server.origin() + "/data-bff/api/geo/reverseGeocode?lat=" + coordinateText(c.at.latitude) +
                      "&lng=" + coordinateText(c.at.longitude) +
                      "&appKey=" + QByteArray::fromStdString(key).toPercentEncoding().toStdString());
        ASSERT_EQ(answer.isLeft(), c.failure.has_value());
        if (answer.isLeft()) {
            if (!c.failure->empty()) {
                EXPECT_EQ(answer.left().code, *c.failure);
            }
            if (*c.failure == "500") {
                EXPECT_EQ(answer.left().message, "Geo service unavailable");
            }
        } else {
            // No place is an empty list, not an absent one, so the list is expected even where the
            // count is 0.
            ASSERT_TRUE(answer.right().has_value());
            EXPECT_EQ(answer.right()->size(), c.places);
        }
        // A log could hold the key as it is set or as it stands in the address, so both forms are
        // searched for.
        const auto encoded = QByteArray::fromStdString(key).toPercentEncoding();
        // The sink keeps the records of all rows so far, so earlier ones are searched again with
        // the current key.
        for (const auto& record : sink->records) {
            // Message, stack trace, error and attributes are joined, so the key is found in
            // whichever of these fields it might stand.
            QString everything = record.message + record.stackTrace.value_or("");
            if (record.error) everything += record.error->text + record.error->typeName;
            for (const auto& [name, value] : record.attributes) everything += name + value;
            EXPECT_FALSE(everything.contains(QString::fromStdString(key))) << everything.toStdString();
            EXPECT_FALSE(everything.contains(QString::fromLatin1(encoded))) << everything.toStdString();
        }
    }
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    qunsetenv(kGeoAppKeyVariable);
    // The searches above would also succeed on an empty log. Finding a masked key at least once
    // proves that the requests were logged with their address.
    bool maskedTrace = false;
    for (const auto& record : sink->records)
        maskedTrace = maskedTrace || record.stackTrace.value_or("").contains("appKey=******");
    EXPECT_TRUE(maskedTrace);  // the failures' traces name the request, its key masked
}

}  // namespace
}  // namespace erp_module::test
