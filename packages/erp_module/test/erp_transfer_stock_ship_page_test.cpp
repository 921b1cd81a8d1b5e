// The ship and receive page and the quantity detail sheet against the dev server: the modes, the line
// cards, the batch and carrier sheets, the confirm button, shipping and receiving from the detail page
// to the end; and the three routes' pages.
#include "erp_module/src/carrier_batch/screen/carrier_information_panel.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/carrier_batch/widget/carrier_selector_bottom_sheet.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_detail_bloc.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_ship_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_route.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_route.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_route.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"

#include <QLineEdit>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// Every right the ship page tests start with. SetUp copies the list into the user, so a test that
// needs a right missing removes it from users->codes and then opens the page again, as the expense
// test does with transfer_price.
const QStringList kShipPageCodes = {"transfer_ship",  "transfer_receive", "transfer_completed",
                                    "transfer_price", "transfer_edit",    "transfer_print"};

// Gathers the text of every TextView below the widget at any depth. On the list, contains()
// matches one whole label, while join('|').contains() finds a fragment inside a label. The tests
// below depend on that difference.
QStringList shipTextsOf(const QWidget* widget) {
    QStringList texts;
    for (auto* view : widget->findChildren<core_module::TextView*>()) texts << view->text();
    return texts;
}

// A widget that is not a ButtonBox, or a null one, counts as not actionable. A check for false
// alone therefore does not prove that a button is there, which is why the confirm test asserts
// true first.
bool shipActionable(const QWidget* button) {
    const auto* box = qobject_cast<const core_module::detail::ButtonBox*>(button);
    return box && box->isActionable();
}

// Runs the ship page, and where needed the detail page, as real widgets inside the base fixture's
// window. Routes and widgets are kept apart: the navigator holds the route that a confirm pops,
// while the fixture builds the matching widget itself and adds it to the window's layout.
class ErpTransferStockShipPageTest : public ErpServedSheetTest {
protected:
    // The base goes first because the user whose codes are replaced comes from it. The listener
    // starts before a page exists, so no announcement can be missed.
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        users->codes = kShipPageCodes;
        events = core_module::EventHub::on<TransferStockOrderCreateOrEditEvent>().listen(
            [this](const TransferStockOrderCreateOrEditEvent& e) { announced.push_back(e.id); });
    }
    // The subscription ends first because its callback writes into this fixture. The pages go
    // before the base is torn down; a page that is already gone leaves its QPointer null, and
    // deleting null does nothing.
    void TearDown() override {
        events.cancel();
        delete page;
        delete detail;
        core_module::ToastUtils::dismissLoading();
        ErpServedSheetTest::TearDown();
    }

    // The order as the detail loads it; its lines name their warehouses when asked to.
    TransferStockOrderDetailEntity order(int64_t id, bool lineWarehouses = false) {
        auto api = core_module::DI::get<zq_http_kit::ApiService>();
        auto read = pavu_test::await(transfersOrderInfo(*api, id));
        // A failed read is recorded but does not stop here: the caller then gets a default entity,
        // and its later checks fail as well.
        EXPECT_TRUE(read.isRight());
        auto order = read.right().value_or(TransferStockOrderDetailEntity{});
        if (lineWarehouses && order.info)
            for (auto& line : *order.info) {
                // Each line takes over the warehouses of the order's form, so an order with lines
                // must also have a form here.
                line.outWarehouseId = order.form->outWarehouseId;
                line.inWarehouseId = order.form->inWarehouseId;
            }
        // Forgets the read itself, so that request counts and the [0] lookups in a test start from
        // what the page sends afterwards.
        server.clearRequests();
        return order;
    }
    // The page over its own route, as the detail pushes it.
    void openShip(const TransferStockOrderDetailEntity& data, bool markAsCompleted = false) {
        // The former page goes first, so that searches through the window can't find widgets of
        // two pages.
        delete page;
        (void)navigator->push(transferStockShipRoute(data, markAsCompleted));
        page = new TransferStockShipPage(data, markAsCompleted);
        window.layout()->addWidget(page);
        // A fatal assertion leaves only this helper, not the test that called it, and it needs a
        // function returning void. That is why the open helpers store the page in a member instead
        // of returning it.
        ASSERT_TRUE(spinUntil([&] { return shipSettled(); }));
    }
    // Both stock answers in and shown on the cards.
    bool shipSettled() const {
        // The handler count comes first, since a state read while a handler runs may still change.
        // An order with items must also have source stock, while one without items settles with
        // none. Last, the widgets must have caught up with the state, because the tests read
        // labels right after this.
        if (*page->bloc()->runningHandlers() != 0) return false;
        const auto& state = page->bloc()->state();
        if (state.sourceGoodsStock.empty() && !state.items.empty()) return false;
        return page->showsState(state);
    }
    // Adds the "/api" prefix itself, so callers pass the path without it, whereas requestsTo takes
    // the full path.
    std::size_t countTo(const std::string& path) const { return requestsTo("/api" + path).size(); }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }
    // Builds the detail widget without pushing a route for it, so the route stack holds only what
    // the page pushes later. Passing no status accepts whichever one the order has.
    void openDetail(int64_t id) {
        detail = new TransferStockDetailPage(id);
        window.layout()->addWidget(detail);
        ASSERT_TRUE(spinUntil([&] { return detailShowsStatus(std::nullopt); }));
    }
    // Loading is tested before state.data is dereferenced. With a status given, the form must
    // exist and carry exactly that value, so a reload that still shows the old status keeps the
    // caller waiting.
    bool detailShowsStatus(std::optional<int64_t> status) const {
        const auto& state = detail->bloc()->state();
        if (state.isLoading || *detail->bloc()->runningHandlers() != 0 || !detail->showsState(state))
            return false;
        return !status || (state.data->form && state.data->form->examine == status);
    }
    // The ship page the detail pushed, from its route's arguments.
    void openPushedShipPage() {
        // Waits for the detail's push, then builds the widget from the arguments on that route. No
        // second route is pushed, so confirming pops the very one the detail created, and the test
        // also covers the data the detail handed over.
        ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockShipRouteName); }));
        const auto args = core_module::routeArgs<TransferStockShipRouteArgs>(*root->top()->page(), false);
        delete page;
        page = new TransferStockShipPage(args->data, args->markAsCompleted);
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return shipSettled(); }));
    }

    QPointer<TransferStockShipPage> page;
    QPointer<TransferStockDetailPage> detail;
    core_module::StreamSubscription events;
    // Order ids from the create-or-edit events, in order of arrival. A test can compare the whole
    // vector to prove that an order was announced once and no other was.
    std::vector<int64_t> announced;
};

