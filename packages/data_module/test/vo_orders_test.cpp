/*
 * Checks how an order body is read from JSON, written back, and stored in and restored from a row
 * of the local order table. Reading gives either a value or an error, so the tests assert which
 * side they hold before using it. The cases feed in small JSON texts, write the result out again
 * and compare keys and values, which pins down which shapes are converted, dropped, replaced by a
 * default or refused. The row tests put the same bodies through a database in a temporary folder,
 * created anew for each test.
 */
#include "entity_test_support.h"

#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/database.h"

#include <QTemporaryDir>

#include <filesystem>

namespace data_module::testing {
namespace {

using core_module::QuantityElement;
using zq_database_kit::Database;
using zq_database_kit::DbRow;

class OrdersVoTest : public JsonTest {};

// The seed body as the writers put it: the member and the promotion children in their own
// written forms, and without what is read but never written ("taxSnapshot").
Json ordersVoWrittenSeed() {
    // The customer and bundled items go through their own read and write, so the expected text has
    // the form those types produce, not the form in the seed. Without this a text comparison would
    // fail on differences that are not the body's own.
    Json body = seed("local_order_body.json");
    body["form"]["customer"] = MemberEntity::fromJson(body["form"]["customer"]).toJson();
    for (auto& line : body["posInfoList"]) {
        // Erasing by key does nothing when the key is absent, so lines without a snapshot need no
        // check.
        line.erase("taxSnapshot");
        for (const char* part : {"promotionAddPurchase", "promotionBundledSale", "promotionGiftPurchase"}) {
            // Indexing a mutable Json object with a missing key adds it as null. A line lacking a
            // promotion part therefore leaves here with that key set to null, which is also how an
            // unset part is written.
            if (!line[part].is_object()) continue;
            for (auto& item : line[part]["bundledItems"])
                item = PromotionBundledItem::fromJson(item).toJson();
        }
    }
    return body;
}

// On an error this records a failure and returns an empty body, so the calling test carries on.
// Callers must assert that the optional parts are present before dereferencing them.
OrdersVo ordersVoRead(const Json& map, OrdersVo::ReadOptions options = {}) {
    auto read = OrdersVo::fromJson(map, options);
    EXPECT_TRUE(read.isRight()) << (read.isLeft() ? read.left().message : "");
    return read.isRight() ? read.right() : OrdersVo{};
}

TEST_F(OrdersVoTest, AFullBodyWrittenAndReadBackKeepsEveryKeyItReads) {
    const OrdersVo body = ordersVoRead(seed("local_order_body.json"));
    ASSERT_TRUE(body.form && body.posInfoList && body.settlementList);
    // Two lines are required because both are indexed below, the first as a presale and the second
    // as an ordinary sale.
    ASSERT_EQ(body.posInfoList->size(), 2u);

    // the writer gives back the body key by key, in the same order
    EXPECT_EQ(body.toJson().dump(), ordersVoWrittenSeed().dump());
    // and reading what it wrote gives the same values, the frozen tax snapshot apart
    OrdersVo again = ordersVoRead(body.toJson());
    ASSERT_TRUE(again.posInfoList);
    EXPECT_TRUE(body.posInfoList->front().taxSnapshot);
    EXPECT_FALSE(again.posInfoList->front().taxSnapshot);
    // The snapshot is the one expected difference. Copying it over lets a single comparison cover
    // the remaining fields, so another value lost in the round trip fails here.
    again.posInfoList->front().taxSnapshot = body.posInfoList->front().taxSnapshot;
    EXPECT_EQ(again, body);

    // a part-paid presale stored offline uploads with its deposit, balance due and presale marks
    EXPECT_EQ(body.form->paidDepositAmount, "40.00");
    EXPECT_EQ(body.form->balanceDueAmount, "76.00");
    EXPECT_EQ(body.posInfoList->at(0).isPresale, 1);
    EXPECT_EQ(body.posInfoList->at(1).isPresale, 0);
    EXPECT_EQ(body.posInfoList->front().taxSnapshot->aggregateRate, "16.5");
}

TEST_F(OrdersVoTest, NewValuesAndReadValuesDifferOnlyInTheListedDefaults) {
    const Json empty = Json::object();

    // Reading an empty object is not the same as default construction: a read orderType stays
    // unset, a new one is 1. Once that difference is levelled, the whole-struct comparison shows
    // there is no other, so a new field whose two defaults disagree fails here.
    OrdersFormVo readForm = vo_rules::readOrdersFormVo(empty);
    EXPECT_EQ(readForm.orderType, std::nullopt);
    EXPECT_EQ(OrdersFormVo{}.orderType, 1);
    EXPECT_EQ(readForm.isTaxFree, 0);
    EXPECT_EQ(readForm.validInventory, 0);
    readForm.orderType = 1;
    EXPECT_EQ(readForm, OrdersFormVo{});

    PosInfoVo readLine = vo_rules::readPosInfoVo(empty);
    EXPECT_EQ(readLine.orderType, std::nullopt);
    EXPECT_EQ(PosInfoVo{}.orderType, 1);
    EXPECT_EQ(readLine.pointRedeemEnabled, 0);
    // read quantities are zero marked absent; new ones plain zero
    for (const auto* q : {&readLine.nums, &readLine.goodsNum, &readLine.returnNums}) {
        EXPECT_EQ(*q, QuantityElement(0, true));
    }
    // The second argument is the absent mark: a quantity missing from the JSON is zero with the
    // mark set, a newly built one is zero without it.
    EXPECT_EQ(PosInfoVo{}.nums, QuantityElement(0, false));
    readLine.orderType = 1;
    // Replaces the marked zeros with plain ones, so the comparison below is about the other
    // fields.
    readLine.nums = readLine.goodsNum = readLine.returnNums = QuantityElement();
    EXPECT_EQ(readLine, PosInfoVo{});

    EXPECT_EQ(vo_rules::readSettlementVo(empty), SettlementVo{});
    EXPECT_EQ(ordersVoRead(empty), OrdersVo{});
    // Unset parts of the body are written as null and their keys stay, unlike the optional keys of
    // a line or header, which are left out.
    EXPECT_EQ(OrdersVo{}.toJson().dump(), R"({"form":null,"posInfoList":null,"settlementList":null})");
}

TEST_F(OrdersVoTest, TheHeaderWritesEveryKeyButAnUnsetPaidAmount) {
    const Json written = OrdersFormVo{}.toJson();
    // The keys are compared as one string, so order counts as well as presence. Adding, removing
    // or moving a written key means changing this list too.
    EXPECT_EQ(
        keysOf(written),
        "id,paidDepositAmount,balanceDueAmount,paymentStatus,orderStatus,paymentRequestId,userId,"
        "enterpriseId,"
        "customerId,couponId,couponAmount,retailerId,shiftId,shiftHandoverId,time,number,subNumber,total,"
        "actualRefundAmount,discount,excludingTaxDiscount,taxAmount,actual,changeAmount,data,status,nucleus,"
        "gmtCreate,versionCode,cashierName,customer,promotionDiscountAmount,isTaxFree,uploadAt,serverTime,"
        "peopleId,refundType,validInventory,originGoodTaxAmount,pointDeductPoints,pointDeductAmount,"
        "pointDeductRuleId,orderType,pointEarnPoints");
    EXPECT_EQ(written["nucleus"], 2);
    EXPECT_EQ(written["versionCode"], 1);
    EXPECT_EQ(written["isTaxFree"], 0);
    EXPECT_EQ(written["orderType"], 1);

    OrdersFormVo paid;
    paid.paidAmount = "10";
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. It
    // shows that a set paidAmount goes between paidDepositAmount and balanceDueAmount, not at the
    // end.
    EXPECT_EQ(keysOf(paid.toJson()).rfind("id,paidDepositAmount,paidAmount,balanceDueAmount,", 0), 0u);
}

TEST_F(OrdersVoTest, GoodsLineWritesQuantityTextAndTheTaxSelectionOnlyWhenSet) {
    const Json plain = PosInfoVo{}.toJson();
    // preparedQuantity and the tax selection keys are missing from this list because a default
    // line leaves them unset, and unset means no key. Other unset fields, such as serial, still
    // appear with null.
    EXPECT_EQ(
        keysOf(plain),
        "id,saleOrderId,goodsId,goodSpecificsInfoId,multiUnitInfoId,multiUnitName,baseUnitId,"
        "unitConvertValue,"
        "warehouseId,price,originPriceIncludingTax,priceIncludingTax,nums,goodsNum,returnNums,discount,"
        "discountAmount,total,goodTaxRate,finalPriceTaxIncluded,taxableAmount,goodTaxAmount,priceTaxIncluded,"
        "serial,batch,productionDate,data,relation,frontPriceIncludingTax,finalPriceIncludingTax,"
        "promotionAddPurchase,promotionBundledSale,promotionGiftPurchase,originGoodTaxAmount,"
        "excludingTaxDiscount,dropPrice,dropPercent,dropAmount,actId,pointRedeemEnabled,pointDeductPoints,"
        "pointDeductAmount,pointDeductRuleId,couponAmount,orderType,taxTypeId,taxType,isPresale,"
        "productionMethod");
    EXPECT_EQ(plain["nums"], "0");

    struct Case {
        const char* line;
        const char* key;
        const char* written;  // JSON text of the written value; nullptr: the key is absent
    };
    // Quantities become text without trailing zeros: "3.00000" gives "3", unreadable text gives
    // "0", and -0.00001 gives "0" with no minus sign. The tax version and selection id take
    // numbers only and cut the fraction towards zero, so 3.9 gives 3 and -7.5 gives -7, while the
    // text "3" leaves the key out. orderType and id are stricter: even 2.0 and 12.0 read as unset,
    // because they are floating-point numbers in JSON.
    const Case cases[] = {
        {R"({"nums": 2.5})", "nums", R"("2.5")"},
        {R"({"nums": 3})", "nums", R"("3")"},
        {R"({"nums": "3.00000"})", "nums", R"("3")"},
        {R"({"nums": "lots"})", "nums", R"("0")"},
        {R"({})", "nums", R"("0")"},
        {R"({"returnNums": -0.00001})", "returnNums", R"("0")"},
        {R"({"preparedQuantity": 1.25})", "preparedQuantity", R"("1.25")"},
        {R"({"preparedQuantity": null})", "preparedQuantity", nullptr},
        {R"({"taxContractVersion": 3.9})", "taxContractVersion", "3"},
        {R"({"taxContractVersion": "3"})", "taxContractVersion", nullptr},
        {R"({"taxSelectionId": "7"})", "taxSelectionId", nullptr},
        {R"({"taxSelectionId": -7.5})", "taxSelectionId", "-7"},
        {R"({"taxSelectionType": 4})", "taxSelectionType", R"("4")"},
        {R"({"taxSelectionName": null})", "taxSelectionName", nullptr},
        {R"({"taxAggregateRate": "16.500"})", "taxAggregateRate", R"("16.5")"},
        {R"({"taxAggregateRate": 8.0})", "taxAggregateRate", R"("8")"},
        {R"({"taxComponents": "VAT"})", "taxComponents", nullptr},
        {R"({"couponAmount": 1.5})", "couponAmount", R"("1.5")"},
        {R"({"couponAmount": 2})", "couponAmount", R"("2")"},
        {R"({"orderType": 2.0})", "orderType", "null"},
        {R"({"id": 12.0})", "id", "null"},
        {R"({"pointRedeemEnabled": true})", "pointRedeemEnabled", "0"},
        {R"({"serial": "SN-1"})", "serial", "null"},
        {R"({"actId": 5501})", "actId", "null"},
        {R"({"isPresale": 1})", "isPresale", "1"},
        {R"({"isPresale": "1"})", "isPresale", "null"},
        {R"({"relation": {"form": 1}})", "relation", "null"},
    };
    for (const auto& c : cases) {
        // Names the input and key in a failure message, since all rows share the same assertions.
        SCOPED_TRACE(std::string(c.line) + " -> " + c.key);
        auto read = PosInfoVo::fromJson(Json::parse(c.line));
        ASSERT_TRUE(read.isRight());
        const Json written = read.right().toJson();
        if (!c.written) {
            EXPECT_FALSE(written.contains(c.key)) << written.dump();
        } else {
            // Indexing a const Json with a missing key is undefined behaviour, so the key must be
            // asserted before the comparison below.
            ASSERT_TRUE(written.contains(c.key));
            EXPECT_EQ(written[c.key].dump(), c.written);
        }
    }

    // a number among the components is skipped, the map kept
    auto mixed =
        PosInfoVo::fromJson(Json::parse(R"({"taxComponents": [5, {"taxItemId": 1, "rate": "16.0"}]})"));
    ASSERT_TRUE(mixed.isRight() && mixed.right().taxComponents);
    // The size is asserted before front() is used, and it shows that the 5 was skipped and not
    // kept as an empty component.
    ASSERT_EQ(mixed.right().taxComponents->size(), 1u);
    EXPECT_EQ(mixed.right().taxComponents->front().rate, "16");
}

TEST_F(OrdersVoTest, HeaderKeysReadByTheirOwnRules) {
    struct Case {
        const char* form;
        const char* key;
        const char* written;
    };
    // The same key can follow another rule here than on a goods line: couponAmount 1.5 reads as
    // null in the header but as "1.5" on a line. shiftId, shiftHandoverId and status turn numbers
    // into text, while paidDepositAmount accepts text only. validInventory and nucleus ignore the
    // input and are written as 0 and 2, so 5 and 7 do not come back.
    const Case cases[] = {
        {R"({"isTaxFree": true})", "isTaxFree", "0"},
        {R"({"isTaxFree": "1"})", "isTaxFree", "0"},
        {R"({"isTaxFree": 1})", "isTaxFree", "1"},
        {R"({"shiftId": 12})", "shiftId", R"("12")"},
        {R"({"shiftHandoverId": 1.5})", "shiftHandoverId", R"("1.5")"},
        {R"({"status": 2})", "status", R"("2")"},
        {R"({"couponAmount": 1.5})", "couponAmount", "null"},
        {R"({"orderType": "2"})", "orderType", "null"},
        {R"({"customer": "Joseph"})", "customer", "null"},
        {R"({"paidAmount": null})", "paidAmount", nullptr},
        {R"({"paidAmount": "3.50"})", "paidAmount", R"("3.50")"},
        {R"({"paidDepositAmount": 40})", "paidDepositAmount", "null"},
        {R"({"balanceDueAmount": "76.00"})", "balanceDueAmount", R"("76.00")"},
        {R"({"validInventory": 5, "nucleus": 7, "versionCode": 9})", "validInventory", "0"},
        {R"({"nucleus": 7})", "nucleus", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " -> " + c.key);
        auto read = OrdersFormVo::fromJson(Json::parse(c.form));
        ASSERT_TRUE(read.isRight());
        const Json written = read.right().toJson();
        if (!c.written) {
            EXPECT_FALSE(written.contains(c.key)) << written.dump();
        } else {
            EXPECT_EQ(written[c.key].dump(), c.written);
        }
    }
}

TEST_F(OrdersVoTest, EachFailingShapeGivesAnErrorValue) {
    // What fails is mostly a wrong element inside a list or a wrong type in a strict field. A
    // number as paidAmount fails although null is accepted, and a serial list must hold text only.
    // A bad line or bundled item fails the whole body; it is not skipped as a bad tax component
    // is.
    const char* failing[] = {
        R"({"form": {"paidAmount": 5}})",
        R"({"form": {"paidAmount": {"v": 1}}})",
        R"({"form": {"paymentRequestId": true}})",
        R"({"posInfoList": [{"serial": ["SN-1", 2]}]})",
        R"({"posInfoList": [{"serial": [null]}]})",
        R"({"posInfoList": [{"id": 1}, 7]})",
        R"({"posInfoList": [null]})",
        R"({"settlementList": ["cash"]})",
        R"({"posInfoList": [{"promotionGiftPurchase": {"actId": 1, "bundledItems": [3]}}]})",
        R"({"posInfoList": [{"promotionBundledSale": {"bundledItems": ["x"]}}]})",
        R"([])",
        R"("body")",
    };
    for (const char* text : failing) {
        SCOPED_TRACE(text);
        auto read = OrdersVo::fromJson(Json::parse(text));
        ASSERT_TRUE(read.isLeft());
        EXPECT_FALSE(read.left().message.empty());
    }

    // shapes read by conditional rules never fail
    const char* reading[] = {
        R"({"form": [], "posInfoList": {}, "settlementList": "x"})",
        R"({"form": {"paidAmount": null, "paymentRequestId": "R1"}})",
        R"({"posInfoList": [{"serial": "SN-1", "promotionAddPurchase": [1]}]})",
        R"({"posInfoList": [{"promotionAddPurchase": {"bundledItems": "none"}}]})",
    };
    // These differ from the failing shapes in where the wrong type sits. posInfoList given as an
    // object counts as no list, while a list holding 7 is an error; bundledItems given as "none"
    // is accepted, while [3] is not.
    for (const char* text : reading) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(OrdersVo::fromJson(Json::parse(text)).isRight());
    }

