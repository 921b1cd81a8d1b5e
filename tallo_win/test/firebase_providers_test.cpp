// The analytics project and its two trackers: created disabled with this build's empty settings, and
// with settings, what reaches a stand-in of the measurement endpoint on 127.0.0.1.
#include "tallo_win/src/providers/firebase_providers.h"

#include "config_module/src/flavor.h"
#include "core_base/src/di/di.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace tallo_win {
namespace {

using config_module::Flavor;
using core_module::DI;

// The measurement endpoint as a small site of the test's own, keeping what it got.
class MeasurementCatcher {
public:
    // One request as it arrived: two query parameters and the body, still unparsed.
    struct Hit {
        std::string appId, secret, body;
    };
    // The order matters: the route is set first, then the port is bound, and only then does the
    // thread listen. The system picks a free port and port_ is known before the thread starts, so
    // url() is right as soon as the object exists.
    MeasurementCatcher() {
        server_.Post("/mp/collect", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a thread of the server while the test reads hits(), so both take
            // the mutex.
            std::lock_guard lock(mutex_);
            hits_.push_back(
                {req.get_param_value("firebase_app_id"), req.get_param_value("api_secret"), req.body});
            res.status = 204;
        });
        // One request per connection, so none stays open waiting for another.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // stop() makes listen_after_bind() return, which lets join() finish. Destroying a thread that
    // was not joined would terminate the test program.
    ~MeasurementCatcher() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Returns a copy made under the lock, so the caller can look through it while further requests
    // come in.
    std::vector<Hit> hits() const {
        std::lock_guard lock(mutex_);
        return hits_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Hit> hits_;
};

// The settings of one test, gone after it.
class FirebaseSettings {
public:
    // Only the pointer of the name is kept, so it must live as long as this object; the tests pass
    // string literals.
    void set(const char* name, const std::string& value) {
        qputenv(name, QByteArray::fromStdString(value));
        names_.push_back(name);
    }
    // The variables are unset, not put back to an earlier value.
    ~FirebaseSettings() {
        for (const char* name : names_) qunsetenv(name);
    }

private:
    std::vector<const char*> names_;
};

// Switches the flavour, which is global to the process, for one scope. The old one is read before
// the new one is set and comes back in the destructor, also when an ASSERT leaves the test early.
class FlavorScope {
public:
    explicit FlavorScope(Flavor flavor) : before_(config_module::F::appFlavor()) {
        config_module::F::setAppFlavor(flavor);
    }
    ~FlavorScope() { config_module::F::setAppFlavor(before_); }

private:
    Flavor before_;
};

// A coroutine that raises the flag once ready() lets it go on. It keeps only the two pointers, so
// the service and the flag must outlive it.
QCoro::Task<> awaitReady(FirebaseService* service, bool* heard) {
    co_await service->ready();
    *heard = true;
}

// Counts on the PAVU_FIREBASE variables being unset in the surroundings of the test. The URL has a
// default even so, which means that a filled URL alone does not make the options able to send.
TEST(FirebaseProviders, WithoutSettingsTheyAreCreatedDisabledAndSendNothing) {
    FlavorScope prod(Flavor::prod);
    FirebaseTrackingProvider tracker;
    ClarityTrackingProvider clarity;
    EXPECT_FALSE(tracker.enabled);
    EXPECT_FALSE(clarity.enabled);
    EXPECT_FALSE(FirebaseOptions::forFlavor(Flavor::prod).canSend());
    EXPECT_EQ(FirebaseOptions::forFlavor(Flavor::prod).analyticsUrl, "https://www.google-analytics.com");
}

// The settings must be in the environment before forFlavor() is called.
TEST(FirebaseProviders, TheServiceTakesTheFlavoursOptionsAndWaitersHearWhenItIsReady) {
    FirebaseSettings settings;
    settings.set("PAVU_FIREBASE_API_KEY", "AIzaSyA-one-key-of-the-project-000000000");
    settings.set("PAVU_FIREBASE_PROJECT_ID", "pavu-pos");
    settings.set("PAVU_FIREBASE_APP_ID_DEV", "1:100:android:dev");
    settings.set("PAVU_FIREBASE_APP_ID_PROD", "1:100:android:prod");
    settings.set("PAVU_FIREBASE_MEASUREMENT_ID_PROD", "G-PROD");
    // the project is shared, the app and measurement ids are the flavour's
    const auto dev = FirebaseOptions::forFlavor(Flavor::dev);
    const auto prod = FirebaseOptions::forFlavor(Flavor::prod);
    EXPECT_EQ(dev.projectId, prod.projectId);
    EXPECT_EQ(dev.apiKey, prod.apiKey);
    EXPECT_EQ(dev.appId, "1:100:android:dev");
    EXPECT_EQ(prod.appId, "1:100:android:prod");
    // No measurement id was set for dev, so it stays empty and does not borrow G-PROD.
    EXPECT_EQ(dev.measurementId, "");
    EXPECT_EQ(prod.measurementId, "G-PROD");

    FlavorScope flavor(Flavor::prod);
    FirebaseServiceImpl service;
    bool heard = false;
    // Started before init(), so it runs up to its co_await and waits there. Draining the events
    // gives a wrong early wake-up the chance to show before the flag is checked.
    auto waiting = awaitReady(&service, &heard);
    pavu_test::drainPostedEvents();
    EXPECT_FALSE(heard);
    pavu_test::await(service.init());
    // The waiter may go on only through a later turn of the event loop, so the flag is polled
    // while events run.
    EXPECT_TRUE(pavu_test::spinUntil([&] { return heard; }));
    EXPECT_EQ(service.options(), prod);
    pavu_test::await(service.ready());  // at once once ready
}

TEST(FirebaseProviders, WithSettingsScreenViewsReachTheMeasurementEndpointOutsideDev) {
    // Created before the settings because its port, free on this run, becomes part of one of them.
    MeasurementCatcher endpoint;
    FirebaseSettings settings;
    settings.set("PAVU_FIREBASE_APP_ID_UAT", "1:100:android:uat");
    settings.set("PAVU_FIREBASE_APP_ID_DEV", "1:100:android:dev");
    settings.set("PAVU_FIREBASE_API_SECRET", "s3cret");
    settings.set("PAVU_FIREBASE_ANALYTICS_URL", endpoint.url());

    // Dev comes first so that anything it sent would be counted in the uat round: the list would
    // then hold two hits or begin with the dev app id.
    for (const Flavor flavor : {Flavor::dev, Flavor::uat}) {
        SCOPED_TRACE(config_module::name(flavor).toStdString());
        FlavorScope scope(flavor);
        auto service = std::make_shared<FirebaseServiceImpl>();
        pavu_test::await(service->init());
        // The tracker is built without arguments, so the service is made ready and registered
        // before it.
        DI::registerSingleton<FirebaseService>(service);
        FirebaseTrackingProvider tracker;
        // True in both rounds: dev stays silent although its tracker is enabled.
        ASSERT_TRUE(tracker.enabled);
        pavu_test::await(tracker.init());
        core_module::TrackingUser user;
        user.id = QStringLiteral("4711");
        tracker.setUser(user);
        tracker.setUserProperty(QStringLiteral("store"), QStringLiteral("Westlands Main"));
        // One value of each kind. The number, the flag, the fraction and the text keep their JSON
        // type on the way, while the list arrives as the text [1,2].
        const QVariantMap params{{"timestamp", qint64(1767100000000)},
                                 {"online", true},
                                 {"ratio", 0.5},
                                 {"store_name", QStringLiteral("Westlands")},
                                 {"ids", QVariantList{1, 2}}};
        tracker.trackScreen({QStringLiteral("CashierRoute")}, params);
        // the dev flavour sends nothing: a later screen of uat is the first the endpoint hears
        if (flavor == Flavor::dev) {
            tracker.setUser(std::nullopt);
            EXPECT_FALSE(tracker.userId());
            // The next round registers a service of its own under the same type, so this one has
            // to go before the loop continues.
            DI::unregister<FirebaseService>();
            continue;
        }
        // The request is answered on another thread, and the events must keep running meanwhile
        // for the tracker's side to send it.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return !endpoint.hits().empty(); }));
        const auto hits = endpoint.hits();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].appId, "1:100:android:uat");
        EXPECT_EQ(hits[0].secret, "s3cret");
        const auto body = zq_http_kit::Json::parse(hits[0].body);
        // Only the length of this id is checked, not its value.
        EXPECT_EQ(body["app_instance_id"].get<std::string>().size(), 32u);
        EXPECT_EQ(body["user_id"], "4711");
        EXPECT_EQ(body["user_properties"]["store"]["value"], "Westlands Main");
        const auto& event = body["events"][0];
        EXPECT_EQ(event["name"], "screen_view");
        EXPECT_EQ(event["params"]["screen_name"], "CashierRoute");
        // Too large for 32 bits, so this also shows that the number is not cut on the way.
        EXPECT_EQ(event["params"]["timestamp"], 1767100000000);
        EXPECT_EQ(event["params"]["online"], true);
        EXPECT_EQ(event["params"]["ratio"], 0.5);
        EXPECT_EQ(event["params"]["store_name"], "Westlands");
        EXPECT_EQ(event["params"]["ids"], "[1,2]");
        DI::unregister<FirebaseService>();
    }
}

