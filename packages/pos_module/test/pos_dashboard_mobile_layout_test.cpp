// The mobile home of the POS dashboard, offscreen in a narrow window and driven through the
// dashboard bloc: key figures, tiles by permission, the sync control, the pages the tiles open and
// the reload after them, the store switch, the back-press rule on a manual clock, the debug button
// by flavor, and the paused sync reaching a real sync thread's worker manager.
#include "pos_module/src/screen/dashboard/pos_dashboard_mobile_layout.h"

#include "config_module/src/config.h"
#include "config_module/src/flavor.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/app_lifecycle_listener.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/user_open_service_stub.h"
#include "service_module/src/user/open_user_permission.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/layout_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace pos_module {
namespace {

using core_module::DI;
using testing::spinUntil;
using testing::spinUntilQueueDrained;

// Ids 7 and 9 are what the store switch test compares. The session below is always built with Main
// as its current store, and since the test bloc withholds the switch, Main stays current even
// after a switch has been confirmed.
const OpenStore kMobileMain{7, QStringLiteral("Main")};
const OpenStore kMobileSide{9, QStringLiteral("Side")};

// Completes without suspending and reports no login method. It is a free function because the
// session stores its address.
QCoro::Task<std::optional<int>> mobileHomeLoginMethod() {
    co_return std::nullopt;
}

// A session made of constants, so the bloc can be built without the POS services. Its permission
// is a default-constructed one: the tests vary the tiles through the user stub's granted field,
// which reaches the layout by its options, not through this session.
PosDashboardSession mobileHomeSession(std::vector<OpenStore> stores) {
    PosDashboardSession session;
    session.store = kMobileMain;
    session.stores = std::move(stores);
    session.permission = [] { return service_module::OpenUserPermission{}; };
    session.loginMethod = &mobileHomeLoginMethod;
    session.headImg = [] { return QString(); };
    session.userName = [] { return QStringLiteral("Ana"); };
    session.mail = [] { return QString(); };
    session.phone = [] { return QString(); };
    return session;
}

// The real dashboard bloc; it keeps what the layout adds, and leaves the store switch and the
// manual sync, which need the whole POS session, to the tests that look at them.
class MobileHomeBloc : public PosDashboardBloc {
public:
    explicit MobileHomeBloc(std::vector<OpenStore> stores = {kMobileMain, kMobileSide})
        : PosDashboardBloc(mobileHomeSession(std::move(stores))) {}

    // Recording comes before the filter, so count() and all() also see the two withheld kinds. It
    // also comes before the move: push_back takes a copy, and the event is still whole when it is
    // handed to the base. Every other kind runs through the real bloc.
    void add(PosDashboardEvent event) override {
        added.push_back(event);
        if (std::holds_alternative<PosDashboardStoreChangedEvent>(event) ||
            std::holds_alternative<PosDashboardSyncDataEvent>(event))
            return;
        PosDashboardBloc::add(std::move(event));
    }
    // Puts a state straight into the bloc, with no event behind it. This is how a test shows
    // figures that nothing on this system would load.
    void show(PosDashboardState state) { emit(std::move(state)); }

    // Counts since the bloc was built, including what opening the layout added. Tests that look at
    // loads therefore take a count first and compare differences.
    template <class E>
    int count() const {
        int n = 0;
        for (const auto& event : added) n += std::holds_alternative<E>(event) ? 1 : 0;
        return n;
    }
    // Copies the matching events in the order they were added, so index 0 is the first one of that
    // kind.
    template <class E>
    std::vector<E> all() const {
        std::vector<E> found;
        for (const auto& event : added)
            if (const auto* e = std::get_if<E>(&event)) found.push_back(*e);
        return found;
    }

