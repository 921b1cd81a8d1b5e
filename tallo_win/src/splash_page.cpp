/*
 * Shows the splash page during the second start phase and decides which outcome of that phase
 * counts. start() opens a run with a new generation number, arms its time-out and launches
 * Run::startServices(), which waits for the services, starts the sync worker, applies the saved
 * proxy and sets the device identity. The run ends in finishStart() or fail(), whichever comes
 * first; generation_ and done_ keep the later one, and answers of earlier runs, without effect.
 */
#include "tallo_win/src/splash_page.h"

#include "config_module/src/app_facts.h"
#include "config_module/src/flavor.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "tallo_win/src/app_services.h"
#include "tallo_win/src/debug/storage_provider.h"
#include "tallo_win/src/error_sink.h"
#include "tallo_win/src/sync_bridge.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using core_module::DI;

namespace tallo_win {

// The path is appended as it stands, so the variable has to hold scheme and host without a
// trailing slash. Unset and empty both give the default.
QString fontUrl() {
    QString host = qEnvironmentVariable("PAVU_STATIC_URL");
    if (host.isEmpty()) host = QStringLiteral("https://static.sorbane.com");
    return host + QStringLiteral("/common/font/Alibaba-PuHuiTi-Regular.ttf");
}

namespace {

// An empty result is success. If initDb() answers "disk full", this throws "InitDbMessage: disk
// full" and the page shows "PavuPOS could not start: InitDbMessage: disk full".
void check(const SyncBridge::Result& result, const char* step) {
    if (result) throw std::runtime_error(std::string(step) + ": " + result->toStdString());
}

// The worker's first messages, each waiting for its reply.
QCoro::Task<> startWorker(std::shared_ptr<SyncBridge> bridge) {
    check(co_await bridge->start(), "start the sync worker");
    check(co_await bridge->setFlavor(config_module::F::appFlavor()), "SetFlavorMessage");
    check(co_await bridge->initDb(), "InitDbMessage");
    SyncBridge::Headers headers;
    for (const auto& entry : DI::get<zq_http_kit::ApiService>()->headers()) headers.push_back(entry);
    check(co_await bridge->initDio(std::move(headers)), "InitDioMessage");
    // Reached only after four replies without an error, since check() throws on the first bad one.
    // A retry goes through the whole sequence again with the same bridge.
    bridge->registerWorker();
}

// Reports a refused proxy instead of throwing: applySavedProxy() does not await this task, so the
// start neither waits for the answer nor fails by it. The address is taken by value because the
// caller may have ended by then.
QCoro::Task<> sendProxy(std::shared_ptr<SyncBridge> bridge, QString address) {
    if (auto error = co_await bridge->modifyProxy(address))
        reportUncaughtError(std::make_exception_ptr(std::runtime_error(error->toStdString())));
}

QCoro::Task<> applySavedProxy(std::shared_ptr<SyncBridge> bridge) {
    auto provider = DI::get<StorageProvider>();
    const auto proxy = co_await provider->getHttpProxy();
    if (!proxy || !proxy->enableProxy) co_return;
    DI::get<zq_http_kit::ApiService>()->setProxy(proxy->proxyURL.toStdString());
    sendProxy(bridge, proxy->proxyURL);
}

void setIdentity() {
    const auto& info = AppServices::instance().info();
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) {
        zq_logger_kit::LogAttributes context;
        context.set(QStringLiteral("udid"), info.udid);
        // Encoding leaves plain ASCII, so fromLatin1 loses nothing: "Bar 1 (é)" becomes
        // "Bar%201%20(%C3%A9)".
        context.set(QStringLiteral("device_name"),
                    QString::fromLatin1(QUrl::toPercentEncoding(info.deviceName, "!~*'()")));
        logger->setContext(context);
    }
    core_module::CrashRepository::instance().setDeviceId(info.udid);
}

}  // namespace