// The completion flag wins over the status: status 2 reads "Receive" without it but "Ship
// Transfer" with "Confirm & Complete" when it is set. Without the flag only status 1 ships; 2, 3
// and a missing status all receive.
TEST(TransferShipMode, TitleConfirmAndDirectionFollowTheStatusAndTheCompletion) {
    struct Case {
        std::optional<int64_t> examine;
        bool markAsCompleted;
        TransferShipMode mode;
    };
    const Case cases[] = {
        {1, true, {"Ship Transfer", "Confirm & Complete", true}},
        {1, false, {"Ship Transfer", "Confirm Shipment", true}},
        {2, false, {"Receive", "Confirm Receipt", false}},
        {2, true, {"Ship Transfer", "Confirm & Complete", true}},
        {3, false, {"Receive", "Confirm Receipt", false}},
        {std::nullopt, false, {"Receive", "Confirm Receipt", false}},
    };
    for (const auto& c : cases) {
        // -99 only labels the case without a status in a failure message; no row of the table uses
        // it as a status.
        SCOPED_TRACE(c.examine.value_or(-99));
        EXPECT_EQ(transferShipMode(c.examine, c.markAsCompleted), c.mode);
    }
}

TEST_F(ErpTransferStockShipPageTest, ReceivingShowsTheShippedRowsAndStartsFromTheShippedQuantities) {
    openShip(order(6614, true));
    EXPECT_EQ(page->mode().title, "Receive");
    EXPECT_TRUE(shipTextsOf(page->confirmButton()).contains("Confirm Receipt"));
    const auto& cards = page->productCards();
    ASSERT_EQ(cards.size(), 4u);
    // One starting quantity per card, in line order. The third is 2 because that line has two
    // shipped serials, shown as "SN (2)", and the last is 0 for a serial line whose label has no
    // count.
    const QStringList quantities = {"3.5", "2", "2", "0"};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->quantitySelector()->quantity().toString(), quantities[i]);
        EXPECT_TRUE(shipTextsOf(cards[i]).contains("Received Quantity"));
        // The label with the colon is the row telling what was shipped, so it is searched as a
        // fragment because its value follows it. "Received Quantity" above is a whole label and is
        // matched exactly.
        EXPECT_TRUE(shipTextsOf(cards[i]).join('|').contains("Shipped Quantity: "));
    }
    // plain goods: no buttons and a shipped row that opens nothing
    EXPECT_EQ(cards[0]->batchButton(), nullptr);
    EXPECT_EQ(cards[0]->serialButton(), nullptr);
    EXPECT_EQ(cards[0]->shippedTap(), nullptr);
    EXPECT_EQ(cards[0]->sourceStockText(), "Source: 38");
    EXPECT_EQ(cards[0]->destinationStockText(), "Destination: 7");
    // the batch line holds its shipped batch; the serial lines their serials, the stepper disabled
    EXPECT_EQ(cards[1]->batchLabel(), "Batch (1)");
    EXPECT_EQ(cards[2]->serialLabel(), "SN (2)");
    EXPECT_EQ(cards[2]->quantitySelector()->buttonAlpha(), GoodsQuantitySelector::kDisabledAlpha);
    EXPECT_EQ(cards[3]->serialLabel(), "SN");
    EXPECT_EQ(cards[1]->quantitySelector()->buttonAlpha(), 255);
    // the shipped row of tracked goods opens what was shipped
    ASSERT_NE(cards[2]->shippedTap(), nullptr);
    erpClick(cards[2]->shippedTap());
    TransferStockQtyDetailPage* sheet = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = window.findChild<TransferStockQtyDetailPage*>()) != nullptr; }));
    EXPECT_TRUE(shipTextsOf(sheet).contains("SN-001"));
    // Closes the quantity sheet so that the steps below act on the page itself.
    root->pop();

    // a changed quantity goes to the bloc
    cards[0]->quantitySelector()->decrease();
    // One step down takes the first card from 3.5 to 2.5, so the fraction survives. The selector
    // is checked first and then the bloc's state, where the quantity is stored under the line's
    // id, 66141.
    ASSERT_TRUE(spinUntil([&] { return cards[0]->quantitySelector()->quantity().toString() == "2.5"; }));
    EXPECT_EQ(page->bloc()->state().itemQuantity.at(66141).toString(), "2.5");
    // the batch sheet lists the destination's batches and offers Add in transit
    (void)page->chooseBatch(1);
    ASSERT_TRUE(spinUntil([&] { return countTo("/inventory/goodBatches/getWarehouseBatchList") == 1; }));
    const auto asked = json::parse(requestsTo("/api/inventory/goodBatches/getWarehouseBatchList")[0].body);
    // Receiving asks for the batches of the destination, 904; the shipping test below expects the
    // source, 903, from the same call.
    EXPECT_EQ(asked["warehouseId"], 904);
    ASSERT_TRUE(spinUntil([&] { return buttonNamed("+ Add") != nullptr; }));
    // Lets pending work finish so the picture shows the settled page with its sheet open. Only the
    // saving is asserted; the image is not compared with anything.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(page->grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_transfer_stock_ship.png").string())));
}