    std::vector<PosDashboardEvent> added;
};

service_module::OpenUserPermission mobileHomeGranted(const QStringList& codes) {
    return service_module::OpenUserPermission::fromCodes(codes);
}

// Nine codes that open ten tiles: posCashier_see alone opens both GoodsListRoute and
// SuspendOrderRoute.
const QStringList kMobileHomeAllCodes = {"posCashier_see",    "pos_member_view",  "posRefund_see",
                                         "ShiftHandover_see", "posOrders_see",    "transfer_see",
                                         "stock_see",         "OrderChannel_see", "posRedemption_see"};

// The store is taken by value, so the coroutine owns its copy and a test may change nextChoice
// afterwards. An empty optional stands for a sheet dismissed without a choice.
QCoro::Task<std::optional<OpenStore>> mobileHomeChosen(std::optional<OpenStore> store) {
    co_return store;
}

// The application router with a home page under everything and a stand-in page for each tile's
// route, so the layout's part is what is looked at.
class MobileHomeRouterBinding : public core_module::RouterBindingBase {
public:
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override {
        core_module::RouteDeclaration home;
        home.name = QStringLiteral("HomeRoute");
        home.path = QStringLiteral("/home");
        home.initial = true;
        home.builder = [](const core_module::PageRouteInfo&) { return new QLabel(QStringLiteral("home")); };
        core_module::RouteDeclaration account;
        account.name = QStringLiteral("AccountRoute");
        account.path = QStringLiteral("/account");
        account.builder = [](const core_module::PageRouteInfo&) {
            return new QLabel(QStringLiteral("account"));
        };
        // Both pages go in front of whatever was declared before, and the earlier declarations are
        // kept, so this binding can be combined with the POS one.
        previous.insert(previous.begin(), {home, account});
        return previous;
    }
};

PosRoutePages mobileHomeStandInPages() {
    PosRoutePages pages;
    // The builder captures the pointer, not the loop variable by reference. It points at a string
    // literal, which lives as long as the program, so the builder can run long after the loop has
    // ended.
    for (const char* name : {"GoodsListRoute", "SuspendOrderRoute", "MemberListRoute", "PosRefundSelectRoute",
                             "ShiftHandoverRoute", "PosOrderRoute", "ReceiptListRoute",
                             "InventoryReportRoute", "OrderVerificationRoute", "RedemptionRoute"})
        pages[QString::fromLatin1(name)] = [name](const core_module::PageRouteInfo& route) {
            auto* page = new QLabel(QString::fromLatin1(name));
            page->setObjectName(route.routeName());
            return page;
        };
    return pages;
}

class PosDashboardMobileLayoutTest : public ::testing::Test {
protected:
    // The money format is global to the process, so it is saved here and put back in TearDown, or
    // one test's separators would show up in the next. All tiles are granted by default; a test
    // that wants fewer sets user->granted before open().
    void SetUp() override {
        savedSymbol = config_module::Config::symbol();
        user->granted = mobileHomeGranted(kMobileHomeAllCodes);
    }
    void TearDown() override {
        // The layout goes first, while the bloc, navigator and view it was built with still exist.
        // The opened pages are popped next, down to the home at the bottom of the stack, and only
        // then is the view that shows them destroyed.
        layout.reset();
        // The navigator is made only in useRouter(), together with the router and the view, so
        // this one check covers all three.
        if (navigator) {
            while (router->stack().size() > 1) navigator->pop(std::nullopt, true);
            view.reset();
        }
        if (bloc) bloc->close();
        // Runs after every test, though only the store switch test registers carts. The manager
        // sits in the global container and would otherwise still be found by a later test.
        DI::unregister<CartDataManager>();
        config_module::Config::setSymbol(savedSymbol);
    }

