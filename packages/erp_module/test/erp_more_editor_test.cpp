// The middle tabs: the More page per permissions and its edit action, the per-company stored
// layout on a real settings file, the editor's drop rules, its page driven by real drag data and
// its Save as the dashboard hears it.
#include "erp_module/src/dashboard/screen/dashboard_page.h"
#include "erp_module/src/dashboard/screen/erp_bottom_navigation_bar.h"
#include "erp_module/src/more/bloc/more_edit_bloc.h"
#include "erp_module/src/more/screen/menu_page.h"
#include "erp_module/src/more/screen/more_edit_page.h"
#include "erp_module/src/more/screen/more_tab_layout_store.h"
#include "erp_module/src/route/more_tab_updated_event.h"
#include "erp_module/src/route/sync_user_info_event.h"
#include "erp_module/src/router/erp_router_binding.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>

namespace erp_module::test {
namespace {

using Item = MoreItem;
using pavu_test::await;
using pavu_test::awaitEvents;
using pavu_test::spinUntil;

// One code for each of the nine modules. The cases below pin down six pairs: sor_see brings Sales,
// goods_see Products, customer_see Customers, transfer_see Transfer Stock, sell_see Deliveries and
// sellInv_see Invoices.
const QStringList kAllCodes{"sor_see",     "goods_see", "customer_see", "transfer_see", "sell_see",
                            "sellInv_see", "imy_see",   "entry_see",    "extry_see"};

// Works on a copy, so the shared list stays whole. A misspelt code removes nothing and the case
// would then run with all nine permissions, so the argument has to match an entry of kAllCodes
// exactly.
QStringList allCodesBut(const QString& left) {
    QStringList codes = kAllCodes;
    codes.removeAll(left);
    return codes;
}

// The signed-in user as the frame sees it: permission codes and the chosen company.
class MoreEditorUsers : public service_module::UserOpenService {
public:
    // Read again at each permission() call, so a case can change the permissions halfway by
    // assigning here, without registering the user service anew.
    QStringList codes = kAllCodes;
    QString companyId = QStringLiteral("C7");
    service_module::OpenUserPermission permission() const override {
        return service_module::OpenUserPermission::fromCodes(codes);
    }
    // Fills in the company id and nothing else. Changing companyId between two calls is how a case
    // switches company.
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.companyId = companyId;
        return user;
    }
    qint64 userId() const override { return 1; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return {}; }
    QString userName() const override { return {}; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return {}; }
    QString currentUserName() const override { return {}; }
    std::optional<QString> currentCompanyName() const override { return std::nullopt; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }
    // The three refresh calls write their names to the log and finish without suspending, so the
    // log holds them in the order in which they were called.
    QCoro::Task<bool> syncUserData() override {
        calls << "syncUserData";
        co_return true;
    }
    QCoro::Task<> updateLoginCache() override {
        calls << "updateLoginCache";
        co_return;
    }
    // Plays the server handing out new permissions. Unless a case sets codesAfterSync first, a
    // sync leaves the user with no codes at all.
    QCoro::Task<> syncUserInfo() override {
        calls << "syncUserInfo";
        codes = codesAfterSync;
        co_return;
    }
    QStringList calls;
    QStringList codesAfterSync;
};

// The user and a real settings file in DI.
class MoreLayoutTest : public ::testing::Test {
protected:
    // The storage must be open before it is registered, and both services are in DI before the
    // layout store is touched.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        storage = await(zq_storage_kit::openKVStorage(
            QStringLiteral("test"), dir.filePath(QStringLiteral("shared_preferences.json"))));
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        // The middle items are held statically by the store and outlive a test, so they are put
        // back to the start list here. Without this a test would begin with whatever order the one
        // before it left.
        MoreTabLayoutStore::setMiddleItems(MoreTabLayoutStore::startItems());
    }
    void TearDown() override {
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
    }
    // The key is a fixed prefix followed by the company id, for example
    // erp_more_tab_middle_itemsC7. Gives nullopt when the company has nothing stored, which is how
    // a case proves that no save took place.
    std::optional<QString> stored(const QString& company = QStringLiteral("C7")) {
        return await(storage->get<QString>(QStringLiteral("erp_more_tab_middle_items") + company));
    }
    // Takes a QVariant and not a text, so a case can also plant a value of the wrong type. The
    // assertion inside returns from this helper alone; the calling test is marked failed but runs
    // on.
    void store(const QVariant& value, const QString& company = QStringLiteral("C7")) {
        ASSERT_TRUE(await(storage->setValue(QStringLiteral("erp_more_tab_middle_items") + company, value)));
    }

    // Declared before the storage so that it is destroyed after it: members go in reverse order,
    // and the settings file should not lose its directory while the fixture still holds the
    // storage.
    QTemporaryDir dir;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<MoreEditorUsers> users = std::make_shared<MoreEditorUsers>();
};

