// The goods specification sheet against the dev server: loading, failure and retry, the single row
// and the SKU table, unit chips, quantities and prices as state holder events, the warehouse row,
// the tax row by the business configuration, the note, Confirm and the close button.

#include "erp_module/test/erp_goods_picking_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_modify_price_page.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

// The table layout case: two SKU rows at 10.00 and 12.00 per Piece, sold by Piece, Pack and Crate.
constexpr int64_t kSheetJuice = 5601;
// The single row case: priced at 3.50 per kg, with a 50 kg Bag as its other unit.
constexpr int64_t kSheetSugar = 5602;

// Opens the sheet in the base fixture's window and keeps what it hands back. One sheet is followed
// at a time: page turns null by itself when the widget is deleted, and the helpers use that to
// tell that a sheet has gone.
class GoodsSpecificationPageTest : public GoodsPickingTest {
protected:
    void SetUp() override {
        GoodsPickingTest::SetUp();
        // The base SetUp has to run first, since the manager is built on its api. The same
        // instance goes into DI and stays in config, so a refresh made by showTax is seen by code
        // that resolves the manager.
        config = std::make_shared<RemoteConfigManager>(api_shared());
        core_module::DI::registerSingleton<RemoteConfigManager>(config);
    }
    void TearDown() override {
        // The chooser is static and outlives the test, while the lambda a test installs refers to
        // that test's locals, so it is cleared before anything else.
        GoodsSpecificationPage::setTaxChooser(nullptr);
        // Bounded to three passes, so a sheet that refuses to close ends the teardown instead of
        // hanging it.
        for (int i = 0; i < 3 && openLayers() > 0; ++i) {
            const auto top = root->top();
            (void)top;
            if (page) core_module::RouteHost::pop(page);
            pavu_test::spinUntil([&] {
                // A nested wait may leave deleteLater() requests undelivered. Sending the
                // DeferredDelete events by hand makes the widget really go, and page becomes null.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return !page;
            });
        }
        // Undone in the reverse order of SetUp: the manager leaves DI before the base fixture
        // takes down what it was built on.
        core_module::DI::unregister<RemoteConfigManager>();
        GoodsPickingTest::TearDown();
    }

