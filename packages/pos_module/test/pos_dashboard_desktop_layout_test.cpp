// The desktop dashboard under the offscreen platform, driven through its bloc, real key events,
// the root navigator over a shown window and a connection checker with a scripted lookup.
#include "pos_module/src/screen/dashboard/pos_dashboard_desktop_layout.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/ui/animation/lr_animation.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/dashboard/hot_key_service.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_controls.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/onboarding/onboarding_page.h"
#include "pos_module/src/screen/onboarding/onboarding_steps_page.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "pos_module/src/ui/dialog/logout_dialog.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "service_module/src/pos/pos_events.h"
#include "service_module/src/user/open_user_permission_codes.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using core_module::DI;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// The session, the stub user and the expected log text of a store switch share these ids: the
// store test looks for "from: 41 , to: 42", so a new number here needs the same change in that
// text.
constexpr qint64 kPdlStoreA = 41;
constexpr qint64 kPdlStoreB = 42;

// Expands the permission list once with PDL_GRANT, so an entry called name becomes the statement
// all.name = true. A permission added to the list is granted here without an edit, which keeps the
// full menu test honest about new entries. The code argument is part of the list's form and is not
// used.
service_module::OpenUserPermission pdlEveryPermission() {
    service_module::OpenUserPermission all;
#define PDL_GRANT(name, code) all.name = true;
    SERVICE_MODULE_OPEN_USER_PERMISSIONS(PDL_GRANT)
#undef PDL_GRANT
    return all;
}

// Stands in for the signed-in user's service and remembers what the dashboard asked of it.
// openUser() and switchStore() work on the same storeId, so a switch shows in the next openUser()
// call.
class PdlUser : public testing::UserOpenServiceStub {
public:
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.storeId = storeId;
        return user;
    }
    // Counts calls and completes without suspending, so a test can tell one sign-out from two.
    QCoro::Task<> logoutCurrentUser() override {
        ++logouts;
        co_return;
    }
    // Keeps the id and drops the name; the store label's text therefore has to come from the
    // session's store list or from the store passed to the layout, not from this stub.
    QCoro::Task<> switchStore(service_module::OpenStore store) override {
        storeId = store.id;
        co_return;
    }
    qint64 storeId = kPdlStoreA;
    int logouts = 0;
};

// Records what reaches the cart; only the keyboard action itself is handled.
class PdlCartBloc : public CartListBloc {
public:
    using CartListBloc::CartListBloc;
    // The two forwarded events run the real bloc logic. What that logic adds in turn comes back
    // through this virtual method and stops in seen, so an edit, delete or checkout is recorded
    // but never applied. That is why a line keeps its quantity from one key press to the next.
    void add(CartListEvent event) override {
        if (std::holds_alternative<CartListKeyboardActionEvent>(event) ||
            std::holds_alternative<CartListInitialEvent>(event)) {
            CartListBloc::add(std::move(event));
            return;
        }
        seen.push_back(std::move(event));
    }
    std::vector<CartListEvent> seen;
};

// Works the button through its gesture detector instead of a mouse event, so position and overlap
// play no part. The cast is unchecked: the widget has to be a ButtonBox. The assertion leaves this
// helper alone on null, and the calling test runs on.
void pdlTap(QWidget* button) {
    ASSERT_TRUE(button);
    static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap();
}

// Gives an empty string while no toast exists, which lets spinUntil poll it. A toast may be a
// label itself or a container; for a container the texts of its labels are joined with nothing
// between them.
QString pdlToastText() {
    auto* toast = core_module::detail::currentToast();
    if (!toast) return {};
    if (auto* self = qobject_cast<QLabel*>(toast)) return self->text();
    QStringList texts;
    for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
    return texts.join(QString());
}

