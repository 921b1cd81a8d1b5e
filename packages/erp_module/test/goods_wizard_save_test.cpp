// The goods wizard's save: the bodies tools/devserver receives (compared as parsed JSON in their
// key order), the result, and the step checks as one table of states and their first message.
#include "erp_module/test/erp_request_id_check.h"
#include "erp_module/test/goods_wizard_fixture.h"

#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_checks.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_save.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "tests/support/await_task.h"

namespace erp_module::test {
namespace {

namespace gce = goods_create_edit;
using nlohmann::ordered_json;

// Faults and recorded bodies are both matched by this path, so one constant keeps them on the same
// endpoint. It carries the /api prefix, which the ApiService read further down leaves off.
constexpr const char* kSavePath = "/api/base/goods/save";

// Fills in just the id and the name. The id matters most, since the price and barcode events name
// their rows by it: unit 7 gives the row key "uom:7".
GoodsUnitData saveUnitOf(int64_t id, std::string name) {
    GoodsUnitData unit;
    unit.goodUnitId = id;
    unit.name = std::move(name);
    return unit;
}

class GoodsWizardSave : public GoodsWizardTest {
protected:
    // Blocks until the save has finished, so the result, the toast and the received bodies can be
    // checked on the next line. With no images a new goods sends no mainImg and a loaded one sends
    // the image it came with.
    GoodsCreateEditSaveResult save(std::vector<std::string> images = {}) {
        return pavu_test::await(bloc->save(std::move(images)));
    }
    // Call it after at least one save has reached the server, since back() on an empty list is
    // undefined. It returns a copy, so a test keeps the body in a local before taking references
    // such as form or price out of it.
    ordered_json lastBody() const { return bodiesTo(kSavePath).back(); }
    // A new single goods: unit 7, a number typed with blanks, barcode 6901, no brand, shelf life off.
    void openNewSingle() {
        // Opening without an id starts a new goods, whose base unit is the seed's first one. The
        // unit is therefore changed before the barcode and prices are typed, because those events
        // address the row "uom:7".
        open();
        bloc->add(gce::ChangeProductName{" Green tea "});
        bloc->add(gce::ChangeProductNumber{"  G-7 "});
        bloc->add(gce::ChangeUnit{saveUnitOf(7, "pcs")});
        bloc->add(gce::ChangeInventoryBarcode{"uom:7", "6901"});
        bloc->add(gce::ChangePriceRowRetailPrice{"uom:7", "16"});
        bloc->add(gce::ChangePriceRowWholesalePrice{"uom:7", "12.5"});
    }
};

// Covers the whole body of a new goods. An optional value can be left out as a key, sent as null,
// or sent as 0 or empty text, and the checks below tell these forms apart.
TEST_F(GoodsWizardSave, ANewSingleGoodsSendsTrimmedTextsOneSkuAndNoAbsentKeys) {
    openNewSingle();
    const auto result = save();
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.goodsId, 9001);  // the stand-in's first new id
    EXPECT_EQ(toastText(), QStringLiteral("Save Success"));
    const auto body = lastBody();
    const auto& form = body["form"];
    // Uses contains() because reading a missing key with [] on a const json object is undefined.
    // The check is stricter than a null check: a key sent as null would fail here, although
    // skuData further down does send nulls.
    for (const char* absent :
         {"id", "goodsId", "brandId", "brandName", "expirationDate", "warningDays", "attributeData",
          "mainImg", "originalMainImg", "buyPrice", "saleTaxSelectionType"})
        EXPECT_FALSE(form.contains(absent)) << absent;
    EXPECT_EQ(form["name"], "Green tea");
    EXPECT_EQ(form["number"], "G-7");
    EXPECT_EQ(form["attributeType"], 0);
    // Numbers are compared as dumped text because json equality takes 0 and 0.0 as equal, so a
    // change between an integer and a floating-point number would go unnoticed with ==.
    EXPECT_EQ(form["sellPrice"].dump(), "12.5");
    EXPECT_EQ(form["saleTaxRate"].dump(), "0.0");  // decimal-or-0 always as a floating-point number
    EXPECT_EQ(
        form["stockAlertConfig"].dump(),
        R"({"type":1,"multiWarehouseAlter":0,"multiVariantAlter":0,"state":false,"configInfoList":[]})");
    // Parsing the expected text and dumping it again removes its line breaks and blanks but keeps
    // its key order, as ordered_json holds keys in the order they were read. The result is a
    // single text to compare.
    EXPECT_EQ(body["skuData"].dump(),
              ordered_json::parse(R"([{"skuCode": "G-7", "skuId": null, "barcode": "6901",
        "attributeValue": "", "attributeList": null, "etimsPushStatus": 1, "etimsItemCode": null,
        "etimsFailRemark": null, "salesChannel": null}])")
                  .dump());
    const auto& price = body["priceData"][0];
    EXPECT_EQ(price["retailPrice"].dump(), "16");  // a whole number as an integer
    // No purchase price was typed. The price row still sends 0 for it, while the form above leaves
    // buyPrice out altogether, so the two places follow different rules for the same empty input.
    EXPECT_EQ(price["buyPrice"].dump(), "0");
    EXPECT_EQ(price["barcode"], "6901");
    EXPECT_EQ(price["skuCode"], "G-7");
    EXPECT_EQ(body["etimsDetail"]["etimsProductType"], "2");  // present with the eTIMS step hidden or not
    // Collects the top-level keys in the order they were sent. Comparing the whole list makes a
    // missing, additional or moved key fail, which single lookups would not show.
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"form", "priceData", "skuData", "barcodeData", "stockAlertConfig",
                                        "customFields", "etimsDetail", "requestId"}));
    EXPECT_TRUE(isRequestIdText(body["requestId"].get<std::string>()));  // a new goods carries its id
}

