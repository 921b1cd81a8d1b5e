/*
 * Runs the upgrade bloc against a local server and records what it does to the outside. SetUp
 * builds the services and registers them in DI, then a test sets its fields, prepares an answer
 * with offer or failChecks, calls newRun for a bloc and check to send an event through it. Emitted
 * states, handed patches, opened installers, exits and log lines collect in members that the test
 * reads afterwards. newRun has to come before check, because SetUp creates no bloc. TearDown takes
 * everything down in an order that lets a running check end first.
 */
#pragma once

// The upgrade's world for tests: tools/devserver answering the version check and serving the
// installer, a stand-in runner answering "versionCode" on the patch channel, a preferences file in
// a temporary folder, a clock moved by hand, a recording file opener and a navigator whose router
// holds the user module's routes (the dialog is built when a window shows the router).
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/diff/diff.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/component/toast.h"
#include "engine/engine.h"
#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "engine/method_result.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/application/upgrade_version/installer_opener.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "user_module/test/nested_loop_wait.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace user_module::upgrade_test {

// Empty both when no toast is up and when the current one is not a QLabel, because qobject_cast
// gives null in either case.
inline QString upgradeToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

inline QWidget* upgradeEmptyApp(const engine::AppEntryContext*) {
    return new QWidget;
}

// Keeps the paths in call order and opens nothing, so a test can count the calls as well as
// compare them.
class RecordingInstallerOpener : public InstallerOpener {
public:
    void open(const QString& path) override { opened.push_back(path); }
    std::vector<QString> opened;
};

// Filled by position in startPatch. The first three fields share a type, so a changed order would
// still compile and mix up the hashes and the URL.
struct HandedPatch {
    QString newMd5, url, patchMd5;
    int versionCode = 0;
};

// Used both to place the prepared answers and to count requests, so the two cannot drift apart.
inline constexpr const char* kCheckVersionPath = "/api/system/sysPcVersion/checkVersion";
// Holds a typographic apostrophe; a plain one would make an exact comparison with the toast text
// fail.
inline const QString kLatestVersionText =
    QStringLiteral("You’re using the latest version. No update required");

