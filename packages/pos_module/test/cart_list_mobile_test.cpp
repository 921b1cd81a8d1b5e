// The cart page of the narrow layout at a phone-sized window, drawn from the real cart bloc over a
// real CartDataManager and opened through the router, with stand-in pages for the goods list, the
// salesperson picker and the member list.
#include "pos_module/src/screen/cashier/mobile/cart_list_mobile_layout.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/line_editor/edit_sku_page.h"
#include "pos_module/src/screen/cashier/mobile/cart_chip.h"
#include "pos_module/src/screen/cashier/mobile/cart_list_page.h"
#include "pos_module/src/screen/member/list/member_list_page.h"
#include "pos_module/src/screen/member/member_route_args.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/cell/promotion_label.h"
#include "pos_module/src/ui/cell/sku_cell.h"
#include "pos_module/src/ui/tax_amount_view.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::PageRouteInfo;
using core_module::QuantityElement;
using data_module::SkuItem;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// One size serves the fixture's window, the router's view and a page opened directly, so
// coordinates measured in a test mean the same on either way in. The chip test also derives its
// text limit from this width.
constexpr QSize kClmPhone(390, 844);

SkuItem clmLine(int64_t id, const char* quantity = "1", const char* price = "100") {
    SkuItem line;
    line.uuid = "clm-" + std::to_string(id);
    line.id = id;
    line.goodsId = 700 + id;
    line.skuId = 1700 + id;
    line.unitId = 5;
    line.baseUnitId = 5;
    line.name = "Phone goods " + std::to_string(id);
    line.originPrice = price;
    line.quantity = QuantityElement::from(QString::fromLatin1(quantity));
    return line;
}

// A bundle line whose one serial-tracked item has none of its two serial numbers.
SkuItem clmBundleLine(int64_t id) {
    auto line = clmLine(id);
    line.isBundle = true;
    data_module::PromotionBundledItem item;
    item.id = 7;
    item.name = "Earphones";
    item.qty = 2;
    item.isSerial = true;
    auto bundle = std::make_shared<data_module::PromotionBundle>();
    bundle->bundledItems = {item};
    // The bundle sits on the line itself. When check-out stops at this line, the chooser is handed
    // it as the line's one promotion.
    line.promotion = bundle;
    return line;
}

// Signed-in identity with fixed ids, the same store 3 and user 1 that the fixture gives to
// CartDataManager. Only the financial start varies. It is a public field read at each call, so a
// test can change it while a page is already open, as the calendar test does between taps.
class ClmSession : public PosSession {
public:
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return "12"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return 3; }
    std::optional<std::string> financialStart() const override { return start; }
    std::optional<std::string> start;
};