// Modules whose page has not come yet stay out of the lists.
std::vector<Item> withPages(std::vector<Item> items) {
    // Removes in place and keeps the order of the rest, which matters because the lists are
    // compared element by element. The expected list thus follows moreItemHasPage and needs no
    // edit when a module gains its page.
    std::erase_if(items, [](Item item) { return !moreItemHasPage(item); });
    return items;
}

TEST_F(MoreLayoutTest, TheMorePageShowsThePermittedModulesInItsPanelsAndAlwaysItsEditAction) {
    core_module::installAccessibleControls();
    struct Case {
        const char* what;
        QStringList codes;
        std::vector<Item> tiles;
    };
    for (const Case& c : {
             Case{"no module", {}, {}},
             Case{"only the goods", {"goods_see"}, {Item::product}},
             Case{"all nine", kAllCodes,
                  withPages({Item::customer, Item::sales, Item::deliveries, Item::invoices,
                             Item::receivePayment, Item::product, Item::otherStockIn, Item::otherStockOut,
                             Item::transferStock})},
         }) {
        SCOPED_TRACE(c.what);
        users->codes = c.codes;
        EXPECT_EQ(MoreTabLayoutStore::allowedItems(), c.tiles);
        // Built anew for each case, after the codes were set, so that its tiles come from this
        // case's permissions.
        MorePage page;
        std::vector<Item> shown;
        for (auto* tile : page.tiles()) {
            const auto name = tile->tapArea()->accessibleName();
            // A tile is recognised by its accessible name, matched against the title of each known
            // item. A tile with an unknown name adds nothing and one whose title two items shared
            // would add both, so either makes the comparison below fail.
            for (Item item : kMoreItems)
                if (moreItemConfig(item).moreTitleText() == name) shown.push_back(item);
        }
        EXPECT_EQ(shown, c.tiles);  // the Sales panel, then the Stock panel
        // Checked in the case without modules too: the edit action does not depend on there being
        // a tile.
        ASSERT_NE(page.editAction(), nullptr);
        EXPECT_EQ(page.editAction()->accessibleName(), "Edit");
    }
}

TEST_F(MoreLayoutTest, LoadingReadsTheCompanysLayoutDroppingWhatNoLongerFitsAndKeepsItemsOnUnreadableValues) {
    // Chosen to differ from the start list of sales, product and customer. That way a case can
    // tell "the old items were kept" from "the start list was used".
    const std::vector<Item> before{Item::invoices, Item::deliveries, Item::sales};
    struct Case {
        const char* what;
        QStringList codes;
        std::optional<QVariant> value;
        std::vector<Item> expected;
    };
    // What survives of a readable value is filled up to three with permitted modules in the More
    // page's order: customer, sales, deliveries and so on. So deliveries twice and invoices become
    // deliveries, invoices, customer. In the mixed array only transferStock and product are exact
    // names ("Sales" differs in case), and customer fills the third place. With two modules
    // permitted the list stops at two.
    for (const Case& c : {
             Case{"nothing stored", kAllCodes, std::nullopt, {Item::sales, Item::product, Item::customer}},
             Case{"nothing stored, no sales",
                  allCodesBut("sor_see"),
                  std::nullopt,
                  {Item::product, Item::customer, Item::deliveries}},
             Case{"an empty text",
                  kAllCodes,
                  QVariant(QString()),
                  {Item::sales, Item::product, Item::customer}},
             Case{"repeats",
                  kAllCodes,
                  QVariant(QStringLiteral(R"(["deliveries","deliveries","invoices"])")),
                  {Item::deliveries, Item::invoices, Item::customer}},
             Case{"non-texts and unknown names",
                  kAllCodes,
                  QVariant(QStringLiteral(R"([7,"Sales","transferStock",null,"nope",{"a":1},"product"])")),
                  {Item::transferStock, Item::product, Item::customer}},
             Case{"a module no longer permitted",
                  allCodesBut("transfer_see"),
                  QVariant(QStringLiteral(R"(["transferStock","invoices","sales"])")),
                  {Item::invoices, Item::sales, Item::customer}},
             Case{"only two permitted",
                  {"customer_see", "goods_see"},
                  QVariant(QStringLiteral(R"(["customer"])")),
                  {Item::customer, Item::product}},
             Case{"not JSON", kAllCodes, QVariant(QStringLiteral("sales,product")), before},
             Case{"not an array", kAllCodes, QVariant(QStringLiteral(R"({"items":["sales"]})")), before},
             Case{"not a text", kAllCodes, QVariant(qint64(3)), before},
         }) {
        SCOPED_TRACE(c.what);
        // All codes are granted while the old items go in, and the case's own codes come after.
        // The old list is thereby set under full permissions, whatever the previous case left
        // behind.
        users->codes = kAllCodes;
        MoreTabLayoutStore::setMiddleItems(before);
        users->codes = c.codes;
        // The settings file is shared by all cases of the loop, so "nothing stored" has to remove
        // the key explicitly. As the first case runs on a fresh file, removing a key that does not
        // exist must also report success.
        if (c.value)
            store(*c.value);
        else
            ASSERT_TRUE(await(storage->remove(QStringLiteral("erp_more_tab_middle_itemsC7"))));
        await(MoreTabLayoutStore::load());
        EXPECT_EQ(MoreTabLayoutStore::middleItemsCopy(), c.expected);
    }
}

