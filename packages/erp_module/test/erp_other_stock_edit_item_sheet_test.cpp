// The other stock line sheet over the dev server: an edited line's texts kept, the last-cost
// lookups (when, how often, what an answer or a failure leaves), a typed cost outliving a late
// answer, stock-out rules, the rows Confirm returns, and the retry after a failed load.

#include "erp_module/test/erp_transfer_picking_fixture.h"

#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_item_sheet_bloc.h"
#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_picker_page_bloc.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_selected_products_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_picker_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_selected_products_page.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using nlohmann::json;
using pavu_test::spinUntil;

// This path has no /api because the helpers requestsTo() and answering() take it that way. A test
// that builds a Fault itself puts /api in front. The goods path below is used only in faults and
// is therefore written in full.
constexpr const char* kOtherSheetLastCost = "/business/fnReceiptAndDeliverRecord/listLastCost";
constexpr const char* kOtherSheetGoodsInfo = "/api/base/goods/crmAppGoodsInfoV2";
constexpr int64_t kOtherSheetJuice = 5601;     // two SKUs
constexpr int64_t kOtherSheetSpirit = 5603;    // one SKU, one unit
constexpr int64_t kOtherSheetTwoUnits = 5607;  // one SKU, Bottle 81 and Case 82

const OtherStockDocumentType kOtherSheetIn = OtherStockInDocumentType{};
const OtherStockDocumentType kOtherSheetOut = OtherStockOutDocumentType{};

// With a cost, the answer names warehouse 903, specification 56071 and unit 81, the combination
// the two-unit goods opens with. A null pointer gives a successful answer with an empty list,
// which is how the server says it knows no last cost.
std::string otherSheetLastCostAnswer(const char* cost) {
    json entry = {{"warehouseId", 903}, {"goodSpecificsInfoId", 56071}, {"multiUnitInfoId", 81}};
    if (cost) entry["cost"] = cost;
    return json{{"code", "1"}, {"message", ""}, {"info", cost ? json::array({entry}) : json::array()}}.dump();
}

// The two fields tell three endings apart. While done is false the sheet is still open; done
// without lines means it was closed; done with a list, even an empty one, means Confirm was used.
struct OtherSheetOutcome {
    bool done = false;
    std::optional<std::vector<SkuItem>> lines;
};

// The arguments are taken by value because the coroutine goes on after open() has returned. The
// shared outcome keeps its result in a valid place even when the test has already opened another
// sheet and replaced its own pointer.
QCoro::Task<> otherSheetKeep(OtherStockEditSource source, OtherStockDocumentType type,
                             std::shared_ptr<OtherSheetOutcome> outcome, QPointer<QWidget> flyTarget) {
    auto showing =
        OtherStockEditItemSheet::show(std::move(source), std::move(type), 903, "Central", flyTarget);
    outcome->lines = co_await std::move(showing);
    outcome->done = true;
}

// A test opens the sheet with open(), works on its widgets or on its two blocs, and ends it with
// confirmed() or the close button. The specification bloc holds units, quantities and warehouse,
// while the page bloc holds cost, expense and note. The lookup tests are about how a change in the
// first reaches the second.
class OtherStockEditItemSheetTest : public TransferPickingTest {
protected:
    void SetUp() override {
        TransferPickingTest::SetUp();
        setCurrencyDigits(2);
        devserver::Fault twoUnits;
        twoUnits.path = kOtherSheetGoodsInfo;
        // The query limits this answer to goods 5607, so the other goods still load from the
        // server's own data.
        twoUnits.query = {{"goodsId", std::to_string(kOtherSheetTwoUnits)}};
        // One SKU, 56071, appears twice in skuData, once for each unit. A case holds 12 bottles
        // and its price is 12 times that of a bottle, so changing the unit keeps the SKU but
        // changes the lookup key.
        twoUnits.body =
            json{{"code", "1"},
                 {"message", ""},
                 {"info",
                  {{"spuData",
                    {{"goodsId", kOtherSheetTwoUnits},
                     {"name", "Table Water"},
                     {"goodUnitId", 81},
                     {"goodUnitName", "Bottle"},
                     {"multiUnitData", json::array({{{"goodUnitId", 81}, {"nums", 1}, {"name", "Bottle"}},
                                                    {{"goodUnitId", 82}, {"nums", 12}, {"name", "Case"}}})},
                     {"attributeType", 0}}},
                   {"skuData", json::array({{{"skuId", 56071}, {"goodUnitId", 81}, {"sellPrice", "1"}},
                                            {{"skuId", 56071}, {"goodUnitId", 82}, {"sellPrice", "12"}}})},
                   {"stockData", json::array()}}}}
                .dump();
        server.addFault(twoUnits);
        (void)navigator->push(transferStockSelectedProductsRoute({}));
        ASSERT_TRUE(spinUntil([&] { return currentPage<TransferStockSelectedProductsPage>() != nullptr; }));
    }