// Owns the window, the services and the recorders that the tests share. A test first sets what the
// layout is to receive, such as useCart() or the onboarding bloc, then calls makeLayout(), which
// copies those pointers into the options; setting onboarding later would not reach the layout.
class PosDashboardDesktopLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so the English texts are loaded once per process and not again for later tests.
        // A test that loads another language has to put English back itself.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The recording sink is the logger's sole output, and logged() counts its records. It is
        // registered ahead of the blocs and the layout so that their first lines are captured too.
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        // The layout later takes its size from this window, and the visibility checks need a
        // window that is really shown.
        window.resize(1440, 900);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PosDashboardRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        // The current toast is global, so one left by an earlier test would be read as this test's
        // result. Deleting null does nothing.
        delete core_module::detail::currentToast();
        // These listeners capture the fixture, and the hub outlives it, so the subscriptions are
        // kept in members and cancelled in TearDown.
        tabEvents = core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
            [this](const core_module::AppTabDidChangedEvent& event) { tabChanges.push_back(event); });
        printEvents = core_module::EventHub::on<PrintReceiptEvent>().listen(
            [this](const PrintReceiptEvent& event) { prints.push_back(event.name); });
        // Both handlers write to one list, so a test can check the order of different events and
        // not just that they came.
        busEvents.push_back(core_module::EventHub::on<GetOnboardingProgressEvent>().listen(
            [this](const GetOnboardingProgressEvent&) { busOrder.push_back("GetOnboardingProgressEvent"); }));
        busEvents.push_back(core_module::EventHub::on<OpenShiftHandoverViewEvent>().listen(
            [this](const OpenShiftHandoverViewEvent&) { busOrder.push_back("OpenShiftHandoverViewEvent"); }));
    }
    void TearDown() override {
        // The layout goes first, while the blocs, the navigator and the connection checker it was
        // given still exist. It is a child of the window; deleting it here also takes it off the
        // window's child list, so the window does not delete it again.
        delete layout;
        tabEvents.cancel();
        printEvents.cancel();
        for (auto& sub : busEvents) sub.cancel();
        // The bloc, the onboarding bloc and the cart exist only in tests that made them, hence the
        // checks; appBloc is made with the fixture.
        if (bloc) bloc->close();
        if (onboarding) onboarding->close();
        appBloc->close();
        if (cart) cart->close();
        // The cart bloc is registered by useCart() alone. Left in the container, it would be found
        // by the next test's layout.
        if (DI::isRegistered<CartListBloc>()) DI::unregister<CartListBloc>();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<zq_logger_kit::AppLogger>();
    }

    // Builds the bloc and the layout for a user with the given permission and returns once the
    // tabs exist. An assertion that fails in here ends this method but not the test that called
    // it.
    void makeLayout(service_module::OpenUserPermission permission) {
        // The stub and the session get the same value, so whichever of them is asked gives the
        // same answer.
        user->granted = permission;
        PosDashboardSession session;
        session.store = {kPdlStoreA, QStringLiteral("Main Street")};
        session.stores = {{kPdlStoreA, QStringLiteral("Main Street")},
                          {kPdlStoreB, QStringLiteral("Harbour")}};
        session.permission = [permission] { return permission; };
        session.userName = [] { return QStringLiteral("Ana Cashier"); };
        session.mail = [] { return QStringLiteral("ana@example.com"); };
        session.headImg = [] { return QString(); };
        session.phone = [] { return QString(); };
        session.loginMethod = []() -> QCoro::Task<std::optional<int>> { co_return 1; };
        session.user = user;
        bloc = std::make_shared<PosDashboardBloc>(std::move(session));
        PosDashboardDesktopLayoutOptions options;
        options.bloc = bloc;
        options.onboarding = onboarding;
        options.navigator = navigator;
        options.appBloc = appBloc;
        options.user = user;
        // A plain pointer to a fixture member. It stays valid for the layout's whole life because
        // TearDown deletes the layout before the members go.
        options.connection = &connection;
        // Short enough for the network test to wait until a card closes by itself.
        options.networkCardDuration = std::chrono::milliseconds(150);
        // Replaces the real tab pages with labels. The object name carries the tab's name, so a
        // test can tell which page is active, and pagesMade shows when a page is built and when an
        // existing one is reused.
        options.tabPage = [this](const PosDeskTabItem& item) {
            ++pagesMade;
            auto* page = new QLabel(item.title);
            page->setObjectName(item.name);
            return page;
        };
        layout = new PosDashboardDesktopLayout(std::move(options), &window);
        layout->setGeometry(window.rect());
        layout->show();
        // The tab items come with a bloc state and the router is built from them afterwards, so
        // neither is there right after construction. Tests use tabsRouter() without a null check
        // and rely on this wait.
        ASSERT_TRUE(spinUntil([&] { return !bloc->state().tabItems.empty() && layout->tabsRouter(); }));
        ASSERT_TRUE(spinPastQueued());  // the states emitted so far have reached the layout
    }
    std::vector<QString> menuTitles() const {
        std::vector<QString> titles;
        for (auto* cell : layout->menuCells()) titles.push_back(cell->item().title);
        return titles;
    }
    // Null when no cell has that name, as for a tab the user's permission hides.
    TWMenuCell* menuCell(const QString& name) const {
        for (auto* cell : layout->menuCells())
            if (cell->item().name == name) return cell;
        return nullptr;
    }
    // Compares whole messages, so spaces and quotes count: the line for the minus key, for one,
    // ends in a space after its closing quote.
    int logged(const QString& line) const {
        return static_cast<int>(std::count_if(sink->records.begin(), sink->records.end(),
                                              [&](const auto& r) { return r.message == line; }));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // application shortcuts need an active window; nothing else keeps this one active
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, static_cast<Qt::Key>(key), modifiers);  // shortcuts run at once
        ASSERT_TRUE(spinPastQueued());                                   // and what they fired arrives
    }
    // Call this before addLine(), which writes through the cart bloc. The bloc is registered under
    // its base type, so code that asks for a CartListBloc receives the recording one.
    void useCart() {
        carts = std::make_shared<CartDataManager>(kPdlStoreA, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        cart = std::make_shared<PdlCartBloc>(carts);
        DI::registerSingleton<CartListBloc>(cart);
    }
    // Puts the line straight into the cart, past the events, so seen stays empty. The uuid doubles
    // as the name, and the call order sets the index: the third line added has index 2.
    data_module::SkuItem& addLine(const char* uuid, int qty, bool serial) {
        data_module::SkuItem line;
        line.uuid = uuid;
        line.name = uuid;
        line.quantity = core_module::QuantityElement::from(qty);
        line.isSerial = serial;
        cart->cart().items.push_back(line);
        return cart->cart().items.back();
    }
    // Picks the recorded events of one type and keeps their order; other types are skipped without
    // a failure, so a test that wants nothing at all checks seen itself.
    template <class E>
    std::vector<E> cartEvents() const {
        std::vector<E> out;
        for (const auto& e : cart->seen)
            if (const auto* hit = std::get_if<E>(&e)) out.push_back(*hit);
        return out;
    }

    // Declared first and so destroyed last: the root router and the layout both refer to this
    // window.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::shared_ptr<core_module::AppBloc> appBloc =
        std::make_shared<core_module::AppBloc>(core_module::LanguageMode::en, QColor());
    std::shared_ptr<PdlUser> user = std::make_shared<PdlUser>();
    // Shared with the lookup below, which holds its own copy of the pointer, so changing the value
    // changes the result of the next check. It must be declared before connection, whose
    // initializer reads it.
    std::shared_ptr<bool> online = std::make_shared<bool>(true);
    // The scripted lookup answers at once from the flag, so the result depends on neither the
    // machine's network nor its name server.
    zq_http_kit::ConnectionCheckerService connection{zq_http_kit::ConnectionCheckerService::Options{
        .targets = {{"a.example", ""}},
        .lookup = [up = online](std::string, zq_http_kit::Duration)
            -> QCoro::Task<zq_http_kit::ConnectionCheckerService::LookupOutcome> {
            co_return *up ? zq_http_kit::ConnectionCheckerService::LookupOutcome::found
                          : zq_http_kit::ConnectionCheckerService::LookupOutcome::empty;
        }}};
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<PosDashboardBloc> bloc;
    std::shared_ptr<OnboardingBloc> onboarding;
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<PdlCartBloc> cart;
    PosDashboardDesktopLayout* layout = nullptr;
    // Counts pages over the whole test, including those of a router that has since been replaced.
    int pagesMade = 0;
    std::vector<core_module::AppTabDidChangedEvent> tabChanges;
    std::vector<QString> prints;
    std::vector<std::string> busOrder;
    core_module::StreamSubscription tabEvents;
    core_module::StreamSubscription printEvents;
    std::vector<core_module::StreamSubscription> busEvents;
};

