// The transfer line specification sheet over the dev server: what it is seeded with, the lines
// Confirm returns (the goods' expense spread over them by quantity), a unit switch, all quantities
// 0, the retry after a failed load, the expense flag, the flight, and the expense input's rules;
// with its state holder's initial state, text forms and the spread rule.

#include "erp_module/test/erp_transfer_picking_fixture.h"

#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/stock_transfer/bloc/transfer_expense_spread.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_specification_page_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_selected_products_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

// The sheet lists Mango before Orange, so row 0 is SKU 56011 and row 1 is SKU 56012; the tests
// that fill rows by index depend on that order.
constexpr int64_t kTransferSpecJuice = 5601;   // Mango 56011 and Orange 56012 in Piece 61, Pack 62, Crate 63
constexpr int64_t kTransferSpecSpirit = 5603;  // one SKU

// Builds a chosen line of the juice goods with its warehouse left unset. The expense is optional
// so that a test can tell no expense at all (nullopt) from a blank text such as "  ".
SkuItem transferSpecLine(int64_t skuId, int64_t unitId, double quantity, std::optional<std::string> expense,
                         std::string note = "") {
    SkuItem line;
    line.goodsId = kTransferSpecJuice;
    line.goodsName = "Fruit Juice";
    line.skuId = skuId;
    line.unitId = unitId;
    line.quantity = QuantityElement::from(quantity);
    line.expenses = std::move(expense);
    line.note = std::move(note);
    return line;
}

// What one sheet ended with. `lines` is empty both while the sheet is open and after it was closed
// without confirming, so `done` is what tells the two apart.
struct TransferSpecOutcome {
    bool done = false;
    std::optional<std::vector<SkuItem>> lines;
};

// Both parameters are taken by value: they then live in the coroutine's frame until the sheet
// closes, which is long after the caller's own copies may be gone. The shared outcome also lets a
// test open another sheet while this coroutine still holds its own record.
QCoro::Task<> transferSpecKeep(TransferStockSpecificationParams params,
                               std::shared_ptr<TransferSpecOutcome> outcome) {
    auto showing = TransferStockSpecificationPage::show(std::move(params));
    // The lines are stored before `done` is set, because the tests poll `done` and read the lines
    // straight afterwards.
    outcome->lines = co_await std::move(showing);
    outcome->done = true;
}

class TransferStockSpecificationTest : public TransferPickingTest {
protected:
    void SetUp() override {
        TransferPickingTest::SetUp();
        // Has to be in place before params() runs, since that is where expenseAllowed() is asked.
        users->codes = {QStringLiteral("transfer_price")};
        // a page to show the sheets over
        (void)navigator->push(transferStockSelectedProductsRoute({}));
        // The push is not awaited, so the page is looked for until it appears; the predicate
        // itself assigns `host`.
        ASSERT_TRUE(
            spinUntil([&] { return (host = currentPage<TransferStockSelectedProductsPage>()) != nullptr; }));
    }