// The route's name is both the visible text and the object name. The label is returned without a
// parent, so whoever asks for the page has to take ownership of it.
QWidget* clmStandIn(const PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// Taps through the control's gesture detector and not with mouse events, so the result doesn't
// depend on where the control lies. A ButtonBox holds its detector, while other controls must be
// one themselves. A null control, such as a dialog button that never appeared, fails at the first
// check. The assertions leave only this helper: the calling test records the failure and carries
// on.
void clmTap(QWidget* control) {
    ASSERT_TRUE(control);
    if (auto* button = qobject_cast<core_module::detail::ButtonBox*>(control)) {
        ASSERT_TRUE(button->gestureDetector()->tap()) << "tap dropped";
        return;
    }
    auto* detector = qobject_cast<zu_devora_zar::SingleGestureDetector*>(control);
    ASSERT_TRUE(detector);
    ASSERT_TRUE(detector->tap()) << "tap dropped";
}

// Every tap of the control is accepted: its repeat guard reads a clock a second further on each time.
void clmUnthrottled(QWidget* control) {
    // Finds the detector in the same two forms as clmTap does. If the control is neither, the
    // pointer stays null and the assertion below stops before it is used.
    auto* detector = qobject_cast<zu_devora_zar::SingleGestureDetector*>(control);
    if (auto* button = qobject_cast<core_module::detail::ButtonBox*>(control))
        detector = button->gestureDetector();
    ASSERT_TRUE(detector);
    // The time is shared with the lambda because the detector keeps its clock after this function
    // has returned. Readings run 1000 ms, 2000 ms, 3000 ms and so on, however quickly the test
    // really taps.
    auto now = std::make_shared<std::chrono::milliseconds>(0);
    detector->setClock([now] { return *now += std::chrono::seconds(1); });
}

// Builds a fresh session, cart manager, bloc and router for each test and registers the services
// in DI before any page exists. A test then opens the page in one of two ways: openLayout puts it
// straight into the window with dialogs the test can replace, and openThroughRouter pushes it as a
// route, so that going back and returned choices can be checked. Input is a bloc event or a tap,
// and the event loop is run before the outcome is read.
class CartListMobileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static, so the English texts are loaded by the first test to get here
        // and reused by the rest of the process. Tests compare exact wording, such as menu titles
        // and toast messages.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_TRUE(records.isValid());
        data_module::initDataJsonConvert();
        // The recording sink is the logger's one output, and logLines counts what arrives there.
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        DI::registerSingleton<service_module::UserOpenService>(users);
        DI::registerSingleton<PosSession>(session);
        // The same manager goes to the bloc and to DI. This is why lines that cartOf writes into
        // the current cart turn up in the bloc's state.
        carts = std::make_shared<CartDataManager>(
            3, 1, data_module::localNow(), data_module::CartLocalRepository(), std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        bloc = std::make_shared<CartListBloc>(carts);
        // Opening the settlement becomes a counter, so a test can prove that check-out stopped
        // early by finding it still at 0. The checkout records go to the temporary folder, which
        // is removed together with the fixture.
        bloc->setCheckoutHooks({.openSettlement = [this](SettlementParameter) { ++settlements; },
                                .checkoutRecordFolder = records.path().toStdString()});
        DI::registerSingleton<CartListBloc>(bloc);
        ASSERT_TRUE(spinPastQueued());
        // A toast left over from an earlier test would satisfy a wait for "a toast exists" at once
        // and with the wrong text. Deleting a null pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();

        PosRoutePages pages;
        for (const char* name : {"HomeRoute", "GoodsListRoute", "SelectSalesPersonRoute"})
            pages[QString::fromLatin1(name)] = &clmStandIn;
        pages[QStringLiteral("MemberListRoute")] = [this](const PageRouteInfo& route) {
            // The cast gives null both for a route without arguments and for arguments of another
            // type, and either leaves an empty string. Keeping the arguments as text lets a test
            // compare all of them in one expectation.
            const auto args = std::dynamic_pointer_cast<const MemberListRouteArgs>(route.args());
            memberListArgs = args ? args->toString() : QString();
            return clmStandIn(route);
        };
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<POSRouterBinding>(std::move(pages))});
        window.resize(kClmPhone);
        view = new core_module::RouterView(
            router, [](std::exception_ptr) {}, &window);
        view->resize(kClmPhone);
        window.show();
        QApplication::setActiveWindow(&window);
        navigator = std::make_shared<core_module::AppNavigator>(router);
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
    }
    // The page and the view go first, while the bloc and the services are still there for their
    // destructors. Both are children of the window, and deleting them here takes them out of it,
    // so the window doesn't delete them again. The page is null when the router made it, which
    // delete accepts.
    void TearDown() override {
        delete page;
        delete view;
        bloc->close();
        // Registrations are dropped in the reverse of the order in SetUp. The fixture's own shared
        // pointers keep the objects alive until its members are destroyed.
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<CartListBloc>();
        DI::unregister<CartDataManager>();
        DI::unregister<PosSession>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_logger_kit::AppLogger>();
        delete core_module::detail::currentToast();
    }

    // The layout alone in the phone-sized window, its dialogs the test's.
    CartListMobileLayout& openLayout(CartListMobileActions::Dialogs dialogs = {}) {
        // Only the latest page is tracked. A test that opens a second one must delete the first
        // and null the pointer, as the permission test does in its loop.
        page = new CartListPage(std::move(dialogs), &window);
        page->setGeometry(QRect(QPoint(0, 0), kClmPhone));
        page->show();
        // The router's view is an earlier child of the window with the same size, so the page has
        // to be put above it.
        page->raise();
        // An EXPECT, because the ASSERT macros return without a value and so can't be used in a
        // function that returns a reference. The layout returned belongs to the page and is gone
        // once the page is deleted.
        EXPECT_TRUE(spinPastQueued());
        return *page->mobileLayout();
    }
    // The goods list, then the cart page over it through the router.
    CartListMobileLayout& openThroughRouter() {
        (void)navigator->push(PageRouteInfo(QStringLiteral("GoodsListRoute")));
        (void)navigator->push(PageRouteInfo(QStringLiteral("PosCartListRoute")));
        EXPECT_TRUE(spinUntil([&] { return qobject_cast<CartListPage*>(view->currentPage()) != nullptr; }));
        auto* shown = qobject_cast<CartListPage*>(view->currentPage());
        return *shown->mobileLayout();
    }
    // Empty both for an empty stack and for a top route without a name, so a comparison with a
    // route name simply fails in those cases.
    QString topName() const {
        return router->top() ? router->top()->settings().name.value_or("") : QString();
    }

    // Returns only after the queued work has run, so the caller can read the bloc's state straight
    // away. Widgets may need a further wait, which is why many tests follow this with spinUntil.
    void send(CartListEvent event) {
        bloc->add(std::move(event));
        ASSERT_TRUE(spinPastQueued());
    }
    // Lines put in the current cart, then one state out of the bloc.
    void cartOf(std::vector<SkuItem> lines) {
        // The lines go in behind the bloc's back, and the note event is what makes it publish
        // them. A side effect is that the note becomes empty, so a test that wants both has to
        // send its note after this call.
        carts->currentCart().items = std::move(lines);
        send(CartListAddNoteEvent{""});
    }
    // Opens the menu and taps its entry of that title; the entries' titles in order.
    QStringList tapMenuEntry(core_module::CustomPopup* menu, const QString& title) {
        menu->press();
        EXPECT_TRUE(spinUntil([&] { return menu->state()->overlay() != nullptr; }));
        QStringList titles;
        zu_devora_zar::SingleGestureDetector* chosen = nullptr;
        // The loop runs to the end even after a match, because the caller gets the full list of
        // titles. A title that matches no entry leaves nothing chosen, and the menu is then just
        // closed. Passing QString() therefore reads the menu without triggering an action.
        for (auto* entry : menu->state()->panel()->findChildren<zu_devora_zar::SingleGestureDetector*>()) {
            titles << entry->accessibleName();
            if (entry->accessibleName() == title) chosen = entry;
        }
        if (chosen) {
            clmTap(chosen);
        } else {
            (void)menu->state()->hide();
        }
        // Waits for the menu to close, so that a later call opens it anew and doesn't find the old
        // overlay.
        EXPECT_TRUE(spinUntil([&] { return !menu->state()->isShowing(); }));
        return titles;
    }
    // The confirm dialog on top of the window, once it is shown.
    QWidget* dialogButton(const char* name) {
        QWidget* found = nullptr;
        spinUntil([&] {
            // Hidden surfaces are skipped. Tests cancel one dialog and then open another, and the
            // first may still be a child of the window when the second is looked up. If no button
            // turns up in time the result is null, which clmTap reports.
            for (auto* surface : window.findChildren<QWidget*>(QStringLiteral("pavuConfirmDialog")))
                if (surface->isVisible()) found = surface->findChild<QWidget*>(QString::fromLatin1(name));
            return found != nullptr;
        });
        return found;
    }
    int logLines(const QString& start) const {
        int count = 0;
        // The condition is a bool added to an int, so it counts 1 for an info record with that
        // prefix and 0 for anything else.
        for (const auto& record : sink->records)
            count += record.level == "info" && record.message.startsWith(start);
        return count;
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    std::shared_ptr<ClmSession> session = std::make_shared<ClmSession>();
    QTemporaryDir records;
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CartListBloc> bloc;
    int settlements = 0;
    // Members are destroyed in reverse order, so the window and whatever widgets it still holds go
    // before the bloc and the cart manager declared above it.
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    core_module::RouterView* view = nullptr;
    std::shared_ptr<core_module::AppNavigator> navigator;
    // Set by openLayout alone. It stays null in tests that go through the router, where the page
    // is reached through the view.
    CartListPage* page = nullptr;
    QString memberListArgs;
};

