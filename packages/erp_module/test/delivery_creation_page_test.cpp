// The delivery order editor page under the offscreen platform against the dev server: its titles
// and frames, the automatic warehouse, the parts shown with lines, the goods checks and the routes
// that open it.

#include "erp_module/src/delivery/screen/delivery_creation_page.h"

#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "erp_module/src/carrier_batch/screen/carrier_information_panel.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/carrier_batch/widget/carrier_selector_bottom_sheet.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/sheet/change_rate_page.h"
#include "erp_module/src/sales_document/sheet/sales_orders_adjustment_page.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_delivery_card.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_goods_picking_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "core_module/src/ui/widget/state_views.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <fstream>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Owns at most one page at a time through a raw pointer. opened() closes the previous page first,
// so a reference from an earlier opened() or withLine() dangles after the next call. The waiting
// helpers all look at the bloc's count of running handlers, because a state can be right while a
// handler is still at work.
class DeliveryCreationPageTest : public GoodsPickingTest {
protected:
    void SetUp() override {
        GoodsPickingTest::SetUp();
        // This local currency is not only for display: the rate record in the expenses test takes
        // its id 1 and "KES" from here.
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
        core_module::DI::registerSingleton<RemoteConfigManager>(
            std::make_shared<RemoteConfigManager>(api_shared()));
    }
    void TearDown() override {
        // The page goes first, while the configuration manager and the currency symbol it may read
        // are still registered.
        closePage();
        // A toast is not deleted with the page, so one left over could be read by toastText() in
        // the next test. Deleting null does nothing.
        delete core_module::detail::currentToast();
        core_module::DI::unregister<RemoteConfigManager>();
        config_module::Config::setSymbol({});
        GoodsPickingTest::TearDown();
    }
    DeliveryCreationPage& opened(DeliveryOrderCreationPanel panel) {
        closePage();
        page = new DeliveryCreationPage(std::move(panel));
        page->resize(1280, 900);
        page->show();
        EXPECT_TRUE(loaded());
        return *page;
    }
    // Failure counts as an end too, so a test for a failed load can use opened() as well. The
    // status alone is not enough: handlers may still be running after it has been set.
    bool loaded() const {
        const bool ended = spinUntil([&] {
            const auto status = page->bloc()->state().pageStatus;
            return (status == core_module::DataLoadingStatus::success ||
                    status == core_module::DataLoadingStatus::failure) &&
                   *page->bloc()->runningHandlers() == 0;
        });
        // The last state may have queued further work for the widgets; it runs here so that the
        // caller sees the page as rendered.
        pavu_test::drainPostedEvents();
        return ended;
    }
    void closePage() {
        if (!page) return;
        // The handle to the counter is taken before the delete, since the bloc cannot be asked
        // afterwards. Handlers that were suspended when the page went must still run out, or they
        // would reach into the next page's test.
        const auto running = page->bloc()->runningHandlers();
        delete page;
        page = nullptr;
        EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
    }
    QString title() const {
        auto* bar = page->findChild<core_module::PavuAppBar*>();
        auto* text = bar ? bar->findChild<core_module::TextView*>() : nullptr;
        return text ? text->text() : QString();
    }
    // Use this after adding an event: unlike loaded() it ignores the page status, which was
    // settled before.
    bool idle() const {
        const bool ended = spinUntil([&] { return *page->bloc()->runningHandlers() == 0; });
        pavu_test::drainPostedEvents();
        return ended;
    }
    QString topRouteName() const {
        return root->stack().empty() ? QString() : core_module::routeNameText(root->stack().back().get());
    }
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        // The current toast may be the label itself or a widget holding one; both forms are read.
        // With no toast the text is null.
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    static SaleDetailInfoEntity convertedOrder() {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "delivery_editor_7140.json");
        auto json = nlohmann::ordered_json::parse(in);
        // Clearing the id turns the stored order into one not saved yet, while it keeps the
        // warehouse, lines and batches that a conversion must carry over.
        json["form"]["id"] = nullptr;
        return SaleDetailInfoEntity::fromJson(json);
    }

    // The outcome of the wait is not reported here: if no such sheet appears the result is null,
    // which callers have to check before using it.
    template <class Sheet>
    Sheet* openedSheet() {
        Sheet* found = nullptr;
        spinUntil([&] { return (found = window.findChild<Sheet*>()) != nullptr; });
        return found;
    }
    template <class Sheet>
    bool sheetGone() {
        // Deferred deletes are sent on every turn, as a closed sheet can still be found under the
        // window until it is really deleted.
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !window.findChild<Sheet*>();
        });
    }
    DeliveryCreationPage& withLine(SkuItem line) {
        auto& shown = opened(DeliveryOrderPanelCreation{});
        // after the automatic warehouse, which re-stamps the lines
        EXPECT_TRUE(spinUntil([&] { return shown.bloc()->state().warehouse.has_value(); }));
        // The event replaces the whole list of lines, so the page has exactly this one line
        // afterwards.
        shown.bloc()->add(DeliveryOrderUpdateSkuList{{std::move(line)}});
        EXPECT_TRUE(spinUntil([&] { return shown.showsLineParts(); }));
        EXPECT_TRUE(idle());
        return shown;
    }

    DeliveryCreationPage* page = nullptr;
};