    // Asks for the expense permission anew on each call, so a test that changes the codes must do
    // so before calling this. The fly target is left out here; the flight test adds it.
    TransferStockSpecificationParams params(int64_t goodsId, TransferStockChosenLines chosen = {},
                                            std::optional<SkuItem> seed = std::nullopt) const {
        return {.destinationWarehouseId = 904,
                .destinationWarehouseName = "Coast",
                .chosenLines = std::move(chosen),
                .goodsId = goodsId,
                .showExpense = TransferStockSpecificationPage::expenseAllowed(),
                .warehouseId = 903,
                .warehouseName = "Central",
                .singleSkuSeed = std::move(seed)};
    }
    // Shows a sheet and returns once it can be used. With waitForData false it returns as soon as
    // the widget exists, which a load that fails needs, as its bottom bar would not appear.
    TransferStockSpecificationPage* open(TransferStockSpecificationParams p, bool waitForData = true) {
        // A fresh record for each sheet, so that a `done` left by an earlier sheet cannot end the
        // wait for this one.
        outcome = std::make_shared<TransferSpecOutcome>();
        // A QCoro task starts running when it is called and goes on after its handle is dropped,
        // so the handle needs no keeping; the result arrives through `outcome`.
        auto keeping = transferSpecKeep(std::move(p), outcome);
        (void)keeping;
        EXPECT_TRUE(spinUntil([&] {
            sheet = shownWidget<TransferStockSpecificationPage>();
            // drawn: the layout hears of the data one turn after the state holder
            return sheet && (!waitForData || (sheet->showsData() && sheet->bottomBar()->isVisibleTo(sheet)));
        }));
        return sheet;
    }
    // Confirms the sheet and hands over its lines. A sheet that closed without a result also
    // yields an empty vector here, so a test that cares about the difference must look at
    // `outcome->lines` itself.
    std::vector<SkuItem> confirmed() {
        erpClick(sheet->bottomBar()->confirmButton());
        EXPECT_TRUE(spinUntil([&] { return outcome->done; }));
        return outcome->lines.value_or(std::vector<SkuItem>{});
    }
    // Types into the row's box as a user would, so the text passes the field's own input handling.
    // It serves goods with several SKUs; the goods with one SKU are filled through
    // singleSection().
    void setRow(std::size_t index, const char* quantity) {
        typeInto(sheet->colorSection()->rows().at(index).stepper->textBox(), QString::fromLatin1(quantity));
    }
    static std::vector<std::string> expensesOf(const std::vector<SkuItem>& lines) {
        std::vector<std::string> texts;
        for (const auto& line : lines) texts.push_back(line.expenses.value_or("<none>"));
        return texts;
    }

    TransferStockSelectedProductsPage* host = nullptr;
    // A QPointer, because the page is destroyed after closing while the fixture lives on; it then
    // reads as null instead of dangling.
    QPointer<TransferStockSpecificationPage> sheet;
    std::shared_ptr<TransferSpecOutcome> outcome;
};

// Quantities 1 and 3 share an expense of 10: 10 × 1/4 = 2.5 and 10 × 3/4 = 7.5. Reopened with
// those two lines, the sheet adds the shares back to 10 and counts 1 + 3 = 4 as the earlier
// quantity.
TEST_F(TransferStockSpecificationTest, TwoSkusShareTheExpenseByQuantityAndReopenedTheSheetShowsItWhole) {
    open(params(kTransferSpecJuice));
    EXPECT_EQ(sheet->expenseField()->text(), "0");
    setRow(0, "1");
    setRow(1, "3");
    // The total reaches the bar some time after the typing, so it is polled; once it reads 4, the
    // count label beside it can be checked directly.
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 4"; }));
    EXPECT_EQ(sheet->bottomBar()->countLabel()->text(), "Products 2");
    typeInto(sheet->expenseField(), "10");
    sheet->attachSection()->noteField()->setPlainText(QStringLiteral("fragile"));
    const auto lines = confirmed();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(expensesOf(lines), (std::vector<std::string>{"2.5", "7.5"}));
    for (const auto& line : lines) {
        EXPECT_EQ(line.note, "fragile");
        EXPECT_EQ(line.warehouseId, 903);
        EXPECT_EQ(line.warehouse, "Central");
    }
    EXPECT_EQ(lines[0].skuId, 56011);
    EXPECT_EQ(lines[1].quantity, QuantityElement::from(3));

    // The lines go back under the keys that transferStockLineKey gives them, here "56011_61" and
    // "56012_61".
    TransferStockChosenLines chosen;
    for (const auto& line : lines) chosen.emplace_back(transferStockLineKey(line), line);
    open(params(kTransferSpecJuice, chosen));
    EXPECT_EQ(sheet->expenseField()->text(), "10");
    EXPECT_EQ(sheet->attachSection()->noteField()->toPlainText(), "fragile");
    EXPECT_EQ(sheet->pageBloc().state().previousTotalQty, QuantityElement::from(4));
}

