// The goods wizard's initial load against tools/devserver: the order of its requests, the option
// lists, create and edit mode, failures and events handled while it runs; and the loaded goods
// turned into the forms, as a table over seed records.
#include "erp_module/test/goods_wizard_fixture.h"

#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_load.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"

#include <fstream>

namespace erp_module::test {
namespace {

namespace gce = goods_create_edit;

// The order is part of the contract: the first test below compares the arriving requests with this
// list by index, so moving an entry means the load itself changed its order.
const std::vector<std::string> kLoadPaths = {
    "/api/base/digitax/business/integration/getStatus",
    "/api/base/category/record",
    "/api/base/brand/listAll",
    "/api/base/unit/record",
    "/api/base/priceGrade/listAll",
    "/api/base/userDefinedConfig/getByModule",
    "/api/base/attributeGroup/listAll",
};
constexpr const char* kValuesPath = "/api/base/attribute/record";
constexpr const char* kNumberPath = "/api/system/numberRule/getNextNumberByModule";
constexpr const char* kGoodsPath = "/api/base/goods/crmAppGoodsInfoV3";

// Options compare by identity, so loaded lists can't be compared directly with expected ones.
// Turning them into id and name pairs makes the content and the order comparable.
std::vector<std::pair<int64_t, std::string>> pairs(const GoodsOptionList& options) {
    std::vector<std::pair<int64_t, std::string>> out;
    for (const auto& option : options) out.emplace_back(option->id, option->name);
    return out;
}

// Reads a seed record straight from the source tree, without the server. A missing or broken file
// makes parse throw, which fails the calling test instead of passing an empty record on.
nlohmann::ordered_json seedJson(const std::string& name) {
    std::ifstream in(pavu_test::sourceDir() / "tools/devserver/seed" / name);
    return nlohmann::ordered_json::parse(in);
}

using GoodsWizardLoad = GoodsWizardTest;

TEST_F(GoodsWizardLoad, TheLoadsComeOneAfterAnotherThenTheValuesTogetherThenTheNumber) {
    for (const auto& path : kLoadPaths) {
        devserver::Fault hold;
        hold.path = path;
        hold.hold = true;
        // One hold per path: once released, the same path would be answered normally if it were
        // asked again.
        hold.times = 1;
        server.addFault(hold);
    }
    // This hold has no count, because two requests to the same path must be caught at the same
    // time.
    devserver::Fault values;
    values.path = kValuesPath;
    values.hold = true;
    server.addFault(values);
    // The bloc is built directly because open() waits for the load to end, which can't happen
    // while the server is holding its requests.
    bloc = std::make_unique<GoodsCreateEditBloc>(std::nullopt);
    EXPECT_EQ(state().pageStatus, DataLoadingStatus::loading);
    for (std::size_t i = 0; i < kLoadPaths.size(); ++i) {
        SCOPED_TRACE(kLoadPaths[i]);
        // The two conditions work together: one held request shows that the load is waiting, and i
        // + 1 paths in total show that no other request slipped past unheld. At i = 2, for
        // example, three requests have arrived and only the brand list is open.
        ASSERT_TRUE(
            pavu_test::spinUntil([&] { return server.heldRequests() == 1 && paths().size() == i + 1; }));
        EXPECT_EQ(paths().back(), kLoadPaths[i]);  // nothing else runs beside the held one
        server.releaseHeld();
    }
    // the two groups without values ask together
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 2; }));
    // The hold is removed before the release, so that nothing arriving afterwards gets stuck and
    // keeps the load from ending.
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return state().pageStatus == DataLoadingStatus::success; }));
    EXPECT_EQ(paths().back(), kNumberPath);
    const auto valueBodies = bodiesTo(kValuesPath);
    ASSERT_EQ(valueBodies.size(), 2u);
    // Requests that run together may arrive in either order, so the group ids are compared as a
    // set.
    std::set<int64_t> groups;
    for (const auto& body : valueBodies) {
        EXPECT_EQ(body["size"], 30);
        groups.insert(body["attributeGroupId"].get<int64_t>());
    }
    EXPECT_EQ(groups, (std::set<int64_t>{5, 10}));
}

