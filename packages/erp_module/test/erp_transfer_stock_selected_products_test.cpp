// The transfer selected-products page pushed through the program's router: the warehouse line, the
// stepper's ends, quantity-only changes reaching the bar, the line editor's result, Confirm and
// back; with its state holder's versions, indices out of range and text forms.

#include "erp_module/test/erp_transfer_picking_fixture.h"

#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_selected_products_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_selected_products_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"
#include "tests/support/accessibility_audit.h"

#include <QLabel>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

// The attribute follows from the SKU: 56011 is "Mango", any other id "Orange". The warehouse is
// empty by default, which makes the page use its fallback.
SkuItem transferSelectedLine(int64_t skuId, double quantity, std::string warehouse = "") {
    SkuItem line;
    line.goodsId = 5601;
    line.goodsName = "Fruit Juice";
    line.skuId = skuId;
    line.unitId = 61;
    line.unitName = "Piece";
    line.attributeValue = skuId == 56011 ? "Mango" : "Orange";
    line.quantity = QuantityElement::from(quantity);
    line.warehouse = std::move(warehouse);
    return line;
}

// Opens the page directly through its route, without the picker beneath it, so the lines and the
// fallback warehouse are exactly what a test passes in.
class TransferStockSelectedProductsTest : public TransferPickingTest {
protected:
    TransferStockSelectedProductsPage* open(std::vector<SkuItem> items, QString fallback = "Central") {
        TransferStockSelectedProductsRouteArgs args;
        args.items = std::move(items);
        args.sourceWarehouseFallback = std::move(fallback);
        args.warehouseId = 903;
        // Taken before the arguments are moved into the route; afterwards args.items can no longer
        // be relied on for its size.
        const std::size_t count = args.items.size();
        outcome = pushKeeping(transferStockSelectedProductsRoute(std::move(args)));
        // One card per line means that the bloc has been given its items and the page has been
        // built from them. With an empty list this holds as soon as the page is current.
        EXPECT_TRUE(spinUntil([&] {
            page = currentPage<TransferStockSelectedProductsPage>();
            return page && page->cards().size() == count;
        }));
        return page;
    }
    // An empty string stands for a card without a warehouse line, so a test that cares about the
    // difference asks for warehouseLine() itself.
    QString warehouseText(std::size_t card) const {
        auto* line = page->cards().at(card)->warehouseLine();
        return line ? static_cast<core_module::TextView*>(line)->text() : QString();
    }
    QString barQuantity() const { return page->bottomBar()->qtyLabel()->text(); }

    QPointer<TransferStockSelectedProductsPage> page;
    std::shared_ptr<TransferPushOutcome> outcome;
};

TEST_F(TransferStockSelectedProductsTest, TheWarehouseLineFallsBackToTheSourceAndHidesWithoutEither) {
    // The first line has its own warehouse and keeps it; the second has none and shows the
    // fallback "Central".
    open({transferSelectedLine(56011, 1, "Nairobi Main"), transferSelectedLine(56012, 2)});
    EXPECT_EQ(warehouseText(0), "Warehouse: Nairobi Main");
    EXPECT_EQ(warehouseText(1), "Warehouse: Central");
    EXPECT_EQ(page->cards()[0]->tapArea()->accessibleName(), "Fruit Juice Mango");
    // 1 + 2 = 3 pieces, while the label beside it counts the 2 lines.
    EXPECT_EQ(barQuantity(), "QTY 3");
    EXPECT_EQ(page->bottomBar()->countLabel()->text(), "Products 2");
    // The picker's bar has a cart that leads to this page; on the page itself the bar goes without
    // it.
    EXPECT_EQ(page->bottomBar()->cartButton(), nullptr);
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->result);

    // With neither a warehouse of its own nor a fallback the widget is left out altogether, not
    // shown with an empty text.
    open({transferSelectedLine(56011, 1)}, "");
    EXPECT_EQ(page->cards()[0]->warehouseLine(), nullptr);
}

// Two SKUs of one goods: a reader tells each card's buttons apart, and each is a whole target.
TEST_F(TransferStockSelectedProductsTest, EachCardsControlsAreNamedByItsLineAndLargeEnough) {
    open({transferSelectedLine(56011, 1), transferSelectedLine(56012, 2)});
    // The size is set before anything is measured, so that the touch targets come from a known
    // phone-like width.
    page->resize(420, 800);
    page->show();
    ASSERT_TRUE(spinUntil([&] { return page->cards()[1]->stepper()->plusButton()->isVisible(); }));
    EXPECT_EQ(page->cards()[1]->stepper()->plusButton()->accessibleName(), "Increase QTY Fruit Juice Orange");
    EXPECT_EQ(page->cards()[0]->stepper()->minusButton()->accessibleName(), "Decrease QTY Fruit Juice Mango");
    for (auto* card : page->cards()) {
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the faults that were found.
        EXPECT_EQ(pavu_test::accessibilityFaultsOf(*card), QStringList());
        EXPECT_EQ(pavu_test::smallTouchTargetsOf(*card, 40), QStringList());
    }
}