TEST_F(ErpTransferStockShipPageTest, ShippingChoosesBatchesAndTheCarrier) {
    openShip(order(6613, true));
    EXPECT_EQ(page->mode().title, "Ship Transfer");
    EXPECT_TRUE(shipTextsOf(page->confirmButton()).contains("Confirm Shipment"));
    const auto& cards = page->productCards();
    ASSERT_EQ(cards.size(), 3u);
    // While shipping, "Shipped Quantity" is the label of the quantity being entered, so it stands
    // alone. The form with a colon, which reports an earlier shipment, must not appear.
    EXPECT_FALSE(shipTextsOf(cards[0]).join('|').contains("Shipped Quantity: "));
    EXPECT_TRUE(shipTextsOf(cards[0]).contains("Shipped Quantity"));
    EXPECT_EQ(cards[1]->batchLabel(), "Batch");
    EXPECT_EQ(cards[2]->quantitySelector()->quantity().toString(), "0");
    EXPECT_EQ(cards[2]->quantitySelector()->buttonAlpha(), GoodsQuantitySelector::kDisabledAlpha);

    // the source's batches, no Add; the chosen one marks the button
    (void)page->chooseBatch(1);
    BatchSelectorBottomSheet* sheet = nullptr;
    // The sheet exists before its answer arrives, so waiting for the widget alone would be too
    // early. Once loading is over, the missing "+ Add" and the rows checked below say something
    // about the finished sheet.
    ASSERT_TRUE(spinUntil([&] {
        sheet = window.findChild<BatchSelectorBottomSheet*>();
        return sheet && !sheet->isLoading();
    }));
    const auto asked = json::parse(requestsTo("/api/inventory/goodBatches/getWarehouseBatchList")[0].body);
    EXPECT_EQ(asked["warehouseId"], 903);
    EXPECT_EQ(buttonNamed("+ Add"), nullptr);
    ASSERT_FALSE(sheet->rows().empty());
    erpClick(sheet->rows()[0]);
    ASSERT_TRUE(spinUntil([&] { return cards[1]->batchLabel() == "Batch (1)"; }));

    // the order's carrier, deleted, then another chosen
    auto* panel = qobject_cast<CarrierInformationPanel*>(page->carrierPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shipTextsOf(panel).join('|').contains("Swift Haulage"));
    ASSERT_NE(panel->deleteButton(), nullptr);
    page->deleteCarrier();
    // The panel is fetched again on each pass, so the check does not depend on the earlier pointer
    // still being the one shown after the carrier is removed.
    ASSERT_TRUE(spinUntil([&] {
        auto* shown = qobject_cast<CarrierInformationPanel*>(page->carrierPanel());
        return shown && shown->newCarrierButton() != nullptr;
    }));
    EXPECT_FALSE(page->bloc()->state().carrier);
    (void)page->chooseCarrier();
    CarrierSelectorBottomSheet* carriers = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // Objects released with deleteLater may outlive a nested wait, so they are flushed on each
        // pass before the window is searched for the new sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        carriers = window.findChild<CarrierSelectorBottomSheet*>();
        return carriers && !carriers->isLoading();
    }));
    erpClick(carriers->rows()[1]);
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().carrier.has_value(); }));
    EXPECT_EQ(page->bloc()->state().carrier->carrierName, "Coastline Movers");
    ASSERT_TRUE(
        spinUntil([&] { return shipTextsOf(page->carrierPanel()).join('|').contains("Coastline Movers"); }));
}

