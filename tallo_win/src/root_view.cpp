/*
 * Holds the running application's root widget and its way out. RootView applies language and
 * theme, shows the router's pages and listens to the event hub and the AppBloc. An exit request,
 * from the hub or from the confirmed close dialog, ends in exitApp(), which runs the ExitSequence
 * given to the constructor. applicationExitSteps() lists the work of that sequence in order: the
 * caches are written before the databases close, and the databases close before the worker that
 * closes them stops.
 */
#include "tallo_win/src/root_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/language/language_service.h"
#include "pos_module/src/services/pos_session_release.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "service_module/src/pos/pos_service.h"
#include "tallo_win/src/error_sink.h"
#include "tallo_win/src/exit_sequence.h"
#include "tallo_win/src/sync_bridge.h"
#include "tallo_win/src/window_close_service.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

using core_module::DI;

namespace tallo_win {

namespace {

// A Result with a value carries the error text, so an empty one means success. Throwing it lets a
// step that calls the bridge fail the same way as a step whose own code throws.
QCoro::Task<> throwIfFailed(QCoro::Task<SyncBridge::Result> call) {
    if (auto error = co_await std::move(call)) throw std::runtime_error(error->toStdString());
}

// The logger and bloc steps skip a service that is not registered; a missing bridge makes its step
// throw instead. The returned pointer is a temporary in the caller's co_await expression, so it
// keeps the bridge alive until the reply is in.
std::shared_ptr<SyncBridge> bridge() {
    auto b = DI::tryGet<SyncBridge>();
    if (!b) throw std::runtime_error("the sync worker is not started");
    return b;
}

// The view can be destroyed while the dialog is open, so onConfirm holds a QPointer and then does
// nothing.
QCoro::Task<> confirmClose(QPointer<RootView> view) {
    const auto s = core_module::S::current();
    pos_module::CustomCommonDialog::Params params{.title = s.tip(),
                                                  .content = s.are_you_sure_to_close_the_pos(),
                                                  .onConfirm =
                                                      [view] {
                                                          if (view) view->exitApp();
                                                      },
                                                  .onCancel = [] {}};
    co_await pos_module::CustomCommonDialog::open(std::move(params));
}

}  // namespace

QCoro::Task<> tellCartsNotAllSavedAtExit() {
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;  // no window to tell it in: the failed step's log line stays
    // read before the window goes: the cashier checks the open carts at the next sign-in
    co_await pos_module::CustomCommonDialog::open(
        {.content = user_module::UserTexts::current().open_carts_not_all_saved(), .onConfirm = [] {}}, false);
}

std::vector<ExitSequence::Step> applicationExitSteps() {
    // Written by the cache step and read by the last one. The steps run after this function has
    // returned, so both closures share ownership of the flag; it stays false without a POS service
    // or when the write succeeds.
    const auto cartsNotAllSaved = std::make_shared<bool>(false);
    return {
        {QStringLiteral("flush the log"),
         []() -> QCoro::Task<> {
             if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) logger->flush();
             co_return;
         }},
        {QStringLiteral("write the POS caches"),
         [cartsNotAllSaved]() -> QCoro::Task<> {
             const auto pos = DI::tryGet<service_module::POSOpenService>();
             if (!pos) co_return;
             auto releasing = pos->releaseCaches();
             // No failure means the caches were written. A failure of type
             // kRetailPriceCacheNotWritten leaves the flag false, one of another type makes it
             // true. Both throw afterwards, so the flag has to be set before the throw or the last
             // step would not learn of it.
             const auto failure = co_await std::move(releasing);
             // the prices come again with the next pull: only carts not written are the user's loss
             *cartsNotAllSaved =
                 failure && failure->type != QString::fromLatin1(pos_module::kRetailPriceCacheNotWritten);
             if (failure)
                 throw std::runtime_error(
                     (failure->type + QStringLiteral(": ") + failure->text).toStdString());
         }},
        {QStringLiteral("stop the downloader"),
         []() -> QCoro::Task<> {
             zq_download_kit::FileDownloader::instance().stopAll();
             co_return;
         }},
        {QStringLiteral("wait"),
         []() -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::milliseconds(150)); }},
        {QStringLiteral("close the AppBloc"),
         []() -> QCoro::Task<> {
             if (auto bloc = DI::tryGet<core_module::AppBloc>()) bloc->close();
             co_return;
         }},
        {QStringLiteral("close the upgrade bloc"),
         []() -> QCoro::Task<> {
             if (auto bloc = DI::tryGet<user_module::AppUpgradeBloc>()) bloc->close();
             co_return;
         }},
        {QStringLiteral("close the user database"),
         []() -> QCoro::Task<> { co_await throwIfFailed(bridge()->closeDb()); }},
        {QStringLiteral("close the store database"),
         []() -> QCoro::Task<> { co_await throwIfFailed(bridge()->closeStoreDb()); }},
        {QStringLiteral("stop the sync worker"),
         []() -> QCoro::Task<> { co_await throwIfFailed(bridge()->stop()); }},
        {QStringLiteral("tell what could not be saved"),
         [cartsNotAllSaved]() -> QCoro::Task<> {
             // The databases and the worker have had their turn by now, so a dialog left open
             // holds up nothing but the closing of the window.
             if (*cartsNotAllSaved) co_await tellCartsNotAllSavedAtExit();
         }},
    };
}