// The two permissions act independently: the order-date code shows the row and leaves the menu
// alone, while the salesperson code adds one entry before "General Notes" and leaves the row
// alone. The four cases are all combinations of the two.
TEST_F(CartListMobileTest, TheDateRowAndTheAddMenuFollowThePermissions) {
    struct Case {
        QStringList codes;
        bool dateRow;
        QStringList entries;
    };
    const Case cases[] = {
        {{}, false, {"Add Product", "Add Customer", "General Notes"}},
        {{"posCashier_orderdate"}, true, {"Add Product", "Add Customer", "General Notes"}},
        {{"posCashier_salePerson"}, false, {"Add Product", "Add Customer", "Salesperson", "General Notes"}},
        {{"posCashier_orderdate", "posCashier_salePerson"},
         true,
         {"Add Product", "Add Customer", "Salesperson", "General Notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.join(",").toStdString());
        // Granted before the page is built, and each case gets a new page, so nothing here relies
        // on an open page noticing a change of permissions.
        users->granted = service_module::OpenUserPermission::fromCodes(c.codes);
        auto& layout = openLayout();
        EXPECT_EQ(layout.dateRow()->isVisible(), c.dateRow);
        EXPECT_EQ(layout.addMenuTitles(), c.entries);
        // The titles are checked twice, as the layout reports them and as the open panel shows
        // them, so the two can't drift apart unnoticed. The empty title matches no entry, so the
        // menu closes without an action.
        EXPECT_EQ(tapMenuEntry(layout.addMenu(), QString()), c.entries);
        // openLayout overwrites this pointer, so the old page must go now or it would stay in the
        // window under the next one. Nulling it keeps TearDown from deleting it twice if a later
        // step ends the test early.
        delete page;
        page = nullptr;
    }
    // the date card shows the state's order date in the company's format
    users->granted = service_module::OpenUserPermission::fromCodes({"posCashier_orderdate"});
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    auto& layout = openLayout();
    const auto day = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    send(CartListTimeEvent{fromQDateTime(day)});
    EXPECT_EQ(layout.dateText(), formatDateWith(day, config_module::Config::symbol().dateTimeFormat));
    // The comparison above computes its expected text with the same formatter and would also hold
    // if both sides were empty. The year shows that a real date was drawn.
    EXPECT_TRUE(layout.dateText().contains(QStringLiteral("2026")));
}

TEST_F(CartListMobileTest, ChipsSitByWhatTheStateHoldsAndTheirCloseMarksClearThem) {
    auto& layout = openLayout();
    EXPECT_FALSE(layout.chipRow()->isVisible());
    EXPECT_FALSE(layout.noteChip()->isVisible());
    data_module::MemberEntity member;
    member.id = 5;
    member.name = "Wanjiru Kamau of the very long family name that goes on";
    data_module::EmployeeEntity employee;
    employee.id = 9;
    employee.name = "Otieno";
    // A child widget's x is measured from its parent's left edge, so a chip at the start of the
    // row is at 0.
    const int rowLeft = 0;
    // QRect::right() is left + width - 1. A chip that ends flush with a row 390 pixels wide
    // therefore has a right edge of 389, which is why the check below compares with the row's
    // width minus 1.
    const auto chipRight = [&](CartChip* chip) { return chip->geometry().right(); };

    // alone, either chip sits at the start
    send(CartListMemberEvent{member});
    ASSERT_TRUE(spinUntil([&] { return layout.memberChip()->isVisible(); }));
    EXPECT_EQ(layout.memberChip()->x(), rowLeft);
    // cut beyond a fifth of the window
    EXPECT_NE(layout.memberChip()->shownText(), layout.memberChip()->text());
    // 390 / 5 is 78, and one pixel of tolerance makes it 79. Only the drawn text is limited; the
    // chip's text() keeps the full name.
    EXPECT_LE(layout.memberChip()->fontMetrics().horizontalAdvance(layout.memberChip()->shownText()),
              kClmPhone.width() / 5 + 1);
    send(CartListRemoveMember{});
    send(CartListSalesPersonEvent{employee});
    ASSERT_TRUE(spinUntil(
        [&] { return layout.salesPersonChip()->isVisible() && !layout.memberChip()->isVisible(); }));
    EXPECT_EQ(layout.salesPersonChip()->x(), rowLeft);
    EXPECT_EQ(layout.salesPersonChip()->shownText(), "Otieno");

    // both: at the two ends of the row
    send(CartListMemberEvent{member});
    ASSERT_TRUE(spinUntil([&] { return layout.memberChip()->isVisible(); }));
    // The salesperson chip was at the start a moment ago and moves to the end when the member chip
    // joins it. Visibility changes before the new positions are certain, so the position gets a
    // wait of its own.
    EXPECT_TRUE(
        spinUntil([&] { return chipRight(layout.salesPersonChip()) == layout.chipRow()->width() - 1; }));
    EXPECT_EQ(layout.memberChip()->x(), rowLeft);
    EXPECT_LT(chipRight(layout.memberChip()), layout.salesPersonChip()->x());

    // the close marks: no member, no salesperson
    clmTap(layout.memberChip()->closeMark());
    ASSERT_TRUE(spinPastQueued());
    EXPECT_FALSE(bloc->state().member.has_value());
    clmTap(layout.salesPersonChip()->closeMark());
    ASSERT_TRUE(spinPastQueued());
    EXPECT_FALSE(bloc->state().salesPerson.has_value());
    // The row hides only now that both chips are gone. Up to here one of them was still holding it
    // open.
    EXPECT_FALSE(layout.chipRow()->isVisible());

    // the note chip comes with a note; its close mark sends an empty one
    send(CartListAddNoteEvent{"Deliver to gate 4"});
    ASSERT_TRUE(spinUntil([&] { return layout.noteChip()->isVisible(); }));
    EXPECT_EQ(layout.noteChip()->shownText(), "Deliver to gate 4");
    clmTap(layout.noteChip()->closeMark());
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(bloc->state().note, "");
    EXPECT_FALSE(layout.noteChip()->isVisible());
}

TEST_F(CartListMobileTest, AnEmptyCartShowsThePlaceholderAndCheckOutReachesTheBloc) {
    auto& layout = openLayout();
    clmUnthrottled(layout.checkoutButton());
    ASSERT_TRUE(layout.emptyPage()->isVisible());
    EXPECT_EQ(layout.emptyPage()->imageName(), "images/order_empty.svg");
    EXPECT_EQ(layout.emptyPage()->content(), "Nothing to see here.");
    EXPECT_TRUE(layout.cells().empty());
    clmTap(layout.checkoutButton());
    ASSERT_TRUE(spinUntil([] { return core_module::detail::currentToast() != nullptr; }));
    QStringList texts;
    // findChildren doesn't include the object it is called on, so a toast that is itself a label
    // is read separately in the next line. Joining everything means that any extra text would fail
    // the comparison too.
    for (auto* label : core_module::detail::currentToast()->findChildren<QLabel*>()) texts << label->text();
    if (auto* self = qobject_cast<QLabel*>(core_module::detail::currentToast())) texts << self->text();
    EXPECT_EQ(texts.join(QString()), "Please select products");
    EXPECT_EQ(settlements, 0);
    cartOf({clmLine(1)});
    EXPECT_FALSE(layout.emptyPage()->isVisible());
}

TEST_F(CartListMobileTest, TheTotalAndTheTaxSummaryFollowEveryState) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    auto& layout = openLayout();
    EXPECT_EQ(layout.totalText(), core_module::formatCurrency(QStringLiteral("0")));
    const auto taxed = clmLine(1, "2", "116");
    // The sequence goes from one line to two and then to none, so cells and totals have to shrink
    // as well as grow.
    for (const auto& lines : {std::vector<SkuItem>{taxed}, std::vector<SkuItem>{taxed, clmLine(2, "3", "10")},
                              std::vector<SkuItem>{}}) {
        SCOPED_TRACE(lines.size());
        cartOf(lines);
        const auto& state = bloc->state();
        EXPECT_EQ(layout.totalText(), core_module::formatCurrency(QString::fromStdString(state.totalAmount)));
        // A second view built from the state's own lines gives the reference value, so the test
        // needs no tax rule of its own.
        EXPECT_EQ(layout.taxView()->totalTax(), TaxAmountView(state.items).totalTax());
        EXPECT_EQ(layout.cells().size(), lines.size());
    }
    cartOf({taxed});
    // The loop compares the label with the state, which would also hold if both stayed at zero.
    // This shows that a priced line really reaches the total.
    EXPECT_NE(layout.totalText(), core_module::formatCurrency(QStringLiteral("0")));
}

TEST_F(CartListMobileTest, ThePenDeleteAndPromotionMarksReachEditorBlocAndChooser) {
    std::vector<std::pair<SkuItem, std::function<void(SkuItem)>>> edits;
    std::vector<PromotionParameter> chooser;
    PromotionsChosen choose;
    CartListMobileActions::Dialogs dialogs;
    dialogs.editLine = [&](SkuItem line, std::function<void(SkuItem)> onConfirmed) -> QCoro::Task<> {
        edits.emplace_back(std::move(line), std::move(onConfirmed));
        co_return;
    };
    dialogs.cashier.openPromotionPage = [&](PromotionParameter parameter, PromotionsChosen chosen) {
        chooser.push_back(std::move(parameter));
        choose = std::move(chosen);
    };
    auto& layout = openLayout(std::move(dialogs));
    auto promoted = clmLine(2);
    promoted.isPriceDrop = true;
    auto otherUnit = clmLine(3);
    otherUnit.isPriceDrop = true;
    otherUnit.unitId = 6;  // not the base unit
    cartOf({clmLine(1), promoted, otherUnit});
    ASSERT_EQ(layout.cells().size(), 3u);
    EXPECT_FALSE(layout.cells()[0]->showsRibbon());
    EXPECT_TRUE(layout.cells()[1]->showsRibbon());
    EXPECT_FALSE(layout.cells()[2]->showsRibbon());

    // pen: the editor gets the line, its result replaces the line at its index
    clmTap(layout.cells()[1]->editButton());
    ASSERT_TRUE(spinUntil([&] { return edits.size() == 1u; }));
    EXPECT_EQ(edits[0].first.uuid, promoted.uuid);
    auto edited = edits[0].first;
    edited.quantity = QuantityElement::from(4);
    edits[0].second(edited);
    ASSERT_TRUE(spinUntil([&] { return bloc->state().items.at(1).quantity == QuantityElement::from(4); }));
    ASSERT_EQ(bloc->state().items.size(), 3u);
    EXPECT_EQ(bloc->state().items[1].uuid, promoted.uuid);
    EXPECT_EQ(bloc->state().items[1].quantity, QuantityElement::from(4));
    // The neighbouring line keeps its quantity of 1, which would catch a result written to the
    // wrong index.
    EXPECT_EQ(bloc->state().items[0].quantity, QuantityElement::from(1));

    // promotion: the chooser of that line; its choice reaches the cart
    ASSERT_TRUE(layout.cells()[1]->ribbon());
    clmTap(layout.cells()[1]->ribbon());
    ASSERT_EQ(chooser.size(), 1u);
    EXPECT_EQ(chooser[0].uuid, promoted.uuid);
    EXPECT_EQ(chooser[0].skuId, promoted.skuId);
    // The price-drop flag only makes the ribbon appear. No promotion has been chosen for the line
    // yet, so the chooser starts with none.
    EXPECT_TRUE(chooser[0].promotions.empty());
    choose({std::make_shared<data_module::PromotionPriceDrop>()});
    // the line with its promotion is put first
    ASSERT_TRUE(
        spinUntil([&] { return layout.cells().size() == 3u && bloc->state().items.at(0).promotion; }));
    // The order is now clm-2, clm-1, clm-3. Cell 1, which was the promoted line before, is
    // therefore clm-1, and that is the line the delete below removes.
    EXPECT_EQ(bloc->state().items[0].promotion->kind(), data_module::PromotionKind::priceDrop);
    EXPECT_EQ(bloc->state().items[1].uuid, "clm-1");
    EXPECT_EQ(bloc->state().items[2].uuid, otherUnit.uuid);

    // delete: the line at that index goes
    clmTap(layout.cells()[1]->deleteButton());
    ASSERT_TRUE(spinUntil([&] { return layout.cells().size() == 2u; }));
    ASSERT_EQ(bloc->state().items.size(), 2u);
    EXPECT_TRUE(bloc->state().items[0].promotion);
    EXPECT_EQ(bloc->state().items[1].uuid, otherUnit.uuid);
}

TEST_F(CartListMobileTest, ThePenOpensTheRealEditorAsAFullHeightSheet) {
    (void)navigator->push(PageRouteInfo(QStringLiteral("HomeRoute")));
    // No dialogs are passed in, so the pen leads to the page's own editor and not to a recorder.
    auto& layout = openLayout();
    auto line = clmLine(1);
    line.productionMethod = std::string("MADE_TO_ORDER");  // no stock to look up
    cartOf({line});
    const auto before = router->stack().size();
    clmTap(layout.cells()[0]->editButton());
    ASSERT_TRUE(spinUntil([&] { return window.findChild<EditSkuPage*>() != nullptr; }));
    // The sheet is one more entry on the router's stack, which is why popping the navigator closes
    // it.
    EXPECT_EQ(router->stack().size(), before + 1);
    // closed without a result: the line is as it was
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return router->stack().size() == before; }));
    EXPECT_EQ(bloc->state().items.at(0).quantity, QuantityElement::from(1));
}

