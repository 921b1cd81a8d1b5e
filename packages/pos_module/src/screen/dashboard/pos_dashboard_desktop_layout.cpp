/*
 * Assembles the desktop dashboard: a side bar with menu and user card, a top bar, a stack of tab
 * pages and an onboarding panel. Taps, hot keys and bus events add events to blocs or set the tabs
 * router; bloc streams and the router's listener then call the handlers that redraw. The router
 * holds the active index, which menu cells, page stack and cart hot keys follow. builtItems_ and
 * builtStoreId_ record what the pages were built for, so a new state rebuilds them only on a
 * difference. The widgets must exist before the subscriptions start, as the handlers write to
 * them.
 */
#include "pos_module/src/screen/dashboard/pos_dashboard_desktop_layout.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/animation/fade_in.h"
#include "core_module/src/ui/animation/lr_animation.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/dashboard/hot_key_service.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_controls.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/onboarding/onboarding_page.h"
#include "pos_module/src/screen/operations/model/store_operations_item.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/src/ui/avatar.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "pos_module/src/ui/dialog/logout_dialog.h"
#include "service_module/src/pos/pos_events.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace pos_module {

namespace {

using core_module::DI;

// The usual width and also the least one: fitSideBarToMenu() widens the bar from here but doesn't
// go below it.
constexpr int kDeskSideBarWidth = 160;
constexpr int kDeskSideBarMostWidth = 260;  // a longer title wraps rather than crowd the page
constexpr int kDeskSideBarPadding = 8;
constexpr QRgb kDeskDarkText = 0xFF1F2329;
constexpr QRgb kDeskOfflineRed = 0xFFE53935;
// Compared with the name of a tab, whereas the two constants below are compared with the route of
// an item.
const char* const kDeskCashierTab = "CashierTab";
const char* const kDeskChartRoute = "ChartDashboardRoute";
const char* const kDeskStoreOperationsRoute = "StoreOperationsRoute";

// Falls back to the default theme colour when there is no app bloc or when its state holds no
// valid colour.
QColor deskPrimary(const std::shared_ptr<core_module::AppBloc>& app) {
    if (app && app->state().primaryColor.isValid()) return app->state().primaryColor;
    return QColor::fromRgba(core_module::ThemeColorService::kDefaultColor);
}

QColor deskLightTint(const QColor& primary) {
    QColor tint = primary;
    tint.setAlphaF(0.1);
    return tint;
}

// An icon and a label in a rounded box; at most one tap per 150 ms.
// The bar's tap areas take a finger's height; what they show keeps its own, in the middle.
QWidget* deskTopBarTouchRoom(QWidget* shown) {
    auto* room = new QWidget;
    room->setMinimumHeight(core_module::kMinTouchTarget);
    auto* column = new QVBoxLayout(room);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(shown, 0, Qt::AlignVCenter);
    return room;
}

// Builds one entry of the top bar. The name becomes the object name, by which topBarItem() finds
// the entry later. label and iconOut hand out pointers to inner widgets that stay owned by the
// entry, for callers that change them afterwards, as onNetwork() does.
zu_devora_zar::SingleGestureDetector* deskTopBarItem(const QString& name, const QString& icon,
                                                     const QString& text, std::function<void()> onTap,
                                                     QLabel** label = nullptr, QWidget** iconOut = nullptr) {
    auto* item = new zu_devora_zar::SingleGestureDetector;
    item->setObjectName(name);
    item->setAccessibleName(text);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("deskTopBarBox"));
    box->setStyleSheet(QStringLiteral("#deskTopBarBox { background: #F5F6F7; border-radius: 8px; }"));
    auto* row = core_module::rowLayout(box, {12, 6, 12, 6}, 6);
    auto* image = new core_module::AssetImage(icon, {18, 18});
    auto* caption = new QLabel(text);
    caption->setStyleSheet(QStringLiteral("color: #1F2329;"));
    row->addWidget(image);
    row->addWidget(caption);
    item->setChild(deskTopBarTouchRoom(box));
    item->setOnTap(std::move(onTap));
    if (label) *label = caption;
    if (iconOut) *iconOut = image;
    return item;
}

void deskLog(const QString& line) {
    core_module::app_log::info(line);
}

}  // namespace

