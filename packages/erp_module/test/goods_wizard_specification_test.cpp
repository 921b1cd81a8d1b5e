// The goods wizard's specifications against tools/devserver: the chosen dimensions, SKU generation
// and its body, the relation check that guards saved SKUs, deletion, code edits and the switch.
#include "erp_module/test/goods_wizard_fixture.h"

#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/goods_wizard/bloc/goods_wizard_specification.h"
#include "tests/support/await_task.h"

namespace erp_module::test {
namespace {

namespace gce = goods_create_edit;

// The two paths serve twice: as the filter for bodiesTo, which returns the request bodies sent
// there, and as the path of the faults that make the server fail or wait.
constexpr const char* kGeneratePath = "/api/base/goods/generateSkuData";
constexpr const char* kRelationPath = "/api/base/goods/existRelationData";

// Row keys in the tests are built from these ids: dimension id, colon, value id, joined by a bar
// in the order of the dimensions. Red with S is "3:11|5:51" and Blue with S is "3:12|5:51", so
// changing an id here breaks the expected keys below.
const GoodsSpecificationDimensionFormData kColor{3, "Color", {{11, "Red"}, {12, "Blue"}}};
const GoodsSpecificationDimensionFormData kSize{5, "Size", {{51, "S"}}};

class GoodsWizardSpecification : public GoodsWizardTest {
protected:
    // A new goods with the two dimensions chosen and their SKUs generated.
    void openGenerated(const std::string& number = "G-1") {
        // The order matters: the number is sent with the generation request and the dimensions
        // supply its attributes, so both have to be in the state before generate() runs.
        open();
        bloc->add(gce::ChangeProductNumber{number});
        bloc->add(gce::ChangeMultiSpecification{true});
        bloc->add(gce::ReplaceSpecificationDimensions{{kColor, kSize}});
        generate();
    }
    // An ASSERT that fails in here leaves only this helper, and the calling test goes on with its
    // next line.
    void generate() {
        // The count is taken before the event because earlier generations stay in the list.
        // Without it the wait could end at once, since isGeneratingSku is also false before
        // anything has started.
        const auto before = bodiesTo(kGeneratePath).size();
        bloc->add(gce::GenerateSpecificationSkus{});
        ASSERT_TRUE(pavu_test::spinUntil(
            [&] { return bodiesTo(kGeneratePath).size() > before && !state().isGeneratingSku; }));
    }
    // Zero means that no relation check was sent at all, which the tests use to show that rows
    // without a saved id are dropped without asking the server.
    std::size_t relationRequests() const { return bodiesTo(kRelationPath).size(); }
};

TEST_F(GoodsWizardSpecification, GenerationSendsTheValuesAndTheNumberAsTypedAndKeepsTheServersOrder) {
    openGenerated("  G-1 ");
    // The body is compared as dumped text of an ordered JSON value, so the order of the members
    // counts as well as their values. Each value carries the id and name of its own dimension, and
    // a new goods sends an empty goodsId.
    const auto body = bodiesTo(kGeneratePath).back();
    EXPECT_EQ(body.dump(), nlohmann::ordered_json::parse(R"({"number": "  G-1 ", "attributeDTOS": [
        {"id": 11, "name": "Red", "attributeGroupId": 3, "attributeGroupName": "Color"},
        {"id": 12, "name": "Blue", "attributeGroupId": 3, "attributeGroupName": "Color"},
        {"id": 51, "name": "S", "attributeGroupId": 5, "attributeGroupName": "Size"}], "goodsId": ""})")
                               .dump());
    EXPECT_EQ(goodsKeysOf(state().specificationSkus), (std::vector<std::string>{"3:11|5:51", "3:12|5:51"}));
    // The blanks typed around the number survive into the code: "  G-1 " followed by "-1" gives "
    // G-1 -1".
    EXPECT_EQ(state().specificationSkus[0]->skuCode, "  G-1 -1");
    EXPECT_TRUE(state().isDirty);
    // Generating also rebuilds the barcode rows of the inventory step. Their key puts the unit
    // first and then the SKU key; unit 30 is the base unit, so two SKUs in one unit give two rows.
    EXPECT_EQ(goodsKeysOf(state().inventoryForm->barcodeRows),
              (std::vector<std::string>{"uom:30|sku:3:11|5:51", "uom:30|sku:3:12|5:51"}));
    EXPECT_EQ(relationRequests(), 0u);  // nothing saved is removed
}

