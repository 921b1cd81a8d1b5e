// The transfer goods picker pushed through the program's router over the dev server: categories,
// the sub-category strip, search and scan, a failed first page, the rows' add button, stepper and
// "Select", the flights, Confirm and back, and the selected-products page's result.

#include "erp_module/test/erp_transfer_picking_fixture.h"

#include "core_module/src/router/route.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/goods_picking/screen/goods_orders_boxes.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_goods_picker_bloc.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_picker_page_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_picker_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_selected_products_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"

#include <QLabel>
#include <QPointer>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

constexpr int64_t kTransferPickerJuice = 5601;   // two SKUs in three units: "Select"
constexpr int64_t kTransferPickerSpirit = 5603;  // one SKU

// The goods name is fixed, so this suits only lines of kTransferPickerJuice. The warehouse matches
// the source that openPicker passes, so a seeded selection agrees with the page it is given to.
SkuItem transferPickerLine(int64_t goodsId, int64_t skuId, int64_t unitId, double quantity) {
    SkuItem line;
    line.goodsId = goodsId;
    line.goodsName = "Fruit Juice";
    line.skuId = skuId;
    line.unitId = unitId;
    line.unitName = "Piece";
    line.quantity = QuantityElement::from(quantity);
    line.warehouseId = 903;
    line.warehouse = "Central";
    return line;
}

// Opens the picker by pushing its route and keeps the two things a test looks at afterwards: the
// page, for as long as it lives, and the outcome of the push, which can still be read when the
// page is gone.
class TransferStockPickerPageTest : public TransferPickingTest {
protected:
    // Can be called again within one test: each call pushes a new page and overwrites both picker
    // and outcome. It uses EXPECT because the ASSERT macros of GoogleTest return without a value
    // and so cannot stand in a function that returns one.
    TransferStockPickerPage* openPicker(std::vector<SkuItem> initial = {}) {
        TransferStockGoodsPickerParameter param;
        param.sourceWarehouseId = 903;
        param.sourceWarehouseName = "Central";
        param.destinationWarehouseId = 904;
        param.destinationWarehouseName = "Coast";
        param.initialItems = std::move(initial);
        outcome = pushKeeping(transferStockPickerRoute(std::move(param)));
        // Body 1 is the list of rows; body 2 is the failed view. The cart and the first row's
        // picture must be on screen too, so a test can tap straight after opening without racing
        // the layout.
        EXPECT_TRUE(spinUntil([&] {
            picker = currentPage<TransferStockPickerPage>();
            return picker && !picker->showsLoading() && picker->shownBody() == 1 && !picker->rows().empty() &&
                   shown(picker->cartKey()) && shown(picker->rows().front()->imageKey());
        }));
        return picker;
    }
    // Searches the page's present rows on each call. Tests call it again after every change
    // instead of keeping the pointer, so a rebuilt list cannot leave them with a row that no
    // longer exists. Null means that the goods has no row or that the page is gone.
    TransferStockPickerRow* row(int64_t goodsId) const {
        if (!picker) return nullptr;
        for (TransferStockPickerRow* r : picker->rows())
            if (r->spuItem().goodsId == goodsId) return r;
        return nullptr;
    }
    // Matches the accessible name exactly and gives null when no cell bears it. Unlike row(), it
    // does not check the page, so the picker must be open.
    QWidget* category(const char* name) const {
        for (QWidget* cell : picker->leftBox()->cells())
            if (cell->accessibleName() == QString::fromLatin1(name)) return cell;
        return nullptr;
    }
    // Returns a copy, so the list in hand does not follow later changes of the bloc.
    std::vector<SkuItem> selected() const { return picker->selectionBloc().state().selectedItems; }
    QString barQuantity() const { return picker->bottomBar()->qtyLabel()->text(); }
    // Both conditions are needed: the bloc's handlers must have ended and the page must have
    // stopped showing its loading view. It also holds before a load has begun, so wait first for a
    // sign that the load was started.
    bool goodsSettled() {
        return spinUntil(
            [&] { return *picker->goodsBloc().runningHandlers() == 0 && !picker->showsLoading(); });
    }

    // Turns null by itself when the page is deleted, which LeavingThePageRemovesItsRunningFlights
    // waits for.
    QPointer<TransferStockPickerPage> picker;
    std::shared_ptr<TransferPushOutcome> outcome;
};