TEST_F(ErpTransferStockShipPageTest, TheConfirmButtonWaitsWhileTheBlocSendsAndAnotherStatusConfirmsNothing) {
    // Holds the first shipping request at the server, which keeps the bloc busy long enough to
    // look at the button and tap it again. It has to be in place before the confirm.
    server.addFault({.path = "/api/business/transfersOrder/outWarehouse", .times = 1, .hold = true});
    openShip(order(7002));
    // Counted with the ship route already pushed, so one fewer later means that the confirm popped
    // exactly that route.
    const auto before = root->stack().size();
    ASSERT_TRUE(shipActionable(page->confirmButton()));
    erpClick(page->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return !shipActionable(page->confirmButton()); }));
    erpClick(page->confirmButton());  // a second tap while it runs
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == before - 1; }));
    ASSERT_TRUE(spinUntil([&] { return !announced.empty(); }));
    // Counted after the page has closed and the event has arrived, so a request from the second
    // tap would show up here as a 2.
    EXPECT_EQ(countTo("/business/transfersOrder/outWarehouse"), 1u);
    EXPECT_EQ(announced, std::vector<int64_t>{7002});

    // a completed order: the page reads "Receive" and its confirm sends nothing
    openShip(order(6615));
    EXPECT_EQ(page->mode().title, "Receive");
    page->confirm();
    EXPECT_EQ(*page->bloc()->runningHandlers(), 0);  // no event was added
    const auto stockAsked = countTo("/inventory/goodStock/getGoodsStock");
    page->bloc()->add(TransferStockShipLoadGoodsStock{903});  // a later request proves none went before
    // Waiting for nothing to happen has no natural end, so a known request is sent instead. Once
    // the stock count has risen by one, a request sent by the earlier confirm would have been
    // recorded too.
    ASSERT_TRUE(spinUntil([&] { return countTo("/inventory/goodStock/getGoodsStock") == stockAsked + 1; }));
    EXPECT_EQ(countTo("/business/transfersOrder/outWarehouse"), 0u);
    EXPECT_EQ(countTo("/business/transfersOrder/received"), 0u);
}

