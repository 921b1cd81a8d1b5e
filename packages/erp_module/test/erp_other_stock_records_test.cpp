/*
 * Reads other-stock answers with fromJson, writes them back with toJson and compares the result
 * with fixed key lists, defaults and values. Where quantities matter the written map also goes
 * through erpJsonEncode, because a quantity stays a marked value in the map and becomes text only
 * in that step. The failure test mostly goes through jsonConvert(), which answers an empty result
 * for a failed record where a direct fromJson throws. The tests share only the constant key lists,
 * and each one loads its seed or builds its JSON itself. The last test sends the same entities
 * through the HTTP client against a dev server that it starts for itself.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/other_stock/vo/other_stock_print_data.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// The order counts as much as the names: the test compares this list with keysOf as a whole
// vector, so a key that moves in the written header fails just like a missing one.
const std::vector<std::string> kOtherStockFormKeys = {
    "id",    "supplierId", "customerId", "time",    "timeStr",    "number",    "nums",        "type",
    "total", "cost",       "frameId",    "userId",  "personId",   "userData",  "peopleId",    "logistic",
    "file",  "field",      "data",       "examine", "costStatus", "companyId", "enterpriseId"};

// One list serves both directions. A stock-in line and a stock-out line must each write
// otherInboundOrderId as well as outboundOrderId, so a reader of the map cannot tell the direction
// from which key is there.
const std::vector<std::string> kOtherStockItemKeys = {"id",
                                                      "otherInboundOrderId",
                                                      "outboundOrderId",
                                                      "goodsId",
                                                      "goodSpecificsInfoId",
                                                      "multiUnitInfoId",
                                                      "multiUnitInfoName",
                                                      "warehouseId",
                                                      "price",
                                                      "nums",
                                                      "serial",
                                                      "batch",
                                                      "productionDate",
                                                      "productionDateStr",
                                                      "dueDate",
                                                      "expirationDate",
                                                      "dueDateStr",
                                                      "warningDays",
                                                      "total",
                                                      "cost",
                                                      "data",
                                                      "relation",
                                                      "str",
                                                      "goodsData",
                                                      "specData",
                                                      "cellData",
                                                      "warehouseData"};

// Compared with the specData of each line in both seeds, so a key added to that record has to be
// added here too, at the place where it is written.
const std::vector<std::string> kOtherStockSpecKeys = {"skuId",           "skuCode",       "attributeList",
                                                      "attributeValue",  "salesChannel",  "channelPrice",
                                                      "etimsPushStatus", "etimsItemCode", "etimsFailRemark"};

// A stock-in detail from the seed answer with one change made at a JSON pointer.
Json otherInboundWith(const std::string& pointer, const Json& value) {
    // A copy of its own for each call, so the change made for one case cannot reach the next one.
    Json detail = seedJson("other_inbound_order_info.json");
    // Assigning through the pointer replaces what stands there: "/info/1" set to 7 leaves info
    // with two elements, the second now a number. A pointer that is not empty must start with a
    // slash, or json_pointer throws.
    detail[Json::json_pointer(pointer)] = value;
    return detail;
}

}  // namespace

// --- document detail ---

TEST_F(ErpJsonTest, OtherStockDetailsFromTheSeedWriteBackEveryKeyInOrder) {
    // The stock-in and the stock-out seed pass through the same checks, so both files must keep
    // two lines, one cost and the values named below.
    for (const char* file : {"other_inbound_order_info.json", "other_outbound_order_info.json"}) {
        SCOPED_TRACE(file);
        const Json seed = seedJson(file);
        const auto detail = OtherStockOrderDetailEntity::fromJson(seed);
        const Json written = detail.toJson();
        EXPECT_EQ(keysOf(written), (std::vector<std::string>{"form", "info", "cost"}));
        EXPECT_EQ(keysOf(written["form"]), kOtherStockFormKeys);
        // These two stop the test instead of going on, because the code below reads cost[0], and
        // indexing a const Json array past its end is undefined.
        ASSERT_EQ(written["info"].size(), 2u);
        ASSERT_EQ(written["cost"].size(), 1u);
        EXPECT_EQ(written["cost"][0]["money"], "150.00");
        for (const auto& line : written["info"]) {
            EXPECT_EQ(keysOf(line), kOtherStockItemKeys);
            // The two widest maps are pinned by their number of keys alone, 50 here and 24 for
            // warehouseData. A field added to either record means changing the number, and the 50
            // stands again in the test of the defaults.
            EXPECT_EQ(line["goodsData"].size(), 50u);
            EXPECT_EQ(keysOf(line["specData"]), kOtherStockSpecKeys);
            EXPECT_EQ(line["warehouseData"].size(), 24u);
            // the seed's specData has no "attributeList": still written as a list
            EXPECT_EQ(line["specData"]["attributeList"], Json::array());
            EXPECT_TRUE(line["serial"].is_array());
            EXPECT_EQ(line["goodsData"]["img"].size(), 1u);
            EXPECT_EQ(line["goodsData"]["skuData"][0]["attributeList"][0]["name"], "2kg");
            EXPECT_EQ(line["goodsData"]["multiUnitData"][0]["nums"], "1");  // text, not a quantity
            EXPECT_EQ(line["goodsData"]["priceData"][0]["goodUnitData"]["name"], "Bag");
            // raw fields keep their own kind
            EXPECT_EQ(line["warningDays"], 30);
            // Both written lines are held against the first line of the seed, so this works only
            // while the two lines of a seed carry the same cellData and the same goods file.
            EXPECT_EQ(line["cellData"], seed["info"][0]["cellData"]);
            EXPECT_EQ(line["goodsData"]["file"], seed["info"][0]["goodsData"]["file"]);
            EXPECT_EQ(line["str"]["exp"], 180);
        }
        const Json& form = written["form"];
        // The kind is checked along with the value: peopleId has to come out as an array of
        // numbers and the number in logistic as a number, while companyId is text. A 778812 turned
        // into "778812" would fail here.
        EXPECT_EQ(form["peopleId"], parseJson("[41, 42]"));
        EXPECT_EQ(form["userData"]["roleId"], parseJson("[12]"));
        EXPECT_EQ(form["userData"]["person"], parseJson(R"({"id": 4})"));
        EXPECT_EQ(form["userData"]["companyId"], "1870");
        EXPECT_EQ(form["logistic"], parseJson(R"({"key": "dhl", "number": 778812})"));
        EXPECT_EQ(form["file"][0]["name"], "grn.pdf");
        // a copy through the written map is equal
        EXPECT_EQ(OtherStockOrderDetailEntity::fromJson(written), detail);
        // Equal entities are also expected to encode alike. Both texts are parsed again first, so
        // this compares values and not characters.
        EXPECT_EQ(parseJson(erpJsonEncode(OtherStockOrderDetailEntity::fromJson(written).toJson())),
                  parseJson(erpJsonEncode(written)));
    }
}

// An entity made in code and one read from an empty map must look the same when written: the lists
// are empty arrays, and the header, which may be absent, is null. Nothing is left out of the map.
TEST_F(ErpJsonTest, AnOtherStockDetailMadeOrReadEmptyHoldsItsDefaults) {
    EXPECT_EQ(OtherStockOrderDetailEntity{}.toJson().dump(), R"({"form":null,"info":[],"cost":[]})");
    EXPECT_EQ(OtherStockOrderDetailEntity::fromJson(Json::object()).toJson().dump(),
              R"({"form":null,"info":[],"cost":[]})");
    EXPECT_EQ(OtherStockOrderDetailItem{}.toJson()["serial"], Json::array());

    const Json goods = OtherStockOrderDetailGoodsData::fromJson(Json::object()).toJson();
    ASSERT_EQ(goods.size(), 50u);
    for (const auto& [key, value] : goods.items()) {
        SCOPED_TRACE(key);
        // These four lists are written as arrays even when nothing was read, so a reader of the
        // map can walk them without a null check. The other 46 of the 50 keys must be null.
        const bool isList = key == "img" || key == "skuData" || key == "multiUnitData" || key == "priceData";
        EXPECT_EQ(value, isList ? Json::array() : Json());
    }
    // An explicit null for the list counts the same as a missing key and does not fail the record,
    // unlike a null inside the list, which the next test shows to be a failure.
    EXPECT_EQ(OtherStockOrderDetailSpecData::fromJson(parseJson(R"({"attributeList": null})"))
                  .toJson()["attributeList"],
              Json::array());
    EXPECT_EQ(OtherStockOrderDetailField::fromJson(parseJson(R"({"a": "x"})")).toJson().dump(),
              R"({"a":"x","b":null,"c":null,"d":null,"e":null})");
}

// How far a bad value reaches depends on what holds it. A list cannot drop one element, so it
// fails as a whole and hands the failure to its holder; a sub-record that may be absent stops it
// there. A null in img fails the list, the list fails goodsData, and goodsData becomes absent
// while its line and the document stay.
TEST_F(ErpJsonTest, OtherStockDetailFailuresReachAsFarAsTheirHolder) {
    DebugLines debug;  // the failed conversions log here, not on stderr
    // Put in place of a whole attributeList, so the list has exactly one element and that one
    // cannot be read.
    const Json nullAttribute = parseJson("[null]");
    {
        SCOPED_TRACE("a null attribute inside skuData fails the goods data only");
        const auto detail = jsonConvert().convert<OtherStockOrderDetailEntity>(
            otherInboundWith("/info/0/goodsData/skuData/0/attributeList", nullAttribute));
        ASSERT_TRUE(detail);
        EXPECT_FALSE(detail->info[0].goodsData);
        EXPECT_TRUE(detail->info[0].specData);
        // The second line was not changed and must still have its goods, which shows that the
        // failure did not spread sideways through info.
        EXPECT_TRUE(detail->info[1].goodsData);
    }
    {
        SCOPED_TRACE("a null attribute inside a line's specData fails that field only");
        const auto detail = jsonConvert().convert<OtherStockOrderDetailEntity>(
            otherInboundWith("/info/0/specData/attributeList", nullAttribute));
        ASSERT_TRUE(detail);
        EXPECT_FALSE(detail->info[0].specData);
        EXPECT_TRUE(detail->info[0].goodsData);
        // The rest of the same line is still read: its quantity of 5 is there although its
        // specData is not.
        EXPECT_EQ(detail->info[0].nums, QuantityElement::from("5"));
    }
    struct Case {
        const char* name;
        const char* pointer;
        Json value;
    };
    // Nothing between these values and the detail may be absent, so each failure runs to the top
    // and no detail comes back. The null in serial fails the serial list, then the line, then
    // info, then the whole. A map given for info is not taken as a list of one.
    const std::vector<Case> wholeFailures = {
        {"info holds a number", "/info/1", 7},
        {"info is a map", "/info", parseJson(R"({"id": 1})")},
        {"a line's serial holds null", "/info/0/serial/1", Json()},
        {"a cost line is text", "/cost/0", "freight"},
    };
    for (const auto& c : wholeFailures) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            jsonConvert().convert<OtherStockOrderDetailEntity>(otherInboundWith(c.pointer, c.value)));
    }
    {
        SCOPED_TRACE("a null img element fails the goods data only");
        const auto detail = jsonConvert().convert<OtherStockOrderDetailEntity>(
            otherInboundWith("/info/0/goodsData/img/0", Json()));
        ASSERT_TRUE(detail);
        EXPECT_FALSE(detail->info[0].goodsData);
    }
    {
        SCOPED_TRACE("a header file given as text drops the header only");
        // The header reads file as a list, so the text fails the header, which is the nearest
        // holder that may be absent. The lines and costs are read apart from it and keep their
        // sizes.
        const auto detail =
            jsonConvert().convert<OtherStockOrderDetailEntity>(otherInboundWith("/form/file", "grn.pdf"));
        ASSERT_TRUE(detail);
        EXPECT_FALSE(detail->form);
        EXPECT_EQ(detail->info.size(), 2u);
        EXPECT_EQ(detail->cost.size(), 1u);
    }
    {
        SCOPED_TRACE("a header userData given as text leaves that field absent");
        const auto detail =
            jsonConvert().convert<OtherStockOrderDetailEntity>(otherInboundWith("/form/userData", "Amani"));
        // The header has to be there before its fields are looked at. Here userData may itself be
        // absent, so the failure stops one level lower than with file, and the header keeps its
        // number.
        ASSERT_TRUE(detail && detail->form);
        EXPECT_FALSE(detail->form->userData);
        EXPECT_EQ(detail->form->number, "QTRK20240514001");
    }
    // a serial number given as a number reads as its text
    const auto detail = OtherStockOrderDetailEntity::fromJson(
        otherInboundWith("/info/0/serial", parseJson(R"(["SN-1", 42])")));
    // Compare the null case above: 42 has a text form and is taken, null has none and fails the
    // list.
    EXPECT_EQ(detail.info[0].serial, (List<std::string>{"SN-1", "42"}));
}

TEST_F(ErpJsonTest, OtherStockLineSubRecordsReadByTheConverterRules) {
    DebugLines debug;
    // The flag has three states. The empty braces in the last pair stand for an absent value and
    // not for false, so a missing state must stay distinguishable from "0".
    const std::vector<std::pair<const char*, std::optional<bool>>> states = {{R"({"state": "1"})", true},
                                                                             {R"({"state": "0"})", false},
                                                                             {R"({"state": "true"})", true},
                                                                             {R"({})", {}}};
    for (const auto& [text, expected] : states) {
        SCOPED_TRACE(text);
        EXPECT_EQ(OtherStockOrderDetailRelation::fromJson(parseJson(text)).state, expected);
    }
    // The number given for spec turns into text, while serial and exp are kept as they came: the
    // list stays a list and the 9 stays a number.
    const auto str =
        OtherStockOrderDetailStr::fromJson(parseJson(R"({"spec": 5, "serial": ["A", "B"], "exp": 9})"));
    EXPECT_EQ(str.spec, "5");
    EXPECT_EQ(str.toJson()["serial"], parseJson(R"(["A", "B"])"));
    EXPECT_EQ(str.toJson()["exp"], 9);

    // A unit given as text is dropped without failing the price record around it. The fields
    // beside it are still read, with skuId as a number and cost as text.
    const auto price = OtherStockOrderDetailPriceData::fromJson(
        parseJson(R"({"skuId": 4, "goodUnitData": "Bag", "cost": 2})"));
    EXPECT_FALSE(price.goodUnitData);
    EXPECT_EQ(price.skuId, 4);
    EXPECT_EQ(price.cost, "2");

    // This nums is a text field, unlike the quantity of the same name on a line. It is therefore
    // written as "12" by toJson itself, before any encoding.
    const auto unit = OtherStockOrderDetailMultiUnitData::fromJson(parseJson(R"({"nums": 12})"));
    EXPECT_EQ(unit.toJson()["nums"], "12");
    // Called directly, fromJson has no holder above it to absorb the failure, so it throws. The
    // single text is not taken as a list with one element.
    EXPECT_THROW(OtherStockOrderDetailSpecData::fromJson(parseJson(R"({"attributeList": "2kg"})")),
                 JsonConvertError);
}

// Unlike the state of a relation, this flag has no absent value. A missing key and a null both
// read as false and are written back as false, so after one round trip they can no longer be told
// from a false that was sent.
TEST_F(ErpJsonTest, TheHeaderExamineReadsAsAFlagFalseByDefault) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({})", false},
        {R"({"examine": null})", false},
        {R"({"examine": true})", true},
        {R"({"examine": "1"})", true},
        {R"({"examine": 1})", true},
        {R"({"examine": false})", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto form = OtherStockOrderDetailForm::fromJson(parseJson(text));
        EXPECT_EQ(form.examine, expected);
        // The written value is a JSON boolean whatever came in: "1" and 1 both go out as true.
        EXPECT_EQ(form.toJson()["examine"], expected);
    }
    EXPECT_FALSE(OtherStockOrderDetailForm{}.examine);
}

// Follows one quantity through its forms. In the map it is still marked as a quantity, which
// quantityIn can read; after erpJsonEncode it is plain text such as "2.5"; and fromJson accepts
// either form and arrives at the same value.
TEST_F(ErpJsonTest, OtherStockQuantitiesStayQuantitiesUntilEncoded) {
    const auto detail = OtherStockOrderDetailEntity::fromJson(seedJson("other_inbound_order_info.json"));
    ASSERT_TRUE(detail.form);
    const auto printData = documentPrintData(std::optional<OtherStockOrderDetailEntity>(detail));
    ASSERT_TRUE(printData.isRight());
    // Refers into printData, which therefore has to outlive it.
    const Json& map = printData.right();
    EXPECT_EQ(quantityIn(map["info"][1]["nums"]), QuantityElement::from("2.5"));
    EXPECT_EQ(quantityIn(map["form"]["nums"]), QuantityElement::from("7.5"));
    EXPECT_EQ(quantityIn(map["info"][0]["goodsData"]["availableStockCount"]), QuantityElement::from("37.5"));
    const Json encoded = parseJson(erpJsonEncode(map));
    EXPECT_EQ(encoded["info"][1]["nums"], "2.5");
    EXPECT_EQ(encoded["form"]["nums"], "7.5");
    EXPECT_EQ(encoded["info"][0]["goodsData"]["nums"], "40");
    // The marked map and the decoded text are both valid sources for a copy, so a detail may be
    // read back before or after encoding with the same 2.5.
    EXPECT_EQ(OtherStockOrderDetailEntity::fromJson(map).info[1].nums, QuantityElement::from("2.5"));
    EXPECT_EQ(OtherStockOrderDetailEntity::fromJson(encoded).info[1].nums, QuantityElement::from("2.5"));

    // A quantity may come as a number or as text. Both are encoded as text, so 3 goes out as "3"
    // and "12.5" is unchanged.
    const auto goods =
        OtherStockOrderDetailGoodsData::fromJson(parseJson(R"({"nums": 3, "availableStockCount": "12.5"})"));
    const Json goodsEncoded = parseJson(erpJsonEncode(goods.toJson()));
    EXPECT_EQ(goodsEncoded["nums"], "3");
    EXPECT_EQ(goodsEncoded["availableStockCount"], "12.5");
}

TEST_F(ErpJsonTest, OtherStockPrintDataCarriesTheCounterpartiesInItsHeader) {
    const auto detail = OtherStockOrderDetailEntity::fromJson(seedJson("other_outbound_order_info.json"));
    CustomerEntity customer;
    customer.id = 2201;
    customer.name = "Mama Njeri Shop";
    // The customer is handed over apart from the detail, which does not carry this record itself,
    // and is written into the printed header as the full map of its toJson.
    const auto printed = otherStockPrintData(detail, customer, std::nullopt);
    ASSERT_TRUE(printed.isRight());
    const Json& form = printed.right()["form"];
    EXPECT_EQ(form["customerData"], customer.toJson());
    // A key holding null would count as contained, so this asks for the key to be left out
    // altogether.
    EXPECT_FALSE(form.contains("supplierData"));  // only a chosen supplier is printed
    // Adding the customer must not disturb the rest of the header: its quantity is still marked
    // and not yet text.
    EXPECT_EQ(quantityIn(form["nums"]), QuantityElement::from(3));

    // without a header the map prints as written; without a detail it is empty
    const auto headless = otherStockPrintData(OtherStockOrderDetailEntity{}, customer, std::nullopt);
    ASSERT_TRUE(headless.isRight());
    // The customer was passed here as well, but with a null header there is nowhere to put it, and
    // no header is made for its sake.
    EXPECT_EQ(headless.right().dump(), R"({"form":null,"info":[],"cost":[]})");
    const auto none = otherStockPrintData(std::nullopt, customer, std::nullopt);
    ASSERT_TRUE(none.isRight());
    // The answer for no detail is an empty map and not null, and it is a success, so a caller does
    // not get a failure for a document that was not loaded.
    EXPECT_EQ(none.right(), Json::object());
}

// --- list rows and totals ---

TEST_F(ErpJsonTest, AnOtherStockRowKeepsItsQuantityMarkThroughACopy) {
    DebugLines debug;  // the failed conversions log here, not on stderr
    const Json seed = seedJson("other_inbound_order_record.json");
    const auto readable = OtherStockRecordEntity::fromJson(seed["data"][0]);
    EXPECT_EQ(readable.nums, QuantityElement::from("12.5"));
    EXPECT_EQ(parseJson(erpJsonEncode(readable.toJson()))["nums"], "12.5");

    const auto unreadable = OtherStockRecordEntity::fromJson(seed["data"][1]);
    // A row's quantity can be absent, readable, or present but unreadable, which isNull marks. The
    // third state must survive toJson and fromJson; if the copy lost the mark, it would look like
    // a row that never had a quantity.
    ASSERT_TRUE(unreadable.nums);
    EXPECT_TRUE(unreadable.nums->isNull);
    const auto copy = OtherStockRecordEntity::fromJson(unreadable.toJson());
    ASSERT_TRUE(copy.nums);
    EXPECT_TRUE(copy.nums->isNull);
    // Only the encoder turns the unreadable quantity into "0". Until then the map still carries
    // the mark.
    EXPECT_EQ(parseJson(erpJsonEncode(copy.toJson()))["nums"], "0");

    // a supplierData that is no map leaves that field absent and the row readable
    EXPECT_FALSE(unreadable.supplierData);
    EXPECT_EQ(unreadable.number, "QTRK20240514002");
    // The two rows give peopleId in different kinds, text in one and a number in the other, and
    // each keeps its own. Code that reads it has to expect both.
    EXPECT_EQ(unreadable.peopleId.json(), "41");
    EXPECT_EQ(readable.peopleId.json(), 41);
    EXPECT_EQ(readable.toJson()["logistic"]["number"], parseJson("[1, 2]"));
    EXPECT_EQ(readable.toJson()["relation"], Json::array());
    EXPECT_EQ(readable.warehouseData->stock, QuantityElement::from(120));

    // A row read from nothing writes null for each of its 30 keys, lists included. That differs
    // from the detail above, whose lists are written as empty arrays.
    const Json empty = OtherStockRecordEntity::fromJson(Json::object()).toJson();
    EXPECT_EQ(empty.size(), 30u);
    for (const auto& [key, value] : empty.items()) EXPECT_TRUE(value.is_null()) << key;
}

TEST_F(ErpJsonTest, OtherStockTotalsGivenAsNumbersReadAsText) {
    const auto totals = OtherStockStatEntity::fromJson(seedJson("other_outbound_order_total.json"));
    // The texts are not brought to a common form: localTotal is "637.5" and total is "637.50", the
    // same amount with different characters. Compare such fields as numbers, not as strings.
    EXPECT_EQ(totals.localTotal, "637.5");
    EXPECT_EQ(totals.localCost, "150");
    EXPECT_EQ(totals.money, "0");
    EXPECT_EQ(totals.total, "637.50");
    EXPECT_EQ(totals.toJson().size(), 12u);
}

// --- last costs ---

TEST_F(ErpJsonTest, LastCostsMatchByWarehouseSpecificationAndUnit) {
    // The conversion answers a failure or an optional list, and value() throws if that list is
    // absent. The order of the records matters below, since the looser matches take the first that
    // fits, and the padded " 85.50 " is there to show the trimming.
    const auto records = fromJsonAsT<List<OtherStockLastCostEntity>>(parseJson(R"([
            {"warehouseId": 903, "goodSpecificsInfoId": 6011, "multiUnitInfoId": 71, "cost": " 85.50 "},
            {"warehouseId": 904, "goodSpecificsInfoId": 6011, "multiUnitInfoId": 71, "cost": "90"},
            {"warehouseId": 903, "goodSpecificsInfoId": 6011, "multiUnitInfoId": 72, "cost": ""},
            {"warehouseId": 903, "goodSpecificsInfoId": 6012, "multiUnitInfoId": 71},
            {"warehouseId": 905, "goodSpecificsInfoId": 6013, "multiUnitInfoId": 73, "cost": "  "}])"))
                             .right()
                             .value();
    struct Case {
        const char* name;
        // Filled in the order warehouse, specification, unit, so {904, 6011, 71} picks the second
        // record and its 90.
        LastCostLine line;
        LastCostMatch match;
        const char* cost;
    };
    // A record that matches but has an empty, blank or absent cost answers "0", the same as no
    // match. A line without a warehouse matches none of the records here. With specAndUnit the
    // warehouse 906 is ignored and list order decides, so 85.50 from 903 comes before 90 from 904.
    // With first the line is not looked at: {1, 2, 3} fits no record and still gets 85.50.
    const std::vector<Case> cases = {
        {"all three match, trimmed", {903, 6011, 71}, LastCostMatch::warehouseSpecAndUnit, "85.50"},
        {"other warehouse", {904, 6011, 71}, LastCostMatch::warehouseSpecAndUnit, "90"},
        {"no warehouse of that kind", {906, 6011, 71}, LastCostMatch::warehouseSpecAndUnit, "0"},
        {"other unit", {903, 6011, 73}, LastCostMatch::warehouseSpecAndUnit, "0"},
        {"empty cost", {903, 6011, 72}, LastCostMatch::warehouseSpecAndUnit, "0"},
        {"absent cost", {903, 6012, 71}, LastCostMatch::warehouseSpecAndUnit, "0"},
        {"blank cost", {905, 6013, 73}, LastCostMatch::warehouseSpecAndUnit, "0"},
        {"line without warehouse", {std::nullopt, 6011, 71}, LastCostMatch::warehouseSpecAndUnit, "0"},
        {"after a change of warehouse: first of spec and unit",
         {906, 6011, 71},
         LastCostMatch::specAndUnit,
         "85.50"},
        {"after a change of warehouse: no such unit", {906, 6011, 74}, LastCostMatch::specAndUnit, "0"},
        {"one line: the first record", {1, 2, 3}, LastCostMatch::first, "85.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lastCostFor(records, c.line, c.match), c.cost);
    }
    // With no records there is no first one to take, so this match too has to answer "0".
    EXPECT_EQ(lastCostFor({}, {}, LastCostMatch::first), "0");
}

TEST_F(ErpJsonTest, LastCostRecordsReadByTheConverterRules) {
    EXPECT_EQ(OtherStockLastCostEntity::fromJson(Json::object()).toJson().dump(),
              R"({"warehouseId":null,"goodSpecificsInfoId":null,"multiUnitInfoId":null,)"
              R"("cost":null,"price":null,"unitCost":null})");
    // Text is read as a number and its fraction is cut, not rounded: "12.9" gives 12. Text without
    // a number leaves the id absent and does not fail the record.
    const std::vector<std::pair<Json, std::optional<int64_t>>> warehouses = {
        {"12", 12}, {"12.9", 12}, {"north", std::nullopt}, {12, 12}};
    for (const auto& [value, expected] : warehouses) {
        SCOPED_TRACE(value.dump());
        Json map = Json::object();
        map["warehouseId"] = value;
        EXPECT_EQ(OtherStockLastCostEntity::fromJson(map).warehouseId, expected);
    }
    // The cost is kept as text, so a number is turned into its text on reading.
    EXPECT_EQ(OtherStockLastCostEntity::fromJson(parseJson(R"({"cost": 3.5})")).cost, "3.5");
}

// --- the dev server's answers ---

TEST_F(ErpJsonTest, TheOtherStockAnswersOfTheDevServerConvert) {
    DebugLines debug;  // the failed conversions log here, not on stderr
    // Declared before the client, so at the end of the test the client is destroyed first, while
    // the server it talks to still exists.
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    zq_http_kit::ApiClient api(server.baseUrl(), {});
    const Json filter = parseJson(R"({"current": 1, "size": 30})");

    // Each request names the converter that fits the shape of its answer: a page of rows here, a
    // single record for totals and details, and a plain list for the last costs.
    auto page =
        pavu_test::await(api.post<PageEntity<OtherStockRecordEntity>>("/business/otherInboundOrder/record")
                             .body(filter)
                             .converter(&convertErpPage<OtherStockRecordEntity>)
                             .execute());
    // Two things are checked because a successful answer may still hold no value, and the page is
    // dereferenced right after.
    ASSERT_TRUE(page.isRight() && page.right());
    const auto rows = page.right()->dataOrEmpty();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].supplierData->name, "Unga Millers Ltd");

    auto totals =
        pavu_test::await(api.post<OtherStockStatEntity>("/business/otherOutboundOrder/getTotalAmount")
                             .body(filter)
                             .converter(&convertErpRecord<OtherStockStatEntity>)
                             .execute());
    ASSERT_TRUE(totals.isRight() && totals.right());
    // The server's totals are not those of the seed file read in the totals test, where localCost
    // is "150".
    EXPECT_EQ(totals.right()->localCost, "20.00");

    // One entity reads the detail of both directions, so both paths must answer with the same
    // shape.
    for (const char* path : {"/business/otherInboundOrder/info", "/business/otherOutboundOrder/info"}) {
        SCOPED_TRACE(path);
        auto detail = pavu_test::await(api.get<OtherStockOrderDetailEntity>(path)
                                           .query(parseJson(R"({"id": 9101})"))
                                           .converter(&convertErpRecord<OtherStockOrderDetailEntity>)
                                           .execute());
        ASSERT_TRUE(detail.isRight() && detail.right());
        EXPECT_EQ(detail.right()->info.size(), 2u);
        EXPECT_EQ(detail.right()->cost.size(), 1u);
    }

    auto costs = pavu_test::await(
        api.post<List<OtherStockLastCostEntity>>("/business/fnReceiptAndDeliverRecord/listLastCost")
            .body(parseJson(R"({"lastCosts": [{"warehouseId": 903, "goodSpecificsInfoId": 6011,)"
                            R"( "multiUnitInfoId": 71}], "direction": true})"))
            .converter(&convertErpList<OtherStockLastCostEntity>)
            .execute());
    ASSERT_TRUE(costs.isRight() && costs.right());
    EXPECT_EQ(lastCostFor(*costs.right(), {903, 6011, 71}, LastCostMatch::warehouseSpecAndUnit), "85.50");
    // Only 903, 6011, 71 was asked for. Leaving out the warehouse loosens the match, but the
    // specification and unit still have to fit, so 6012 with 72 finds nothing.
    EXPECT_EQ(lastCostFor(*costs.right(), {903, 6012, 72}, LastCostMatch::specAndUnit), "0");
}

}  // namespace erp_module::test
