/*
 * Hosts the pre-sale order as a route or a dialog and swaps between two layouts by width. The page
 * creates one bloc and passes it to whichever layout is current, so a swap starts from the bloc's
 * present state. rebuildLayout() runs at construction and again when a resize crosses the limit.
 * On destruction the layouts go first, then the bloc is closed through dispose().
 */
#include "pos_module/src/screen/presale_order/presale_order_info_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/args_route_declaration.h"
#include "pos_module/src/screen/presale_order/presale_order_info_desk_layout.h"
#include "pos_module/src/screen/presale_order/presale_order_info_mobile_layout.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace pos_module {

// The parameter is printed as a fixed text, so the order's contents do not appear in it.
QString PresaleOrderInfoRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"param", QStringLiteral("Instance of 'PresaleOrderInfoParam'")}});
}

core_module::RouteDeclaration presaleOrderInfoRouteDeclaration() {
    return core_module::argsRouteDeclaration<PresaleOrderInfoRouteArgs>(
        kPresaleOrderInfoRouteName, [](const PresaleOrderInfoRouteArgs& args) -> QWidget* {
            return new PresaleOrderInfoPage(args.param);
        });
}

PresaleOrderInfoPage::PresaleOrderInfoPage(PresaleOrderInfoParam param, Options options, QWidget* parent)
    : core_module::BasePageState(parent), param_(std::move(param)), choosers_(std::move(options.choosers)) {
    initState();
    bloc_ = std::make_shared<PresaleOrderInfoBloc>(param_, std::move(options.bloc));
    disposeBag().add([bloc = bloc_] { bloc->close(); });
    // rebuildLayout() works on layout(), so this column must be installed before the call.
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    rebuildLayout();
}

PresaleOrderInfoPage::~PresaleOrderInfoPage() {
    // the layouts listen to the bloc: they go before it is closed
    delete desk_;
    // Deleted by hand because QWidget would delete its children only after this body, when
    // dispose() has already run. Deleting the null one of the two does nothing.
    delete mobile_;
    desk_ = nullptr;
    mobile_ = nullptr;
    dispose();
}

QCoro::Task<> PresaleOrderInfoPage::show(PresaleOrderInfoParam param) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([param = std::move(param)] { return new PresaleOrderInfoPage(param); },
                                       std::nullopt, false);
    (void)co_await std::move(shown);
}

// The limit itself is wide: 599 gives the mobile layout and 600 the desk one. With no width to go
// by, the answer is desk.
bool PresaleOrderInfoPage::wantsMobile() const {
    if (testAttribute(Qt::WA_Resized)) return width() < kNarrowWidth;
    // not placed yet: it will take its parent's width, or the dialog layer the navigator's whole window
    if (parentWidget()) return parentWidget()->width() < kNarrowWidth;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    QWidget* const context = navigator ? navigator->router().host() : nullptr;
    return context && context->window()->width() < kNarrowWidth;
}

void PresaleOrderInfoPage::rebuildLayout() {
    // the old layout may hold the control whose tap led here: it goes after this event
    for (QWidget* old : {static_cast<QWidget*>(desk_), static_cast<QWidget*>(mobile_)}) {
        if (!old) continue;
        old->hide();
        // Disabled as well as hidden, so the old layout takes no more input before it is deleted.
        old->setEnabled(false);
        layout()->removeWidget(old);
        old->deleteLater();
    }
    desk_ = nullptr;
    mobile_ = nullptr;
    auto* surface = static_cast<QVBoxLayout*>(layout());
    if (wantsMobile()) {
        mobile_ = new PresaleOrderInfoMobileLayout(
            bloc_, [this] { onCancel(); }, choosers_, this);
        // Added without an alignment, so it fills the page.
        surface->addWidget(mobile_);
        return;
    }
    // the dialog layer gives its content the whole window: the box is centred on it
    desk_ = new PresaleOrderInfoDeskLayout(
        bloc_, [this] { onCancel(); }, choosers_, this);
    surface->addWidget(desk_, 0, Qt::AlignCenter);
}

void PresaleOrderInfoPage::resizeEvent(QResizeEvent* event) {
    core_module::BasePageState::resizeEvent(event);
    // Rebuilds only when the kind of layout changes: with the desk layout shown, 700 to 650 does
    // nothing, and 650 to 590 swaps it for the mobile one.
    if (wantsMobile() != (mobile_ != nullptr)) rebuildLayout();
}

// Does nothing when no navigator is registered.
void PresaleOrderInfoPage::onCancel() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, false);
}

}  // namespace pos_module
