// The transfer detail page against the dev server: what it offers by status and permission, its load
// states, its content and its actions, with the quantity detail sheet it opens.
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_detail_bloc.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_actions.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_route.h"
#include "erp_module/test/erp_served_sheet_fixture.h"
#include "erp_module/test/recording_pdf_prints.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/state_views.h"
#include "service_module/src/user/open_user_permission.h"
#include "tests/support/test_paths.h"

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;
using TransferAction = TransferDetailAction;

// Carries the /api prefix because the fault helpers and requestsTo() take the full path here,
// while countTo() and bodyTo() add the prefix themselves.
constexpr const char* kDetailInfoPath = "/api/business/transfersOrder/info";

// SetUp() grants all of these, so a test about missing rights takes codes away before it opens a
// page.
const QStringList kAllTransferCodes = {"transfer_edit",     "transfer_submit",   "transfer_examine",
                                       "transfer_rejected", "transfer_reverse",  "transfer_destroy",
                                       "transfer_print",    "transfer_price",    "transfer_ship",
                                       "transfer_receive",  "transfer_completed"};

// Searches the whole tree below the widget, hidden views included, but not the widget itself. Each
// view gives one list entry, so contains() on the result matches a complete text and not a part of
// one.
QStringList detailTextsOf(const QWidget* widget) {
    QStringList texts;
    for (auto* view : widget->findChildren<core_module::TextView*>()) texts << view->text();
    return texts;
}

// The page's order read back as the server sent it, with the named changes.
json detailOrder(int64_t id, int examine, json lines, json extra = json::object()) {
    // The two warehouses differ on purpose of the stock load: with equal ids both answers would
    // land in the source map and the destination map would stay empty.
    json form = {{"id", id},
                 {"number", "DB-T-" + std::to_string(id)},
                 {"examine", examine},
                 {"timeStr", "2026-12-15"},
                 {"userData", {{"name", "Amina"}}},
                 {"outWarehouseId", 903},
                 {"outWarehouseName", "Central Warehouse"},
                 {"inWarehouseId", 904},
                 {"inWarehouseName", "Mombasa Depot"}};
    json order = {{"form", form}, {"info", std::move(lines)}};
    // Extra keys land beside form and info, not inside form, and replace a default of the same
    // name. For example, {"cost": [...]} becomes the order's own expense list.
    for (auto& [key, value] : extra.items()) order[key] = value;
    return order;
}

// Builds a line with one fixed article, so two lines differ only by id, nums and what extra adds.
// Quantities are passed as strings, as in "4", and extra puts shipped and received amounts on the
// line itself.
json detailLine(int64_t id, const char* nums, bool batch, bool serial, json extra = json::object()) {
    // The additional braces around the multiUnitData entry make it an array holding one object;
    // with one pair less it would be a plain object.
    json line = {{"id", id},
                 {"goodsId", 3301},
                 {"goodSpecificsInfoId", 8801},
                 {"multiUnitInfoId", 50},
                 {"multiUnitInfoName", "pc"},
                 {"nums", nums},
                 {"serial", json::array()},
                 {"goodsData",
                  {{"id", 3301},
                   {"name", "Basmati Rice"},
                   {"mainImg", ""},
                   {"goodUnitId", 50},
                   {"batch", batch},
                   {"serialGoodStatus", serial},
                   {"multiUnitData", {{{"goodUnitId", 50}, {"name", "pc"}, {"nums", 1}}}}}}};
    for (auto& [key, value] : extra.items()) line[key] = value;
    return line;
}