PosDashboardDesktopLayout::PosDashboardDesktopLayout(PosDashboardDesktopLayoutOptions options,
                                                     QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("PosDashboardDesktopLayout"));
    // Options left empty are filled from DI. A lookup may still give nothing, so the code below
    // checks these pointers before it calls through them.
    if (!options_.bloc) options_.bloc = DI::tryGet<PosDashboardBloc>();
    if (!options_.onboarding) options_.onboarding = DI::tryGet<OnboardingBloc>();
    if (!options_.navigator) options_.navigator = DI::tryGet<core_module::AppNavigator>();
    if (!options_.appBloc) options_.appBloc = DI::tryGet<core_module::AppBloc>();
    if (!options_.user) options_.user = DI::tryGet<service_module::UserOpenService>();
    hotKeys_ = std::make_unique<HotKeyService>(this);

    auto* whole = core_module::rowLayout(this, {}, 0);
    auto* side = sideBar_ = new QWidget;
    side->setObjectName(QStringLiteral("deskSideBar"));
    side->setFixedWidth(kDeskSideBarWidth);
    side->setAttribute(Qt::WA_StyledBackground, true);
    side->setStyleSheet(QStringLiteral("#deskSideBar { background: white; }"));
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(kDeskSideBarPadding, 16, kDeskSideBarPadding, 16);
    // Leaves the menu column and the user's details empty; the first onState() below fills them.
    buildSideBar(sideColumn);
    whole->addWidget(side);
    auto* main = core_module::columnLayout(nullptr, {}, 0);
    main->addWidget(buildTopBar());
    auto* content = new QHBoxLayout;
    content->setSpacing(0);
    stack_ = new QStackedWidget;
    stack_->setObjectName(QStringLiteral("deskTabStack"));
    content->addWidget(stack_, 1);
    content_ = content;  // the onboarding panel joins at the right when first opened
    main->addLayout(content, 1);
    whole->addLayout(main, 1);

    // 1. the focus flag is only logged
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { desktopLifecycleListener(state == Qt::ApplicationActive); });
    // 2. and 3. the connectivity check and its changes
    auto* connection =
        options_.connection ? options_.connection : &zq_http_kit::ConnectionCheckerService::instance();
    // The change signal is connected before the first check starts, so a change during that check
    // is not missed.
    connect(connection, &zq_http_kit::ConnectionCheckerService::statusChanged, this,
            &PosDashboardDesktopLayout::onConnectivityChanged);
    // The lambda captures nothing and takes parameters instead: the closure is gone at the end of
    // this statement, while parameters are copied into the coroutine's frame and outlive the
    // co_await. After the wait the layout may have been destroyed or the bloc closed, so both are
    // tested before the result is added.
    [](std::weak_ptr<bool> alive, zq_http_kit::ConnectionCheckerService* checker,
       std::shared_ptr<core_module::AppBloc> app) -> QCoro::Task<> {
        const bool connected = co_await checker->check();
        if (!alive.lock() || !app || app->isClosed()) co_return;
        app->add(core_module::AppNetworkChanged{connected});
    }(alive_, connection, options_.appBloc);
    // 4. tab requests of other modules
    subscriptions_.push_back(core_module::EventHub::on<service_module::OpenPosDesktopTabEvent>().listen(
        [this, alive = std::weak_ptr<bool>(alive_)](const service_module::OpenPosDesktopTabEvent& event) {
            if (alive.lock()) openTabByName(event.tabName);
        }));
    if (options_.bloc) {
        subscriptions_.push_back(options_.bloc->stream().listen(
            [this, alive = std::weak_ptr<bool>(alive_)](const PosDashboardState& state) {
                if (alive.lock()) onState(state);
            }));
        // Applies the current state at once, so tabs and bar are filled without waiting for the
        // next stream event. The onboarding and app blocs below are handled in the same way.
        onState(options_.bloc->state());
    }
    if (options_.onboarding) {
        subscriptions_.push_back(options_.onboarding->stream().listen(
            [this, alive = std::weak_ptr<bool>(alive_)](const OnboardingState& state) {
                if (alive.lock()) onOnboarding(state);
            }));
        onOnboarding(options_.onboarding->state());
    }
    if (options_.appBloc) {
        subscriptions_.push_back(options_.appBloc->stream().listen(
            [this, alive = std::weak_ptr<bool>(alive_)](const core_module::AppState& state) {
                if (alive.lock()) onNetwork(state.network);
            }));
        onNetwork(options_.appBloc->state().network);
    }
    // 6.
    registerCartHotKeys();
    // These keys stay for the life of the layout, while afterTabChange() takes the cart keys away
    // and gives them back as the tab changes.
    registerNavigationHotKeys();
}

PosDashboardDesktopLayout::~PosDashboardDesktopLayout() {
    *alive_ = false;
    // The hot key callbacks and the stream listeners capture this, so they are taken down here,
    // while hotKeys_ and the other members still exist.
    unregisterCartHotKeys();
    unregisterNavigationHotKeys();
    for (auto& subscription : subscriptions_) subscription.cancel();
    closeNetworkCard();
}