TEST_F(GoodsWizardSpecification, ASkuTakesItsFirstNonBlankBarcodeAndNeverLosesOne) {
    openGenerated();
    // A second unit gives each SKU a second barcode row, "uom:31|...", next to the one of the base
    // unit. Without it there would be no other row to fall back on.
    bloc->add(gce::ChangeMultiUnits{true});
    bloc->add(gce::ChangeUnitConversionUnit{0, [] {
                                                GoodsUnitData unit;
                                                unit.goodUnitId = 31;
                                                unit.name = "Dozen";
                                                return unit;
                                            }()});
    // The base unit's row is still blank here, so the SKU takes the code of unit 31, with its
    // leading blank kept.
    bloc->add(gce::ChangeInventoryBarcode{"uom:31|sku:3:11|5:51", " 31-code"});
    EXPECT_EQ(state().specificationSkus[0]->barcode, " 31-code");
    bloc->add(gce::ChangeInventoryBarcode{"uom:30|sku:3:11|5:51", "30-code"});
    EXPECT_EQ(state().specificationSkus[0]->barcode, "30-code");  // the base unit's comes first
    EXPECT_EQ(state().inventoryForm->barcode, "30-code");
    // A single blank counts as no barcode. The base unit's row is therefore passed over and the
    // SKU falls back to " 31-code".
    bloc->add(gce::ChangeInventoryBarcode{"uom:30|sku:3:11|5:51", " "});
    EXPECT_EQ(state().specificationSkus[0]->barcode, " 31-code");  // the next unit's, as typed
    bloc->add(gce::ChangeInventoryBarcode{"uom:31|sku:3:11|5:51", ""});
    EXPECT_EQ(state().specificationSkus[0]->barcode, " 31-code");  // clearing never clears the SKU's
    // The second SKU has its own key, so none of the edits above reach it.
    EXPECT_EQ(state().specificationSkus[1]->barcode, "");
}

TEST_F(GoodsWizardSpecification, AnswersWithoutAttributesAreMatchedFromTheTextByPosition) {
    // The server's rows for this number are matched by their text, yet they end up with the same
    // attribute keys as rows that come with attributes.
    openGenerated("TEXT-1");
    ASSERT_EQ(state().specificationSkus.size(), 2u);
    EXPECT_EQ(state().specificationSkus[1]->attributeKey(), "3:12|5:51");
    // the rule itself: trimmed, any case, a position without a match skipped
    SkuData green;
    // Traced by position: "green" is looked up in Color, which has only Red and Blue, and is
    // skipped; "s" is looked up in Size and finds 51. The key is then "5:51", without a part for
    // Color.
    green.attributeValue = " green/ s ";
    SkuData red;
    red.attributeValue = "RED / S";
    SkuData none;
    // Both positions are blank after trimming, so the row stays in the result but has no
    // attributes.
    none.attributeValue = " / ";
    const auto rows = goodsGeneratedSkuRows({green, red, none}, {kColor, kSize}, {});
    EXPECT_EQ(rows[0]->attributeKey(), "5:51");
    EXPECT_EQ(rows[1]->attributeKey(), "3:11|5:51");
    EXPECT_TRUE(rows[2]->attributes.empty());
    // With no dimensions there is nothing to look a position up in, so even a text that matched
    // above yields no attributes.
    EXPECT_TRUE(goodsGeneratedSkuRows({red}, {}, {})[0]->attributes.empty());
}