    // The router with the pages that have bindings: none but home when standIns is false.
    void useRouter(bool standIns) {
        std::vector<std::shared_ptr<core_module::RouterBindingBase>> bindings;
        if (standIns) bindings.push_back(std::make_shared<POSRouterBinding>(mobileHomeStandInPages()));
        bindings.push_back(std::make_shared<MobileHomeRouterBinding>());
        router = std::make_shared<core_module::AppRouter>(std::move(bindings));
        // The view's error callback ignores what it is given; the tests judge a navigation by the
        // router's stack.
        view = std::make_unique<core_module::RouterView>(router, [](std::exception_ptr) {});
        (void)router->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        // open() copies this pointer into the layout's options, so useRouter() has to run before
        // open(). Tests that never call it give the layout a null navigator.
        navigator = std::make_shared<core_module::AppNavigator>(router);
    }
    // Builds a fresh bloc and layout. A test that opens a second time resets the layout and closes
    // the old bloc first, because the assignment here would drop that bloc without closing it.
    void open(std::vector<OpenStore> stores = {kMobileMain, kMobileSide}) {
        bloc = std::make_shared<MobileHomeBloc>(std::move(stores));
        ASSERT_TRUE(spinUntilQueueDrained());  // the bloc's own start is through
        PosDashboardMobileLayoutOptions options;
        options.bloc = bloc;
        options.navigator = navigator;
        options.user = user;
        // Reads nextChoice when the sheet is asked for, not when the layout is built, so a test
        // can set the answer after open(). The counter shows whether the layout asked at all.
        options.chooseStore = [this] {
            ++sheetsShown;
            return mobileHomeChosen(nextChoice);
        };
        // Time moves only when a test changes now, so the two-second rule is checked without
        // waiting.
        options.clock = [this] { return now; };
        options.toast = [this](const QString& text) { toasts << text; };
        layout = std::make_unique<PosDashboardMobileLayout>(std::move(options));
        layout->resize(400, 860);
        layout->show();
    }
    // Tiles are found by object name, which is the name of the route they open. The result is null
    // when the permission for the tile is missing.
    zu_devora_zar::SingleGestureDetector* tile(const QString& route) const {
        return layout->findChild<zu_devora_zar::SingleGestureDetector*>(route);
    }
    // A missing panel counts as one without tiles, so the result can be compared directly with an
    // empty expected list. The comparison is by order too, not only by content.
    static QStringList tileNames(QWidget* panel) {
        QStringList names;
        if (!panel) return names;
        for (auto* tile : panel->findChildren<zu_devora_zar::SingleGestureDetector*>())
            names << tile->objectName();
        return names;
    }
    // Sent directly to the layout, so it does not depend on which widget has the focus. sendEvent
    // is synchronous and does not take ownership, which is why the event can live on the stack.
    void pressBack() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
        QCoreApplication::sendEvent(layout.get(), &press);
    }
    core_module::DialogRoute* shownDialog() const {
        // A closed dialog waiting in deleteLater would still be found among the children. The
        // pending deletions are carried out first, and a dialog already popped but not yet deleted
        // is skipped below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The search starts at the window and not at the layout, so a dialog placed beside the
        // layout is found as well.
        for (auto* dialog : layout->window()->findChildren<core_module::DialogRoute*>())
            if (!dialog->isPopped()) return dialog;
        return nullptr;
    }
    // Waits for a dialog, clicks the button with this object name and waits until the dialog is
    // gone. A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void answerDialog(const char* button) {
        core_module::DialogRoute* dialog = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (dialog = shownDialog()) != nullptr; }));
        auto* control = dialog->content()->findChild<QWidget*>(QString::fromLatin1(button));
        ASSERT_NE(control, nullptr);
        const QPoint centre = control->rect().center();
        // QTest delivers the click to the widget it is given and does not look for a child under
        // the point. The child at the centre is therefore aimed at, with the point mapped to its
        // coordinates; where there is no child, the control itself is clicked.
        QWidget* target = control->childAt(centre) ? control->childAt(centre) : control;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(control, centre));
        ASSERT_TRUE(spinUntil([&] { return shownDialog() == nullptr; }));
    }
    // Puts a cart manager for the Main store in the container, with one suspended cart or none.
    // The store switch test calls it after open(), so the layout has to look the manager up at the
    // time of the switch.
    void registerCarts(bool suspended) {
        auto carts = std::make_shared<CartDataManager>(kMobileMain.id, 88, data_module::localNow(),
                                                       data_module::CartLocalRepository(),
                                                       std::chrono::milliseconds(0));
        if (suspended) carts->suspendAndCreateCart();
        DI::registerSingleton<CartDataManager>(std::move(carts));
    }

    config_module::SymbolConfig savedSymbol;
    std::shared_ptr<testing::UserOpenServiceStub> user = std::make_shared<testing::UserOpenServiceStub>();
    std::shared_ptr<core_module::AppRouter> router;
    std::unique_ptr<core_module::RouterView> view;
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::shared_ptr<MobileHomeBloc> bloc;
    std::unique_ptr<PosDashboardMobileLayout> layout;
    int sheetsShown = 0;
    std::optional<OpenStore> nextChoice;
    // The starting value has no meaning of its own; only the distance between two presses counts.
    std::chrono::milliseconds now{100000};
    QStringList toasts;
};