TEST_F(DeliveryCreationPageTest, TitlesFramesAndTheAutomaticWarehouse) {
    auto& blank = opened(DeliveryOrderPanelCreation{});
    EXPECT_EQ(title(), "New delivery order");
    ASSERT_TRUE(spinUntil([&] { return blank.bloc()->state().warehouse.has_value(); }));
    EXPECT_EQ(blank.bloc()->state().warehouse->id, 101);  // the user's default warehouse
    EXPECT_FALSE(blank.showsLineParts());                 // the header and the tiles only
    EXPECT_FALSE(blank.infoSection()->isExpanded());
    EXPECT_EQ(blank.attachSection()->isVisible(), false);

    // The parts below the header appear only once there is a line, which is why the same checks
    // are made before and after this event.
    blank.bloc()->add(DeliveryOrderUpdateSkuList{{vatLine(1, "100", "2")}});
    ASSERT_TRUE(spinUntil([&] { return blank.showsLineParts(); }));
    EXPECT_TRUE(blank.attachSection()->isVisible());

    // an edited or converted order keeps its warehouse and its batches
    for (const auto& panel : {DeliveryOrderCreationPanel{DeliveryOrderPanelEdit{7140}},
                              DeliveryOrderCreationPanel{DeliveryOrderPanelAssociation{convertedOrder()}}}) {
        // This deletes the page opened before, so "blank" must not be used from here on.
        auto& shown = opened(panel);
        ASSERT_TRUE(idle());
        ASSERT_TRUE(shown.bloc()->state().warehouse);
        // The order's own warehouse is 905. Getting 101 here would mean that the automatic choice
        // had overwritten it.
        EXPECT_EQ(shown.bloc()->state().warehouse->id, 905);
        ASSERT_FALSE(shown.bloc()->state().skuList.empty());
        EXPECT_TRUE(shown.bloc()->state().skuList[0].batch);
        EXPECT_TRUE(shown.showsLineParts());
    }
    // The last page of the loop is the converted order: it has a warehouse and lines, but is still
    // titled as a new one.
    EXPECT_EQ(title(), "New delivery order");
    opened(DeliveryOrderPanelEdit{7140});
    EXPECT_EQ(title(), "Edit delivery order");
}