TEST_F(CartListMobileTest, ALineWithIncompleteSerialsStopsCheckOutAndOpensItsChooser) {
    std::vector<QString> toasts;
    std::vector<PromotionParameter> chooser;
    CartListMobileActions::Dialogs dialogs;
    dialogs.cashier.toast = [&](const QString& text) { toasts.push_back(text); };
    dialogs.cashier.openPromotionPage = [&](PromotionParameter parameter, PromotionsChosen) {
        chooser.push_back(std::move(parameter));
    };
    auto& layout = openLayout(std::move(dialogs));
    auto bundle = clmBundleLine(2);
    cartOf({clmLine(1), bundle});
    clmTap(layout.checkoutButton());
    ASSERT_TRUE(spinPastQueued());
    // The message names the incomplete line and there is exactly one, although the cart holds two
    // lines: the plain first line raises no complaint.
    EXPECT_EQ(toasts, std::vector<QString>{"Please confirm the IMEI of the [Phone goods 2]"});
    ASSERT_EQ(chooser.size(), 1u);
    EXPECT_EQ(chooser[0].uuid, bundle.uuid);
    ASSERT_EQ(chooser[0].promotions.size(), 1u);
    EXPECT_EQ(chooser[0].promotions[0]->kind(), data_module::PromotionKind::bundle);
    // The attempt has ended and isn't left pending, so check-out can be pressed again once the
    // serial numbers are in.
    EXPECT_FALSE(bloc->isCheckingOut());
    // Runs the loop once more before counting, so that a settlement still waiting in the queue
    // would be seen.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(settlements, 0);
}