// The two halves depend on their order: receiving is offered only after the shipment has moved the
// order to status 2, and the received quantity starts from what was shipped.
TEST_F(ErpTransferStockShipPageTest, ShippingThenReceivingFromTheDetailPageToTheEnd) {
    openDetail(7002);
    detail->run(TransferDetailAction::ship);
    openPushedShipPage();
    EXPECT_EQ(page->mode().confirmText, "Confirm Shipment");
    erpClick(page->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return topRoute() != QLatin1String(kTransferStockShipRouteName); }));
    const auto shipped = json::parse(requestsTo("/api/business/transfersOrder/outWarehouse")[0].body);
    // Quantities travel as JSON strings, so "3" is compared as text, while the status in the
    // receiving request is a number.
    EXPECT_EQ(shipped["info"][0]["outWarehouseNums"], "3");
    EXPECT_EQ(shipped["info"][1]["outWarehouseNums"], "2");
    // the detail reloads through the event: in transit now, with Receive
    ASSERT_TRUE(spinUntil([&] { return detailShowsStatus(2); }));
    ASSERT_EQ(detail->barButtons().size(), 1u);

    detail->run(TransferDetailAction::receive);
    openPushedShipPage();
    EXPECT_EQ(page->mode().confirmText, "Confirm Receipt");
    // The 3 sent as shipped in the first half comes back from the server as the starting quantity
    // of the receipt. It is confirmed unchanged and sent as receiptNums "3".
    EXPECT_EQ(page->productCards()[0]->quantitySelector()->quantity().toString(), "3");
    erpClick(page->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return topRoute() != QLatin1String(kTransferStockShipRouteName); }));
    const auto received = json::parse(requestsTo("/api/business/transfersOrder/received")[0].body);
    EXPECT_EQ(received["form"]["examine"], 3);
    EXPECT_EQ(received["info"][0]["receiptNums"], "3");
    ASSERT_TRUE(spinUntil([&] { return detailShowsStatus(3); }));
    EXPECT_TRUE(detail->barButtons().empty());
}

TEST_F(ErpTransferStockShipPageTest, TheExpenseRowNeedsItsRightAndItsLines) {
    auto data = order(6613);
    // The cost is set on the local copy of the order only; the page takes its expenses from the
    // data it is given.
    data.form->cost = "1250.5";
    openShip(data);
    // Searches the current page on every call, because openShip replaces the page and rows found
    // earlier would be dangling.
    auto expenseRows = [&] {
        std::vector<TransferStockDetailSummaryRow*> rows;
        for (auto* row : page->productsPanel()->findChildren<TransferStockDetailSummaryRow*>())
            if (shipTextsOf(row).contains("Expenses")) rows.push_back(row);
        return rows;
    };
    ASSERT_EQ(expenseRows().size(), 1u);
    EXPECT_TRUE(shipTextsOf(expenseRows()[0]).contains("1,250.50"));
    EXPECT_EQ(expenseRows()[0]->tapArea(), nullptr);  // no expense lines
    EXPECT_TRUE(shipTextsOf(page->productsPanel()).contains("Total Quantity"));
    EXPECT_TRUE(shipTextsOf(page->productsPanel()).contains("9"));  // requested, not chosen

    TransferStockOrderDetailCost cost;
    cost.localMoney = "1250.5";
    // The row appears because of the form's cost, but it can be tapped only when the order also
    // has expense lines. One line is enough, and the sheet then shows one tile.
    data.cost = List<TransferStockOrderDetailCost>{cost};
    openShip(data);
    ASSERT_EQ(expenseRows().size(), 1u);
    EXPECT_NE(expenseRows()[0]->tapArea(), nullptr);
    erpClick(expenseRows()[0]->tapArea());
    TransferStockExpenseListBottomSheet* list = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (list = window.findChild<TransferStockExpenseListBottomSheet*>()) != nullptr; }));
    EXPECT_EQ(list->tiles().size(), 1u);
    root->pop();
    // Waits until the closed sheet is really destroyed, flushing deferred deletes, so it is gone
    // before the page is replaced.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<TransferStockExpenseListBottomSheet*>();
    }));

    users->codes.removeAll("transfer_price");
    openShip(data);
    EXPECT_TRUE(expenseRows().empty());
    EXPECT_FALSE(shipTextsOf(page->productCards()[0]).contains("Expenses"));
}