TEST_F(GoodsWizardLoad, CreateModeOffersTheUsableOptionsTheNextNumberAndTheFirstUnit) {
    open();
    const auto& s = state();
    EXPECT_EQ(s.pageStatus, DataLoadingStatus::success);
    EXPECT_FALSE(s.isDirty);
    EXPECT_TRUE(s.showEtims);
    // Asking the server after the load still gives the number the wizard shows, so offering a
    // number does not use it up.
    EXPECT_EQ(s.basicForm->productNumber, server.nextDocumentNumber("goods").value());
    ASSERT_TRUE(s.basicForm->unit);
    // Nobody chose a unit: this is the first entry of the unit list checked below, and it is also
    // the reason why the row "uom:30" exists at the end of the test.
    EXPECT_EQ(s.basicForm->unit->id, 30);
    EXPECT_EQ(pairs(s.categoryOptions),
              (std::vector<std::pair<int64_t, std::string>>{{21, "Flour"}, {22, "Cooking oil"}}));
    // The brand with id 0 is a real choice and stays in the list, so an id of 0 alone does not
    // mean that an option is missing.
    EXPECT_EQ(pairs(s.brandOptions), (std::vector<std::pair<int64_t, std::string>>{
                                         {6, "Keringet"}, {31, "Highland"}, {0, "House brand"}}));
    EXPECT_EQ(pairs(s.unitOptions),
              (std::vector<std::pair<int64_t, std::string>>{{30, "Piece"}, {31, "Dozen"}, {32, "Carton"}}));
    EXPECT_FALSE(s.priceLevelOptions.empty());
    ASSERT_EQ(s.customFields.size(), 2u);
    // Each custom field has its key from the start with an empty value, so later lookups with at()
    // do not throw.
    EXPECT_EQ(s.customFieldValueMap, (std::map<std::string, std::string>{{"hsCode", ""}, {"origin", ""}}));
    // Group 5 came without values and got its three from the separate value request. Group 10 was
    // asked about too, in the test above, but is not among the offered dimensions.
    const std::vector<GoodsSpecificationDimensionFormData> offered = {
        {3, "Color", {{11, "Red"}, {12, "Blue"}}},
        {5, "Size", {{51, "S"}, {52, "M"}, {53, "L"}}},
        {8, "Pack", {{81, "Single"}, {82, "Twin"}}},
    };
    EXPECT_EQ(s.availableSpecificationDimensions, offered);
    // the base unit's rows are there from the start
    EXPECT_EQ(goodsKeysOf(s.priceForm->rows), std::vector<std::string>{"uom:30"});
    EXPECT_EQ(goodsKeysOf(s.inventoryForm->barcodeRows), std::vector<std::string>{"uom:30"});
}

TEST_F(GoodsWizardLoad, ANewGoodsTakesTheCompanysDefaultSalesTax) {
    auto config = std::make_shared<RemoteConfigManager>();
    // The configuration has to be fetched before the wizard opens, since the load reads the
    // default tax from the registered manager.
    ASSERT_TRUE(pavu_test::await(config->refreshBusinessConfig()).isRight());
    core_module::DI::registerSingleton<RemoteConfigManager>(config);
    open();
    // Unregistered before the first fatal assertion, because a failing ASSERT returns at once and
    // would leave the manager registered for the tests that follow.
    core_module::DI::unregister<RemoteConfigManager>();
    ASSERT_TRUE(state().priceForm->saleTaxSelection);
    EXPECT_EQ(state().priceForm->saleTaxSelection->selectionId(), 7);
    EXPECT_EQ(state().priceForm->saleTaxRate, "16");
}