TEST_F(MoreLayoutTest, EachCompanyKeepsItsOwnLayoutAndTheRepositoryAnnouncesWhatItWasHanded) {
    std::vector<std::vector<Item>> announced;
    auto listening = core_module::EventHub::on<MoreTabUpdatedEvent>().listen(
        [&](const MoreTabUpdatedEvent& event) { announced.push_back(event.items); });
    MoreTabLayoutRepository repository;
    // The repeated invoices is dropped, which leaves two items, and customer is added as the first
    // permitted module not yet in the list.
    ASSERT_TRUE(await(repository.save({Item::invoices, Item::invoices, Item::transferStock})));
    // stored normalised, announced as handed in
    EXPECT_EQ(stored(), R"(["invoices","transferStock","customer"])");
    // The event may arrive after the save has finished, so the test waits for it and does not read
    // the list at once.
    ASSERT_TRUE(spinUntil([&] { return announced.size() == 1; }));
    EXPECT_EQ(announced[0], (std::vector<Item>{Item::invoices, Item::invoices, Item::transferStock}));

    // Company C8 has no value of its own yet. Loading must therefore give the start list and not
    // carry over what C7 has just saved.
    users->companyId = QStringLiteral("C8");
    await(MoreTabLayoutStore::load());
    EXPECT_EQ(MoreTabLayoutStore::middleItemsCopy(),
              (std::vector<Item>{Item::sales, Item::product, Item::customer}));
    // One item is filled up to three: customer is already there, so sales and deliveries follow.
    // The check on C7 after it shows that this save wrote under the key of C8 alone.
    ASSERT_TRUE(await(repository.save({Item::customer})));
    EXPECT_EQ(stored(QStringLiteral("C8")), R"(["customer","sales","deliveries"])");
    EXPECT_EQ(stored(), R"(["invoices","transferStock","customer"])");

    users->companyId = QStringLiteral("C7");
    await(MoreTabLayoutStore::load());
    EXPECT_EQ(MoreTabLayoutStore::middleItemsCopy(),
              (std::vector<Item>{Item::invoices, Item::transferStock, Item::customer}));
    // The listener writes to a local vector by reference, so it has to be cancelled before the
    // test returns.
    listening.cancel();
}