TEST_F(GoodsWizardSave, WithoutAUnitThereIsNoSku) {
    open();
    // Calls the payload builder directly on the state, so no request is sent and no answer is
    // involved.
    auto next = goodsBuildSavePayload(state(), {});
    // the seed's first unit is the base unit of a new goods
    EXPECT_EQ(next["skuData"].size(), 1u);
    // This state has not been through open(), so no base unit was filled in from the seed. The
    // builder must answer an empty list then, not one SKU without a unit.
    auto bare = GoodsCreateEditState::initial(std::nullopt);
    EXPECT_TRUE(goodsBuildSavePayload(bare, {})["skuData"].empty());
}

// Loads a stored goods and saves it with nothing changed but the image. Whatever else differs from
// the record would be data lost by editing, including keys that have no field in the wizard.
TEST_F(GoodsWizardSave, AnEditedGoodsSendsBackWhatItLoadedAndWhatTheWizardNeverShows) {
    open(514);
    // The image passed to save() takes the place of the loaded one, which the mainImg check below
    // confirms.
    save({"http://127.0.0.1/goods/new.png"});
    const auto body = lastBody();
    const auto& form = body["form"];
    EXPECT_EQ(form["id"], 514);
    EXPECT_EQ(form["goodsId"], 514);
    EXPECT_EQ(form["supplierCode"], "SUP-9");  // unknown to the wizard, unchanged
    EXPECT_EQ(form["mainImg"], "http://127.0.0.1/goods/new.png");
    EXPECT_EQ(form["attributeValue"], ordered_json::parse(R"(["Red", "Blue", "S"])"));
    EXPECT_EQ(form["customFields"]["legacy"], "kept");
    EXPECT_EQ(form["customFields"]["origin"], "Kenya");
    EXPECT_EQ(form["stockAlertConfig"]["minStock"], 10);
    EXPECT_EQ(body["stockData"], ordered_json::array());  // a key of the record the wizard does not make
    const auto& price = body["priceData"][0];
    EXPECT_EQ(price["skuId"], 95141);
    // Cost and channel price go back as the texts they were loaded as. Turning "78.5" into the
    // number 78.5 would change the record's type, and this comparison would fail.
    EXPECT_EQ(price["cost"], "78.5");
    EXPECT_EQ(price["channelPrice"], "95");
    EXPECT_EQ(price["salesChannel"], ordered_json::parse("[1, 2]"));
    // Checks the level price as text, so the order id, name, price and the value 100.5 are fixed
    // together.
    EXPECT_EQ(price["levePriceData"][1].dump(), R"({"id":2,"name":"Wholesale","price":100.5})");
    const auto& sku = body["skuData"][0];
    EXPECT_EQ(sku["etimsItemCode"], "KE1NTXU0000001");
    EXPECT_EQ(sku["etimsPushStatus"], 2);
    EXPECT_EQ(body["skuData"][1]["etimsFailRemark"], "Rejected: classification");
    EXPECT_EQ(body["barcodeData"][0]["etimsPushStatus"], 2);
    EXPECT_EQ(body["barcodeData"][0]["barcode"], "6161100005141");
    // a new price row (the carton had none) sends the wizard's own values
    const auto carton = std::find_if(body["priceData"].begin(), body["priceData"].end(),
                                     [](const auto& entry) { return entry["goodUnitId"] == 32; });
    // The row is looked up by its unit id, so its position does not matter. The assertion has to
    // stop the test when nothing was found, because the iterator is dereferenced next. Its cost is
    // null, unlike the loaded row above, which sends its own "78.5".
    ASSERT_NE(carton, body["priceData"].end());
    EXPECT_TRUE((*carton)["cost"].is_null());
    // The two unit codes and the country code each appear twice, once as a plain code and once
    // inside their data object, and both must agree: "BX" with "BX", "U" with "U", "KE" with "KE".
    EXPECT_EQ(body["etimsDetail"].dump(),
              ordered_json::parse(R"({"etimsProductType": "1", "packagingUnitData":
        {"code": "BX", "codeName": "Box", "codeDescription": "Box of items"}, "quantityUnit": "U",
        "originCountryData": {"countryCode": "KE", "countryNameEn": "Kenya", "countryNameCn": ""},
        "itemClassificationData": {"id": 5020, "itemClsCd": "50202300", "itemClsNm": "Juices", "itemClsNmDescription": ""},
        "packagingUnit": "BX", "quantityUnitData": {"code": "U", "codeName": "", "codeDescription": ""},
        "originCountry": "KE", "itemClassificationCode": "50202300"})")
                  .dump());
    // the stand-in keeps it: the next read answers the saved goods
    bloc->close();
    // Reads the goods again after the first bloc was closed, so the values come from the server
    // and not from the old state. Neither the name nor the retail price was touched in this test,
    // which shows that the save did not wipe them.
    open(514);
    EXPECT_EQ(state().basicForm->productName, "Fruit Juice 1L");
    EXPECT_EQ(state().priceForm->rows[0]->retailPrice, "120");
}