// A cell's place in the menu is not its tab index. Dashboard stands first but has index 1, while
// Cashier stands second, has index 0 and is the tab shown at the start. Switching by menu position
// would open the wrong page here.
TEST_F(PosDashboardDesktopLayoutTest, MenuPutsTheDashboardFirstAndTapsSwitchByIndex) {
    makeLayout(pdlEveryPermission());
    const std::vector<QString> expected = {"Dashboard", "Cashier",    "Orders", "Refund",
                                           "Customer",  "Operations", "Setting"};
    EXPECT_EQ(menuTitles(), expected);
    auto* dashboard = layout->menuCells().front();
    EXPECT_EQ(dashboard->item().index, 1);
    EXPECT_EQ(layout->tabsRouter()->activeIndex(), 0);
    EXPECT_TRUE(menuCell("CashierTab")->isSelected());
    EXPECT_EQ(pagesMade, 1);  // pages are made on their first visit
    EXPECT_TRUE(layout->cartHotKeysRegistered());

    dashboard->tapArea()->tap();
    ASSERT_TRUE(spinUntil([&] { return !tabChanges.empty(); }));
    EXPECT_EQ(layout->tabsRouter()->activeIndex(), 1);
    EXPECT_EQ(layout->activeTabPage()->objectName(), "DashboardTab");
    // The navigator has to hold the same router as the layout, or navigation through it would act
    // on other tabs than those on screen.
    EXPECT_EQ(navigator->tabsRouter(), layout->tabsRouter());
    EXPECT_FALSE(layout->cartHotKeysRegistered());
    // A count of exactly 1 also shows that one tap switched once.
    EXPECT_EQ(logged(QStringLiteral("切换tab: DashboardTab")), 1);
    EXPECT_EQ(tabChanges.back().index, 1);
    EXPECT_EQ(tabChanges.back().name, "DashboardTab");
    EXPECT_TRUE(spinUntil([&] { return bloc->state().tabIndex == 1; }));
    EXPECT_TRUE(menuCell("DashboardTab")->isSelected());

    // back to the cashier: the cart keys return, the first page was kept alive
    menuCell("CashierTab")->tapArea()->tap();
    ASSERT_TRUE(spinUntil([&] { return tabChanges.size() == 2; }));
    EXPECT_TRUE(layout->cartHotKeysRegistered());
    // Cashier was made at the start and Dashboard on its first visit. A cashier page built again
    // on the way back would make this 3.
    EXPECT_EQ(pagesMade, 2);
}

// With a single permission the indexes close up: Cashier is 0 and Setting, which needs no grant of
// its own, is 1 and not the place it has in the full menu.
TEST_F(PosDashboardDesktopLayoutTest, CashierOnlyUserSeesCashierAndSetting) {
    service_module::OpenUserPermission cashier;
    cashier.posCashierSee = true;
    makeLayout(cashier);
    EXPECT_EQ(menuTitles(), (std::vector<QString>{"Cashier", "Setting"}));
    EXPECT_EQ(layout->menuCells()[0]->item().index, 0);
    EXPECT_EQ(layout->menuCells()[1]->item().index, 1);
    EXPECT_FALSE(layout->topBarItem(QStringLiteral("shiftHandover"))->isVisibleTo(layout));

    // without a store tab the shift handover does nothing
    layout->openShiftHandover();
    // An emptiness check right after the call would pass before a queued event had a chance to
    // arrive, so the queue is run first.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(tabChanges.empty());
    EXPECT_TRUE(busOrder.empty());
    // a tab name no item has does nothing either
    core_module::EventHub::fire(service_module::OpenPosDesktopTabEvent{QStringLiteral("OrderTab")});
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(tabChanges.empty());
    // a tab that exists: its change comes after anything the two above could have started
    core_module::EventHub::fire(service_module::OpenPosDesktopTabEvent{QStringLiteral("SettingTab")});
    ASSERT_TRUE(spinUntil([&] { return !tabChanges.empty(); }));
    EXPECT_EQ(tabChanges.back().name, "SettingTab");
    // Exactly one change: a late effect of the handover or of the unknown tab name would be
    // counted here as a second.
    EXPECT_EQ(tabChanges.size(), 1u);
    EXPECT_TRUE(busOrder.empty());
}

