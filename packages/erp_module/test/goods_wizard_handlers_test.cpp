// The goods wizard's field handlers through the real bloc: what each stores, which rows it rebuilds
// and that every handler but the step and tab changes marks the wizard dirty.
#include "erp_module/test/goods_wizard_fixture.h"

namespace erp_module::test {
namespace {

namespace gce = goods_create_edit;

// Only the id and the name are filled in. The id goes into goodUnitId, which is what the wizard
// stores as the unit's id and builds row keys from, so unitOf(7, "Pcs") ends up as the row
// "uom:7".
GoodsUnitData unitOf(int64_t id, std::string name) {
    GoodsUnitData unit;
    unit.goodUnitId = id;
    unit.name = std::move(name);
    return unit;
}

// Adds a shared starting point to the fixture. The tests built on it send events and read state()
// on the very next line, which relies on these field handlers finishing inside add().
class GoodsWizardHandlers : public GoodsWizardTest {
protected:
    // A clean wizard with base unit 7 and the conversions 9 and 10, multiple units on.
    void openWithUnits() {
        // The initial load has to end first, because in create mode it chooses a base unit itself
        // and the ChangeUnit below must be the last word on it.
        open();
        // The base unit comes before the conversions because ChangeUnit empties every conversion
        // row; sent last, it would leave only "uom:7". The third conversion position is left empty
        // on purpose, so three units give the rows "uom:7", "uom:9" and "uom:10".
        bloc->add(gce::ChangeUnit{unitOf(7, "Pcs")});
        bloc->add(gce::ChangeMultiUnits{true});
        bloc->add(gce::ChangeUnitConversionUnit{0, unitOf(9, "Box")});
        bloc->add(gce::ChangeUnitConversionUnit{1, unitOf(10, "Carton")});
    }
};

TEST_F(GoodsWizardHandlers, StepAndTabChangesNeverMarkTheWizardDirty) {
    open();
    // state() returns a reference into the bloc, so the snapshot has to be a copy; a reference
    // would follow the later changes and compare equal to itself.
    const auto before = state();
    bloc->add(gce::ChangeStep{GoodsCreateEditStep::basic});
    EXPECT_EQ(state(), before);  // the step already shown: nothing new
    bloc->add(gce::ChangeStep{GoodsCreateEditStep::price});
    // Step and tab are separate fields. Setting the tab to inventory after the step went to price
    // must leave the step at price, which the next two checks tell apart by using different
    // values.
    bloc->add(gce::ChangeTab{GoodsCreateEditStep::inventory});
    EXPECT_EQ(state().currentStep, GoodsCreateEditStep::price);
    EXPECT_EQ(state().currentTab, GoodsCreateEditStep::inventory);
    EXPECT_FALSE(state().isDirty);
    // Forms compare by identity, so this holds only if the handlers passed the same form object on
    // and did not rebuild it.
    EXPECT_EQ(state().basicForm, before.basicForm);
}

TEST_F(GoodsWizardHandlers, BasicFieldsAreStoredAsTypedAndMarkTheWizardDirtyEvenUnchanged) {
    open();
    // The surrounding spaces are part of the test: the handler stores the text untrimmed, so
    // whatever needs a trimmed name has to trim it later.
    bloc->add(gce::ChangeProductName{"  Green tea "});
    EXPECT_TRUE(state().isDirty);
    bloc->add(gce::ChangeProductNumber{" G-1"});
    bloc->add(gce::ChangeDescription{""});
    EXPECT_EQ(state().basicForm->productName, "  Green tea ");
    EXPECT_EQ(state().basicForm->productNumber, " G-1");

    BaseCategoryEntity category;
    category.id = 5;
    category.pid = 0;
    category.name = "Drinks";
    bloc->add(gce::ChangeCategory{category});
    EXPECT_EQ(state().basicForm->category->id, 5);
    EXPECT_EQ(state().basicForm->category->name, "Drinks");
    // A default brand entity is stored as an option with id 0 and an empty name, not as a missing
    // brand, so code that tests whether a brand is set sees one here.
    bloc->add(gce::ChangeBrand{BrandEntity{}});
    EXPECT_EQ(state().basicForm->brand->id, 0);
    EXPECT_EQ(state().basicForm->brand->name, "");
    auto unit = unitOf(7, "Pcs");
    bloc->add(gce::ChangeUnit{unit});
    EXPECT_EQ(state().basicForm->unit->id, 7);  // the unit's goodUnitId

    CustomFieldEntity field;
    // The entity's field text is the key in customFieldValueMap; the entity itself is not needed
    // to look the value up again.
    field.field = "origin";
    bloc->add(gce::ChangeCustomField{field, "Kenya"});
    bloc->add(gce::ChangeCustomField{field, ""});
    EXPECT_EQ(state().customFieldValueMap.at("origin"), "");  // an emptied field keeps its key

    const auto before = state();
    bloc->add(gce::ChangeMarkAsGift{false});
    bloc->add(gce::ChangeSerialNumberManagement{true});
    bloc->add(gce::ChangeEtimsProductType{""});
    bloc->add(gce::ChangeEtimsPackagingUnit{GoodsEtimsOptionData{0, "BX", "Box"}});
    EXPECT_EQ(state().etimsForm->productType, "");
    // Equality of these option records looks at the id and the code only, which is why {0, "BX"}
    // matches the stored option that also carries the name "Box".
    EXPECT_EQ(state().etimsForm->packagingUnit, (GoodsEtimsOptionData{0, "BX"}));
    EXPECT_TRUE(state().enableSerialNumberManagement);
    EXPECT_NE(state().etimsForm, before.etimsForm);
}

// Both field events send the value the wizard already holds, and each must still reach the
// listener as a new state. The step change that follows does not set the dirty flag; it carries
// over the true left by the two before it, hence three times true.
TEST_F(GoodsWizardHandlers, AnUnchangedValueStillEmitsADirtyState) {
    open();
    std::vector<bool> dirty;
    auto subscription =
        bloc->stream().listen([&](const GoodsCreateEditState& s) { dirty.push_back(s.isDirty); });
    bloc->add(gce::ChangeMarkAsGift{false});
    bloc->add(gce::ChangeProductName{""});
    bloc->add(gce::ChangeStep{GoodsCreateEditStep::inventory});
    // Delivery to stream listeners is waited for here, unlike reads of state(). Waiting for
    // exactly three entries also guards the comparison below from running on a partial list.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return dirty.size() == 3; }));
    EXPECT_EQ(dirty, (std::vector<bool>{true, true, true}));
    // The listener writes to the local vector by reference, while the bloc lives on until
    // TearDown. Without the cancel, a state emitted after this body ends would write into a
    // destroyed vector.
    subscription.cancel();
}

TEST_F(GoodsWizardHandlers, ChangingTheBaseUnitEmptiesTheConversionsAndKeepsTheSameUnitsRows) {
    openWithUnits();
    EXPECT_EQ(goodsKeysOf(state().priceForm->rows), (std::vector<std::string>{"uom:7", "uom:9", "uom:10"}));
    // An edit of the first row also sets the goods-level price. That copy is what a different base
    // unit picks up at the end of this test.
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:7", "12.5"});
    bloc->add(gce::ChangeInventoryBarcode{"uom:7", "690123"});
    bloc->add(gce::ChangeInventoryBarcode{"uom:9", "690999"});

    // The unit is the same one, yet the conversions are emptied all the same. The rebuild then
    // yields only "uom:7", whose price and barcode carry over because the key exists in the former
    // rows; "uom:9" and its barcode are gone.
    bloc->add(gce::ChangeUnit{unitOf(7, "Pcs")});
    for (const auto& row : state().unitConversions) EXPECT_TRUE(row->isEmpty());
    EXPECT_TRUE(state().enableMultiUnits);
    EXPECT_EQ(goodsKeysOf(state().priceForm->rows), std::vector<std::string>{"uom:7"});
    EXPECT_EQ(state().priceForm->rows[0]->retailPrice, "12.5");
    EXPECT_EQ(goodsKeysOf(state().inventoryForm->barcodeRows), std::vector<std::string>{"uom:7"});
    EXPECT_EQ(state().inventoryForm->barcode, "690123");

    // another base unit takes over the goods-level prices and barcode
    bloc->add(gce::ChangeUnit{unitOf(8, "Kg")});
    EXPECT_EQ(state().priceForm->rows[0]->rowKey, "uom:8");
    EXPECT_EQ(state().priceForm->rows[0]->retailPrice, "12.5");
    EXPECT_EQ(state().inventoryForm->barcodeRows[0]->barcode, "690123");
}

TEST_F(GoodsWizardHandlers, ConversionUnitsAndClearsRebuildTheRowsAQuantityDoesNot) {
    openWithUnits();
    bloc->add(gce::ChangeUnitConversionQuantity{0, " 12"});
    EXPECT_EQ(state().unitConversions[0]->quantity, " 12");
    // These two copies keep the form objects alive for an identity comparison. If the quantity
    // handler rebuilt the rows, even to the same content, the new objects would differ.
    const auto prices = state().priceForm;
    const auto barcodes = state().inventoryForm;
    bloc->add(gce::ChangeUnitConversionQuantity{1, "24"});
    EXPECT_EQ(state().priceForm, prices);
    EXPECT_EQ(state().inventoryForm, barcodes);

    // The new unit takes position 0, so "uom:11" appears where "uom:9" was and "uom:10" stays
    // last: row order follows the conversion positions, not the order of the edits.
    bloc->add(gce::ChangeUnitConversionUnit{0, unitOf(11, "Bag")});
    EXPECT_EQ(state().unitConversions[0]->quantity, " 12");  // the quantity stays with the row
    EXPECT_EQ(goodsKeysOf(state().inventoryForm->barcodeRows),
              (std::vector<std::string>{"uom:7", "uom:11", "uom:10"}));
    // Clearing empties the row in place instead of removing it. The list keeps its length and the
    // positions of the other conversions do not shift.
    bloc->add(gce::ClearUnitConversion{1});
    EXPECT_TRUE(state().unitConversions[1]->isEmpty());
    EXPECT_EQ(goodsKeysOf(state().priceForm->rows), (std::vector<std::string>{"uom:7", "uom:11"}));

    // positions outside 0 to 2 change nothing
    const auto before = state();
    // -1 and 3 are the first positions outside the range on either side; 99 lies well beyond it.
    // All three handlers that take a position must check it before indexing.
    for (const int64_t index : {int64_t{-1}, int64_t{3}, int64_t{99}}) {
        SCOPED_TRACE(index);
        bloc->add(gce::ChangeUnitConversionUnit{index, unitOf(12, "Box")});
        bloc->add(gce::ChangeUnitConversionQuantity{index, "5"});
        bloc->add(gce::ClearUnitConversion{index});
        EXPECT_EQ(state(), before);
    }
}

TEST_F(GoodsWizardHandlers, MultipleUnitsOffAndOnBringsTheAuxiliaryRowsBackEmpty) {
    openWithUnits();
    bloc->add(gce::ChangeInventoryBarcode{"uom:9", "B9"});
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:9", "90"});
    // Switching off removes the rows "uom:9" and "uom:10" together with their typed values. Values
    // carry over only from the rows of the previous build, so switching on again finds no "uom:9"
    // and starts it empty, although the conversion itself is still there.
    bloc->add(gce::ChangeMultiUnits{false});
    EXPECT_EQ(goodsKeysOf(state().inventoryForm->barcodeRows), std::vector<std::string>{"uom:7"});
    EXPECT_EQ(state().unitConversions[0]->unit->id, 9);  // the conversion rows stay
    bloc->add(gce::ChangeMultiUnits{true});
    EXPECT_EQ(state().inventoryForm->barcodeRows[1]->barcode, "");
    EXPECT_EQ(state().priceForm->rows[1]->retailPrice, "");
}

TEST_F(GoodsWizardHandlers, ABarcodeEditMovesTheGoodsBarcodeOnlyFromTheFirstRow) {
    openWithUnits();
    bloc->add(gce::ChangeInventoryBarcode{"uom:9", " 222 "});
    EXPECT_EQ(state().inventoryForm->barcode, "");
    EXPECT_EQ(state().inventoryForm->barcodeRows[1]->barcode, " 222 ");
    bloc->add(gce::ChangeInventoryBarcode{"uom:7", "111"});
    EXPECT_EQ(state().inventoryForm->barcode, "111");
    // The copied vector holds the row objects themselves. An unknown key may produce a new form,
    // but the loop below requires each row in it to be the same object as before.
    const auto rows = state().inventoryForm->barcodeRows;
    bloc->add(gce::ChangeInventoryBarcode{"uom:404", "x"});
    EXPECT_TRUE(state().isDirty);
    ASSERT_EQ(state().inventoryForm->barcodeRows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(state().inventoryForm->barcodeRows[i], rows[i]);
}

TEST_F(GoodsWizardHandlers, ShelfLifeTurnsBatchesOnAndKeepsThemOnWhileManaged) {
    open();
    bloc->add(gce::ChangeShelfLifeManagement{true});
    EXPECT_TRUE(state().inventoryForm->batchManagement);
    const auto form = state().inventoryForm;
    // Shelf life needs batches, so this request is refused while shelf life is managed. Turning
    // shelf life off at the next step lifts the refusal but does not switch batches off by itself.
    bloc->add(gce::ChangeBatchManagement{false});
    EXPECT_EQ(state().inventoryForm, form);  // ignored: nothing emitted
    bloc->add(gce::ChangeShelfLifeManagement{false});
    EXPECT_TRUE(state().inventoryForm->batchManagement);
    bloc->add(gce::ChangeBatchManagement{false});
    EXPECT_FALSE(state().inventoryForm->batchManagement);
    // Both day fields take text without checking it, so a reader of the form must expect spaces
    // and non-numbers such as "abc".
    bloc->add(gce::ChangeShelfLifeDays{" 30"});
    bloc->add(gce::ChangeEarlyWarningDays{"abc"});
    EXPECT_EQ(state().inventoryForm->shelfLifeDays, " 30");
    EXPECT_EQ(state().inventoryForm->earlyWarningDays, "abc");
}

TEST_F(GoodsWizardHandlers, PriceEditsSetEveryRowOfTheKeyAndTheFirstRowDrivesTheGoodsPrices) {
    openWithUnits();
    bloc->add(gce::ChangePriceRowPurchasePrice{"uom:7", "1"});
    bloc->add(gce::ChangePriceRowWholesalePrice{"uom:7", "2"});
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:7", "3"});
    EXPECT_EQ(state().priceForm->purchasePrice, "1");
    EXPECT_EQ(state().priceForm->wholesalePrice, "2");
    EXPECT_EQ(state().priceForm->retailPrice, "3");
    // "uom:9" is the second row: its own price becomes "30" while the goods-level price stays at
    // the first row's "3".
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:9", "30"});
    EXPECT_EQ(state().priceForm->retailPrice, "3");
    EXPECT_EQ(state().priceForm->rows[1]->retailPrice, "30");
    // A level price goes into the row's map under the level id and does not pass through to the
    // goods-level prices, even though it is set on the first row.
    bloc->add(gce::ChangePriceRowLevelPrice{"uom:7", 4, "2.5"});
    EXPECT_EQ(state().priceForm->rows[0]->levelPrices.at(4), "2.5");
    EXPECT_EQ(state().priceForm->retailPrice, "3");
    const auto form = state().priceForm;
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:404", "7"});
    EXPECT_TRUE(state().isDirty);
    EXPECT_EQ(state().priceForm->rows, form->rows);
}

TEST_F(GoodsWizardHandlers, TaxChoicesSetTheRateTextsAndTouchNoRow) {
    openWithUnits();
    const auto rows = state().priceForm->rows;
    SaleTaxSelection::Params params;
    params.contractVersion = 1;
    params.selectionType = SaleTaxSelectionType::taxGroup;
    params.selectionId = 3;
    params.selectionName = "VAT+Levy";
    params.aggregateRate = "18";
    // The sale rate text is taken from the selection's aggregateRate and the purchase rate from
    // the entity's taxRate. Both are kept as written, so "16.00" is not shortened to "16".
    bloc->add(gce::ChangeSaleTaxRate{SaleTaxSelection(params)});
    TaxTypeEntity purchase;
    purchase.id = "4";
    purchase.taxName = "VAT";
    purchase.taxRate = "16.00";
    bloc->add(gce::ChangePurchaseTaxRate{purchase});
    EXPECT_EQ(state().priceForm->saleTaxRate, "18");
    EXPECT_EQ(state().priceForm->purchaseTaxRate, "16.00");
    EXPECT_EQ(state().priceForm->saleTaxSelection->selectionId(), 3);
    EXPECT_EQ(state().priceForm->rows, rows);
}

TEST_F(GoodsWizardHandlers, EventsWriteTheirNameAndPayload) {
    EXPECT_EQ(gce::ChangeStep{GoodsCreateEditStep::price}.toString(),
              QStringLiteral("GoodsCreateEditEvent.changeStep(step: GoodsCreateEditStep.price)"));
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    EXPECT_EQ((gce::ChangePriceRowLevelPrice{"uom:7", 2, "3"}.toString()),
              QStringLiteral(
                  "GoodsCreateEditEvent.changePriceRowLevelPrice(rowKey: uom:7, priceLevelId: 2, value: 3)"));
    EXPECT_EQ(gce::Initial{}.toString(), QStringLiteral("GoodsCreateEditEvent.initial()"));
    EXPECT_EQ(gce::GenerateSpecificationSkus{}, gce::GenerateSpecificationSkus{});
    EXPECT_NE((gce::ChangeInventoryBarcode{"uom:7", "1"}), (gce::ChangeInventoryBarcode{"uom:7", "2"}));
}

}  // namespace
}  // namespace erp_module::test