TEST_F(DeliveryCreationPageTest, OpenedWhileItLoadsTheKeyboardGoesOnFromTheWayBackToTheFormOnceItComes) {
    closePage();
    // The page is made by hand because opened() would wait for the load, and this test needs the
    // time before it ends.
    page = new DeliveryCreationPage(DeliveryOrderPanelAssociation{convertedOrder()});
    page->resize(1280, 900);
    page->show();
    QApplication::setActiveWindow(page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    core_module::focusPageFirstControl(*page);
    // the way back at most, all the page has yet
    const QPointer<QWidget> whileLoading = QApplication::focusWidget();
    EXPECT_EQ(page->infoSection(), nullptr);  // the form is made once the order has come
    ASSERT_TRUE(loaded());
    QWidget* focus = nullptr;
    // The focus must be on some widget, and not on the one that had it while loading. If that one
    // was deleted along with the loading view, the guarded pointer reads null, which no real focus
    // equals.
    ASSERT_TRUE(spinUntil([&] {
        focus = QApplication::focusWidget();
        return focus && focus != whileLoading.data();
    }));
    // the editor's header of fields, in view above the lines
    EXPECT_TRUE(page->infoSection()->isAncestorOf(focus)) << focus->accessibleName().toStdString();
}

TEST_F(DeliveryCreationPageTest, AFailedLoadOffersARetry) {
    // The busy answer must serve the first load only, since the retry below has to get the real
    // order.
    answering("/business/saleOutboundOrder/info", R"({"code":"500","message":"Busy","info":null})", 1);
    auto& shown = opened(DeliveryOrderPanelEdit{7140});
    auto* retry = qobject_cast<core_module::ErrorRetryWidget*>(
        shown.currentView()->findChild<core_module::ErrorRetryWidget*>());
    ASSERT_NE(retry, nullptr);
    erpClick(retry->retryButton());
    ASSERT_TRUE(spinUntil(
        [&] { return shown.bloc()->state().pageStatus == core_module::DataLoadingStatus::success; }));
    EXPECT_TRUE(spinUntil(
        [&] { return shown.currentView()->findChild<core_module::ErrorRetryWidget*>() == nullptr; }));
}

TEST_F(DeliveryCreationPageTest, GoodsNeedACustomerThenAWarehouse) {
    auto& shown = opened(DeliveryOrderPanelCreation{});
    // The warehouse is chosen by hand, so that the customer is the only thing missing at the first
    // attempt.
    shown.bloc()->add(
        DeliveryOrderDidSelectWarehouse{WarehouseEntity{.id = 903, .name = "Central Warehouse"}});
    ASSERT_TRUE(idle());
    shown.selectGoods();
    EXPECT_EQ(toastText(), "Please select customer");
    shown.bloc()->add(
        DeliveryOrderDidSelectCustomer{CustomerEntity{.id = 30418, .name = "Baraka Hardware Ltd"}});
    ASSERT_TRUE(spinUntil([&] { return shown.bloc()->state().customer.has_value(); }));
    shown.selectGoods();
    // With both in place the goods page is pushed on the root navigator, so its route name is read
    // from the top of that stack.
    EXPECT_TRUE(spinUntil([&] { return topRouteName() == "GoodsOrdersRoute"; }));
}

TEST_F(DeliveryCreationPageTest, TheDeliveryCardAndTheCarrierPanelShowWithLinesAndSendTheirChoices) {
    auto& shown = withLine(vatLine(1, "100", "2"));
    ASSERT_TRUE(shown.deliveryCard()->isVisible());
    // the address needs a customer first
    erpClick(shown.deliveryCard()->addressTap());
    EXPECT_TRUE(spinUntil([&] { return toastText() == "Please select customer"; }));
    // Only the page's own route is on the stack: the tap showed the toast and opened no address
    // page.
    EXPECT_TRUE(root->stack().size() == 1);
    ShippingAddressEntity address;
    address.contactName = "Amani Otieno";
    address.detailAddress = "Moi Avenue 12";
    shown.bloc()->add(DeliveryOrderShippingAddressChanged{address});
    // value(0) gives an empty text while the card has no address, so the wait can ask repeatedly
    // without an index out of range.
    EXPECT_TRUE(spinUntil([&] { return shown.deliveryCard()->addressTexts().value(0) == "Amani Otieno"; }));

    ASSERT_NE(shown.carrierPanel(), nullptr);
    erpClick(shown.carrierPanel()->newCarrierButton());
    auto* carriers = openedSheet<CarrierSelectorBottomSheet>();
    ASSERT_NE(carriers, nullptr);
    ASSERT_TRUE(spinUntil([&] { return !carriers->isLoading(); }));
    ASSERT_FALSE(carriers->carriers().empty());
    // A copy is kept because the sheet may close and be deleted once the choice is made.
    const auto chosen = carriers->carriers().front();
    carriers->choose(chosen);
    ASSERT_TRUE(spinUntil([&] { return shown.bloc()->state().carrier == std::optional(chosen); }));
    // The panel is asked for anew on each turn, since rendering the choice may replace it, and its
    // delete button exists only once a carrier is set.
    ASSERT_TRUE(spinUntil([&] { return shown.carrierPanel() && shown.carrierPanel()->deleteButton(); }));
    erpClick(shown.carrierPanel()->deleteButton());
    EXPECT_TRUE(spinUntil([&] { return !shown.bloc()->state().carrier; }));
}

TEST_F(DeliveryCreationPageTest, TypedTextsLiveInTheBlocAndStayInTheirFieldsAcrossRenders) {
    auto& shown = withLine(vatLine(1, "100", "2"));
    erpClick(shown.infoSection()->toggle());
    ASSERT_TRUE(spinUntil([&] { return shown.infoSection()->orderNumberField()->isVisible(); }));
    auto* number = shown.infoSection()->orderNumberField()->textBox();
    number->setFocus();
    // The field may already hold a number, so it is selected and the typing replaces it instead of
    // adding to it.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("DO-MINE-1"));
    auto* note = shown.attachSection()->noteBox();
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("gate 3"));
    // Read without any wait: each keystroke has to be in the state by the time the key event
    // returns.
    EXPECT_EQ(shown.bloc()->state().orderNumber, "DO-MINE-1");
    EXPECT_EQ(shown.bloc()->state().remark, "gate 3");
    // the states of every keystroke and a later change are rendered: none sets the typing back
    shown.bloc()->add(DeliveryOrderDeliveryMethodChanged{2});
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown.bloc()->state().deliveryMethod, 2);
    EXPECT_EQ(number->text(), QStringLiteral("DO-MINE-1"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("gate 3"));
    // Six is the length of "gate 3", so the cursor is still at its end. Setting the same text
    // again would leave the text right but send the cursor back to the start, which the check
    // above cannot see.
    EXPECT_EQ(note->textCursor().position(), 6);
}