// Shows the quantity sheet directly in the window, without a route. The date pattern is global
// configuration, so it is set before a sheet is built and put back to the default afterwards, or
// it would carry over into later tests.
class ErpTransferStockQtyDetailTest : public ErpServedSheetTest {
protected:
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        config_module::SymbolConfig symbol;
        symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override {
        delete sheet;
        config_module::Config::setSymbol({});
        ErpServedSheetTest::TearDown();
    }
    void show(TransferStockQtyDetailPage::Params params) {
        delete sheet;
        sheet = new TransferStockQtyDetailPage(std::move(params));
        window.layout()->addWidget(sheet);
    }
    // Optional arguments keep an absent value apart from an empty string, since both must count as
    // blank. The other due fields stay unset, and tests that need them fill them in.
    static GoodsBatchEntity batch(std::optional<std::string> number, std::optional<std::string> produced,
                                  std::optional<std::string> due) {
        GoodsBatchEntity made;
        made.batch = std::move(number);
        made.productionDate = std::move(produced);
        made.dueDate = std::move(due);
        return made;
    }
    QPointer<TransferStockQtyDetailPage> sheet;
};

TEST_F(ErpTransferStockQtyDetailTest, SectionsShowOnlyWithSerialsOrABatchThatIsNotBlank) {
    const std::vector<std::string> serials = {"SN-1", "SN-2", "SN-3"};
    const GoodsBatchEntity blank = batch("", "", std::nullopt);
    struct Case {
        const char* name;
        TransferStockQtyDetailPage::Params params;
        bool shipped;
        bool received;
    };
    // An empty serial list counts like a missing one, and a batch of empty strings like no batch,
    // so neither opens a section. Shipped and received are decided separately, each from its own
    // serials and batch.
    const Case cases[] = {
        {"shipped serials only", {.outSerial = serials}, true, false},
        {"an empty serial list and a blank batch",
         {.outSerial = std::vector<std::string>{}, .outBatch = blank},
         false,
         false},
        {"a received batch", {.inBatch = batch("B-9", std::nullopt, std::nullopt)}, false, true},
        {"both", {.outSerial = serials, .inSerial = serials}, true, true},
        {"nothing", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.params);
        EXPECT_EQ(sheet->shippedSection() != nullptr, c.shipped);
        EXPECT_EQ(sheet->receivedSection() != nullptr, c.received);
    }
    GoodsBatchEntity dueOnly;
    // One filled field is enough to make a batch not blank, even when it is only this second form
    // of the due date.
    dueOnly.dueDateStr = "2027-01-01";
    EXPECT_FALSE(TransferStockQtyDetailPage::isBlank(dueOnly));
    EXPECT_TRUE(TransferStockQtyDetailPage::isBlank(blank));
}