TEST_F(GoodsWizardSpecification, RegeneratingAfterAddingAValueKeepsKeysPricesAndBarcodes) {
    openGenerated();
    bloc->add(gce::ChangeSetPriceBySpecification{true});
    // The price and the two barcodes are set on the row of Red with S before the second
    // generation, so that what is carried over can be told from what the server sends.
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:30|sku:3:11|5:51", "120"});
    bloc->add(gce::ChangeInventoryBarcode{"uom:30|sku:3:11|5:51", "6900011"});
    // Adding M makes 2 x 2 = 4 combinations. The new keys fall between the old ones, so a
    // carry-over by position would put values on the wrong rows.
    bloc->add(gce::ReplaceSpecificationDimensions{{kColor, {5, "Size", {{51, "S"}, {52, "M"}}}}});
    generate();
    EXPECT_EQ(goodsKeysOf(state().specificationSkus),
              (std::vector<std::string>{"3:11|5:51", "3:11|5:52", "3:12|5:51", "3:12|5:52"}));
    EXPECT_EQ(state().specificationSkus[0]->barcode, "6900011");  // carried over by key
    EXPECT_EQ(state().priceForm->rows[0]->retailPrice, "120");
    EXPECT_EQ(state().inventoryForm->barcodeRows[0]->barcode, "6900011");
    // The old keys are all among the new ones, so no SKU counts as affected and there is no
    // removed row to ask the server about.
    EXPECT_TRUE(state().structureChangeImpact->affectedSkuKeys.empty());
    EXPECT_EQ(relationRequests(), 0u);
}

TEST_F(GoodsWizardSpecification, RemovingAValueOfAUsedSavedSkuIsRefusedAndTheRowsStay) {
    open(514);
    // Kept from before the change, to show that the refusal leaves the rows as they were although
    // the new dimensions would yield fewer.
    const auto rows = state().specificationSkus;
    // Dropping Blue takes away the row "3:12|5:51", one of the two saved SKUs of goods 514.
    bloc->add(gce::ReplaceSpecificationDimensions{{{3, "Color", {{11, "Red"}}}, kSize}});
    generate();
    // The toast can be read straight after generate() because isGeneratingSku stays true until the
    // relation check has been answered as well.
    EXPECT_EQ(toastText(), QStringLiteral("This SKU has related business data and cannot be changed."));
    EXPECT_EQ(state().specificationSkus, rows);
    EXPECT_FALSE(state().isGeneratingSku);
    // Only the id of the row that would disappear is asked about, not the ids of all saved rows.
    EXPECT_EQ(bodiesTo(kRelationPath).back().dump(), R"({"ids":[95142]})");
    // A saved goods sends its id as a string, where a new one sends an empty string.
    EXPECT_EQ(bodiesTo(kGeneratePath).back()["goodsId"], "514");
}

TEST_F(GoodsWizardSpecification, AFailedRelationCheckIsToldAndKeepsTheRows) {
    open(514);
    const auto rows = state().specificationSkus;
    // Only the relation path fails. The generation itself is answered, so what is tested is that
    // an unanswered check counts as a refusal and not as permission.
    failPath(kRelationPath);
    bloc->add(gce::ReplaceSpecificationDimensions{{{3, "Color", {{11, "Red"}}}, kSize}});
    generate();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return relationRequests() == 1; }));
    EXPECT_EQ(toastText(), QStringLiteral("The list is not available"));
    EXPECT_EQ(state().specificationSkus, rows);
    EXPECT_FALSE(state().isGeneratingSku);
}

TEST_F(GoodsWizardSpecification, EveryFailureIsToastedAndEndsTheGeneration) {
    openGenerated();
    const auto rows = state().specificationSkus;
    // An empty toast means that the test does not pin the text, only that some message was shown.
    // A null body leaves the body of the fault unset.
    struct Case {
        const char* name;
        int status;
        const char* body;
        QString toast;
    };
    const Case cases[] = {
        {"refused", 0, R"({"code":"500","message":"Too many combinations","info":null})",
         QStringLiteral("Too many combinations")},
        {"unreadable", 0, R"({"code":"1","message":"success","info":{"skuId":1}})", QString()},
        {"HTTP failure", 502, nullptr, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault of the previous case has to go first, or it would still apply to the same
        // path.
        server.clearFaults();
        devserver::Fault fault;
        fault.path = kGeneratePath;
        fault.status = c.status;
        if (c.body) fault.body = c.body;
        server.addFault(fault);
        // A known text is shown first so that a case whose message is not pinned can still prove
        // that a new toast replaced it.
        core_module::showToast(QStringLiteral("-"));
        generate();
        EXPECT_NE(toastText(), QStringLiteral("-"));
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(toastText(), c.toast);
        }
        // The rows from openGenerated() survive each of the failures, so the user can simply try
        // again.
        EXPECT_EQ(state().specificationSkus, rows);
        EXPECT_FALSE(state().isGeneratingSku);
    }
}