TEST_F(DeliveryCreationPageTest, ALineTapOpensTheSpecificationSheetWithoutQuantityForSerialLines) {
    SkuItem serial = vatLine(1, "100", "1");
    serial.serialManaged = true;
    serial.warehouseId = 903;
    serial.warehouse = "Central Warehouse";
    auto& shown = withLine(serial);
    shown.openLine(0, shown.bloc()->state().skuList[0]);
    auto* sheet = openedSheet<GoodsSpecificationPage>();
    ASSERT_NE(sheet, nullptr);
    // A serial-managed line has its quantity locked in this sheet; the line handed over says so
    // through serialManaged.
    EXPECT_FALSE(sheet->quantityEditable());
    const auto& parameter = sheet->bloc()->parameter();
    EXPECT_EQ(parameter.warehouseId, 903);
    EXPECT_EQ(parameter.warehouseName, "Central Warehouse");
    ASSERT_TRUE(parameter.skuItem);
    EXPECT_EQ(parameter.skuItem->skuId, 1);
    // nothing confirmed changes nothing; the first confirmed line replaces the tapped one
    parameter.onConfirm({}, nullptr);
    // an answer for another goods is refused: the line is the same after a later event
    parameter.onConfirm({vatLine(9, "50", "4")}, nullptr);
    shown.bloc()->add(DeliveryOrderFieldChanged{&DeliveryOrderCreationState::remark, "after"});
    ASSERT_TRUE(spinUntil([&] { return shown.bloc()->state().remark == "after"; }));
    EXPECT_EQ(shown.bloc()->state().skuList[0].skuId, 1);
    SkuItem otherSku = vatLine(9, "50", "4");
    // Another SKU of the same goods is accepted, so the goods id is copied from the tapped line.
    // Compare the refused answer above, which used SKU 9 with its own goods id.
    otherSku.goodsId = serial.goodsId;
    parameter.onConfirm({otherSku, vatLine(10, "60", "1")}, nullptr);
    EXPECT_TRUE(spinUntil([&] {
        const auto& lines = shown.bloc()->state().skuList;
        // Two lines were confirmed but the list still has one: SKU 9 took the place of SKU 1, and
        // SKU 10 was dropped.
        return lines.size() == 1 && lines[0].skuId == 9;
    }));
    EXPECT_EQ(shown.bloc()->state().skuList[0].goodsId, serial.goodsId);
}

