// The location picker opened through the program's router, over a map platform the test answers
// for, a scripted device position and tools/devserver's reverse geocode; the map view and pin alone.
#include "core_module/src/ui/common/asset_image.h"
#include "erp_module/src/entity/dorvantis_place_resp_data.h"
#include "erp_module/src/location/screen/google_map_controller.h"
#include "erp_module/src/location/screen/google_map_view.h"
#include "erp_module/src/location/screen/location_red_widget.h"
#include "erp_module/src/location/screen/select_location_page.h"
#include "erp_module/src/location/screen/select_location_route.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/test/erp_location_fakes.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// geoRequests() compares this for equality with the path of each recorded request, so the query is
// left out here.
constexpr const char* kPickerGeoPath = "/data-bff/api/geo/reverseGeocode";
const MapLatLng kPickerNairobi(-1.2864, 36.8172);

// The object name is set to the route name because onBasePage() recognises the page by it.
QWidget* locationPickerStandIn(const core_module::PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// A control without an accessible interface reads as disabled here, so a true answer proves both
// that the interface exists and that its state is enabled.
bool locationPickerReadsEnabled(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible && !accessible->state().disabled;
}

// What one call of onClick delivered. The texts stand in the order of the callback's parameters:
// latitude, longitude, district, city, state, country, address, so texts.back() is the address.
// pageWasOpen is sampled inside the call, which is how a test learns whether the picker was still
// the current page.
struct PickedPlace {
    std::vector<std::optional<QString>> texts;
    bool pageWasOpen = false;
};

// The address is cut at its commas and the country's place decides: when it is the first part the
// street is the last one, otherwise the street is the first. Without a match the result is empty.
// A plain part keeps the blank after its comma, as in " Moi Avenue", while a part that loses a
// postal code also loses its outer blanks: " 邮政编码518000 深南大道 " becomes "深南大道".
TEST(LocationPickerAddress, TheStreetIsThePartAcrossFromTheCountry) {
    struct Case {
        const char* name;
        std::optional<std::string> address;
        std::optional<std::string> country;
        const char* street;
    };
    const Case cases[] = {
        {"the country last: the first part", "Kenyatta Avenue, Central, Nairobi, Kenya", "Kenya",
         "Kenyatta Avenue"},
        {"the country first: the last part, its blank kept", "Kenya, Nairobi, Central, Moi Avenue", "Kenya",
         " Moi Avenue"},
        {"the country in the middle: the first part", "Tom Mboya Street, Kenya, Nairobi", "Kenya",
         "Tom Mboya Street"},
        {"no part is the country", "Kenyatta Avenue, Nairobi, Nairobi County", "Kenya", ""},
        {"no country", "Kenyatta Avenue, Nairobi", std::nullopt, ""},
        {"no address", std::nullopt, "Kenya", ""},
        {"the postal code label and digits go", "中国, 广东省, 深圳市, 邮政编码518000 深南大道 ", "中国",
         "深南大道"},
        {"every postal code goes", "邮政编码100000 长安街 邮政编码100001, 北京, 中国", "中国", "长安街"},
        {"the label without digits stays", "邮政编码 长安街, 中国", "中国", "邮政编码 长安街"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DorvantisPlaceRespData place;
        place.address = c.address;
        place.country = c.country;
        // Some expected texts are Chinese, so they are decoded as UTF-8 before the comparison.
        EXPECT_EQ(SelectLocationPage::streetAddressOf(place), QString::fromUtf8(c.street));
    }
}

// An absent key prints as null while an empty coordinate prints as nothing at all, and the
// callback shows merely whether it is set.
TEST(LocationPickerRoute, ItsArgumentsPrintTheirTextForm) {
    struct Case {
        std::optional<QString> key;
        QString lat;
        QString lng;
        bool onClick;
        const char* text;
    };
    const Case cases[] = {
        {std::nullopt, "-1.3", "36.8", true,
         "SelectLocationRouteArgs{key: null, lat: -1.3, lng: 36.8, onClick: set}"},
        {"editor", "", "", false, "SelectLocationRouteArgs{key: editor, lat: , lng: , onClick: null}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SelectLocationRouteArgs args;
        args.key = c.key;
        args.lat = c.lat;
        args.lng = c.lng;
        // The generic lambda accepts any arguments, so it fits the callback's type without
        // spelling out its seven parameters.
        if (c.onClick) args.onClick = [](auto...) {};
        EXPECT_EQ(args.toString(), c.text);
        EXPECT_EQ(selectLocationRoute(args).routeName(), "SelectLocationRoute");
    }
}

// The program's router with the ERP binding over a shown window, the fakes in DI, tools/devserver.
class LocationPickerTest : public ::testing::Test {
protected:
    // The tests read the button and the map through QAccessible, so this runs once, before a
    // fixture builds its first widget.
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    // The order matters: the server has to listen before its origin goes into the gateway client,
    // and the fakes have to be registered before a picker opens and looks for them.
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        ASSERT_GT(server.start(), 0);
        // Tracking is static state of LocationUtils that outlives a fixture, so it is cleared here
        // and again in TearDown().
        LocationUtils::forgetTracking();
        core_module::DI::registerSingleton<GoogleMapPlatform>(platform);
        core_module::DI::registerSingleton<GeoLocationService>(geo);
        core_module::DI::registerSingleton<zq_http_kit::ApiServiceCustom>(
            std::make_shared<zq_http_kit::ApiServiceCustom>(
                server.origin(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        // The default device position. A test that wants none turns servicesOn off instead of
        // clearing this.
        geo->lastKnown =
            GeoPosition{.latitude = kPickerNairobi.latitude, .longitude = kPickerNairobi.longitude};

        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        pages["CustomerEditorRoute"] = &locationPickerStandIn;  // the page the picker opens over
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        // The navigator drives the same router that the view below displays, so a push through
        // either the test or the program's code ends up in view->currentPage().
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("CustomerEditorRoute")));
        // The base page has to be current before a test pushes the picker, because the tests tell
        // a closed picker by the return to this page.
        spinUntil([&] { return view->currentPage() != nullptr; });
    }
    // Taken down from the outside in: dialogs, then pages, then the view while its router still
    // exists. The services are unregistered last, after the widgets that may use them are gone.
    void TearDown() override {
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) route->pop();
        while (router->stack().size() > 1) router->pop();
        delete view;
        // With no toast on screen this deletes a null pointer, which does nothing.
        delete core_module::detail::currentToast();
        // Widgets passed to deleteLater() normally wait for the event loop. Sending their
        // DeferredDelete events here destroys them while the services are still registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiServiceCustom>();
        core_module::DI::unregister<GeoLocationService>();
        core_module::DI::unregister<GoogleMapPlatform>();
        LocationUtils::forgetTracking();
        server.stop();
    }

    // Pushes the picker and answers it once shown; every pick lands in `picked`.
    SelectLocationPage* open(QString lat, QString lng) {
        // Returns null when the picker does not become the current page within the wait.
        SelectLocationRouteArgs args;
        args.lat = std::move(lat);
        args.lng = std::move(lng);
        args.onClick = [this](std::optional<QString> latitude, std::optional<QString> longitude,
                              std::optional<QString> district, std::optional<QString> city,
                              std::optional<QString> state, std::optional<QString> country,
                              std::optional<QString> address) {
            // The current page is read at the moment of the call, not later, so the entry records
            // the order of the callback and the closing.
            picked.push_back({{latitude, longitude, district, city, state, country, address},
                              qobject_cast<SelectLocationPage*>(view->currentPage()) != nullptr});
        };
        // Each opening starts with an empty list of made maps and a new controller, so counts of
        // maps, moves and asked points belong to this picker alone. Both have to be replaced
        // before the push, which is what builds the map.
        platform->made.clear();
        platform->controller = std::make_shared<FakeMapController>();
        (void)navigator->push(selectLocationRoute(std::move(args)));
        spinUntil([&] { return qobject_cast<SelectLocationPage*>(view->currentPage()) != nullptr; });
        return qobject_cast<SelectLocationPage*>(view->currentPage());
    }
    // Created, ready two seconds later, moved to the device and stopped over `centre`.
    bool ready(SelectLocationPage* page, std::optional<MapLatLng> centre) {
        // The answer is set before the camera stops, because the stop is what makes the map view
        // ask the controller for its centre.
        platform->controller->answer = centre;
        platform->create();
        // Being located and the first camera move are separate steps, so both are awaited.
        // Stopping the camera earlier would mix the start position with the device's.
        if (!spinUntil([&] { return page->isLocated() && !platform->controller->moves.empty(); }))
            return false;
        platform->cameraStopped();
        // The centre arrives after the stop, not within it. The asked points are checked too,
        // since an equal centre alone would not show that the controller was asked.
        return spinUntil([&] {
            return page->mapView()->center() == centre && !platform->controller->askedPoints.empty();
        });
    }
    bool onBasePage() const {
        return view->currentPage() && view->currentPage()->objectName() == "CustomerEditorRoute";
    }
    // Counts since the server started or since the last clearRequests(), whatever the answer to
    // the request was.
    std::size_t geoRequests() const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == kPickerGeoPath ? 1 : 0;
        return count;
    }
    // The toast can be a label itself or a widget holding one, so both shapes are tried. No toast
    // gives a null string, which differs from every message the tests wait for.
    static QString toast() {
        QWidget* shown = core_module::detail::currentToast();
        if (!shown) return {};
        if (auto* label = qobject_cast<QLabel*>(shown)) return label->text();
        auto* label = shown->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    devserver::DevServer server;
    std::shared_ptr<FakeMapPlatform> platform = std::make_shared<FakeMapPlatform>();
    std::shared_ptr<ScriptedGeoLocationService> geo = std::make_shared<ScriptedGeoLocationService>();
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    // The window owns the view once it is in the layout, yet TearDown() deletes it by hand so that
    // it goes before the router and navigator.
    core_module::RouterView* view = nullptr;
    // Grows over all pickers a test opens, so a test with several rows clears it between them.
    std::vector<PickedPlace> picked;
};

TEST_F(LocationPickerTest, SaveStaysGreyAndInactiveUntilTheMapIsReadyThenTheMapGoesToTheDevice) {
    struct Case {
        const char* name;
        const char* lat;
        const char* lng;
        MapLatLng start;
        bool device;
        MapLatLng moved;
    };
    const Case cases[] = {
        {"the editor's position, the device at Nairobi", "-1.3", "36.8", MapLatLng(-1.3, 36.8), true,
         kPickerNairobi},
        {"no position yet starts at 0, 0", "", "", MapLatLng(0, 0), true, kPickerNairobi},
        {"no device position: the camera goes to 0, 0", "-1.3", "36.8", MapLatLng(-1.3, 36.8), false,
         MapLatLng(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switching the services off is how a row gets no device position; lastKnown stays set but
        // is not used then.
        geo->servicesOn = c.device;
        auto* page = open(c.lat, c.lng);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(platform->made.size(), 1u);
        EXPECT_EQ(platform->made[0].initial, (MapCameraPosition{.target = c.start, .zoom = 16}));
        EXPECT_FALSE(locationPickerReadsEnabled(page->saveButton()));
        // Saving is tried twice too early: before the map exists, and after its creation but
        // before it is ready. Draining the queue gives a request wrongly started by either call
        // the chance to show up in the checks below.
        page->save();
        platform->create();
        page->save();
        pavu_test::drainPostedEvents();
        EXPECT_FALSE(page->isLocated());
        EXPECT_TRUE(platform->controller->moves.empty());
        EXPECT_FALSE(locationPickerReadsEnabled(page->saveButton()));

        // Readiness comes about two seconds after creation in real time, so this wait is the slow
        // part of each row.
        ASSERT_TRUE(spinUntil([&] { return page->isLocated(); }));
        ASSERT_TRUE(spinUntil([&] { return platform->controller->moves.size() == 1; }));
        // With the services off the camera still moves, from -1.3, 36.8 to 0, 0, rather than
        // staying at the editor's position.
        EXPECT_EQ(platform->controller->moves[0], (MapCameraPosition{.target = c.moved, .zoom = 16}));
        EXPECT_TRUE(locationPickerReadsEnabled(page->saveButton()));
        EXPECT_EQ(page->saveButton()->accessibleName(), "Save Location");
        EXPECT_EQ(geoRequests(), 0u);  // the taps before it were ignored
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) route->pop();  // the dialog of the services being off
        navigator->pop();
        // The next row must not start while this picker is current: open() takes any current
        // picker for the new one and would hand back the old page.
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    }
    // Leaving by a plain pop, without a save, does not call back.
    EXPECT_TRUE(picked.empty());
}

TEST_F(LocationPickerTest, ADoubleTapSendsOneRequestAndCallsBackBeforeThePageCloses) {
    auto* page = open("", "");
    // The picker opens with no position, so the coordinates expected later can come just from the
    // controller's answer at the stop.
    ASSERT_TRUE(ready(page, kPickerNairobi));
    // the map is measured by its own size; the point asked for is its centre
    const QPoint centre(int(std::round(page->mapView()->width() / 2.0)),
                        int(std::round(page->mapView()->height() / 2.0)));
    // Half of each side is rounded to a whole pixel: a width of 391 gives 195.5 and so 196.
    EXPECT_EQ(platform->controller->askedPoints.back(), centre);
    EXPECT_EQ(page->mapView()->accessibleDescription(), "-1.2864, 36.8172");  // what a reader hears
    erpClick(page->saveButton());
    // The second tap comes before the event loop turns, so the first request is still unanswered.
    // It is dropped because the saving flag was already raised within the first tap.
    page->save();
    EXPECT_TRUE(page->isSaving());
    ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    // Counted after the page has closed, when a second request would have reached the server as
    // well.
    EXPECT_EQ(geoRequests(), 1u);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_TRUE(picked[0].pageWasOpen);
    // The last text is the street alone, cut from the full address, while district, city, state
    // and country come as separate fields.
    const std::vector<std::optional<QString>> want{"-1.2864",        "36.8172", "Central",        "Nairobi",
                                                   "Nairobi County", "Kenya",   "Kenyatta Avenue"};
    EXPECT_EQ(picked[0].texts, want);
}

TEST_F(LocationPickerTest, AFailedSaveKeepsThePageOpenWithItsMessageAndASecondTapSaves) {
    struct Case {
        const char* name;
        std::optional<MapLatLng> centre;
        const char* toast;
        std::size_t requests;
    };
    const Case cases[] = {
        {"the camera never stopped", std::nullopt, "Location failed", 0},
        {"the geo service refuses", MapLatLng(-0.0917, 34.768), "Geo service unavailable", 1},
        {"no place there", MapLatLng(3.5, 36.0), "Location failed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are counted per row, so those of the row before, including its successful
        // second save, are dropped first.
        server.clearRequests();
        // A toast left from the row before could satisfy the wait below with an old message, so it
        // is removed before the page opens.
        delete core_module::detail::currentToast();
        auto* page = open("", "");
        if (c.centre) {
            ASSERT_TRUE(ready(page, c.centre));
        } else {
            // The map becomes ready but its camera is never reported as stopped. Save is therefore
            // active while there is no centre to ask about, which is why this row expects no
            // request.
            platform->create();
            ASSERT_TRUE(spinUntil([&] { return page->isLocated(); }));
        }
        erpClick(page->saveButton());
        ASSERT_TRUE(spinUntil([&] { return toast() == c.toast; }));
        // The saving flag is already down when the message shows; if it stayed up, the second tap
        // below would be ignored.
        EXPECT_FALSE(page->isSaving());
        EXPECT_EQ(view->currentPage(), page);
        EXPECT_EQ(geoRequests(), c.requests);
        EXPECT_TRUE(picked.empty());

        // the user moves the map to a known place and taps again
        platform->controller->answer = kPickerNairobi;
        // Changing the answer does nothing by itself. The view takes over a new centre when the
        // camera stops, and saving before it has arrived would use the old one.
        platform->cameraStopped();
        ASSERT_TRUE(spinUntil([&] { return page->mapView()->center() == kPickerNairobi; }));
        page->save();
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
        // One entry in total: the failed attempt did not call back.
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0].texts.back(), "Kenyatta Avenue");
        picked.clear();
    }
}

TEST_F(LocationPickerTest, TheSmallMapWithoutItsSizeAlsoGoesToTheDeviceAndAsksAboutTheCorner) {
    std::vector<bool> located;
    auto* map = new GoogleMapView(
        {.location = LocationDesc{}, .onLocated = [&located](bool ready) { located.push_back(ready); }});
    map->setFixedHeight(90);
    window.layout()->addWidget(map);
    // Checked without turning the event loop, so the map is made as soon as the view is built and
    // placed.
    ASSERT_EQ(platform->made.size(), 1u);
    platform->create();
    ASSERT_TRUE(spinUntil([&] { return platform->controller->moves.size() == 1; }));
    // The callback comes once, with true, and no later than the camera move.
    EXPECT_EQ(located, std::vector<bool>{true});
    EXPECT_EQ(platform->controller->moves[0].target, kPickerNairobi);
    // A point unlike both the start and the device, so the centre can come just from this answer.
    platform->controller->answer = MapLatLng(1, 2);
    platform->cameraStopped();
    ASSERT_TRUE(spinUntil([&] { return map->center() == MapLatLng(1, 2); }));
    EXPECT_EQ(platform->controller->askedPoints, std::vector<QPoint>{QPoint(0, 0)});
    // The view's callback refers to the local vector, so the view is deleted before that goes out
    // of scope.
    delete map;
}

TEST_F(LocationPickerTest, ThePinRebuildsOnceTwoSecondsAfterItIsFirstShown) {
    auto* first = new LocationRedWidget;
    window.layout()->addWidget(first);
    // The wait of two seconds starts with the first showing, so nothing has been rebuilt yet.
    EXPECT_EQ(first->rebuilds(), 0);
    ASSERT_TRUE(spinUntil([&] { return first->rebuilds() == 1; }));
    first->hide();
    first->show();
    // a second pin shown after the first was shown again: its rebuild is the later event
    auto* second = new LocationRedWidget;
    window.layout()->addWidget(second);
    // If the second showing had started another wait on the first pin, it would have run out
    // before this one. The first pin's count of 1 below is therefore final and not merely early.
    ASSERT_TRUE(spinUntil([&] { return second->rebuilds() == 1; }));
    EXPECT_EQ(first->rebuilds(), 1);
    delete second;
    delete first;
}

TEST_F(LocationPickerTest, ThePinsTipStandsOnTheCentreAndAPinGoneBeforeItsRefreshIsLeftAlone) {
    auto* host = new QWidget;
    host->setFixedSize(300, 400);
    auto* pin = new LocationRedWidget(host);
    // The host has no layout, so the pin is given its 300 by 400 area by hand. Being the host's
    // child, it is also deleted with it.
    pin->setGeometry(host->rect());
    window.layout()->addWidget(host);
    ASSERT_TRUE(spinUntil([&] { return pin->isVisible(); }));
    auto* picture = pin->findChild<core_module::AssetImage*>();
    ASSERT_NE(picture, nullptr);
    // mapTo() gives the picture's place in the pin's own coordinates, however deeply it is nested.
    const QRect drawn(picture->mapTo(pin, QPoint(0, 0)), picture->size());
    EXPECT_EQ(drawn.size(), QSize(60, 60));
    // The picture spans x from 120 to 179, and QRect::center() rounds 149.5 down to 149. Its last
    // row is 199, so one more gives 200, half of the pin's height.
    EXPECT_EQ(drawn.center().x(), 149);
    EXPECT_EQ(drawn.bottom() + 1, 200);  // a 60 gap below it: the tip is the centre
    // gone before its refresh: the refresh of a later pin comes, the first one's finds nothing
    delete host;
    auto* later = new LocationRedWidget;
    window.layout()->addWidget(later);
    // The later pin was shown after the first, so by the time it rebuilds the deleted pin's wait
    // has run out too.
    ASSERT_TRUE(spinUntil([&] { return later->rebuilds() == 1; }));
    delete later;
}

// The shipped map: created once shown, stopped after an animated move and after a drag.
TEST_F(LocationPickerTest, TheDrawnMapMovesAndReportsItsStops) {
    // The map's callbacks write to these two locals, so the map is deleted at the end of the test,
    // before they go.
    std::shared_ptr<GoogleMapController> controller;
    int stops = 0;
    QWidget* map = GridMapPlatform().createMap(
        {.target = MapLatLng(0, 0)},
        {.onMapCreated =
             [&controller](std::shared_ptr<GoogleMapController> made) { controller = std::move(made); },
         .onCameraIdle = [&stops] { ++stops; }});
    map->setFixedSize(300, 400);
    window.layout()->addWidget(map);
    ASSERT_TRUE(spinUntil([&] { return controller != nullptr; }));
    const QPoint centre(150, 200);
    // A missing answer becomes a point far from all expected ones (its latitude is clamped to 90),
    // so it fails the comparison.
    const auto at = [&](QPoint point) {
        return pavu_test::await(controller->getLatLng(point)).value_or(MapLatLng(99, 99));
    };
    const auto atCentre = [&] { return at(centre); };
    const auto expectNear = [](MapLatLng found, MapLatLng want) {
        EXPECT_NEAR(found.latitude, want.latitude, 1e-9);
        EXPECT_NEAR(found.longitude, want.longitude, 1e-9);
    };
    expectNear(atCentre(), MapLatLng(0, 0));

    // The zoom is left at its default of 16, on which the 2^16 in the drag's expected longitude
    // relies.
    const MapCameraPosition nairobi{.target = kPickerNairobi};
    pavu_test::await(controller->animateCamera(nairobi));
    // Exactly one stop after the animation, so creating and showing the map did not count as one.
    ASSERT_TRUE(spinUntil([&] { return stops == 1; }));
    expectNear(atCentre(), kPickerNairobi);

    // dragged 100 pixels east, the map shows what lay west of the centre
    QTest::mousePress(map, Qt::LeftButton, {}, centre);
    // The event is built by hand so that it carries the held left button. Its own button is
    // NoButton, because a move changes none.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(100, 0)),
                     QPointF(map->mapToGlobal(centre + QPoint(100, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(map, &move);
    EXPECT_EQ(stops, 1);  // not while it is dragged
    QTest::mouseRelease(map, Qt::LeftButton, {}, centre + QPoint(100, 0));
    EXPECT_EQ(stops, 2);
    // At zoom 16 the world is 256 * 65536 = 16777216 pixels wide for 360 degrees, so 100 pixels
    // are about 0.0021458 degrees and the centre ends near 36.8150542. The drag is level, so the
    // latitude stays.
    expectNear(atCentre(), MapLatLng(kPickerNairobi.latitude,
                                     kPickerNairobi.longitude - 100 * 360 / (256 * std::pow(2.0, 16))));
    // The place grabbed at the press has followed the pointer and now lies under the release
    // point.
    expectNear(at(centre + QPoint(100, 0)), kPickerNairobi);
    delete map;
}

}  // namespace
}  // namespace erp_module::test