    // Answers one configuration request with appShowTax as 1 or 0 and loads it. Call it before
    // open(), as the tests do, so that the sheet is built with the flag already in place.
    void showTax(bool on) {
        answering(
            "/base/businessConfig/getBusinessConfigAll",
            std::string(R"({"code":"1","message":"success","info":{"appShowTax":)") + (on ? "1" : "0") + "}}",
            1);
        pavu_test::await(config->refreshBusinessConfig());
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_EQ(config->isAppShowTax(), on);
    }
    // Parameters for a sheet in warehouse 101 whose confirm callback records into the fixture. A
    // test changes the returned copy for its special cases.
    GoodsSpecificationParameter parameterOf(int64_t goodsId) {
        return {.warehouseId = 101,
                .warehouseName = "Nairobi Main",
                .goodsId = goodsId,
                .currencySymbol = "KSh",
                .onConfirm = [this](const std::vector<SkuItem>& lines, QPointer<QWidget> imageKey) {
                    confirmed = lines;
                    confirmedImage = imageKey;
                    // Counted inside the callback, because afterwards it could no longer be told
                    // whether the sheet was still open when it reported.
                    layersWhenConfirmed = openLayers();
                }};
    }
    // Shows the sheet and waits until it can be found in the window; the result is null if it does
    // not appear in time. An earlier sheet must be gone by then, or findChild could return the old
    // one, hence the closed() checks between openings.
    GoodsSpecificationPage* open(GoodsSpecificationParameter parameter, bool quantityEditable = true) {
        GoodsSpecificationPage::show(std::move(parameter), quantityEditable);
        pavu_test::spinUntil([&] { return (page = window.findChild<GoodsSpecificationPage*>()) != nullptr; });
        return page;
    }
    // Loaded means both the data and the total view are there; totalView() is null while loading
    // and after a failure.
    bool shows() {
        return pavu_test::spinUntil([&] { return page && page->showsData() && page->totalView(); });
    }
    // Waits until the sheet shows the bloc's latest state.
    bool drawn(const std::function<bool()>& condition) {
        // The page check comes first, so a condition is not run against a sheet that has been
        // deleted during the wait.
        return pavu_test::spinUntil([&] { return page && condition(); });
    }
    // Valid only in the loaded state: std::get throws on another alternative, so wait for shows()
    // first.
    const GoodsSpecificationDataSource& data() const {
        return std::get<GoodsSpecificationDataSource>(page->bloc()->state());
    }
    // Finds a chip by its accessible name. A miss is recorded as a failure and gives null.
    QWidget* chip(GoodsSpecUnitItemView* view, const QString& name) const {
        for (QWidget* c : view->chips())
            if (c->accessibleName() == name) return c;
        ADD_FAILURE() << "no chip " << name.toStdString();
        return nullptr;
    }
    // Replaces the content of the box through real key events, so that the field's own editing
    // signals fire as they do for a user.
    static void typeInto(QLineEdit* box, const QString& text) {
        QApplication::setActiveWindow(box->window());  // a closed sheet may have taken the activation along
        box->setFocus();
        // Focus follows window activation, which may need some turns of the event loop, so it is
        // awaited before keys are sent.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return box->hasFocus(); }));
        box->selectAll();
        // Backspace on the selection empties the box, so the keys that follow make up the whole
        // text.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Two things must hold: the page object is deleted and no layer is left open. Deferred
    // deletions are sent on each try, since the page would otherwise linger.
    bool closed() {
        return pavu_test::spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !page && openLayers() == 0;
        });
    }

    std::shared_ptr<RemoteConfigManager> config;
    QPointer<GoodsSpecificationPage> page;
    // Without a value the callback has not run; an empty list means it ran with no lines. The
    // confirm test depends on this difference.
    std::optional<std::vector<SkuItem>> confirmed;
    QPointer<QWidget> confirmedImage;
    std::optional<std::size_t> layersWhenConfirmed;
};

TEST_F(GoodsSpecificationPageTest, ItLoadsThenShowsTheDataAndAFailureOffersOnlyTheRefresh) {
    devserver::Fault held;
    held.path = "/api/base/goods/crmAppGoodsInfoV2";
    // The request is held to keep the sheet in its loading state for as long as the checks need,
    // and is then answered with code 0. With times at 1 the fault is used up, so the retry gets
    // the server's normal answer.
    held.hold = true;
    held.times = 1;
    held.body = R"({"code":"0","message":"Busy","info":null})";
    server.addFault(held);
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(page);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    // isVisibleTo asks about visibility relative to the page, so the result does not depend on
    // whether the window itself is on screen.
    EXPECT_TRUE(page->loadingIndicator()->isVisibleTo(page));
    EXPECT_EQ(page->totalView(), nullptr);
    server.releaseHeld();

    ASSERT_TRUE(drawn([&] { return page->refreshButton()->isVisibleTo(page); }));
    EXPECT_FALSE(page->attachSection()->isVisibleTo(page));
    EXPECT_EQ(page->totalView(), nullptr);
    erpClick(page->refreshButton());
    ASSERT_TRUE(shows());
    // One request that failed and one from the refresh button.
    EXPECT_EQ(requestsTo("/base/goods/crmAppGoodsInfoV2").size(), 2u);
    // the picker's list for this goods is loaded at the start, beside the goods itself
    EXPECT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/base/goods/crmAppGoodsWarehouse").size() == 1u; }));
}