// One walk through the filters in which each step starts from the state the step before it left,
// so the order matters: the search needs "Cooking oil" chosen, and the scan then has a category to
// reset.
TEST_F(TransferStockPickerPageTest, CategoriesTheSubCategoryStripSearchAndScan) {
    auto platform = std::make_shared<core_module::QueuedScannerPlatform>();
    core_module::DI::registerSingleton<core_module::ScannerPlatform>(platform);
    // A failed ASSERT returns from the test at once. The destructor still runs then, so the queued
    // scanner does not stay registered for the tests that follow.
    struct Unregister {
        ~Unregister() { core_module::DI::unregister<core_module::ScannerPlatform>(); }
    } unregister;
    openPicker();
    const auto cells = picker->leftBox()->cells();
    // "All Products" comes first, followed by the two categories tapped below, "Flour" and
    // "Cooking oil".
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->accessibleName(), "All Products");
    EXPECT_TRUE(cells[0]->property("selected").toBool());
    EXPECT_FALSE(picker->secondaryStrip()->isVisibleTo(picker));

    // a primary category with children shows its strip; a chip chooses the child
    ASSERT_TRUE(tapUntil([&] { return category("Flour"); }, [&] { return picker->chips().size() == 2; }));
    EXPECT_TRUE(picker->secondaryStrip()->isVisibleTo(picker));
    // The finder checks the size before it takes the first chip, because it is asked repeatedly
    // and the strip may be between two builds at that moment.
    ASSERT_TRUE(tapUntil(
        [&] { return picker->chips().size() == 2 ? picker->chips()[0] : nullptr; },
        [&] { return picker->chips().size() == 2 && picker->chips()[0]->property("selected").toBool(); }));
    // the chosen primary again clears the child
    ASSERT_TRUE(tapUntil(
        [&] { return category("Flour"); },
        [&] { return picker->chips().size() == 2 && !picker->chips()[0]->property("selected").toBool(); }));
    EXPECT_EQ(picker->goodsBloc().state().secondaryCategoryData, CategoryData::none());

    // a category without children shows no strip
    ASSERT_TRUE(tapUntil(
        [&] { return category("Cooking oil"); },
        [&] { return category("Cooking oil") && category("Cooking oil")->property("selected").toBool(); }));
    EXPECT_FALSE(picker->secondaryStrip()->isVisibleTo(picker));

    // a search keeps the category
    QTest::keyClicks(picker->searchBar()->textBox(), QStringLiteral("Beans"));
    // The keyword is awaited before the load. Without this, goodsSettled() could succeed at once
    // on the quiet state from before the search and the next check would prove nothing.
    ASSERT_TRUE(spinUntil([&] { return picker->goodsBloc().keyword() == "Beans"; }));
    ASSERT_TRUE(goodsSettled());
    EXPECT_EQ(picker->goodsBloc().state().primaryCategoryData->name, "Cooking oil");

    // a code read by the barcode button searches all goods
    picker->searchBar()->textBox()->clear();
    ASSERT_TRUE(spinUntil([&] { return picker->searchBar()->scanButton() != nullptr; }));
    // The code is queued before the button is tapped, so the scanner has an answer ready when the
    // page asks for one.
    platform->queueCode(QStringLiteral("6001234500017"));
    erpClick(picker->searchBar()->scanButton());
    // Three signs together show that the scan dropped the category: the first cell is selected
    // again, there are rows, and the first row is goods 5701, the one this code stands for.
    ASSERT_TRUE(spinUntil([&] {
        return picker->leftBox()->cells().size() == 3 &&
               picker->leftBox()->cells()[0]->property("selected").toBool() && !picker->rows().empty() &&
               picker->rows().front()->spuItem().goodsId == 5701;
    }));
    EXPECT_EQ(picker->searchBar()->textBox()->text(), "6001234500017");
    EXPECT_FALSE(picker->secondaryStrip()->isVisibleTo(picker));
}

