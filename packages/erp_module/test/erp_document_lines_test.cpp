/*
 * Checks how sale and order goods lines are read from JSON, written back and refused when their
 * data is bad. The expectations common to both line types sit in template functions that the tests
 * call once per type, fed by tables of expected keys and read cases. A line travels from text
 * through parseJson and fromJson to an entity, then through toJson to a map and through
 * erpJsonEncode to text, and the checks look at it at several of these stages. Later tests take
 * lines from seed data, and one of them spoils a line to follow its failure through two ways of
 * reading a list.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/json/erp_entity_codec.h"
#include "erp_module/src/json/erp_json_encoder.h"

#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// The keys of a written map, in order.
std::vector<std::string> documentLineKeys(const Json& map) {
    // The result is compared with a list in written order, so this relies on Json keeping its keys
    // as they were inserted; a map sorted by name would fail the comparison.
    std::vector<std::string> keys;
    for (const auto& item : map.items()) keys.push_back(item.key());
    return keys;
}

// The error a line's read ended with, or nothing when it read.
template <class Line>
std::optional<std::string> documentLineReadFailure(const Json& map) {
    // Only JsonConvertError counts as a read failure. An exception of another type escapes and
    // fails the test, so it cannot pass for an expected refusal.
    try {
        (void)Line::fromJson(map);
        return std::nullopt;
    } catch (const JsonConvertError& e) {
        return std::string(e.what());
    }
}

// The order is part of the expectation, so a new field must be entered here at the place where
// toJson writes it. taxSnapshot and taxSelectionType do not appear because they are read but not
// written back.
const std::vector<std::string> kSaleLineKeys = {"id",
                                                "goodsId",
                                                "goodsData",
                                                "nums",
                                                "total",
                                                "str",
                                                "price",
                                                "goodTaxAmount",
                                                "discount",
                                                "discountAmount",
                                                "discountType",
                                                "goodTaxRate",
                                                "localGoodTaxAmount",
                                                "localTotal",
                                                "goodTaxTypeData",
                                                "goodTaxTypeId",
                                                "invoiceRate",
                                                "invoiceAmount",
                                                "priceIncludingTax",
                                                "priceTaxIncluded",
                                                "data",
                                                "warehouseData",
                                                "goodSpecificsInfoId",
                                                "multiUnitInfoId",
                                                "warehouseId",
                                                "outWarehouseId",
                                                "inWarehouseId",
                                                "cost",
                                                "baseUnitNums",
                                                "outWarehouseNums",
                                                "multiUnitInfoName",
                                                "outSerial",
                                                "receiptSerial",
                                                "batch",
                                                "serial",
                                                "receiptNums",
                                                "productionDate",
                                                "productionDateStr",
                                                "dueDate",
                                                "expirationDate",
                                                "outBatch",
                                                "receiptBatch",
                                                "relation",
                                                "specData"};

// Close to the sale list but not interchangeable with it: an order line has no warehouseId,
// productionDateStr or expirationDate, and its serial comes before outSerial instead of after
// batch.
const std::vector<std::string> kOrderLineKeys = {"id",
                                                 "goodsId",
                                                 "goodsData",
                                                 "nums",
                                                 "total",
                                                 "str",
                                                 "price",
                                                 "goodTaxAmount",
                                                 "discount",
                                                 "discountAmount",
                                                 "discountType",
                                                 "goodTaxRate",
                                                 "localGoodTaxAmount",
                                                 "localTotal",
                                                 "goodTaxTypeData",
                                                 "goodTaxTypeId",
                                                 "invoiceRate",
                                                 "invoiceAmount",
                                                 "priceIncludingTax",
                                                 "priceTaxIncluded",
                                                 "data",
                                                 "warehouseData",
                                                 "goodSpecificsInfoId",
                                                 "multiUnitInfoId",
                                                 "outWarehouseId",
                                                 "inWarehouseId",
                                                 "cost",
                                                 "baseUnitNums",
                                                 "outWarehouseNums",
                                                 "multiUnitInfoName",
                                                 "serial",
                                                 "outSerial",
                                                 "receiptSerial",
                                                 "batch",
                                                 "receiptNums",
                                                 "productionDate",
                                                 "dueDate",
                                                 "outBatch",
                                                 "receiptBatch",
                                                 "relation",
                                                 "specData"};

// The refused value follows this prefix directly, just as it came in.
constexpr const char* kUnknownTypeFailure = "TaxSelectionSyncRequired: Unknown tax selection type: ";

// One JSON line with the outcome expected of it, the same for both line types.
struct DocumentLineReadCase {
    const char* name;
    const char* json;
    const char* failure;  // the start of the error, or null when the line reads
    // Empty when the line must read without a snapshot. It is not looked at in cases that expect a
    // failure.
    std::optional<SaleTaxSelectionType> snapshotType;
};

// The rows fall into three groups. A taxSelectionType is compared without regard to case or outer
// blanks, yet the message quotes it untouched, so " VAT" leaves two spaces after the colon. A
// taxSnapshot counts only as an object, directly or one level down under "snapshot"; a list, text
// or number is passed over even when it holds an unknown type. The last two rows carry both a bad
// serial and a bad type, and the serial error must win, which pins the tax check after the other
// fields.
const DocumentLineReadCase kDocumentLineReadCases[] = {
    {"a blank type passes", R"({"taxSelectionType": ""})", nullptr, std::nullopt},
    {"blanks only pass", R"({"taxSelectionType": "   "})", nullptr, std::nullopt},
    {"mixed case with blanks passes", R"({"taxSelectionType": "  Single_Rate "})", nullptr, std::nullopt},
    {"a tax group in lower case passes", R"({"taxSelectionType": "tax_group"})", nullptr, std::nullopt},
    {"none passes", R"({"taxSelectionType": "NONE"})", nullptr, std::nullopt},
    {"an unknown type fails with it as it came", R"({"taxSelectionType": " VAT"})",
     "TaxSelectionSyncRequired: Unknown tax selection type:  VAT", std::nullopt},
    {"a number is no type", R"({"taxSelectionType": 5})",
     "TaxSelectionSyncRequired: Unknown tax selection type: 5", std::nullopt},
    {"a null type is not examined", R"({"taxSelectionType": null})", nullptr, std::nullopt},
    {"an absent type is not examined", R"({"taxSelectionId": 9})", nullptr, std::nullopt},
    {"a snapshot object is read",
     R"({"taxSnapshot": {"selectionType": "SINGLE_RATE", "selectionId": 3, "items": [{"taxItemId": 3}]}})",
     nullptr, SaleTaxSelectionType::singleRate},
    {"a snapshot nested under snapshot is read",
     R"({"taxSnapshot": {"snapshot": {"selectionType": "TAX_GROUP", "selectionId": 4}}})", nullptr,
     SaleTaxSelectionType::taxGroup},
    {"a snapshot list is no snapshot", R"({"taxSnapshot": [{"selectionType": "XYZ"}]})", nullptr,
     std::nullopt},
    {"a snapshot text is no snapshot", R"({"taxSnapshot": "SINGLE_RATE"})", nullptr, std::nullopt},
    {"a snapshot number is no snapshot", R"({"taxSnapshot": 16})", nullptr, std::nullopt},
    {"a snapshot of an unknown type fails a line without a type",
     R"({"taxSnapshot": {"selectionType": "XYZ"}})",
     "TaxSelectionSyncRequired: Unknown tax selection type: XYZ", std::nullopt},
    {"a serial entry that is no list fails before the tax check",
     R"({"serial": "SN-1", "taxSelectionType": "VAT"})",
     "type 'String' is not a subtype of type 'List<dynamic>'", std::nullopt},
    {"a null serial fails before the tax check", R"({"serial": ["SN-1", null], "taxSelectionType": "VAT"})",
     "type 'Null' is not a subtype of type 'String'", std::nullopt},
};

// An ASSERT leaves only this function, so a failed case skips the remaining rows for this type
// while the calling test goes on to the next type.
template <class Line>
void checkDocumentLineReads() {
    SCOPED_TRACE(std::string(Line::kName));
    for (const auto& c : kDocumentLineReadCases) {
        SCOPED_TRACE(c.name);
        const Json map = parseJson(c.json);
        // The first read only finds out whether the line fails; a line that reads is read again
        // below for its contents.
        const auto failure = documentLineReadFailure<Line>(map);
        if (c.failure) {
            ASSERT_TRUE(failure);
            // rfind with position 0 can match only at the start, so this is a prefix test and the
            // message may go on after the expected text.
            EXPECT_EQ(failure->rfind(c.failure, 0), 0u) << *failure;
            continue;
        }
        ASSERT_FALSE(failure) << *failure;
        const auto line = Line::fromJson(map);
        EXPECT_EQ(line.taxSnapshot.has_value(), c.snapshotType.has_value());
        // The EXPECT above does not stop the function, so the snapshot is tested again before it
        // is dereferenced.
        if (c.snapshotType && line.taxSnapshot) {
            EXPECT_EQ(line.taxSnapshot->selectionType, *c.snapshotType);
        }
    }
}

// Covers both outcomes of a price given as text: "12.5" converts silently, while "twelve" leaves
// the preset 0.0 and a debug line.
template <class Line>
void checkDocumentLinePrices() {
    SCOPED_TRACE(std::string(Line::kName));
    {
        // The block gives this read its own DebugLines, so its empty list and the single line
        // expected below are counted apart.
        DebugLines debug;
        EXPECT_EQ(Line::fromJson(parseJson(R"({"price": "12.5"})")).price, 12.5);
        EXPECT_TRUE(debug.lines.empty());
    }
    DebugLines debug;
    const auto line = Line::fromJson(parseJson(R"({"price": "twelve", "discount": 3})"));
    EXPECT_EQ(line.price, 0.0);
    // A bad price does not end the read: the discount beside it still arrives, with the whole
    // number 3 converted to 3.0.
    EXPECT_EQ(line.discount, 3.0);
    // Exactly one line, so converting the whole-number discount must not report anything.
    ASSERT_EQ(debug.lines.size(), 1u);
    EXPECT_TRUE(debug.anyStartsWith("asT<double>"));
}

// An empty object can be read but not written: goodSpecificsInfoId has no preset, and writing
// needs it. The line is therefore written twice, before and after that one field is set.
template <class Line>
void checkAnEmptyDocumentLineWrites(const std::string& expected) {
    SCOPED_TRACE(std::string(Line::kName));
    auto line = Line::fromJson(parseJson("{}"));
    // checkedToJson hands the failure back as the left side instead of throwing it, so the message
    // can be examined for the field's name.
    const auto unset = checkedToJson(line);
    ASSERT_TRUE(unset.isLeft());
    EXPECT_NE(std::string(unset.left().what()).find("'goodSpecificsInfoId'"), std::string::npos);

    line.goodSpecificsInfoId = 8801;
    const Json written = line.toJson();
    // the quantity itself in the map, its text once encoded
    EXPECT_EQ(quantityIn(written["nums"]), QuantityElement::from(0));
    // Comparing the whole text pins key order, presets and number format together, for instance
    // 0.0 for a price but "0" in quotes for a quantity.
    EXPECT_EQ(erpJsonEncode(written), expected);
}

// Written and read back without encoding, then written, encoded, read and written again: the
// same line without its snapshot, the same text.
template <class Line>
void checkDocumentLineRoundTrip(const Line& line) {
    SCOPED_TRACE(std::string(Line::kName));
    // The snapshot is dropped on writing, so a copy can equal the original only once the
    // original's snapshot is removed too.
    auto withoutSnapshot = line;
    withoutSnapshot.taxSnapshot.reset();
    const Json written = line.toJson();
    EXPECT_FALSE(written.contains("taxSnapshot"));
    // This map has not been encoded, so nums still holds a quantity object in it; fromJson has to
    // accept that form as well as the text form.
    const auto copy = Line::fromJson(written);
    EXPECT_EQ(copy, withoutSnapshot);
    EXPECT_FALSE(copy.taxSnapshot);
    // The same comparison after encoding, where the quantities come back as text and must give
    // equal values.
    EXPECT_EQ(Line::fromJson(parseJson(erpJsonEncode(written))), withoutSnapshot);
}

}  // namespace

TEST_F(ErpJsonTest, DocumentLinesCheckTheirTaxDataAfterTheirOtherFields) {
    checkDocumentLineReads<SaleGoodsInfoEntity>();
    checkDocumentLineReads<OrderGoodsInfoEntity>();
}

TEST_F(ErpJsonTest, DocumentLinePricesReadFromNumericTextAndKeepThePresetOtherwise) {
    checkDocumentLinePrices<SaleGoodsInfoEntity>();
    checkDocumentLinePrices<OrderGoodsInfoEntity>();
}

// Shows which fields have a preset: quantity and total become "0", amounts such as price 0.0,
// multiUnitInfoId 0 and serial an empty list, while the rest are written as null. invoiceAmount
// and cost belong to the null group although they look like amounts.
TEST_F(ErpJsonTest, AnEmptyDocumentLineWritesOnlyOnceItsSkuIsSet) {
    checkAnEmptyDocumentLineWrites<SaleGoodsInfoEntity>(
        R"({"id":null,"goodsId":null,"goodsData":null,"nums":"0","total":"0","str":null,"price":0.0,)"
        R"("goodTaxAmount":0.0,"discount":0.0,"discountAmount":0.0,"discountType":null,"goodTaxRate":0.0,)"
        R"("localGoodTaxAmount":0.0,"localTotal":0.0,"goodTaxTypeData":null,"goodTaxTypeId":null,)"
        R"("invoiceRate":null,"invoiceAmount":null,"priceIncludingTax":0.0,"priceTaxIncluded":0.0,"data":null,)"
        R"("warehouseData":null,"goodSpecificsInfoId":8801,"multiUnitInfoId":0,"warehouseId":null,"outWarehouseId":null,)"
        R"("inWarehouseId":null,"cost":null,"baseUnitNums":null,"outWarehouseNums":null,"multiUnitInfoName":null,)"
        R"("outSerial":null,"receiptSerial":null,"batch":null,"serial":[],"receiptNums":null,"productionDate":null,)"
        R"("productionDateStr":null,"dueDate":null,"expirationDate":null,"outBatch":null,"receiptBatch":null,)"
        R"("relation":null,"specData":null})");
    checkAnEmptyDocumentLineWrites<OrderGoodsInfoEntity>(
        R"({"id":null,"goodsId":null,"goodsData":null,"nums":"0","total":"0","str":null,"price":0.0,)"
        R"("goodTaxAmount":0.0,"discount":0.0,"discountAmount":0.0,"discountType":null,"goodTaxRate":0.0,)"
        R"("localGoodTaxAmount":0.0,"localTotal":0.0,"goodTaxTypeData":null,"goodTaxTypeId":null,)"
        R"("invoiceRate":null,"invoiceAmount":null,"priceIncludingTax":0.0,"priceTaxIncluded":0.0,"data":null,)"
        R"("warehouseData":null,"goodSpecificsInfoId":8801,"multiUnitInfoId":0,"outWarehouseId":null,"inWarehouseId":null,)"
        R"("cost":null,"baseUnitNums":null,"outWarehouseNums":null,"multiUnitInfoName":null,"serial":[],)"
        R"("outSerial":null,"receiptSerial":null,"batch":null,"receiptNums":null,"productionDate":null,"dueDate":null,)"
        R"("outBatch":null,"receiptBatch":null,"relation":null,"specData":null})");
}

// The seed lines differ on purpose of coverage: one sale line has a tax snapshot and the other has
// serials and a batch, so the round trip runs with and without a snapshot.
TEST_F(ErpJsonTest, DocumentLinesOfTheSeedConvertAndWriteBackInKeyOrder) {
    const Json saleLines = seedJson("sale_order_info.json")["info"];
    const auto sale = fromJsonAsT<List<SaleGoodsInfoEntity>>(saleLines);
    // A right result can still hold no list, so both are asserted before the list is dereferenced.
    ASSERT_TRUE(sale.isRight() && sale.right());
    ASSERT_EQ(sale.right()->size(), 2u);
    const auto& rice = (*sale.right())[0];
    // The optional is dereferenced without a check of its own, so the seed's first line has to
    // keep this id.
    EXPECT_EQ(*rice.goodSpecificsInfoId, 8801);
    EXPECT_EQ(rice.nums, QuantityElement::from(2));
    EXPECT_EQ(rice.price, 1450.0);
    ASSERT_TRUE(rice.goodsData);
    EXPECT_EQ(rice.goodsData->multiUnitData.size(), 2u);
    EXPECT_FALSE(rice.goodsData->serialGoodStatus);
    ASSERT_TRUE(rice.taxSnapshot);
    EXPECT_EQ(rice.taxSnapshot->selectionType, SaleTaxSelectionType::singleRate);
    ASSERT_EQ(rice.taxSnapshot->items.size(), 1u);
    const auto& oil = (*sale.right())[1];
    EXPECT_FALSE(oil.taxSnapshot);
    EXPECT_EQ(oil.serial, (List<std::string>{"SN-0001", "SN-0002", "SN-0003", "SN-0004"}));
    ASSERT_TRUE(oil.outBatch);
    EXPECT_EQ(oil.outBatch->number, "B-2402");
    for (const auto& line : *sale.right()) {
        // The seed lines fill different fields, yet both must give the full key list, because
        // unset fields are written as null instead of being left out.
        EXPECT_EQ(documentLineKeys(line.toJson()), kSaleLineKeys);
        checkDocumentLineRoundTrip(line);
    }
    // In the wire form quantities are text, so 2 becomes "2".
    const Json riceWritten = erpWireJson(rice.toJson());
    EXPECT_EQ(riceWritten["nums"], "2");
    EXPECT_EQ(riceWritten["outWarehouseNums"], "1");
    // An unset quantity stays null on the wire and does not turn into "0".
    EXPECT_TRUE(riceWritten["receiptNums"].is_null());

    const Json invoiceLines = seedJson("fn_sale_order_invoice_info.json")["info"];
    const auto invoice = fromJsonAsT<List<OrderGoodsInfoEntity>>(invoiceLines);
    ASSERT_TRUE(invoice.isRight() && invoice.right());
    ASSERT_EQ(invoice.right()->size(), 2u);
    const auto& first = (*invoice.right())[0];
    // The total is kept as text, while the tax rate below is a number.
    EXPECT_EQ(first.total, "2900");
    EXPECT_EQ(first.goodTaxRate, 16.0);
    ASSERT_TRUE(first.goodTaxTypeData);
    // The tax type's id is the text "3", whereas the snapshot's selectionId is the number 3, so
    // the two cannot be compared directly.
    EXPECT_EQ(first.goodTaxTypeData->id, "3");
    ASSERT_TRUE(first.taxSnapshot);  // read from under "snapshot"
    EXPECT_EQ(first.taxSnapshot->selectionId, 3);
    ASSERT_TRUE((*invoice.right())[1].taxSnapshot);
    // A snapshot of type none is still a snapshot, unlike the second sale line, which has none at
    // all.
    EXPECT_EQ((*invoice.right())[1].taxSnapshot->selectionType, SaleTaxSelectionType::none);
    for (const auto& line : *invoice.right()) {
        EXPECT_EQ(documentLineKeys(line.toJson()), kOrderLineKeys);
        checkDocumentLineRoundTrip(line);
    }
}

TEST_F(ErpJsonTest, ALineOfAnUnknownTaxTypeFailsTheListThatHoldsIt) {
    // A changeable copy of the seed lines. Only the second is spoiled, so the failure has to come
    // from an element after one that reads well.
    Json lines = seedJson("sale_order_info.json")["info"];
    lines[1]["taxSelectionType"] = "VAT";
    const std::string message = std::string(kUnknownTypeFailure) + "VAT";

    // as a list field of a record: the element gives nothing, with the message on the debug line
    DebugLines debug;
    // Both outcomes are handled here: reading on is recorded as a failure, and the exception is
    // swallowed so that the debug line can be examined afterwards.
    try {
        (void)codec::readList<SaleGoodsInfoEntity>(jsonConvert(), lines);
        ADD_FAILURE() << "the list was read";
    } catch (const JsonConvertError&) {
    }
    // One line only: the valid first element reports nothing. The text of the exception itself is
    // not checked on this path.
    ASSERT_EQ(debug.lines.size(), 1u);
    EXPECT_TRUE(debug.anyStartsWith("asT<SaleGoodsInfoEntity>"));
    EXPECT_NE(debug.lines[0].find(message), std::string::npos) << debug.lines[0];

    // as an answer: the failure itself reaches the caller
    const auto answer = fromJsonAsT<List<OrderGoodsInfoEntity>>(lines);
    ASSERT_TRUE(answer.isLeft());
    // Compared for equality, so nothing may be wrapped around the element's message on its way out
    // of the list.
    EXPECT_EQ(std::string(answer.left().what()), message);
}

TEST_F(ErpJsonTest, GoodsDataOfALineWritesItsUnitsAlwaysAsAList) {
    // A null list of units reads as an empty one and is written as [], while the unset
    // validityStatus, categoryData and brandData stay null.
    const auto empty = SaleGoodsInfoGoodsData::fromJson(parseJson(R"({"multiUnitData": null})"));
    EXPECT_EQ(
        erpJsonEncode(empty.toJson()),
        R"({"id":0,"name":"","mainImg":"","multiUnitData":[],"batch":false,"serialGoodStatus":false,)"
        R"("goodUnitId":0,"validityStatus":null,"expirationDate":null,"categoryData":null,"brandData":null})");

    // The input uses looser types than the fields: the id comes as the text "3301" and batch as
    // the number 1, and they must read as 3301 and true.
    const auto goods = SaleGoodsInfoGoodsData::fromJson(parseJson(
        R"({"id": "3301", "multiUnitData": [{"nums": 25, "name": "kg", "goodUnitId": 51}], "batch": 1,)"
        R"( "categoryData": {"id": 5, "pid": 0, "name": "Grocery"}})"));
    EXPECT_EQ(goods.id, 3301);
    EXPECT_TRUE(goods.batch);
    // disabled was not in the input and is written with its preset false; nums is a plain number
    // in a unit, not the quoted text of a line's quantity.
    EXPECT_EQ(erpJsonEncode(goods.toJson()["multiUnitData"]),
              R"([{"nums":25,"name":"kg","goodUnitId":51,"disabled":false}])");
    EXPECT_EQ(erpJsonEncode(goods.toJson()["categoryData"]),
              R"({"id":5,"pid":0,"name":"Grocery","sub":null})");

    // Null is accepted for the units, but a single object in place of the list is an error and is
    // not taken as a list of one.
    EXPECT_THROW(SaleGoodsInfoGoodsData::fromJson(parseJson(R"({"multiUnitData": {"nums": 1}})")),
                 JsonConvertError);
    // The number 25 becomes the text "25", while null stays null and does not turn into the text
    // "null" or an empty one.
    EXPECT_EQ(erpJsonEncode(SaleGoodsInfoStr::fromJson(parseJson(R"({"spec": 25, "cell": null})")).toJson()),
              R"({"spec":"25","cell":null})");
}

}  // namespace erp_module::test