std::shared_ptr<ExitSequence> applicationExitSequence() {
    using Step = ExitSequence::Step;
    Step close{QStringLiteral("close the window"),
               []() -> QCoro::Task<> { co_await WindowCloseService::instance().closeWindow(); }};
    return std::make_shared<ExitSequence>(applicationExitSteps(), std::move(close));
}

RootView::RootView(std::shared_ptr<core_module::AppRouter> router, std::shared_ptr<ExitSequence> exit,
                   QWidget* parent)
    : QWidget(parent), exit_(std::move(exit)) {
    // Locale and theme are set before the RouterView exists, so the first page is already built
    // under them.
    if (auto language = DI::tryGet<core_module::LanguageService>())
        core_module::LanguageService::applyLocale(language->mode());
    applyTheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    routerView_ = new core_module::RouterView(
        router, [](std::exception_ptr error) { reportUncaughtError(error); }, this);
    layout->addWidget(routerView_);
    QPointer<RootView> self(this);
    exitRequests_ = core_module::EventHub::on<core_module::ExitAppEvent>().listen(
        [self](const core_module::ExitAppEvent&) {
            if (self) self->exitApp();
        });
    if (auto app = DI::tryGet<core_module::AppBloc>())
        themeChanges_ = app->stream().listen([self](const core_module::AppState&) {
            if (self) self->applyTheme();
        });
}

// Every page takes the font, the palette and the inputs' frames of the application theme; pages
// that draw their own keep doing so.
void RootView::applyTheme() {
    const auto app = DI::tryGet<core_module::AppBloc>();
    const QColor primary = app ? app->state().primaryColor : QColor();
    // themed_ lets the first call through: without an AppBloc primary is an invalid QColor, which
    // equals the untouched themePrimary_, and the default theme would not be applied. Later calls
    // come with the AppBloc's states and go on only when the colour differs.
    if (themed_ && primary == themePrimary_) return;
    themed_ = true;
    themePrimary_ = primary;
    core_module::applyAppTheme(
        core_module::buildAppTheme(primary.isValid() ? std::optional<QColor>(primary) : std::nullopt));
}

RootView::~RootView() {
    exitRequests_.cancel();
    themeChanges_.cancel();
}

void RootView::showCloseConfirmation() {
    confirmClose(QPointer<RootView>(this));
}

// The closure captures a copy of the shared_ptr and not this, so the sequence does not depend on
// the view living through its steps.
void RootView::exitApp() {
    auto exit = exit_;
    runGuarded([exit]() -> QCoro::Task<> { co_await exit->run(); });
}

}  // namespace tallo_win