TEST(ErpMoreEditRules, PoolDropsAndSwapsFollowTheSlotRules) {
    using Slots = std::vector<Item>;
    struct Drop {
        const char* what;
        Slots tabs;
        Item item;
        int slot;
        std::optional<Slots> expected;
    };
    // A refusal is nullopt, an accepted drop is the whole new list. An empty slot appends, so the
    // tabs never get a gap: with only sales placed, a drop on slot 2 puts invoices at index 1.
    // Index 3 lies outside the three slots and is refused.
    for (const Drop& c : {
             Drop{"onto a filled slot",
                  {Item::sales, Item::product, Item::customer},
                  Item::invoices,
                  1,
                  Slots{Item::sales, Item::invoices, Item::customer}},
             Drop{"already in a slot",
                  {Item::sales, Item::product, Item::customer},
                  Item::product,
                  0,
                  std::nullopt},
             Drop{"an empty slot appends",
                  {Item::sales},
                  Item::invoices,
                  2,
                  Slots{Item::sales, Item::invoices}},
             Drop{"into no slots", {}, Item::invoices, 0, Slots{Item::invoices}},
             Drop{"index 3", {Item::sales}, Item::invoices, 3, std::nullopt},
             Drop{"a negative index", {Item::sales}, Item::invoices, -1, Slots{Item::sales, Item::invoices}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(moreEditReplacedByPool(c.tabs, c.item, c.slot), c.expected);
    }
    struct Swap {
        const char* what;
        Slots tabs;
        int from;
        int to;
        std::optional<Slots> expected;
    };
    // Both ends must be filled slots. With two tabs, index 2 is an empty slot and gives nullopt,
    // although a pool drop there would be accepted. Swapping a slot with itself is no refusal: it
    // returns the list unchanged.
    for (const Swap& c : {
             Swap{"first onto third",
                  {Item::sales, Item::product, Item::customer},
                  0,
                  2,
                  Slots{Item::customer, Item::product, Item::sales}},
             Swap{"onto itself", {Item::sales, Item::product}, 1, 1, Slots{Item::sales, Item::product}},
             Swap{"onto an empty slot", {Item::sales, Item::product}, 0, 2, std::nullopt},
             Swap{"from outside", {Item::sales, Item::product}, -1, 0, std::nullopt},
             Swap{"from past the end", {Item::sales, Item::product}, 3, 0, std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(moreEditSwapped(c.tabs, c.from, c.to), c.expected);
    }
}

// The modules on offer are known as soon as the bloc is built, but the selected ones stay empty
// until the init event has loaded the layout.
TEST_F(MoreLayoutTest, TheEditorBlocStartsFromTheStoredLayoutAndARefusedDropEmitsNothing) {
    store(QVariant(QStringLiteral(R"(["deliveries","sales"])")));
    users->codes = {"sell_see", "sor_see", "goods_see"};
    MoreEditBloc bloc;
    EXPECT_EQ(bloc.state().allItems, (std::vector<Item>{Item::sales, Item::deliveries, Item::product}));
    EXPECT_TRUE(bloc.state().selectedMiddleItems.empty());
    std::vector<MoreEditState> states;
    auto listening = bloc.stream().listen([&](const MoreEditState& state) { states.push_back(state); });
    bloc.add(MoreEditInitEvent{});
    ASSERT_TRUE(spinUntil([&] { return states.size() == 1; }));
    // The stored value holds two items. Product is the one permitted module left, so it takes the
    // third place.
    EXPECT_EQ(states[0].selectedMiddleItems,
              (std::vector<Item>{Item::deliveries, Item::sales, Item::product}));
    EXPECT_EQ(
        states[0].toString(),
        "MoreEditState(allItems: [sales, deliveries, product], selectedMiddleItems: [deliveries, sales, "
        "product])");
    bloc.add(MoreEditReplaceByPoolEvent{Item::sales, 0});  // already in a slot
    // Index 5 is no filled slot, so this swap is refused like the drop before it. The next one is
    // valid and turns deliveries, sales, product into product, sales, deliveries.
    bloc.add(MoreEditSwapEvent{0, 5});
    bloc.add(MoreEditSwapEvent{0, 2});
    // Three events go in and one state may come out. The loop waits for that state, then
    // awaitEvents gives any surplus state time to arrive, and only then is the count compared
    // exactly.
    ASSERT_TRUE(spinUntil([&] { return states.size() >= 2; }));
    awaitEvents();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].selectedMiddleItems,
              (std::vector<Item>{Item::product, Item::sales, Item::deliveries}));
    EXPECT_EQ(moreEditEventText(MoreEditReplaceByPoolEvent{Item::sales, 0}),
              "MoreEditEvent.replaceByPool(item: sales, slotIndex: 0)");
    listening.cancel();
    bloc.close();
}

// Stands in for the real module pages: the router needs a widget for each declared route, and the
// route name on it tells which one was opened.
QWidget* moreEditorStandIn(const core_module::PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// The program's router with the ERP binding, "/erp" opened, a real settings file.
class MoreEditorPageTest : public MoreLayoutTest {
protected:
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    // The base part runs first, because the pages opened later look up the user and the storage in
    // DI.
    void SetUp() override {
        MoreLayoutTest::SetUp();
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        for (const char* name : {"GoodsManagerRoute", "SalesOrdersRoute", "CustomerRoute",
                                 "TransferStockRoute", "DeliveryListRoute", "InvoiceListRoute"})
            pages[QString::fromLatin1(name)] = &moreEditorStandIn;
        // A virtual call, which reaches the derived fixture because SetUp runs on the finished
        // object. From a constructor the override would not be used.
        for (const char* name : morePages()) pages[QString::fromLatin1(name)] = &moreEditorStandIn;
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        // The handler discards the exception it is given, so a navigation error shows up in a case
        // as a page or stack size that never comes.
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
    }
    // The order matters. Pages and view go first, while the navigator, the user and the storage
    // are still registered, and the services are unregistered after that.
    void TearDown() override {
        router->popUntilRoot();
        delete view;
        // deleteLater normally takes effect in a running event loop, and none follows here.
        // Sending the deferred deletions by hand destroys those pages now and not after their
        // services have gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        MoreLayoutTest::TearDown();
    }

    // Pages the case declares besides the fixture's own.
    virtual std::vector<const char*> morePages() const { return {}; }

    // The page appears some event turns after the push. If it does not come before the wait ends,
    // the cast gives null, so callers must check the result before using it.
    DashboardPage* openDashboard() {
        (void)router->pushNamed(QStringLiteral("/erp"));
        spinUntil([&] { return qobject_cast<DashboardPage*>(view->currentPage()) != nullptr; });
        return qobject_cast<DashboardPage*>(view->currentPage());
    }
    // Returns an empty list while there is no bottom bar, so it can be polled from a wait that
    // starts before the tabs are built.
    static QStringList barTitles(const DashboardPage& page) {
        QStringList titles;
        if (page.bottomBar())
            for (auto* item : page.bottomBar()->items()) titles << item->title();
        return titles;
    }
    // Runs an action by its accessible name, the way assistive technology would. If the name is
    // not offered, the failure lists the names that are.
    static void doAction(QWidget* widget, const QString& action) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(action))
            << accessible->actionInterface()->actionNames().join(",").toStdString();
        accessible->actionInterface()->doAction(action);
    }
    // Drags `data` over the slot and, when `drop`, lets it go there; whether the slot took it.
    static bool dragOnto(MoreEditSlot* slot, const MoreEditDragData& data, bool drop = true) {
        // toMimeData hands over a new object. The events keep a bare pointer to it, so it is held
        // here until both have been delivered.
        std::unique_ptr<QMimeData> mime(data.toMimeData());
        const QPoint centre = slot->rect().center();
        QDragEnterEvent enter(centre, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slot, &enter);
        // Qt sends no drop to a widget that refused the enter event, so a refusal ends here. With
        // drop false no leave event is sent either: the slot stays in its hovering state for the
        // caller to inspect.
        if (!enter.isAccepted() || !drop) return enter.isAccepted();
        QDropEvent dropping(QPointF(centre), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slot, &dropping);
        // Qt creates drop events as ignored, so this is true only if the slot accepted the drop
        // itself.
        return dropping.isAccepted();
    }
    MoreEditPage* openEditor(DashboardPage* dashboard) {
        // The More tab is taken to be the last one. Without it the cast fails and the caller gets
        // null.
        auto* menu = qobject_cast<MenuPage*>(dashboard->tabPages().back().data());
        if (!menu) return nullptr;
        QAccessible::queryAccessibleInterface(menu->morePage()->editAction())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        spinUntil([&] { return qobject_cast<MoreEditPage*>(view->currentPage()) != nullptr; });
        auto* editor = qobject_cast<MoreEditPage*>(view->currentPage());
        // the page shows a state one turn after its bloc has it
        if (editor) spinUntil([&] { return editor->slotViews()[0]->item().has_value(); });
        return editor;
    }
    static std::optional<Item> slotItem(MoreEditPage* editor, int index) {
        return editor->slotViews()[index]->item();
    }
    // Gives null when the pool has no tile for the item, so the item must be among the permitted
    // modules before the result is used.
    static MoreEditPoolTile* tile(MoreEditPage* editor, Item item) {
        for (auto* tile : editor->poolTiles())
            if (tile->item() == item) return tile;
        return nullptr;
    }

    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    // Deleted by hand in TearDown, ahead of the window that is its parent, so that its pages go at
    // a known moment.
    core_module::RouterView* view = nullptr;
};

TEST_F(MoreEditorPageTest, TheDashboardStartsWithTheStoredLayoutAndTheEditorsDropsSaveAndRebuildItsTabs) {
    store(QVariant(QStringLiteral(R"(["customer","invoices"])")));
    auto* dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    // The layout comes from the settings file asynchronously, so the titles are polled. The two
    // stored items are filled up with sales, as customer is already placed.
    ASSERT_TRUE(spinUntil([&] {
        return barTitles(*dashboard) == QStringList{"Home", "Customers", "Invoices", "Sales", "More"};
    })) << barTitles(*dashboard).join(",").toStdString();

    auto* editor = openEditor(dashboard);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->slotViews().size(), 3u);
    EXPECT_EQ(slotItem(editor, 0), Item::customer);
    EXPECT_EQ(slotItem(editor, 2), Item::sales);
    // The spoken slot numbers count from one, the slotViews indices from zero: "Slot 3" is index
    // 2.
    EXPECT_EQ(editor->slotViews()[2]->accessibleName(), "Slot 3: Sales");
    ASSERT_NE(tile(editor, Item::sales), nullptr);
    EXPECT_TRUE(tile(editor, Item::sales)->inSlot());
    // A module that has a slot offers no "Place in slot" action, matching the refusal of its drag
    // below.
    EXPECT_TRUE(tile(editor, Item::sales)->moveNames().isEmpty());

    // a module already placed is refused from the pool: no highlight, nothing changes
    EXPECT_FALSE(dragOnto(editor->slotViews()[1], {Item::sales, std::nullopt}));
    EXPECT_FALSE(editor->slotViews()[1]->isHighlighted());
    // an acceptable drag lights the slot while it hovers
    EXPECT_TRUE(dragOnto(editor->slotViews()[2], {Item::transferStock, std::nullopt}, false));
    EXPECT_TRUE(editor->slotViews()[2]->isHighlighted());
    editor->resize(390, 760);
    const auto shots = pavu_test::binaryDir() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(
        window.grab().save(QString::fromStdString((shots / "erp_more_editor_highlight.png").string())));
    // The hovering drag above ended without a drop, so the leave event has to be sent separately
    // to put the highlight out.
    QDragLeaveEvent leave;
    QApplication::sendEvent(editor->slotViews()[2], &leave);
    EXPECT_FALSE(editor->slotViews()[2]->isHighlighted());

    // The slots go from customer, invoices, sales to customer, invoices, transferStock. Sales
    // loses its place and its pool tile becomes free again.
    EXPECT_TRUE(dragOnto(editor->slotViews()[2], {Item::transferStock, std::nullopt}));
    ASSERT_TRUE(spinUntil([&] { return slotItem(editor, 2) == Item::transferStock; }));
    EXPECT_FALSE(tile(editor, Item::sales)->inSlot());
    EXPECT_TRUE(tile(editor, Item::transferStock)->inSlot());
    // a slot dragged onto another swaps them; the same through the slot's accessible action
    EXPECT_TRUE(dragOnto(editor->slotViews()[2], {Item::customer, 0}));
    // The drag data carried slot index 0, which makes the drop a swap and not a placement.
    // Customer and transferStock change places and invoices stays in the middle.
    ASSERT_TRUE(spinUntil([&] { return slotItem(editor, 0) == Item::transferStock; }));
    EXPECT_EQ(slotItem(editor, 2), Item::customer);
    // Undoes the swap: customer is back in the first slot and transferStock in the third, so
    // placing deliveries in slot 2 next replaces invoices.
    doAction(editor->slotViews()[0], QStringLiteral("Swap with slot 3"));
    ASSERT_TRUE(spinUntil([&] { return slotItem(editor, 0) == Item::customer; }));
    // a pool tile's action places it as its drop does
    doAction(tile(editor, Item::deliveries), QStringLiteral("Place in slot 2"));
    ASSERT_TRUE(spinUntil([&] { return slotItem(editor, 1) == Item::deliveries; }));

    QAccessible::queryAccessibleInterface(editor->saveButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Saving also closes the editor. Waiting for a stack of one with the dashboard on view ensures
    // that the stored value is read after the save.
    ASSERT_TRUE(spinUntil(
        [&] { return router->stack().size() == 1u && qobject_cast<DashboardPage*>(view->currentPage()); }));
    EXPECT_EQ(stored(), R"(["customer","deliveries","transferStock"])");
    // Taken from the view again and not from the earlier pointer, so the check is on the dashboard
    // the user now sees.
    auto* shown = qobject_cast<DashboardPage*>(view->currentPage());
    ASSERT_TRUE(spinUntil([&] {
        return barTitles(*shown) == QStringList{"Home", "Customers", "Deliveries", "Transfer Stock", "More"};
    })) << barTitles(*shown).join(",").toStdString();
}

TEST_F(MoreEditorPageTest, LeavingTheEditorWithoutSaveKeepsTheTabsAndAnotherModuleOpensAbove) {
    users->codes = {"sor_see", "goods_see", "customer_see", "sellInv_see"};
    auto* dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(spinUntil([&] {
        return barTitles(*dashboard) == QStringList{"Home", "Sales", "Products", "Customers", "More"};
    }));
    auto* menu = qobject_cast<MenuPage*>(dashboard->tabPages().back().data());
    ASSERT_NE(menu, nullptr);
    const auto shots = pavu_test::binaryDir() / "screenshots";
    std::filesystem::create_directories(shots);
    // Index 4 is the More tab: Home is 0 and the three middle tabs are 1 to 3.
    navigator->navigateToBottomTab(4);
    // Besides the tab change, this waits until the page carries no graphics effect, so the
    // screenshot shows it in its settled look.
    ASSERT_TRUE(spinUntil([&] { return dashboard->currentTabPage() == menu && !menu->graphicsEffect(); }));
    EXPECT_TRUE(window.grab().save(QString::fromStdString((shots / "erp_more_page.png").string())));
    // Invoices is no tab: its list opens above the dashboard
    menu->morePage()->openItem(Item::invoices);
    ASSERT_TRUE(spinUntil([&] { return router->stack().size() == 2u; }));
    router->pop();
    ASSERT_TRUE(spinUntil([&] { return router->stack().size() == 1u; }));

    auto* editor = openEditor(dashboard);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(dragOnto(editor->slotViews()[0], {Item::invoices, std::nullopt}));
    ASSERT_TRUE(spinUntil([&] { return slotItem(editor, 0) == Item::invoices; }));
    // Leaves by the router and not by the save button. The drop has changed the editor's own
    // state, but neither the tabs nor the settings file may follow.
    router->pop();
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<DashboardPage*>(view->currentPage()) != nullptr; }));
    EXPECT_EQ(barTitles(*dashboard), (QStringList{"Home", "Sales", "Products", "Customers", "More"}));
    EXPECT_FALSE(stored().has_value());
}