// Each case gives a flavour and a user, then what must be kept. A known user in prod is kept as
// 4711; no user, or one with a name but no id, becomes Tourist; uat and dev keep neither user, tag
// nor screen.
TEST(FirebaseProviders, TheRecorderKeepsUserAndTagsInProdOnly) {
    struct Case {
        Flavor flavor;
        std::optional<core_module::TrackingUser> user;
        std::optional<QString> customUserId;
        // Stands for the screen as well as the tag: both are kept or both are dropped.
        bool tagged;
    };
    core_module::TrackingUser known;
    known.id = QStringLiteral("4711");
    core_module::TrackingUser nameless;
    nameless.userName = QStringLiteral("cashier01");
    for (const Case& c : {Case{Flavor::prod, known, QStringLiteral("4711"), true},
                          Case{Flavor::prod, std::nullopt, QStringLiteral("Tourist"), true},
                          Case{Flavor::prod, nameless, QStringLiteral("Tourist"), true},
                          Case{Flavor::uat, known, std::nullopt, false},
                          Case{Flavor::dev, std::nullopt, std::nullopt, false}}) {
        SCOPED_TRACE(config_module::name(c.flavor).toStdString());
        FlavorScope scope(c.flavor);
        ClarityTrackingProvider clarity;
        pavu_test::await(clarity.init());
        // No recording runs in any of the cases, prod included; the user, tags and screen are kept
        // regardless.
        EXPECT_FALSE(clarity.recording());
        clarity.setUser(c.user);
        clarity.setUserProperty(QStringLiteral("store"), QStringLiteral("Westlands Main"));
        clarity.trackScreen({QStringLiteral("CashierRoute")}, {});
        EXPECT_EQ(clarity.customUserId(), c.customUserId);
        EXPECT_EQ(clarity.customTags().size(), c.tagged ? 1u : 0u);
        EXPECT_EQ(clarity.currentScreen().has_value(), c.tagged);
    }
}

}  // namespace
}  // namespace tallo_win