// Goods 514 is loaded with level prices and then both switches are turned off. The body must carry
// empty arrays, so that the keys stay present and the stored values are not sent back.
TEST_F(GoodsWizardSave, SwitchesOffSendEmptyLevelsAndUnits) {
    open(514);
    bloc->add(gce::ChangeSetPriceByLevel{false});
    bloc->add(gce::ChangeMultiUnits{false});
    // The state is read straight after the two events, with no wait, so both switches must already
    // have taken effect when add() returns.
    const auto body = goodsBuildSavePayload(state(), {});
    EXPECT_EQ(body["form"]["unitType"], 0);
    EXPECT_EQ(body["form"]["multiUnitData"], ordered_json::array());
    for (const auto& price : body["priceData"]) EXPECT_EQ(price["levePriceData"], ordered_json::array());
    EXPECT_EQ(body["form"]["mainImg"], "http://127.0.0.1/goods/514-a.png");  // no images: the loaded one
}

TEST_F(GoodsWizardSave, NewSkusSendNullIdsAndTheirFirstNonBlankBarcode) {
    open();
    bloc->add(gce::ChangeMultiSpecification{true});
    // One dimension with id 3 and two values, 11 and 12, which gives two SKUs. Their row keys are
    // built from these ids: "uom:30|sku:3:11" is unit 30 with value 11 of dimension 3.
    bloc->add(gce::ReplaceSpecificationDimensions{{{3, "Color", {{11, "Red"}, {12, "Blue"}}}}});
    bloc->add(gce::GenerateSpecificationSkus{});
    // Generation finishes later than the event that starts it, so the test waits for both SKUs and
    // for the busy flag to clear. Typing a barcode earlier could address a row that does not exist
    // yet.
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return state().specificationSkus.size() == 2 && !state().isGeneratingSku; }));
    bloc->add(gce::ChangeInventoryBarcode{"uom:30|sku:3:11", " 222 "});
    const auto body = goodsBuildSavePayload(state(), {});
    EXPECT_EQ(body["skuData"][0]["barcode"], "222");
    // The second SKU got no barcode. It sends an empty text and not null, unlike its skuId below.
    EXPECT_EQ(body["skuData"][1]["barcode"], "");
    // The server has not numbered these SKUs yet, so the three lists must all say null. An id in
    // one of them would point at a SKU that does not exist.
    for (const char* list : {"skuData", "priceData", "barcodeData"})
        for (const auto& entry : body[list]) EXPECT_TRUE(entry["skuId"].is_null()) << list;
    EXPECT_EQ(body["form"]["attributeData"][0]["attributeList"].size(), 2u);
}

TEST_F(GoodsWizardSave, ACodeKeyedSkuKeepsItsPricesInTheBodyAfterItsCodeIsEdited) {
    open(515);
    // This SKU's row key holds its code instead of dimension and value ids. The price is typed
    // under PLAIN-1 first and the code changed afterwards, so the stored price has to follow to
    // the new key or the body would lose it.
    bloc->add(gce::ChangePriceRowRetailPrice{"uom:30|sku:PLAIN-1", "12"});
    bloc->add(gce::ChangeSpecificationSkuCode{"PLAIN-1", "PLAIN-2"});
    const auto body = goodsBuildSavePayload(state(), {});
    EXPECT_EQ(body["priceData"][0]["skuCode"], "PLAIN-2");
    EXPECT_EQ(body["priceData"][0]["retailPrice"], 12);
}