void PosDashboardDesktopLayout::buildSideBar(QVBoxLayout* column) {
    auto* logoImage = new core_module::AssetImage(QStringLiteral("images/ic_pavupos.svg"), {120, 40});
    logo_ = new core_module::ContinuousTapGestureDetector(logoImage, [this] {
        if (!options_.navigator) return;
        auto opening = options_.navigator->pushName(QStringLiteral("/debug"));
        (void)opening;
    });
    logo_->setObjectName(QStringLiteral("deskLogo"));
    logo_->setAccessibleName(QStringLiteral("PavuPOS"));
    column->addWidget(logo_, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    // A column of its own inside the side bar: rebuildMenu() can append cells to it and they still
    // land above the stretch and the user card.
    menuColumn_ = new QVBoxLayout;
    menuColumn_->setSpacing(4);
    column->addLayout(menuColumn_);
    column->addStretch(1);
    userCard_ = new QFrame;
    userCard_->setObjectName(QStringLiteral("deskUserCard"));
    userCard_->setStyleSheet(QStringLiteral("#deskUserCard { background: %1; border-radius: 8px; }")
                                 .arg(deskLightTint(deskPrimary(options_.appBloc)).name(QColor::HexArgb)));
    auto* cardColumn = new QVBoxLayout(userCard_);
    cardColumn->setContentsMargins(8, 10, 8, 10);
    auto* avatar = new Avatar({});
    avatar_ = avatar;
    userName_ = new QLabel;
    userMail_ = new QLabel;
    userMail_->setStyleSheet(QStringLiteral("color: #8F959E;"));
    cardColumn->addWidget(avatar, 0, Qt::AlignHCenter);
    cardColumn->addWidget(userName_);
    cardColumn->addWidget(userMail_);
    column->addWidget(userCard_);
}

QWidget* PosDashboardDesktopLayout::buildTopBar() {
    const auto s = pos_module::PosTexts::current();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("deskTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#deskTopBar { background: white; }"));
    auto* row = new QHBoxLayout(bar);
    // the bar is as high as before: the items' taller tap areas take what were its margins
    row->setContentsMargins(16, 5, 16, 5);
    row->setSpacing(12);

    auto* selector = new zu_devora_zar::SingleGestureDetector;
    selector->setObjectName(QStringLiteral("storeSelector"));
    auto* selectorBox = new QWidget;
    auto* selectorRow = new QHBoxLayout(selectorBox);
    selectorRow->setContentsMargins(0, 0, 0, 0);
    storeLabel_ = new QLabel;
    QFont bold = storeLabel_->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    storeLabel_->setFont(bold);
    storeLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(deskPrimary(options_.appBloc).name()));
    storeArrow_ = new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), {16, 16});
    selectorRow->addWidget(storeLabel_);
    selectorRow->addWidget(storeArrow_);
    selector->setChild(deskTopBarTouchRoom(selectorBox));
    selector->setOnTap([this, selector] {
        // With fewer than two stores there is nothing to choose, so the tap does nothing;
        // refreshTopBar() hides the arrow in the same case.
        if (!options_.bloc || options_.bloc->state().stores.size() < 2) return;
        auto* menu = new QMenu(this);
        // The menu is made afresh from the current stores on each tap and deletes itself when
        // closed, so menus don't pile up under the layout.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        auto* search = new QLineEdit(menu);
        search->setPlaceholderText(pos_module::PosTexts::current().search_store_name());
        search->setAccessibleName(search->placeholderText());
        auto* searchAction = new QWidgetAction(menu);
        searchAction->setDefaultWidget(search);
        menu->addAction(searchAction);
        std::vector<QAction*> actions;
        for (const auto& store : options_.bloc->state().stores) {
            auto* action = menu->addAction(store.name);
            // The store is captured by value, because the bloc's list may be replaced while the
            // menu is open.
            connect(action, &QAction::triggered, this, [this, store] { onSelectStore(store); });
            actions.push_back(action);
        }
        // Hides the entries whose name lacks the typed text, ignoring case; clearing the field
        // shows them all again. The list leaves out the search entry, which therefore stays
        // visible. The pointers remain valid because the menu owns the actions and is also the
        // context of this connection.
        connect(search, &QLineEdit::textChanged, menu, [actions](const QString& text) {
            for (auto* action : actions)
                action->setVisible(action->text().contains(text, Qt::CaseInsensitive));
        });
        // popup() returns at once, unlike exec(), so the tap handler ends while the menu is still
        // open under the selector.
        menu->popup(selector->mapToGlobal(QPoint(0, selector->height())));
    });
    storeSelector_ = selector;
    row->addWidget(selector);
    row->addStretch(1);
    assistant_ = new OnboardingAssistantButton;
    assistant_->tapArea()->setOnTap([this] { onClickOnBoarding(); });
    // Hidden until onOnboarding() reports that onboarding is going on.
    assistant_->hide();
    row->addWidget(assistant_);
    QLabel* networkText = nullptr;
    // Gets no tap callback, as it only shows a status. Its label and icon are kept so that
    // onNetwork() can change them in place.
    networkItem_ = deskTopBarItem(QStringLiteral("network"), QStringLiteral("images/ic_signal.svg"),
                                  s.online(), {}, &networkText, &networkIcon_);
    row->addWidget(networkItem_);
    networkLabel_ = networkText;
    shiftHandover_ =
        deskTopBarItem(QStringLiteral("shiftHandover"), QStringLiteral("images/ic_handshake.svg"),
                       s.shift_handover(), [this] { openShiftHandover(); });
    // the Operations page has a Shift Handover card too: the bar's shortcut names the shift it opens
    shiftHandover_->setAccessibleName(s.shift_handover() + QLatin1Char(' ') + s.current_shift());
    // Decided once, when the bar is built; without a user service the item stays hidden.
    shiftHandover_->setVisible(options_.user && options_.user->permission().shiftHandoverSee);
    row->addWidget(shiftHandover_);
    // Gives the sync button and the progress ring one shared place in the bar; refreshTopBar()
    // swaps them there.
    syncHolder_ = new QWidget;
    auto* syncRow = new QHBoxLayout(syncHolder_);
    syncRow->setContentsMargins(0, 0, 0, 0);
    syncButton_ = deskTopBarItem(QStringLiteral("syncData"), QStringLiteral("images/cloud.svg"),
                                 s.sync_data(), [this] { onClickSyncData(); });
    syncRow->addWidget(syncButton_);
    row->addWidget(syncHolder_);
    logout_ = deskTopBarItem(QStringLiteral("logout"), QStringLiteral("images/power.svg"), s.logout_t(),
                             [this] { onClickLogout(); });
    row->addWidget(logout_);
    return bar;
}