// Two stacks are involved: the dialog lies on the root stack, the settlement page on the active
// tab's own stack. Escape takes from the root while something lies on top there, and from the tab
// after that, so the sizes go from 2 and 2 to 1 and 2, then to 1 and 1.
TEST_F(PosDashboardDesktopLayoutTest, EscapeClosesTheDialogFirstThenThePageInsideTheTab) {
    makeLayout(pdlEveryPermission());
    auto* tabStack = layout->tabsRouter()->activeStackRouter();
    ASSERT_TRUE(tabStack);
    (void)tabStack->push(core_module::PageRouteInfo(QStringLiteral("SettlementRoute")));
    ASSERT_EQ(tabStack->stack().size(), 2u);
    auto dialog = navigator->showDialog([] { return new QLabel(QStringLiteral("a dialog")); });
    (void)dialog;
    ASSERT_EQ(root->stack().size(), 2u);

    key(Qt::Key_Escape);
    EXPECT_EQ(root->stack().size(), 1u);
    EXPECT_EQ(tabStack->stack().size(), 2u);
    key(Qt::Key_Escape);
    EXPECT_EQ(tabStack->stack().size(), 1u);
    EXPECT_EQ(logged(QStringLiteral("键盘点击 esc")), 2);
    // Both closings go through popAny without a result, so each press adds one such line,
    // whichever stack it empties.
    EXPECT_EQ(logged(QStringLiteral("popAny with result = null")), 2);
}

// The event carries the name of the tab that is active when the key is pressed, which lets a page
// ignore a print meant for another one.
TEST_F(PosDashboardDesktopLayoutTest, CtrlPPrintsForTheActiveTab) {
    makeLayout(pdlEveryPermission());
    key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(spinUntil([&] { return !prints.empty(); }));
    EXPECT_EQ(prints.back(), "CashierTab");
    EXPECT_EQ(logged(QStringLiteral("键盘点击 control + P")), 1);
    // Index 2 is Orders in the full set of tabs, after Cashier at 0 and Dashboard at 1.
    layout->switchTab(2);
    key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(spinUntil([&] { return prints.size() == 2; }));
    EXPECT_EQ(prints.back(), "OrderTab");
}

TEST_F(PosDashboardDesktopLayoutTest, CartKeysEditTheSelectedLineByTheRules) {
    useCart();
    makeLayout(pdlEveryPermission());

    // no selected line
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(spinUntil([&] { return pdlToastText() == "Please select a product!"; }));
    // Without a selection the key ends in the toast; no delete event may follow it.
    EXPECT_TRUE(cart->seen.empty());

    // One line for each rule: a quantity of 1 cannot go lower, a serial line keeps its quantity in
    // both directions even at 3, and an ordinary line above 1 can go both ways.
    addLine("one", 1, false);
    addLine("serial", 3, true);
    addLine("five", 5, false);
    struct Case {
        const char* selected;
        int key;
        const char* log;
        int edits;  // CartListEditSkuItem events the key adds
        int quantity;
    };
    // Equal and Plus are separate key codes for the same action and log the same text. "one"
    // expects 2 both times, since the first edit was recorded and not applied: 1 + 1 = 2 again.
    // "five" gives 5 - 1 = 4.
    const Case cases[] = {
        {"one", Qt::Key_Minus, "键盘点击 control + \"-\" ", 0, 0},
        {"serial", Qt::Key_Minus, "键盘点击 control + \"-\" ", 0, 0},
        {"serial", Qt::Key_Equal, "键盘点击 control + \"+\"", 0, 0},
        {"one", Qt::Key_Equal, "键盘点击 control + \"+\"", 1, 2},
        {"one", Qt::Key_Plus, "键盘点击 control + \"+\"", 1, 2},
        {"five", Qt::Key_Minus, "键盘点击 control + \"-\" ", 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " " + c.log);
        cart->seen.clear();
        cart->cart().selectedItemUuid = c.selected;
        // The log grows over the whole test and three cases share the plus line, so each case
        // compares with the count just before its key.
        const int before = logged(QString::fromUtf8(c.log));
        key(c.key, Qt::ControlModifier);
        // the key's handler logs, then hands the cart its action, at once
        EXPECT_EQ(logged(QString::fromUtf8(c.log)), before + 1);
        const auto edits = cartEvents<CartListEditSkuItem>();
        // Asserted rather than expected, because edits[0] is read below and must exist.
        ASSERT_EQ(static_cast<int>(edits.size()), c.edits);
        if (c.edits) {
            EXPECT_EQ(edits[0].sku.uuid, c.selected);
            // The event holds the new total, not the difference: 4 for "five" after minus, not -1.
            EXPECT_EQ(edits[0].sku.quantity, core_module::QuantityElement::from(c.quantity));
        }
    }

    cart->seen.clear();
    cart->cart().selectedItemUuid = "five";
    key(Qt::Key_D, Qt::ControlModifier);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(logged(QStringLiteral("键盘点击 control + enter")), 1);
    ASSERT_EQ(cartEvents<CartListDeleteSkuItem>().size(), 1u);
    // Deletion goes by position and not by uuid; "five" was the third line added, hence 2.
    EXPECT_EQ(cartEvents<CartListDeleteSkuItem>()[0].index, 2);
    EXPECT_EQ(cartEvents<CartListCheckout>().size(), 1u);

    // a dialog over the dashboard: the cart keys are ignored
    cart->seen.clear();
    auto dialog = navigator->showDialog([] { return new QLabel(QStringLiteral("a dialog")); });
    (void)dialog;
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(logged(QStringLiteral("键盘点击 control + D")), 3);  // handled, and dropped
    EXPECT_TRUE(cart->seen.empty());
    // Takes the dialog away again, so that the next check fails or passes by the tab change alone.
    navigator->popAny();

    // another tab: the cart keys are gone
    layout->switchTab(1);
    ASSERT_TRUE(spinUntil([&] { return !tabChanges.empty(); }));
    key(Qt::Key_D, Qt::ControlModifier);
    // a key still registered, pressed after it, is handled after it
    const int prints = logged(QStringLiteral("键盘点击 control + P"));
    key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(logged(QStringLiteral("键盘点击 control + P")), prints + 1);
    EXPECT_TRUE(cart->seen.empty());
    // Still 3: no selection, the delete and the press under the dialog. Under the dialog the
    // handler ran, logged and dropped the key; on another tab the shortcut is not registered, so
    // not even the log line appears.
    EXPECT_EQ(logged(QStringLiteral("键盘点击 control + D")), 3);
}