// Runs different server answers through the same open goods. With 514 already known, an answer
// with no id or with a text still has to end in success with 514.
TEST_F(GoodsWizardSave, TheResultFollowsTheAnswerAndTheStateNeverChanges) {
    struct Case {
        const char* name;
        const char* productName;
        // Zero means no fault is set and the server answers normally, in which case the product
        // name decides which answer comes back. Any other value is sent as the HTTP status.
        int status;
        bool success;
        int64_t goodsId;
        QString toast;
    };
    const Case cases[] = {
        {"an id", "Tea", 0, true, 514, QStringLiteral("Save Success")},
        {"no id", "NO-ID tea", 0, true, 514, QStringLiteral("Save Success")},
        {"a text", "TEXT-ID tea", 0, true, 514, QStringLiteral("Save Success")},
        {"refused", "REFUSE tea", 0, false, 0, QStringLiteral("The goods number already exists")},
        {"HTTP failure", "Tea", 500, false, 0, QString()},
    };
    open(514);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults stay on the server from one case to the next, so they are cleared first.
        // Otherwise a status set for one case would also decide the ones after it.
        server.clearFaults();
        if (c.status) {
            devserver::Fault fault;
            fault.path = kSavePath;
            fault.status = c.status;
            server.addFault(fault);
        }
        bloc->add(gce::ChangeProductName{c.productName});
        // Copied after the name was changed, so a difference found later can only come from the
        // save itself.
        const auto before = state();
        // A placeholder toast replaces the text of the previous case. Without it an old "Save
        // Success" could satisfy the next case even if that save showed nothing.
        core_module::showToast(QStringLiteral("-"));
        const auto result = save();
        EXPECT_EQ(result.success, c.success);
        if (c.success) {
            // Compared for successful saves alone, so the 0 in the two failing cases is not
            // checked.
            EXPECT_EQ(result.goodsId, c.goodsId);
        }
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(toastText(), c.toast);
        }
        // The HTTP failure case names no exact text. It still has to show some message, which
        // replacing the placeholder proves.
        EXPECT_NE(toastText(), QStringLiteral("-"));
        EXPECT_EQ(state(), before);
    }
}

// The server stores the goods but the client never hears of it. Saving again must neither make a
// second goods nor lose the name typed in between.
TEST_F(GoodsWizardSave, ANewGoodsChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    openNewSingle();
    // The fault applies once: the server handles the request fully and then drops the reply. The
    // next request is answered normally.
    server.addFault({.path = kSavePath, .dropAfterAnswer = true, .times = 1});
    EXPECT_FALSE(save().success);  // booked as 9001, its answer lost

    bloc->add(gce::ChangeProductName{"Black tea"});
    // One call sends two requests here. The first repeats the old body and learns the id 9001 from
    // its answer; the second sends the new name as an edit of 9001.
    const auto result = save();
    ASSERT_TRUE(result.success);
    EXPECT_EQ(result.goodsId, 9001);
    const auto bodies = bodiesTo(kSavePath);
    ASSERT_EQ(bodies.size(), 3u);  // the create, the create again as it went, the edit
    // Equality covers the requestId too. Sending the same id with the same content is what lets
    // the server answer with the goods it already has instead of making another.
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[2]["form"]["id"], 9001);
    EXPECT_EQ(bodies[2]["form"]["name"], "Black tea");
    // An edit names its goods by id and needs no requestId, unlike the create before it.
    EXPECT_FALSE(bodies[2].contains("requestId"));
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto reading = api->get<ordered_json>("/base/goods/crmAppGoodsInfoV3");
    reading.query(ordered_json{{"goodsId", 9001}});
    const auto kept = pavu_test::await(reading.execute());
    // Both halves are needed: the answer must be a result and not an error, and the pointer inside
    // must not be null, since it is dereferenced on the next line.
    ASSERT_TRUE(kept.isRight() && kept.right());
    EXPECT_EQ((*kept.right())["form"]["name"], "Black tea");

    // one goods made: the next new one takes the id after it
    openNewSingle();
    // Had the repeated create used up an id of its own, this goods would get 9003.
    EXPECT_EQ(save().goodsId, 9002);
}

TEST_F(GoodsWizardSave, AnEventAddedAfterSaveDoesNotReachItsBody) {
    openNewSingle();
    devserver::Fault hold;
    hold.path = kSavePath;
    // The server keeps the request open until releaseHeld(), which leaves the save unfinished
    // while the test goes on.
    hold.hold = true;
    server.addFault(hold);
    // Deliberately not awaited, so that the name change below is added while the save is still
    // running. The body must hold the state as it was when save() was called.
    auto saving = bloc->save({});
    bloc->add(gce::ChangeProductName{"Changed later"});
    // Waits until the request has arrived and is held. Releasing before that would free nothing,
    // and the await below could then block on the held request.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    server.releaseHeld();
    const auto result = pavu_test::await(std::move(saving));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(lastBody()["form"]["name"], "Green tea");
}