TEST_F(TransferStockPickerPageTest, AnEmptyTreeShowsOnlyAllProductsAndAFailedFirstPageShowsFailed) {
    // Both answers are set before the push, because the page loads its categories and first goods
    // page on opening. The empty tree still gives one cell, as "All Products" does not come from
    // the server.
    answering("/base/goods/crmAppCategoryTree", R"({"code":"1","message":"","info":[]})");
    answering("/base/goods/crmAppGoodsPage", R"({"code":"500300","message":"down","info":null})");
    TransferStockGoodsPickerParameter param;
    param.sourceWarehouseId = 903;
    // openPicker() cannot serve here: it waits for body 1 with at least one row, which a failed
    // first page never reaches.
    outcome = pushKeeping(transferStockPickerRoute(param));
    ASSERT_TRUE(spinUntil([&] {
        picker = currentPage<TransferStockPickerPage>();
        return picker && !picker->showsLoading() && picker->shownBody() == 2;
    }));
    ASSERT_EQ(picker->leftBox()->cells().size(), 1u);
    EXPECT_EQ(picker->leftBox()->cells()[0]->accessibleName(), "All Products");
    EXPECT_TRUE(shown(picker->failedView()));
    // The page hands out its failed view as a plain widget; the cast is needed to read its text.
    EXPECT_EQ(static_cast<core_module::ListEmptyView*>(picker->failedView())->text(), "failed");
    // choosing the category again loads again
    server.clearFaults();
    // The tapped cell is the one already selected, so this shows that choosing the same category
    // again does start a new load. The faults have to be cleared first or the reload would meet
    // the same refusal.
    ASSERT_TRUE(tapUntil([&] { return picker->leftBox()->cells()[0]; },
                         [&] { return picker->shownBody() == 1 && !picker->rows().empty(); }));
}

// The quantity goes 1, 1, 2, 9999, 5, 0, and each step relies on the value before it. The bottom
// bar is read after each step because it shows the selection's total, not just the row's own text.
TEST_F(TransferStockPickerPageTest, ASingleSkuRowAddsThenStepsCappedAndTypedZeroRemovesTheGoods) {
    openPicker();
    const QString pictures =
        QString::fromStdString((pavu_test::binaryDir() / "transfer_stock_picker.png").string());
    // A row offers an add button only while its single SKU is not selected; the stepper takes its
    // place afterwards.
    ASSERT_TRUE(row(kTransferPickerSpirit) && row(kTransferPickerSpirit)->addButton());
    EXPECT_EQ(row(kTransferPickerSpirit)->tapArea()->accessibleName(), "Cane Spirit");
    EXPECT_EQ(row(kTransferPickerSpirit)->addButton()->accessibleName(), "Add Cane Spirit");
    EXPECT_EQ(picker->cartKey()->accessibleName(), "Cart");
    erpClick(row(kTransferPickerSpirit)->addButton());
    ASSERT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);  // the flight starts with the event
    // The swap from button to stepper follows the state change, so it has to be awaited, while the
    // flight above is already there when the click returns.
    ASSERT_TRUE(spinUntil([&] { return row(kTransferPickerSpirit)->quantitySelector() != nullptr; }));
    EXPECT_EQ(row(kTransferPickerSpirit)->quantitySelector()->textBox()->text(), "1");
    EXPECT_EQ(row(kTransferPickerSpirit)->quantitySelector()->textBox()->accessibleName(), "QTY Cane Spirit");
    EXPECT_EQ(barQuantity(), "QTY 1");
    EXPECT_EQ(picker->bottomBar()->countLabel()->text(), "Products 1");
    EXPECT_TRUE(picker->bottomBar()->badge()->isVisibleTo(picker));
    // Pending work is let run out before the picture is taken, so that it shows the settled page.
    pavu_test::drainUntilQuiet();
    window.grab().save(pictures);

    // the minus button stops at 1
    erpClick(row(kTransferPickerSpirit)->quantitySelector()->minusButton());
    // The expected result is that nothing changes, so there is no condition to wait for. Draining
    // the events gives a wrong change the time to show before the bar is read.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(barQuantity(), "QTY 1");

    // raising flies, lowering does not
    erpClick(row(kTransferPickerSpirit)->quantitySelector()->plusButton());
    ASSERT_TRUE(spinUntil([&] { return barQuantity() == "QTY 2"; }));
    // The flight of the add button still counts as running, so the second one makes 2.
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 2u);
    typeInto(row(kTransferPickerSpirit)->quantitySelector()->textBox(), "12000");
    // 12000 is above the limit and is cut to 9999, not refused.
    ASSERT_TRUE(spinUntil([&] { return barQuantity() == "QTY 9999"; }));
    // Counted after the raise to 9999, which may have started a flight of its own. Going from 9999
    // to 5 must then leave the number as it is.
    const auto flights = AddToCartAnimationManager::runningIds().size();
    typeInto(row(kTransferPickerSpirit)->quantitySelector()->textBox(), "5");
    ASSERT_TRUE(spinUntil([&] { return barQuantity() == "QTY 5"; }));
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), flights);

    // a typed 0 removes the goods' lines and the add button returns
    typeInto(row(kTransferPickerSpirit)->quantitySelector()->textBox(), "0");
    ASSERT_TRUE(spinUntil([&] { return selected().empty() && row(kTransferPickerSpirit)->addButton(); }));
    EXPECT_EQ(barQuantity(), "QTY 0");
    EXPECT_FALSE(picker->bottomBar()->badge()->isVisibleTo(picker));
}