// Base for the upgrade tests. Changes to buildNumber take effect with the next newRun, while
// runnerVersion and downloadsFolder are read again at each call.
class UpgradeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.start(), 0);
        ASSERT_TRUE(engine.Run());
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Downloads"));
        // Plays the runner's side of the channel. With runnerVersion empty it still reports
        // success, but without a value; any other method is answered as not implemented.
        engine::MethodChannel(engine.messenger(), core_module::Diff::kChannel)
            .SetMethodCallHandler(
                [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
                    if (call.method_name() == "versionCode") {
                        if (runnerVersion) return result->Success(engine::EncodableValue(*runnerVersion));
                        return result->Success();
                    }
                    result->NotImplemented();
                });
        diff = std::make_unique<core_module::Diff>(engine.app_messenger());
        recording = std::make_shared<zq_logger_kit::RecordingLogger>();
        logger = std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recording});
        // DI is reached through static calls and outlives the fixture, so each registration made
        // here has its unregister in TearDown.
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(logger);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        exitSubscription = core_module::EventHub::on<core_module::ExitAppEvent>().listen(
            [this](const core_module::ExitAppEvent&) { ++exits; });
        // A toast left by an earlier test would otherwise be read by upgradeToastText as this
        // test's own.
        delete core_module::detail::currentToast();
    }

    void TearDown() override {
        // Cancelled first, so that closing the dialogs and the bloc below adds nothing to exits or
        // states.
        exitSubscription.cancel();
        stateSubscription.cancel();
        // Stops at the bottom route pushed in SetUp, or as soon as a pop is refused.
        while (router->stack().size() > 1 && navigator->pop()) {
        }
        // the check that showed a closed dialog ends before its bloc closes
        waitInNestedLoop([&] { return !bloc || !bloc->dialogShowing(); });
        if (bloc && !bloc->isClosed()) bloc->close();
        bloc.reset();
        core_module::DI::unregister<AppUpgradeBloc>();
        delete core_module::detail::currentToast();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
    }

    // Every run of the application reads the same preferences file.
    std::shared_ptr<zq_storage_kit::KVStorageService> openStorage() {
        auto storage = std::make_shared<zq_storage_kit::KVStorageService>(
            QStringLiteral("dev"), dir.filePath(QStringLiteral("prefs.json")));
        storage->init();
        return storage;
    }

    // Opens the preferences file anew on each call, whereas opener, timers and patches belong to
    // the fixture and carry on over several runs.
    AppUpgradeBloc::Params params() {
        AppUpgradeBloc::Params p;
        p.storage = openStorage();
        p.buildNumber = buildNumber;
        p.diff = diff.get();
        p.startPatch = [this](QString newMd5, QString url, QString patchMd5, int versionCode) {
            patches.push_back({newMd5, url, patchMd5, versionCode});
        };
        p.opener = opener;
        p.downloadsFolder = [this] { return downloadsFolder; };
        p.timers = timers.factory();
        return p;
    }

    // A new run of the application: a new bloc over the same preferences file.
    void newRun() {
        // The old bloc is unsubscribed and closed before params() reopens the file, so its last
        // states stay out of the new run. Only states is cleared; patches, opened installers and
        // exits keep adding up.
        stateSubscription.cancel();
        if (bloc && !bloc->isClosed()) bloc->close();
        core_module::DI::unregister<AppUpgradeBloc>();
        bloc = std::make_shared<AppUpgradeBloc>(params());
        core_module::DI::registerSingleton<AppUpgradeBloc>(bloc);
        states.clear();
        stateSubscription = bloc->stream().listen([this](const AppUpdateState& s) { states.push_back(s); });
    }

    void offer(const nlohmann::json& info) {
        // Clears all the server's faults, including those a test added for other paths, so add
        // such faults after this call.
        server.clearFaults();
        devserver::Fault fault;
        fault.path = kCheckVersionPath;
        fault.body = nlohmann::json{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
        server.addFault(fault);
    }
    void failChecks(const std::string& code, const std::string& message) {
        server.clearFaults();
        devserver::Fault fault;
        fault.path = kCheckVersionPath;
        fault.body = nlohmann::json{{"code", code}, {"message", message}, {"info", nullptr}}.dump();
        server.addFault(fault);
    }

    static nlohmann::json newerOffer(int forced, int frequency, int versionCode = 87) {
        // 87 is one above the default buildNumber "86"; a test that raises buildNumber must pass a
        // higher versionCode too. The inner pairs start with strings, which makes the list a JSON
        // object whose fields a test can overwrite.
        return {{"versionCode", versionCode},      {"versionName", "1.7.0"},
                {"forcedUpgrade", forced},         {"remindFrequency", frequency},
                {"notice", "Faster checkout"},     {"downloadUrl", "http://127.0.0.1:1/unused"},
                {"fileHash", std::string(64, 'a')}};
    }

    // Adds a check and waits until it ended, shows its dialog or waits for its own retry; the states
    // it emitted have reached `states` by then.
    void check(AppCheckUpdate event) {
        // Taken before the event is added, since the waits below look for a change against these
        // values. A failed ASSERT here leaves only check(), and the test itself goes on.
        const std::size_t before = checkRequests();
        const std::size_t dialogs = dialogRoutes();
        const bool retryWaited = bloc->retryPending();
        bloc->add(event);
        // Without this wait the next one could pass at once, as no completer exists until the bloc
        // has taken up the event. A check that sends no request therefore fails here.
        ASSERT_TRUE(waitInNestedLoop([&] { return checkRequests() > before; }));
        // a failed check stays open while its retry waits; one failing beside a waiting retry ends
        ASSERT_TRUE(waitInNestedLoop([&] {
            // Dialogs are compared by count, so a second one above an open one is noticed: 1
            // before, 2 after. A retry that was already waiting proves nothing about this check
            // and is ignored.
            return !bloc->checkCompleter() || dialogRoutes() > dialogs ||
                   (!retryWaited && bloc->retryPending());
        }));
        pavu_test::drainPostedEvents();  // the stream delivers its states on a later turn
    }

    std::size_t checkRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == kCheckVersionPath) ++n;
        return n;
    }
    std::vector<devserver::RecordedRequest> checkRequestList() const {
        std::vector<devserver::RecordedRequest> found;
        for (auto& r : server.requests())
            if (r.path == kCheckVersionPath) found.push_back(r);
        return found;
    }
    // Counts the whole stack, not just its top. An entry without a page is skipped before its name
    // is read.
    std::size_t dialogRoutes() const {
        std::size_t n = 0;
        for (const auto& route : router->stack())
            if (route->page() && route->page()->routeName() == QStringLiteral("AppUpgradeDialog")) ++n;
        return n;
    }
    // Closes the top dialog; the check that showed it ends with it.
    void closeDialog() {
        ASSERT_TRUE(navigator->pop());
        // The pop returns before the check has ended, so a test reading states right after it
        // could miss the last ones.
        ASSERT_TRUE(waitInNestedLoop([&] { return !bloc || !bloc->dialogShowing(); }));
        pavu_test::drainPostedEvents();
    }
    std::string logText() const {
        std::string all;
        for (const auto& r : recording->records) all += r.message.toStdString() + "\n";
        return all;
    }

    devserver::DevServer server;
    engine::Engine engine{engine::EngineProject{"/nonexistent", {}}, &upgradeEmptyApp};
    std::unique_ptr<core_module::Diff> diff;
    std::optional<int> runnerVersion = 0;
    QString buildNumber = QStringLiteral("86");
    QTemporaryDir dir;
    // Initialised from dir and so declared after it; navigator needs router in the same way. diff
    // follows engine, whose messenger it uses, and is destroyed before it.
    QString downloadsFolder = dir.filePath(QStringLiteral("Downloads"));
    zq_extensions_kit::ManualTimers timers;
    std::shared_ptr<RecordingInstallerOpener> opener = std::make_shared<RecordingInstallerOpener>();
    std::vector<HandedPatch> patches;
    std::shared_ptr<zq_logger_kit::RecordingLogger> recording;
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<core_module::AppRouter> router = std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<UserRouterBinding>()});
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    std::shared_ptr<AppUpgradeBloc> bloc;
    std::vector<AppUpdateState> states;
    core_module::StreamSubscription stateSubscription;
    core_module::StreamSubscription exitSubscription;
    int exits = 0;
};

}  // namespace user_module::upgrade_test