// Places a real detail page in the fixture's window and drives it through its widgets, its run()
// method and the event hub. The server, the users' codes, the window and the route stack come from
// the base, while this class owns the page, the print recorder and the record of announced orders.
class ErpTransferStockDetailPageTest : public ErpServedSheetTest {
protected:
    // The base is set up first, and the codes are in place before a test builds its page.
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        users->codes = kAllTransferCodes;
        // Records the id of each event, both those the page's actions cause and those a test fires
        // itself.
        events = core_module::EventHub::on<TransferStockOrderCreateOrEditEvent>().listen(
            [this](const TransferStockOrderCreateOrEditEvent& e) { announced.push_back(e.id); });
    }
    // The subscription goes first, since its callback writes to this fixture. The page is then
    // deleted while the base's window and server still exist; deleting a null page does nothing.
    void TearDown() override {
        events.cancel();
        delete page;
        core_module::ToastUtils::dismissLoading();
        ErpServedSheetTest::TearDown();
    }

    // Replaces the page, so menus, tiles and buttons taken from the page before are invalid after
    // this call. The final assertion returns from this helper only.
    void open(int64_t id) {
        delete page;
        // The recording print service takes the place of a real one, which lets a test read the
        // finished job from prints.
        page = new TransferStockDetailPage(id, {.print = {.printService = prints}});
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return settled(); }));
    }
    // Loaded with both stock answers in, and shown.
    bool settled() const {
        const auto& state = page->bloc()->state();
        // Idle handlers are asked for as well, because a stock answer may still be under way when
        // the order itself has loaded.
        if (state.isLoading || *page->bloc()->runningHandlers() != 0) return false;
        // The state alone is not enough: the widgets must have caught up with it. A load error
        // therefore counts as settled once its failed view exists, which lets open() be used for
        // refused loads too.
        return state.errMsg ? page->failedView() != nullptr : page->showsState(state);
    }
    // One entry for each button in bar order, with several texts in one button joined by a space,
    // so tests can compare the whole bar at once.
    QStringList buttonTexts() const {
        QStringList texts;
        for (auto* button : page->barButtons()) texts << detailTextsOf(button).join(QLatin1Char(' '));
        return texts;
    }
    QStringList headerTexts() const { return detailTextsOf(page->headerMeta()); }
    std::size_t countTo(const std::string& path) const { return requestsTo("/api" + path).size(); }
    // An index beyond the requests sent gives a null JSON value, so a missing request shows up as
    // a failed comparison and not as a read past the end.
    json bodyTo(const std::string& path, std::size_t index = 0) const {
        const auto sent = requestsTo("/api" + path);
        return index < sent.size() ? json::parse(sent[index].body) : json();
    }
    // An empty route stack gives an empty name.
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }
    // The menu's entries, once it shows.
    QWidget* openMenu() {
        // a menu closed before goes first
        spinUntil([&] {
            // A closed menu is deleted later, so its deletion is forced here. Otherwise
            // findChild() below could return the old menu, whose entries belong to a popup already
            // closed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !page->menu()->state()->isShowing() &&
                   !window.findChild<QWidget*>(QStringLiteral("transferDetailMenu"));
        });
        // The popup may appear only after some event handling, so the search is repeated. If it
        // never appears the result stays null, and callers assert on that before using it.
        page->menu()->press();
        QWidget* menu = nullptr;
        spinUntil([&] {
            return (menu = window.findChild<QWidget*>(QStringLiteral("transferDetailMenu"))) != nullptr;
        });
        return menu;
    }
    // Waits for a dialog and returns null if none appears in time. It finds the widget only;
    // whether its route is on the stack is a separate question that callers check before popping.
    core_module::DialogRoute* dialog() {
        core_module::DialogRoute* shown = nullptr;
        spinUntil([&] {
            // dialogs closed before are deleted later
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (shown = window.findChild<core_module::DialogRoute*>()) != nullptr;
        });
        return shown;
    }

    // A QPointer turns null when the page is destroyed, whoever destroys it, so open() and
    // TearDown() can delete it without further checks.
    QPointer<TransferStockDetailPage> page;
    // Shared with each page that open() builds, so jobs remain readable after a page is replaced.
    std::shared_ptr<RecordingPdfPrints> prints = std::make_shared<RecordingPdfPrints>();
    core_module::StreamSubscription events;
    std::vector<int64_t> announced;
};