TEST_F(TransferStockPickerPageTest, AMultiSkuRowShowsSelectWithItsQuantityAndOpensTheSpecificationSheet) {
    // Two SKUs of one goods, so the row has to add them up: 2 + 1.5 = 3.5. The same figure is
    // expected in the badge and in the bar, as nothing else is selected.
    openPicker({transferPickerLine(kTransferPickerJuice, 56011, 61, 2),
                transferPickerLine(kTransferPickerJuice, 56012, 61, 1.5)});
    ASSERT_TRUE(row(kTransferPickerJuice) && row(kTransferPickerJuice)->selectLabel());
    // With several SKUs the row cannot know which one to add, so it has no add button and the
    // whole row opens the specification sheet.
    EXPECT_FALSE(row(kTransferPickerJuice)->addButton());
    auto* badge = static_cast<QLabel*>(row(kTransferPickerJuice)->badge());
    EXPECT_EQ(badge->text(), "3.5");
    EXPECT_TRUE(badge->isVisibleTo(row(kTransferPickerJuice)));
    EXPECT_EQ(barQuantity(), "QTY 3.5");

    ASSERT_TRUE(tapUntil([&] { return row(kTransferPickerJuice)->tapArea(); },
                         [&] { return shownWidget<TransferStockSpecificationPage>() != nullptr; }));
    auto* sheet = shownWidget<TransferStockSpecificationPage>();
    ASSERT_TRUE(spinUntil([&] { return sheet->showsData(); }));
    // opened from the picker: nothing chosen yet, so nothing seeded
    EXPECT_EQ(sheet->pageBloc().state().previousTotalQty, QuantityElement::from(0));
    // closed without a result: the selection stays
    erpClick(sheet->closeButton());
    ASSERT_TRUE(spinUntil([&] { return shownWidget<TransferStockSpecificationPage>() == nullptr; }));
    // Both seeded lines are still there, so closing the sheet is not taken for an empty choice.
    EXPECT_EQ(selected().size(), 2u);
}