// Finds an entry by its object name, such as "logout". The ring needs its own case because its
// object name is that of its class; it gives null while no sync is running.
QWidget* PosDashboardDesktopLayout::topBarItem(const QString& name) const {
    if (name == QLatin1String("syncRing")) return syncRing_;
    return findChild<QWidget*>(name);
}

void PosDashboardDesktopLayout::onState(const PosDashboardState& state) {
    // Must be worked out before rebuildTabs(), which overwrites the values compared here.
    const bool itemsChanged = !tabsBuilt_ || state.tabItems != builtItems_;
    // Tabs come before the menu, as the menu reads the active index from the new router. If only
    // the store changes, say from id 7 to 9, the pages are rebuilt but the menu cells are kept and
    // merely marked again.
    if (itemsChanged || state.store.id != builtStoreId_) rebuildTabs(state);
    if (itemsChanged || menuCells_.empty())
        rebuildMenu(state);
    else
        markActiveMenuCell();
    refreshTopBar(state);
    showOnboardingPanel(state.showOnboarding);
}

void PosDashboardDesktopLayout::onOnboarding(const OnboardingState& state) {
    // A state that doesn't know yet counts as not onboarding.
    assistant_->setVisible(state.isOnboarding.value_or(false));
}

// The panel is created on first opening; a request to hide it before that creates nothing. Later
// it is only hidden and shown, so the same page object is used again.
void PosDashboardDesktopLayout::showOnboardingPanel(bool shown) {
    if (!shown && !onboardingPanel_) return;
    if (!onboardingPanel_) {
        onboardingPanel_ = new OnboardingPage({.bloc = options_.onboarding, .timers = {}});
        content_->addWidget(onboardingPanel_);
    }
    onboardingPanel_->setVisible(shown);
}

