/*
 * Takes the program from the runner's call to the first page in three stages. runMain() does what
 * has to come before any page, mainCommon() starts the crash and tracking providers and the
 * logger, and startApp() registers services and routes and puts the RootView into the host widget.
 * The last two are coroutines started through runGuarded, and they hold the host in a QPointer
 * because it can disappear while they wait. Later stages and the pages fetch from DI what was
 * registered earlier, so the order matters.
 */
#include "tallo_win/src/start_up.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/diff/diff.h"
#include "core_module/src/download/download.h"
#include "core_module/src/download/dynamic_font_manager.h"
#include "core_module/src/helper/image_cache.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "tallo_win/src/app_services.h"
#include "tallo_win/src/error_sink.h"
#include "tallo_win/src/providers/firebase_providers.h"
#include "tallo_win/src/providers/providers.h"
#include "tallo_win/src/root_view.h"
#include "tallo_win/src/router/app_router_binding.h"
#include "tallo_win/src/splash_page.h"
#include "tallo_win/src/sync_bridge.h"
#include "tallo_win/src/window_close_service.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "webview_module/src/router/web_view_router_binding.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_print_kit/src/qt_bluetooth_platform.h"
#include "zq_storage_kit/src/private_files.h"

#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

using core_module::DI;

namespace tallo_win {

namespace {

// A provider that cannot start is left out; the start goes on without it.
QCoro::Task<> initProviders() {
    // Two separate try blocks, so a failure among the crash providers does not keep the tracking
    // providers from starting.
    try {
        co_await core_module::CrashRepository::instance().init();
    } catch (const std::exception& e) {
        core_module::app_log::error(QStringLiteral("crash providers failed to start: ") +
                                    QString::fromUtf8(e.what()));
    }
    try {
        co_await core_module::TrackingRepository::instance().init();
    } catch (const std::exception& e) {
        core_module::app_log::error(QStringLiteral("tracking providers failed to start: ") +
                                    QString::fromUtf8(e.what()));
    }
}

// The desktop systems of the usage-tracking service, the analytics project elsewhere.
std::shared_ptr<core_module::TrackingProvider> usageTracker() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return std::make_shared<AptabaseTrackingProvider>();
#else
    return std::make_shared<FirebaseTrackingProvider>();
#endif
}

QCoro::Task<std::optional<int>> runnerPatchVersion() {
    auto answer = co_await core_module::Diff::instance().versionCode();
    // A left answer is an error and is passed on as no patch version; right() is read only after
    // this check.
    if (answer.isLeft()) co_return std::nullopt;
    co_return answer.right();
}

// Tokens, sales, members and logs all lie in this folder: no other account may enter it.
void makeDataFolderPrivate() {
    // Qt derives this path from the organisation and application names, so those have to be set
    // before runMain(). A failure is logged and the start goes on.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (const auto error = zq_storage_kit::makePrivateFolder(folder.toStdU16String()))
        core_module::app_log::error(QStringLiteral("the data folder cannot be made private: ") + folder +
                                    ' ' + QString::fromStdString(error.message()));
}

}  // namespace

void runMain(StartUp startUp, QWidget* host) {
    makeDataFolderPrivate();
    config_module::F::setAppFlavor(startUp.flavor);
    // before any page exists, so every control is created with its accessible side
    core_module::installAccessibleControls();
    QPointer<QWidget> guardHost(host);
    runGuarded([startUp, guardHost]() -> QCoro::Task<> { co_await mainCommon(startUp, guardHost); });
}