// With the stock lists' page declared: Stock In and Stock Out share its route name.
class MoreStockTabsTest : public MoreEditorPageTest {
protected:
    std::vector<const char*> morePages() const override { return {"OtherStockListRoute"}; }
};

TEST_F(MoreStockTabsTest, StockInAndStockOutAreToldApartByTheArgumentsOfTheirRoute) {
    store(QVariant(QStringLiteral(R"(["otherStockIn","customer","product"])")));
    auto* dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(spinUntil([&] {
        return barTitles(*dashboard) == QStringList{"Home", "Stock In", "Customers", "Products", "More"};
    })) << barTitles(*dashboard).join(",").toStdString();
    auto* menu = qobject_cast<MenuPage*>(dashboard->tabPages().back().data());
    ASSERT_NE(menu, nullptr);
    // The router of the dashboard's tabs. Its active index tells a switch of tab from a page
    // pushed on the main stack, which is what the two halves of this test compare.
    const auto& tabs = navigator->tabsRouter();
    ASSERT_NE(tabs, nullptr);

    // Stock In is a tab: it is made active, nothing opens above
    navigator->navigateToBottomTab(4);
    ASSERT_TRUE(spinUntil([&] { return tabs->activeIndex() == 4; }));
    menu->morePage()->openItem(Item::otherStockIn);
    // Index 1 is the first middle tab, where the stored layout puts Stock In.
    ASSERT_TRUE(spinUntil([&] { return tabs->activeIndex() == 1; }));
    EXPECT_EQ(router->stack().size(), 1u);

    // Stock Out is no tab, though its route has the same name: its list opens above the More tab
    navigator->navigateToBottomTab(4);
    ASSERT_TRUE(spinUntil([&] { return tabs->activeIndex() == 4; }));
    menu->morePage()->openItem(Item::otherStockOut);
    ASSERT_TRUE(spinUntil([&] { return router->stack().size() == 2u; }));
    EXPECT_EQ(tabs->activeIndex(), 4);
    const auto& opened = router->stack().back()->page();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->routeName(), QStringLiteral("OtherStockListRoute"));
    // The route name alone cannot tell the two lists apart. The full text of the route includes
    // its arguments, and there the opened page has to differ from the Stock In tab.
    EXPECT_NE(opened->toString(), tabs->tabs()[1].route);
}

