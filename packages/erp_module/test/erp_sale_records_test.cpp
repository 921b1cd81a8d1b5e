/*
 * Pins how sale records, sale relations and eTIMS records are read from JSON and written back: the
 * defaults, the exact key order, and which badly typed fields are dropped and which make the read
 * throw. Text goes through parseJson and fromJson into an entity, whose fields are checked before
 * toJson or erpJsonEncode turns it back. Shipping progress and the verification of printed
 * documents are derived from those entities by free functions. One test fetches its records over
 * HTTP from a dev server that it starts itself.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/etims_info_entity.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <optional>
#include <string>

namespace erp_module::test {
namespace {

// Returns the error text when the read throws a JsonConvertError and nothing when it succeeds. Any
// other exception passes through and fails the calling test.
std::optional<std::string> saleRecordReadFailure(const char* json) {
    try {
        (void)SaleRecordEntity::fromJson(parseJson(json));
        return std::nullopt;
    } catch (const JsonConvertError& e) {
        return std::string(e.what());
    }
}

}  // namespace

// A handful of fields have a real default, and the others are written as null instead of being
// left out.
TEST_F(ErpJsonTest, AnEmptySaleRecordHoldsItsDefaultsAndWritesNullElsewhere) {
    const auto record = SaleRecordEntity::fromJson(parseJson("{}"));
    EXPECT_EQ(record.total, 0.0);
    EXPECT_EQ(record.actual, 0.0);
    EXPECT_EQ(record.taxAmount, 0.0);
    EXPECT_EQ(record.magnifyNum, 1);
    EXPECT_EQ(record.exchangeRate, 1.0);
    EXPECT_NE(record.goodPriceInTax, kGoodPriceInTax);  // prices without tax unless told
    // The comparison is on text, so it pins the key order and the number style too: reals keep a
    // decimal place (0.0, 1.0), while the integers magnifyNum and goodPriceInTax do not.
    EXPECT_EQ(
        erpJsonEncode(record.toJson()),
        R"({"id":null,"customerId":null,"priceGradeId":null,"priceGradeName":null,"customerData":null,)"
        R"("time":null,"timeStr":null,"delivery":null,"number":null,"total":0.0,"discount":null,)"
        R"("actual":0.0,"peopleId":null,"exchangeDate":null,"peopleData":null,"data":null,"examine":null,)"
        R"("orderStatus":null,"warehouseId":null,"warehouseName":null,"warehouseData":null,"ment":null,)"
        R"("close":null,"invoice":null,"nucleus":null,"relation":null,"goodPriceInTax":0,"file":null,)"
        R"("taxAmount":0.0,"deliveryMethod":null,"magnifyNum":1,"exchangeRate":1.0,"foreignCurrencyId":null,)"
        R"("foreignCurrencyCode":null,"foreignCurrencySymbol":null,"localCurrencyCode":null,)"
        R"("currencyDTO":null,"userField":null,"cost":null,"deliveryMethodDesc":null,"printNum":null,)"
        R"("etimsInfo":null})");
}

// Some fields are lenient and some strict. A currencyDTO of the wrong type is dropped with a debug
// line and the rest of the record survives, while a bad file or userField rejects the whole
// record.
TEST_F(ErpJsonTest, ASaleRecordLosesOnlyAFieldThatDoesNotConvert) {
    // Has to exist before the read, because it collects the debug lines written while it is alive.
    DebugLines debug;
    const auto record = SaleRecordEntity::fromJson(parseJson(
        R"({"number": "SO1", "currencyDTO": "KES", "total": "1250.50", "exchangeRate": "129.35", "examine": 1})"));
    EXPECT_FALSE(record.currencyDTO);
    // Exactly one line shows that the numbers sent as text and the examine sent as 1 are converted
    // without a complaint.
    EXPECT_EQ(debug.lines.size(), 1u);
    EXPECT_TRUE(debug.anyStartsWith("asT<CurrencyEntity>"));
    EXPECT_EQ(record.number, "SO1");
    EXPECT_EQ(record.examine, true);
    // reals read from text are written as numbers
    const Json written = record.toJson();
    EXPECT_TRUE(written["total"].is_number());
    EXPECT_EQ(written["total"], 1250.5);
    EXPECT_EQ(written["exchangeRate"], 129.35);
    EXPECT_TRUE(written["currencyDTO"].is_null());

    // The strict fields need a list: an object or a plain string throws, and so does a null entry
    // inside the userField list.
    for (const char* json : {R"({"file": {"name": "a.pdf"}})", R"({"file": "a.pdf"})", R"({"userField": {}})",
                             R"({"userField": [{"key": "a"}, null]})"}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(saleRecordReadFailure(json));
    }
    // A null file and an empty userField list are both valid, so strictness concerns wrong types
    // and not missing content.
    EXPECT_FALSE(saleRecordReadFailure(R"({"file": null, "userField": []})"));
}

// A ment that is present wins, even where it disagrees with examine. Otherwise examine true gives
// 4, and false or absent gives 0.
TEST_F(ErpJsonTest, AListRowShowsShippingProgressFromItsApprovalWhenTheServerSendsNone) {
    struct Case {
        const char* json;
        int64_t progress;
    };
    // The second row is the edge case: ment 0 with examine true stays 0. The function must
    // therefore test whether ment is present and not whether it is non-zero.
    const Case cases[] = {
        {R"({"ment": 2, "examine": true})", 2},
        {R"({"ment": 0, "examine": true})", 0},
        {R"({"ment": 4, "examine": false})", 4},
        {R"({"examine": true})", 4},
        {R"({"ment": null, "examine": true})", 4},
        {R"({"examine": false})", 0},
        {R"({})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(shippingProgressOf(SaleRecordEntity::fromJson(parseJson(c.json))), c.progress);
    }
}

// Reads a full seed document, so the nested customer, person, file, currency and eTIMS objects are
// converted together. The ASSERTs guard the optionals that are dereferenced right after them.
TEST_F(ErpJsonTest, SaleRecordsOfTheSeedConvertAndWriteBack) {
    const auto record = SaleRecordEntity::fromJson(seedJson("sale_order_info.json")["form"]);
    EXPECT_EQ(record.goodPriceInTax, kGoodPriceInTax);
    ASSERT_TRUE(record.customerData);
    EXPECT_EQ(record.customerData->name, "Mama Njeri Shop");
    ASSERT_TRUE(record.peopleData);
    EXPECT_EQ(record.peopleData->name, "Peter Kamau");
    ASSERT_TRUE(record.file);
    EXPECT_EQ(record.file->size(), 1u);
    ASSERT_TRUE(record.currencyDTO);
    EXPECT_EQ(record.currencyDTO->currencySymbol, "KSh");
    ASSERT_TRUE(record.etimsInfo);
    EXPECT_EQ(record.etimsInfo->saleId, "7301");
    EXPECT_EQ(etimsVerificationOf(*record.etimsInfo).qrUrl, "https://etims.example.test/verify/7301");

    // Two round trips must give an equal record: one through the JSON tree, and one through
    // encoded text, which also catches values that change when they are printed and parsed again.
    const Json written = record.toJson();
    EXPECT_EQ(SaleRecordEntity::fromJson(written), record);
    EXPECT_EQ(SaleRecordEntity::fromJson(parseJson(erpJsonEncode(written))), record);
    // operator is a C++ keyword, so no member can bear that name. This pins the key that is
    // written to the JSON.
    EXPECT_EQ(written["etimsInfo"]["operator"], "peter.k");
}

TEST_F(ErpJsonTest, TheSalesOrderListOfTheDevServerConverts) {
    // Declared before the client and therefore destroyed after it, so the server outlives the
    // client that talks to it.
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    zq_http_kit::ApiClient api(server.baseUrl(), {});
    auto page = pavu_test::await(api.post<PageEntity<SaleRecordEntity>>("/business/saleOrder/recordForApp")
                                     .body(parseJson(R"({"current": 1, "size": 20})"))
                                     .converter(&convertErpPage<SaleRecordEntity>)
                                     .execute());
    // Checks both that the call succeeded and that it delivered a page, because the page is
    // dereferenced on the next line.
    ASSERT_TRUE(page.isRight() && page.right());
    const auto rows = page.right()->dataOrEmpty();
    ASSERT_EQ(rows.size(), 3u);
    // The three rows give three different results of shippingProgressOf, so a list that lost or
    // mixed up its rows would show here.
    EXPECT_EQ(shippingProgressOf(rows[0]), 2);
    EXPECT_EQ(shippingProgressOf(rows[1]), 4);
    EXPECT_EQ(shippingProgressOf(rows[2]), 0);
    EXPECT_EQ(rows[1].actual, 1250.5);
    EXPECT_EQ(rows[2].magnifyNum, 100);
    ASSERT_TRUE(rows[2].currencyDTO);
    EXPECT_EQ(rows[2].currencyDTO->currencySymbol, "$");
}

// Unlike a sale record, a relation has no nulls: missing fields become empty text, 0 or false. Its
// total is text, where the sale record holds a number.
TEST_F(ErpJsonTest, ASaleRelationHoldsItsPresets) {
    EXPECT_EQ(erpJsonEncode(SaleRelationEntity::fromJson(parseJson("{}")).toJson()),
              R"({"id":0,"number":"","type":"","name":"","time":"","timeStr":"","total":"","actual":"",)"
              R"("examine":false,"nucleus":0,"invoice":0,"ment":0})");
    // Values are converted to the kind of the field: the text 41 becomes an integer, the number
    // 120.5 becomes text, and the text 1 becomes true.
    const auto relation =
        SaleRelationEntity::fromJson(parseJson(R"({"id": "41", "total": 120.5, "examine": "1", "ment": 4})"));
    EXPECT_EQ(relation.id, 41);
    EXPECT_EQ(relation.total, "120.5");
    EXPECT_TRUE(relation.examine);
    EXPECT_EQ(relation.ment, 4);
}

// Fields with a preset write empty text or zero and the others write null. The separate count of
// 44 keys makes an added or removed field easy to spot next to the long text.
TEST_F(ErpJsonTest, AnEmptyEtimsRecordWritesItsDefaults) {
    EXPECT_EQ(
        erpJsonEncode(EtimsInfoEntity::fromJson(parseJson("{}")).toJson()),
        R"({"id":0,"enterpriseId":0,"companyId":0,"saleId":"","pavuOrderId":0,"moduleCode":"",)"
        R"("invoiceNumber":null,"invoiceCode":"","invoiceType":null,"buyerName":"","buyerTaxNumber":"",)"
        R"("buyerPhone":null,"buyerAddress":null,"totalAmount":0.0,"taxAmount":0.0,"discountAmount":0.0,)"
        R"("paymentMethod":"","currency":"","saleDate":null,"creditNoteDate":null,"offlineUrl":null,)"
        R"("receiptUrl":null,"remark":"","operator":null,"status":0,"traderInvoiceNumber":"",)"
        R"("receiptTypeCode":"","saleDetailUrl":"","serialNumber":null,"receiptNumber":0,"customerId":"",)"
        R"("customerName":"","customerTin":"","customerPhoneNumber":"","customerEmail":"",)"
        R"("internalData":null,"receiptSignature":null,"etimsUrl":null,"originalSaleId":null,)"
        R"("statusText":null,"createTime":"","updateTime":"","isDeleted":0,"taxSummary":null})");
    EXPECT_EQ(EtimsInfoEntity::fromJson(parseJson("{}")).toJson().size(), 44u);
}

// The ids do not share one kind: id, companyId and pavuOrderId are integers, while saleId and
// customerId are text. Each is sent here in the opposite form to prove the conversion.
TEST_F(ErpJsonTest, EtimsIdsReadByTheirOwnKindAndRawFieldsComeBackUnchanged) {
    const auto record = EtimsInfoEntity::fromJson(parseJson(
        R"({"id": "551", "companyId": "1870", "pavuOrderId": "9", "saleId": 7301, "customerId": 12,)"
        R"( "status": "4", "totalAmount": "4060.5"})"));
    EXPECT_EQ(record.id, 551);
    EXPECT_EQ(record.companyId, 1870);
    EXPECT_EQ(record.pavuOrderId, 9);
    EXPECT_EQ(record.saleId, "7301");
    EXPECT_EQ(record.customerId, "12");
    EXPECT_EQ(record.status, 4);
    EXPECT_EQ(record.totalAmount, 4060.5);

    // Six fields are kept as raw JSON and must be written back as they came, whatever their shape.
    // The value false is included because it must not be mistaken for a missing one.
    for (const char* raw :
         {"5", R"("S")", R"({"code": "S", "name": "Sale"})", R"([1, "two", null])", "false"}) {
        SCOPED_TRACE(raw);
        const Json value = parseJson(raw);
        Json map = Json::object();
        for (const char* key :
             {"invoiceType", "buyerPhone", "buyerAddress", "operator", "originalSaleId", "statusText"})
            map[key] = value;
        const Json written = EtimsInfoEntity::fromJson(map).toJson();
        for (const char* key :
             {"invoiceType", "buyerPhone", "buyerAddress", "operator", "originalSaleId", "statusText"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(written[key], value);
        }
    }
}

// The status alone picks the kind: 2 is pending, 4 and 8 print a block, and 0 and 6 give none. The
// link is filled in for a block only, even when the record has one.
TEST_F(ErpJsonTest, PrintedSalesDocumentsVerifyByTheEtimsStatus) {
    using Kind = EtimsVerification::Kind;
    struct Case {
        const char* name;
        const char* json;
        Kind kind;
        const char* qrUrl;
    };
    // A block takes etimsUrl first, then offlineUrl, then empty text. An empty etimsUrl counts as
    // missing, and statuses 4 and 8 follow the same order.
    const Case cases[] = {
        {"pending", R"({"status": 2, "etimsUrl": "https://v/1"})", Kind::pending, ""},
        {"verified online", R"({"status": 4, "etimsUrl": "https://v/1", "offlineUrl": "https://o/1"})",
         Kind::block, "https://v/1"},
        {"verified with an empty link", R"({"status": 4, "etimsUrl": "", "offlineUrl": "https://o/1"})",
         Kind::block, "https://o/1"},
        {"verified offline without a link", R"({"status": 8, "offlineUrl": "https://o/1"})", Kind::block,
         "https://o/1"},
        {"verified offline with a link",
         R"({"status": 8, "etimsUrl": "https://v/1", "offlineUrl": "https://o/1"})", Kind::block,
         "https://v/1"},
        {"verified without any link", R"({"status": 4})", Kind::block, ""},
        {"not pushed", R"({"status": 0, "etimsUrl": "https://v/1"})", Kind::none, ""},
        {"failed", R"({"status": 6, "etimsUrl": "https://v/1"})", Kind::none, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verification = etimsVerificationOf(EtimsInfoEntity::fromJson(parseJson(c.json)));
        EXPECT_EQ(verification.kind, c.kind);
        EXPECT_EQ(verification.qrUrl, c.qrUrl);
    }

    // Checks the remaining fields of a block. The time is the record's createTime, copied as text
    // without reformatting.
    const auto block = etimsVerificationOf(EtimsInfoEntity::fromJson(parseJson(
        R"({"status": 4, "etimsUrl": "https://v/1", "createTime": "2024-03-04 09:31:12", "serialNumber": "KRACU01",)"
        R"( "invoiceNumber": "INV-1", "internalData": "ABCD", "receiptSignature": "QRST"})")));
    EXPECT_EQ(block, (EtimsVerification{.kind = Kind::block,
                                        .qrUrl = "https://v/1",
                                        .dateTime = "2024-03-04 09:31:12",
                                        .serialNumber = "KRACU01",
                                        .invoiceNumber = "INV-1",
                                        .internalData = "ABCD",
                                        .receiptSignature = "QRST"}));
}

}  // namespace erp_module::test
