// The narrow suspended-orders page over carts stored in a real app database and read back through
// the real sync thread, repriced from a store database; shown in a narrow window offscreen.
#include "pos_module/src/screen/suspend_order/suspend_order_page.h"

#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/test/pos_fixture.h"
#include "tests/support/design_system_audit.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace pos_module {
namespace {

using data_module::CartAggregate;
using data_module::SkuItem;
using pavu_test::await;
using pos_module::testing::kFixtureStoreId;
using pos_module::testing::kFixtureUserId;

// The fixture also stores a second goods under this id plus one and a second SKU line under 9012,
// so 902 and 9012 are taken too.
constexpr int64_t kSuspendGoodsId = 901;
constexpr int64_t kSuspendSkuLine = 9011;

// Every time in these tests is a fixed local one on 18 December 2026, counted in minutes after
// 09:00, so the order of the carts by date never depends on when the test runs.
data_module::LocalDateTime suspendOrderTime(int minute) {
    using namespace std::chrono;
    return data_module::LocalDateTime(
        (local_days{year{2026} / 12 / 18} + hours{9} + minutes{minute}).time_since_epoch());
}

// The line remembers 12.5 while the store database sells the goods at 10, which makes repricing
// visible. Without `changedPrice` the line counts as having no price set by hand.
SkuItem suspendOrderLine(std::string uuid, std::optional<std::string> changedPrice = std::nullopt) {
    SkuItem line;
    line.uuid = std::move(uuid);
    line.id = kSuspendSkuLine;
    line.goodsId = kSuspendGoodsId;
    line.name = "Tea";
    line.originPrice = "12.5";
    line.changedPrice = std::move(changedPrice);
    line.quantity = core_module::QuantityElement::from("2");
    return line;
}

// Members made here share id 40, so only the name tells one cart's customer from another's.
data_module::MemberEntity suspendOrderMember(std::string name) {
    data_module::MemberEntity member;
    member.id = 40;
    member.name = std::move(name);
    return member;
}

// A tap on a shared button, through its tap guard.
void suspendOrderClick(QWidget* button) {
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the null
    // pointer from being used further down.
    auto* box = qobject_cast<core_module::detail::ButtonBox*>(button);
    ASSERT_NE(box, nullptr) << button->metaObject()->className();
    // each tap a second after the last one: never inside the tap guard's interval
    static int64_t ticks = 0;
    // The lambda names a static, which needs no capture and stays valid after this helper returns,
    // so the detector can go on using it as its clock. The count runs on across buttons and tests:
    // 1000, 2000, 3000 and so on.
    box->gestureDetector()->setClock([] { return std::chrono::milliseconds(ticks += 1000); });
    ASSERT_TRUE(box->gestureDetector()->tap());
}

// A set drops order and repeats, so callers that care about either must check it separately.
std::set<int64_t> suspendOrderIds(const std::vector<CartAggregate>& carts) {
    std::set<int64_t> ids;
    for (const auto& cart : carts) ids.insert(cart.id);
    return ids;
}

// The carts take the same way as in a restart: one manager writes them to the database and is
// gone, then a second one restores them for the test. The session, the logger and the manager are
// registered as singletons, so each test has to give them back in TearDown before the next one
// registers its own.
class SuspendOrderPageTest : public pos_module::testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        PosSyncThreadFixture::SetUp();
        // The databases have to be open before the goods go into the store and the carts into the
        // app database.
        openAppAndStoreDatabases();
        pos_module::testing::insertTeaGoods(worker, kFixtureStoreId, kSuspendGoodsId, kSuspendSkuLine);
        pos_module::testing::insertTeaGoods(worker, kFixtureStoreId, kSuspendGoodsId + 1,
                                            kSuspendSkuLine + 1);
        core_module::DI::registerSingleton<PosSession>(
            std::make_shared<pos_module::testing::FixtureSession>());
        // The logger writes into `sink`, which the fixture keeps as well, so a test can read back
        // what the page and the navigator logged.
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        // The rows must be stored before the manager under test restores, otherwise it would find
        // no carts.
        storeCarts();
        carts = std::make_shared<CartDataManager>(kFixtureStoreId, kFixtureUserId, suspendOrderTime(0),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        core_module::DI::registerSingleton<CartDataManager>(carts);
        cartList = std::make_shared<CartListBloc>(carts);
        // Restoring runs asynchronously. Waiting for it here means a test starts with the five
        // carts loaded and cart 3 current.
        carts->restoreCarts();
        await(carts->whenRestored());
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Things go in the reverse of the order they were made: the page first, because it was given
    // the manager and the cart list, then the cart list, then the manager, and the logger and
    // session after them.
    void TearDown() override {
        // The window would delete its child page only when the fixture itself is destroyed, after
        // the singletons are gone. Deleting it here also takes it out of the window's layout, and
        // null is harmless for a test that never opened it.
        delete page;
        page = nullptr;
        // Objects released with deleteLater() wait for the event loop, so they are destroyed here
        // while the manager and the logger still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the two tests about resuming a cart register a navigator, but it is dropped here
        // for every test so that none inherits it.
        core_module::DI::unregister<core_module::AppNavigator>();
        cartList->close();
        cartList.reset();
        core_module::DI::unregister<CartDataManager>();
        carts.reset();
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        core_module::DI::unregister<PosSession>();
        PosSyncThreadFixture::TearDown();
    }

    // Cart 3 of Otieno, 12 without a customer, 120 of Grace, 7 of "Achieng 12 Ltd" and 9 of
    // WANJIKU, each with a line at 12.5 that the store now sells at 10; cart 7's second line has
    // a price set by hand.
    void storeCarts() {
        // This manager lives only as long as this method, so the tests see the carts through the
        // database and not through shared memory.
        CartDataManager writer(kFixtureStoreId, kFixtureUserId, suspendOrderTime(0),
                               data_module::CartLocalRepository(), std::chrono::milliseconds(0));
        const std::pair<int64_t, std::optional<std::string>> rows[] = {
            {3, "Otieno"}, {12, std::nullopt}, {120, "Grace"}, {7, "Achieng 12 Ltd"}, {9, "WANJIKU"}};
        int minute = 1;
        for (const auto& [id, customer] : rows) {
            CartAggregate cart(id);
            cart.items.push_back(suspendOrderLine("line-" + std::to_string(id)));
            // The second line needs goods and a SKU line of its own, 902 and 9012, which SetUp has
            // put in the store.
            if (id == 7) {
                auto byHand = suspendOrderLine("line-7b", "11");
                byHand.id = kSuspendSkuLine + 1;
                byHand.goodsId = kSuspendGoodsId + 1;
                cart.items.push_back(byHand);
            }
            if (customer) cart.member = suspendOrderMember(*customer);
            // Each cart is a minute newer than the one before: 3 at 09:01, 12 at 09:02, 120 at
            // 09:03, 7 at 09:04 and 9 at 09:05. Sorted by newest change they run 9, 7, 120, 12, 3,
            // which is neither the id order nor the order of writing.
            cart.dateTime = suspendOrderTime(minute++);
            writer.carts().push_back(std::move(cart));
        }
        // The result holds a value only on failure, and waiting for it ensures the rows are
        // written before the second manager reads them.
        const auto failure = await(writer.persistCarts());
        ASSERT_FALSE(failure.has_value());
    }
    void open() {
        // Adding the page to the layout makes the window its parent, so `page` is a plain pointer
        // that TearDown clears. Tests call this after their own preparations, such as registering
        // a navigator.
        page = new SuspendOrderPage(carts, cartList);
        window.layout()->addWidget(page);
    }
    // The page shows its cards a turn after the bloc has the state.
    bool shows(const std::set<int64_t>& ids) {
        // No handler may be running, the state must hold these ids and there must be one card for
        // each. The count also catches a repeated card, which the set of ids would hide: for 7, 12
        // and 120 exactly three cards must stand there.
        return pavu_test::spinUntil([&] {
            return *page->bloc().runningHandlers() == 0 &&
                   suspendOrderIds(page->bloc().state().carts) == ids && page->cards().size() == ids.size();
        });
    }
    // This asks the repository and not the manager, so it tells whether a deletion has reached the
    // database.
    std::set<std::string> storedUuids() {
        std::set<std::string> uuids;
        for (const auto& cart :
             await(data_module::CartLocalRepository().queryAll(kFixtureStoreId, kFixtureUserId)))
            uuids.insert(cart.uuid);
        return uuids;
    }
    // The pointer leads into the manager's own list and must not be kept across a change to it. It
    // is null when no cart has the id.
    const CartAggregate* cartOf(int64_t id) const {
        for (const auto& cart : carts->carts())
            if (cart.id == id) return &cart;
        return nullptr;
    }
    // Reading empties the sink, so a second call returns only what was logged in between. A line
    // is the level, a space and the message.
    QStringList takeLines() {
        QStringList lines;
        for (const auto& r : sink->records) lines << r.level + QLatin1Char(' ') + r.message;
        sink->records.clear();
        return lines;
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CartListBloc> cartList;
    QWidget window;
    SuspendOrderPage* page = nullptr;
};

TEST_F(SuspendOrderPageTest, AtStartTheStoredCartsAreListedWithTheirLinesAtTheCurrentRetailPrice) {
    open();
    ASSERT_TRUE(shows({3, 7, 9, 12, 120}));
    for (const auto& cart : page->bloc().state().carts) {
        SCOPED_TRACE(cart.id);
        // The stored 12.5 has given way to the store's 10, while the hand-priced line of cart 7
        // keeps both of its prices.
        EXPECT_EQ(cart.items.at(0).originPrice, "10");
        if (cart.id == 7) {
            EXPECT_EQ(cart.items.at(1).originPrice, "12.5");  // its price was set by hand
            EXPECT_EQ(cart.items.at(1).changedPrice, "11");
        }
    }
    // the manager's carts were repriced, not copies of them
    EXPECT_EQ(cartOf(120)->items.at(0).originPrice, "10");

    // newest change first
    const auto& listed = page->bloc().state().carts;
    // Comparing with `>` makes the check demand falling dates, and two equal dates next to each
    // other would still pass.
    EXPECT_TRUE(std::is_sorted(
        listed.begin(), listed.end(),
        [](const CartAggregate& a, const CartAggregate& b) { return a.dateTime > b.dateTime; }));
    // a card of a customer's cart: the chip, the number, the total summed line by line
    auto* card = page->cards().front();
    const QString text = card->accessibleName();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Suspend No. "))) << text.toStdString();
}

TEST_F(SuspendOrderPageTest, ASearchFindsIdsAndCustomerNamesThatContainTheTextWhateverTheLetterCase) {
    // The matching is tried first on a plain list, without page or bloc state, and afterwards
    // through the text box to cover the way from typing to cards.
    const auto all = carts->suspendedCarts();
    struct Case {
        const char* text;
        std::set<int64_t> ids;
    };
    const Case cases[] = {
        {"12", {12, 120, 7}},                    // ids 12 and 120, "Achieng 12 Ltd"
        {"wanjiku", {9}},                        // the name match ignores case
        {"GRA", {120}},           {" 3 ", {3}},  // trimmed
        {"", {3, 7, 9, 12, 120}}, {"Nobody", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(suspendOrderIds(SuspendOrderBloc::matching(all, c.text)), c.ids);
    }

    open();
    ASSERT_TRUE(shows({3, 7, 9, 12, 120}));
    page->searchBar()->textBox()->setText(QStringLiteral("12"));
    EXPECT_TRUE(shows({7, 12, 120}));
    page->searchBar()->textBox()->setText(QStringLiteral("Nobody"));
    // The empty view exists only once the page has nothing to list, so its pointer serves as the
    // signal that the search is done.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->emptyView() != nullptr; }));
    EXPECT_EQ(page->emptyView()->text(), QStringLiteral("Nothing to see here."));
}

TEST_F(SuspendOrderPageTest, ResumingACartOverTheGoodsListSwapsThePageForTheCartList) {
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    auto navigator = std::make_shared<core_module::AppNavigator>(root);
    core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    // The goods list lies directly under the suspended orders here. That is what decides that only
    // the page itself is replaced, by one route.
    for (const char* name : {"HomeRoute", "GoodsListRoute", "SuspendOrderRoute"})
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(name)));
    open();
    ASSERT_TRUE(shows({3, 7, 9, 12, 120}));
    ASSERT_EQ(carts->currentCartId(), 3);
    // Pushing the routes and opening the page may have logged lines already; they are thrown away
    // so that the check below sees only what the tap caused.
    takeLines();

    QWidget* card = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        for (auto* shown : page->cards())
            if (shown->accessibleName() == QStringLiteral("Suspend No. 9")) card = shown;
        return card != nullptr;
    }));
    // The card is itself the gesture detector, so the tap goes the way a finger's would and not
    // straight to `resume`.
    EXPECT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(card)->tap());
    EXPECT_EQ(carts->currentCartId(), 9);
    // the cart that was current stays among the suspended ones
    EXPECT_TRUE(suspendOrderIds(carts->suspendedCarts()).contains(3));
    QStringList names;
    for (const auto& route : root->stack()) names << *route->settings().name;
    EXPECT_EQ(names, (QStringList{"HomeRoute", "GoodsListRoute", "PosCartListRoute"}));
    EXPECT_TRUE(takeLines().contains(
        QStringLiteral("info popAndPush PosCartListRoute with result = null, useRootNav = false")));
}