QCoro::Task<> mainCommon(StartUp startUp, QWidget* host) {
    // The task runs at once up to its first co_await, so the raw pointer is wrapped before the
    // host can be destroyed.
    QPointer<QWidget> guardHost(host);
    data_module::initDataJsonConvert();
    erp_module::initErpJsonConvert();
    auto firebase = std::make_shared<FirebaseServiceImpl>();
    co_await firebase->init();
    DI::registerSingleton<FirebaseService>(firebase);
    // Both repositories get their providers before initProviders() starts them.
    core_module::CrashRepository::instance().addProvider(std::make_shared<SentryCrashProvider>());
    core_module::TrackingRepository::instance().addProvider(usageTracker());
    co_await initProviders();

    // The logger enters DI only after the providers have started, so DI::tryGet finds no AppLogger
    // during the steps above.
    auto logger = std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{std::make_shared<SentryLogProvider>()});
    logger->init();
    DI::registerSingleton<zq_logger_kit::AppLogger>(logger);

    // no plug-in serves the print kit's channel here: this machine's Bluetooth answers it
    zq_print_kit::ZqPrintKitPlatform::setInstance(
        std::make_shared<zq_print_kit::QtBluetoothZqPrintKitPlatform>());
    core_module::Download::instance().registerCallbacks();
    core_module::ImageCache::instance().setMaximumSize(10000);
    // 300 MiB: 300 * 1024 * 1024 = 314572800.
    core_module::ImageCache::instance().setMaximumSizeBytes(314572800);
    // Guarded by itself and not awaited: mainCommon() can end while startApp() is still running,
    // and an error in there goes to this guard.
    runGuarded([startUp, guardHost]() -> QCoro::Task<> { co_await startApp(startUp, guardHost); });
}

QCoro::Task<> startApp(StartUp startUp, QWidget* host) {
    QPointer<QWidget> guardHost(host);
    // The options have to be in place before init() below. Without configureWindow the AppServices
    // keep the options they already have.
    if (startUp.configureWindow) {
        auto options = AppServices::Options{};
        options.patchVersion = &runnerPatchVersion;
        options.versionName = QStringLiteral(PAVU_VERSION_NAME);
        options.buildNumber = QStringLiteral(PAVU_BUILD_NUMBER);
        AppServices::instance().setOptions(options);
    }
    co_await AppServices::instance().init();

    // One bridge object goes to the splash page, which starts the worker, and to DI, where the
    // exit steps look it up to close the databases and stop the worker. Two different objects
    // would leave the started one running at exit.
    auto bridge = startUp.bridge ? startUp.bridge : std::make_shared<ImmediateSyncBridge>();
    DI::registerSingleton<SyncBridge>(bridge);
    SplashPage::Options splash{.bridge = bridge, .timeout = std::chrono::seconds(30), .loadFont = [] {
                                   core_module::DynamicFontManager::instance().loadFont(fontUrl());
                               }};
    std::vector<std::shared_ptr<core_module::RouterBindingBase>> bindings{
        std::make_shared<AppRouterBinding>([splash] { return new SplashPage(splash); }),
        std::make_shared<erp_module::ERPRouterBinding>(),  // declares the rows whose pages exist
        std::make_shared<webview_module::WebViewRouterBinding>(),
        std::make_shared<pos_module::POSRouterBinding>(),  // declares the rows whose pages exist
        std::make_shared<user_module::UserRouterBinding>(),
    };
    AppServices::instance().registerServices(bindings);

    auto router = DI::get<core_module::AppRouter>();
    core_module::AppNavigator::installRouteHost(DI::get<core_module::AppNavigator>());
    // The host may have gone during the awaited init(). A null host ends here too, with the
    // services registered but no view. A host that is there must have a layout, which takes the
    // root view.
    if (!guardHost) co_return;
    auto* root = new RootView(router, applicationExitSequence(), guardHost);
    guardHost->layout()->addWidget(root);
    // Navigation begins once the RouterView is in place to show the page.
    router->replaceNamed(QStringLiteral("/"));

    if (!startUp.configureWindow) co_return;
    QPointer<RootView> view(root);
    // Close handler, title and minimum size come before showWindow(), so the window first appears
    // ready for use. The service is a singleton and can outlive the view, hence the QPointer.
    WindowCloseService::instance().init([view] {
        if (view) view->showCloseConfirmation();
    });
    co_await WindowCloseService::instance().setTitle(AppServices::windowTitle());
    co_await WindowCloseService::instance().setMinSize();
    co_await WindowCloseService::instance().showWindow();
}

}  // namespace tallo_win