    // Each call makes a fresh outcome, so a test can open one sheet after another without seeing
    // the previous result. The warehouse is 903, "Central", for every sheet opened here. Set
    // flyTarget before the call, as it is handed over at this point.
    OtherStockEditItemSheetBody* open(OtherStockEditSource source, OtherStockDocumentType type,
                                      bool waitForData = true) {
        outcome = std::make_shared<OtherSheetOutcome>();
        // The task object is dropped on return while the sheet is still open. QCoro lets a
        // coroutine that has started run on without it, and the result arrives through outcome.
        auto keeping = otherSheetKeep(std::move(source), std::move(type), outcome, flyTarget);
        (void)keeping;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Pass
        // false for waitForData when the load is meant to fail, since such a sheet shows neither
        // data nor its bottom bar and the wait would run out.
        EXPECT_TRUE(spinUntil([&] {
            sheet = shownWidget<OtherStockEditItemSheetBody>();
            return sheet && (!waitForData || (sheet->showsData() && sheet->bottomBar()->isVisibleTo(sheet)));
        }));
        return sheet;
    }
    // A closed sheet and a Confirm without lines both come back as an empty vector. A test that
    // has to tell them apart looks at outcome->lines.
    std::vector<SkuItem> confirmed() {
        erpClick(sheet->bottomBar()->confirmButton());
        EXPECT_TRUE(spinUntil([&] { return outcome->done; }));
        return outcome->lines.value_or(std::vector<SkuItem>{});
    }
    std::size_t lookups() const { return requestsTo(kOtherSheetLastCost).size(); }
    // A specification change the sheet hears, then the quiet that proves no lookup followed.
    void settle() {
        // The counter makes each note text new, so the wait cannot be satisfied by the note of an
        // earlier call. This overwrites the note of the line, so a test that checks the note must
        // not use it first.
        const auto version = ++settles;
        sheet->pageBloc().add(OtherStockEditItemSheetNoteChanged{"settle " + std::to_string(version)});
        ASSERT_TRUE(
            spinUntil([&] { return sheet->pageBloc().state().note == "settle " + std::to_string(version); }));
        pavu_test::drainUntilQuiet();
    }
    // Needs loaded data, because std::get throws for any other state. A unit the goods does not
    // have adds no event, and the wait then fails. Choosing the current unit ends the wait at
    // once.
    void chooseUnit(int64_t unitId) {
        const auto& data = std::get<GoodsSpecificationDataSource>(sheet->specBloc().state());
        for (const auto& unit : data.units)
            if (unit.goodUnitId == unitId) sheet->specBloc().add(GoodsSpecificationUnit{unit});
        ASSERT_TRUE(spinUntil([&] {
            // get_if is used here because the state is read over and over while events run and may
            // not hold data at that moment.
            const auto* now = std::get_if<GoodsSpecificationDataSource>(&sheet->specBloc().state());
            return now && now->unit.goodUnitId == unitId;
        }));
    }

    // Qt clears this pointer when the sheet is destroyed, so it must not be used after Confirm or
    // close until open() has set it again.
    QPointer<OtherStockEditItemSheetBody> sheet;
    QPointer<QWidget> flyTarget;
    std::shared_ptr<OtherSheetOutcome> outcome;
    int settles = 0;
};

