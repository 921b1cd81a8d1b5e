/*
 * Checks how the receipt records are read from JSON, written back and turned into card text. Tests
 * on `ErpJsonTest` feed literal or seed JSON straight to the converters, while those on the server
 * fixture send real requests to an in-process dev server and convert its answers. The detail
 * record gets the closest look: a broken head is dropped and its lines survive, whereas a broken
 * line list fails the entire record. Expected values are tied to the seed data, so a change to the
 * seeds means a change here too.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/receipt/vo/receive_payment_card_text.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// Gives each test its own running server and a client pointed at it. `SetUp` has to start the
// server before it builds the client, because the base URL is read from the running server.
class ReceiptServerTest : public ErpJsonTest {
protected:
    void SetUp() override {
        ErpJsonTest::SetUp();
        // A fatal assertion in `SetUp` makes GoogleTest skip the test body, so no test goes on to
        // use an `api` that was never created.
        ASSERT_GT(server.start(), 0);
        api = std::make_unique<zq_http_kit::ApiClient>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    // the client goes first: its idle connection would hold the server's stop
    void TearDown() override { api.reset(); }

    // Declared before `api`, and members are destroyed in reverse order, so the server also
    // outlives the client if `TearDown` has not reset it.
    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiClient> api;
};

}  // namespace

TEST_F(ErpJsonTest, ReceiptRecordsEnterTheRegistry) {
    for (const char* name :
         {"ReceivePaymentRecordEntity", "ReceivePaymentStatEntity", "ReceivePaymentDetailEntity",
          "ReceivePaymentDetailForm", "ReceivePaymentDetailInfo", "ReceivePaymentDetailInfoAccountData"}) {
        SCOPED_TRACE(name);
        // A name that is not registered shows up as a null entry, hence the fatal check before
        // `read` is looked at.
        const auto* entry = jsonConvert().classCollection()[name];
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->read, nullptr);
    }
    // Reads a list through the registered converter, with one amount as text and one as a number.
    // The number 2 must come out as the text "2", since `money` is a text field.
    auto lines = fromJsonAsT<List<ReceivePaymentDetailInfo>>(parseJson(R"([{"money":"1"},{"money":2}])"));
    // `isRight()` alone is not enough: a right side can hold null, which would make the
    // dereference below invalid.
    ASSERT_TRUE(lines.isRight() && lines.right());
    EXPECT_EQ((*lines.right())[1].money, "2");
}

TEST_F(ErpJsonTest, ReceiptRecordsFromAnEmptyObjectWriteEveryKeyWithNullInTableOrder) {
    struct Case {
        const char* name;
        // Each record is a different type, so the table stores a callable that returns plain JSON
        // and lets one loop check them all. The lambdas capture `empty` by reference, so it must
        // stay alive until the loop ends.
        std::function<Json()> written;
        // Compared as a vector, so order counts as well as content: a key added to a `toJson` has
        // to be added here at the same position.
        std::vector<std::string> keys;
    };
    const Json empty = Json::object();
    const Case cases[] = {
        {"ReceivePaymentRecordEntity",
         [&] { return ReceivePaymentRecordEntity::fromJson(empty).toJson(); },
         {"id",
          "customerType",
          "retailerId",
          "customerId",
          "time",
          "timeStr",
          "gmtCreate",
          "gmtCreateStr",
          "number",
          "localTotal",
          "userId",
          "data",
          "amount",
          "localAmount",
          "foreignCurrencyId",
          "foreignCurrencyCode",
          "examine",
          "orderStatus",
          "nucleus",
          "companyId",
          "enterpriseId",
          "relation",
          "storeDateDTO",
          "customerData",
          "total"}},
        {"ReceivePaymentStatEntity",
         [&] { return ReceivePaymentStatEntity::fromJson(empty).toJson(); },
         {"amount", "localTotal", "localUat", "localAmount"}},
        {"ReceivePaymentDetailEntity",
         [&] { return ReceivePaymentDetailEntity::fromJson(empty).toJson(); },
         {"form", "info"}},
        {"ReceivePaymentDetailForm",
         [&] { return ReceivePaymentDetailForm::fromJson(empty).toJson(); },
         {"id",
          "customerType",
          "customerTypeName",
          "customerId",
          "retailerId",
          "customerData",
          "time",
          "timeStr",
          "number",
          "autoCreate",
          "total",
          "userId",
          "peopleId",
          "personData",
          "file",
          "field",
          "data",
          "amount",
          "examine",
          "orderStatus",
          "nucleus",
          "storeDateDTO",
          "companyId",
          "enterpriseId",
          "exchangeRate",
          "magnifyNum",
          "exchangeDate",
          "exchangeDateStr",
          "foreignCurrencyId",
          "foreignCurrencyCode",
          "foreignCurrencySymbol",
          "localCurrencyCode",
          "gmtCreate",
          "gmtCreateStr",
          "cus"}},
        {"ReceivePaymentDetailInfo",
         [&] { return ReceivePaymentDetailInfo::fromJson(empty).toJson(); },
         {"id", "paymentOrderId", "accountId", "money", "localMoney", "settle", "data", "relation",
          "accountData", "peopleId"}},
        {"ReceivePaymentDetailInfoAccountData",
         [&] { return ReceivePaymentDetailInfoAccountData::fromJson(empty).toJson(); },
         {"id", "name", "number", "time", "subjectId"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json written = c.written();
        EXPECT_EQ(keysOf(written), c.keys);
        // A missing field must be written as null and not left out or replaced by a default such
        // as 0.
        EXPECT_TRUE(allNull(written));
    }
}

TEST_F(ReceiptServerTest, TheReceiptListRowsAndTotalsConvertWithTheirAmountTypes) {
    const Json filter = parseJson(R"({"current": 1, "size": 20})");
    auto page =
        pavu_test::await(api->post<PageEntity<ReceivePaymentRecordEntity>>("/business/receiptOrder/record")
                             .body(filter)
                             .converter(&convertErpPage<ReceivePaymentRecordEntity>)
                             .execute());
    ASSERT_TRUE(page.isRight() && page.right());
    const auto rows = page.right()->dataOrEmpty();
    // Fatal because the rows are indexed below. The requested page size of 20 leaves room for all
    // 14 rows on the first page.
    ASSERT_EQ(rows.size(), 14u);

    // integers in the row, the fraction dropped; "total" is text and keeps it
    EXPECT_EQ(rows[0].localTotal, 5000);
    EXPECT_EQ(rows[1].localTotal, 1250);
    EXPECT_EQ(rows[1].amount, 1250);
    EXPECT_EQ(rows[1].localAmount, 1250);
    EXPECT_EQ(rows[1].total, "1250.75");
    EXPECT_EQ(rows[0].relation, true);
    // Both levels are optional, so the outer one is tested before the inner one is reached.
    ASSERT_TRUE(rows[1].storeDateDTO && rows[1].storeDateDTO->payTypeList);
    EXPECT_EQ(rows[1].storeDateDTO->payTypeList->front().name, "Cash");

    auto totals =
        pavu_test::await(api->post<ReceivePaymentStatEntity>("/business/receiptOrder/getTotalAmount")
                             .body(filter)
                             .converter(&convertErpRecord<ReceivePaymentStatEntity>)
                             .execute());
    ASSERT_TRUE(totals.isRight() && totals.right());
    EXPECT_EQ(totals.right()->amount, "25050.75");
    // `localTotal` is text in the totals but an integer in a row, so here the fraction and its
    // trailing zero survive. In the seed figures 25050.75 + 37423.75 = 62474.50.
    EXPECT_EQ(totals.right()->localTotal, "62474.50");
    EXPECT_EQ(totals.right()->localUat, "37423.75");
    EXPECT_EQ(totals.right()->localAmount, "25050.75");

    // the cards of the seed rows
    struct Card {
        const char* counterparty;
        const char* number;
        const char* time;
    };
    // Matched to `rows` by index, so the entries must follow the order in which the server returns
    // its first four rows.
    const Card cards[] = {
        {"Baraka Hardware Ltd", "RO20240603001", "03/06/2024 12:30"},
        {"Westlands Shop", "RO20240603002", "03/06/2024 12:30"},
        {"--", "RO20240603003", "03/06/2024 12:30"},  // a customer receipt without its customer
        {"--", "--", "--"},                           // a store without a name, no number, no time
    };
    for (std::size_t i = 0; i < std::size(cards); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(receiptCounterpartyText(rows[i]), cards[i].counterparty);
        EXPECT_EQ(receiptNumberText(rows[i]), cards[i].number);
        EXPECT_EQ(receiptTimeText(rows[i]), cards[i].time);
    }
}

TEST_F(ErpJsonTest, AReceiptCardNamesItsCounterpartyByTheCustomerType) {
    struct Case {
        const char* json;
        const char* counterparty;
        const char* time;
    };
    // Type 1 takes the customer's name and does not fall back to the store when that name is
    // missing. Types 2 and 3 and a missing type take the store name, and "--" stands in when there
    // is none. The text "1" counts as type 1, because the field is converted before the choice is
    // made. For the time, `timeStr` wins over `time`, and "--" is shown when neither is present.
    const Case cases[] = {
        {R"({"customerType": 1, "customerData": {"name": "Baraka"}, "storeDateDTO": {"storeName": "Shop"}})",
         "Baraka", "--"},
        {R"({"customerType": 1, "storeDateDTO": {"storeName": "Shop"}})", "--", "--"},
        {R"({"customerType": 1, "customerData": {"id": 5}})", "--", "--"},
        {R"({"customerType": 2, "customerData": {"name": "Baraka"}, "storeDateDTO": {"storeName": "Shop"}})",
         "Shop", "--"},
        {R"({"customerData": {"name": "Baraka"}, "storeDateDTO": {"storeName": "Shop"}})", "Shop", "--"},
        {R"({"customerType": "1", "customerData": {"name": "Baraka"}, "time": "2024-06-03 12:30:00"})",
         "Baraka", "2024-06-03 12:30:00"},
        {R"({"customerType": 3, "time": "2024-06-03", "timeStr": "03/06/2024"})", "--", "03/06/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto row = ReceivePaymentRecordEntity::fromJson(parseJson(c.json));
        EXPECT_EQ(receiptCounterpartyText(row), c.counterparty);
        EXPECT_EQ(receiptTimeText(row), c.time);
    }
}

TEST_F(ReceiptServerTest, TheReceiptDetailConvertsFromTheServerAnswer) {
    auto detail = pavu_test::await(api->get<ReceivePaymentDetailEntity>("/business/receiptOrder/info")
                                       .query(parseJson(R"({"id": 64001})"))
                                       .converter(&convertErpRecord<ReceivePaymentDetailEntity>)
                                       .execute());
    ASSERT_TRUE(detail.isRight() && detail.right());
    const auto& receipt = *detail.right();
    ASSERT_TRUE(receipt.form);
    const auto& form = *receipt.form;
    // 1.25 has an exact binary form, so plain equality is reliable here.
    EXPECT_EQ(form.exchangeRate, 1.25);
    EXPECT_EQ(form.magnifyNum, 2);
    EXPECT_EQ(form.autoCreate, false);
    EXPECT_EQ(form.total, "5000.00");
    ASSERT_TRUE(form.file);
    EXPECT_EQ(form.file->front().name, "mpesa.png");
    ASSERT_TRUE(form.personData && form.cus && form.customerData);
    EXPECT_EQ(form.personData->name, "Otieno Were");
    EXPECT_EQ(form.cus->name, "Baraka Hardware Ltd");
    EXPECT_FALSE(form.storeDateDTO);

    ASSERT_TRUE(receipt.info);
    ASSERT_EQ(receipt.info->size(), 2u);
    const auto& mpesa = (*receipt.info)[0];
    // The two lines carry the same order id, once as a number and once as text. The field keeps
    // the raw JSON value, so the kinds must stay distinct and neither may be normalised to the
    // other.
    EXPECT_EQ(mpesa.paymentOrderId.json(), Json(64001));
    EXPECT_EQ((*receipt.info)[1].paymentOrderId.json(), Json("64001"));
    ASSERT_TRUE(mpesa.accountData && mpesa.relation);
    EXPECT_EQ(mpesa.accountData->name, "M-Pesa till");
    EXPECT_EQ(mpesa.accountData->subjectId, 1002);
    EXPECT_EQ(mpesa.relation->form, 81002);
    EXPECT_EQ(mpesa.relation->type, "FN_SALE_ORDER_INVOICE");

    // written, encoded and read back: the same receipt, the raw values as the server sent them
    const Json written = receipt.toJson();
    const Json seed = seedJson("receipt_order_info.json");
    // Compared with the seed file itself, so the expected raw value is not repeated here.
    EXPECT_EQ(written["form"]["field"], seed["form"]["field"]);
    EXPECT_EQ(written["info"][1]["paymentOrderId"], "64001");
    const std::string text = erpJsonEncode(written);
    // Goes through encoded text and not just the JSON tree, so a value the encoder alters would
    // break the equality.
    EXPECT_EQ(ReceivePaymentDetailEntity::fromJson(parseJson(text)), receipt);
}

TEST_F(ErpJsonTest, ReceiptDetailRawValuesOfEveryKindComeBackUnchanged) {
    for (const char* raw :
         {"64001", R"("64001")", "12.75", "true", R"({"a": [1, "x", null]})", R"([1, 2, 3])", R"("")"}) {
        SCOPED_TRACE(raw);
        const Json value = parseJson(raw);
        Json line = Json::object();
        line["paymentOrderId"] = value;
        // The two raw fields sit in different records with their own read and write code, so each
        // value is sent through both.
        EXPECT_EQ(ReceivePaymentDetailInfo::fromJson(line).toJson()["paymentOrderId"], value);
        Json form = Json::object();
        form["field"] = value;
        EXPECT_EQ(ReceivePaymentDetailForm::fromJson(form).toJson()["field"], value);
    }
}

TEST_F(ErpJsonTest, AReceiptHeadWhoseFileIsNoListIsLeftOutAndItsLinesAreRead) {
    for (const char* file : {R"("mpesa.png")", R"({"name": "mpesa.png", "url": "u"})", "3"}) {
        SCOPED_TRACE(file);
        // Loaded afresh on every pass, since the head's file is overwritten below.
        Json seed = seedJson("receipt_order_info.json");
        seed["form"]["file"] = parseJson(file);
        // Read on its own, the head throws. The same failure inside the detail record is caught
        // there and leaves `form` empty.
        EXPECT_THROW(ReceivePaymentDetailForm::fromJson(seed["form"]), JsonConvertError);

        // Has to exist before the conversion that writes the debug line checked below.
        DebugLines debug;
        const auto receipt = fromJsonAsT<ReceivePaymentDetailEntity>(seed);
        ASSERT_TRUE(receipt.isRight() && receipt.right());
        EXPECT_FALSE(receipt.right()->form);
        // The line names the head's type, which shows that only the head failed and not the record
        // around it.
        EXPECT_TRUE(debug.anyStartsWith("asT<ReceivePaymentDetailForm> "));
        ASSERT_TRUE(receipt.right()->info);
        EXPECT_EQ(receipt.right()->info->size(), 2u);
    }
    // a file list whose element is no map fails the head the same way
    Json seed = seedJson("receipt_order_info.json");
    // The first element is well formed, so this shows that one bad element rejects the list
    // instead of being skipped.
    seed["form"]["file"] = parseJson(R"([{"name": "a", "url": "b"}, "c"])");
    // Calls `fromJson` directly and still gets no exception, so the head's failure is contained by
    // the record itself, not by `fromJsonAsT`.
    EXPECT_FALSE(ReceivePaymentDetailEntity::fromJson(seed).form);
}

TEST_F(ErpJsonTest, ANullPaymentLineFailsTheWholeReceiptDetail) {
    Json seed = seedJson("receipt_order_info.json");
    // The seed's two valid lines stay in place before the null, yet they are lost with it: lines
    // are not dropped one by one.
    seed["info"].push_back(nullptr);
    EXPECT_THROW(ReceivePaymentDetailEntity::fromJson(seed), JsonConvertError);

    DebugLines debug;
    const auto converted = fromJsonAsT<ReceivePaymentDetailEntity>(seed);
    // The failure is reported as a right side holding null, not as a left, so a caller that tests
    // only `isRight()` would miss it.
    ASSERT_TRUE(converted.isRight());
    EXPECT_FALSE(converted.right());
    EXPECT_TRUE(debug.anyStartsWith("asT<ReceivePaymentDetailEntity> "));

    // an "info" that is no list fails it too
    seed["info"] = Json::object();
    EXPECT_THROW(ReceivePaymentDetailEntity::fromJson(seed), JsonConvertError);
}

TEST_F(ErpJsonTest, ReceiptHeadNumbersFollowTheConverterRules) {
    // Text "1.25" is parsed to a number, 2.9 is cut to 2 and not rounded to 3, and the number 12.5
    // becomes the text "12.5".
    const auto form = ReceivePaymentDetailForm::fromJson(
        parseJson(R"({"exchangeRate": "1.25", "magnifyNum": 2.9, "total": 12.5})"));
    EXPECT_EQ(form.exchangeRate, 1.25);
    EXPECT_EQ(form.magnifyNum, 2);
    EXPECT_EQ(form.total, "12.5");
    const Json written = form.toJson();
    // The rate arrived as text but leaves as a number: typed fields are written in their own type,
    // unlike the raw ones, which keep the kind they came in.
    EXPECT_TRUE(written["exchangeRate"].is_number_float());
    EXPECT_EQ(written["exchangeRate"], 1.25);
}

}  // namespace erp_module::test