TEST_F(PosDashboardDesktopLayoutTest, StoreMenuAsksBeforeAnotherStoreAndRebuildsTheTabs) {
    makeLayout(pdlEveryPermission());
    EXPECT_EQ(layout->storeLabel()->text(), "Main Street");
    // Choosing the current store has to end without a question, so the root stack keeps its single
    // route.
    layout->onSelectStore({kPdlStoreA, QStringLiteral("Main Street")});  // decided at once
    EXPECT_EQ(root->stack().size(), 1u);

    // Cancel changes nothing
    layout->onSelectStore({kPdlStoreB, QStringLiteral("Harbour")});
    // The dialog is opened from a coroutine or a queued step, so it is waited for and then looked
    // up by type under the window.
    ASSERT_TRUE(spinUntil([&] { return window.findChild<CustomCommonDialog*>() != nullptr; }));
    auto* dialog = window.findChild<CustomCommonDialog*>();
    auto* message = dialog->findChild<core_module::TextView*>("message");
    ASSERT_TRUE(message);
    EXPECT_EQ(
        message->text(),
        "The data of the shopping cart or refund or customer of this store is incomplete. After switching "
        "stores, the data will no longer be retained. Are you sure you want to switch stores?");
    EXPECT_EQ(dialog->header()->titleView()->text(), "Information");
    pdlTap(dialog->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));
    ASSERT_TRUE(spinPastQueued());
    // a confirmed switch logs as it starts
    EXPECT_EQ(logged(QStringLiteral("切换门店 from: 41 , to: 42")), 0);
    EXPECT_EQ(bloc->state().store.id, kPdlStoreA);

    // The old router is kept for comparison: a different one afterwards shows that the tabs were
    // built anew and not merely refreshed.
    const auto oldRouter = layout->tabsRouter();
    const int madeBefore = pagesMade;
    layout->onSelectStore({kPdlStoreB, QStringLiteral("Harbour")});
    ASSERT_TRUE(spinUntil([&] { return window.findChild<CustomCommonDialog*>() != nullptr; }));
    pdlTap(window.findChild<CustomCommonDialog*>()->okayButton());
    ASSERT_TRUE(spinUntil([&] { return bloc->state().store.id == kPdlStoreB; }));
    // The store id in the state changes before the layout has handled that state, so the new
    // router needs a wait of its own.
    ASSERT_TRUE(spinUntil([&] { return layout->tabsRouter() != oldRouter; }));
    EXPECT_EQ(logged(QStringLiteral("切换门店 from: 41 , to: 42")), 1);
    EXPECT_EQ(user->storeId, kPdlStoreB);
    // The new router builds just its starting page; the other tabs wait for their first visit
    // again.
    EXPECT_EQ(pagesMade, madeBefore + 1);
    EXPECT_EQ(layout->storeLabel()->text(), "Harbour");
    EXPECT_EQ(navigator->tabsRouter(), layout->tabsRouter());
}