TEST_F(DeliveryCreationPageTest, TheAdjustmentRateAndExpensesRowsOpenTheirSheets) {
    auto& shown = withLine(vatLine(1, "100", "2"));
    // The rows are searched again on every call, as a rebuilt section may have new ones. A row
    // that cannot be tapped is skipped, and null means that no such row is shown.
    const auto rowTap = [&](const char* kind) -> QWidget* {
        for (auto* row : shown.itemsSection()->rows())
            if (row->tapArea() && row->texts().title == QString::fromUtf8(kind)) return row->tapArea();
        return nullptr;
    };
    // the company shows no adjustment row here: its handler opens the sheet
    shown.editAdjustment();
    auto* adjustment = openedSheet<SalesOrdersAdjustmentPage>();
    ASSERT_NE(adjustment, nullptr);
    adjustment->field()->setText("15");
    adjustment->save();
    EXPECT_TRUE(spinUntil([&] { return shown.bloc()->figures().adjustment == "15"; }));
    ASSERT_TRUE(sheetGone<SalesOrdersAdjustmentPage>());

    // closing the expenses sheet without a choice keeps the costs
    ASSERT_NE(rowTap("Expenses"), nullptr);
    erpClick(rowTap("Expenses"));
    auto* sheet = openedSheet<TransferStockExpensesBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    // This must be a copy, as it is compared with the state after the sheet has closed.
    const auto before = shown.bloc()->state().costs;
    sheet->cancel();
    ASSERT_TRUE(sheetGone<TransferStockExpensesBottomSheet>());
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown.bloc()->state().costs, before);

    // the rate sheet needs a currency; a typed rate comes back keeping the prices
    auto withoutCurrency = shown.editExchangeRate();
    // All handlers must have ended before the sheet is looked for: finding none too early would
    // prove nothing.
    ASSERT_TRUE(idle());
    EXPECT_EQ(window.findChild<ChangeRatePage*>(), nullptr);
    CurrencyEntity usd;
    usd.id = 2;
    usd.currencyCode = "USD";
    usd.currencySymbol = "$";
    shown.bloc()->add(DeliveryOrderDidSelectCurrency{usd, true});
    ASSERT_TRUE(spinUntil([&] { return shown.bloc()->state().currency.has_value(); }));
    ASSERT_TRUE(idle());
    // The returned object is held in a variable while the sheet is open and being answered,
    // because the rate typed there comes back through this call.
    auto withCurrency = shown.editExchangeRate();
    auto* rate = openedSheet<ChangeRatePage>();
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(spinUntil([&] { return !rate->isLoading(); }));
    rate->field()->setText("130");
    rate->save();
    EXPECT_TRUE(spinUntil([&] {
        // The rate operation is a variant. get_if gives null while it holds another kind, so the
        // wait goes on until the typed rate has replaced it.
        const auto* custom = std::get_if<ExChangeRateCustomOperation>(&shown.bloc()->state().rateOperation);
        return custom && custom->rate == "130";
    }));
}

TEST_F(DeliveryCreationPageTest, TheExpensesStartWithTheDocumentsRateRecord) {
    // The function needs only a state, so this test builds one by hand and opens no page.
    DeliveryOrderCreationState state;
    EXPECT_FALSE(deliveryExpensesDefaultRate(state));  // no currency, no record
    state.currency = CurrencyEntity{};
    state.currency->id = 840;
    state.currency->currencyCode = "USD";
    ExchangeRateEntity latest;
    latest.rate = "12950";
    latest.magnifyNum = 100;
    state.rateOperation = ExChangeRateLatestOperation{latest};
    // The latest record is passed through unchanged: its rate stays 12950 with a magnification of
    // 100.
    EXPECT_EQ(deliveryExpensesDefaultRate(state), std::optional(latest));
    state.rateOperation = ExChangeRateLatestOperation{};
    // A currency alone is not enough: a latest operation that carries no record gives no default
    // rate either.
    EXPECT_FALSE(deliveryExpensesDefaultRate(state));

    // a typed rate is per one unit: the record keeps that as its effective rate
    state.rateOperation =
        ExChangeRateCustomOperation{.rate = "129.5", .magnification = 100, .date = "2026-12-01"};
    const auto record = deliveryExpensesDefaultRate(state);
    ASSERT_TRUE(record);
    // The magnification of 100 is kept in the record, yet the typed 129.5 must not be divided by
    // it, which would give 1.295.
    EXPECT_EQ(record->effectiveRate(), "129.5");
    EXPECT_EQ(record->magnifyNum, 100);
    EXPECT_EQ(record->effectiveDate, "2026-12-01");
    // The local side comes from the currency set in SetUp, the foreign side from the currency in
    // the state.
    EXPECT_EQ(record->localCurrencyId, 1);
    EXPECT_EQ(record->localCurrency, "KES");
    EXPECT_EQ(record->foreignCurrencyId, 840);
    EXPECT_EQ(record->foreignCurrency, "USD");
}