// Holds the four conversions side by side for the same text. They differ in the number type they
// give and in what unreadable text becomes: 0, 0.0 or null.
TEST(GoodsWizardSaveNumbers, TheFourConversions) {
    struct Case {
        const char* text;
        int64_t integer;
        const char* decimal;
        const char* number;
        const char* numberOrAbsent;
    };
    // The integer column takes whole-number texts alone, so "1.5e2" gives 0 there although its
    // value is 150. Twenty nines do not fit into 64 bits: the integer is 0, while the other
    // columns fall back to floating point and give 1e+20. Trailing characters, a second sign or an
    // inner blank make the whole text unreadable; no leading part such as the 3.25 of "3.25x" is
    // used.
    const Case cases[] = {
        {"16", 16, "16.0", "16", "16"},
        {" 2.5 ", 0, "2.5", "2.5", "2.5"},
        {"", 0, "0.0", "0", "null"},
        {"abc", 0, "0.0", "0", "null"},
        {"-3", -3, "-3.0", "-3", "-3"},
        {"+7", 7, "7.0", "7", "7"},
        {" 12\t", 12, "12.0", "12", "12"},
        {"-", 0, "0.0", "0", "null"},
        {"1 2", 0, "0.0", "0", "null"},
        {"99999999999999999999", 0, "1e+20", "1e+20", "1e+20"},
        {"+-5", 0, "0.0", "0", "null"},
        {"-0.25", 0, "-0.25", "-0.25", "-0.25"},
        {"1.5e2", 0, "150.0", "150.0", "150.0"},
        {"0080.50", 0, "80.5", "80.5", "80.5"},
        {"3.25x", 0, "0.0", "0", "null"},
        {"1.2.3", 0, "0.0", "0", "null"},
        {"\u30005\u3000", 5, "5.0", "5", "5"},  // a wide space is trimmed as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(goods_save_number::integerOr0(c.text), c.integer);
        EXPECT_EQ(goods_save_number::decimalOr0(c.text).dump(), c.decimal);
        EXPECT_EQ(goods_save_number::numberOr0(c.text).dump(), c.number);
        EXPECT_EQ(goods_save_number::numberOrAbsent(c.text).dump(), c.numberOrAbsent);
    }
}

// A state that passes every check, changed by each case.
GoodsCreateEditState passingState() {
    // Multi-units, specifications and eTIMS are off and there are no price rows, so their checks
    // do not apply. The base unit is 7, which the conversion cases rely on: unit 7 collides with
    // it and unit 9 does not.
    auto s = GoodsCreateEditState::initial(std::nullopt);
    s.basicForm =
        makeImmutable<GoodsBasicFormData>("Tea", "G-1", makeImmutable<GoodsCreateEditOptionData>(5, "Drinks"),
                                          nullptr, makeImmutable<GoodsCreateEditOptionData>(7, "Pcs"), "");
    // A tax selection is the one price value that must be present. Without it the price step fails
    // with "Sale Tax Rate is required".
    SaleTaxSelection::Params tax;
    tax.contractVersion = 1;
    tax.selectionType = SaleTaxSelectionType::singleRate;
    tax.selectionId = 4;
    s.priceForm = s.priceForm->copyWith({.saleTaxSelection = SaleTaxSelection(tax)});
    return s;
}

// An id of 0 stands for a row with no unit chosen and gives a null unit. With an empty quantity as
// well, conversion(0, "") is an untouched row.
Immutable<GoodsUnitConversionFormData> conversion(int64_t id, std::string quantity) {
    return makeImmutable<GoodsUnitConversionFormData>(
        id ? makeImmutable<GoodsCreateEditOptionData>(id, "u" + std::to_string(id)) : nullptr,
        std::move(quantity));
}

// Rows made here all share the key "7" and unit 7, so a row number in a message can only come from
// the position in the list. Mind the order of the texts: purchase, wholesale, retail.
Immutable<GoodsPriceRowFormData> priceRow(std::string purchase, std::string wholesale, std::string retail,
                                          GoodsLevelPrices levels = {}) {
    return makeImmutable<GoodsPriceRowFormData>("7", 7, "Pcs", "", "", std::move(purchase),
                                                std::move(wholesale), std::move(retail), std::move(levels));
}

Immutable<GoodsBarcodeRowFormData> barcodeRow(std::string key, std::string barcode) {
    return makeImmutable<GoodsBarcodeRowFormData>(std::move(key), 7, "Pcs", "", "", std::move(barcode));
}

// The key links the field to its value in customFieldValueMap, while the name is what messages
// show. An empty pattern means no format is asked for.
CustomFieldEntity field(std::string key, std::string name, std::string pattern, bool required) {
    CustomFieldEntity f;
    f.field = std::move(key);
    f.fieldName = std::move(name);
    f.fieldMatch = std::move(pattern);
    f.isRequired = required;
    return f;
}