TEST_F(SuspendOrderPageTest, ResumingACartFromElsewhereOpensTheGoodsListAndTheCartListInItsPlace) {
    auto root = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    auto navigator = std::make_shared<core_module::AppNavigator>(root);
    core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    // Without a goods list under the page, resuming must put one there first, so that going back
    // from the cart list leads to the goods and not home.
    for (const char* name : {"HomeRoute", "SuspendOrderRoute"})
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(name)));
    open();
    ASSERT_TRUE(shows({3, 7, 9, 12, 120}));
    takeLines();
    // The list is sorted by newest change, so the last entry is the cart dated earliest, cart 3 of
    // 09:01.
    page->resume(page->bloc().state().carts.back());
    QStringList names;
    for (const auto& route : root->stack()) names << *route->settings().name;
    EXPECT_EQ(names, (QStringList{"HomeRoute", "GoodsListRoute", "PosCartListRoute"}));
    EXPECT_TRUE(takeLines().contains(
        QStringLiteral("info popAndPushAll [GoodsListRoute, PosCartListRoute], useRootNav = false")));
}

TEST_F(SuspendOrderPageTest, DeletingTheCurrentCartMakesTheFirstRemainingCurrentAndTheLastLeavesANewCart) {
    open();
    ASSERT_TRUE(shows({3, 7, 9, 12, 120}));
    ASSERT_EQ(carts->currentCartId(), 3);
    // The uuid is copied now because the cart it belongs to is about to leave the manager's list.
    const std::string uuid3 = cartOf(3)->uuid;
    ASSERT_TRUE(storedUuids().contains(uuid3));

    page->bloc().add(SuspendOrderDeleteEvent{*cartOf(3)});
    // Cart 12 was written right after cart 3, yet 7 is the first one left, so the manager's list
    // does not follow the order of writing.
    ASSERT_TRUE(shows({7, 9, 12, 120}));
    EXPECT_EQ(carts->currentCartId(), 7);  // the first remaining cart, not the last
    EXPECT_FALSE(storedUuids().contains(uuid3));

    // a cart that is gone already only refreshes the list
    CartAggregate gone(3);
    page->bloc().add(SuspendOrderDeleteEvent{gone});
    EXPECT_TRUE(shows({7, 9, 12, 120}));

    // Three deletions are added without waiting in between; `shows` waits until no handler is
    // running and so sees the result of all of them.
    for (const int64_t id : {7, 9, 12}) page->bloc().add(SuspendOrderDeleteEvent{*cartOf(id)});
    ASSERT_TRUE(shows({120}));
    page->bloc().add(SuspendOrderDeleteEvent{*cartOf(120)});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->emptyView() != nullptr; }));
    // The manager is never left without a cart: deleting the last suspended one makes way for an
    // empty cart that is current and not suspended.
    ASSERT_EQ(carts->carts().size(), 1u);
    EXPECT_TRUE(carts->currentCart().items.empty());
    EXPECT_FALSE(carts->currentCart().isSuspended);
    EXPECT_EQ(carts->currentCart().id, carts->currentCartId());
}