// One long walk through a single sheet: each step starts from the quantities, unit and prices the
// former one left, so the expected totals depend on the order.
TEST_F(GoodsSpecificationPageTest, TheSkuTableAndUnitChipsTurnIntoStateHolderEvents) {
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(shows());
    EXPECT_FALSE(page->singleSection()->isVisibleTo(page));
    ASSERT_TRUE(page->colorSection()->isVisibleTo(page));
    std::vector<QString> chips;
    for (QWidget* c : page->unitView()->chips()) chips.push_back(c->accessibleName());
    // The base unit shows its bare name, the others add their conversion to Piece.
    EXPECT_EQ(chips, (std::vector<QString>{"Piece", "Pack(1Pack=6Piece)", "Crate(1Crate=24Piece)"}));
    EXPECT_TRUE(chip(page->unitView(), "Piece")->property("unitSelected").toBool());
    EXPECT_EQ(page->infoSection()->stockLabel()->text(), "Inventory:78 Piece");
    EXPECT_EQ(page->infoSection()->brandLabel()->text(), "Brand:Tamu");

    // a row's quantity typed into its stepper
    const auto& rows = page->colorSection()->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].stock->text(), "Inventory:30");
    EXPECT_EQ(rows[0].priceText->text(), "10.00");
    typeInto(rows[1].stepper->textBox(), "2");
    // skuQuantity is the sum over the rows, here 0 + 2.
    ASSERT_TRUE(drawn([&] { return data().skuQuantity == QuantityElement::from(2); }));
    // 2 x 12. The state keeps the plain number; the label below adds the currency and two
    // decimals.
    EXPECT_EQ(data().totalPrice, "24");
    ASSERT_TRUE(
        drawn([&] { return page->totalView() && page->totalView()->totalLabel()->text() == "KSh24.00"; }));
    // Products counts the rows that have a quantity, QTY adds the quantities up.
    EXPECT_EQ(page->totalView()->countsLabel()->text(), "Products 1    QTY 2");

    // the quantity for all rows
    typeInto(page->colorSection()->batchStepper()->textBox(), "3");
    // The batch value replaces what each row had: 3 + 3 = 6, with the 2 typed before gone.
    ASSERT_TRUE(drawn([&] { return data().skuQuantity == QuantityElement::from(6); }));
    ASSERT_TRUE(drawn([&] { return page->colorSection()->rows()[0].stepper->textBox()->text() == "3"; }));

    // another unit: the same quantities at that unit's prices
    erpClick(chip(page->unitView(), "Pack(1Pack=6Piece)"));
    // State and table are awaited together, as the widgets are redrawn after the state has
    // changed.
    ASSERT_TRUE(drawn([&] {
        return data().unit.name == "Pack" && page->colorSection()->rows()[0].priceText->text() == "55.00";
    }));
    EXPECT_EQ(data().totalPrice, "363");  // 3 x 55 + 3 x 66

    // the price for all rows, through the price sheet opened without a row
    erpClick(page->colorSection()->batchPriceButton());
    QPointer<GoodsModifyPricePage> prices;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (prices = window.findChild<GoodsModifyPricePage*>()) != nullptr; }));
    // Opened for all rows there is no one price to start from, so the field is empty.
    EXPECT_TRUE(prices->priceField()->text().isEmpty());
    typeInto(prices->priceField()->textBox(), "50");
    erpClick(prices->saveButton());
    // Both rows now cost 50: (3 + 3) x 50.
    ASSERT_TRUE(drawn([&] { return data().totalPrice == "300"; }));
    ASSERT_TRUE(drawn([&] { return page->colorSection()->rows()[1].priceText->text() == "50.00"; }));

    // one row's price, the sheet opened with that row
    erpClick(page->colorSection()->rows()[1].price);
    // The price sheet closed a moment ago can still be found until its deletion is delivered.
    // Waiting for a raw price of 50 makes sure this is the new sheet, opened with the row's price,
    // since the first one started empty.
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prices = window.findChild<GoodsModifyPricePage*>();
        return prices && prices->rawPrice() == "50";
    }));
    // 10 percent off 50 gives 45, for this row alone.
    typeInto(prices->discountRateField()->textBox(), "10");
    erpClick(prices->saveButton());
    ASSERT_TRUE(drawn([&] { return data().totalPrice == "285"; }));  // 3 x 50 + 3 x 45
}