TEST_F(CartListMobileTest, TheCalendarHasTheFinancialStartAndNextNewYearAsLimits) {
    users->granted = service_module::OpenUserPermission::fromCodes({"posCashier_orderdate"});
    std::vector<core_module::ShowCalendarViewOptions> opened;
    std::vector<QDate> focused;
    std::optional<core_module::PavuCalendarResult> answer;
    CartListMobileActions::Dialogs dialogs;
    // Records what the page asks for and returns the current value of answer. That is empty during
    // the table cases, which the page takes as a dismissed calendar.
    dialogs.cart.calendar = [&](QDate day, core_module::ShowCalendarViewOptions options)
        -> QCoro::Task<std::optional<core_module::PavuCalendarResult>> {
        focused.push_back(day);
        opened.push_back(options);
        co_return answer;
    };
    auto& layout = openLayout(std::move(dialogs));
    // The same card is tapped four times in quick succession, three times in the loop and once
    // after it, and the repeat guard must not drop any of them.
    clmUnthrottled(layout.dateCard());
    // The first of January of the year after the test runs: a run during 2026 gives 1 January
    // 2027.
    const QDate nextNewYear(QDate::currentDate().year() + 1, 1, 1);
    struct Case {
        std::optional<std::string> start;
        std::optional<QDate> firstDay;
    };
    // Only a start that can be read as a date sets a lower limit. A missing one and an unreadable
    // one both leave the calendar open towards the past.
    const Case cases[] = {
        {"2024-03-01 00:00:00", QDate(2024, 3, 1)},
        {std::nullopt, std::nullopt},
        {"not a date", std::nullopt},
    };
    const auto shownDay = toQDateTime(bloc->state().time).date();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.value_or("none"));
        // Changed while the page is open, so the page has to ask the session at each opening and
        // can't keep the first answer.
        session->start = c.start;
        opened.clear();
        clmTap(layout.dateCard());
        ASSERT_TRUE(spinUntil([&] { return opened.size() == 1u; }));
        EXPECT_EQ(opened[0].firstDay, c.firstDay);
        EXPECT_EQ(opened[0].lastDay, nextNewYear);
        EXPECT_EQ(opened[0].mode, core_module::PavuCalendarMode::single);
        EXPECT_EQ(opened[0].rangeEndDay, shownDay);
        EXPECT_EQ(focused.back(), shownDay);
        // Lets the page finish with the empty answer before the next case opens the calendar
        // again.
        ASSERT_TRUE(spinPastQueued());
    }
    // dismissed: the date stays; a chosen day becomes the order date
    EXPECT_EQ(toQDateTime(bloc->state().time).date(), shownDay);
    // Three days before 1 January is 29 December of the current year, which lies inside the upper
    // limit.
    const QDate chosen = nextNewYear.addDays(-3);
    answer = core_module::PavuCalendarResult{QDateTime(chosen, QTime(0, 0)), QDateTime(chosen, QTime(0, 0))};
    clmTap(layout.dateCard());
    ASSERT_TRUE(spinUntil([&] { return toQDateTime(bloc->state().time).date() == chosen; }));
}