TEST_F(MoreEditorPageTest, TheAccountDataIsRefreshedAtStartAndByTheTimerAndAUserInfoRequestRebuildsTheTabs) {
    users->codes = {"goods_see", "customer_see"};
    // Built directly and not through the router, since the refresh interval has to be cut to 20 ms
    // for the timer to fire within the test.
    auto* dashboard =
        new DashboardPage(DashboardPageOptions{.accountDataInterval = std::chrono::milliseconds(20)});
    window.layout()->addWidget(dashboard);
    // at start, then at least once by the timer, each refresh before its login-cache update
    ASSERT_TRUE(spinUntil([&] { return users->calls.count("updateLoginCache") >= 2; }));
    // Walks the log in pairs. The bound skips a last entry without a partner, so a refresh caught
    // halfway does not fail the check.
    for (int index = 0; index + 1 < users->calls.size(); index += 2) {
        EXPECT_EQ(users->calls[index], "syncUserData");
        EXPECT_EQ(users->calls[index + 1], "updateLoginCache");
    }
    EXPECT_EQ(barTitles(*dashboard), (QStringList{"Home", "Products", "Customers", "More"}));
    // Set before the event is fired, because the sync copies these codes at once. The new code
    // brings none of the modules shown, yet Products and Customers must remain as tabs.
    users->codesAfterSync = {"imy_see"};
    core_module::EventHub::fire(SyncUserInfoEvent{});
    // the middle tabs stay as stored; the More tab goes with the permissions that brought it
    ASSERT_TRUE(spinUntil([&] {
        return users->calls.contains("syncUserInfo") &&
               barTitles(*dashboard) == QStringList{"Home", "Products", "Customers"};
    }));
    // Deleted before the log is measured. Calls that came after this point would have to come from
    // something that outlived the page.
    delete dashboard;
    const auto after = users->calls.size();
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(users->calls.size(), after);  // no timer after the page went
}