// The cost has six decimals on purpose: at two currency digits the field shows 12.35, so a value
// read back from the field can be told from the stored one. The warehouse is the one the sheet is
// opened with, so nothing counts as changed.
SkuItem otherSheetSpiritLine() {
    SkuItem line;
    line.goodsId = kOtherSheetSpirit;
    line.skuId = 56031;
    line.unitId = 81;
    line.warehouseId = 903;
    line.warehouse = "Central";
    line.quantity = QuantityElement::from(2);
    line.cost = "12.345678";
    line.expenses = "3.5";
    line.note = "top shelf";
    return line;
}

// The field shows 12.35 but Confirm has to return 12.345678. The cost may therefore come from the
// field only after the user typed there; otherwise an edit that changes nothing would quietly
// round the line.
TEST_F(OtherStockEditItemSheetTest, AnEditedStockInLineConfirmedUntouchedKeepsItsExactTexts) {
    open(OtherStockEditSkuSource{otherSheetSpiritLine()}, kOtherSheetIn);
    ASSERT_TRUE(spinUntil([&] { return sheet->unitCostField()->text() == "12.35"; }));  // shown rounded
    EXPECT_EQ(sheet->expenseField()->text(), "3.5");
    EXPECT_TRUE(sheet->expenseRow()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->unitCostField()->accessibleName(), "Unit Cost");
    EXPECT_EQ(sheet->attachSection()->noteField()->toPlainText(), "top shelf");
    const auto lines = confirmed();
    EXPECT_EQ(lookups(), 0u);  // an edited line asks only after its unit or warehouse changed
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cost, "12.345678");
    EXPECT_EQ(lines[0].expenses, "3.5");
    EXPECT_EQ(lines[0].note, "top shelf");
    EXPECT_EQ(lines[0].warehouseId, 903);
}

// Follows the number of lookups through one session: 1 on opening, still 1 after a quantity
// change, 2 for unit 82, 3 for unit 81 again and 4 for warehouse 904. The key is made of
// warehouse, specification and unit, so only a change in one of these asks again.
TEST_F(OtherStockEditItemSheetTest, APickedGoodsAsksItsLastCostOnceAndAgainAfterAUnitOrWarehouseChange) {
    answering(kOtherSheetLastCost, otherSheetLastCostAnswer(" 7.123456 "));
    open(OtherStockEditGoodsSource{kOtherSheetTwoUnits}, kOtherSheetIn);
    ASSERT_TRUE(spinUntil([&] { return sheet->unitCostField()->text() == "7.12"; }));
    EXPECT_EQ(lookups(), 1u);
    EXPECT_EQ(
        json::parse(requestsTo(kOtherSheetLastCost).back().body),
        json::parse(
            R"({"lastCosts":[{"warehouseId":903,"goodSpecificsInfoId":56071,"multiUnitInfoId":81}],"direction":1})"));

    const auto& data = std::get<GoodsSpecificationDataSource>(sheet->specBloc().state());
    // The quantity event needs the row it applies to. It is copied, since handling the event
    // replaces the state that data refers to.
    const SkuItem row = std::get<GoodsSingleSpecificationPanel>(data.panel).line;
    sheet->specBloc().add(GoodsSpecUpdateQuantity{row, QuantityElement::from(4)});
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 4"; }));
    settle();
    EXPECT_EQ(lookups(), 1u);  // a quantity change asks nothing

    chooseUnit(82);
    ASSERT_TRUE(spinUntil([&] { return lookups() == 2u; }));
    EXPECT_NE(requestsTo(kOtherSheetLastCost).back().body.find("\"multiUnitInfoId\":82"), std::string::npos);
    // This combination was asked when the sheet opened, yet it is asked again. Only the key of the
    // latest request is compared, not every key seen so far.
    chooseUnit(81);
    ASSERT_TRUE(spinUntil([&] { return lookups() == 3u; }));

    WarehouseEntity coast;
    coast.id = 904;
    coast.name = "Coast";
    sheet->specBloc().add(GoodsSpecificationWarehouse{coast});
    ASSERT_TRUE(spinUntil([&] { return lookups() == 4u; }));
    EXPECT_NE(requestsTo(kOtherSheetLastCost).back().body.find("\"warehouseId\":904"), std::string::npos);

    // The caret goes to the end so that both keys are refused: x is not a digit, and 9 would be a
    // third decimal. Refused keys must not count as typing, or Confirm below would return the
    // shown 7.12 and not 7.123456.
    sheet->unitCostField()->setFocus();
    sheet->unitCostField()->end(false);
    QTest::keyClicks(sheet->unitCostField(), "x9");  // refused keystrokes keep the old text
    EXPECT_EQ(sheet->unitCostField()->text(), "7.12");
    settle();
    const auto lines = confirmed();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cost, "7.123456");  // returned unrounded
    EXPECT_EQ(lines[0].warehouseId, 904);
    EXPECT_EQ(lines[0].expenses, "");  // nothing loaded or typed for a new goods
}