// No failure in this table stops the load: the page ends in success and only the data of the
// failed request is missing. The cases differ in whether the user is told about it.
TEST_F(GoodsWizardLoad, AFailedListIsEmptyAndOnlyFieldsAndTheEtimsStatusAreToasted) {
    struct Case {
        const char* path;
        bool toasted;
    };
    const Case cases[] = {
        {"/api/base/category/record", false},
        {"/api/base/brand/listAll", false},
        {"/api/base/attributeGroup/listAll", false},
        {"/api/base/userDefinedConfig/getByModule", true},
        {"/api/base/digitax/business/integration/getStatus", true},
        {kNumberPath, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Drops the fault of the previous case, so that one request fails per round and its effect
        // can't be mixed up with an earlier one.
        server.clearFaults();
        failPath(c.path);
        // A marker toast replaces whatever the previous round showed. Without it, a message left
        // over from a toasted case would count for the next silent one.
        core_module::showToast(QStringLiteral("-"));
        open();
        EXPECT_EQ(state().pageStatus, DataLoadingStatus::success);
        EXPECT_EQ(toastText() == QStringLiteral("The list is not available"), c.toasted);
        const std::string path = c.path;
        if (path == "/api/base/category/record") {
            EXPECT_TRUE(state().categoryOptions.empty());
        }
        if (path == "/api/base/brand/listAll") {
            EXPECT_TRUE(state().brandOptions.empty());
        }
        if (path == "/api/base/attributeGroup/listAll") {
            EXPECT_TRUE(state().availableSpecificationDimensions.empty());
        }
        if (path == "/api/base/userDefinedConfig/getByModule") {
            EXPECT_TRUE(state().customFields.empty());
        }
        if (path == "/api/base/digitax/business/integration/getStatus") {
            EXPECT_FALSE(state().showEtims);
        }
        if (path == kNumberPath) {
            // With no number from the server the field stays empty and the user can still type
            // one.
            EXPECT_EQ(state().basicForm->productNumber, "");
        }
        // The next open() destroys this bloc by assigning a new one over it, so it is closed
        // first.
        bloc->close();
    }
}

TEST_F(GoodsWizardLoad, AFailedGoodsReadEndsInFailureAndTheRetryKeepsTheStepAndTab) {
    // Without a status the refusal arrives as HTTP 200 with an error code in the body, so the load
    // has to look at the body to notice the failure.
    failPath(kGoodsPath);
    open(514);
    EXPECT_EQ(state().pageStatus, DataLoadingStatus::failure);
    EXPECT_EQ(toastText(), QStringLiteral("The list is not available"));
    bloc->add(gce::ChangeStep{GoodsCreateEditStep::price});
    bloc->add(gce::ChangeTab{GoodsCreateEditStep::inventory});
    server.clearFaults();
    // The retry is the same event as the first load. It runs on after add() returns, hence the
    // wait, and it must refill the forms without resetting the step and tab chosen meanwhile.
    bloc->add(gce::Initial{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return state().pageStatus == DataLoadingStatus::success; }));
    EXPECT_EQ(state().currentStep, GoodsCreateEditStep::price);
    EXPECT_EQ(state().currentTab, GoodsCreateEditStep::inventory);
    EXPECT_EQ(state().basicForm->productName, "Fruit Juice 1L");
}

TEST_F(GoodsWizardLoad, AnUnreadableGoodsEndsInFailureWithoutEndingTheWindow) {
    // The request itself succeeds here and the reading of its content fails. That error has to be
    // caught inside the load and turned into the failure status.
    open(504);  // "info" is a text
    EXPECT_EQ(state().pageStatus, DataLoadingStatus::failure);
}

TEST_F(GoodsWizardLoad, EventsHandledWhileLoadingKeepWhatTheLoadDoesNotReplace) {
    devserver::Fault hold;
    hold.path = "/api/base/category/record";
    hold.hold = true;
    server.addFault(hold);
    bloc = std::make_unique<GoodsCreateEditBloc>(std::nullopt);
    // The load now stands at its second request, so the two edits below fall between its start and
    // its end.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    bloc->add(gce::ChangeProductName{"Typed meanwhile"});
    bloc->add(gce::ChangeMarkAsGift{true});
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return state().pageStatus == DataLoadingStatus::success; }));
    // The load must write the number into the form as it is at that moment. Using a form
    // remembered from before the request would bring the number but lose the typed name.
    EXPECT_EQ(state().basicForm->productName, "Typed meanwhile");
    EXPECT_EQ(state().basicForm->productNumber, server.nextDocumentNumber("goods").value());
    EXPECT_TRUE(state().markAsGift);
}