    // lines that are not wanted are not read, so they cannot fail the body
    EXPECT_TRUE(
        OrdersVo::fromJson(Json::parse(R"({"posInfoList": [7]})"), {.includePosInfoList = false}).isRight());
}

TEST_F(OrdersVoTest, PromotionPartsFallBackToZeroAndAnEmptyList) {
    auto gift = PromotionGiftVo::fromJson(Json::parse(R"({"actId": "7", "giftPrice": 5})"));
    ASSERT_TRUE(gift.isRight());
    // The text "7" is not converted to a number, nor the number 5 to a price, so both fall back to
    // their defaults.
    EXPECT_EQ(gift.right().actId, 0);
    EXPECT_EQ(gift.right().giftPrice, "0");
    EXPECT_TRUE(gift.right().bundledItems.empty());
    EXPECT_EQ(gift.right().toJson().dump(), R"({"actId":0,"giftPrice":"0","bundledItems":[]})");

    const PromotionAddOnVo addOn{41, "3.00", {}};
    EXPECT_EQ(addOn.toJson().dump(), R"({"actId":41,"addPrice":"3.00","bundledItems":[]})");
    auto bundle = PromotionBundleVo::fromJson(Json::parse(R"({"actId": 42, "bundledPrice": "10.00"})"));
    ASSERT_TRUE(bundle.isRight());
    EXPECT_EQ(bundle.right().toJson().dump(), R"({"actId":42,"bundledPrice":"10.00","bundledItems":[]})");
}

TEST_F(OrdersVoTest, WrittenOnlyAndInMemoryFieldsAreLostOnReadBack) {
    // Designated initialisers must follow the declaration order of the fields, so reordering the
    // struct can stop this from compiling.
    PosInfoVo line{.goodsId = 301, .nums = QuantityElement::from(2)};
    line.relation = RelationPosVo{.form = 9001, .info = 70001};
    line.goodsName = "Milk";
    line.isFullReturn = true;
    // Only form and info were set, yet the other relation keys are written too, as null.
    EXPECT_EQ(line.toJson()["relation"].dump(),
              R"({"form":9001,"id":null,"model":null,"user":null,"info":70001,"type":null,"time":null,)"
              R"("timeStr":null,"number":null,"state":null,"ainfoId":null})");

    // The status field is text, so the refund tab's code goes in as a string; it comes back below
    // as "2".
    OrdersFormVo form{.number = "SO1", .status = std::string(code(POSDeskTab::refund))};
    form.actualAmount = "10";
    form.paymentIdentifier = std::vector<std::string>{"MPESA"};
    OrdersVo body{
        .form = form, .posInfoList = std::vector{line}, .settlementList = std::nullopt, .savedId = 77};

    const OrdersVo back = ordersVoRead(body.toJson());
    EXPECT_FALSE(back.savedId);
    ASSERT_TRUE(back.form && back.posInfoList);
    EXPECT_EQ(back.form->status, "2");
    EXPECT_FALSE(back.form->actualAmount);
    EXPECT_FALSE(back.form->paymentIdentifier);
    // relation is present in the written JSON but is not read from it, whereas goodsName and
    // isFullReturn do not survive the trip either.
    EXPECT_FALSE(back.posInfoList->front().relation);
    EXPECT_FALSE(back.posInfoList->front().goodsName);
    EXPECT_FALSE(back.posInfoList->front().isFullReturn);
    EXPECT_EQ(back.posInfoList->front().nums, QuantityElement::from(2));

    const OrdersVo withoutLines = ordersVoRead(body.toJson(), {.includePosInfoList = false});
    EXPECT_FALSE(withoutLines.posInfoList);
    // Skipping the lines leaves the list unset, not empty, so writing such a body again gives null
    // and the lines are gone from the result.
    EXPECT_TRUE(withoutLines.toJson()["posInfoList"].is_null());
}

// The local "order" table as the user database creates it, in a file of a temporary folder.
class OrdersVoRowTest : public OrdersVoTest {
protected:
    // The base set-up runs first. A failed assertion here makes GoogleTest skip the test body, so
    // no test runs with a null db.
    void SetUp() override {
        OrdersVoTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        db = Database::open(std::filesystem::path(dir.path().toStdString()) / "pos_user.db");
        db->execute(OrderTable::kCreateSql);
    }