// Tells two endings of a lookup apart. A successful but empty answer sets the cost to "0", while a
// failed request leaves whatever is there, here the typed 5.5. The cost set earlier does not stop
// the unit change from asking again.
TEST_F(OtherStockEditItemSheetTest, AnEmptyAnswerGivesZeroAndAFailedLookupLeavesTheCost) {
    answering(kOtherSheetLastCost, otherSheetLastCostAnswer(nullptr), 1);
    open(OtherStockEditGoodsSource{kOtherSheetTwoUnits}, kOtherSheetIn);
    ASSERT_TRUE(spinUntil([&] { return sheet->pageBloc().state().unitCostRequestKey == "903_56071_81"; }));
    ASSERT_TRUE(spinUntil([&] { return sheet->pageBloc().unitCostTouched(); }));
    EXPECT_EQ(sheet->pageBloc().state().unitCost, "0");

    typeInto(sheet->unitCostField(), "5.5");
    ASSERT_TRUE(spinUntil([&] { return sheet->pageBloc().state().unitCost == "5.5"; }));
    devserver::Fault failing;
    failing.path = std::string("/api") + kOtherSheetLastCost;
    failing.status = 500;
    failing.times = 1;
    server.addFault(failing);
    chooseUnit(82);
    // The count rises when the server receives the request, not when the sheet gets the reply.
    // settle() then lets the failure arrive before the cost is checked.
    ASSERT_TRUE(spinUntil([&] { return lookups() == 2u; }));
    settle();
    EXPECT_EQ(sheet->pageBloc().state().unitCost, "5.5");
    EXPECT_EQ(sheet->unitCostField()->text(), "5.5");
}

// The lookup would answer 9, but it is held while 4.25 is typed. The sheet must notice on arrival
// that the cost was typed in the meantime and drop the answer.
TEST_F(OtherStockEditItemSheetTest, AUnitCostTypedWhileTheLookupRunsOutlivesItsAnswer) {
    devserver::Fault held;
    held.path = std::string("/api") + kOtherSheetLastCost;
    held.body = otherSheetLastCostAnswer("9");
    held.hold = true;
    held.times = 1;
    server.addFault(held);
    open(OtherStockEditGoodsSource{kOtherSheetTwoUnits}, kOtherSheetIn);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    typeInto(sheet->unitCostField(), "4.25");
    // The typed cost has to be in the state before the release. Otherwise the answer could get
    // there first and the test would no longer cover a late answer.
    ASSERT_TRUE(spinUntil([&] { return sheet->pageBloc().state().unitCost == "4.25"; }));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    settle();
    EXPECT_EQ(sheet->pageBloc().state().unitCost, "4.25");
    EXPECT_EQ(sheet->pageBloc().state().unitCostRequestKey, "903_56071_81");  // not asked again
    // Unit 81 is already chosen, so the key stays the same and the count below remains 1.
    chooseUnit(81);
    settle();
    EXPECT_EQ(lookups(), 1u);
    const auto& data = std::get<GoodsSpecificationDataSource>(sheet->specBloc().state());
    // Goods picked fresh start without a quantity, and Confirm returns only rows that have one.
    // Without this step there would be no line whose cost could be checked.
    sheet->specBloc().add(GoodsSpecUpdateQuantity{std::get<GoodsSingleSpecificationPanel>(data.panel).line,
                                                  QuantityElement::from(1)});
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 1"; }));
    const auto lines = confirmed();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cost, "4.25");
}