TEST_F(GoodsWizardLoad, EditModeFillsEveryFormFromTheGoodsAndHandsItsImagesToThePicker) {
    open(514);
    const auto& s = state();
    ASSERT_EQ(s.pageStatus, DataLoadingStatus::success);
    EXPECT_FALSE(s.isDirty);
    EXPECT_EQ(s.basicForm->productName, "Fruit Juice 1L");
    EXPECT_EQ(s.basicForm->description, "Chilled");
    EXPECT_EQ(s.basicForm->category->name, "Beverages");  // not offered: made once from the goods
    // Compared by identity: the goods' brand is the very object in the list. This needs the brand
    // list to be loaded before the goods are mapped.
    EXPECT_EQ(s.basicForm->brand, s.brandOptions[1]);     // offered: the listed option itself
    EXPECT_TRUE(s.enableMultiUnits && s.enableMultiSpecification && s.hiddenForm->relateDocument);
    EXPECT_EQ(s.unitConversions[0]->unit->name, "Dozen");  // named by the unit list
    EXPECT_EQ(s.unitConversions[0]->quantity, "12");
    EXPECT_EQ(s.unitConversions[1]->quantity, "2.5");
    EXPECT_TRUE(s.unitConversions[2]->isEmpty());
    EXPECT_EQ(goodsKeysOf(s.specificationSkus), (std::vector<std::string>{"3:11|5:51", "3:12|5:51"}));
    // The chosen dimensions come from the SKUs, not from the offered groups: both SKUs use Size
    // 51, so Size lists only "S" although the group offers three values.
    EXPECT_EQ(s.specificationDimensions,
              (std::vector<GoodsSpecificationDimensionFormData>{{3, "Color", {{11, "Red"}, {12, "Blue"}}},
                                                                {5, "Size", {{51, "S"}}}}));
    // Three units times two SKUs give six rows, with the units in the outer loop. Index 1 is
    // therefore the second SKU of the base unit, which the price checks below rely on.
    EXPECT_EQ(
        goodsKeysOf(s.priceForm->rows),
        (std::vector<std::string>{"uom:30|sku:3:11|5:51", "uom:30|sku:3:12|5:51", "uom:31|sku:3:11|5:51",
                                  "uom:31|sku:3:12|5:51", "uom:32|sku:3:11|5:51", "uom:32|sku:3:12|5:51"}));
    EXPECT_EQ(s.priceForm->rows[0]->retailPrice, "120");  // the first entry of a key wins
    EXPECT_EQ(s.priceForm->rows[1]->wholesalePrice, "96");
    EXPECT_EQ(s.priceForm->rows[0]->levelPrices.at(2), "100.5");
    EXPECT_EQ(s.priceForm->rows[0]->levelPrices.at(1), "110");
    EXPECT_EQ(s.priceForm->retailPrice, "120");
    // The row's barcode and the SKU's own barcode are separate values and differ in this record,
    // as the SKU check two lines below shows.
    EXPECT_EQ(s.inventoryForm->barcodeRows[0]->barcode, "6161100005141");  // the last entry of a key wins
    EXPECT_EQ(s.inventoryForm->shelfLifeDays, "180");
    EXPECT_EQ(s.specificationSkus[0]->barcode, "6161100005140");
    EXPECT_EQ(s.etimsForm->productType, "rawMaterials");
    EXPECT_EQ(s.etimsForm->quantityUnit, (GoodsEtimsOptionData{0, "U"}));
    EXPECT_EQ(s.etimsForm->itemClassificationCode->id, 5020);
    EXPECT_EQ(s.etimsForm->originCountry->name, "Kenya");
    EXPECT_EQ(s.customFieldValueMap.at("origin"), "Kenya");
    // The raw record is kept beside the forms, so a value that none of them shows, such as
    // supplierCode, is still at hand.
    EXPECT_EQ(s.hiddenForm->rawGoods.json()["form"]["supplierCode"], "SUP-9");
    EXPECT_EQ(s.hiddenForm->mainImg, "http://127.0.0.1/goods/514-a.png");
    EXPECT_EQ(bloc->imagePickerController()->urls().size(), 2u);
    const auto sent = paths();
    // The goods are read last, when the option lists they are matched against are there. Edit mode
    // also skips the number request, because the goods bring their own number.
    EXPECT_EQ(sent.back(), kGoodsPath);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string(kNumberPath)), 0);
}