// Throws away the pages and routers and sets up new ones for the state's tabs. Pages themselves
// are not built here, apart from the active one through showActiveTab() at the end.
void PosDashboardDesktopLayout::rebuildTabs(const PosDashboardState& state) {
    tabsBuilt_ = true;
    builtItems_ = state.tabItems;
    builtStoreId_ = state.store.id;
    while (stack_->count() > 0) {
        QWidget* page = stack_->widget(0);
        // removeWidget() takes the page out of the stack without deleting it, so deleteLater() has
        // to follow. The delay lets a handler of that page finish if the change began there.
        stack_->removeWidget(page);
        page->deleteLater();
    }
    tabPages_.clear();
    if (state.tabItems.empty()) {
        // With no tabs there is no router either, which is why the methods below test tabs_ before
        // using it.
        tabs_.reset();
        return;
    }
    std::vector<core_module::TabsRouter::Tab> tabs;
    for (const auto& item : state.tabItems) {
        // Every tab gets a navigation stack of its own, so moving between tabs doesn't mix their
        // histories.
        auto inner = std::make_shared<core_module::StackRouter>(item.name);
        inner->setHost(stack_);
        auto opening = inner->push(core_module::PageRouteInfo(item.route));  // the tab's root page
        (void)opening;
        tabs.push_back({item.name, std::move(inner)});
    }
    core_module::RoutingController* parent = options_.navigator ? &options_.navigator->router() : nullptr;
    tabs_ = std::make_shared<core_module::TabsRouter>(std::move(tabs), parent);
    // The inner routers can be linked to their parent only now, since the tabs router is built
    // from them.
    for (const auto& tab : tabs_->tabs()) tab.inner->setParent(tabs_.get());
    // Filled with null pointers, one per tab; showActiveTab() makes a page the first time its tab
    // is shown.
    tabPages_.resize(state.tabItems.size());
    // Brings a stale index into range: with 4 tabs, 7 becomes 3 and -1 becomes 0. The early return
    // for an empty list keeps the upper bound from falling below the lower one.
    const int active = std::clamp(state.tabIndex, 0, static_cast<int>(state.tabItems.size()) - 1);
    tabs_->setActiveIndex(active, false);
    // Added after the starting index is set, so that the first page is shown once, by the call
    // below and without a fade. From then on this listener is what changes the visible page and
    // the marked cell.
    tabs_->addListener([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        showActiveTab(true);
        markActiveMenuCell();  // the tapped cell may be the caller: mark, never rebuild
    });
    if (options_.navigator) options_.navigator->setTabsRouter(tabs_);
    showActiveTab(false);
}

// Tries the factory from the options, then the route table, then a plain label with the title. A
// null from either of the first two moves on to the next, so the caller gets a widget in every
// case.
QWidget* PosDashboardDesktopLayout::makeTabPage(const PosDeskTabItem& item) const {
    if (options_.tabPage)
        if (QWidget* page = options_.tabPage(item)) return page;
    const auto& pages = posRoutePages();
    if (const auto found = pages.find(item.route); found != pages.end() && found->second)
        if (QWidget* page = found->second(core_module::PageRouteInfo(item.route))) return page;
    auto* placeholder = new QLabel(item.title);
    placeholder->setObjectName(item.name);
    placeholder->setAlignment(Qt::AlignCenter);
    return placeholder;
}

void PosDashboardDesktopLayout::showActiveTab(bool fade) {
    if (!tabs_) return;
    const int index = tabs_->activeIndex();
    if (index < 0 || index >= static_cast<int>(tabPages_.size())) return;
    if (!tabPages_[index]) {
        // builtItems_ and tabPages_ share their positions with the router's tabs, so one index
        // serves for all three.
        tabPages_[index] = makeTabPage(builtItems_[index]);
        stack_->addWidget(tabPages_[index]);
    }
    QWidget* page = tabPages_[index];
    // Stops here if the page is already visible, so choosing the active tab again doesn't repeat
    // the fade.
    if (stack_->currentWidget() == page) return;
    stack_->setCurrentWidget(page);
    // the keyboard's page of the window, beside the navigation
    for (QWidget* tab : tabPages_)
        if (tab) tab->setProperty(core_module::kCurrentPageProperty, tab == page);
    // Faded on a switch, but not when the tabs were just rebuilt.
    if (fade) core_module::fadeIn(page, 200);
}

// out of line: the card's class is complete only here
NetworkListenerWidget* PosDashboardDesktopLayout::networkCard() const {
    return networkCard_;
}

core_module::LRAnimation* PosDashboardDesktopLayout::networkSlide() const {
    return networkSlide_;
}

QWidget* PosDashboardDesktopLayout::activeTabPage() const {
    return stack_->currentWidget();
}

void PosDashboardDesktopLayout::rebuildMenu(const PosDashboardState& state) {
    // Cells are deleted at once, not later, so this must not run from the tap of one of them; a
    // plain tab switch goes through markActiveMenuCell() instead.
    for (auto* cell : menuCells_) delete cell;
    menuCells_.clear();
    std::vector<PosDeskTabItem> items = state.tabItems;
    // Moves the chart tab to the top of the menu and keeps the order of the rest. The router isn't
    // reordered, so each cell uses its item's own index: tabs 0 cashier, 1 orders, 2 chart are
    // listed as chart, cashier, orders, and a tap on the first cell switches to 2. This needs
    // item.index to match the position in tabItems.
    std::stable_partition(items.begin(), items.end(), [](const PosDeskTabItem& item) {
        return item.route == QLatin1String(kDeskChartRoute);
    });
    const int active = tabs_ ? tabs_->activeIndex() : -1;
    for (const auto& item : items) {
        const int index = item.index;
        auto* cell = new TWMenuCell(item, index == active, [this, index] { switchTab(index); });
        menuColumn_->addWidget(cell);
        menuCells_.push_back(cell);
    }
    fitSideBarToMenu();
}