TEST_F(CartListMobileTest, TheSalespersonPageAndTheMemberListReturnTheirChoice) {
    users->granted = service_module::OpenUserPermission::fromCodes({"posCashier_salePerson"});
    auto& layout = openThroughRouter();

    // back from the picker without a choice: nothing
    tapMenuEntry(layout.addMenu(), QStringLiteral("Salesperson"));
    ASSERT_TRUE(spinUntil([&] { return topName() == "SelectSalesPersonRoute"; }));
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return topName() == "PosCartListRoute"; }));
    // The route is already back on top, but its result may still be on its way. Draining the queue
    // first makes the check for "no salesperson" meaningful.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_FALSE(bloc->state().salesPerson.has_value());

    data_module::EmployeeEntity employee;
    employee.id = 9;
    employee.name = "Otieno";
    tapMenuEntry(layout.addMenu(), QStringLiteral("Salesperson"));
    ASSERT_TRUE(spinUntil([&] { return topName() == "SelectSalesPersonRoute"; }));
    // The choice travels back as the popped route's result, wrapped in a QVariant. The plain pop
    // above is the same way back without a result.
    navigator->pop(QVariant::fromValue(employee));
    ASSERT_TRUE(spinUntil([&] { return bloc->state().salesPerson.has_value(); }));
    EXPECT_EQ(bloc->state().salesPerson->name, "Otieno");

    // the member list in single selection with orders, nothing preselected
    tapMenuEntry(layout.addMenu(), QStringLiteral("Add Customer"));
    ASSERT_TRUE(spinUntil([&] { return topName() == "MemberListRoute"; }));
    EXPECT_EQ(
        memberListArgs,
        "MemberListRouteArgs{selectedMode: true, supportOrder: true, multiple: false, selectedIds: null, "
        "key: null}");
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return topName() == "PosCartListRoute"; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_FALSE(bloc->state().member.has_value());

    data_module::MemberEntity member;
    member.id = 5;
    member.name = "Wanjiru";
    clmTap(layout.salesPersonChip()->pill());  // the chip's pill opens the picker too
    ASSERT_TRUE(spinUntil([&] { return topName() == "SelectSalesPersonRoute"; }));
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return topName() == "PosCartListRoute"; }));
    tapMenuEntry(layout.addMenu(), QStringLiteral("Add Customer"));
    ASSERT_TRUE(spinUntil([&] { return topName() == "MemberListRoute"; }));
    // Even in single selection the list returns a collection, here with one member, and the page
    // takes that member into the cart.
    navigator->pop(QVariant::fromValue(MemberListResult{{member}}));
    ASSERT_TRUE(spinUntil([&] { return bloc->state().member.has_value(); }));
    EXPECT_EQ(bloc->state().member->name, "Wanjiru");
    // The salesperson is still there although the picker was opened and left without a choice in
    // between, so leaving it doesn't clear an earlier choice. Adding a member doesn't touch it
    // either.
    EXPECT_EQ(bloc->state().salesPerson->name, "Otieno");
}