TEST_F(GoodsWizardSpecification, ASecondGenerateWhileOneRunsDoesNothing) {
    openGenerated();
    devserver::Fault hold;
    hold.path = kGeneratePath;
    // A held request reaches the server but gets no answer until releaseHeld(), which keeps the
    // generation running for as long as the test needs.
    hold.hold = true;
    server.addFault(hold);
    bloc->add(gce::GenerateSpecificationSkus{});
    // Waiting for the server to hold the request makes sure the second event really arrives while
    // the first is under way.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(state().isGeneratingSku);
    bloc->add(gce::GenerateSpecificationSkus{});
    // The fault is cleared before the release so that a further request to this path would not be
    // held in turn.
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !state().isGeneratingSku; }));
    // A third body would mean that the second event had got through. The count is exact because
    // openGenerated() sent one and the held request is the other.
    EXPECT_EQ(bodiesTo(kGeneratePath).size(), 2u);  // the first generation and the held one
}

TEST_F(GoodsWizardSpecification, NothingChosenIsToldAndSendsNothing) {
    open();
    bloc->add(gce::ChangeMultiSpecification{true});
    // No wait is needed: with no dimensions chosen the event is answered by the toast alone,
    // before any request is made.
    bloc->add(gce::GenerateSpecificationSkus{});
    EXPECT_EQ(toastText(), QStringLiteral("No Specification information"));
    EXPECT_FALSE(state().isGeneratingSku);
    EXPECT_TRUE(bodiesTo(kGeneratePath).empty());
}

TEST_F(GoodsWizardSpecification, DeletingKeepsTheLastRowAndAsksAboutSavedSkus) {
    openGenerated();
    // A copy of the whole state, so that an unknown key is shown to change nothing at all, the
    // flags included.
    const auto before = state();
    bloc->add(gce::DeleteSpecificationSku{"no such row"});
    EXPECT_EQ(state(), before);
    bloc->add(gce::DeleteSpecificationSku{"3:12|5:51"});
    // These rows were generated but not saved, so the deletion takes effect at once and the
    // barcode row of the SKU goes with it.
    EXPECT_EQ(goodsKeysOf(state().specificationSkus), std::vector<std::string>{"3:11|5:51"});
    EXPECT_EQ(goodsKeysOf(state().inventoryForm->barcodeRows),
              std::vector<std::string>{"uom:30|sku:3:11|5:51"});
    // The impact names the key that was removed, not the one that stays.
    EXPECT_EQ(state().structureChangeImpact->affectedSkuKeys, std::vector<std::string>{"3:12|5:51"});
    // One row is left after the first deletion, and that row is refused locally, without a
    // request.
    bloc->add(gce::DeleteSpecificationSku{"3:11|5:51"});
    EXPECT_EQ(toastText(), QStringLiteral("The last product cannot be deleted"));
    EXPECT_EQ(state().specificationSkus.size(), 1u);
    EXPECT_EQ(relationRequests(), 0u);

    // From here on the SKUs are saved ones, and a deletion waits for the server's answer about
    // their id.
    open(514);
    core_module::showToast(QStringLiteral("-"));
    // This is the SKU that is in use. The request is awaited first and the toast second, because
    // the refusal can only follow the answer.
    bloc->add(gce::DeleteSpecificationSku{"3:12|5:51"});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return relationRequests() == 1; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        return toastText() == QStringLiteral("This SKU has related business data and cannot be changed.");
    }));
    EXPECT_EQ(state().specificationSkus.size(), 2u);
    // Two rows are left after the refusal, so the rule about the last row does not apply. This one
    // disappears once the check has been answered, hence the wait.
    bloc->add(gce::DeleteSpecificationSku{"3:11|5:51"});  // saved but not used
    ASSERT_TRUE(pavu_test::spinUntil([&] { return state().specificationSkus.size() == 1; }));
}