TEST_F(PosDashboardDesktopLayoutTest, StoreMenuSearchesTheUsersStoresByName) {
    makeLayout(pdlEveryPermission());
    // topBarItem() returns a plain widget. The cast is unchecked and holds for the items that are
    // tap areas, not for the sync ring.
    static_cast<zu_devora_zar::SingleGestureDetector*>(layout->topBarItem(QStringLiteral("storeSelector")))
        ->tap();
    QMenu* menu = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        menu = layout->findChild<QMenu*>();
        return menu && menu->isVisible();
    }));
    auto* search = menu->findChild<QLineEdit*>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->placeholderText(), "Search store name");
    // Actions without text are left out, so that the list holds store names. Visibility is checked
    // because the search hides entries and does not remove them.
    const auto visibleStores = [&] {
        QStringList names;
        for (auto* action : menu->actions())
            if (!action->text().isEmpty() && action->isVisible()) names << action->text();
        return names;
    };
    EXPECT_EQ(visibleStores(), (QStringList{"Main Street", "Harbour"}));
    // Lower case on purpose: "harb" has to find "Harbour", so the search ignores case.
    search->setText(QStringLiteral("harb"));
    EXPECT_EQ(visibleStores(), QStringList{"Harbour"});
    for (auto* action : menu->actions())
        if (action->text() == "Harbour") action->trigger();
    EXPECT_TRUE(spinUntil([&] { return window.findChild<CustomCommonDialog*>() != nullptr; }));
    // Choosing an entry leads to the same question as onSelectStore(): the dialog is the second
    // route on the root stack.
    EXPECT_EQ(root->stack().size(), 2u);
}

TEST_F(PosDashboardDesktopLayoutTest, NetworkChangesShowOnlyTheNewestCardAndReachTheAppBloc) {
    makeLayout(pdlEveryPermission());
    EXPECT_EQ(layout->networkLabel()->text(), "Online");
    *online = false;
    (void)connection.check();
    ASSERT_TRUE(spinUntil([&] { return layout->networkCard() != nullptr; }));
    *online = true;
    (void)connection.check();
    // Waiting for a card alone is not enough, as the offline card may still be there; the card has
    // to be the connected one.
    ASSERT_TRUE(spinUntil([&] { return layout->networkCard() && layout->networkCard()->isConnected(); }));
    // A widget given to deleteLater() remains a child until its deferred delete is processed.
    // Processing those now makes the count below cover the cards that are still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(layout->findChildren<NetworkListenerWidget*>().size(), 1);
    EXPECT_EQ(layout->networkCard()->title(), "You're Back Online");
    EXPECT_TRUE(spinUntil([&] { return appBloc->state().network; }));

    // offline: the top bar follows the app bloc
    layout->onConnectivityChanged(false);
    ASSERT_TRUE(spinUntil([&] { return layout->networkLabel()->text() == "Offline"; }));
    EXPECT_FALSE(appBloc->state().network);
    // a screen reader reads the item, not only its caption
    auto* item = QAccessible::queryAccessibleInterface(layout->topBarItem(QStringLiteral("network")));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), "Offline");
    EXPECT_EQ(layout->networkCard()->title(), "You're Offline");
    EXPECT_EQ(layout->networkCard()->text(), "Offline. Will auto-sync when reconnected");
    // it closes by itself after its time
    EXPECT_TRUE(spinUntil([&] { return layout->networkCard() == nullptr; }));

    // each card slides in from 200 to the right while fading in
    layout->onConnectivityChanged(true);
    ASSERT_TRUE(layout->networkCard());
    auto* slide = layout->networkSlide();
    ASSERT_TRUE(slide);
    EXPECT_EQ(layout->networkCard()->parentWidget(), slide);
    EXPECT_EQ(slide->animationOffset(), QPointF(200, 0));
    EXPECT_EQ(slide->animationOpacity(), 0.0);
    // right() is the last pixel inside a QRect, x + width - 1, so a card flush with the layout's
    // right edge ends at width() - 1.
    EXPECT_EQ(slide->geometry().right(), layout->width() - 1);
    ASSERT_TRUE(slide->controller());
    const int duration = slide->controller()->duration();
    // At half time the curve gives 1 - (1 - 0.5)^2 = 0.75. The offset left is 200 * (1 - 0.75) =
    // 50 and the opacity is 0.75. These exact values need an even duration, since the division is
    // on integers.
    slide->controller()->setCurrentTime(duration / 2);  // decelerating: three quarters of the way
    EXPECT_EQ(slide->animationOffset(), QPointF(50, 0));
    EXPECT_EQ(slide->animationOpacity(), 0.75);
    slide->controller()->setCurrentTime(duration);
    EXPECT_EQ(slide->animationOffset(), QPointF(0, 0));
    EXPECT_EQ(slide->animationOpacity(), 1.0);
    EXPECT_EQ(layout->networkCard()->pos(), QPoint(0, 0));

    // or by its close icon
    layout->networkCard()->closeButton()->tap();
    // Closing by the icon takes effect within the tap: the card and the slide around it are both
    // gone without a wait.
    EXPECT_EQ(layout->networkCard(), nullptr);
    EXPECT_EQ(layout->networkSlide(), nullptr);
}