TEST_F(GoodsSpecificationPageTest, TheSingleRowLayoutAndUnitsThatCannotBeChanged) {
    GoodsSpecificationParameter parameter = parameterOf(kSheetSugar);
    parameter.unitSelectable = false;
    open(parameter);
    ASSERT_TRUE(shows());
    ASSERT_TRUE(page->singleSection()->isVisibleTo(page));
    EXPECT_FALSE(page->colorSection()->isVisibleTo(page));
    GoodsSpecUnitItemView* units = page->singleSection()->unitView();
    // The tap goes out before the quantity is typed, so once the quantity has arrived, a unit
    // change would have arrived as well.
    erpClick(chip(units, "Bag(1Bag=50kg)"));
    typeInto(page->singleSection()->stepper()->textBox(), "4");
    ASSERT_TRUE(drawn([&] { return data().skuQuantity == QuantityElement::from(4); }));
    EXPECT_EQ(data().unit.name, "kg");  // the tap changed nothing
    EXPECT_EQ(page->singleSection()->priceLabel()->text(), "3.50");
    // 4 x 3.50, the price per kg.
    EXPECT_EQ(data().totalPrice, "14");
}

TEST_F(GoodsSpecificationPageTest, TheWarehouseRowOpensThePickerWithTheCurrentWarehouseAndItsStock) {
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(shows());
    EXPECT_EQ(page->attachSection()->warehouseLabel()->text(), "Nairobi Main");
    erpClick(page->attachSection()->warehouseRow());
    QPointer<GoodsWarehousePage> picker;
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        picker = window.findChild<GoodsWarehousePage*>();
        return picker && picker->rows().size() == 3;
    }));
    // The sheet hands its own warehouse to the picker as the selected one.
    EXPECT_EQ(picker->selectedIds(), (std::vector<int64_t>{101}));
    EXPECT_EQ(picker->rows()[0]->property("warehouseStock").toString(), "Inventory:78");
    erpClick(picker->rows()[1]);  // mombasa depot
    ASSERT_TRUE(drawn([&] { return data().warehouseName == "mombasa depot"; }));
    ASSERT_TRUE(drawn([&] { return page->attachSection()->warehouseLabel()->text() == "mombasa depot"; }));
    // The choice changes the id along with the name, and the stock below is that warehouse's own:
    // 13 instead of 78.
    EXPECT_EQ(page->bloc()->warehouseId(), 102);
    EXPECT_EQ(page->infoSection()->stockLabel()->text(), "Inventory:13 Piece");
}

// Opens the sheet three times: tax row off, on, and on with a line whose invoice rate fixes the
// tax. asked counts the chooser calls across all three.
TEST_F(GoodsSpecificationPageTest, TheTaxRowFollowsTheConfigurationAndAnInvoiceRateLocksIt) {
    int asked = 0;
    const SaleTaxSelection zero({.contractVersion = 1,
                                 .selectionType = SaleTaxSelectionType::singleRate,
                                 .selectionId = 21,
                                 .selectionName = "Zero rated",
                                 .aggregateRate = "0"});
    // Replaces the tax picker: it expects to be given the present tax and returns the zero rate at
    // once, without a dialog.
    GoodsSpecificationPage::setTaxChooser(
        [&](std::optional<SaleTaxSelection> current) -> QCoro::Task<std::optional<SaleTaxSelection>> {
            ++asked;
            EXPECT_TRUE(current);
            co_return zero;
        });

    // off: no tax row
    showTax(false);
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(shows());
    EXPECT_FALSE(page->attachSection()->taxRow()->isVisibleTo(page));
    core_module::RouteHost::pop(page);
    ASSERT_TRUE(closed());

    showTax(true);
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(shows());
    ASSERT_TRUE(page->attachSection()->taxRow()->isVisibleTo(page));
    // The goods' own tax, shown until another one is chosen.
    EXPECT_EQ(page->attachSection()->taxLabel()->text(), "VAT (16%)");
    EXPECT_TRUE(page->attachSection()->taxArrow()->isVisibleTo(page));
    erpClick(page->attachSection()->taxRow());
    ASSERT_TRUE(drawn([&] { return data().saleTaxSelection == zero; }));
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(drawn([&] { return page->attachSection()->taxLabel()->text() == "Zero rated (0%)"; }));
    core_module::RouteHost::pop(page);
    ASSERT_TRUE(closed());

    // an edited line with an invoice rate: grey, no arrow, inert
    GoodsSpecificationParameter parameter = parameterOf(kSheetJuice);
    // Passing a line opens the sheet for editing it. The goods has two SKUs, yet the single row
    // layout is used, as the typing below relies on.
    SkuItem line;
    line.skuId = 56011;
    line.unitId = 61;
    line.taxRate = "16";
    line.invoiceRate = "16";
    line.note = "from the invoice";
    parameter.skuItem = line;
    open(parameter);
    ASSERT_TRUE(shows());
    EXPECT_FALSE(page->attachSection()->taxArrow()->isVisibleTo(page));
    EXPECT_TRUE(
        page->attachSection()->taxLabel()->styleSheet().contains(core_module::R::color().text3.name()));
    erpClick(page->attachSection()->taxRow());
    // a later event proves the tap opened nothing
    typeInto(page->singleSection()->stepper()->textBox(), "2");
    ASSERT_TRUE(drawn([&] { return data().skuQuantity == QuantityElement::from(2); }));
    // Still the one call from the second opening.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(page->attachSection()->noteField()->toPlainText(), "from the invoice");
}

