// The goods wizard's records and its two row rebuilds as tables: keys, which rows exist, what
// carries over by key and what a new row starts with.
#include "erp_module/src/goods_wizard/bloc/goods_wizard_rows.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// Each call makes a new object, and options compare by identity, so two calls with the same
// arguments give unequal options.
Immutable<GoodsCreateEditOptionData> option(int64_t id, std::string name) {
    return makeImmutable<GoodsCreateEditOptionData>(id, std::move(name));
}

// The pairs are written group first, while the attribute record takes the value first. sku({{12,
// 305}}) gives value 305 named "v305" in group 12 named "g12". A skuId of 0 stands for a SKU
// without a saved id.
Immutable<GoodsSpecificationSkuFormData> sku(std::vector<std::pair<int64_t, int64_t>> groupAndValue,
                                             int64_t skuId = 0, std::string code = {},
                                             std::string barcode = {}, std::string attributeValue = {}) {
    GoodsSpecificationSkuFormData row;
    row.skuId = skuId;
    row.skuCode = std::move(code);
    row.barcode = std::move(barcode);
    row.attributeValue = std::move(attributeValue);
    for (const auto& [group, value] : groupAndValue)
        row.attributes.push_back(makeImmutable<GoodsSpecificationSkuAttributeFormData>(
            value, "v" + std::to_string(value), group, "g" + std::to_string(group)));
    return std::make_shared<const GoodsSpecificationSkuFormData>(std::move(row));
}

// Every given unit gets the quantity "12", and a null unit gives a row with a quantity but no
// unit. The list is filled up to three rows with empty ones; a longer list is left at its length.
GoodsUnitConversions conversions(std::vector<Immutable<GoodsCreateEditOptionData>> units) {
    GoodsUnitConversions rows;
    for (auto& unit : units)
        rows.push_back(makeImmutable<GoodsUnitConversionFormData>(std::move(unit), "12"));
    while (rows.size() < 3) rows.push_back(makeImmutable<GoodsUnitConversionFormData>());
    return rows;
}

std::vector<std::string> keysOf(const auto& rows) {
    std::vector<std::string> keys;
    for (const auto& row : rows) keys.push_back(row->rowKey);
    return keys;
}