TEST_F(TransferStockSelectedProductsTest, TheStepperRemovesAtZeroAndStopsAtTheMaximum) {
    // The same two SKUs appear twice, so cards can only be told apart by their index. The
    // quantities sit at both ends of the stepper: 1 and 0.5 for removal, 9999 and 9998.5 for the
    // maximum.
    open({transferSelectedLine(56011, 1), transferSelectedLine(56012, 0.5), transferSelectedLine(56011, 9999),
          transferSelectedLine(56012, 9998.5)});
    const auto cards = page->cards();
    // At 9999 plus is disabled, while 9998.5 is still below the limit and may take one more whole
    // step, to 9999.5.
    EXPECT_FALSE(cards[2]->stepper()->plusButton()->isEnabled());
    EXPECT_TRUE(cards[3]->stepper()->plusButton()->isEnabled());
    erpClick(cards[3]->stepper()->plusButton());
    // The cards are read from the page again after the click, not from the list taken before it.
    // The bar then adds up 1 + 0.5 + 9999 + 9999.5 = 20000.
    ASSERT_TRUE(spinUntil(
        [&] { return page->cards().size() == 4 && page->cards()[3]->stepper()->shownText() == "9999.5"; }));
    // the bar follows a quantity-only change
    EXPECT_EQ(barQuantity(), "QTY 20000");

    // minus on 1 and on 0.5 removes the line
    erpClick(page->cards()[1]->stepper()->minusButton());
    // 0.5 - 1 would fall below zero; the line goes away instead of keeping a negative quantity.
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() == 3; }));
    // Card 1 was removed first, so card 0 is still the line with quantity 1.
    erpClick(page->cards()[0]->stepper()->minusButton());
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() == 2; }));
    EXPECT_EQ(page->bottomBar()->countLabel()->text(), "Products 2");
    erpClick(page->bottomBar()->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->result);
    const auto lines = outcome->result->value<std::vector<SkuItem>>();
    ASSERT_EQ(lines.size(), 2u);
    // The lines with 9999 and 9999.5 are left in their old order, so the raised one is now at
    // index 1.
    EXPECT_EQ(lines[1].quantity, QuantityElement::from(9999.5));
}

TEST_F(TransferStockSelectedProductsTest, TheLineEditorsFirstLineReplacesTheLineAndZeroRemovesIt) {
    // Set before the page is opened, so the page and the editor on top of it are built with this
    // code in place.
    users->codes = {QStringLiteral("transfer_price")};
    open({transferSelectedLine(56011, 2), transferSelectedLine(56012, 1)});
    // Opens the editor of one card and returns it ready for typing. The sheet's bottom bar must be
    // visible too, because the test reads its quantity and taps its Confirm.
    auto openEditor = [&](std::size_t card) {
        TransferStockSpecificationPage* sheet = nullptr;
        // tap until the sheet is up, then wait for its data: a tap meanwhile would land behind it
        EXPECT_TRUE(
            tapUntil([&] { return page->cards().at(card)->tapArea(); },
                     [&] { return (sheet = shownWidget<TransferStockSpecificationPage>()) != nullptr; }));
        EXPECT_TRUE(spinUntil([&] {
            // Looked up anew in each round, so the pointer returned is that of the sheet shown at
            // the end.
            sheet = shownWidget<TransferStockSpecificationPage>();
            return sheet && sheet->showsData() && sheet->bottomBar()->isVisibleTo(sheet);
        }));
        return sheet;
    };
    auto* sheet = openEditor(0);
    // seeded with the line: its quantity and the source warehouse
    EXPECT_EQ(sheet->singleSection()->stepper()->textBox()->text(), "2");
    // Here the editor starts from the line's 2, whereas a sheet opened from the picker's row
    // starts from 0.
    EXPECT_EQ(sheet->pageBloc().state().previousTotalQty, QuantityElement::from(2));
    typeInto(sheet->singleSection()->stepper()->textBox(), "6");
    // Confirm must not be tapped before the typed quantity has reached the sheet's state; the bar
    // shows when it has.
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 6"; }));
    typeInto(sheet->expenseField(), "4");
    erpClick(sheet->bottomBar()->confirmButton());
    ASSERT_TRUE(
        spinUntil([&] { return page->bloc().state().items.at(0).quantity == QuantityElement::from(6); }));
    EXPECT_EQ(page->bloc().state().items[0].expenses, "4");
    // The line was opened without a warehouse. The name and id come from the page's fallback and
    // warehouseId, and the editor's result carries them back into the line.
    EXPECT_EQ(page->bloc().state().items[0].warehouse, "Central");
    EXPECT_EQ(page->bloc().state().items[0].warehouseId, 903);
    // 6 from the edited line and 1 from the untouched one.
    ASSERT_TRUE(spinUntil([&] { return barQuantity() == "QTY 7"; }));

    // an editor that returns nothing (closed) keeps the line
    sheet = openEditor(1);
    erpClick(sheet->closeButton());
    ASSERT_TRUE(spinUntil([&] { return shownWidget<TransferStockSpecificationPage>() == nullptr; }));
    // No change is expected, so pending events are let through before the lines are counted.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(page->bloc().state().items.size(), 2u);
}

