#pragma once

// The account and about pages' surroundings: tools/devserver behind a real ApiService, a real
// key-value store in a temporary folder, a recording router over a shown host window, a user
// service with the permission a test sets, and scripted device readings on a clock moved by hand.

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/component/toast.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/helper/shake_detector_example.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/test/request_tally.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace user_module::testing {

// The signed-in user as the account page reads it; the permission is the test's.
class AccountOpenService : public service_module::UserOpenService {
public:
    bool mayTurnOff = true;
    std::optional<QString> company = QStringLiteral("Harbour Foods");
    service_module::OpenUserPermission permission() const override {
        service_module::OpenUserPermission p;
        p.oneKeyTurnOf = mayTurnOff;
        return p;
    }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return 8; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return currentUserEmail(); }
    QString userName() const override { return currentUserName(); }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return QStringLiteral("ada@example.com"); }
    QString currentUserName() const override { return QStringLiteral("Ada"); }
    std::optional<QString> currentCompanyName() const override { return company; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }
};

// Readings a test sends, judged by a clock the test moves.
class ScriptedAccelerometer : public AccelerometerSource {
public:
    core_module::Stream<AccelerometerEvent> events() override { return controller.stream(); }
    qint64 nowMs() const override { return now; }
    void shake(double magnitude) { controller.add({magnitude, 0, 0}); }
    qint64 now = 1'700'000'000'000;
    core_module::StreamController<AccelerometerEvent> controller =
        core_module::StreamController<AccelerometerEvent>::broadcast();
};

class RecordingVibrator : public Vibrator {
public:
    void vibrate(std::chrono::milliseconds length) override { pulses.push_back(length.count()); }
    std::vector<qint64> pulses;
};

class NotedPushes : public core_module::NavigatorObserver {
public:
    void didPush(const core_module::NavRoute& route, const core_module::NavRoute*) override {
        if (!route.isPageRoute()) return;
        names.push_back(route.settings().name.value_or(QString()));
        queries.push_back(route.page() ? route.page()->queryParams() : QVariantMap());
    }
    std::vector<QString> names;
    std::vector<QVariantMap> queries;
};

// What was queued so far has run, and closed dialogs are deleted.
inline void settleAccount() {
    pavu_test::drainPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline bool waitForAccount(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        pavu_test::awaitEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

class AccountFixture : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{tally},
            zq_http_kit::HeaderMap{{"lang", "en"}, {"authorization", "Bearer session-token"}});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        kv = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                dir.filePath(QStringLiteral("prefs.json")));
        kv->init();
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(kv);
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        core_module::DI::registerSingleton<AccountDevices>(std::make_shared<AccountDevices>(
            AccountDevices{.accelerometer = sensor, .vibrator = vibrator, .timers = timers.factory()}));
        router->addObserver(pushes);
        router->setHost(&host);
        host.resize(1024, 768);
        host.show();
        // the account page is opened from the ERP home: a stray pop would show that page
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("ErpHomeRoute")));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("AccountRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        closeDialogs();
        delete core_module::detail::currentToast();
        settleAccount();
        for (auto unregister : {&core_module::DI::unregister<core_module::AppNavigator>,
                                &core_module::DI::unregister<AccountDevices>,
                                &core_module::DI::unregister<service_module::UserOpenService>,
                                &core_module::DI::unregister<zq_storage_kit::KVStorageService>,
                                &core_module::DI::unregister<zq_http_kit::ApiService>})
            unregister();
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
    }

    // The dialogs on screen, the newest last.
    std::vector<core_module::DialogRoute*> openDialogs() const {
        std::vector<core_module::DialogRoute*> open;
        for (auto* route : host.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) open.push_back(route);
        return open;
    }
    template <class T>
    T* dialogOf() const {
        for (auto* route : openDialogs())
            if (auto* content = qobject_cast<T*>(route->content())) return content;
        return nullptr;
    }
    void closeDialogs() {
        while (!openDialogs().empty() && navigator->pop()) settleAccount();
    }
    // What was queued has run and every request sent has been answered and handled: a request the
    // server has not recorded by now was never sent.
    void settleRequests() {
        settleAccount();
        ASSERT_TRUE(waitForAccount([&] { return tally->idle(); }));
        settleAccount();  // the states the answers produced reach their listeners
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) ++count;
        return count;
    }
    // The server answers the path with this "info" until cleared.
    void answer(const std::string& path, const nlohmann::ordered_json& info) {
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.body = nlohmann::ordered_json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
        server.addFault(fault);
    }
    void refuse(const std::string& path, const std::string& message) {
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.body = nlohmann::ordered_json{{"code", "500"}, {"message", message}, {"info", nullptr}}.dump();
        server.addFault(fault);
    }
    void storeDiscovered() {
        ASSERT_TRUE(pavu_test::await(kv->setValue(QStringLiteral("shake_detector_show_dialog"), true)));
    }
    std::optional<bool> storedDiscovered() {
        return pavu_test::await(kv->get<bool>(QStringLiteral("shake_detector_show_dialog")));
    }

    QTemporaryDir dir;
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::testing::RequestTally> tally =
        std::make_shared<zq_http_kit::testing::RequestTally>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> kv;
    std::shared_ptr<AccountOpenService> users = std::make_shared<AccountOpenService>();
    std::shared_ptr<ScriptedAccelerometer> sensor = std::make_shared<ScriptedAccelerometer>();
    std::shared_ptr<RecordingVibrator> vibrator = std::make_shared<RecordingVibrator>();
    zq_extensions_kit::ManualTimers timers;
    QWidget host;
    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    std::shared_ptr<NotedPushes> pushes = std::make_shared<NotedPushes>();
};

}  // namespace user_module::testing
