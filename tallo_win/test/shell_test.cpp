/*
 * Tests the desktop shell from its parts up to the whole application: route matching and
 * arguments, the device preferences file, the exit sequence, and a run from splash to login and
 * out through the close dialog. The early tests build small objects of their own, while the last
 * one hands PavuAppMain to an EngineHostWindow and looks up widgets by object name or type.
 * Asynchronous work is driven from the test thread, by awaiting a task or by polling with
 * waitUntil. The last test points the home and XDG variables at a temporary folder before the
 * window exists, so that paths resolved by the application land there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>

#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "data_module/src/entity/company_entity.h"
#include "engine/app_entry.h"
#include "erp_module/src/config/current_company.h"
#include "pos_module/src/services/pos_open_service_impl.h"
#include "runner/engine_host_window.h"
#include "tallo_win/src/app_services.h"
#include "tallo_win/src/exit_sequence.h"
#include "tallo_win/src/router/app_router_binding.h"
#include "tallo_win/src/splash_page.h"
#include "tallo_win/src/sync_bridge.h"
#include "tests/support/await_task.h"
#include "tests/support/file_modes.h"

#include <QCoro/QCoroTimer>
#include "tests/support/event_wait.h"
#include "zq_http_kit/src/api_service.h"

// C linkage leaves the parameter types out of the symbol, so the linker cannot notice a signature
// here that differs from the definition.
extern "C" QWidget* PavuAppMain(const engine::AppEntryContext* context);

using namespace tallo_win;
using core_module::DI;

namespace {

// Hands control to awaitEvents between checks, so the awaited work can progress on this thread.
// The condition is tested before the deadline, so one that already holds succeeds even with ms =
// 0. Expiry is looked at only between pumps, so false may come later than ms; -1 gives a deadline
// that never expires.
bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

// The first router test relies on this order of bindings for the position of LoginRoute. The page
// factory returns a widget without a parent, so whoever calls it has to take ownership.
std::shared_ptr<core_module::AppRouter> shellRouter() {
    return std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
            std::make_shared<AppRouterBinding>([] { return new QWidget; }),
            std::make_shared<LoginPlaceholderBinding>()});
}

// kClassName is static because the error for absent arguments has to name the expected type when
// there is no object to ask.
struct NeedsArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "CustomersDetailRouteArgs";
    int customerId = 0;
    QString className() const override { return kClassName; }
    QString toString() const override {
        return QStringLiteral("CustomersDetailRouteArgs{key: null, customerId: %1}").arg(customerId);
    }
};

TEST(AppRouter, MatchesPathsInListOrderAndRedirectsUnknownOnesToSplash) {
    auto router = shellRouter();
    // Only "/nowhere" has no route of its own, so it is the case that reaches the closing "*"
    // entry.
    const std::vector<std::pair<QString, QString>> cases{
        {"/", "SplashRoute"},     {"/nowhere", "SplashRoute"}, {"/login", "LoginRoute"},
        {"/debug", "DebugRoute"}, {"/logger", "LoggerRoute"},  {"/design", "DesignRoute"}};
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path.toStdString());
        const auto route = router->match(path);
        ASSERT_TRUE(route);
        EXPECT_EQ(route->routeName(), name);
    }
    // the login binding was applied last, so its route comes first; the redirect "/" is put in front
    const auto& list = router->routeCollection();
    // Fatal, so the indexed reads below stay in bounds. Seven is the five routes named above plus
    // the redirect in front and the "*" entry at the end.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(*list[0].path, "/");
    EXPECT_EQ(list[1].name, "LoginRoute");
    EXPECT_EQ(*list.back().path, "*");
}

TEST(AppRouter, ArgumentCheckAndInvalidLists) {
    const core_module::PageRouteInfo byPath(QStringLiteral("CustomersDetailRoute"));
    // The route carries no arguments, so the second parameter decides the outcome: false throws,
    // true lets the call return.
    EXPECT_THROW(core_module::routeArgs<NeedsArgs>(byPath, false),
                 core_module::MissingOrInvalidParameterError);
    EXPECT_NO_THROW(core_module::routeArgs<NeedsArgs>(byPath, true));
    auto args = std::make_shared<NeedsArgs>();
    args->customerId = 12;
    const core_module::PageRouteInfo pushed(QStringLiteral("CustomersDetailRoute"), args);
    EXPECT_EQ(core_module::routeArgs<NeedsArgs>(pushed, false)->customerId, 12);
    EXPECT_EQ(pushed.toString(), "CustomersDetailRoute(CustomersDetailRouteArgs{key: null, customerId: 12})");
    try {
        // Repeats the throwing call to read the exception's content, which EXPECT_THROW does not
        // hand out.
        core_module::routeArgs<NeedsArgs>(byPath, false);
    } catch (const core_module::MissingOrInvalidParameterError& e) {
        EXPECT_EQ(e.argsClass(), "CustomersDetailRouteArgs");
    }

    // Two routes both marked initial make the list invalid.
    core_module::RouteDeclaration a{.name = "ARoute", .initial = true};
    core_module::RouteDeclaration b{.name = "BRoute", .initial = true};
    EXPECT_THROW(core_module::normalizeRoutes({a, b}, true), core_module::RouteCollectionError);
    // The path "c" lacks the leading slash that the accepted route below gets.
    core_module::RouteDeclaration bad{.name = "CRoute", .path = QStringLiteral("c")};
    EXPECT_THROW(core_module::normalizeRoutes({bad}, true), core_module::RouteCollectionError);
    // With no path given, one is derived from the name: split at the capitals, lowered and joined
    // with hyphens behind a slash. The "Route" ending is kept.
    const auto derived =
        core_module::normalizeRoutes({core_module::RouteDeclaration{.name = "CustomerSelectorRoute"}}, true);
    EXPECT_EQ(*derived[0].path, "/customer-selector-route");
}

TEST(DevicePrefs, UdidIsStableHexAndADamagedFileIsReplaced) {
    QTemporaryDir dir;
    const QString file = dir.filePath("my_prefs.json");
    const DevicePrefs prefs(file);
    const QString first = DevicePrefs::udidOf("machine", prefs.readOrCreate("device_id_time"));
    // A second DevicePrefs on the same path has no memory of the first, so equal ids show that the
    // value came from the file.
    const QString second = DevicePrefs::udidOf("machine", DevicePrefs(file).readOrCreate("device_id_time"));
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(first, second);

    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{not json");
    // QFile buffers writes; closing puts the damaged text on disk before prefs reads it.
    damaged.close();
    // Uses the prefs object from before the damage, so a value it had merely remembered would show
    // up below as an unchanged udid.
    const QString fresh = prefs.readOrCreate("device_id_time");
    EXPECT_EQ(prefs.read("device_id_time"), fresh);
    EXPECT_NE(DevicePrefs::udidOf("machine", fresh), first);
}

#ifndef _WIN32
// The identity file and a documents folder made for it are the owner's alone; a file an older
// version left open to others is narrowed when it is read.
TEST(DevicePrefs, TheFileIs0600AndAFolderMadeForItIs0700) {
    namespace fs = std::filesystem;
    // perms::mask also keeps the set-id and sticky bits, so a stray one of those fails the
    // comparisons too.
    const auto mode = [](const QString& path) {
        return fs::status(QFile::encodeName(path).toStdString()).permissions() & fs::perms::mask;
    };
    QTemporaryDir dir;
    // QTemporaryDir creates only its own root, so the Documents folder has to be made when the
    // file is written.
    const QString file = dir.filePath("Documents/my_prefs.json");
    DevicePrefs(file).readOrCreate("device_id_time");
    EXPECT_EQ(mode(file), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(dir.filePath("Documents")), fs::perms::owner_all);

    // Adding leaves the owner's bits alone: 0600 becomes 0644, which the following read has to
    // narrow again.
    fs::permissions(QFile::encodeName(file).toStdString(), fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::add);
    EXPECT_TRUE(DevicePrefs(file).read("device_id_time"));
    EXPECT_EQ(mode(file), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

TEST(ExitSequence, EveryStepRunsAfterAFailureAndTheWindowIsAlwaysClosed) {
    std::vector<QString> ran;
    // The name is recorded after a suspension and before the throw, so ran also lists a step that
    // failed. ran is captured by reference and must outlive every run.
    auto step = [&ran](QString name, bool fail) {
        // A coroutine lambda reads its captures from the closure object, not from the coroutine
        // frame, so the Step holding it must live until the task ends.
        return ExitSequence::Step{name, [&ran, name, fail]() -> QCoro::Task<> {
                                      co_await QCoro::sleepFor(std::chrono::milliseconds(1));
                                      ran.push_back(name);
                                      if (fail) throw std::runtime_error("no sync worker");
                                      co_return;
                                  }};
    };
    ExitSequence exit({step("flush", false), step("closeDb", true), step("closeStoreDb", false)},
                      step("closeWindow", false));
    // A QCoro task starts at once, so this run is already waiting in its first step when the
    // second call is made.
    auto first = exit.run();
    // a second request while the first runs is ignored
    EXPECT_FALSE(pavu_test::await(exit.run()));
    // The first run still answers true although closeDb threw.
    EXPECT_TRUE(pavu_test::await(std::move(first)));
    EXPECT_EQ(ran, (std::vector<QString>{"flush", "closeDb", "closeStoreDb", "closeWindow"}));
}

// The whole application in the runner's window: splash, then "/login"; a screenshot; closing asks,
// runs the exit steps and the window goes away.
TEST(App, StartsToLoginAndExitsThroughTheConfirmation) {
    // Declared before the window, so the folder is deleted only after the window object is
    // destroyed.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", home.filePath("docs").toUtf8());
    EngineHostWindow window(engine::EngineProject{"/nonexistent", {}}, &PavuAppMain);
    ASSERT_TRUE(window.Create("PavuPOS", Win32Window::Point(10, 10), Win32Window::Size(1280, 720)));
    QWidget* top = window.GetHandle();
    ASSERT_TRUE(
        waitUntil([&] { return top->findChild<QWidget*>("LoginPage") != nullptr && top->isVisible(); }));
    EXPECT_TRUE(top->windowTitle().startsWith("PavuPOS  1.6.1.")) << top->windowTitle().toStdString();
    // no other account may enter the data folder
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Confirms that the redirected environment took effect before the folder's mode is judged.
    EXPECT_TRUE(data.startsWith(home.path())) << data.toStdString();
    EXPECT_EQ(pavu_test::modeOf(data.toStdString()), 0700u);
    EXPECT_EQ(top->minimumSize(), QSize(1024, 680));
    EXPECT_TRUE(window.prevent_close());

    const auto api = DI::get<zq_http_kit::ApiService>();
    EXPECT_EQ(api->baseUrl(), "http://127.0.0.1:18080/api");
    std::vector<std::string> names;
    for (const auto& [k, v] : api->headers()) names.push_back(k);
    // Comparing vectors covers order and count too, so an added or moved header fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type", "VERSION_NAME", "VERSION_CODE", "OS",
                                               "APP_NAME", "BUNDLE_IDENTIFIER", "DEVICE_NAME",
                                               "cashDeviceType", "OS_VERSION", "udid", "Accept-Language"}));
    EXPECT_EQ(api->headers().get("Accept-Language"), "en-US,en");
    EXPECT_EQ(api->headers().get("udid")->size(), 32u);
    // the POS module answers the other modules through its own services
    EXPECT_NE(
        std::dynamic_pointer_cast<pos_module::POSOpenServiceImpl>(DI::get<service_module::POSOpenService>()),
        nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<pos_module::POSUIServiceImpl>(DI::get<service_module::POSUIService>()),
        nullptr);
    // the ERP documents read the signed-in company through the shell; nobody is signed in yet
    ASSERT_NE(DI::tryGet<erp_module::CurrentCompanySource>(), nullptr);
    EXPECT_FALSE(DI::get<erp_module::CurrentCompanySource>()->currentCompany().has_value());
    // Without a signed-in company the lookup yields 0 instead of failing.
    EXPECT_EQ(erp_module::currentCompanyMultiCurrency(), 0);

    const QString shot = QStringLiteral(PAVU_TEST_BUILD_DIR "/tallo_win/shell_window.png");
    // Saving a pixmap does not create folders, so the target folder is made first.
    QDir().mkpath(QFileInfo(shot).absolutePath());
    EXPECT_TRUE(top->grab().save(shot)) << shot.toStdString();

    // While prevent_close is set, closing only brings up the dialog; the handle checked below is
    // still there.
    top->close();
    core_module::DialogRoute* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = top->findChild<core_module::DialogRoute*>()) != nullptr; }));
    EXPECT_NE(window.GetHandle(), nullptr);
    QWidget* confirm = nullptr;
    // Looks inside the button for the descendant that handles gestures, because sendEvent delivers
    // straight to its receiver without hit testing. If several match, the last one found is used.
    if (auto* button = dialog->findChild<QWidget*>("confirm"))
        for (auto* child : button->findChildren<QWidget*>())
            if (QString(child->metaObject()->className()).contains("Gesture")) confirm = child;
    ASSERT_NE(confirm, nullptr);
    const QPointF centre = QRectF(confirm->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, confirm->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Qt reports the buttons held after the event, so the press carries LeftButton and the release
    // NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, confirm->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent is synchronous and takes no ownership, which is why both events can live on the
    // stack.
    QApplication::sendEvent(confirm, &press);
    QApplication::sendEvent(confirm, &release);
    // Polls the host's handle and not top, which may point to a destroyed widget by now.
    ASSERT_TRUE(waitUntil([&] { return window.GetHandle() == nullptr; }));
    EXPECT_FALSE(window.prevent_close());
}

}  // namespace