TEST_F(GoodsWizardSpecification, ACodeEditChangesEveryRowOfTheKeyAndTakesItsPricesAlong) {
    open(515);
    // The SKUs of this goods are keyed by their code instead of by attributes, so editing the code
    // changes the key itself.
    ASSERT_EQ(goodsKeysOf(state().specificationSkus), (std::vector<std::string>{"PLAIN-1", "SCENTED-1"}));
    // The price and the barcode are entered under the old key, to be found again under the new
    // one.
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:30|sku:PLAIN-1", "12"});
    bloc->add(gce::ChangeInventoryBarcode{"uom:30|sku:PLAIN-1", "6901"});
    bloc->add(gce::ChangeSpecificationSkuCode{"PLAIN-1", " PLAIN-2"});
    EXPECT_EQ(goodsKeysOf(state().specificationSkus), (std::vector<std::string>{" PLAIN-2", "SCENTED-1"}));
    // The key takes the code as typed, leading blank included, and the price row is renamed along
    // with the SKU.
    EXPECT_EQ(state().priceForm->rows[0]->rowKey, "uom:30|sku: PLAIN-2");
    EXPECT_EQ(state().priceForm->rows[0]->retailPrice, "12");
    EXPECT_EQ(state().inventoryForm->barcodeRows[0]->barcode, "6901");
    // a later rebuild finds them under the new key
    bloc->add(gce::ChangeMultiUnits{true});
    // Choosing a second unit rebuilds the price and barcode rows. Values still stored under
    // "PLAIN-1" would be lost here, because the rebuild looks them up by key.
    bloc->add(gce::ChangeUnitConversionUnit{0, [] {
                                                GoodsUnitData unit;
                                                unit.goodUnitId = 31;
                                                unit.name = "Dozen";
                                                return unit;
                                            }()});
    EXPECT_EQ(state().priceForm->rows[0]->retailPrice, "12");
    EXPECT_EQ(state().inventoryForm->barcodeRows[0]->barcode, "6901");
    // a saved or attribute-keyed row keeps its key
    bloc->add(gce::ChangeSpecificationSkuCode{"no such row", "x"});
    EXPECT_TRUE(state().isDirty);
}

TEST_F(GoodsWizardSpecification, ChoosingDimensionsKeepsPlacesAndKeepsChosenValuesOffered) {
    open();
    bloc->add(gce::ReplaceSpecificationDimensions{{kColor, kSize}});
    const GoodsSpecificationDimensionFormData pack{8, "Pack", {{81, "Single"}}};
    const GoodsSpecificationDimensionFormData newSize{5, "Size", {{51, "S"}, {59, "XS"}}};
    // Three things happen in one replacement: Pack is new and put first, Size gains XS, and Color
    // comes without values.
    bloc->add(gce::ReplaceSpecificationDimensions{{pack, newSize, {3, "Color", {}}}});
    // Color drops out because it has no values. Size keeps its place from the earlier choice and
    // Pack follows as the newcomer, although it was passed first.
    EXPECT_EQ(state().specificationDimensions, (GoodsDimensions{newSize, pack}));
    const auto& offered = state().availableSpecificationDimensions;
    const auto size = std::find_if(offered.begin(), offered.end(), [](const auto& d) { return d.id == 5; });
    ASSERT_NE(size, offered.end());
    // XS was chosen but was not among the offered values, so it is appended to them. Without that
    // the picker could not show it as ticked.
    EXPECT_EQ(size->values.back(), (GoodsSpecificationValueFormData{59, "XS"}));
    // Color is no longer chosen but can still be picked again.
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const auto& d) { return d.id == 3; }));
    bloc->add(gce::RemoveSpecificationDimension{8});
    EXPECT_EQ(state().specificationDimensions, GoodsDimensions{newSize});
    EXPECT_FALSE(state().structureChangeImpact->refreshSkus);
}