TEST_F(PosDashboardDesktopLayoutTest, SyncShiftHandoverAndSignOut) {
    makeLayout(pdlEveryPermission());
    // Looks the item up anew on each call, because the top bar shows either this button or the
    // ring, depending on the progress.
    const auto syncButton = [&] { return layout->topBarItem(QStringLiteral("syncData")); };
    struct Case {
        double progress;
        bool ring;
        const char* text;
    };
    // Both ends, 0 and 1, mean that no sync is running and show the button; a value between them
    // shows the ring. The percentage is cut and not rounded: 0.427 * 100 = 42.7 gives 42%.
    for (const Case& c : {Case{0.0, false, ""}, Case{1.0, false, ""}, Case{0.427, true, "42%"}}) {
        SCOPED_TRACE(c.progress);
        bloc->add(PosDashboardSyncProgressEvent{c.progress});
        ASSERT_TRUE(spinUntil([&] { return bloc->state().syncProgress == c.progress; }));
        ASSERT_TRUE(spinPastQueued());  // the top bar has drawn that state
        EXPECT_EQ(syncButton()->isVisibleTo(layout), !c.ring);
        auto* ring = qobject_cast<RingProgressWidget*>(layout->topBarItem(QStringLiteral("syncRing")));
        EXPECT_EQ(ring != nullptr, c.ring);
        if (ring) {
            EXPECT_EQ(ring->text(), c.text);
        }
    }

    // Sync Data: the onboarding progress first, then the sync
    bloc->add(PosDashboardSyncProgressEvent{1.0});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().syncProgress == 1.0; }));
    ASSERT_TRUE(spinPastQueued());
    static_cast<zu_devora_zar::SingleGestureDetector*>(syncButton())->tap();
    ASSERT_TRUE(spinUntil([&] { return !busOrder.empty(); }));
    EXPECT_EQ(busOrder.front(), "GetOnboardingProgressEvent");

    // Shift Handover: the store tab, then the event after the frame
    busOrder.clear();
    auto* handover = static_cast<zu_devora_zar::SingleGestureDetector*>(layout->topBarItem("shiftHandover"));
    ASSERT_TRUE(handover->isVisibleTo(layout));
    handover->tap();
    ASSERT_TRUE(spinUntil([&] { return !busOrder.empty(); }));
    EXPECT_EQ(busOrder, std::vector<std::string>{"OpenShiftHandoverViewEvent"});
    ASSERT_FALSE(tabChanges.empty());
    EXPECT_EQ(tabChanges.back().name, "StoreTab");

    // Sign Out: Cancel changes nothing, Confirm empties the assistant's check list and signs out
    OnboardingBloc::checkList() = {60311, 60321};
    static_cast<zu_devora_zar::SingleGestureDetector*>(layout->topBarItem("logout"))->tap();
    ASSERT_TRUE(spinUntil([&] { return window.findChild<LogoutDialog*>() != nullptr; }));
    pdlTap(window.findChild<LogoutDialog*>()->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == 1; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(user->logouts, 0);
    EXPECT_EQ(logged(QStringLiteral("退出登录")), 0);
    EXPECT_EQ(OnboardingBloc::checkList().size(), 2u);
    auto* logout = static_cast<zu_devora_zar::SingleGestureDetector*>(layout->topBarItem("logout"));
    logout->setClock([] { return std::chrono::milliseconds(1'000'000'000); });  // past its tap guard
    logout->tap();
    LogoutDialog* second = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The cancelled dialog may still be a hidden child of the window, and findChild() could
        // return that one, so the visible dialog is picked.
        for (auto* d : window.findChildren<LogoutDialog*>())
            if (d->isVisible()) second = d;
        return second != nullptr;
    }));
    pdlTap(second->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return user->logouts == 1; }));
    // a sign-out of the cancelled dialog would have come before this one
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(user->logouts, 1);
    EXPECT_EQ(logged(QStringLiteral("退出登录")), 1);
    EXPECT_TRUE(OnboardingBloc::checkList().empty());
}

// The detector's clock is driven by hand: the taps fall at 1000, 1300, 1600, 1900 and 2200, 1200
// from first to last, whatever the speed of the machine.
TEST_F(PosDashboardDesktopLayoutTest, FiveQuickTapsOnTheLogoOpenDebug) {
    makeLayout(pdlEveryPermission());
    int64_t now = 1000;
    layout->logo()->setClock([&] { return now; });
    for (int i = 0; i < 5; ++i) {
        layout->logo()->tap();
        now += 300;
    }
    // Asserted so that top() is known to be the page opened by the taps and not the dashboard's
    // route.
    ASSERT_EQ(root->stack().size(), 2u);
    EXPECT_EQ(root->top()->settings().name.value_or(QString()), "/debug");
}

TEST_F(PosDashboardDesktopLayoutTest, ScreenshotWithEveryPermissionAndTwoStores) {
    makeLayout(pdlEveryPermission());
    // A value between 0 and 1, so the picture shows the progress ring instead of the sync button.
    bloc->add(PosDashboardSyncProgressEvent{0.36});
    // The user's details reach the state separately from the tabs that makeLayout() waits for;
    // without this wait the picture could lack them.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().email == "ana@example.com"; }));
    ASSERT_TRUE(spinPastQueued());
    const QString dir = qEnvironmentVariable("PAVU_SHOT_DIR", QDir::tempPath());
    const QString path = QDir(dir).filePath(QStringLiteral("pos_dashboard_desktop.png"));
    EXPECT_TRUE(window.grab().save(path));
}