// Checks the rule itself as a plain function of status and rights, without a page or a server. The
// page tests below then only need to show that the widgets follow it.
TEST(TransferStockDetailOffer, ActionsFollowTheStatusAndThePermissions) {
    const auto all = service_module::OpenUserPermission::fromCodes(kAllTransferCodes);
    const auto none = service_module::OpenUserPermission{};
    // The braces of an offer read: edit icon, more icon, menu entries, bar buttons. The order
    // inside the two lists counts, as they are compared as vectors.
    struct Case {
        const char* name;
        std::optional<int64_t> examine;
        const service_module::OpenUserPermission* permission;
        TransferDetailOffer offer;
    };
    // Share needs no code, so it remains for a draft or an approved order without rights. A
    // submitted order has no menu even with all rights, and a missing or unknown status such as 9
    // offers nothing, whatever the user may do.
    const Case cases[] = {
        {"draft",
         -1,
         &all,
         {true,
          true,
          {TransferAction::share, TransferAction::print, TransferAction::remove},
          {TransferAction::submitApproval}}},
        {"submitted", 0, &all, {true, false, {}, {TransferAction::reject, TransferAction::approve}}},
        {"approved",
         1,
         &all,
         {false,
          true,
          {TransferAction::share, TransferAction::print, TransferAction::revokeApproval},
          {TransferAction::markAsCompleted, TransferAction::ship}}},
        {"in transit",
         2,
         &all,
         {false,
          true,
          {TransferAction::share, TransferAction::print, TransferAction::revokeApproval},
          {TransferAction::receive}}},
        {"completed",
         3,
         &all,
         {false, true, {TransferAction::share, TransferAction::print, TransferAction::revokeApproval}, {}}},
        {"rejected",
         4,
         &all,
         {true,
          true,
          {TransferAction::share, TransferAction::print, TransferAction::remove},
          {TransferAction::submitApproval}}},
        {"draft without rights", -1, &none, {false, true, {TransferAction::share}, {}}},
        {"submitted without rights", 0, &none, {false, false, {}, {}}},
        {"approved without rights", 1, &none, {false, true, {TransferAction::share}, {}}},
        {"no order", std::nullopt, &all, {}},
        {"unknown status", 9, &all, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transferDetailOffer(c.examine, *c.permission), c.offer);
    }
    // each right alone adds its own control
    const auto only = [](const char* code) { return service_module::OpenUserPermission::fromCodes({code}); };
    EXPECT_TRUE(transferDetailOffer(0, only("transfer_edit")).edit);
    // With all rights an approved order offers Mark as Completed and Ship; one code alone leaves
    // just its own button, which proves that the two do not depend on each other.
    EXPECT_EQ(transferDetailOffer(1, only("transfer_ship")).buttons,
              std::vector<TransferAction>{TransferAction::ship});
    EXPECT_EQ(transferDetailOffer(1, only("transfer_completed")).buttons,
              std::vector<TransferAction>{TransferAction::markAsCompleted});
    EXPECT_EQ(transferDetailOffer(2, only("transfer_receive")).buttons,
              std::vector<TransferAction>{TransferAction::receive});
    // The examine right brings Approve without Reject, so a submitted order can show a single
    // button.
    EXPECT_EQ(transferDetailOffer(0, only("transfer_examine")).buttons,
              std::vector<TransferAction>{TransferAction::approve});
    // The right to revoke adds its entry after Share, which is there without any code.
    EXPECT_EQ(transferDetailOffer(3, only("transfer_reverse")).menu,
              (std::vector<TransferAction>{TransferAction::share, TransferAction::revokeApproval}));
}