TEST_F(PosDashboardMobileLayoutTest, KeyFiguresAreWholeCountsAndTheAmountInTheCompanysMoneyFormat) {
    config_module::SymbolConfig symbol;
    symbol.groupSep = QStringLiteral(".");
    symbol.decimalSep = QStringLiteral(",");
    symbol.decimalDigits = 3;
    // Set before open(), because the zero amount checked right after it must already be in this
    // format: three decimals after a comma give 0,000.
    config_module::Config::setSymbol(symbol);
    open();
    // nothing fills the figures on this system: the cards show an absent record
    EXPECT_EQ(layout->shownFigures(), (PosHomeFigures{QStringLiteral("0"), QStringLiteral("0,000"),
                                                      QStringLiteral("0"), QStringLiteral("0")}));

    struct Case {
        const char* name;
        PosHomeStatEntity stat;
        PosHomeFigures shown;
    };
    // With three decimals 12345.5 is padded to 12345,500 and grouped to 12.345,500, while 0.0005
    // is rounded up to 0,001 rather than cut to zero. Counts behave differently: 7.0 is cut to 7,
    // and both an empty text and one that is no number become 0.
    const Case cases[] = {
        {"whole figures",
         {QStringLiteral("12"), QStringLiteral("12345.5"), QStringLiteral("4"), QStringLiteral("3")},
         {QStringLiteral("12"), QStringLiteral("12.345,500"), QStringLiteral("4"), QStringLiteral("3")}},
        {"counts cut to whole numbers, missing ones 0",
         {QStringLiteral("7.0"), QStringLiteral("0.0005"), QString(), QStringLiteral("x")},
         {QStringLiteral("7"), QStringLiteral("0,001"), QStringLiteral("0"), QStringLiteral("0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the current state with only the figures replaced, so the rest of the home is
        // left as it was.
        auto state = bloc->state();
        state.statData = c.stat;
        bloc->show(state);
        EXPECT_TRUE(spinUntil([&] { return layout->shownFigures() == c.shown; }))
            << layout->shownFigures().totalAmount.toStdString();
    }
}

TEST_F(PosDashboardMobileLayoutTest, TheDailyReportLoadsAgainEachTimeTheNarrowHomeShows) {
    open();
    // Opening may load more than once, so only a lower bound is checked here, and this count is
    // the base for the exact steps below.
    const int atOpen = bloc->count<PosDashboardStatEvent>();
    EXPECT_GE(atOpen, 1);
    // the day's sales were made on the wide layout; the window narrows and the home shows again
    for (int shown = 1; shown <= 2; ++shown) {
        layout->hide();
        layout->show();
        // Checked without turning the event loop: the load must be added while show() runs,
        // exactly one for each showing.
        EXPECT_EQ(bloc->count<PosDashboardStatEvent>(), atOpen + shown);
    }
}

TEST_F(PosDashboardMobileLayoutTest, TheTilesFollowThePermissions) {
    struct Case {
        const char* name;
        QStringList codes;
        QStringList quick;
        QStringList main;
    };
    // The last case uses a code that opens no tile instead of an empty list, so a user who has
    // some permission still gets the no-permission view when none of it concerns the home.
    const Case cases[] = {
        {"every action",
         kMobileHomeAllCodes,
         {"GoodsListRoute", "SuspendOrderRoute", "MemberListRoute", "PosRefundSelectRoute"},
         {"ShiftHandoverRoute", "PosOrderRoute", "ReceiptListRoute", "InventoryReportRoute",
          "OrderVerificationRoute", "RedemptionRoute"}},
        {"only transfer_see", {"transfer_see"}, {}, {"ReceiptListRoute"}},
        {"the cashier alone opens two tiles",
         {"posCashier_see"},
         {"GoodsListRoute", "SuspendOrderRoute"},
         {}},
        {"no action", {"sellInv_add"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user->granted = mobileHomeGranted(c.codes);
        // The same expected lists are checked twice, here on the plain function that maps
        // permissions to routes and below on the widgets built from it. A failure in only the
        // second points at the layout.
        const PosHomeTiles tiles = posHomeTiles(user->granted);
        EXPECT_EQ(tiles.quickActions, c.quick);
        EXPECT_EQ(tiles.mainActions, c.main);

        // The permissions are set before the layout is rebuilt, and the old layout goes before its
        // bloc is closed. On the first pass there is neither, hence the check on the bloc.
        layout.reset();
        if (bloc) bloc->close();
        open();
        // A group without tiles has no panel at all, not an empty one; the transfer_see case has
        // only the main panel.
        EXPECT_EQ(layout->quickActionsPanel() != nullptr, !c.quick.isEmpty());
        EXPECT_EQ(layout->mainActionsPanel() != nullptr, !c.main.isEmpty());
        EXPECT_EQ(tileNames(layout->quickActionsPanel()), c.quick);
        EXPECT_EQ(tileNames(layout->mainActionsPanel()), c.main);
        const bool none = c.quick.isEmpty() && c.main.isEmpty();
        // Stops the test on a mismatch, because the view is dereferenced below when no tile is
        // expected.
        ASSERT_EQ(layout->noPermissionView() != nullptr, none);
        // the header and the figures stay
        EXPECT_EQ(layout->shownFigures().orderNums, QStringLiteral("0"));
        EXPECT_EQ(layout->storeName()->text(), QStringLiteral("Main"));
        if (!none) continue;
        QStringList texts;
        for (auto* label : layout->noPermissionView()->findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Information")));
        EXPECT_TRUE(texts.contains(QStringLiteral(
            "You do not have the permission to access this function. Please contact your administrator.")));
    }
    // with the labels the user reads
    user->granted = mobileHomeGranted(kMobileHomeAllCodes);
    // The last case left a home without tiles, so it is built again with all codes before the
    // names are read.
    layout.reset();
    bloc->close();
    open();
    EXPECT_EQ(tile("ReceiptListRoute")->accessibleName(), QStringLiteral("Product Receive"));
    EXPECT_EQ(tile("GoodsListRoute")->accessibleName(), QStringLiteral("Cashier"));
}

TEST_F(PosDashboardMobileLayoutTest, TheRingShowsFromZeroUpToButNotIncludingOne) {
    open();
    struct Case {
        double progress;
        const char* ring;  // null: the cloud icon
    };
    // The percentage is cut, not rounded: 0.999 gives 99%, so the ring never claims 100% while the
    // sync is running. A negative value brings back the cloud just as 1.0 does, and the final 0.0
    // checks that the ring can return after that.
    const Case cases[] = {{0.0, "0%"},    {0.5, "50%"},    {0.999, "99%"},
                          {1.0, nullptr}, {-0.1, nullptr}, {0.0, "0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        bloc->add(PosDashboardSyncProgressEvent{c.progress});
        // Going from 0.0 to 0.5 the ring is already there and this wait ends at once. That is why
        // the percentage has a wait of its own below.
        ASSERT_TRUE(spinUntil([&] { return (layout->syncRing() != nullptr) == (c.ring != nullptr); }));
        if (c.ring) {
            EXPECT_TRUE(
                spinUntil([&] { return layout->syncRing()->accessibleName() == QLatin1String(c.ring); }));
            EXPECT_FALSE(layout->syncButton()->isVisible());
        } else {
            EXPECT_TRUE(layout->syncButton()->isVisible());
        }
    }
    // the cloud starts a sync by the user
    static_cast<zu_devora_zar::SingleGestureDetector*>(layout->syncButton())->tap();
    // The test bloc records the request without running it, so no sync is started here.
    ASSERT_EQ(bloc->count<PosDashboardSyncDataEvent>(), 1);
    EXPECT_TRUE(bloc->all<PosDashboardSyncDataEvent>()[0].byUser);
}

TEST_F(PosDashboardMobileLayoutTest, ClosingTheMarkedPagesReloadsTheFiguresAndTheOthersDoNot) {
    useRouter(true);
    open();
    struct Case {
        const char* route;
        bool reload;
    };
    const Case cases[] = {
        {"GoodsListRoute", true},       {"SuspendOrderRoute", true},    {"MemberListRoute", true},
        {"PosRefundSelectRoute", true}, {"ShiftHandoverRoute", false},  {"PosOrderRoute", true},
        {"ReceiptListRoute", false},    {"InventoryReportRoute", true}, {"OrderVerificationRoute", false},
        {"RedemptionRoute", false},
    };
    // Filled while each page is open, since the arguments belong to the page on top of the stack.
    // A page opened without arguments is stored as an empty string.
    QMap<QString, QString> argsOf;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Taken anew for each route, as the pages closed before have already added loads.
        const int before = bloc->count<PosDashboardStatEvent>();
        ASSERT_NE(tile(c.route), nullptr);
        ASSERT_TRUE(tile(c.route)->tap());
        ASSERT_TRUE(spinUntil([&] { return router->top()->settings().name == QLatin1String(c.route); }));
        const auto& args = router->top()->page()->args();
        argsOf[QString::fromLatin1(c.route)] = args ? args->className() : QString();
        spinUntilQueueDrained();
        EXPECT_EQ(bloc->count<PosDashboardStatEvent>(), before);  // only once the page is closed
        navigator->pop(std::nullopt, true);
        if (c.reload) {
            EXPECT_TRUE(spinUntil([&] { return bloc->count<PosDashboardStatEvent>() == before + 1; }));
        }
        // The wait above ends with the first reload. The queue is drained and the count taken
        // again to catch a second one, or one from a page that should cause none.
        ASSERT_TRUE(spinUntilQueueDrained());
        EXPECT_EQ(bloc->count<PosDashboardStatEvent>(), before + (c.reload ? 1 : 0));
    }
    // the account icon opens the account page, whose closing reloads nothing
    const int before = bloc->count<PosDashboardStatEvent>();
    // The account icon is no permission tile: it is found by its own object name and leads to a
    // route of the test's own binding.
    ASSERT_TRUE(layout->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("account"))->tap());
    ASSERT_TRUE(spinUntil([&] { return router->top()->settings().name == QLatin1String("AccountRoute"); }));
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(spinUntilQueueDrained());
    EXPECT_EQ(bloc->count<PosDashboardStatEvent>(), before);

    // the arguments the table gives the pages
    EXPECT_EQ(argsOf.value(QStringLiteral("MemberListRoute")), QStringLiteral("MemberListRouteArgs"));
    EXPECT_EQ(argsOf.value(QStringLiteral("ShiftHandoverRoute")), QStringLiteral("ShiftHandoverRouteArgs"));
    EXPECT_EQ(argsOf.value(QStringLiteral("OrderVerificationRoute")),
              QStringLiteral("OrderVerificationRouteArgs"));
    EXPECT_EQ(argsOf.value(QStringLiteral("RedemptionRoute")), QStringLiteral("RedemptionRouteArgs"));
    // The fallback "?" separates two cases: an empty string means the page was opened without
    // arguments, while "?" would mean the route was never recorded.
    EXPECT_EQ(argsOf.value(QStringLiteral("GoodsListRoute"), QStringLiteral("?")), QString());
}

TEST_F(PosDashboardMobileLayoutTest, ATileWhosePageIsNotThereYetOpensNothing) {
    useRouter(false);
    open();
    const int atOpen = bloc->count<PosDashboardStatEvent>();  // the home's own load as it shows
    // The tap itself is still accepted and returns true; what must not happen is a second entry on
    // the stack or a reload for a page that never opened.
    ASSERT_TRUE(tile("PosOrderRoute")->tap());
    ASSERT_TRUE(spinUntilQueueDrained());
    EXPECT_EQ(router->stack().size(), 1u);
    EXPECT_EQ(bloc->count<PosDashboardStatEvent>(), atOpen);
}

TEST_F(PosDashboardMobileLayoutTest, TheStoreSwitchAsksFirstOnlyWithSuspendedCarts) {
    // one store: no arrow, and a tap does nothing
    open({kMobileMain});
    EXPECT_FALSE(layout->storeArrow()->isVisible());
    // A choice is prepared on purpose: if the sheet were asked for in spite of the single store,
    // it would return Side and the switch would show in the counts.
    nextChoice = kMobileSide;
    layout->selectStore();
    ASSERT_TRUE(spinUntilQueueDrained());
    EXPECT_EQ(sheetsShown, 0);
    EXPECT_EQ(bloc->count<PosDashboardStoreChangedEvent>(), 0);
    layout.reset();
    bloc->close();

    open();
    EXPECT_TRUE(layout->storeArrow()->isVisible());
    // a dismissed sheet changes nothing
    nextChoice.reset();
    ASSERT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(layout->storeSwitch())->tap());
    ASSERT_TRUE(spinUntilQueueDrained());
    EXPECT_EQ(sheetsShown, 1);
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(bloc->count<PosDashboardStoreChangedEvent>(), 0);

    // suspended carts: declining changes nothing, confirming switches
    registerCarts(true);
    nextChoice = kMobileSide;
    layout->selectStore();
    ASSERT_NO_FATAL_FAILURE(answerDialog("cancel"));
    ASSERT_TRUE(spinUntilQueueDrained());
    EXPECT_EQ(bloc->count<PosDashboardStoreChangedEvent>(), 0);
    layout->selectStore();
    ASSERT_NO_FATAL_FAILURE(answerDialog("confirm"));
    ASSERT_TRUE(spinUntil([&] { return bloc->count<PosDashboardStoreChangedEvent>() == 1; }));
    EXPECT_EQ(bloc->all<PosDashboardStoreChangedEvent>()[0].store.id, kMobileSide.id);

    // none suspended: at once, even to the store already current
    DI::unregister<CartDataManager>();
    registerCarts(false);
    nextChoice = kMobileMain;
    layout->selectStore();
    ASSERT_TRUE(spinUntil([&] { return bloc->count<PosDashboardStoreChangedEvent>() == 2; }));
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(bloc->all<PosDashboardStoreChangedEvent>()[1].store.id, kMobileMain.id);
    // The four sheets are the dismissed one, the declined one, the confirmed one and the direct
    // switch. The question about suspended carts therefore comes after the choice of a store, not
    // in its place.
    EXPECT_EQ(sheetsShown, 4);
}

TEST_F(PosDashboardMobileLayoutTest, TwoBackPressesWithinTwoSecondsEndTheApplication) {
    // The listener holds a reference to this local, so the subscription is cancelled before the
    // test ends.
    int exits = 0;
    auto subscription = core_module::EventHub::on<core_module::ExitAppEvent>().listen(
        [&](const core_module::ExitAppEvent&) { ++exits; });
    open();
    const QString toast = QStringLiteral("Press the back button again to exit the app.");
    pressBack();
    // The clock starts at 100000. The second press at 102500 is 2500 ms after the first, too late,
    // so it shows the toast again and counts as a new first press. The third at 104000 is 1500 ms
    // after that one and ends the application without another toast.
    now += std::chrono::milliseconds(2500);
    pressBack();
    EXPECT_EQ(toasts, (QStringList{toast, toast}));
    // a pop the router did itself is not a press
    layout->onPopInvoked(true);
    now += std::chrono::milliseconds(1500);
    pressBack();
    ASSERT_TRUE(spinUntil([&] { return exits == 1; }));
    EXPECT_EQ(toasts.size(), 2);
    subscription.cancel();
}

// At the narrowest window a finger hits each of the home's controls and a reader tells them apart.
TEST_F(PosDashboardMobileLayoutTest, AtTheNarrowestWidthEveryControlIsNamedApartAndAFingerWide) {
    // Called before open(), so it is in place when the home's controls are created.
    core_module::installAccessibleControls();
    open();
    layout->resize(420, 860);
    ASSERT_TRUE(spinPastQueued());
    // Both audits return a list of findings. Joined into one text and compared with an empty one,
    // a failure prints the findings themselves instead of a count.
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(*layout).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(*layout, core_module::kMinTouchTarget)
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
}

TEST_F(PosDashboardMobileLayoutTest, TheDebugButtonShowsInEveryFlavorButProd) {
    // The flavor is global to the process; it is put back at the end so later tests see the one
    // they started with.
    const auto saved = config_module::F::appFlavor();
    for (const auto flavor :
         {config_module::Flavor::dev, config_module::Flavor::uat, config_module::Flavor::prod}) {
        SCOPED_TRACE(config_module::name(flavor).toStdString());
        // Set before open(), since the layout is built anew for each flavor and the button is
        // either created with it or absent.
        config_module::F::setAppFlavor(flavor);
        layout.reset();
        if (bloc) bloc->close();
        open();
        EXPECT_EQ(layout->debugButton() != nullptr, flavor != config_module::Flavor::prod);
        if (layout->debugButton()) {
            EXPECT_EQ(layout->debugButton()->text(), QStringLiteral("debug"));
            // Positions are final only once the layout has settled; before that the check for
            // covered controls would compare provisional geometry.
            ASSERT_TRUE(pavu_test::settleLayout(*layout));
            // below the home, never over a tile or the header's controls
            EXPECT_EQ(pavu_test::controlsCoveredBy(*layout, *layout->debugButton()).join('\n').toStdString(),
                      "");
        }
    }
    config_module::F::setAppFlavor(saved);
}

TEST_F(PosDashboardMobileLayoutTest, TheHeaderPictureFollowsTheThemeColour) {
    const auto& bases = core_module::R::baseThemeColors();
    // Stops here if there are fewer than three themes, as the lines below index up to 2.
    ASSERT_GE(bases.size(), 3u);
    EXPECT_EQ(posHomeHeaderPicture(bases[0]->theme), QStringLiteral("images/pos_home_bg.png"));
    EXPECT_EQ(posHomeHeaderPicture(bases[1]->theme), QStringLiteral("images/pos_home_bg2.png"));
    EXPECT_EQ(posHomeHeaderPicture(bases[2]->theme), QStringLiteral("images/pos_home_bg3.png"));
    // A colour that is none of the base themes falls back to the third picture.
    EXPECT_EQ(posHomeHeaderPicture(QColor(Qt::blue)), QStringLiteral("images/pos_home_bg3.png"));
    open();  // the default scheme is the first
    EXPECT_EQ(layout->headerPicture(), QStringLiteral("images/pos_home_bg.png"));
}

// No window is shown here: the application's own state must not move while the listener is driven.
TEST(PosDashboardMobileLifecycleTest, PauseAndResumeReachTheSyncThreadsWorkerManager) {
    QTemporaryDir dir;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // Set before the worker starts, so data kept under the user's data directory goes to the
    // temporary one, which is removed when dir goes out of scope.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    data_module::initDataJsonConvert();
    // made on the sync thread, where the pause and resume handlers look for it
    auto manager = std::make_shared<std::weak_ptr<data_module::WorkerManager>>();
    data_module::SyncWorker worker{data_module::SyncWorkerOptions{
        .syncHandlers = &data_module::syncMessageHandlers, .afterSyncStart = [manager] {
            auto made = data_module::WorkerManager::create(
                {}, std::vector<std::shared_ptr<data_module::AbsWorker>>{});
            *manager = made;
            DI::registerSingleton<data_module::WorkerManager>(made);
        }}};
    pavu_test::await(worker.start());
    // The worker lives on this stack frame, so the shared pointer gets a deleter that does
    // nothing. In return the registration has to be removed before the worker goes out of scope,
    // as is done at the end.
    DI::registerSingleton<data_module::AbsSyncWorker>(
        std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    // Serves as a barrier: the pause and resume messages go to another thread, and the status is
    // read only after a later message has been answered.
    const auto roundTrip = [&] {
        const auto answer = pavu_test::await(worker.sendMessage<bool>(data_module::GetWorkManagerWorking{}));
        ASSERT_TRUE(answer.isRight());
        EXPECT_TRUE(answer.right().value_or(false));
    };
    {
        // The inner block destroys the layout and its listener before the worker is stopped, so no
        // state change can be sent to a stopped thread.
        auto bloc = std::make_shared<MobileHomeBloc>();
        PosDashboardMobileLayout layout({.bloc = bloc});
        auto* listener = layout.lifeCycleListener();
        ASSERT_NE(listener, nullptr);
        roundTrip();
        // Checked before the first status(), because lock() on an expired pointer gives null and
        // the call through it would be invalid.
        ASSERT_FALSE(manager->expired());
        const auto status = [&] { return manager->lock()->status(); };
        ASSERT_EQ(status(), data_module::WorkerStatus::init);

        // the way down to hidden (inactive, hidden) changes nothing
        listener->handleStateChange(core_module::AppLifecycleState::hidden);
        roundTrip();
        EXPECT_EQ(status(), data_module::WorkerStatus::init);
        EXPECT_FALSE(manager->lock()->hasIdleTimer());

        // Pausing moves the status from init to parse, and no idle timer may be running while the
        // application is in the background.
        listener->handleStateChange(core_module::AppLifecycleState::paused);
        roundTrip();
        EXPECT_EQ(status(), data_module::WorkerStatus::parse);
        EXPECT_FALSE(manager->lock()->hasIdleTimer());

        listener->handleStateChange(core_module::AppLifecycleState::resumed);
        roundTrip();
        EXPECT_EQ(status(), data_module::WorkerStatus::running);
        EXPECT_TRUE(manager->lock()->hasIdleTimer());  // armed again
        bloc->close();
    }
    // Awaited while the sync thread can still answer, so it comes before stop().
    pavu_test::await(worker.sendMessage<bool>(data_module::StopSchedulingSyncDataMessage{}));
    DI::unregister<data_module::AbsSyncWorker>();
    worker.stop();
    // qgetenv returns an empty array both for an unset variable and for an empty one, so both are
    // restored as unset.
    if (savedDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedDataHome);
}

TEST_F(PosDashboardMobileLayoutTest, TheHomeDrawsInTheThemeFontWithFramedControls) {
    // Made before open(), so the home is built with the application theme in force, and kept until
    // the end of the test because the audit reads the finished widgets.
    const pavu_test::ApplicationThemeScope theme;
    user->granted = mobileHomeGranted(kMobileHomeAllCodes);
    open();
    ASSERT_TRUE(spinUntilQueueDrained());
    // The report is a text of findings; an empty one means that the audit found nothing to object
    // to.
    EXPECT_EQ(pavu_test::designSystemReport(*layout), "");
}

}  // namespace
}  // namespace pos_module