TEST_F(CartListMobileTest, TheNoteEntryEditsTheCurrentNote) {
    std::vector<QString> given;
    std::optional<QString> answer;
    CartListMobileActions::Dialogs dialogs;
    // Receives the current note as its starting text. An empty optional means dismissed, which
    // differs from an empty string as an answer.
    dialogs.cart.note = [&](QString note) -> QCoro::Task<std::optional<QString>> {
        given.push_back(note);
        co_return answer;
    };
    auto& layout = openLayout(std::move(dialogs));
    send(CartListAddNoteEvent{"Gift wrap"});
    tapMenuEntry(layout.addMenu(), QStringLiteral("General Notes"));
    ASSERT_TRUE(spinUntil([&] { return given.size() == 1u; }));
    EXPECT_EQ(given[0], "Gift wrap");
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(bloc->state().note, "Gift wrap");  // dismissed

    answer = QStringLiteral("Gift wrap, red paper");
    // The chip is a second way into the same dialog, and this time the dialog returns a text.
    clmTap(layout.noteChip()->pill());
    ASSERT_TRUE(spinUntil([&] { return layout.noteChip()->text() == "Gift wrap, red paper"; }));
    EXPECT_EQ(bloc->state().note, "Gift wrap, red paper");
}

TEST_F(CartListMobileTest, AConfirmedSuspensionMakesANewCartAndClosesThePage) {
    auto& layout = openThroughRouter();
    cartOf({clmLine(1), clmLine(2)});
    const int64_t suspended = carts->currentCartId();

    // "Cancel": nothing changes
    tapMenuEntry(layout.moreMenu(), QStringLiteral("Suspend Order"));
    clmTap(dialogButton("cancel"));
    // The dialog has to leave the top of the stack before the cart page is there again, so this
    // also waits for it to close.
    ASSERT_TRUE(spinUntil([&] { return topName() == "PosCartListRoute"; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(carts->currentCartId(), suspended);
    EXPECT_EQ(bloc->state().items.size(), 2u);

    tapMenuEntry(layout.moreMenu(), QStringLiteral("Suspend Order"));
    clmTap(dialogButton("confirm"));
    ASSERT_TRUE(spinUntil([&] { return topName() == "GoodsListRoute"; }));
    EXPECT_NE(carts->currentCartId(), suspended);
    EXPECT_TRUE(carts->currentCart().items.empty());
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(bloc->state().items.empty());
    const auto aside = carts->suspendedCarts();
    // The cart set aside keeps its id and both lines. Together with the new empty one, which is
    // now current, that makes the two carts counted at the end.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].id, suspended);
    EXPECT_EQ(aside[0].items.size(), 2u);
    EXPECT_EQ(carts->carts().size(), 2u);
}

TEST_F(CartListMobileTest, AConfirmedClearEmptiesLinesAndNoteAndKeepsThePage) {
    auto& layout = openThroughRouter();
    cartOf({clmLine(1), clmLine(2)});
    // Sent after the lines, because cartOf leaves an empty note behind.
    send(CartListAddNoteEvent{"Call first"});

    tapMenuEntry(layout.moreMenu(), QStringLiteral("Clear All"));
    auto* confirm = dialogButton("confirm");
    ASSERT_TRUE(confirm);
    // The button is found by its role, "confirm", while its label names the action, so the two are
    // checked separately.
    EXPECT_EQ(confirm->findChild<core_module::TextView*>()->text(), "Clear");
    clmTap(dialogButton("cancel"));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(bloc->state().items.size(), 2u);

    tapMenuEntry(layout.moreMenu(), QStringLiteral("Clear All"));
    clmTap(dialogButton("confirm"));
    ASSERT_TRUE(spinUntil([&] { return bloc->state().items.empty(); }));
    EXPECT_EQ(bloc->state().note, "");
    // the layout draws the emptied cart a turn after the bloc's state
    EXPECT_TRUE(spinUntil([&] { return layout.emptyPage()->isVisible(); }));
    // Unlike suspending, which returns to the goods list, clearing leaves the cashier on the cart
    // page.
    EXPECT_EQ(topName(), "PosCartListRoute");
}

TEST_F(CartListMobileTest, AddProductGoesBackToTheGoodsListWithOneNavigatorLine) {
    auto& layout = openThroughRouter();
    EXPECT_EQ(router->stack().size(), 2u);
    // Opening the pages went through the navigator too, so earlier records are dropped and only
    // the menu action is counted.
    sink->records.clear();
    tapMenuEntry(layout.addMenu(), QStringLiteral("Add Product"));
    ASSERT_TRUE(spinUntil([&] { return topName() == "GoodsListRoute"; }));
    // The first count covers a return to any route and the second one to the goods list. Both
    // being 1 means that there was a single such call and that it had the right target.
    EXPECT_EQ(logLines(QStringLiteral("popUntilRouteName ")), 1);
    EXPECT_EQ(logLines(QStringLiteral("popUntilRouteName GoodsListRoute")), 1);
    EXPECT_EQ(router->stack().size(), 1u);
}

TEST_F(CartListMobileTest, APictureWithLinesChipsAndANote) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    users->granted =
        service_module::OpenUserPermission::fromCodes({"posCashier_orderdate", "posCashier_salePerson"});
    auto& layout = openThroughRouter();
    auto promoted = clmLine(2, "1", "80");
    promoted.isPriceDrop = true;
    cartOf({clmLine(1, "2", "250"), promoted, clmLine(3, "1.5", "1200")});
    data_module::MemberEntity member;
    member.id = 5;
    member.name = "Wanjiru Kamau";
    send(CartListMemberEvent{member});
    data_module::EmployeeEntity employee;
    employee.id = 9;
    employee.name = "Otieno";
    send(CartListSalesPersonEvent{employee});
    send(CartListAddNoteEvent{"Deliver to gate 4 after five"});
    // Being visible isn't enough for a useful picture: the note chip must have reached its
    // preferred width and every cell a height above 0.
    ASSERT_TRUE(spinUntil([&] {  // laid out for the picture
        return layout.cells().size() == 3u && layout.noteChip()->isVisible() &&
               layout.noteChip()->width() >= layout.noteChip()->sizeHint().width() &&
               std::all_of(layout.cells().begin(), layout.cells().end(),
                           [](const QWidget* cell) { return cell->isVisible() && cell->height() > 0; });
    }));
    // The image goes to the build folder for a person to look at. The test only requires that it
    // can be saved and doesn't compare it with a reference.
    const auto out = pavu_test::binaryDir() / "cart_list_mobile_layout.png";
    ASSERT_TRUE(window.grab().save(QString::fromStdString(out.string())));
    EXPECT_TRUE(layout.chipRow()->isVisible());
}

// At the narrowest window, with lines, chips and a note, a reader meets each control named apart and
// a finger hits each: a member without a name reads as the customer chip.
TEST_F(CartListMobileTest, AtTheNarrowestWidthEveryControlIsNamedApartAndAFingerWide) {
    // Installed before the page is opened, so its controls are created with the support already in
    // place.
    core_module::installAccessibleControls();
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    users->granted =
        service_module::OpenUserPermission::fromCodes({"posCashier_orderdate", "posCashier_salePerson"});
    // The view isn't resized along with the window, so both get the new size by hand. The page
    // must then come through the router, since openLayout would give it the phone size again.
    window.resize(420, 860);
    view->resize(420, 860);
    auto& layout = openThroughRouter();
    cartOf({clmLine(1, "2", "250"), clmLine(3, "1.5", "1200")});
    data_module::MemberEntity member;
    member.id = 5;
    // The member is set but the name is empty, so the chip is shown with nothing to take its
    // spoken name from.
    member.name = "";
    send(CartListMemberEvent{member});
    data_module::EmployeeEntity employee;
    employee.id = 9;
    employee.name = "Otieno";
    send(CartListSalesPersonEvent{employee});
    send(CartListAddNoteEvent{"Deliver to gate 4"});
    ASSERT_TRUE(spinUntil([&] {
        return layout.cells().size() == 2u && layout.noteChip()->isVisible() &&
               layout.memberChip()->isVisible();
    }));
    ASSERT_TRUE(spinPastQueued());
    // Faults are joined one to a line and compared with an empty text, so a failure prints the
    // whole list and not just a count.
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(window).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(window, core_module::kMinTouchTarget)
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
}

TEST_F(CartListMobileTest, TheNarrowCartDrawsInTheThemeFontWithFramedControls) {
    // Created before the page and held to the end of the test, so both reports below look at
    // widgets built under the theme.
    const pavu_test::ApplicationThemeScope theme;
    users->granted =
        service_module::OpenUserPermission::fromCodes({"posCashier_orderdate", "posCashier_salePerson"});
    auto& layout = openThroughRouter();
    ASSERT_TRUE(spinPastQueued());
    // The report runs twice because the two states show different widgets: the placeholder appears
    // only in an empty cart, the cells and the note chip only in a filled one.
    EXPECT_EQ(pavu_test::designSystemReport(window), "") << "an empty cart";
    cartOf({clmLine(1, "2", "250"), clmLine(3, "1.5", "1200")});
    send(CartListAddNoteEvent{"Deliver to gate 4"});
    ASSERT_TRUE(spinUntil([&] {
        return layout.cells().size() == 2u && layout.noteChip()->isVisible() &&
               std::all_of(layout.cells().begin(), layout.cells().end(),
                           [](const QWidget* cell) { return cell->isVisible() && cell->height() > 0; });
    }));
    EXPECT_EQ(pavu_test::designSystemReport(window), "") << "a cart with lines and a note";
}

}  // namespace
}  // namespace pos_module