// A stock-out shows neither cost nor expense field, so Confirm has to leave each row's own cost
// alone and return empty expenses.
TEST_F(OtherStockEditItemSheetTest, AStockOutGoodsOfSeveralSpecificationsKeepsRowCostsAndHasNoExpenses) {
    open(OtherStockEditGoodsSource{kOtherSheetJuice}, kOtherSheetOut);
    EXPECT_FALSE(sheet->unitCostRow()->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->expenseRow()->isVisibleTo(sheet));
    // The quantity goes to each of the two SKUs, 2 and 2, which gives the QTY 4 awaited next.
    sheet->specBloc().add(GoodsSpecPatchUpdateQuantity{QuantityElement::from(2)});
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 4"; }));
    // The costs are read before Confirm, as the sheet and its bloc are not to be used once it has
    // closed. The comparison goes by index, so the returned lines must keep the order of
    // filterSkus().
    std::vector<std::string> ownCosts;
    for (const auto& row : sheet->specBloc().aggregate()->filterSkus()) ownCosts.push_back(row.cost);
    const auto lines = confirmed();
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].cost, ownCosts[i]);
        EXPECT_EQ(lines[i].expenses, "");
    }
    EXPECT_EQ(lookups(), 0u);  // several specifications never ask
}

// The caller has to tell "confirmed with nothing" from "closed": the first gives a list that is
// present but empty, the second gives no list at all.
TEST_F(OtherStockEditItemSheetTest, ConfirmWithoutQuantitiesReturnsAnEmptyListAndCloseReturnsNothing) {
    open(OtherStockEditGoodsSource{kOtherSheetJuice}, kOtherSheetIn);
    EXPECT_TRUE(confirmed().empty());
    EXPECT_TRUE(outcome->lines.has_value());

    open(OtherStockEditGoodsSource{kOtherSheetJuice}, kOtherSheetIn);
    erpClick(sheet->closeButton());
    ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->lines.has_value());
}

// The fault counts for one request, so the first load fails and Refresh gets the server's ordinary
// answer. In between, confirm() is called directly on the sheet and must leave it open, because no
// lines exist yet.
TEST_F(OtherStockEditItemSheetTest, AFailedGoodsLoadOffersRefreshAndConfirmDoesNothingUntilLoaded) {
    devserver::Fault failing;
    failing.path = kOtherSheetGoodsInfo;
    failing.status = 500;
    failing.times = 1;
    server.addFault(failing);
    open(OtherStockEditGoodsSource{kOtherSheetSpirit}, kOtherSheetIn, false);
    ASSERT_TRUE(spinUntil([&] { return shown(sheet->refreshButton()); }));
    sheet->confirm();
    EXPECT_FALSE(outcome->done);
    erpClick(sheet->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return sheet->showsData(); }));
}