TEST_F(DeliveryCreationPageTest, TheBatchButtonOpensTheBatchSheetForTheLine) {
    SkuItem batched = vatLine(1, "100", "2");
    batched.isBatch = true;
    batched.goodsId = 77;
    batched.warehouseId = 903;
    batched.validityStatus = true;
    batched.expirationDate = 30;
    auto& shown = withLine(batched);
    // The line's position is passed along with the line itself; the batch chosen later has to end
    // up on the line at that position.
    auto choosing = shown.chooseBatch(0, shown.bloc()->state().skuList[0]);
    auto* sheet = openedSheet<BatchSelectorBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    BatchEntity batch;
    batch.number = "B-2026-12";
    sheet->choose(batch);
    // choose() returns before the state has changed, so the batch is waited for instead of being
    // read at once.
    EXPECT_TRUE(spinUntil([&] {
        const auto& chosen = shown.bloc()->state().skuList[0].batch;
        return chosen && chosen->number == batch.number;
    }));
}

TEST_F(DeliveryCreationPageTest, TheRoutesOpenThePanelTheyCarry) {
    // A route pushed without arguments arrives here as null and means a blank order, not an error.
    EXPECT_TRUE(std::holds_alternative<DeliveryOrderPanelCreation>(deliveryCreationPanelOf(nullptr)));
    DeliveryCreationRouteArgs edit;
    edit.editId = 7140;
    // std::get throws if the variant holds another panel, so this line checks the kind as well as
    // the id.
    EXPECT_EQ(std::get<DeliveryOrderPanelEdit>(deliveryCreationPanelOf(&edit)).id, 7140);
    DeliveryCreationRouteArgs fromOrder;
    fromOrder.association = convertedOrder();
    EXPECT_TRUE(std::holds_alternative<DeliveryOrderPanelAssociation>(deliveryCreationPanelOf(&fromOrder)));

    const auto& pages = erpRoutePages();
    const auto builder = pages.find(QString::fromLatin1(kDeliveryCreationRouteName));
    ASSERT_NE(builder, pages.end());
    // the delivery list's "+" pushes the name alone
    std::unique_ptr<QWidget> built(
        builder->second(core_module::PageRouteInfo(QString::fromLatin1(kDeliveryCreationRouteName))));
    // The builder returns a plain QWidget. The cast shows which page it made and gives access to
    // its bloc.
    auto* created = qobject_cast<DeliveryCreationPage*>(built.get());
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(std::holds_alternative<DeliveryOrderPanelCreation>(created->bloc()->panel()));
    // The page is deleted at the end of this scope, so the load it started is allowed to finish
    // first.
    EXPECT_TRUE(spinUntil([&] { return *created->bloc()->runningHandlers() == 0; }));
}

}  // namespace
}  // namespace erp_module::test