// The field shows the share rounded to the currency's two digits, "3.33", while the full text
// stays behind it. Confirming an untouched field returns all 18 decimals; returning the shown text
// would lose part of the expense with each reopening.
TEST_F(TransferStockSpecificationTest, AnAllocatedShareTappedIntoStaysUnroundedTypingAndClearingCount) {
    setCurrencyDigits(2);
    const SkuItem seed = transferSpecLine(56011, 61, 5, "3.333333333333333333", "kept");
    open(params(kTransferSpecJuice, {{transferStockLineKey(seed), seed}}, seed));
    EXPECT_EQ(sheet->expenseField()->text(), "3.33");
    // focusing and moving the cursor are no edit
    sheet->expenseField()->setFocus();
    QTest::keyClick(sheet->expenseField(), Qt::Key_Home);
    QTest::keyClick(sheet->expenseField(), Qt::Key_End);
    EXPECT_FALSE(sheet->expenseEdited());
    auto lines = confirmed();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].expenses, "3.333333333333333333");
    EXPECT_EQ(lines[0].note, "kept");
    EXPECT_EQ(lines[0].quantity, QuantityElement::from(5));

    // Confirming closed the previous sheet, so each kind of edit gets a new one opened from the
    // same seed.
    open(params(kTransferSpecJuice, {{transferStockLineKey(seed), seed}}, seed));
    typeInto(sheet->expenseField(), "12.5");
    EXPECT_EQ(confirmed()[0].expenses, "12.5");

    open(params(kTransferSpecJuice, {{transferStockLineKey(seed), seed}}, seed));
    // Clearing is an edit too: the result is an empty text, neither the old share nor a missing
    // value.
    typeInto(sheet->expenseField(), "");
    EXPECT_EQ(confirmed()[0].expenses, "");
}

// Row 0 gets 2 in Piece, then Pack (unit 62) is chosen and row 1 gets 1. Two products are counted
// and both lines carry unit 62, so the row filled before the switch takes part under the new unit.
TEST_F(TransferStockSpecificationTest, AUnitSwitchReturnsOnlyThatUnitsRowsAndAllZeroReturnsAnEmptyList) {
    open(params(kTransferSpecJuice));
    setRow(0, "2");
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 2"; }));
    ASSERT_EQ(sheet->unitView()->chips().size(), 3u);
    // The chip is passed as a lookup, so no pointer is held should the unit row be rebuilt, and
    // the size is checked before index 1 is read.
    ASSERT_TRUE(tapUntil([&] { return sheet->unitView()->chips().at(1); },
                         [&] {
                             return sheet->unitView()->chips().size() == 3 &&
                                    sheet->unitView()->chips()[1]->property("unitSelected").toBool();
                         }));
    setRow(1, "1");
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->countLabel()->text() == "Products 2"; }));
    auto lines = confirmed();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_EQ(line.unitId, 62);
    EXPECT_EQ(lines[1].skuId, 56012);
    EXPECT_EQ(lines[1].quantity, QuantityElement::from(1));

    open(params(kTransferSpecJuice));
    const auto none = confirmed();
    // Tells an empty list that was confirmed from a sheet closed without a result, which
    // confirmed() turns into the same empty vector.
    ASSERT_TRUE(outcome->lines);
    EXPECT_TRUE(none.empty());
}

TEST_F(TransferStockSpecificationTest, AFailedLoadOffersARetryAndNothingConfirmsUntilThen) {
    // The failing answer is given once, so the load started by the retry gets the ordinary one.
    answering("/base/goods/crmAppGoodsInfoV2", R"({"code":"500300","message":"down","info":null})", 1);
    open(params(kTransferSpecSpirit), false);
    ASSERT_TRUE(spinUntil([&] { return shown(sheet->refreshButton()); }));
    EXPECT_FALSE(sheet->bottomBar()->isVisibleTo(sheet));
    // Called directly because the hidden bar offers no button to click; without loaded data it
    // must leave the sheet open.
    sheet->confirm();
    ASSERT_TRUE(tapUntil([&] { return sheet->refreshButton(); }, [&] { return sheet->showsData(); }));
    // the bloc's state is there before the sheet has drawn it: wait for the bar
    EXPECT_TRUE(spinUntil([&] { return sheet->bottomBar()->isVisibleTo(sheet); }));
    // the confirm above closed nothing
    EXPECT_FALSE(outcome->done);
    erpClick(sheet->closeButton());
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    // The close button gives no value at all, unlike a confirmed sheet with all quantities 0,
    // which gives an empty list.
    EXPECT_FALSE(outcome->lines);
}