TEST_F(SuspendOrderPageTest, DeleteAllAsksFirstAndRemovesOnlyTheSuspendedCarts) {
    auto& fresh = carts->suspendAndCreateCart();  // the cart being rung up now
    fresh.items.push_back(suspendOrderLine("line-fresh"));
    // The id is kept as a number because the reference points into the manager's list, which the
    // deletions below change.
    const int64_t freshId = fresh.id;
    open();
    ASSERT_TRUE(shows({3, 7, 9, 12, 120}));

    // Presses the button, waits for the dialog and answers it with the button whose object name is
    // `answer`.
    auto pressDeleteAll = [&](const char* answer) {
        SCOPED_TRACE(answer);
        suspendOrderClick(page->deleteAllButton());
        core_module::DialogRoute* dialog = nullptr;
        EXPECT_TRUE(pavu_test::spinUntil([&] {
            for (auto* widget : QApplication::allWidgets())
                if (auto* route = qobject_cast<core_module::DialogRoute*>(widget);
                    route && route->isVisible())
                    dialog = route;
            return dialog != nullptr;
        }));
        // A failed EXPECT does not stop the lambda, so this return keeps a missing dialog from
        // being used.
        if (!dialog) return;
        EXPECT_TRUE(pavu_test::spinUntil([&] { return dialog->isVisible(); }));
        auto* button = dialog->content()->findChild<QWidget*>(QString::fromLatin1(answer));
        ASSERT_NE(button, nullptr);
        suspendOrderClick(button);
        // The answer closes the dialog through posted events and a deferred delete. Both are run
        // here so that the next press cannot find the old dialog and take it for its own.
        pavu_test::drainPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    pressDeleteAll("cancel");
    EXPECT_EQ(carts->suspendedCarts().size(), 5u);

    pressDeleteAll("confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->emptyView() != nullptr; }));
    EXPECT_EQ(page->emptyView()->text(), QStringLiteral("Nothing to see here."));
    ASSERT_EQ(carts->carts().size(), 1u);
    EXPECT_EQ(carts->currentCartId(), freshId);
    EXPECT_EQ(carts->currentCart().items.size(), 1u);
    EXPECT_TRUE(storedUuids().empty());  // the suspended rows are gone; the fresh cart was never written
}

TEST_F(SuspendOrderPageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // The theme is set before the page is built and stays in force until the audit at the end has
    // run.
    const pavu_test::ApplicationThemeScope theme;
    open();
    ASSERT_TRUE(shows({3, 12, 120, 7, 9}));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemReport(window), "");
}

}  // namespace
}  // namespace pos_module
