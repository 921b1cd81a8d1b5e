/*
 * Checks the tax invoice record: its defaults, how its fields convert JSON values, its nested tax
 * summary, and the texts and QR link that the etims_box functions derive from it. JSON texts are
 * read into EtimsInfoEntity and either written back and compared key by key, or passed to the
 * etims_box functions. The written key list is shared by the first two tests, so a new field has
 * to be added there in its written position.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/etims_info_entity.h"

namespace data_module::testing {
namespace {

class EtimsTest : public JsonTest {};

constexpr const char* kInfoKeys =
    "id,enterpriseId,companyId,saleId,pavuOrderId,moduleCode,invoiceNumber,invoiceCode,invoiceType,buyerName,"
    "buyerTaxNumber,buyerPhone,buyerAddress,totalAmount,taxAmount,discountAmount,paymentMethod,currency,"
    "saleDate,"
    "creditNoteDate,offlineUrl,receiptUrl,remark,operator,status,traderInvoiceNumber,receiptTypeCode,"
    "saleDetailUrl,"
    "serialNumber,receiptNumber,customerId,customerName,customerTin,customerPhoneNumber,customerEmail,"
    "internalData,"
    "receiptSignature,etimsUrl,originalSaleId,statusText,createTime,updateTime,isDeleted,taxSummary";

TEST_F(EtimsTest, FieldsWithDefaultsAreNeverNullAndNumbersStayNumbers) {
    // Two similar keys differ: invoiceCode starts as an empty text, while invoiceNumber is missing
    // from the defaults and is written as null. The box test below shows that missing number as
    // "--".
    expectEmptyWrite<EtimsInfoEntity>(
        kInfoKeys,
        R"({"id":0,"enterpriseId":0,"companyId":0,"saleId":"","pavuOrderId":0,"moduleCode":"","invoiceCode":"",
            "buyerName":"","buyerTaxNumber":"","totalAmount":0.0,"taxAmount":0.0,"discountAmount":0.0,
            "paymentMethod":"","currency":"","remark":"","status":0,"traderInvoiceNumber":"","receiptTypeCode":"",
            "saleDetailUrl":"","receiptNumber":0,"customerId":"","customerName":"","customerTin":"",
            "customerPhoneNumber":"","customerEmail":"","createTime":"","updateTime":"","isDeleted":0})");
    const Json written = EtimsInfoEntity{}.toJson();
    // These keys must be written as JSON numbers even in a new record, neither as null nor as
    // text.
    for (const char* key : {"id", "pavuOrderId", "totalAmount", "taxAmount", "discountAmount", "status",
                            "receiptNumber", "isDeleted"}) {
        EXPECT_TRUE(written[key].is_number()) << key;
    }
    // An offline record differs from a new one in its status, 5 instead of 0, and that status must
    // also reach the written JSON.
    EXPECT_EQ(EtimsInfoEntity::offline().status, 5);
    EXPECT_EQ(EtimsInfoEntity::offline().toJson()["status"], 5);
}

// One key of the record read and written back: the written JSON text of that key.
TEST_F(EtimsTest, ValuesReadByTheirFieldsType) {
    struct Case {
        const char* map;
        const char* key;
        const char* written;
    };
    // Amounts are written as decimals, so 12 comes back as 12.0, and unreadable text or null gives
    // 0.0. Whole numbers lose their fraction: 118.9 gives 118. Text fields turn a number into
    // text, as invoiceNumber 118 shows. taxSummary takes an object; a text or a list leaves it
    // null without failing the record.
    const Case cases[] = {
        {R"({"totalAmount":12})", "totalAmount", "12.0"},
        {R"({"totalAmount":"12.5"})", "totalAmount", "12.5"},
        {R"({"totalAmount":"lots"})", "totalAmount", "0.0"},
        {R"({"totalAmount":null})", "totalAmount", "0.0"},
        {R"({"receiptNumber":118.9})", "receiptNumber", "118"},
        {R"({"receiptNumber":"118"})", "receiptNumber", "118"},
        {R"({"status":null})", "status", "0"},
        {"{}", "invoiceNumber", "null"},
        {"{}", "invoiceCode", R"("")"},
        {R"({"invoiceNumber":118})", "invoiceNumber", R"("118")"},
        {R"({"saleDate":"2024-03-05 09:13:05"})", "saleDate", R"("2024-03-05 09:13:05")"},
        // values of any kind stay as they came
        {R"({"invoiceType":1})", "invoiceType", "1"},
        {R"({"invoiceType":1.5})", "invoiceType", "1.5"},
        {R"({"buyerPhone":"0712345678"})", "buyerPhone", R"("0712345678")"},
        {R"({"buyerAddress":{"town":"Nairobi"}})", "buyerAddress", R"({"town":"Nairobi"})"},
        {R"({"operator":[1,"a"]})", "operator", R"([1,"a"])"},
        {R"({"originalSaleId":false})", "originalSaleId", "false"},
        {R"({"statusText":null})", "statusText", "null"},
        {R"({"taxSummary":"none"})", "taxSummary", "null"},
        {R"({"taxSummary":[{"taxRateA":"0"}]})", "taxSummary", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " -> " + c.key);
        const Json written = Json::parse(rewritten<EtimsInfoEntity>(Json::parse(c.map)));
        EXPECT_EQ(written.at(c.key).dump(), c.written);
        // Whatever single key came in, the full set is written in the same order.
        EXPECT_EQ(keysOf(written), kInfoKeys);
    }
}

TEST_F(EtimsTest, TheTaxSummaryReadsItsOwnKeys) {
    const auto info = fromJsonAsT<EtimsInfoEntity>(parse(R"({"taxSummary":{"taxRateA":"16"}})"));
    ASSERT_TRUE(info && info->taxSummary);
    // Has one field set and the rest as in a new record, so the comparison also proves that
    // reading one key left the other fields alone.
    EtimsTaxEntity only;
    only.taxRateA = "16";
    EXPECT_EQ(*info->taxSummary, only);
    const Json summary = info->toJson()["taxSummary"];
    // The summary writes its 29 keys even when just one has a value; the others are null.
    EXPECT_EQ(summary.size(), 29u);
    for (const auto& [key, value] : summary.items()) {
        if (key == "taxRateA") {
            EXPECT_EQ(value, "16");
        } else {
            EXPECT_TRUE(value.is_null()) << key;
        }
    }
    // Amounts in the summary are held as text, unlike the totals of the invoice: 1083.29 becomes
    // "1083.29". The flag "1" becomes the number 1, and the id "x" is no number and stays empty.
    const auto tax =
        EtimsTaxEntity::fromJson(parse(R"({"isDeleted":"1","taxableAmountA":1083.29,"id":"x"})"));
    EXPECT_EQ(tax.isDeleted, 1);
    EXPECT_EQ(tax.taxableAmountA, "1083.29");
    EXPECT_FALSE(tax.id);
    EXPECT_EQ(EtimsTaxEntity::fromJson(tax.toJson()), tax);
}

TEST_F(EtimsTest, TheBoxShowsDashesForMissingValuesAndOneTrimmedLink) {
    struct Case {
        const char* map;
        bool refund;
        const char* invoiceNo;
        const char* scuId;
        const char* date;
        const char* internal;
        const char* signature;
        const char* qr;  // nullptr: no QR code
    };
    // Serial and invoice number are joined by a slash, with "--" for a missing part: "CU1/--". A
    // refund shows creditNoteDate and does not fall back to saleDate, so a refund with just "D1"
    // shows "--". The link is etimsUrl with surrounding whitespace removed; if nothing is left,
    // offlineUrl is used in the same way, and if that is blank too there is no link. Empty texts
    // count as missing.
    const Case cases[] = {
        {"{}", false, "--/--", "--", "--", "--", "--", nullptr},
        {R"({"serialNumber":"CU1","invoiceNumber":"118","saleDate":"D1","creditNoteDate":"D2","internalData":"I",
             "receiptSignature":"S","etimsUrl":" https://e/1 ","offlineUrl":"https://o/1"})",
         false, "CU1/118", "CU1", "D1", "I", "S", "https://e/1"},
        {R"({"saleDate":"D1","creditNoteDate":"D2"})", true, "--/--", "--", "D2", "--", "--", nullptr},
        {R"({"saleDate":"D1"})", true, "--/--", "--", "--", "--", "--", nullptr},
        {R"({"serialNumber":"CU1","internalData":"","receiptSignature":"","etimsUrl":"  ","offlineUrl":"\thttps://o/2\n"})",
         false, "CU1/--", "CU1", "--", "--", "--", "https://o/2"},
        {R"({"etimsUrl":"","offlineUrl":"   "})", false, "--/--", "--", "--", "--", "--", nullptr},
        {R"({"etimsUrl":"https://e/3"})", false, "--/--", "--", "--", "--", "--", "https://e/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.refund ? " refund" : " sale"));
        const auto info = EtimsInfoEntity::fromJson(parse(c.map));
        EXPECT_EQ(etims_box::scuInvoiceNo(info), c.invoiceNo);
        EXPECT_EQ(etims_box::scuId(info), c.scuId);
        EXPECT_EQ(etims_box::dateTime(info, c.refund), c.date);
        EXPECT_EQ(etims_box::internalData(info), c.internal);
        EXPECT_EQ(etims_box::receiptSignature(info), c.signature);
        // A null pointer in the table stands for an empty optional, so no link is told apart from
        // an empty link text.
        EXPECT_EQ(etims_box::qrLink(info), c.qr ? std::optional<std::string>(c.qr) : std::nullopt);
    }
}

}  // namespace
}  // namespace data_module::testing