TEST_F(GoodsSpecificationPageTest, ConfirmHandsBackTheLinesAndThePictureThenCloses) {
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(shows());
    // The note starts with the text that comes with the goods.
    ASSERT_TRUE(
        drawn([&] { return page->attachSection()->noteField()->toPlainText() == "Chill before serving"; }));

    // with no quantity the list is empty, and the sheet closes all the same
    erpClick(page->totalView()->confirmButton());
    ASSERT_TRUE(closed());
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(confirmed->empty());
    // One layer was still open inside the callback. The warehouse picker does it the other way
    // round and closes before it reports.
    EXPECT_EQ(layersWhenConfirmed, 1u);  // reported, then closed

    // with the tax row off the lines still carry the sheet's tax
    showTax(false);
    confirmed.reset();
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(shows());
    typeInto(page->colorSection()->rows()[0].stepper->textBox(), "2");
    ASSERT_TRUE(drawn([&] { return data().skuItemLength == 1 && page->totalView(); }));
    page->attachSection()->noteField()->setPlainText("to the back door");
    // Taken before the click, because the page is gone once the sheet has closed.
    QPointer<QWidget> picture = page->imageKey();
    erpClick(page->totalView()->confirmButton());
    ASSERT_TRUE(closed());
    ASSERT_TRUE(confirmed);
    ASSERT_EQ(confirmed->size(), 1u);
    // The line id joins the SKU id and the unit id with an underscore: 56011 and 61.
    EXPECT_EQ((*confirmed)[0].id(), "56011_61");
    EXPECT_EQ((*confirmed)[0].note, "to the back door");
    EXPECT_EQ((*confirmed)[0].taxRate, "16");
    ASSERT_TRUE((*confirmed)[0].saleTaxSelection);
    EXPECT_EQ((*confirmed)[0].saleTaxSelection->selectionId(), 7);
    EXPECT_EQ(confirmedImage.data(), picture.data());

    // the close button returns nothing
    confirmed.reset();
    open(parameterOf(kSheetJuice));
    ASSERT_TRUE(shows());
    // The header with the close button belongs to the box around the page, not to the page; the
    // cast gives null if the parent is something else.
    auto* sheet = qobject_cast<core_module::BottomSheetBox*>(page->parentWidget());
    ASSERT_NE(sheet, nullptr);
    erpClick(static_cast<core_module::CommonDialogHeader*>(sheet->titleBar())->closeButton());
    ASSERT_TRUE(closed());
    // No value at all: closing does not run the confirm callback, unlike confirming with nothing
    // chosen.
    EXPECT_FALSE(confirmed);
}

}  // namespace
}  // namespace erp_module::test