TEST_F(ErpTransferStockQtyDetailTest, SerialsCountWithTheUnitInTwoColumnsAndDatesInTheCompanyPattern) {
    // Three serials with the unit "pc" give "3pc". With the pattern dd/MM/yyyy, 2026-01-05 becomes
    // 05/01/2026 and the time of day is dropped. A missing date and one that can't be parsed both
    // show as "--".
    show({.outSerial = std::vector<std::string>{"SN-1", "SN-2", "SN-3"},
          .outBatch = batch("B-7", "2026-01-05 00:00:00", std::nullopt),
          .inBatch = batch(std::nullopt, "not a date", "2027-03-04 10:00:00"),
          .unitName = QStringLiteral("pc")});
    ASSERT_NE(sheet->shippedSection(), nullptr);
    ASSERT_NE(sheet->receivedSection(), nullptr);
    const auto shipped = shipTextsOf(sheet->shippedSection());
    EXPECT_TRUE(shipped.contains("3pc"));
    EXPECT_TRUE(shipped.contains("B-7"));
    EXPECT_TRUE(shipped.contains("Production Date: 05/01/2026"));
    EXPECT_TRUE(shipped.contains("Due Date: --"));
    const auto received = shipTextsOf(sheet->receivedSection());
    EXPECT_TRUE(received.contains("--"));  // no batch number
    EXPECT_TRUE(received.contains("Production Date: --"));
    EXPECT_TRUE(received.contains("Due Date: 04/03/2027"));
    // the due date falls back to the maturity time
    GoodsBatchEntity maturing = batch("B-8", std::nullopt, std::nullopt);
    maturing.maturityTime = "2028-02-01 00:00:00";
    show({.inBatch = maturing});
    EXPECT_TRUE(shipTextsOf(sheet->receivedSection()).contains("Due Date: 01/02/2028"));

    // two columns, in list order
    show({.outSerial = std::vector<std::string>{"SN-1", "SN-2", "SN-3"}});
    // Positions mean nothing until the layout has run, so the sheet must be visible, have a width
    // and be quiet before they are read.
    ASSERT_TRUE(spinUntil([&] { return sheet->isVisible() && sheet->width() > 0; }));
    pavu_test::drainUntilQuiet();
    std::map<QString, QPoint> at;
    // Each label's corner is mapped into the sheet's coordinates, because labels with different
    // parents can't be compared otherwise. SN-1 and SN-2 must share a row and SN-3 must start the
    // next one, directly under SN-1.
    for (auto* view : sheet->shippedSection()->findChildren<core_module::TextView*>())
        at[view->text()] = view->mapTo(sheet, QPoint(0, 0));
    EXPECT_EQ(at["SN-1"].y(), at["SN-2"].y());
    EXPECT_LT(at["SN-1"].x(), at["SN-2"].x());
    EXPECT_GT(at["SN-3"].y(), at["SN-1"].y());
    EXPECT_EQ(at["SN-3"].x(), at["SN-1"].x());
}

TEST_F(ErpTransferStockShipPageTest, EachRouteBuildsItsPageAndTheShipPageWorksOnACopy) {
    const auto data = order(6614);
    // the copy keeps what the detail was read with
    EXPECT_EQ(data.copy(), data);
    const auto& pages = erpRoutePages();
    // The route table returns a widget without a place in the window, so the test owns it through
    // the unique_ptr and releases it before building the next page.
    std::unique_ptr<QWidget> detailPage(
        pages.at(kTransferStockDetailRouteName)(transferStockDetailRoute(6614)));
    ASSERT_NE(qobject_cast<TransferStockDetailPage*>(detailPage.get()), nullptr);
    EXPECT_EQ(qobject_cast<TransferStockDetailPage*>(detailPage.get())->bloc()->id(), 6614);
    detailPage.reset();

    std::unique_ptr<QWidget> shipPage(
        pages.at(kTransferStockShipRouteName)(transferStockShipRoute(data, true)));
    auto* ship = qobject_cast<TransferStockShipPage*>(shipPage.get());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->mode().confirmText, "Confirm & Complete");
    // Compared by value: the bloc must hold an order equal to the one passed through the route,
    // whichever object it is stored in.
    EXPECT_EQ(ship->bloc()->detail(), data);
    shipPage.reset();

    // no arguments: the default object, an empty sheet
    std::unique_ptr<QWidget> qtyPage(pages.at(kTransferStockQtyDetailRouteName)(
        core_module::PageRouteInfo(kTransferStockQtyDetailRouteName)));
    auto* qty = qobject_cast<TransferStockQtyDetailPage*>(qtyPage.get());
    ASSERT_NE(qty, nullptr);
    EXPECT_EQ(qty->shippedSection(), nullptr);
    // Unset arguments are printed as null, in a fixed order of names. The ship arguments below
    // print the order only by its id, 6614, not by its contents.
    EXPECT_EQ(
        TransferStockQtyDetailRouteArgs{}.toString(),
        "TransferStockQtyDetailRouteArgs{inBatch: null, inSerial: null, outBatch: null, outSerial: null, "
        "unitName: null, key: null}");
    EXPECT_EQ(
        core_module::routeArgs<TransferStockShipRouteArgs>(transferStockShipRoute(data, false), false)
            ->toString(),
        "TransferStockShipRouteArgs{data: TransferStockOrderDetailEntity(6614), markAsCompleted: false, key: "
        "null}");
}

}  // namespace
}  // namespace erp_module::test
