/*
 * Checks how payment results, settlement lines and organisations are read from JSON and written
 * back. Answers from seed() go through the converter and then through toJson and fromJson again,
 * while small tables of JSON text pin down the reading rules of single fields. Two ways in are
 * used side by side: fromJson throws JsonTypeError on a bad shape, and fromJsonAsT turns such a
 * failure into an empty result and a log line. The fixture's lines() and allLines() give that log,
 * so a test can ask that a failure was reported or that a good conversion reported nothing.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/organization_entity.h"
#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/payment_result_entity.h"

namespace data_module::testing {
namespace {

class PaymentTest : public JsonTest {};

// Read as the response converter reads it, written, read back from the written text: the same
// record and the same text. Answers the first reading.
template <class E>
E roundTripped(const Json& answer) {
    SCOPED_TRACE(std::string(E::kName));
    const auto record = fromJsonAsT<E>(answer);
    if (!record) {
        // ADD_FAILURE records the failure without ending the test, so a default record is returned
        // and the caller's own checks still run on a valid object.
        ADD_FAILURE() << "does not convert";
        return E{};
    }
    const Json written = record->toJson();
    // Going through dumped text, rather than reusing the Json value, makes the second reading
    // depend on the text alone.
    const E again = E::fromJson(Json::parse(written.dump()));
    EXPECT_EQ(again, *record);
    EXPECT_EQ(again.toJson().dump(), written.dump());
    return *record;
}

TEST_F(PaymentTest, SavedOrdersAndBalancePaymentsConvertAndRoundTrip) {
    const auto saved = roundTripped<PaymentResultEntity>(seed("pos_order_save.json"));
    EXPECT_EQ(saved.id, 60533);
    // actual is a text field and keeps its last zero, while total below is a decimal and is
    // compared as 1245.5.
    EXPECT_EQ(saved.actual, "1245.50");
    EXPECT_EQ(saved.pointDeductPoints, 200);
    EXPECT_EQ(saved.pointDeductAmount, "2.00");
    EXPECT_EQ(saved.total, "1245.5");  // money sent as a number keeps its decimals
    EXPECT_EQ(saved.changeAmount, "4.5");
    EXPECT_EQ(saved.promotionDiscountAmount, "12.5");
    EXPECT_EQ(saved.taxAmount, 171.79);
    EXPECT_EQ(saved.grossMargin, 0.2132);
    // The two ASSERT lines end the test before an empty settlement is dereferenced or a line past
    // its end is asked for.
    ASSERT_TRUE(saved.settlement);
    ASSERT_EQ(saved.settlement->size(), 2u);
    EXPECT_EQ(saved.settlement->at(1).paymentIdentifier, "QK71HS2X9P");
    EXPECT_EQ(saved.settlement->at(0).isDefault, 1);

    const Json written = saved.toJson();
    EXPECT_EQ(written["total"].dump(), "1245.5");
    // Comparing dumps checks key order and number form as well as values, so this line must come
    // back exactly as it was sent.
    EXPECT_EQ(written["settlement"][1].dump(), seed("pos_order_save.json")["settlement"][1].dump());

    const auto balance = roundTripped<PaymentResultEntity>(seed("pos_order_subsequent_payment.json"));
    EXPECT_EQ(balance.orderType, 3);
    EXPECT_EQ(balance.total, "3600");
    ASSERT_TRUE(balance.settlement);
    EXPECT_EQ(balance.settlement->at(1).paymentStage, 2);
    EXPECT_FALSE(balance.pointDeductRuleId);
    // Covers both conversions above: neither may leave a line in the log.
    EXPECT_TRUE(lines().empty()) << allLines();
}

// isDeleted is false in one answer and 0 in the other, and peopleId is a text in one and a number
// in the other. Comparing the dumped text tells these apart, so turning such a field into a fixed
// type would fail here.
TEST_F(PaymentTest, FieldsOfAnyValueKeepTheirKindOnTheWayBack) {
    struct Case {
        const char* file;
        const char* key;
        const char* written;  // JSON text of the written value
    };
    const Case cases[] = {
        {"pos_order_save.json", "ment", "2"},
        {"pos_order_save.json", "mentTime", R"("2024-03-06 15:42:10")"},
        {"pos_order_save.json", "isDeleted", "false"},
        {"pos_order_save.json", "peopleId", R"("S-0042")"},
        {"pos_order_save.json", "refundStatus", "0"},
        {"pos_order_save.json", "refundType", "null"},
        {"pos_order_subsequent_payment.json", "isDeleted", "0"},
        {"pos_order_subsequent_payment.json", "peopleId", "17"},
        {"pos_order_subsequent_payment.json", "refundType", R"("NONE")"},
        {"pos_order_subsequent_payment.json", "gmtModified", R"("2024-03-06 16:10:02")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        const auto result = PaymentResultEntity::fromJson(seed(c.file));
        EXPECT_EQ(result.toJson()[c.key].dump(), c.written);
    }
}

TEST_F(PaymentTest, APaymentResultReadsItsValuesByTheirTypes) {
    struct Case {
        const char* map;
        const char* key;
        const char* written;  // JSON text of the written value
    };
    // total is held as a decimal, so the text "12.50" is written as the number 12.5; actual goes
    // the other way, and the number 10 becomes the text "10". A text that is no number leaves a
    // numeric field empty, which is written as null. A missing settlement and a null one both
    // write null, while an empty list stays an empty list.
    const Case cases[] = {
        {R"({"total":12.5})", "total", "12.5"},  // kept exact, not cut to 12
        {R"({"total":"12.50"})", "total", "12.5"},
        {R"({"total":12})", "total", "12"},
        {R"({"discount":"x"})", "discount", "null"},
        {R"({"taxAmount":"1.25"})", "taxAmount", "1.25"},
        {R"({"taxAmount":"x"})", "taxAmount", "null"},
        {R"({"actual":10})", "actual", R"("10")"},
        {R"({"actual":10.5})", "actual", R"("10.5")"},
        {R"({"isTaxFree":true})", "isTaxFree", "null"},  // a number, not a flag
        {R"({"isTaxFree":"1"})", "isTaxFree", "1"},
        {R"({"pointDeductPoints":"200"})", "pointDeductPoints", "200"},
        {R"({"settlement":null})", "settlement", "null"},
        {"{}", "settlement", "null"},
        {R"({"settlement":[]})", "settlement", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(PaymentResultEntity::fromJson(parse(c.map)).toJson()[c.key].dump(), c.written);
    }
    // The literals join into one comma-separated list, so each piece but the last must end in a
    // comma or two keys would run together.
    expectEmptyWrite<PaymentResultEntity>(
        "id,customerId,retailerId,time,number,subNumber,total,discount,excludingTaxDiscount,taxAmount,"
        "excludingTaxAmount,actual,changeAmount,userId,data,nucleus,ment,mentTime,versionCode,refundStatus,"
        "companyId,"
        "enterpriseId,platformType,osType,appVersion,isTaxFree,uploadAt,gmtCreate,gmtModified,isDeleted,"
        "promotionDiscountAmount,peopleId,refundType,originGoodTaxAmount,goodsCost,grossProfit,grossMargin,"
        "promotionType,firstOrder,orderType,pointDeductPoints,pointDeductAmount,pointDeductRuleId,"
        "pointEarnPoints,"
        "pointEarnRuleId,settlement");
}

TEST_F(PaymentTest, ANullSettlementLineFailsTheResult) {
    Json answer = seed("pos_order_save.json");
    // nullptr becomes a JSON null at the end of the list. The good lines before it do not save the
    // record: one bad element fails the whole result.
    answer["settlement"].push_back(nullptr);
    EXPECT_FALSE(fromJsonAsT<PaymentResultEntity>(answer));
    EXPECT_NE(allLines().find("asT<PaymentResultEntity>"), std::string::npos) << allLines();
    EXPECT_THROW(PaymentResultEntity::fromJson(answer), json::JsonTypeError);

    // A null settlement reads as empty, but a text in its place is an error.
    answer["settlement"] = "cash";
    EXPECT_THROW(PaymentResultEntity::fromJson(answer), json::JsonTypeError);
    // a line that is no map fails as well
    answer["settlement"] = parse(R"([{"id":1},"cash"])");
    EXPECT_THROW(PaymentResultEntity::fromJson(answer), json::JsonTypeError);
}

TEST_F(PaymentTest, SettlementRecordsConvertAndKeepWhatTheyCarry) {
    const Json page = seed("pos_order_settlement_record.json");
    const auto records = fromJsonAsT<List<PaymentMethodEntity>>(page["data"]);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 4u);
    for (std::size_t i = 0; i < records->size(); ++i) {
        SCOPED_TRACE(i);
        const auto& record = (*records)[i];
        const Json written = record.toJson();
        EXPECT_EQ(PaymentMethodEntity::fromJson(Json::parse(written.dump())), record);
        // every key of any value goes back as it came: text, number, flag, map or list
        for (const char* key :
             {"id", "time", "timeStr", "orderId", "orderNumber", "number", "channelType", "channelTypeDesc",
              "confirmStatus", "orderType", "orderTypeName", "subNumber", "paymentValue", "isDefault"}) {
            // The comparison is with the row as sent, so a change of kind made while reading shows
            // up even if it survives the second reading.
            EXPECT_EQ(written[key].dump(), page["data"][i][key].dump()) << key;
        }
    }
    const auto& text = (*records)[1];
    EXPECT_EQ(text.id.json(), "91102");
    EXPECT_EQ(text.amount, 750.0);
    EXPECT_EQ(text.paymentTypeDesc, "M-Pesa");
    EXPECT_TRUE(text.paymentValue.json().is_object());
    // orderId is a number in this row while the id above is a text; json() gives the held value
    // with its kind.
    EXPECT_EQ((*records)[0].orderId.json(), 60533);
    EXPECT_EQ((*records)[2].amount, 1600.0);
    EXPECT_EQ((*records)[3].amount, -240.5);

    struct Case {
        const char* map;
        Opt<int64_t> paymentType;
        Opt<double> amount;
    };
    // paymentType is cut to a whole number, so 3.9 gives 3, and both fields accept number texts.
    // "card" and "seven" do not convert and leave their fields empty without failing the record.
    const Case cases[] = {
        {R"({"paymentType":"3","amount":"7.5"})", 3, 7.5},
        {R"({"paymentType":3.9,"amount":7})", 3, 7.0},
        {R"({"paymentType":"card","amount":"seven"})", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto record = PaymentMethodEntity::fromJson(parse(c.map));
        EXPECT_EQ(record.paymentType, c.paymentType);
        EXPECT_EQ(record.amount, c.amount);
    }
}

TEST_F(PaymentTest, AnOrganisationHoldsItsCompanyAndStores) {
    const Json enterprises = seed("company_pos_store.json");
    // A reference into enterprises, which must therefore outlive it.
    const Json& company = enterprises[0]["companyList"][0];
    // The organisation is put together from one company and that company's own store list.
    Json map = Json::object();
    map["company"] = company;
    map["stores"] = company["stores"];
    const auto organisation = roundTripped<OrganizationEntity>(map);
    ASSERT_TRUE(organisation.company && organisation.stores);
    EXPECT_EQ(organisation.company->companyName, "Savanna Retail Ltd");
    EXPECT_EQ(organisation.stores->size(), company["stores"].size());
    EXPECT_EQ(keysOf(organisation.toJson()), "company,stores");

    // A key that was missing on reading is still written, as null.
    EXPECT_EQ(OrganizationEntity::fromJson(Json::object()).toJson().dump(),
              R"({"company":null,"stores":null})");
    // a store that is no map fails the organisation
    EXPECT_FALSE(fromJsonAsT<OrganizationEntity>(parse(R"({"stores":[{"id":1},7]})")));
}

}  // namespace
}  // namespace data_module::testing