TEST(GoodsWizardLoadedGoods, TheMappingOfSeedRecords) {
    struct Case {
        const char* name;
        nlohmann::ordered_json record;
        bool multiSpecification;
        std::vector<std::string> priceKeys;
        std::vector<std::string> barcodeKeys;
    };
    // The type says several specifications, but the only SKU has an empty attributeValue, so the
    // goods count as single. The price entry's unit 0 falls back to the goods' unit 7, and both
    // keys become plain "uom:7".
    auto singleWithType = nlohmann::ordered_json::parse(R"({"form": {"goodUnitId": 7, "goodUnitName": "Pcs",
        "attributeType": 1, "attributePrice": true}, "skuData": [{"skuId": 9, "attributeValue": "",
        "attributeList": [{"id": 11, "name": "Red", "attributeGroupId": 3}]}],
        "priceData": [{"skuId": 9, "goodUnitId": 0, "retailPrice": "5"}], "barcodeData": [{"skuId": 9, "barcode": "1"}]})");
    // attributePrice false gives one price row per unit, "uom:7", while barcodes still go by SKU.
    // The key lists the attributes as group:value, hence 3:11 and 5:20.
    auto unitPrices = nlohmann::ordered_json::parse(R"({"form": {"goodUnitId": 7, "attributeType": 1,
        "attributePrice": false}, "skuData": [{"skuId": 9, "attributeValue": "Red",
        "attributeList": [{"id": 11, "name": "Red", "attributeGroupId": 3}, {"id": 20, "name": "S", "attributeGroupId": 5}]}],
        "priceData": [{"skuId": 9, "goodUnitId": 7}], "barcodeData": [{"skuId": 9, "goodUnitId": 7, "barcode": "1"}]})");
    // Without attributes the SKU is identified by its saved id, giving "sku:9087" and, inside the
    // row key, "uom:7|sku:sku:9087". The second entry names unit 0 and falls back to unit 7.
    auto noAttributes = nlohmann::ordered_json::parse(R"({"form": {"goodUnitId": 7, "attributeType": 1,
        "attributePrice": true}, "skuData": [{"skuId": 9087, "attributeValue": "Plain", "attributeList": []}],
        "priceData": [{"skuId": 9087, "goodUnitId": 7}, {"skuId": 1, "goodUnitId": 0}]})");
    // Wrongly typed values are part of this case: a text as attributeType and as skuData must read
    // as absent and not throw. With no unit to build a key from, no rows are made.
    auto withoutUnit =
        nlohmann::ordered_json::parse(R"({"form": {"attributeType": "x"}, "priceData": [{"goodUnitId": 0}],
        "barcodeData": [{"barcode": "42"}], "skuData": "none"})");
    const Case cases[] = {
        {"seed 511", seedJson("crm_app_goods_info_v3_511.json"), false, {"uom:40"}, {"uom:40"}},
        {"a type without specification texts is single", singleWithType, false, {"uom:7"}, {"uom:7"}},
        {"per-unit prices, per-SKU barcodes", unitPrices, true, {"uom:7"}, {"uom:7|sku:3:11|5:20"}},
        // the second entry's SKU is unknown: a row of the goods' unit only
        {"a SKU without attributes", noAttributes, true, {"uom:7|sku:sku:9087", "uom:7"}, {}},
        {"no unit anywhere", withoutUnit, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto goods = GoodsInfoV3Entity::fromJson(c.record);
        const GoodsOptionList none;
        const std::vector<CustomFieldEntity> noFields;
        const auto data = goodsInitialDataFromInfo(goods, {none, none, none, noFields});
        EXPECT_EQ(data.enableMultiSpecification, c.multiSpecification);
        EXPECT_EQ(goodsKeysOf(data.priceForm->rows), c.priceKeys);
        EXPECT_EQ(goodsKeysOf(data.inventoryForm->barcodeRows), c.barcodeKeys);
        // Three positions exist whatever the record holds, which the handlers rely on when they
        // index into this list.
        EXPECT_EQ(data.unitConversions.size(), 3u);
    }
    const auto withoutUnit2 =
        goodsInitialDataFromInfo(GoodsInfoV3Entity::fromJson(withoutUnit),
                                 {GoodsOptionList{}, GoodsOptionList{}, GoodsOptionList{}, {}});
    EXPECT_EQ(withoutUnit2.inventoryForm->barcode, "42");  // no row: the first entry's barcode
    EXPECT_FALSE(withoutUnit2.basicForm->unit);
}