// Starts from the 144 pixels inside the padding of the usual bar. A widest cell of 130 leaves the
// bar at 160, one of 190 makes it 206, and one of 300 would need 316 and is held at 260.
void PosDashboardDesktopLayout::fitSideBarToMenu() {
    int widest = kDeskSideBarWidth - kDeskSideBarPadding * 2;
    for (const auto* cell : menuCells_) widest = std::max(widest, cell->widthShowingTitle());
    sideBar_->setFixedWidth(std::min(widest + kDeskSideBarPadding * 2, kDeskSideBarMostWidth));
}

void PosDashboardDesktopLayout::markActiveMenuCell() {
    const int active = tabs_ ? tabs_->activeIndex() : -1;
    // Safe to repeat on every state, because setSelected() returns early for a cell that doesn't
    // change.
    for (auto* cell : menuCells_) cell->setSelected(cell->item().index == active);
}

void PosDashboardDesktopLayout::refreshTopBar(const PosDashboardState& state) {
    storeLabel_->setText(state.store.name);
    storeSelector_->setAccessibleName(state.store.name);
    storeArrow_->setVisible(state.stores.size() > 1);
    // minimumWidth() equals the width last given to setFixedWidth(), even if the layout hasn't run
    // since, so the menu must be fitted before this. A bar of 160 leaves 136 pixels for the name;
    // the tooltip has it in full.
    userName_->setText(
        userName_->fontMetrics().elidedText(state.userName, Qt::ElideRight, sideBar_->minimumWidth() - 24));
    userName_->setToolTip(state.userName);
    userMail_->setText(state.email);
    static_cast<Avatar*>(avatar_)->setName(state.userName);
    static_cast<Avatar*>(avatar_)->setImageUrl(state.headImg);
    // Both ends count as not syncing: 0 and 1 show the button, while 0.425 shows a ring with
    // "42%".
    const bool syncing = state.syncProgress > 0 && state.syncProgress < 1;
    // The ring's text is fixed when it is built, so each state replaces the ring instead of
    // updating it.
    delete syncRing_;
    syncRing_ = nullptr;
    syncButton_->setVisible(!syncing);
    if (syncing) {
        syncRing_ = new RingProgressWidget(state.syncProgress * 100, syncHolder_);
        syncHolder_->layout()->addWidget(syncRing_);
    }
}

// Runs for every new app state, not just for network changes, so it only sets values that can be
// set again without effect.
void PosDashboardDesktopLayout::onNetwork(bool network) {
    const auto s = pos_module::PosTexts::current();
    const QString status = network ? s.online() : s.offline();
    networkLabel_->setText(status);
    networkItem_->setAccessibleName(status);
    static_cast<core_module::AssetImage*>(networkIcon_)
        ->setColor(network ? std::nullopt : std::optional<QColor>(QColor::fromRgba(kDeskOfflineRed)));
}

void PosDashboardDesktopLayout::desktopLifecycleListener(bool active) {
    applicationActive_ = active;
    deskLog(QStringLiteral("desktop life cycle listener: ") +
            (active ? QStringLiteral("true") : QStringLiteral("false")));
}

// Does two separate things with a change: it tells the app bloc, whose stream brings the status
// back to onNetwork(), and it shows a card that closes after a time. Without an app bloc the card
// still appears.
void PosDashboardDesktopLayout::onConnectivityChanged(bool connected) {
    if (options_.appBloc && !options_.appBloc->isClosed())
        options_.appBloc->add(core_module::AppNetworkChanged{connected});
    // Closes an earlier card first, so that at most one is open when the network changes quickly.
    closeNetworkCard();
    auto* card = new NetworkListenerWidget(connected, {}, this);
    // The callback needs the card, so it is set after construction. The QPointer turns null if the
    // card is deleted, and the comparison keeps an old card from closing a newer one.
    card->closeButton()->setOnTap([this, card = QPointer<NetworkListenerWidget>(card)] {
        if (card && networkCard_ == card) closeNetworkCard();
    });
    auto* controller = new QVariantAnimation(this);
    controller->setDuration(250);
    controller->setStartValue(0.0);
    controller->setEndValue(1.0);
    auto* slide = new core_module::LRAnimation(card, controller, {200, 0}, {0, 0}, this);
    // The controller is a child of the layout; without this link every network change would leave
    // one behind until the layout itself is destroyed.
    connect(slide, &QObject::destroyed, controller, &QObject::deleteLater);
    networkCard_ = card;
    networkSlide_ = slide;
    placeNetworkCard();
    slide->show();
    slide->raise();
    controller->start();
    // The card is the timer's context, so nothing runs once it has been deleted. A card closed by
    // hand may still await deletion when the timer fires, hence the comparison.
    QTimer::singleShot(options_.networkCardDuration, card, [this, card] {
        if (networkCard_ == card) closeNetworkCard();
    });
}