TEST_F(TransferStockSpecificationTest, WithoutTheExpenseFlagTheInputIsHiddenAndTheInitialExpenseIsKept) {
    users->codes = {};
    // The spaces in " 4 " show that the expense is handed back as it came: trimming or reparsing
    // it would return "4".
    const SkuItem seed = transferSpecLine(56012, 61, 2, " 4 ");
    open(params(kTransferSpecJuice, {{transferStockLineKey(seed), seed}}, seed));
    EXPECT_EQ(sheet->expenseField(), nullptr);
    const auto lines = confirmed();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].expenses, " 4 ");
}

TEST_F(TransferStockSpecificationTest, TheFlightStartsOnlyWithATargetAndMoreThanTheGoodsHad) {
    // A widget of the page below the sheet serves as the target, so it outlives each sheet opened
    // here.
    QWidget* cart = host->bottomBar();
    auto withTarget = [&](TransferStockSpecificationParams p) {
        p.addToCartFlyTargetKey = cart;
        return p;
    };
    open(withTarget(params(kTransferSpecSpirit)));
    ASSERT_TRUE(spinUntil([&] { return shown(sheet->infoSection()->imageKey()); }));
    typeInto(sheet->singleSection()->stepper()->textBox(), "2");
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 2"; }));
    ASSERT_EQ(confirmed().size(), 1u);
    // The running flights are not kept per sheet, so the two later checks expect 1 again: the
    // first flight still counts and no second one has joined it.
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);

    // as much as the goods had: no flight
    SkuItem had;
    // Filled in by hand, as transferSpecLine builds lines of the juice goods. The sheet opens with
    // quantity 2 and confirms 2, which is not more than before.
    had.goodsId = kTransferSpecSpirit;
    had.skuId = 56031;
    had.unitId = 81;
    had.quantity = QuantityElement::from(2);
    open(withTarget(params(kTransferSpecSpirit, {{transferStockLineKey(had), had}}, had)));
    ASSERT_TRUE(spinUntil([&] { return shown(sheet->infoSection()->imageKey()); }));
    ASSERT_EQ(confirmed().size(), 1u);
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);

    // no target: no flight
    open(params(kTransferSpecSpirit));
    // With no chosen lines, 3 is more than the goods had, so the missing target alone holds the
    // flight back.
    typeInto(sheet->singleSection()->stepper()->textBox(), "3");
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 3"; }));
    ASSERT_EQ(confirmed().size(), 1u);
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);
}

// `typed` is entered behind `before`, one key at a time, and a key that would break a rule is
// dropped by itself: "a1" leaves "1". The limit is nine characters with the point included, so
// "123456.78" is full and "1234567890" stops after its ninth digit.
TEST_F(TransferStockSpecificationTest, TheExpenseInputRules) {
    struct Case {
        int digits;
        const char* before;
        const char* typed;
        const char* expected;
    };
    const std::vector<Case> cases{
        {0, "", "125", "125"},
        {0, "12", ".", "12"},  // no decimal point without decimals
        {0, "", "1234567890", "123456789"},
        {2, "", "123456.78", "123456.78"},
        {2, "123456.78", "9", "123456.78"},  // a tenth character
        {2, "1.23", "4", "1.23"},            // a third decimal
        {2, "1", ".5", "1.5"},
        {2, "", "a1", "1"},
        {2, "", "1234567890", "123456789"},
    };
    for (const int digits : {0, 2}) {
        // The digits are set before the sheet opens, and each setting gets a sheet of its own.
        setCurrencyDigits(digits);
        open(params(kTransferSpecSpirit));
        QLineEdit* field = sheet->expenseField();
        ASSERT_TRUE(field);
        for (const Case& c : cases) {
            if (c.digits != digits) continue;
            SCOPED_TRACE(std::to_string(digits) + " digits: " + c.before + " + " + c.typed);
            typeInto(field, QString::fromLatin1(c.before));
            // The starting text has to pass the same rules; otherwise the case would go on from a
            // different text than it names.
            ASSERT_EQ(field->text(), c.before);
            field->setCursorPosition(int(field->text().size()));
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            EXPECT_EQ(field->text(), c.expected);
        }
        // The sheet is closed and its end awaited, so the next round does not open over this one.
        erpClick(sheet->closeButton());
        ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    }
}