TEST_F(GoodsWizardSpecification, SwitchingOffMovesToPricesAndEmptiesAtOnceForANewGoods) {
    openGenerated();
    bloc->add(gce::ChangeSetPriceBySpecification{true});
    // Step and tab are first put on the specification, so that the move to the price step below is
    // visible in both.
    bloc->add(gce::ChangeStep{GoodsCreateEditStep::specification});
    bloc->add(gce::ChangeTab{GoodsCreateEditStep::specification});
    bloc->add(gce::ChangeMultiSpecification{false});
    EXPECT_FALSE(state().enableMultiSpecification);
    EXPECT_EQ(state().currentStep, GoodsCreateEditStep::price);
    EXPECT_EQ(state().currentTab, GoodsCreateEditStep::price);
    EXPECT_TRUE(state().specificationDimensions.empty());
    EXPECT_TRUE(state().specificationSkus.empty());
    EXPECT_FALSE(state().priceForm->setPriceBySpecification);
    // Without specifications the price row is keyed by the unit alone, with no SKU part.
    EXPECT_EQ(goodsKeysOf(state().priceForm->rows), std::vector<std::string>{"uom:30"});
    // Both generated SKUs count as affected, yet neither is saved, so no relation check is sent.
    EXPECT_EQ(state().structureChangeImpact->affectedSkuKeys.size(), 2u);
    EXPECT_EQ(relationRequests(), 0u);
}

TEST_F(GoodsWizardSpecification, SwitchingOffAGoodsWithUsedSavedSkusIsRefused) {
    open(514);
    core_module::showToast(QStringLiteral("-"));
    const auto before = state();
    bloc->add(gce::ChangeMultiSpecification{false});
    // Both conditions are needed: the request shows that the check was made, and the text shows
    // that its refusal has arrived.
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        return relationRequests() == 1 &&
               toastText() == QStringLiteral("This SKU has related business data and cannot be changed.");
    }));
    // Switching off would remove all rows, so both saved ids go out in one request, in row order.
    EXPECT_EQ(bodiesTo(kRelationPath).back().dump(), R"({"ids":[95141,95142]})");
    EXPECT_EQ(state(), before);  // the switch stays on
}

TEST_F(GoodsWizardSpecification, DimensionValuesComeFromTheServerAfterTheOwnOnesWhateverTheShape) {
    open();
    constexpr const char* kRecordPath = "/api/base/attribute/record";
    // The list mixes the accepted field names with entries to drop. 51 is already an own value; 52
    // and 53 are read through other names, 53 from a string id; 54 is disabled, 55 has a false
    // state, 0 is no usable id, 56 has no name, and the second 52 is a repeat.
    const char* list =
        R"([{"id":51,"name":"S"},{"attributeId":52,"valueName":"M"},{"id":"53","attributeName":"L"},
        {"id":54,"name":"XL","disabled":true},{"id":55,"name":"XXL","state":false},{"id":0,"name":"Zero"},
        {"id":56,"name":""},{"id":52,"name":"M"}])";
    // The same list is wrapped under four member names and finally sent as a bare array; each
    // shape has to give the same result.
    const std::string shapes[] = {
        std::string("{\"records\":") + list + "}", std::string("{\"list\":") + list + "}",
        std::string("{\"rows\":") + list + "}", std::string("{\"data\":") + list + "}", list};
    // XS is not in the server's list and has to stay. The result is the own values in their order,
    // then the new ones in the server's order: 51, 59, 52, 53.
    const GoodsSpecificationDimensionFormData own{5, "Size", {{51, "S"}, {59, "XS"}}};
    const GoodsSpecificationDimensionFormData expected{
        5, "Size", {{51, "S"}, {59, "XS"}, {52, "M"}, {53, "L"}}};
    for (const auto& info : shapes) {
        SCOPED_TRACE(info.substr(0, 12));
        server.clearFaults();
        server.addFault({.path = kRecordPath, .body = R"({"code":"1","message":"","info":)" + info + "}"});
        EXPECT_EQ(pavu_test::await(bloc->loadSpecificationDimensionValues(own)), expected);
    }
    EXPECT_EQ(bodiesTo(kRecordPath).back().dump(),
              R"({"page":1,"size":30,"name":[],"data":[],"state":true,"attributeGroupId":5})");
    // another shape lists nothing and is no error; a failure is told and changes nothing
    for (const char* info : {R"({"total":3})", R"("none")", "7"}) {
        SCOPED_TRACE(info);
        server.clearFaults();
        server.addFault(
            {.path = kRecordPath, .body = std::string(R"({"code":"1","message":"","info":)") + info + "}"});
        core_module::showToast(QStringLiteral("-"));
        EXPECT_EQ(pavu_test::await(bloc->loadSpecificationDimensionValues(own)), own);
        EXPECT_EQ(toastText(), QStringLiteral("-"));
    }
    server.clearFaults();
    failPath(kRecordPath);
    // On failure the caller gets back exactly the values it passed in, so the choice made so far
    // is not lost.
    EXPECT_EQ(pavu_test::await(bloc->loadSpecificationDimensionValues(own)), own);
    EXPECT_EQ(toastText(), QStringLiteral("The list is not available"));
}