TEST_F(ErpTransferStockDetailPageTest, EachStatusShowsItsControlsOnThePage) {
    // The edit and more flags stand for the icons being present or absent, since the page returns
    // null for a control it does not offer.
    struct Case {
        int64_t id;
        bool edit;
        bool more;
        QStringList buttons;
    };
    // Each id is an order the server holds in one status. 6611 and 6616 expect the same controls,
    // as drafts and rejected orders share one offer, while 6615 has a menu but no button.
    const Case cases[] = {
        {6611, true, true, {"Submit Approval"}},
        {6612, true, false, {"Rejected", "Approved"}},
        {6613, false, true, {"Mark as Completed", "Ship"}},
        {6614, false, true, {"Receive"}},
        {6615, false, true, {}},
        {6616, true, true, {"Submit Approval"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        open(c.id);
        EXPECT_EQ(page->editAction() != nullptr, c.edit);
        EXPECT_EQ(page->menu() != nullptr, c.more);
        EXPECT_EQ(buttonTexts(), c.buttons);
        EXPECT_TRUE(page->bottomBar()->isVisible());  // shown even without a button
    }
    // a draft for a user without any transfer right: only the more icon, with Share
    users->codes.clear();
    // The order is opened anew so that the page is built under the emptied codes.
    open(6611);
    EXPECT_EQ(page->editAction(), nullptr);
    ASSERT_NE(page->menu(), nullptr);
    EXPECT_TRUE(page->barButtons().empty());
    auto* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The comparison is with the full list, so a Print or Delete entry left in by mistake would
    // fail here.
    EXPECT_EQ(detailTextsOf(menu), QStringList{"Share"});
}

TEST_F(ErpTransferStockDetailPageTest, TheMenuListsItsEntriesAndClosesOnATap) {
    open(6613);
    auto* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(detailTextsOf(menu), (QStringList{"Share", "Print", "Revoke Approval"}));
    EXPECT_EQ(page->menu()->accessibleName(), "More");
    // each entry is a finger's height, once the menu is laid out
    const auto entries = menu->findChildren<zu_devora_zar::SingleGestureDetector*>();
    // Three detectors for three entries also shows that no other tappable area sits in the menu,
    // which the height check below relies on.
    ASSERT_EQ(entries.size(), 3);
    // Heights mean nothing before the layout has run, so the last entry must have its place first.
    ASSERT_TRUE(spinUntil([&] { return menu->isVisible() && entries.back()->geometry().bottom() > 0; }));
    for (auto* entry : entries) EXPECT_GE(entry->height(), core_module::kMinTouchTarget);
    // Print closes the menu and hands the order's map to the printer
    QWidget* print = nullptr;
    // The entry is found by its exact text, so the test does not depend on its position in the
    // menu.
    for (auto* area : menu->findChildren<zu_devora_zar::SingleGestureDetector*>())
        if (detailTextsOf(area) == QStringList{"Print"}) print = area;
    ASSERT_NE(print, nullptr);
    erpClick(print);
    // The menu closes on the tap, while the print job arrives only after the print configuration
    // has been fetched, so the two are awaited separately.
    ASSERT_TRUE(spinUntil([&] { return !page->menu()->state()->isShowing(); }));
    ASSERT_TRUE(spinUntil([&] { return prints->jobs.size() == 1; }));
    // A PDF file begins with these four characters, so this tells a real document from an empty or
    // failed one.
    EXPECT_TRUE(prints->jobs[0].pdf.startsWith("%PDF"));
    const auto asked = requestsTo("/api/base/printConfig/getConfigByTypeWeb");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query.at("module"), "transfers_order");
    // Share hands the same order to the share sheet as a PDF named after its number
    auto sheet = std::make_shared<core_module::RecordingShareService>();
    core_module::ShareService::setInstance(sheet);
    // openMenu() first waits for the menu closed by Print to be gone, so this is a new widget and
    // the earlier entries must not be used again.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (auto* area : menu->findChildren<zu_devora_zar::SingleGestureDetector*>())
        if (detailTextsOf(area) == QStringList{"Share"}) erpClick(area);
    // The result is kept and asserted only after the share service has been reset. An assertion
    // here would return at once on failure and leave the recorder installed for the tests that
    // follow.
    const bool shared = spinUntil([&] { return sheet->requests.size() == 1; });
    core_module::ShareService::setInstance(nullptr);
    ASSERT_TRUE(shared);
    // The name is the module transfers_order, an underscore, the order number DB202612150013 and
    // the .pdf ending.
    EXPECT_EQ(sheet->requests[0].fileNames, QStringList{"transfers_order_DB202612150013.pdf"});
    // One request came from Print and one from Share, so the configuration is fetched for each use
    // and not kept from the first.
    EXPECT_EQ(requestsTo("/api/base/printConfig/getConfigByTypeWeb").size(), 2u);
    // the document handed over is the loaded order's JSON
    const auto document = transferDetailDocument(page->bloc()->state().data.get());
    EXPECT_EQ(document["form"]["number"], "DB202612150013");
    EXPECT_EQ(document["info"].size(), 3u);
    // Without an order the document is an empty JSON object and not null, so a reader can look up
    // keys in it either way.
    EXPECT_EQ(transferDetailDocument(nullptr), decltype(document)::object());
}

TEST_F(ErpTransferStockDetailPageTest, LoadStatesSpinnerThenContentAndFailuresKeepTheActionsLoadedBefore) {
    // Holding the one info request keeps the page in its loading state for as long as the test
    // needs to look at it.
    server.addFault({.path = kDetailInfoPath, .times = 1, .hold = true});
    // The page is built by hand because open() waits until it has settled, which cannot happen
    // while the answer is held.
    page = new TransferStockDetailPage(6613);
    window.layout()->addWidget(page);
    EXPECT_NE(page->loadingView(), nullptr);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // Checked a second time because the request has now reached the server: the spinner covers the
    // wait for the answer as well as the time before sending.
    EXPECT_NE(page->loadingView(), nullptr);
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return settled(); }));
    EXPECT_EQ(page->loadingView(), nullptr);
    EXPECT_NE(page->content(), nullptr);

    // a failed first load: the message, the title alone and an empty strip
    refuse(kDetailInfoPath, "Order is locked");
    // open() succeeds although the load is refused, since a shown failure counts as settled.
    open(6611);
    ASSERT_NE(page->failedView(), nullptr);
    EXPECT_EQ(qobject_cast<core_module::ListEmptyView*>(page->failedView())->text(), "Order is locked");
    // No order was ever loaded by this page, so there is no status and the offer is empty, as in
    // the "no order" case above.
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->menu(), nullptr);
    EXPECT_TRUE(page->barButtons().empty());

    // the same page loading again after the failure shows the order, not the old failure
    server.clearFaults();
    // An event carrying the page's own order id makes it load again, which gives a second load
    // without building a new page.
    core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{6611});
    // Both conditions are needed: the new content must be there and the old failure gone.
    ASSERT_TRUE(spinUntil([&] { return page->content() != nullptr && page->failedView() == nullptr; }));

    // a failed later load keeps the actions of the order loaded before
    open(6611);
    ASSERT_NE(page->content(), nullptr);
    refuse(kDetailInfoPath, "Order is locked");
    core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{6611});
    // The wait is for the failed view, because settled() could still be true for the order shown
    // before the event is handled.
    ASSERT_TRUE(spinUntil([&] { return page->failedView() != nullptr; }));
    // A failed load keeps the earlier order in the state, so its status still decides the icons
    // and the buttons while the message replaces the content.
    EXPECT_NE(page->editAction(), nullptr);
    EXPECT_NE(page->menu(), nullptr);
    EXPECT_EQ(buttonTexts(), QStringList{"Submit Approval"});
}