void PosDashboardDesktopLayout::placeNetworkCard() {
    if (!networkCard_ || !networkSlide_) return;
    const QSize size = networkCard_->sizeHint();
    // No layout manages the card, so it is placed by hand at the top right: in a width of 1280, a
    // card 300 wide starts at 980. resizeEvent() calls this again to keep it at the edge.
    networkSlide_->setGeometry(width() - size.width(), 0, size.width(), size.height());
}

void PosDashboardDesktopLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNetworkCard();
}

void PosDashboardDesktopLayout::closeNetworkCard() {
    if (!networkCard_) return;
    QWidget* holder = networkSlide_ ? static_cast<QWidget*>(networkSlide_) : networkCard_;
    // Both members are cleared before the widget goes, so a second call returns at once and
    // placeNetworkCard() no longer touches it.
    networkCard_ = nullptr;
    networkSlide_ = nullptr;
    holder->hide();
    holder->deleteLater();  // its close icon may be the caller
}

// Gives the name of the active tab, such as "CashierTab", not its route. The result is empty
// without a router or with an index outside its tabs.
QString PosDashboardDesktopLayout::activeRouteName() const {
    if (!tabs_) return {};
    const int index = tabs_->activeIndex();
    if (index < 0 || index >= static_cast<int>(tabs_->tabs().size())) return {};
    return tabs_->tabs()[index].name;
}

// The bloc is told as well as the router, because rebuildTabs() takes its starting index from the
// bloc's state. Setting the router's index is what shows the page, through the listener added
// there.
void PosDashboardDesktopLayout::switchTab(int index) {
    if (options_.bloc && !options_.bloc->isClosed())
        options_.bloc->add(PosDashboardTabIndexChangedEvent{index});
    if (tabs_) tabs_->setActiveIndex(index);
    // after the stack has switched, so the name read there is the new tab's
    QTimer::singleShot(0, this, [this, index] { afterTabChange(index); });
}

// Keeps the cart hot keys registered just for the cashier tab, then announces the change to other
// modules. Coming back to the cashier tab is harmless if the keys are already there, as
// registration checks for that.
void PosDashboardDesktopLayout::afterTabChange(int index) {
    const QString name = activeRouteName();
    if (name == QLatin1String(kDeskCashierTab))
        registerCartHotKeys();
    else
        unregisterCartHotKeys();
    deskLog(QStringLiteral("切换tab: ") + name);
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{name.toStdString(), index});
}

// Switches to the first tab of that name; an unknown name, or a missing bloc, changes nothing.
void PosDashboardDesktopLayout::openTabByName(const QString& name) {
    if (!options_.bloc) return;
    for (const auto& item : options_.bloc->state().tabItems)
        if (item.name == name) return switchTab(item.index);
}

void PosDashboardDesktopLayout::openShiftHandover() {
    if (!options_.bloc) return;
    const auto& items = options_.bloc->state().tabItems;
    const auto found = std::find_if(items.begin(), items.end(), [](const PosDeskTabItem& item) {
        return item.route == QLatin1String(kDeskStoreOperationsRoute);
    });
    // Leaves before the slot below is written, so no request stays pending when the tab doesn't
    // exist.
    if (found == items.end()) return;
    // a store page built by this switch opens the tab from the slot, an existing one on the event
    pendingStoreOperationsItem() = StoreOperationsItem::shiftHandover;
    // The slot must be filled before this call, because a page shown for the first time is built
    // inside it.
    switchTab(found->index);
    QTimer::singleShot(0, this, [] { core_module::EventHub::fire(OpenShiftHandoverViewEvent{}); });
}

void PosDashboardDesktopLayout::onClickSyncData() {
    core_module::EventHub::fire(GetOnboardingProgressEvent{});
    if (options_.bloc && !options_.bloc->isClosed()) options_.bloc->add(PosDashboardSyncDataEvent{true});
}

void PosDashboardDesktopLayout::onClickOnBoarding() {
    if (!options_.bloc || options_.bloc->isClosed()) return;
    // Read before the event is added, since handling the event may already change the state.
    // Closing the panel ends after the event; opening it is also tracked and starts the onboarding
    // bloc.
    const bool opening = !options_.bloc->state().showOnboarding;
    options_.bloc->add(PosDashboardOnboardingEvent{});
    if (!opening) return;
    core_module::TrackingRepository::instance().trackScreen({QStringLiteral("OnboardingRoute")});
    if (options_.onboarding && !options_.onboarding->isClosed())
        options_.onboarding->add(OnboardingInitEvent{});
}