TEST(TransferStockSpecificationBloc, TheInitialStateComesFromTheGoodsChosenLines) {
    // A line of other goods: in the case that includes it the total must stay 5 rather than 5 + 7
    // = 12, and neither its expense nor its note may show.
    SkuItem other = transferSpecLine(99, 1, 7, "50", "other");
    other.goodsId = 42;
    struct Case {
        const char* name;
        TransferStockChosenLines chosen;
        std::string expense;
        std::string note;
        double total;
    };
    const SkuItem one = transferSpecLine(56011, 61, 5, "12.50", "first");
    const SkuItem share = transferSpecLine(56012, 61, 3, "7.5", "last");
    const SkuItem blank = transferSpecLine(56012, 62, 1, "  ", "blank");
    // The keys are arbitrary letters, so a line is matched by its goodsId. A single line keeps its
    // text, "12.50" with the trailing zero, while several are added up as numbers: 2.5 + 7.5 gives
    // "10".
    const std::vector<Case> cases{
        {"nothing chosen", {}, "", "", 0},
        {"one line keeps its text", {{"a", one}, {"x", other}}, "12.50", "first", 5},
        {"shares add up; the last note",
         {{"a", transferSpecLine(56011, 61, 1, "2.5", "first")}, {"b", share}},
         "10",
         "last",
         4},
        {"a blank expense is none", {{"c", blank}}, "", "blank", 1},
        {"no expense at all", {{"d", transferSpecLine(56011, 61, 2, std::nullopt)}}, "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferStockSpecificationPageBloc bloc(c.chosen, kTransferSpecJuice);
        EXPECT_EQ(bloc.state().expense, c.expense);
        EXPECT_EQ(bloc.initialExpense(), c.expense);
        EXPECT_EQ(bloc.state().note, c.note);
        EXPECT_EQ(bloc.state().previousTotalQty, QuantityElement::from(c.total));
        bloc.close();
    }

    // Updates show in the state right after add(), with no wait. initialExpense() stays at "12.50"
    // while the state moves to "3", which keeps the starting text at hand after an edit.
    TransferStockSpecificationPageBloc bloc({{"a", one}}, kTransferSpecJuice);
    bloc.add(TransferStockSpecificationUpdateExpense{"3"});
    bloc.add(TransferStockSpecificationUpdateNote{"n"});
    EXPECT_EQ(bloc.state().toString(),
              "TransferStockSpecificationPageState(expense: 3, note: n, previousTotalQty: 5)");
    EXPECT_EQ(bloc.initialExpense(), "12.50");
    EXPECT_EQ(TransferStockSpecificationUpdateExpense{"3"}.toString(),
              "TransferStockSpecificationPageEvent.updateExpense(expense: 3)");
    EXPECT_EQ(TransferStockSpecificationUpdateNote{"n"}.toString(),
              "TransferStockSpecificationPageEvent.updateNote(note: n)");
    bloc.close();
    EXPECT_EQ(transferStockLineKey(one), "56011_61");
    SkuItem noSku = one;
    // Without a SKU the key falls back to the goods id, giving "5601_61".
    noSku.skuId = 0;
    EXPECT_EQ(transferStockLineKey(noSku), std::to_string(kTransferSpecJuice) + "_61");
}

TEST(TransferExpenseSpread, SharesFollowTheQuantitiesAndAlwaysAddUpToTheTotal) {
    auto q = [](double v) { return QuantityElement::from(v); };
    struct Case {
        const char* total;
        std::vector<QuantityElement> quantities;
        std::vector<std::string> shares;
    };
    // Shares are cut at 18 decimals and the last line takes what is left: 10 over three equal
    // quantities ends in …334, so the sum is exactly 10. With all quantities 0 there is no ratio
    // to go by, and the last line gets the whole 10. A single share is written as a number, so
    // "12.50" becomes "12.5".
    const std::vector<Case> cases{
        {"10", {q(1), q(3)}, {"2.5", "7.5"}},
        {"10", {q(1), q(1), q(1)}, {"3.333333333333333333", "3.333333333333333333", "3.333333333333333334"}},
        {"12.50", {q(5)}, {"12.5"}},
        {"10", {q(0), q(0)}, {"0", "10"}},
        {"0", {q(2), q(3)}, {"0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(transferExpenseShares(c.total, c.quantities), c.shares);
    }
}

}  // namespace
}  // namespace erp_module::test