// Runs the whole way from the picker: the document type in the parameter makes a tapped row open
// this sheet, and Confirm adds its lines to the picker's selection. Both warehouses are 903 here,
// and the lines are expected to carry it.
TEST_F(OtherStockEditItemSheetTest, FromThePickerOfAStockInARowOpensTheSheetAndItsLinesJoinWithTheirCost) {
    TransferStockGoodsPickerParameter param;
    param.sourceWarehouseId = 903;
    param.sourceWarehouseName = "Central";
    param.destinationWarehouseId = 903;
    param.destinationWarehouseName = "Central";
    param.otherStockDocumentType = kOtherSheetIn;
    (void)pushKeeping(transferStockPickerRoute(std::move(param)));
    QPointer<TransferStockPickerPage> picker;
    // Looks the row up again on each call, since the list may still be loading or be rebuilt
    // between two polls. A null result means "not there yet" to the waits below.
    const auto juiceRow = [&]() -> QWidget* {
        if (!picker) return nullptr;
        for (TransferStockPickerRow* r : picker->rows())
            if (r->spuItem().goodsId == kOtherSheetJuice) return r->tapArea();
        return nullptr;
    };
    ASSERT_TRUE(spinUntil([&] {
        picker = currentPage<TransferStockPickerPage>();
        return picker && !picker->showsLoading() && juiceRow() && shown(juiceRow());
    }));
    ASSERT_TRUE(tapUntil(juiceRow, [&] { return shownWidget<OtherStockEditItemSheetBody>() != nullptr; }));
    sheet = shownWidget<OtherStockEditItemSheetBody>();
    ASSERT_TRUE(spinUntil([&] { return sheet->showsData() && sheet->bottomBar()->isVisibleTo(sheet); }));
    sheet->specBloc().add(GoodsSpecPatchUpdateQuantity{QuantityElement::from(1)});
    ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 2"; }));
    typeInto(sheet->unitCostField(), "3.5");
    typeInto(sheet->expenseField(), "1");
    // The expense was typed last, so once it is in the state the cost typed before it should be
    // there too, and Confirm can be clicked.
    ASSERT_TRUE(spinUntil([&] { return sheet->pageBloc().state().expense == "1"; }));
    erpClick(sheet->bottomBar()->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return picker->selectionBloc().state().selectedItems.size() == 2u; }));
    // Both lines carry the full cost of 3.5 and the full expense of 1; the amounts typed once are
    // given to every specification and not divided among them.
    for (const auto& line : picker->selectionBloc().state().selectedItems) {
        EXPECT_EQ(line.cost, "3.5");
        EXPECT_EQ(line.expenses, "1");
        EXPECT_EQ(line.warehouseId, 903);
    }
}

// Keys are typed one at a time, and a refused one leaves the text as it was while the next is
// still tried. So "1.5.2" loses its second point and becomes 1.52, "12.345" loses the 5 without
// rounding, and with no decimals "12.5" loses its point and becomes 125.
TEST_F(OtherStockEditItemSheetTest, AmountFieldsTakeOnlyWhatTheCurrencyAllows) {
    struct Case {
        int digits;
        const char* typed;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {2, "123456789", "123456789"},                                        // nine integer digits
        {2, "1234567890", "123456789"},                                       // nine characters at most
        {2, "12.345", "12.34"},                                               // the currency's decimals
        {2, "1.5.2", "1.52"},           {2, "-7a", "7"}, {0, "12.5", "125"},  // digits only without decimals
        {3, "0.125", "0.125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the sheet opens, so that its fields are built for this number of decimals.
        setCurrencyDigits(c.digits);
        open(OtherStockEditSkuSource{otherSheetSpiritLine()}, kOtherSheetIn);
        for (QLineEdit* field : {sheet->unitCostField(), sheet->expenseField()}) {
            // The field has to be empty first, because the loaded text would take up part of the
            // nine characters.
            typeInto(field, "");
            QTest::keyClicks(field, c.typed);
            EXPECT_EQ(field->text(), c.kept);
        }
        // The sheet is closed and waited for in each round, so that the next open() finds its own
        // sheet and not the one before.
        erpClick(sheet->closeButton());
        ASSERT_TRUE(spinUntil([&] { return outcome->done; }));
    }

    // a refused paste keeps the text and the caret
    setCurrencyDigits(2);
    open(OtherStockEditSkuSource{otherSheetSpiritLine()}, kOtherSheetIn);
    QLineEdit* field = sheet->unitCostField();
    typeInto(field, "5.5");
    // The caret is put in the middle because QLineEdit moves it to the end when text is set. A
    // refusal done by writing the old text back would keep 5.5 but lose position 1.
    field->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "5.5");
    EXPECT_EQ(field->cursorPosition(), 1);
    ASSERT_TRUE(spinUntil([&] { return sheet->pageBloc().state().unitCost == "5.5"; }));
}