    // The table name is quoted because ORDER is an SQL keyword. If no row matches, the failure is
    // recorded and an empty row returned, which avoids calling front() on an empty result.
    DbRow storedRow(int64_t id) {
        auto rows = db->rawQuery("SELECT * FROM `order` WHERE id = ?", {id});
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? DbRow{} : rows.front();
    }

    // Members are destroyed in reverse order, so db lets go of the database before dir removes the
    // folder. Keep dir declared first.
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

TEST_F(OrdersVoRowTest, ABodyWithAHeaderIsStoredAndReadBackWithAndWithoutItsLines) {
    const OrdersVo body = ordersVoRead(seed("local_order_body.json"));
    const DbRow row = body.toOrderRow(12);
    EXPECT_EQ(row.value("store_id"), 12);
    EXPECT_EQ(row.value("is_sync"), 0);
    // The row carries no id, which leaves the numbering to the database; insert returns the new id
    // used to fetch the row.
    EXPECT_FALSE(row.contains("id"));

    const auto id = db->insert(OrderTable::kName, row);
    ASSERT_GT(id, 0);
    const DbRow stored = storedRow(id);
    EXPECT_EQ(stored.value("store_id").toInt(), 12);
    EXPECT_EQ(stored.value("shift_id").toText(), "SH-77");
    EXPECT_EQ(stored.value("order_no").toText(), "SO2405010001");
    EXPECT_EQ(stored.value("receipt_no").toText(), "R0001");
    EXPECT_EQ(stored.value("request_id").toText(), "PR-20240501-0001");
    EXPECT_EQ(stored.value("is_sync").toInt(), 0);
    EXPECT_TRUE(stored.value("created_at").toText());

    auto withLines = OrdersVo::fromOrderRow(stored);
    ASSERT_TRUE(withLines.isRight());
    // Compared as JSON because the tax snapshot is read but never written, so comparing the
    // objects could differ on that field alone.
    EXPECT_EQ(withLines.right().toJson(), body.toJson());

    auto withoutLines = OrdersVo::fromOrderRow(stored, {.includePosInfoList = false});
    ASSERT_TRUE(withoutLines.isRight());
    EXPECT_FALSE(withoutLines.right().posInfoList);
    // Leaving out the lines must not affect the other two parts, which are compared directly with
    // the original.
    EXPECT_EQ(withoutLines.right().form, body.form);
    EXPECT_EQ(withoutLines.right().settlementList, body.settlementList);
}

TEST_F(OrdersVoRowTest, ABodyWithoutAHeaderStoresNullColumns) {
    const OrdersVo body{.posInfoList = std::vector{PosInfoVo{.goodsId = 1}}};
    const auto id = db->insert(OrderTable::kName, body.toOrderRow(3));
    const DbRow stored = storedRow(id);
    // These columns take their values from the header, so without one they must hold SQL null, not
    // empty text.
    for (const char* column : {"shift_id", "order_no", "receipt_no", "request_id"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(stored.value(column).isNull());
    }
    auto back = OrdersVo::fromOrderRow(stored);
    ASSERT_TRUE(back.isRight());
    EXPECT_FALSE(back.right().form);
    ASSERT_TRUE(back.right().posInfoList);
    EXPECT_EQ(back.right().posInfoList->front().goodsId, 1);
}

TEST_F(OrdersVoRowTest, AMetaThatIsNoJsonObjectGivesAnErrorValue) {
    struct Case {
        const char* name;
        zq_database_kit::DbValue meta;
    };
    // The first four are not JSON objects: a number, a null, a valid list and a text cut off
    // halfway. The last one is an object but holds a serial list with a number, showing that an
    // error inside the body also comes out of fromOrderRow as an error value.
    const Case cases[] = {
        {"an integer", 5},
        {"null", nullptr},
        {"a list", "[1, 2]"},
        {"no JSON", "{\"form\": "},
        {"a bad line", R"({"posInfoList": [{"serial": [1]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is built by hand, not by toOrderRow, so that meta can hold content the writer
        // would not produce. Each case inserts its own row and reads it back by the returned id.
        const auto id = db->insert(OrderTable::kName, {{"store_id", 1}, {"meta", c.meta}, {"is_sync", 0}});
        auto read = OrdersVo::fromOrderRow(storedRow(id));
        EXPECT_TRUE(read.isLeft());
    }
}

}  // namespace
}  // namespace data_module::testing