namespace erp_module::test {
namespace {

// A press as an assistive tool makes it.
void pressAccessibly(QWidget* widget) {
    // The press goes through the widget's accessible interface, so no mouse event is sent and the
    // focus is not moved by a click. Tests that need a text field to keep its focus during the
    // press depend on this.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Gives one text per line, such as "Goods 1 x5", so a comparison shows name, quantity and order
// together.
std::vector<std::string> linesOf(const DeliveryOrderCreationState& state) {
    std::vector<std::string> lines;
    for (const auto& line : state.skuList) lines.push_back(line.goodsName + " x" + line.quantity.toJson());
    return lines;
}

// A quantity typed into a line's field keeps its focus there; the delete pressed next hides the
// cards of the lines gone, and the focus passing through their fields once sent their lines back
// to the places of others.
TEST_F(DeliveryCreationPageTest, ADeleteAfterAQuantityEditRemovesTheLineItNamesAndKeepsTheOtherCards) {
    core_module::installAccessibleControls();
    auto& shown = opened(DeliveryOrderPanelCreation{});
    ASSERT_TRUE(spinUntil([&] { return shown.bloc()->state().warehouse.has_value(); }));
    shown.bloc()->add(
        DeliveryOrderUpdateSkuList{{vatLine(1, "950", "3"), vatLine(2, "850", "2"), vatLine(3, "2.5", "4")}});
    ASSERT_TRUE(spinUntil([&] { return shown.showsLineParts(); }));
    ASSERT_TRUE(idle());
    auto* items = shown.findChild<SalesOrdersCreationItemsSection*>();
    // A copy of the card pointers as they are now. The later comparisons check that the same
    // widgets survive, not merely cards with equal content.
    const auto before = items->cards();
    ASSERT_EQ(before.size(), 3u);
    QLineEdit* box = before[0]->stepper()->textBox();
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Quantity Goods 1"));
    box->setFocus();
    ASSERT_TRUE(spinUntil([&] { return box->hasFocus(); }));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("5"));
    ASSERT_TRUE(spinUntil([&] { return shown.bloc()->state().skuList[0].quantity.toJson() == "5"; }));
    ASSERT_TRUE(idle());
    // The quantity change updated the cards in place. Had they been rebuilt, the text box being
    // typed in would have been lost along with its focus.
    EXPECT_EQ(items->cards(), before);

    auto* remove = before[1]->removeButton();
    ASSERT_EQ(remove->accessibleName(), QStringLiteral("Delete Goods 2"));
    pressAccessibly(remove);
    ASSERT_TRUE(spinUntil([&] { return shown.bloc()->state().skuList.size() == 2; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(linesOf(shown.bloc()->state()), (std::vector<std::string>{"Goods 1 x5", "Goods 3 x4"}));
    // The first and third cards live on, in their order, and only the card of the deleted line is
    // gone.
    EXPECT_EQ(items->cards(), (std::vector<SalesOrdersGoodsItem*>{before[0], before[2]}));
    // the totals are those of the lines shown: 4,750 + 10
    ASSERT_TRUE(spinUntil([&] {
        // Five at 950 make 4,750 and four at 2.5 make 10, together 4,760. Had the old quantity of
        // 3 come back the sum would be 2,860, and with the deleted line still counted it would be
        // 6,460.
        for (auto* row : items->rows())
            if (row->texts().value.contains(QStringLiteral("4,760.00"))) return true;
        return false;
    }));

    // a quantity change after it still acts on the line it names
    pressAccessibly(before[2]->stepper()->plusButton());
    ASSERT_TRUE(spinUntil([&] { return linesOf(shown.bloc()->state()).back() == "Goods 3 x5"; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(linesOf(shown.bloc()->state()), (std::vector<std::string>{"Goods 1 x5", "Goods 3 x5"}));
    EXPECT_EQ(items->cards(), (std::vector<SalesOrdersGoodsItem*>{before[0], before[2]}));
}

TEST_F(DeliveryCreationPageTest, TheTotalsAreAlwaysThoseOfTheLinesShown) {
    core_module::installAccessibleControls();
    auto& shown = withLine(vatLine(1, "100", "2"));
    auto* items = shown.itemsSection();
    const auto subTotalShown = [&](const QString& value) {
        for (auto* row : items->rows())
            if (row->texts().value.contains(value)) return true;
        return false;
    };
    // Two at 100 make 200.00, the sum that must vanish with the next change and return at the end.
    ASSERT_TRUE(spinUntil([&] { return subTotalShown(QStringLiteral("200.00")); }));
    // a line whose tax cannot be counted yet: no totals rather than those of the line before
    shown.bloc()->add(DeliveryOrderUpdateSkuList{{vatLine(1, "100", "2"), staleLine()}});
    // Both conditions are needed: the two cards show that the new lines are rendered, and the
    // empty rows show that the old sum did not stay beside them.
    ASSERT_TRUE(spinUntil([&] { return items->cards().size() == 2 && items->rows().empty(); }));
    ASSERT_TRUE(idle());
    // The figures are missing from the state itself, so the rows are not merely hidden by the
    // widget.
    EXPECT_TRUE(shown.bloc()->state().staticList.empty());
    // With the uncountable line removed, the remaining one can be totalled again, so the rows must
    // come back without any other change.
    pressAccessibly(items->cards()[1]->removeButton());
    ASSERT_TRUE(
        spinUntil([&] { return items->cards().size() == 1 && subTotalShown(QStringLiteral("200.00")); }));
}

}  // namespace
}  // namespace erp_module::test