TEST_F(ErpTransferStockDetailPageTest, TheHeaderCarrierAndItemsShowWhatTheOrderHolds) {
    // in transit with a carrier: the header, the carrier card and the shipped rows
    open(6614);
    EXPECT_TRUE(headerTexts().contains("DB202612150014"));
    EXPECT_TRUE(headerTexts().contains("QTY: 11"));
    EXPECT_TRUE(headerTexts().contains("In Transit"));
    EXPECT_TRUE(headerTexts().contains("Created By: --"));
    // The mark belongs to completed orders, so one in transit has none.
    EXPECT_EQ(page->headerMeta()->discrepancyMark(), nullptr);
    ASSERT_NE(page->carrierCard(), nullptr);
    const auto carrier = detailTextsOf(page->carrierCard());
    EXPECT_TRUE(carrier.contains("Swift Haulage"));
    EXPECT_TRUE(carrier.contains("KDA 123A"));
    ASSERT_NE(page->itemsPanel(), nullptr);
    // A reference into the panel of the current page; it may be used only until the next open()
    // replaces that page.
    const auto& tiles = page->itemsPanel()->tiles();
    ASSERT_EQ(tiles.size(), 4u);
    // plain goods never open the sheet; tracked goods with a quantity do; a tracked line at 0 does not
    EXPECT_EQ(tiles[0]->quantityTap(), nullptr);
    EXPECT_NE(tiles[1]->quantityTap(), nullptr);
    EXPECT_NE(tiles[2]->quantityTap(), nullptr);
    EXPECT_EQ(tiles[3]->quantityTap(), nullptr);
    EXPECT_TRUE(detailTextsOf(tiles[0]).contains("Shipped Quantity: 3.5"));
    // The texts are joined into one string so that a part of a longer text is found too;
    // contains() on the list would look only for an entry that is exactly "Received Quantity".
    EXPECT_FALSE(detailTextsOf(tiles[0]).join(' ').contains("Received Quantity"));
    EXPECT_TRUE(detailTextsOf(tiles[0]).contains("Source: 38   Destination: 7"));
    // the expense row with "transfer_price", not tappable without expense lines
    ASSERT_NE(page->itemsPanel()->expensesRow(), nullptr);
    EXPECT_EQ(page->itemsPanel()->expensesRow()->tapArea(), nullptr);
    // The row is shown even when there is nothing to add up, with the total written to two
    // decimals.
    EXPECT_TRUE(detailTextsOf(page->itemsPanel()->expensesRow()).contains("0.00"));

    // the serial line's sheet: its shipped serials only
    erpClick(tiles[2]->quantityTap());
    TransferStockQtyDetailPage* sheet = nullptr;
    // The sheet opens on the route stack after the tap, so it is looked for repeatedly, and the
    // pointer is set by the search itself.
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = window.findChild<TransferStockQtyDetailPage*>()) != nullptr; }));
    EXPECT_NE(sheet->shippedSection(), nullptr);
    // Nothing has been received while the order is in transit, so the received part is left out
    // and not shown empty.
    EXPECT_EQ(sheet->receivedSection(), nullptr);
    EXPECT_TRUE(detailTextsOf(sheet).contains("2pc"));
    // Takes the sheet off the stack again before another order is opened.
    root->pop();

    // approved with a carrier: no carrier card yet
    open(6613);
    EXPECT_EQ(page->carrierCard(), nullptr);
    // The shipped amount likewise stays hidden until the order has left the approved status.
    EXPECT_FALSE(detailTextsOf(page->itemsPanel()).join(' ').contains("Shipped Quantity"));
}