// The assistant of a user in onboarding (the dev server's shipped tree): its button in the top
// bar opens the panel beside the tab page and reads the tree again; the panel's close icon closes it.
// The picture goes to $PAVU_SCREENSHOT_DIR, or to "screenshots" in the build folder.
TEST_F(PosDashboardDesktopLayoutTest, TheAssistantOpensItsPanelBesideTheTabPage) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    // Takes the server's request list afresh on each call and counts the reads of the onboarding
    // tree, so that opening the panel can be seen as one more read.
    const auto reads = [&] {
        const auto requests = server.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const auto& r) { return r.path == "/api/ai/onboarding/process"; });
    };
    // Set before makeLayout(), which copies the pointer into the layout's options.
    onboarding = std::make_shared<OnboardingBloc>(
        OnboardingBlocOptions{.api = std::make_shared<zq_http_kit::ApiService>(
                                  server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}),
                              .userOnboardingFlag = [] { return std::optional<int64_t>(1); }});
    makeLayout(pdlEveryPermission());
    auto* assistant = layout->assistantButton();
    ASSERT_TRUE(spinUntil([&] { return assistant->isVisibleTo(layout); }));
    EXPECT_EQ(assistant->tapArea()->accessibleName(), QStringLiteral("Nembi Assistant"));
    EXPECT_EQ(layout->onboardingPanel(), nullptr);
    // The read at the start is one; opening the panel must bring it to two, which is checked
    // below.
    EXPECT_EQ(reads(), 1);

    assistant->tapArea()->tap();
    ASSERT_TRUE(
        spinUntil([&] { return layout->onboardingPanel() && layout->onboardingPanel()->isVisible(); }));
    auto* panel = layout->onboardingPanel();
    EXPECT_EQ(panel->width(), OnboardingPage::kWidth);
    // The panel and the page may have different parents, so both positions are mapped to the
    // layout before they are compared.
    EXPECT_GT(panel->mapTo(layout, QPoint()).x(), layout->activeTabPage()->mapTo(layout, QPoint()).x());
    ASSERT_TRUE(spinUntil([&] { return reads() == 2; }));
    // The panel is visible before the answer to its request has been read, so the title gets a
    // wait of its own.
    ASSERT_TRUE(
        spinUntil([&] { return panel->steps()->processName() == QStringLiteral("Your first sale"); }));

    const QString folder = qEnvironmentVariableIsSet("PAVU_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("PAVU_SCREENSHOT_DIR")
                               : QString::fromStdString((pavu_test::binaryDir() / "screenshots").string());
    // Creates missing parent folders too and succeeds when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("onboarding_assistant_panel.png"))));

    panel->closeButton()->tap();
    // The panel is hidden and not deleted at this point, which is why the pointer can still be
    // asked.
    ASSERT_TRUE(spinUntil([&] { return !panel->isVisible(); }));
    EXPECT_FALSE(bloc->state().showOnboarding);
    // The server is local to the test and is gone when TearDown runs, so the bloc that reads from
    // it is closed while it still answers.
    onboarding->close();
}

}  // namespace
}  // namespace pos_module
namespace pos_module {
namespace {

// The top bar's tap areas take a finger's height within the bar's own.
TEST_F(PosDashboardDesktopLayoutTest, TheTopBarsItemsAreBigEnoughForAFinger) {
    makeLayout(pdlEveryPermission());
    // Heights are final once the queued layout requests have run.
    ASSERT_TRUE(spinPastQueued());
    for (const char* name : {"storeSelector", "network", "shiftHandover", "syncData", "logout"}) {
        SCOPED_TRACE(name);
        QWidget* item = layout->topBarItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_GE(item->height(), core_module::kMinTouchTarget);
    }
    QWidget* bar = layout->findChild<QWidget*>(QStringLiteral("deskTopBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), 50);  // as high as before
}

// Each menu entry shows its whole title, bold as when it is selected, in every language.
TEST_F(PosDashboardDesktopLayoutTest, TheMenuIsAsWideAsItsWidestTitle) {
    // English comes last because SetUp loads the texts once per process: the tests that follow
    // would otherwise find the last language loaded here in place of the English titles they
    // expect.
    for (const char* language : {"ar", "fr", "pt", "zh", "en"}) {
        SCOPED_TRACE(language);
        testing::loadTexts(language);
        // The same order as in TearDown: the layout goes before its bloc is closed. The pointer is
        // cleared so that TearDown cannot delete the old layout a second time.
        delete layout;
        layout = nullptr;
        if (bloc) bloc->close();  // a bloc left open would hear the next test's events
        makeLayout(pdlEveryPermission());
        ASSERT_TRUE(spinPastQueued());
        for (auto* cell : layout->menuCells()) {
            SCOPED_TRACE(cell->item().title.toStdString());
            // Selecting the cell puts its label in the state with the widest text, and the queue
            // is run so that the width read below is the one after that change.
            cell->setSelected(true);
            ASSERT_TRUE(spinPastQueued());
            // A copy of the label's font, made bold for measuring; the label itself is left as it
            // is.
            QFont bold = cell->label()->font();
            bold.setBold(true);
            EXPECT_GE(cell->label()->width(), QFontMetricsF(bold).horizontalAdvance(cell->item().title));
        }
    }
}

// The side menu and the top bar in the theme the root view gives the application.
TEST_F(PosDashboardDesktopLayoutTest, TheFrameDrawsInTheThemeFontWithFramedControls) {
    // Stands before makeLayout() so that the widgets are created under the theme, and lasts to the
    // end of the test so that the report reads them under it as well.
    const pavu_test::ApplicationThemeScope theme;
    makeLayout(pdlEveryPermission());
    ASSERT_TRUE(spinUntil([&] { return bloc->state().email == "ana@example.com"; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(window), "");
}

}  // namespace
}  // namespace pos_module