// Three pushes separate the possible endings: a result with lines, a result with an empty list,
// and no result. A caller has to tell the last two apart, since an empty list means that
// everything was removed.
TEST_F(TransferStockPickerPageTest, ConfirmReturnsTheSelectionEvenEmptyAndBackReturnsNothing) {
    openPicker({transferPickerLine(kTransferPickerJuice, 56011, 61, 2)});
    erpClick(picker->bottomBar()->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    // The type is checked before the value is read, because QVariant::value gives a
    // default-constructed vector when the variant holds something else.
    ASSERT_TRUE(outcome->result && outcome->result->canConvert<std::vector<SkuItem>>());
    EXPECT_EQ(outcome->result->value<std::vector<SkuItem>>().size(), 1u);

    openPicker();
    erpClick(picker->bottomBar()->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    // The result must be set even though nothing was selected; only its list is empty.
    ASSERT_TRUE(outcome->result);
    EXPECT_TRUE(outcome->result->value<std::vector<SkuItem>>().empty());

    openPicker({transferPickerLine(kTransferPickerJuice, 56011, 61, 2)});
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    // Going back leaves the result unset, although the page held a selected line at that moment.
    EXPECT_FALSE(outcome->result);
}

// The selection starts with quantities 2 and 1 and shrinks to one line and then to none. Each
// visit to the second page starts from what the previous visit returned.
TEST_F(TransferStockPickerPageTest, TheCartOpensTheSelectedProductsWhoseListReplacesTheSelection) {
    openPicker({transferPickerLine(kTransferPickerJuice, 56011, 61, 2),
                transferPickerLine(kTransferPickerJuice, 56012, 61, 1)});
    // Waits for one card per selected line instead of a fixed number, so the same lambda serves
    // for two lines and later for one.
    auto openSelected = [&] {
        EXPECT_TRUE(tapUntil([&] { return picker->cartKey(); },
                             [&] { return currentPage<TransferStockSelectedProductsPage>() != nullptr; }));
        auto* page = currentPage<TransferStockSelectedProductsPage>();
        EXPECT_TRUE(spinUntil([&] { return page && page->cards().size() == selected().size(); }));
        return page;
    };
    // back: the selection stays
    openSelected();
    navigator->pop();
    // Comparing with the kept pointer shows that the same picker page is back, not a new one with
    // a fresh selection.
    ASSERT_TRUE(spinUntil([&] { return currentPage<TransferStockPickerPage>() == picker; }));
    EXPECT_EQ(selected().size(), 2u);

    // a returned list replaces it
    auto* page = openSelected();
    // Deletes SKU 56011 with quantity 2. What remains is 56012 with quantity 1, hence "QTY 1"
    // below.
    erpClick(page->cards()[0]->deleteButton());
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() == 1; }));
    erpClick(page->bottomBar()->confirmButton());
    // The list and the bar are awaited together, as the page's label may follow the bloc's state a
    // little later.
    ASSERT_TRUE(spinUntil([&] { return selected().size() == 1 && barQuantity() == "QTY 1"; }));
    EXPECT_EQ(selected()[0].skuId, 56012);

    // an empty one empties it
    page = openSelected();
    erpClick(page->cards()[0]->deleteButton());
    ASSERT_TRUE(spinUntil([&] { return page->cards().empty(); }));
    erpClick(page->bottomBar()->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return selected().empty() && barQuantity() == "QTY 0"; }));
    EXPECT_FALSE(picker->bottomBar()->badge()->isVisibleTo(picker));
}

TEST_F(TransferStockPickerPageTest, LeavingThePageRemovesItsRunningFlights) {
    openPicker();
    erpClick(row(kTransferPickerSpirit)->addButton());
    // Makes sure that there is a flight to remove; otherwise the empty list at the end would hold
    // without any cleanup.
    ASSERT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);
    navigator->pop();
    // The page is deleted through a posted DeferredDelete event, which ordinary event processing
    // does not necessarily deliver in a test that runs no event loop of its own. It is sent by
    // hand until the QPointer turns null.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !picker;
    }));
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    EXPECT_FALSE(outcome->result);
}

// Needs no server or window, as the arguments are plain values. The text forms are compared whole,
// so a renamed, added or reordered field shows up here.
TEST(TransferStockPickerRoutes, EachArgumentClassPrintsItsTextForm) {
    TransferStockSelectedProductsRouteArgs selected;
    // The items print as a count, here 2, and not one by one.
    selected.items = {SkuItem{}, SkuItem{}};
    selected.sourceWarehouseFallback = "Central";
    selected.warehouseId = 903;
    EXPECT_EQ(
        selected.toString(),
        "TransferStockSelectedProductsRouteArgs{key: null, items: 2 items, sourceWarehouseFallback: Central, "
        "warehouseId: 903, otherStockDocumentType: null}");
    // The parameter prints only its two warehouse ids as source -> destination; the names and the
    // initial items do not appear.
    TransferStockPickerRouteArgs picker;
    picker.param.sourceWarehouseId = 903;
    picker.param.destinationWarehouseId = 904;
    EXPECT_EQ(
        picker.toString(),
        "TransferStockPickerRouteArgs{key: null, param: TransferStockGoodsPickerParameter(903 -> 904)}");
    EXPECT_EQ(transferStockPickerRoute({}).routeName(), "TransferStockPickerRoute");
    EXPECT_EQ(transferStockSelectedProductsRoute({}).routeName(), "TransferStockSelectedProductsRoute");
}

}  // namespace
}  // namespace erp_module::test