TEST(GoodsWizardLoadedGoods, EtimsProductTypesAndOptionsReadFromObjectsOrPlainTexts) {
    struct Case {
        nlohmann::ordered_json detail;
        const char* productType;
    };
    const Case cases[] = {
        {{{"etimsProductType", "1"}}, "rawMaterials"},
        {{{"etimsProductType", "RAW"}}, "rawMaterials"},
        {{{"etimsProductType", " rawMaterials "}}, "rawMaterials"},
        {{{"etimsProductType", 1}}, "rawMaterials"},
        {{{"etimsProductType", "2"}}, "finishedProducts"},
        {{{"etimsProductType", ""}}, "finishedProducts"},
        {{{"etimsProductType", "finished"}}, "finishedProducts"},
    };
    // The value 1 is accepted as number or text, and the word forms are matched after trimming.
    // Anything not recognised as raw material, the empty text included, gives finishedProducts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail.dump());
        EXPECT_EQ(goodsEtimsFormFromInfo({{"etimsDetail", c.detail}})->productType, c.productType);
    }
    // Each option is read from another shape: an object with a code and a name, a plain text that
    // gets trimmed, an object with neither a usable id nor a code, and an empty text. The last two
    // give no option at all.
    const auto form = goodsEtimsFormFromInfo(nlohmann::ordered_json::parse(R"({"etimsDetail": {
        "originCountryData": {"countryCode": "KE", "countryNameEn": "Kenya"}, "packagingUnit": " BX ",
        "quantityUnitData": {"id": "x"}, "itemClassificationCode": ""}})"));
    EXPECT_EQ(form->originCountry, (GoodsEtimsOptionData{0, "KE"}));
    // The name needs its own check because the comparison above ignores it.
    EXPECT_EQ(form->originCountry->name, "Kenya");
    EXPECT_EQ(form->packagingUnit, (GoodsEtimsOptionData{0, "BX"}));
    EXPECT_FALSE(form->quantityUnit);
    EXPECT_FALSE(form->itemClassificationCode);
    EXPECT_EQ(goodsEtimsFormFromInfo({{"etimsDetail", "text"}})->productType, "finishedProducts");
}

TEST(GoodsWizardLoadedGoods, AnOptionIsFoundByIdOrNameElseMadeOnce) {
    const GoodsOptionList options = {makeImmutable<GoodsCreateEditOptionData>(5, "Drinks"),
                                     makeImmutable<GoodsCreateEditOptionData>(6, "Food")};
    // Comparing with the list entry checks that the listed object itself is returned and not an
    // equal copy. Id 6 is found although the name is empty.
    EXPECT_EQ(findOrCreateOptionData(6, "", options), options[1]);
    EXPECT_EQ(findOrCreateOptionData(0, "Drinks", options), options[0]);
    // No option has the id 9, so the name decides and the result carries id 6, not the id asked
    // for.
    EXPECT_EQ(findOrCreateOptionData(9, "Food", options), options[1]);  // the name matches
    const auto made = findOrCreateOptionData(9, "Spirits", options);
    EXPECT_EQ(made->id, 9);
    EXPECT_EQ(made->name, "Spirits");
    // Neither an id nor a name leaves nothing to search for or to make, so the result is null and
    // callers have to allow for that.
    EXPECT_FALSE(findOrCreateOptionData(0, "", options));
}

}  // namespace
}  // namespace erp_module::test