// Nested to reach the page's private members; static with a QPointer because the page may be
// destroyed during a co_await.
struct SplashPage::Run {
    static QCoro::Task<> startServices(QPointer<SplashPage> page, int generation,
                                       std::shared_ptr<SyncBridge> bridge) {
        try {
            co_await DI::allReady();
            co_await startWorker(bridge);
            co_await applySavedProxy(bridge);
            setIdentity();
        } catch (const std::exception& e) {
            reportUncaughtError(std::current_exception());
            if (page) page->fail(generation, QString::fromUtf8(e.what()));
            co_return;
        }
        // A run that timed out can still finish. Example: run 1 times out, fail() raises
        // generation_ to 2 and the retry to 3; when run 1 then gets here, 1 != 3 and the page is
        // left to run 3.
        if (!page || page->generation_ != generation || page->done_) co_return;
        // Set before finishStart(), so the time-out still pending for this run does nothing when
        // it fires.
        page->done_ = true;
        page->finishStart();
    }
};

SplashPage::SplashPage(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF6, 0xF6, 0xF6));
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    loading_ = new core_module::LoadingIndicator(std::nullopt, std::nullopt, this);
    layout->addWidget(loading_, 0, Qt::AlignCenter);
    errorView_ = new QWidget(this);
    auto* errorLayout = new QVBoxLayout(errorView_);
    errorLabel_ = new QLabel(errorView_);
    errorLabel_->setWordWrap(true);
    errorLabel_->setAlignment(Qt::AlignCenter);
    retry_ = new QPushButton(QStringLiteral("Retry"), errorView_);
    retry_->setAccessibleName(QStringLiteral("Retry"));
    errorLayout->addWidget(errorLabel_);
    errorLayout->addWidget(retry_, 0, Qt::AlignCenter);
    layout->addWidget(errorView_, 0, Qt::AlignCenter);
    errorView_->hide();
    connect(retry_, &QPushButton::clicked, this, &SplashPage::start);
    // Deferred to the event loop, so the constructor returns first; the call is dropped if the
    // page is destroyed before that.
    QTimer::singleShot(0, this, &SplashPage::start);
}

// Asks whether errorView_ itself was hidden. isVisible() would also be false while the page or one
// of its parents is not shown.
bool SplashPage::showsError() const {
    return !errorView_->isHidden();
}
QString SplashPage::errorText() const {
    return errorLabel_->text();
}

void SplashPage::start() {
    if (done_) return;
    const int generation = ++generation_;
    errorView_->hide();
    loading_->show();
    QTimer::singleShot(options_.timeout, this,
                       [this, generation] { fail(generation, QStringLiteral("The start took too long.")); });
    Run::startServices(QPointer<SplashPage>(this), generation, options_.bridge);
}

void SplashPage::fail(int generation, const QString& reason) {
    if (generation != generation_ || done_) return;
    ++generation_;  // a late answer of this run changes nothing
    core_module::app_log::error(QStringLiteral("splash: ") + reason);
    loading_->hide();
    errorLabel_->setText(QStringLiteral("PavuPOS could not start: ") + reason);
    errorView_->show();
}

void SplashPage::finishStart() {
    if (options_.loadFont) options_.loadFont();
    const auto& facts = config_module::AppFacts::current();
    const auto& info = AppServices::instance().info();
    core_module::TrackingRepository::instance().setDefaultParams({
        {QStringLiteral("os"), info.os},
        {QStringLiteral("os_version"), info.osVersion},
        {QStringLiteral("bundle_identifier"), facts.packageName},
        {QStringLiteral("version_name"), facts.version},
        {QStringLiteral("version_code"), facts.buildNumber},
        {QStringLiteral("env"), config_module::name(config_module::F::appFlavor())},
    });
    core_module::CrashRepository::instance().setUser(std::nullopt);
    core_module::app_log::info(QStringLiteral("replaceName /login"), QStringLiteral("navigator"));
    DI::get<core_module::AppNavigator>()->router().replaceNamed(QStringLiteral("/login"));
}

}  // namespace tallo_win