TEST(GoodsWizardSpecificationRules, TheExpectedCountIsTheProductOfTheValueCounts) {
    const GoodsSpecificationDimensionFormData three{7, "Pack", {{71, "a"}, {72, "b"}, {73, "c"}}};
    const GoodsSpecificationDimensionFormData none{8, "Finish", {}};
    // No dimensions at all gives 0 and not the empty product 1, whereas a single dimension without
    // values gives 1.
    EXPECT_EQ(goodsExpectedSkuCount({}), 0);
    // Two colours times three packs is 6. A dimension without values must not turn the product
    // into 0.
    EXPECT_EQ(goodsExpectedSkuCount({kColor, three}), 6);
    EXPECT_EQ(goodsExpectedSkuCount({kColor, three, none}), 6);  // no values counts 1
    EXPECT_EQ(goodsExpectedSkuCount({none}), 1);
}

TEST(GoodsWizardSpecificationRules, ThePickersResultFollowsTheOfferedOrderAndTheTicks) {
    using Ticks = std::map<int64_t, std::vector<GoodsSpecificationValueFormData>>;
    // Ticks and copies are maps by dimension id and so carry no order of their own for the
    // dimensions; that order can only come from the offered list.
    const GoodsSpecificationDimensionFormData pack{8, "Pack", {{81, "Single"}}};
    const GoodsSpecificationDimensionFormData gone{9, "Finish", {{91, "Matte"}}};
    // The copy of Size has another name and one more value than the offered kSize, which makes it
    // visible which of the two the result is built from.
    const std::map<int64_t, GoodsSpecificationDimensionFormData> copies{
        {5, {5, "Size (loaded)", {{51, "S"}, {52, "M"}}}}};
    struct Case {
        const char* name;
        GoodsDimensions current;
        Ticks ticks;
        GoodsDimensions expected;
    };
    // In the first case 52 was ticked before 51 and the values stay in that order, while Color
    // still precedes Size as in the offered list. In the second, Color was chosen and has no
    // ticks, so it returns empty beside Pack, which lets the caller see that it was cleared.
    const Case cases[] = {
        {"ticks in ticking order, named as the sheet holds them",
         {},
         {{5, {{52, "M"}, {51, "S"}}}, {3, {{12, "Blue"}}}},
         {{3, "Color", {{12, "Blue"}}}, {5, "Size (loaded)", {{52, "M"}, {51, "S"}}}}},
        {"a chosen dimension unticked comes back empty",
         {kColor},
         {{8, {{81, "Single"}}}},
         {{3, "Color", {}}, pack}},
        {"a dimension chosen without values is not kept", {{3, "Color", {}}}, {}, {}},
        {"a chosen dimension no longer offered is left out",
         {gone},
         {{3, {{11, "Red"}}}},
         {{3, "Color", {{11, "Red"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GoodsCreateEditSpecificationSelectionHelper::pickerResult({kColor, kSize, pack}, copies,
                                                                            c.ticks, c.current),
                  c.expected);
    }
}

}  // namespace
}  // namespace erp_module::test