TEST_F(ErpTransferStockDetailPageTest, DiscrepancyExpensesAndEmptyOrdersFromServedOrders) {
    // Each case gives a whole served order and what should follow from it: the header's mark, the
    // items panel, the carrier card and one mark text for each tile.
    struct Case {
        const char* name;
        json order;
        bool discrepancy;
        bool items;
        bool carrier;
        std::vector<QString> lineMarks;  // each tile's "Discrepancy: n", "" for none
    };
    const json carrier = {{"id", 77}, {"carrierName", "Swift Haulage"}};
    // A line's mark is shipped less received on a completed order: 4 - 3 gives 1, and 6 - 4 gives
    // 2. The header is marked as soon as one line differs. The same shipped 4 with nothing
    // received gives no mark in transit, and the carrier card needs both a carrier and a fitting
    // status.
    const Case cases[] = {
        {"completed, a line received less",
         detailOrder(9001, 3,
                     json::array({detailLine(1, "4", false, false,
                                             {{"outWarehouseNums", "4"}, {"receiptNums", "3"}})})),
         true,
         true,
         false,
         {"Discrepancy: 1"}},
        {"completed, all received",
         detailOrder(9002, 3,
                     json::array({detailLine(1, "4", false, false,
                                             {{"outWarehouseNums", "4"}, {"receiptNums", "4"}})})),
         false,
         true,
         false,
         {""}},
        {"completed, six shipped, four received on the second line",
         detailOrder(
             9008, 3,
             json::array(
                 {detailLine(1, "2", false, false, {{"outWarehouseNums", "2"}, {"receiptNums", "2"}}),
                  detailLine(2, "6", false, false, {{"outWarehouseNums", "6"}, {"receiptNums", "4"}})})),
         true,
         true,
         false,
         {"", "Discrepancy: 2"}},
        {"in transit, quantities differ",
         detailOrder(9003, 2, json::array({detailLine(1, "4", false, false, {{"outWarehouseNums", "4"}})})),
         false,
         true,
         false,
         {""}},
        {"in transit without a carrier",
         detailOrder(9004, 2, json::array({detailLine(1, "4", false, false)})),
         false,
         true,
         false,
         {""}},
        {"completed with a carrier",
         detailOrder(9005, 3, json::array({detailLine(1, "1", false, false)}),
                     {{"shippingAddress", carrier}}),
         false,
         true,
         true,
         {""}},
        {"no lines", detailOrder(9006, -1, json::array()), false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer set for the case before is removed first, so each page gets its own order.
        server.clearFaults();
        answer(kDetailInfoPath, c.order.dump());
        // The id comes from the served order, so the page asks for the same order it is given.
        open(c.order["form"]["id"].get<int64_t>());
        ASSERT_NE(page->headerMeta(), nullptr);
        EXPECT_EQ(page->headerMeta()->discrepancyMark() != nullptr, c.discrepancy);
        EXPECT_EQ(page->itemsPanel() != nullptr, c.items);
        EXPECT_EQ(page->carrierCard() != nullptr, c.carrier);
        std::vector<QString> marks;
        // An order without lines has no panel at all, so the list stays empty and matches the
        // empty expectation of the last case.
        if (page->itemsPanel())
            for (const auto* tile : page->itemsPanel()->tiles())
                marks.push_back(tile->discrepancyRow() ? tile->discrepancyRow()->text() : QString());
        // A tile without a mark adds a null QString, which Qt treats as equal to the "" in the
        // table.
        EXPECT_EQ(marks, c.lineMarks);
    }
    // The page of the last case, the order without lines, is still open here.
    EXPECT_TRUE(headerTexts().contains("QTY: 0"));

    // expense lines: the total of their local amounts, tappable with its caret
    server.clearFaults();
    // Only localMoney is added up: 150.5 + 49.499 = 199.999, shown as 200.00. Summing money
    // instead would give 11.00, so the two cannot be confused.
    const json costs = json::array({{{"id", 1}, {"money", "10"}, {"localMoney", "150.5"}},
                                    {{"id", 2}, {"money", "1"}, {"localMoney", "49.499"}}});
    answer(kDetailInfoPath,
           detailOrder(9007, -1, json::array({detailLine(1, "2", false, false, {{"cost", "12.5"}})}),
                       {{"cost", costs}})
               .dump());
    open(9007);
    // Belongs to the page just opened and is not used after the reopening further down.
    auto* expenses = page->itemsPanel()->expensesRow();
    ASSERT_NE(expenses, nullptr);
    EXPECT_NE(expenses->tapArea(), nullptr);
    EXPECT_TRUE(detailTextsOf(expenses).contains("200.00"));
    // The line's own cost of 12.5 is written with two decimals as well, separate from the order's
    // total.
    EXPECT_TRUE(detailTextsOf(page->itemsPanel()->tiles()[0]).contains("12.50"));
    // the tap opens the expense lines in their sheet
    erpClick(expenses->tapArea());
    TransferStockExpenseListBottomSheet* list = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (list = window.findChild<TransferStockExpenseListBottomSheet*>()) != nullptr; }));
    EXPECT_EQ(list->tiles().size(), 2u);
    root->pop();
    // The popped sheet is deleted later, so its deletion is forced and awaited before the page
    // below it is replaced.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<TransferStockExpenseListBottomSheet*>();
    }));
    // without "transfer_price" neither the row nor the line's expenses
    users->codes.removeAll("transfer_price");
    // The same served order is opened again, so the missing right is the only thing that can hide
    // the amounts.
    open(9007);
    EXPECT_EQ(page->itemsPanel()->expensesRow(), nullptr);
    EXPECT_FALSE(detailTextsOf(page->itemsPanel()).contains("Expenses"));
}