void PosDashboardDesktopLayout::onClickLogout() {
    if (!options_.navigator) return;
    // The dialog's callback holds the user service by its own copy and doesn't refer to the
    // layout, so it still works if the layout is gone by then.
    auto user = options_.user;
    auto shown = options_.navigator->showDialog([user] {
        return new LogoutDialog([user] {
            deskLog(QStringLiteral("退出登录"));
            // the next sign-in types the assistant's messages again
            OnboardingBloc::checkList().clear();
            if (!user) return;
            auto leaving = user->logoutCurrentUser();
            (void)leaving;
        });
    });
    (void)shown;
}

// Asks before switching, and picking the current store does nothing. Confirming only adds an
// event: the label and the tabs change when the bloc's new state reaches onState(). With no user
// service the current id is taken as 0.
void PosDashboardDesktopLayout::onSelectStore(const OpenStore& store) {
    const qint64 current = options_.user ? options_.user->openUser().storeId : 0;
    if (store.id == current || !options_.navigator) return;
    const auto s = pos_module::PosTexts::current();
    CustomCommonDialog::Params params{.title = s.information_t(),
                                      .content = s.tips_for_switching_stores(),
                                      .onConfirm =
                                          [bloc = std::weak_ptr<PosDashboardBloc>(options_.bloc), store] {
                                              if (auto b = bloc.lock(); b && !b->isClosed())
                                                  b->add(PosDashboardStoreChangedEvent{store});
                                          },
                                      .onCancel = [] {}};
    auto shown = options_.navigator->showDialog([params] { return new CustomCommonDialog(params); });
    (void)shown;
}

void PosDashboardDesktopLayout::sendCartKeyboardAction(CartKeyboardAction action) {
    if (options_.navigator && options_.navigator->router().canPop()) return;  // a page or dialog lies above
    // The cart's bloc is looked up at each key press instead of being kept, and the key is ignored
    // when there is none or it is closed.
    if (auto cart = DI::tryGet<CartListBloc>(); cart && !cart->isClosed())
        cart->add(CartListKeyboardActionEvent{action});
}

// One successful handle is enough to count as registered. If every key was refused, this stays
// false and the next registration tries again.
bool PosDashboardDesktopLayout::cartHotKeysRegistered() const {
    return std::any_of(cartKeys_.begin(), cartKeys_.end(),
                       [](const auto& handle) { return handle.has_value(); });
}

void PosDashboardDesktopLayout::registerCartHotKeys() {
    if (cartHotKeysRegistered()) return;  // a second registration would find its keys taken
    struct CartKey {
        QList<QKeySequence> keys;
        QString log;
        CartKeyboardAction action;
    };
    // Some actions have two sequences: plus shares a key with equals on many keyboards, so Ctrl
    // works there without Shift, and Return and Enter are different keys to Qt.
    const CartKey keys[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
         QStringLiteral("键盘点击 control + \"+\""),
         CartKeyboardAction::increaseQty},
        {{QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         QStringLiteral("键盘点击 control + \"-\" "),
         CartKeyboardAction::decreaseQty},
        {{QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         QStringLiteral("键盘点击 control + enter"),
         CartKeyboardAction::checkout},
        {{QKeySequence(Qt::CTRL | Qt::Key_D)},
         QStringLiteral("键盘点击 control + D"),
         CartKeyboardAction::deleteProduct},
    };
    std::vector<std::optional<int>> handles;
    // Log text and action are copied into each callback, because the keys array is gone when this
    // method returns.
    for (const auto& key : keys)
        handles.push_back(hotKeys_->registerKey(key.keys, [this, log = key.log, action = key.action] {
            deskLog(log);
            sendCartKeyboardAction(action);
        }));
    cartKeys_ = std::move(handles);
}

void PosDashboardDesktopLayout::unregisterCartHotKeys() {
    for (const auto& handle : cartKeys_)
        if (handle) hotKeys_->unregister(*handle);
    // Clearing the list makes cartHotKeysRegistered() false, which allows a new registration and
    // turns a second call here into a no-op.
    cartKeys_.clear();
}

void PosDashboardDesktopLayout::registerNavigationHotKeys() {
    std::vector<std::optional<int>> handles;
    handles.push_back(hotKeys_->registerKey({QKeySequence(Qt::Key_Escape)}, [this] {
        deskLog(QStringLiteral("键盘点击 esc"));
        if (options_.navigator) options_.navigator->popAny();
    }));
    handles.push_back(hotKeys_->registerKey({QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] {
        deskLog(QStringLiteral("键盘点击 control + P"));
        // The tab's name is read when the key is pressed, so listeners learn which tab is active
        // at that moment.
        core_module::EventHub::fire(PrintReceiptEvent{activeRouteName()});
    }));
    navigationKeys_ = std::move(handles);
}

void PosDashboardDesktopLayout::unregisterNavigationHotKeys() {
    for (const auto& handle : navigationKeys_)
        if (handle) hotKeys_->unregister(*handle);
    navigationKeys_.clear();
}

}  // namespace pos_module