// Puts a probe into the page's own dispose bag. When the probe runs, the bloc must already be
// gone.
TEST_F(TransferStockSelectedProductsTest, LeavingClosesTheBlocBeforeTheBasePageDisposal) {
    open({transferSelectedLine(56011, 1)});
    // The token is taken while the page lives and copied into the callback, so the callback can
    // ask about the bloc without touching the page or the bloc.
    const auto alive = page->bloc().lifetime();
    // Has three states: unset while the probe has not run, then true or false for what it found.
    // The wait below ends on the first answer, whichever it is.
    std::optional<bool> blocClosedFirst;
    page->disposeBag().add([&blocClosedFirst, alive] { blocClosedFirst = !alive; });
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return blocClosedFirst.has_value();
    }));
    EXPECT_TRUE(*blocClosedFirst);
}

// Works on the bloc alone. The version is what makes a change visible to listeners, so the test
// follows it: 1 for the initial items, 2 for the update, 3 and 4 for the two removals.
TEST(TransferStockSelectedProductsBloc, EveryChangePublishesANewVersionAndIndicesOutsideNothing) {
    TransferStockSelectedProductsBloc bloc;
    std::vector<int64_t> versions;
    auto heard = bloc.stream().listen(
        [&](const TransferStockSelectedProductsState& state) { versions.push_back(state.version); });
    bloc.add(TransferStockSelectedProductsInitialize{
        {transferSelectedLine(56011, 1), transferSelectedLine(56012, 2)}});
    bloc.add(TransferStockSelectedProductsUpdateQuantity{1, QuantityElement::from(5)});
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(bloc.state().version, 2);
    EXPECT_EQ(bloc.state().items[1].quantity, QuantityElement::from(5));

    // With two lines the valid indices are 0 and 1, so -1 and 2 lie just outside at either end.
    // None of the three events may publish a state for them.
    for (const int index : {-1, 2}) {
        bloc.add(TransferStockSelectedProductsUpdateQuantity{index, QuantityElement::from(1)});
        bloc.add(TransferStockSelectedProductsRemoveAt{index});
        bloc.add(TransferStockSelectedProductsReplaceAtWithOptional{index, transferSelectedLine(56011, 1)});
    }
    // The state is read straight after add, without a wait. Only the stream's listener needs the
    // events drained first.
    EXPECT_EQ(bloc.state().version, 2);

    // A replacement with quantity 0 removes the line at that index; the replacement itself is not
    // stored.
    SkuItem gone = transferSelectedLine(56012, 0);
    bloc.add(TransferStockSelectedProductsReplaceAtWithOptional{1, gone});
    EXPECT_EQ(bloc.state().items.size(), 1u);
    EXPECT_EQ(bloc.state().version, 3);
    // An update to 0 removes the line in the same way and leaves the list empty.
    bloc.add(TransferStockSelectedProductsUpdateQuantity{0, QuantityElement::from(0)});
    EXPECT_TRUE(bloc.state().items.empty());
    pavu_test::drainUntilQuiet();
    // The sequence has no gap and no repeat, which also shows that the six ignored events sent
    // nothing to listeners.
    EXPECT_EQ(versions, (std::vector<int64_t>{1, 2, 3, 4}));
    heard.cancel();

    EXPECT_EQ(bloc.state().toString(), "TransferStockSelectedProductsState(items: [], version: 4)");
    EXPECT_EQ(TransferStockSelectedProductsRemoveAt{2}.toString(),
              "TransferStockSelectedProductsEvent.removeAt(index: 2)");
    EXPECT_EQ((TransferStockSelectedProductsUpdateQuantity{1, QuantityElement::from(2.5)}.toString()),
              "TransferStockSelectedProductsEvent.updateQuantity(index: 1, quantity: 2.5)");
    // A line prints as skuId_unitId x quantity, so 56011 in unit 61 with quantity 1 gives
    // "56011_61 x 1".
    EXPECT_EQ(TransferStockSelectedProductsInitialize{{transferSelectedLine(56011, 1)}}.toString(),
              "TransferStockSelectedProductsEvent.initialize(items: [SkuItem(56011_61 x 1)])");
    bloc.close();
}

}  // namespace
}  // namespace erp_module::test