// Each action runs twice, answered with false and then with true, to show that the answer alone
// decides whether a request goes out.
TEST_F(ErpTransferStockDetailPageTest, DeleteAndRevokeAskFirstAndCancelSendsNothing) {
    struct Case {
        int64_t id;
        const char* entry;
        const char* path;
        const char* question;
    };
    const Case cases[] = {
        {6611, "Delete", "/business/transfersOrder/destroy", "Are you sure you want to delete it?"},
        {6613, "Revoke Approval", "/business/transfersOrder/examine",
         "Confirm withdrawal of approval? The document will be reverted to the Submitted status. This "
         "operation is "
         "irreversible."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        open(c.id);
        // Taken before the dialog opens, this is the height to which the stack must return once
        // the dialog is closed.
        const auto stack = root->stack().size();
        // The action is run directly and not through the menu; the entry's name serves only to
        // label a failure.
        page->run(c.id == 6611 ? TransferAction::remove : TransferAction::revokeApproval);
        auto* shown = dialog();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(detailTextsOf(shown).contains(QString::fromLatin1(c.question)));
        EXPECT_TRUE(detailTextsOf(shown).contains("Warning"));
        // Closes the dialog with the result false, which stands for the Cancel button.
        root->pop(QVariant(false));
        ASSERT_TRUE(spinUntil([&] { return root->stack().size() == stack; }));
        // A request sent by mistake would arrive a little later, so the event loop is run until
        // quiet before the count of 0 is trusted.
        pavu_test::drainUntilQuiet();
        EXPECT_EQ(countTo(c.path), 0u);

        page->run(c.id == 6611 ? TransferAction::remove : TransferAction::revokeApproval);
        ASSERT_NE(dialog(), nullptr);
        // Finding the dialog widget does not prove that its route is on the stack. Without this
        // wait the pop below could meet the stack before the dialog is on it.
        ASSERT_TRUE(spinUntil([&] { return root->stack().size() == stack + 1; }));
        root->pop(QVariant(true));
        ASSERT_TRUE(spinUntil([&] { return countTo(c.path) == 1; }));
        EXPECT_EQ(bodyTo(c.path)["id"], json::array({c.id}));
        // The announcement comes after the server's answer, so waiting for it lets the action
        // finish before the next order is opened. The record is then emptied, as the next case
        // expects one entry again.
        ASSERT_TRUE(spinUntil([&] { return announced.size() == 1; }));
        announced.clear();
    }
    // The request log is not cleared between the cases, so the revoke request can still be read
    // here. Status 0 puts the approved order back to submitted.
    EXPECT_EQ(bodyTo("/business/transfersOrder/examine")["changeStatus"], 0);
}

TEST_F(ErpTransferStockDetailPageTest, StatusButtonsActAtOnceThenTheReloadedOrderShows) {
    struct Case {
        int64_t id;
        const char* button;
        const char* path;
        int changeStatus;
        int shownStatus;
    };
    // Submitting sends 0 and rejecting sends 4 to the same path, and the reloaded order then shows
    // the value that was sent.
    const Case cases[] = {
        {6611, "Submit Approval", "/business/transfersOrder/submit", 0, 0},
        {6612, "Rejected", "/business/transfersOrder/submit", 4, 4},
        {6616, "Submit Approval", "/business/transfersOrder/submit", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Two cases use the submit path and each expects one request, so the log starts empty for
        // each. It is cleared before open(), which is why the info count reaches 2: the first load
        // and the reload.
        server.clearRequests();
        open(c.id);
        QWidget* button = nullptr;
        for (auto* b : page->barButtons())
            if (detailTextsOf(b).contains(QString::fromLatin1(c.button))) button = b;
        ASSERT_NE(button, nullptr);
        erpClick(button);
        // The request follows the click with no dialog between, unlike delete and revoke.
        ASSERT_TRUE(spinUntil([&] { return countTo(c.path) == 1; }));
        EXPECT_EQ(bodyTo(c.path)["changeStatus"], c.changeStatus);
        // the reload after the event shows the order in its new state
        ASSERT_TRUE(spinUntil([&] { return countTo("/business/transfersOrder/info") == 2 && settled(); }));
        EXPECT_EQ(page->bloc()->state().data->form->examine, c.shownStatus);
    }
    // approving the now submitted order
    open(6611);
    // The server kept the status from the first case, so 6611 is now submitted and shows Rejected
    // and Approved; the last button is the one that approves.
    erpClick(page->barButtons().back());
    ASSERT_TRUE(spinUntil([&] { return countTo("/business/transfersOrder/examine") == 1; }));
    EXPECT_EQ(bodyTo("/business/transfersOrder/examine")["changeStatus"], 1);
    // settled() may still be true for the order as it was before the reload, so the new status 1
    // is awaited with it.
    ASSERT_TRUE(spinUntil([&] { return settled() && page->bloc()->state().data->form->examine == 1; }));
    EXPECT_EQ(buttonTexts(), (QStringList{"Mark as Completed", "Ship"}));
}

// Checks the route and its arguments: every page opened from here must receive the order already
// loaded, complete and unchanged.
TEST_F(ErpTransferStockDetailPageTest, EditShipCompleteAndReceiveOpenTheirPagesOnTheLoadedOrder) {
    open(6612);
    erpClick(page->editAction()->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockCreateRouteName); }));
    // the editor opens on the loaded order
    const auto edited = core_module::routeArgs<TransferStockCreateRouteArgs>(*root->top()->page(), false);
    ASSERT_TRUE(edited->data);
    EXPECT_EQ(edited->data->form->id, 6612);
    // Both sides are dereferenced, so the contents are compared and a copy of the order would pass
    // too.
    EXPECT_EQ(*edited->data, *page->bloc()->state().data);
    root->pop();

    struct Case {
        int64_t id;
        TransferAction action;
        bool markAsCompleted;
    };
    // Shipping, completing and receiving share one route, and markAsCompleted is true for the
    // second alone. Ship and receive pass the same flag and differ here by the order they carry,
    // 6613 or 6614.
    for (const auto& c :
         {Case{6613, TransferAction::ship, false}, Case{6613, TransferAction::markAsCompleted, true},
          Case{6614, TransferAction::receive, false}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        open(c.id);
        page->run(c.action);
        ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockShipRouteName); }));
        const auto args = core_module::routeArgs<TransferStockShipRouteArgs>(*root->top()->page(), false);
        EXPECT_EQ(args->markAsCompleted, c.markAsCompleted);
        EXPECT_EQ(args->data.form->id, c.id);
        EXPECT_EQ(args->data, *page->bloc()->state().data);
        // Returns to the detail page, so the next case waits for a newly opened route and does not
        // find the old one on top.
        root->pop();
    }
}

TEST_F(ErpTransferStockDetailPageTest, TheDetailPageIsDrawn) {
    // Set before open(), so the page is already built with the empty symbol.
    config_module::Config::setSymbol({});
    open(6614);
    // Lets outstanding layout and drawing finish, so the picture shows the final page.
    pavu_test::drainUntilQuiet();
    const auto path = pavu_test::binaryDir() / "erp_transfer_stock_detail.png";
    // Passes when the picture could be written. It is not compared with a stored one, so a change
    // in appearance has to be judged by looking at the file in the binary directory.
    EXPECT_TRUE(window.grab().save(QString::fromStdString(path.string())));
}

}  // namespace
}  // namespace erp_module::test