TEST(ErpMoreEditPool, TilesJiggleInOppositeDirectionsAndDragDataRoundTrips) {
    // At phase 1.0 an even index gives a shift of 0.9 and a turn of 0.035, an odd one the same
    // amounts negated, so neighbouring tiles lean apart. Halfway, at 0.5, the shift is zero.
    const auto [evenShift, evenTurn] = MoreEditPoolTile::jiggle(1.0, 0);
    const auto [oddShift, oddTurn] = MoreEditPoolTile::jiggle(1.0, 1);
    EXPECT_DOUBLE_EQ(evenShift, 0.9);
    EXPECT_DOUBLE_EQ(evenTurn, 0.035);
    EXPECT_DOUBLE_EQ(oddShift, -0.9);
    EXPECT_DOUBLE_EQ(oddTurn, -0.035);
    EXPECT_DOUBLE_EQ(MoreEditPoolTile::jiggle(0.5, 3).first, 0.0);
    // Once without a source slot and once with slot 2. The missing slot must come back as missing
    // and not as 0, because its presence decides whether a drop swaps two slots or places a module
    // from the pool.
    for (const MoreEditDragData& data :
         {MoreEditDragData{Item::otherStockOut, std::nullopt}, MoreEditDragData{Item::sales, 2}}) {
        std::unique_ptr<QMimeData> mime(data.toMimeData());
        EXPECT_EQ(MoreEditDragData::fromMimeData(mime.get()), data);
    }
    // Holds a valid item name, but as plain text. Without the editor's own MIME type it is not
    // taken for a drag of the editor.
    QMimeData foreign;
    foreign.setText(QStringLiteral("sales"));
    EXPECT_FALSE(MoreEditDragData::fromMimeData(&foreign));
    QMimeData unknown;
    // Here the type is right and the JSON is readable, but item names are case-sensitive: "sales"
    // is known and "Sales" is not, so nothing is returned.
    unknown.setData(QString::fromLatin1(MoreEditDragData::kMimeType), R"({"item":"Sales"})");
    EXPECT_FALSE(MoreEditDragData::fromMimeData(&unknown));
}

}  // namespace
}  // namespace erp_module::test