// Each case breaks the passing state in one respect and names the first message with its step. A
// new check that the passing state does not satisfy would make unrelated cases fail.
TEST(GoodsWizardChecks, EveryCheckReportsItsFirstProblem) {
    using Change = std::function<void(GoodsCreateEditState&)>;
    struct Case {
        const char* name;
        Change change;
        const char* message;  // nullptr: passes
        // Defaults to the basic step, so cases that fail there, and those that pass, leave it out.
        GoodsCreateEditStep failingStep = GoodsCreateEditStep::basic;
    };
    const auto inventory = [](GoodsCreateEditState& s, bool shelfLife, std::string days,
                              std::string warning) {
        // Shelf life must be a whole number from 1 to 999999999. The warning may be blank or 0,
        // and its message depends on the problem: "-1" and "x" give the quantity message,
        // 9999999999 gives the range message. With the switch off neither text is looked at.
        s.inventoryForm = s.inventoryForm->copyWith({.shelfLifeManagement = shelfLife,
                                                     .shelfLifeDays = std::move(days),
                                                     .earlyWarningDays = std::move(warning)});
    };
    const Case cases[] = {
        {"passes", [](auto&) {}, nullptr},
        {"blank name", [](auto& s) { s.basicForm = s.basicForm->copyWith({.productName = "  "}); },
         "Product Name is required"},
        {"a name of marks",
         [](auto& s) {
             // The text is not empty and holds no ordinary blanks, yet it counts as a missing
             // name. Trimming alone would let it through.
             s.basicForm = s.basicForm->copyWith({.productName = "\xCC\x81\xE2\x80\x8D\xE2\x80\xAE"});
         },
         "Product Name is required"},
        {"a megabyte name",
         [](auto& s) { s.basicForm = s.basicForm->copyWith({.productName = std::string(1 << 20, 'g')}); },
         "Product Name: This field takes at most 200 characters."},
        {"blank number", [](auto& s) { s.basicForm = s.basicForm->copyWith({.productNumber = " "}); },
         "Product No. is required"},
        {"no category",
         [](auto& s) {
             // Builds the whole form again with the category left null and the other values
             // repeated, so the category is the sole thing missing.
             s.basicForm =
                 makeImmutable<GoodsBasicFormData>("Tea", "G-1", nullptr, nullptr, s.basicForm->unit, "");
         },
         "Category is required"},
        {"no unit",
         [](auto& s) {
             s.basicForm =
                 makeImmutable<GoodsBasicFormData>("Tea", "G-1", s.basicForm->category, nullptr, nullptr, "");
         },
         "Unit of Measure is required"},
        {"required field", [](auto& s) { s.customFields = {field("pin", "KRA PIN", "", true)}; },
         "KRA PIN is required"},
        {"optional empty field with a pattern",
         [](auto& s) { s.customFields = {field("hs", "HS", "^[0-9]+$", false)}; }, nullptr},
        {"pattern searched in the trimmed value",
         [](auto& s) {
             s.customFields = {field("hs", "HS", "^[0-9]+$", false)};
             // The pattern allows digits alone, so " 12 " matches after trimming and would fail
             // with its blanks.
             s.customFieldValueMap["hs"] = " 12 ";
         },
         nullptr},
        {"pattern not found",
         [](auto& s) {
             s.customFields = {field("hs", "HS", "^[0-9]+$", false)};
             s.customFieldValueMap["hs"] = "12a";
         },
         "HS incorrect format"},
        {"invalid pattern checks nothing",
         [](auto& s) {
             // The bracket is never closed, so this is no valid expression. The field then goes
             // unchecked, because the user could not type anything that would satisfy it.
             s.customFields = {field("hs", "HS", "([0-9", false)};
             s.customFieldValueMap["hs"] = "x";
         },
         nullptr},
        {"runaway pattern is no match",
         [](auto& s) {
             // Forty letters can be split into groups in 2^39 ways, and the final "!" makes each
             // of them fail, so plain backtracking would practically never end. The check has to
             // give up and report a wrong format.
             s.customFields = {field("hs", "HS", "^(a+)+$", false)};
             s.customFieldValueMap["hs"] = std::string(40, 'a') + "!";
         },
         "HS incorrect format"},
        {"all conversion rows empty", [](auto& s) { s.enableMultiUnits = true; },
         "Unit Conversion 1 is required"},
        {"conversion quantity not above 0",
         [](auto& s) {
             s.enableMultiUnits = true;
             // Zero lies inside the allowed range, so it gets the "greater than 0" message,
             // whereas -3 and 1e30 below are outside and get the range message.
             s.unitConversions = {conversion(9, "0"), conversion(0, ""), conversion(0, "")};
         },
         "Quantity must be greater than 0"},
        {"conversion quantity 1e30",
         [](auto& s) {
             s.enableMultiUnits = true;
             s.unitConversions = {conversion(9, "1e30"), conversion(0, ""), conversion(0, "")};
         },
         "Unit Conversion 1 must be a number from 0 to 999999999 with at most 4 decimals."},
        {"conversion quantity -3",
         [](auto& s) {
             s.enableMultiUnits = true;
             s.unitConversions = {conversion(9, "-3"), conversion(0, ""), conversion(0, "")};
         },
         "Unit Conversion 1 must be a number from 0 to 999999999 with at most 4 decimals."},
        {"second row without unit",
         [](auto& s) {
             s.enableMultiUnits = true;
             // A quantity without a unit makes row 2 incomplete. The untouched third row is no
             // problem, as a blank row after a filled one is skipped.
             s.unitConversions = {conversion(9, "12"), conversion(0, "3"), conversion(0, "")};
         },
         "Unit Conversion 2 is required"},
        {"base unit as conversion",
         [](auto& s) {
             s.enableMultiUnits = true;
             s.unitConversions = {conversion(7, "12"), conversion(0, ""), conversion(0, "")};
         },
         "Auxiliary unit cannot be the same as base unit"},
        {"repeated unit",
         [](auto& s) {
             s.enableMultiUnits = true;
             // The repeated unit stands in rows 1 and 3 with a blank row between them, so
             // comparing neighbours would not find it.
             s.unitConversions = {conversion(9, "12"), conversion(0, ""), conversion(9, "2")};
         },
         "Auxiliary unit cannot be repeated"},
        {"conversions off are not checked",
         [](auto& s) {
             // Both the base unit and the quantity "x" would fail if checked. They pass because
             // multi-units is off, so leftover input does not block a save.
             s.unitConversions = {conversion(7, "x"), conversion(0, ""), conversion(0, "")};
         },
         nullptr},
        {"eTIMS product type",
         [](auto& s) {
             s.showEtims = true;
             s.etimsForm = s.etimsForm->copyWith({.productType = " "});
         },
         "eTIMS Product Type is required", GoodsCreateEditStep::etims},
        {"eTIMS packaging unit", [](auto& s) { s.showEtims = true; }, "Packaging Unit is required",
         GoodsCreateEditStep::etims},
        {"no dimension", [](auto& s) { s.enableMultiSpecification = true; }, "No Specification information",
         GoodsCreateEditStep::specification},
        {"no SKU",
         [](auto& s) {
             s.enableMultiSpecification = true;
             s.specificationDimensions = {{3, "Color", {{11, "Red"}}}};
         },
         "Generated SKUs is required", GoodsCreateEditStep::specification},
        {"SKU codes repeated after trimming",
         [](auto& s) {
             s.enableMultiSpecification = true;
             s.specificationDimensions = {{3, "Color", {{11, "Red"}}}};
             // The two codes differ as typed and are equal once trimmed, which is the form the
             // body sends.
             for (const char* code : {"A-1", " A-1 "}) {
                 GoodsSpecificationSkuFormData sku;
                 sku.skuCode = code;
                 sku.attributes = {
                     makeImmutable<GoodsSpecificationSkuAttributeFormData>(11, "Red", 3, "Color")};
                 s.specificationSkus.push_back(std::make_shared<const GoodsSpecificationSkuFormData>(sku));
             }
         },
         "SKU No. cannot be repeated", GoodsCreateEditStep::specification},
        {"no sales tax", [](auto& s) { s.priceForm = makeImmutable<GoodsPriceFormData>(); },
         "Sale Tax Rate is required", GoodsCreateEditStep::price},
        {"eTIMS without price rows",
         [](auto& s) {
             s.showEtims = true;
             // The eTIMS form is complete here, so its own step passes and the failure comes from
             // the price step. With eTIMS on, having no price row counts as having no wholesale
             // price.
             s.etimsForm = makeImmutable<GoodsEtimsFormData>(
                 "finishedProducts", GoodsEtimsOptionData{0, "BX"}, GoodsEtimsOptionData{0, "U"},
                 GoodsEtimsOptionData{0, "KE"}, GoodsEtimsOptionData{1, "5020"});
         },
         "Wholesale Price is a required field and must be greater than 0", GoodsCreateEditStep::price},
        {"barcodes repeated after trimming",
         [](auto& s) {
             // Rows b and c are both blank and do not count as repeated. The clash is between a
             // and d, where "6901 " is trimmed to "6901".
             s.inventoryForm = s.inventoryForm->copyWith(
                 {.barcodeRows = {{barcodeRow("a", "6901"), barcodeRow("b", ""), barcodeRow("c", ""),
                                   barcodeRow("d", "6901 ")}}});
         },
         "Barcode cannot be repeated", GoodsCreateEditStep::inventory},
        {"a wholesale price of -5 in the second row",
         [](auto& s) {
             // The first row is valid, so the message must count on to row 2; rows are numbered
             // from 1.
             s.priceForm =
                 s.priceForm->copyWith({.rows = {{priceRow("1", "2", "3"), priceRow("1", "-5", "3")}}});
         },
         "Wholesale Price in row 2 must be a number from 0 to 999999999 with at most 2 decimals.",
         GoodsCreateEditStep::price},
        {"a retail price of 1e30",
         [](auto& s) { s.priceForm = s.priceForm->copyWith({.rows = {{priceRow("1", "2", "1e30")}}}); },
         "Retail Price in row 1 must be a number from 0 to 999999999 with at most 2 decimals.",
         GoodsCreateEditStep::price},
        {"a purchase price of 40 digits",
         [](auto& s) {
             s.priceForm = s.priceForm->copyWith(
                 {.rows = {{priceRow("1234567890123456789012345678901234567890", "2", "3")}}});
         },
         "Purchase Price in row 1 must be a number from 0 to 999999999 with at most 2 decimals.",
         GoodsCreateEditStep::price},
        {"a level price of -5",
         [](auto& s) {
             // The pair is a price level's id and its price. The message names the row but not the
             // level.
             s.priceForm = s.priceForm->copyWith({.rows = {{priceRow("1", "2", "3", {{4, "-5"}})}}});
         },
         "Price Levels in row 1 must be a number from 0 to 999999999 with at most 2 decimals.",
         GoodsCreateEditStep::price},
        {"a goods-level retail price of -5 without rows",
         [](auto& s) { s.priceForm = s.priceForm->copyWith({.retailPrice = "-5"}); },
         "Retail Price in row 1 must be a number from 0 to 999999999 with at most 2 decimals.",
         GoodsCreateEditStep::price},
        {"blank prices are no prices",
         [](auto& s) { s.priceForm = s.priceForm->copyWith({.rows = {{priceRow("", "", "")}}}); }, nullptr},
        {"shelf life -5", [&](auto& s) { inventory(s, true, "-5", ""); }, "The shelf life is incorrect",
         GoodsCreateEditStep::inventory},
        {"shelf life of 40 digits",
         [&](auto& s) { inventory(s, true, "1234567890123456789012345678901234567890", ""); },
         "The shelf life is incorrect", GoodsCreateEditStep::inventory},
        {"shelf life 1.5", [&](auto& s) { inventory(s, true, "1.5", ""); }, "The shelf life is incorrect",
         GoodsCreateEditStep::inventory},
        {"shelf life of 9,999,999,999 days", [&](auto& s) { inventory(s, true, "9999999999", ""); },
         "The shelf life is incorrect", GoodsCreateEditStep::inventory},
        {"shelf life of 999,999,999 days", [&](auto& s) { inventory(s, true, "999999999", ""); }, nullptr},
        {"warning of 9,999,999,999 days", [&](auto& s) { inventory(s, true, "30", "9999999999"); },
         "Early Warning Days must be a whole number from 0 to 999999999.", GoodsCreateEditStep::inventory},
        {"shelf life empty", [&](auto& s) { inventory(s, true, "", ""); }, "The shelf life is incorrect",
         GoodsCreateEditStep::inventory},
        {"shelf life 0", [&](auto& s) { inventory(s, true, "0", ""); }, "The shelf life is incorrect",
         GoodsCreateEditStep::inventory},
        {"warning empty", [&](auto& s) { inventory(s, true, "30", ""); }, nullptr},
        {"warning 0", [&](auto& s) { inventory(s, true, "30", "0"); }, nullptr},
        {"warning -1", [&](auto& s) { inventory(s, true, "30", "-1"); }, "Quantity must be greater than 0",
         GoodsCreateEditStep::inventory},
        {"warning not a number", [&](auto& s) { inventory(s, true, "30", "x"); },
         "Quantity must be greater than 0", GoodsCreateEditStep::inventory},
        {"a warning longer than the shelf life is not compared",
         [&](auto& s) { inventory(s, true, "5", "10"); }, nullptr},
        {"shelf life off is not checked", [&](auto& s) { inventory(s, false, "x", "-5"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a fresh state each time, so a change made by one case cannot reach the next.
        auto s = passingState();
        c.change(s);
        const auto check = goodsSaveCheck(s);
        if (!c.message) {
            // The text after << is evaluated only when the expectation fails, so the empty failure
            // of a passing case is not dereferenced.
            EXPECT_FALSE(check.failure) << check.failure->toStdString();
            continue;
        }
        // Asserted and not just expected, because the next line dereferences the failure. It ends
        // the test at the first case that should fail but passes.
        ASSERT_TRUE(check.failure);
        EXPECT_EQ(*check.failure, QString::fromUtf8(c.message));
        EXPECT_EQ(check.failingStep, c.failingStep);
    }
}

TEST(GoodsWizardChecks, VisibleStepsAndWhereNextGoes) {
    auto s = passingState();
    using Steps = std::vector<GoodsCreateEditStep>;
    EXPECT_EQ(goodsVisibleSteps(s), (Steps{GoodsCreateEditStep::basic, GoodsCreateEditStep::price,
                                           GoodsCreateEditStep::inventory}));
    s.currentStep = GoodsCreateEditStep::specification;  // not shown: counts as basic
    EXPECT_EQ(goodsCurrentVisibleStep(s), GoodsCreateEditStep::basic);
    // Next counts from the step that is really shown. From the hidden specification step it goes
    // on from basic, hence to price.
    EXPECT_EQ(goodsNextStep(s).target, GoodsCreateEditStep::price);
    s.showEtims = true;
    s.enableMultiSpecification = true;
    // Switching both features on puts their steps between basic and price, with eTIMS before
    // specification.
    EXPECT_EQ(goodsVisibleSteps(s), (Steps{GoodsCreateEditStep::basic, GoodsCreateEditStep::etims,
                                           GoodsCreateEditStep::specification, GoodsCreateEditStep::price,
                                           GoodsCreateEditStep::inventory}));
    s.currentStep = GoodsCreateEditStep::etims;
    const auto blocked = goodsNextStep(s);
    // The specification step has no dimension either, but the packaging unit is reported because
    // it belongs to the current step. A failed check gives no target, so the wizard stays where it
    // is.
    EXPECT_EQ(blocked.failure, QStringLiteral("Packaging Unit is required"));
    EXPECT_FALSE(blocked.target);
    s.currentStep = GoodsCreateEditStep::inventory;
    EXPECT_FALSE(goodsNextStep(s).target);  // the last step saves instead
}

}  // namespace
}  // namespace erp_module::test