// The flight needs both a target and a quantity that grew. The three cases take away one condition
// at a time, and the last part confirms an edited line at its old quantity of 2: a line does come
// back, but nothing was added.
TEST_F(OtherStockEditItemSheetTest, TheAddedPictureFliesOnlyWhenTheQuantityGrewTowardsAGivenTarget) {
    // The window is the parent and so deletes the target; the fixture only keeps a QPointer to it.
    auto* target = new QWidget(&window);
    target->setGeometry(10, 10, 30, 30);
    target->show();
    struct Case {
        const char* name;
        bool withTarget;
        bool raise;
        bool flies;
    };
    for (const Case& c :
         {Case{"raised, with a target", true, true, true}, Case{"no target", false, true, false},
          Case{"nothing returned", true, false, false}}) {
        SCOPED_TRACE(c.name);
        // The running flights are kept by the manager and not by the sheet, so one left from an
        // earlier case would be counted in this one.
        AddToCartAnimationManager::clear();
        flyTarget = c.withTarget ? target : nullptr;
        open(OtherStockEditGoodsSource{kOtherSheetSpirit}, kOtherSheetIn);
        if (c.raise) {
            const auto& data = std::get<GoodsSpecificationDataSource>(sheet->specBloc().state());
            sheet->specBloc().add(GoodsSpecUpdateQuantity{
                std::get<GoodsSingleSpecificationPanel>(data.panel).line, QuantityElement::from(1)});
            ASSERT_TRUE(spinUntil([&] { return sheet->bottomBar()->qtyLabel()->text() == "QTY 1"; }));
        }
        EXPECT_EQ(confirmed().empty(), !c.raise);
        EXPECT_EQ(!AddToCartAnimationManager::runningIds().empty(), c.flies);
    }
    // an edited line confirmed at the quantity it had: nothing grew
    AddToCartAnimationManager::clear();
    flyTarget = target;
    open(OtherStockEditSkuSource{otherSheetSpiritLine()}, kOtherSheetIn);
    EXPECT_EQ(confirmed().size(), 1u);
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
}

// Here the sheet's result replaces the tapped line, while in the picker it joins the others. The
// count must stay 2, the cost of the first must become 8, and the second, known by its name, must
// be untouched.
TEST_F(OtherStockEditItemSheetTest, OnTheSelectedProductsPageATappedLineIsReplacedByTheSheetsFirstLine) {
    SkuItem second = otherSheetSpiritLine();
    second.goodsId = kOtherSheetTwoUnits;
    second.skuId = 56071;
    second.goodsName = "Table Water";
    TransferStockSelectedProductsRouteArgs args;
    args.items = {otherSheetSpiritLine(), second};
    args.warehouseId = 903;
    args.sourceWarehouseFallback = "Central";
    args.otherStockDocumentType = kOtherSheetIn;
    (void)pushKeeping(transferStockSelectedProductsRoute(std::move(args)));
    QPointer<TransferStockSelectedProductsPage> selected;
    ASSERT_TRUE(spinUntil([&] {
        selected = currentPage<TransferStockSelectedProductsPage>();
        return selected && selected->cards().size() == 2u && shown(selected->cards()[0]->tapArea());
    }));
    // The card is fetched again for each try, as the page may have rebuilt its cards since the
    // last one.
    ASSERT_TRUE(tapUntil([&] { return selected->cards()[0]->tapArea(); },
                         [&] { return shownWidget<OtherStockEditItemSheetBody>() != nullptr; }));
    sheet = shownWidget<OtherStockEditItemSheetBody>();
    ASSERT_TRUE(spinUntil([&] { return sheet->showsData() && sheet->bottomBar()->isVisibleTo(sheet); }));
    typeInto(sheet->unitCostField(), "8");
    ASSERT_TRUE(spinUntil([&] { return sheet->pageBloc().state().unitCost == "8"; }));
    erpClick(sheet->bottomBar()->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return selected->bloc().state().items[0].cost == "8"; }));
    EXPECT_EQ(selected->bloc().state().items.size(), 2u);
    EXPECT_EQ(selected->bloc().state().items[1].goodsName, "Table Water");
}

}  // namespace
}  // namespace erp_module::test