// Each case removes the source that decided the one before: attributes win over the saved id 88
// and the code, then the id wins over the code, then the code stands alone.
TEST(GoodsWizardRecords, SkuAndRowKeysFollowAttributesThenTheSavedIdThenTheCode) {
    struct Case {
        const char* name;
        Immutable<GoodsSpecificationSkuFormData> row;
        const char* rowKey;
        const char* priceKeyOfUnit5;
    };
    const Case cases[] = {
        {"attributes", sku({{12, 305}, {14, 401}}, 88, "C1"), "12:305|14:401", "uom:5|sku:12:305|14:401"},
        {"saved id", sku({}, 88, "C1"), "sku:88", "uom:5|sku:sku:88"},
        {"code", sku({}, 0, "C1"), "C1", "uom:5|sku:C1"},
        {"nothing", sku({}, 0, ""), "", "uom:5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.row->rowKey(), c.rowKey);
        // The SKU key is appended only when it isn't empty, so the last case is plain "uom:5".
        // "uom:5|sku:sku:88" is no slip: the outer "sku:" belongs to the row key and the inner one
        // to the key of a SKU with a saved id.
        EXPECT_EQ(goodsRowKey(5, c.row->rowKey()), c.priceKeyOfUnit5);
    }
    EXPECT_EQ(goodsSkuSpecText(nullptr), "");
    // Without a stored attributeValue the text is built from the value names, joined by " / ". A
    // stored one wins and is returned with its spaces, but one of only spaces counts as missing.
    EXPECT_EQ(goodsSkuSpecText(sku({{1, 2}, {3, 4}}).get()), "v2 / v4");
    EXPECT_EQ(goodsSkuSpecText(sku({{1, 2}}, 0, "", "", " Red ").get()), " Red ");
    EXPECT_EQ(goodsSkuSpecText(sku({{1, 2}}, 0, "", "", "  ").get()), "v2");
}

TEST(GoodsWizardRecords, OnlyTheThreeValueRecordsCompareByValueAndACopyKeepsWhatIsLeftOut) {
    // The name and the last text differ, yet the records are equal: only the id and the code
    // count. A check that must cover the name has to compare it separately.
    EXPECT_EQ((GoodsEtimsOptionData{1, "PK", "Box", "a"}), (GoodsEtimsOptionData{1, "PK", "Bag", "b"}));
    EXPECT_NE((GoodsEtimsOptionData{1, "PK"}), (GoodsEtimsOptionData{1, "PL"}));
    EXPECT_EQ((GoodsSpecificationDimensionFormData{3, "Color", {{11, "Red"}}}),
              (GoodsSpecificationDimensionFormData{3, "Color", {{11, "Red"}}}));
    EXPECT_NE((GoodsSpecificationDimensionFormData{3, "Color", {{11, "Red"}}}),
              (GoodsSpecificationDimensionFormData{3, "Color", {{11, "Rot"}}}));
    // the others by identity, so the bloc emits every rebuilt record
    EXPECT_NE(option(1, "Pcs"), option(1, "Pcs"));
    const auto basic =
        makeImmutable<GoodsBasicFormData>("Tea", "G1", option(2, "Drinks"), nullptr, option(7, "Pcs"));
    // Null means "not given" in copyWith, so it can't be used to clear a category. The copy shares
    // the category and unit objects with its source, which the identity checks below depend on.
    const auto copy = basic->copyWith({.productName = "Green tea", .category = nullptr});
    EXPECT_NE(copy, basic);
    EXPECT_EQ(copy->productName, "Green tea");
    EXPECT_EQ(copy->productNumber, "G1");
    EXPECT_EQ(copy->category, basic->category);  // null keeps the field
    EXPECT_EQ(copy->unit, basic->unit);
    // The second copyWith is given nothing and must still hand on the packaging unit set by the
    // first, so a left-out optional is told apart from a cleared one.
    const auto etims =
        makeImmutable<GoodsEtimsFormData>()->copyWith({.packagingUnit = GoodsEtimsOptionData{0, "BX"}});
    EXPECT_EQ(etims->copyWith({})->packagingUnit, (GoodsEtimsOptionData{0, "BX"}));
}

TEST(GoodsWizardRecords, ANewStateHoldsTheInitialValuesAndItsTextFormNamesEveryField) {
    const auto state = GoodsCreateEditState::initial(std::nullopt);
    EXPECT_EQ(state.pageStatus, DataLoadingStatus::initial);
    EXPECT_EQ(state.currentStep, GoodsCreateEditStep::basic);
    EXPECT_EQ(state.currentTab, GoodsCreateEditStep::basic);
    EXPECT_FALSE(state.goodsId);
    // The three conversion rows exist from the start as empty objects, not null pointers, so code
    // can call isEmpty() on each of them without a check.
    ASSERT_EQ(state.unitConversions.size(), 3u);
    for (const auto& row : state.unitConversions) EXPECT_TRUE(row->isEmpty());
    EXPECT_EQ(state.etimsForm->productType, "finishedProducts");
    EXPECT_TRUE(state.basicForm->productName.empty());
    EXPECT_FALSE(state.basicForm->unit);
    EXPECT_TRUE(state.priceForm->rows.empty());
    EXPECT_FALSE(state.priceForm->setPriceBySpecification || state.priceForm->setPriceByLevel);
    EXPECT_FALSE(state.inventoryForm->batchManagement || state.inventoryForm->shelfLifeManagement);
    EXPECT_FALSE(state.structureChangeImpact->refreshSkus);
    EXPECT_TRUE(state.categoryOptions.empty() && state.customFields.empty() &&
                state.specificationSkus.empty());
    EXPECT_FALSE(state.showEtims || state.enableMultiUnits || state.enableMultiSpecification ||
                 state.enableSerialNumberManagement || state.markAsGift || state.isGeneratingSku ||
                 state.isDirty);

    // The text form is compared at both ends only, where it names the first fields in order,
    // writes a missing goodsId as null and closes with the two flags.
    const auto text = state.toString();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("GoodsCreateEditState(pageStatus: DataLoadingStatus.initial, "
                                       "currentStep: GoodsCreateEditStep.basic, currentTab: "
                                       "GoodsCreateEditStep.basic, goodsId: null, basicForm: ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("isGeneratingSku: false, isDirty: false)")));

    // A copied state shares its form objects with the source, which is why the two are equal and
    // must have the same hash.
    auto same = state;
    EXPECT_EQ(same, state);
    EXPECT_EQ(std::hash<GoodsCreateEditState>{}(same), std::hash<GoodsCreateEditState>{}(state));
    // The map is compared by content, so a key with an empty value already makes a different
    // state: {"a": ""} is not the same as no entry.
    same.customFieldValueMap["a"] = "";
    EXPECT_NE(same, state);
    auto other = state;
    // copyWith({}) changes no field but makes a new object, and that alone makes the states
    // unequal. It is what lets a field handler emit a state when the value stays the same.
    other.basicForm = state.basicForm->copyWith({});
    EXPECT_NE(other, state);  // a new form object is a new state
}

TEST(GoodsWizardRows, UnitsThatGetRowsAreTheBaseUnitThenDistinctConversionUnits) {
    GoodsBasicFormData basic;
    basic.unit = option(7, "Pcs");
    // Traced with multiple units on: the base unit 7 comes first, 9 is added as "Box", the null
    // unit is skipped, "Carton" replaces "Box" in the place of 9, and "Pcs2" replaces "Pcs" in the
    // place of 7. The result is 7 "Pcs2", then 9 "Carton".
    const auto rows = conversions({option(9, "Box"), nullptr, option(9, "Carton"), option(7, "Pcs2")});
    struct Case {
        const char* name;
        bool multi;
        std::vector<std::pair<int64_t, std::string>> units;
    };
    const Case cases[] = {
        {"multiple units off ignores the rows", false, {{7, "Pcs"}}},
        {"an id keeps its place and takes the later option", true, {{7, "Pcs2"}, {9, "Carton"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto units = goodsRowUnits(basic, c.multi, rows);
        ASSERT_EQ(units.size(), c.units.size());
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i]->id, c.units[i].first);
            EXPECT_EQ(units[i]->name, c.units[i].second);
        }
    }
    // With neither a base unit nor conversion units there is nothing to make a row for, even with
    // multiple units on.
    EXPECT_TRUE(goodsRowUnits(GoodsBasicFormData{}, true, conversions({})).empty());
}

// The inputs shared by both rebuilds. By default there is no base unit, no SKU and no level, and
// the conversions are three empty rows, so a test sets only what it is about.
struct RowsFixture {
    GoodsBasicFormData basic;
    GoodsUnitConversions units = conversions({});
    GoodsSkuRows skus;
    GoodsOptionList levels;
};

// The form passed in is both the source of the values that carry over and the starting point of
// the result; tests that call this repeatedly hand in the result of the call before.
Immutable<GoodsInventoryFormData> barcodes(const RowsFixture& f,
                                           const Immutable<GoodsInventoryFormData>& form, bool multiSpec,
                                           bool multiUnits) {
    return goodsSyncInventoryForm({.basicForm = f.basic,
                                   .enableMultiSpecification = multiSpec,
                                   .enableMultiUnits = multiUnits,
                                   .inventoryForm = form,
                                   .specificationSkus = f.skus,
                                   .unitConversions = f.units});
}

TEST(GoodsWizardRows, BarcodeRowsFollowUnitsOutsideAndSkusInside) {
    RowsFixture f;
    f.basic.unit = option(7, "Pcs");
    f.units = conversions({option(9, "Box")});
    f.skus = {sku({{3, 11}}, 0, "A", "690001"), sku({{3, 12}}, 0, "B", "690002")};
    // The form has a goods-level barcode but no rows yet, so every row in the cases below is new
    // and shows what it starts with.
    auto empty = makeImmutable<GoodsInventoryFormData>()->copyWith({.barcode = "goods-code"});
    struct Case {
        const char* name;
        bool multiSpec;
        bool multiUnits;
        std::vector<std::string> keys;
        std::vector<std::string> barcodes;
    };
    // A new row of the base unit starts with the goods-level barcode, or with its SKU's own
    // barcode when rows go by SKU. Rows of a conversion unit start empty in both layouts, since a
    // box has its own code: with units 7 and 9 and two SKUs, the first two rows are filled and the
    // last two are not.
    const Case cases[] = {
        {"single", false, false, {"uom:7"}, {"goods-code"}},
        {"units", false, true, {"uom:7", "uom:9"}, {"goods-code", ""}},
        {"skus of the base unit", true, false, {"uom:7|sku:3:11", "uom:7|sku:3:12"}, {"690001", "690002"}},
        {"skus and units",
         true,
         true,
         {"uom:7|sku:3:11", "uom:7|sku:3:12", "uom:9|sku:3:11", "uom:9|sku:3:12"},
         {"690001", "690002", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto form = barcodes(f, empty, c.multiSpec, c.multiUnits);
        EXPECT_EQ(keysOf(form->barcodeRows), c.keys);
        std::vector<std::string> codes;
        for (const auto& row : form->barcodeRows) codes.push_back(row->barcode);
        EXPECT_EQ(codes, c.barcodes);
        EXPECT_EQ(form->barcode, c.barcodes.front());  // the goods-level barcode follows the first row
    }
    // the specification on without SKU rows: one row per unit
    f.skus.clear();
    EXPECT_EQ(keysOf(barcodes(f, empty, true, true)->barcodeRows),
              (std::vector<std::string>{"uom:7", "uom:9"}));
    // no base unit: no rows, the goods-level barcode stays
    f.basic.unit = nullptr;
    const auto none = barcodes(f, empty, false, false);
    EXPECT_TRUE(none->barcodeRows.empty());
    EXPECT_EQ(none->barcode, "goods-code");
}

TEST(GoodsWizardRows, ABarcodeRowKeepsItsBarcodeByKeyEvenEmptyAndDroppedKeysGo) {
    RowsFixture f;
    f.basic.unit = option(7, "Pcs");
    f.units = conversions({option(9, "Box")});
    auto form =
        barcodes(f, makeImmutable<GoodsInventoryFormData>()->copyWith({.barcode = "B7"}), false, true);
    // The rows are shared and constant, so edits are made by copying the list and replacing its
    // entries with new row objects.
    auto rows = form->barcodeRows;
    rows[0] = makeImmutable<GoodsBarcodeRowFormData>("uom:7", 7, "Pcs", "", "", "");  // cleared by the user
    rows[1] = makeImmutable<GoodsBarcodeRowFormData>("uom:9", 9, "Box", "", "", "B9");
    form = form->copyWith({.barcode = "", .barcodeRows = rows});
    // Row keys hold the unit's id and not its name. The former row is found under "uom:7" and
    // keeps its barcode, while the name shown in it is refreshed to "Piece".
    f.basic.unit = option(7, "Piece");  // renamed unit: same key
    const auto again = barcodes(f, form, false, true);
    EXPECT_EQ(again->barcodeRows[0]->barcode, "");
    EXPECT_EQ(again->barcodeRows[0]->unitName, "Piece");
    EXPECT_EQ(again->barcodeRows[1]->barcode, "B9");
    // multiple units off and on: the auxiliary row comes back empty
    const auto off = barcodes(f, again, false, false);
    EXPECT_EQ(keysOf(off->barcodeRows), std::vector<std::string>{"uom:7"});
    EXPECT_EQ(barcodes(f, off, false, true)->barcodeRows[1]->barcode, "");
}

// Without a carry, prices move between builds only where a row key stays the same. The two other
// carries are for the moment when the keys change between unit rows and SKU rows.
Immutable<GoodsPriceFormData> prices(const RowsFixture& f, const Immutable<GoodsPriceFormData>& form,
                                     bool multiUnits, GoodsPriceCarry carry = GoodsPriceCarry::none) {
    return goodsSyncPriceForm({.basicForm = f.basic,
                               .enableMultiUnits = multiUnits,
                               .priceForm = form,
                               .priceLevelOptions = f.levels,
                               .specificationSkus = f.skus,
                               .unitConversions = f.units,
                               .carry = carry});
}

// The form with the three prices of the row of that key set.
Immutable<GoodsPriceFormData> typed(const Immutable<GoodsPriceFormData>& form, const std::string& key,
                                    const std::string& price, GoodsLevelPrices levels = {}) {
    // Works on a copy of the rows, since the form is constant. A key that matches no row changes
    // nothing.
    auto rows = form->rows;
    for (auto& row : rows)
        if (row->rowKey == key)
            row = row->copyWith({.purchasePrice = price,
                                 .wholesalePrice = price,
                                 .retailPrice = price,
                                 .levelPrices = levels});
    // Editing rows alone would leave the goods-level prices behind. This brings them in line with
    // the first row, which later rebuilds use to seed a new base unit.
    return goodsSyncFormPrices(form->copyWith({.rows = rows}));
}

TEST(GoodsWizardRows, PriceRowsExistPerUnitOrPerUnitAndSkuAndOnlyANewFirstUnitRowIsSeeded) {
    RowsFixture f;
    f.basic.unit = option(7, "Pcs");
    f.units = conversions({option(9, "Box"), option(10, "Carton")});
    f.skus = {sku({{3, 11}}), sku({{3, 12}})};
    // Three different values, so that a mix-up of the purchase, wholesale and retail price could
    // not go unnoticed behind equal numbers.
    const auto seeded = makeImmutable<GoodsPriceFormData>()->copyWith(
        {.purchasePrice = "1", .wholesalePrice = "2", .retailPrice = "3"});
    struct Case {
        const char* name;
        bool bySku;
        bool multiUnits;
        std::vector<std::string> keys;
        std::vector<std::string> retail;
    };
    // Only a new first row without a SKU takes the goods-level price "3". New rows of other units
    // and all new SKU rows start empty, because no single goods price fits them.
    const Case cases[] = {
        {"base unit", false, false, {"uom:7"}, {"3"}},
        {"units", false, true, {"uom:7", "uom:9", "uom:10"}, {"3", "", ""}},
        {"skus", true, false, {"uom:7|sku:3:11", "uom:7|sku:3:12"}, {"", ""}},
        {"skus and units",
         true,
         true,
         {"uom:7|sku:3:11", "uom:7|sku:3:12", "uom:9|sku:3:11", "uom:9|sku:3:12", "uom:10|sku:3:11",
          "uom:10|sku:3:12"},
         {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto form = prices(f, seeded->copyWith({.setPriceBySpecification = c.bySku}), c.multiUnits);
        EXPECT_EQ(keysOf(form->rows), c.keys);
        std::vector<std::string> retail;
        for (const auto& row : form->rows) retail.push_back(row->retailPrice);
        EXPECT_EQ(retail, c.retail);
        // The goods-level price follows the first row even when that one is empty: in the two SKU
        // cases the seeded "3" is replaced by an empty text.
        EXPECT_EQ(form->retailPrice, c.retail.front());
    }
    // per SKU without SKU rows: no rows, the goods-level prices stay
    f.skus.clear();
    // Unlike barcodes, prices by specification do not fall back to unit rows when there are no
    // SKUs. With no first row to follow, the goods-level price keeps its "3".
    const auto none = prices(f, seeded->copyWith({.setPriceBySpecification = true}), true);
    EXPECT_TRUE(none->rows.empty());
    EXPECT_EQ(none->retailPrice, "3");
}

TEST(GoodsWizardRows, PricesCarryOverByKeyAndANewBaseUnitTakesTheGoodsLevelPrices) {
    RowsFixture f;
    f.basic.unit = option(7, "Pcs");
    f.units = conversions({option(9, "Box")});
    auto form = prices(f, makeImmutable<GoodsPriceFormData>(), true);
    // The inner call sets "uom:7" to "5" and with it the goods-level price. The outer one sets the
    // second row to "50" and leaves the goods-level price at "5", as the first row is unchanged.
    form = typed(typed(form, "uom:7", "5"), "uom:9", "50");
    // the same structure again keeps every price
    const auto same = prices(f, form, true);
    EXPECT_EQ(same->rows[0]->retailPrice, "5");
    EXPECT_EQ(same->rows[1]->retailPrice, "50");
    // a new base unit: its new first row takes the goods-level prices (those of the former first row)
    f.basic.unit = option(8, "Kg");
    f.units = conversions({});
    // "uom:8" has no former row to carry from, so it is seeded with the goods-level "5". The "50"
    // of "uom:9" has no row any more and is dropped.
    const auto moved = prices(f, form, true);
    EXPECT_EQ(keysOf(moved->rows), std::vector<std::string>{"uom:8"});
    EXPECT_EQ(moved->rows[0]->retailPrice, "5");
    EXPECT_EQ(moved->retailPrice, "5");
}

TEST(GoodsWizardRows, LevelPricesAreOfferedLevelsOnlyAndKeptWhileLevelPricingIsOff) {
    RowsFixture f;
    f.basic.unit = option(7, "Pcs");
    f.levels = {option(1, "A"), option(2, "B")};
    auto form = prices(f, makeImmutable<GoodsPriceFormData>()->copyWith({.setPriceByLevel = true}), false);
    // With level pricing on, each offered level has an entry from the start, empty until something
    // is typed.
    EXPECT_EQ(form->rows[0]->levelPrices, (GoodsLevelPrices{{1, ""}, {2, ""}}));
    form = typed(form, "uom:7", "9", {{1, ""}, {2, "7.5"}});
    // off: hidden, kept as typed
    auto off = prices(f, form->copyWith({.setPriceByLevel = false}), false);
    // While level pricing is off the map is passed on untouched instead of being matched with the
    // offered levels, which is what lets "7.5" come back.
    EXPECT_EQ(off->rows[0]->levelPrices, (GoodsLevelPrices{{1, ""}, {2, "7.5"}}));
    // on again with level 1 no longer offered: the typed price is back, level 1 dropped
    f.levels = {option(2, "B"), option(3, "C")};
    // Switching on matches the map with the levels offered now, 2 and 3: level 1 is removed, level
    // 2 keeps "7.5" and level 3 is added empty.
    const auto on = prices(f, off->copyWith({.setPriceByLevel = true}), false);
    EXPECT_EQ(on->rows[0]->levelPrices, (GoodsLevelPrices{{2, "7.5"}, {3, ""}}));
    EXPECT_EQ(on->rows[0]->retailPrice, "9");
}

TEST(GoodsWizardRows, SwitchingPricesPerSpecificationOnAndOffKeepsTheTypedPricesOfEachUnit) {
    RowsFixture f;
    f.basic.unit = option(7, "Pcs");
    f.units = conversions({option(9, "Box")});
    f.skus = {sku({{3, 11}}), sku({{3, 12}})};
    f.levels = {option(1, "A")};
    auto form = prices(f, makeImmutable<GoodsPriceFormData>()->copyWith({.setPriceByLevel = true}), true);
    form = typed(typed(form, "uom:7", "5", {{1, "4"}}), "uom:9", "50", {{1, "40"}});
    // on: every SKU row of a unit starts with that unit's prices
    const auto bySku =
        prices(f, form->copyWith({.setPriceBySpecification = true}), true, GoodsPriceCarry::unitToSku);
    ASSERT_EQ(bySku->rows.size(), 4u);
    const std::vector<std::string> retail = {bySku->rows[0]->retailPrice, bySku->rows[1]->retailPrice,
                                             bySku->rows[2]->retailPrice, bySku->rows[3]->retailPrice};
    EXPECT_EQ(retail, (std::vector<std::string>{"5", "5", "50", "50"}));
    // Row 3 is the second SKU of unit 9, so its level price must be that unit's "40" and not the
    // base unit's "4".
    EXPECT_EQ(bySku->rows[3]->levelPrices, (GoodsLevelPrices{{1, "40"}}));
    EXPECT_EQ(bySku->retailPrice, "5");
    // a SKU's price changed, then off: each unit row takes its first SKU row's prices
    const auto edited = typed(typed(bySku, "uom:7|sku:3:11", "6"), "uom:9|sku:3:12", "70");
    const auto back =
        prices(f, edited->copyWith({.setPriceBySpecification = false}), true, GoodsPriceCarry::skuToUnit);
    EXPECT_EQ(keysOf(back->rows), (std::vector<std::string>{"uom:7", "uom:9"}));
    // Unit 7 takes "6" from its first SKU row. Unit 9 takes "50" from its own first row, so the
    // "70" typed for its second SKU is lost when the rows are merged.
    EXPECT_EQ(back->rows[0]->retailPrice, "6");
    EXPECT_EQ(back->rows[1]->retailPrice, "50");
    EXPECT_EQ(back->retailPrice, "6");
}

}  // namespace
}  // namespace erp_module::test
