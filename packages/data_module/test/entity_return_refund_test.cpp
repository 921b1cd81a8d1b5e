/*
 * Fixes how four records around returns treat each kind of value, since they do not share one
 * rule. The return order holds amounts as text and writes them as numbers, the refund result
 * writes its amounts as text, and the redeem and reserved-stock records replace missing values
 * with zeros or empty texts. A table of writers, looked up by type name, lets one loop check all
 * four. The last test covers what the reserved-stock list derives from a document's type.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/redeem_config_entity.h"
#include "data_module/src/entity/refund_result_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "data_module/src/entity/return_order_entity.h"

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// The table is built on the first call and then shared by reference. Each function takes a parsed
// map and returns the text of the record read from it, which hides the record type from the
// caller. A record needs an entry here before a case can name it, because the lookup with at fails
// on an unknown name.
const Writers& returnRefundWriters() {
    static const Writers all = {
        {"ReturnOrderEntity", rewritten<ReturnOrderEntity>},
        {"RefundResultEntity", rewritten<RefundResultEntity>},
        {"RedeemConfigEntity", rewritten<RedeemConfigEntity>},
        {"ReservedStockEntity", rewritten<ReservedStockEntity>},
    };
    return all;
}

class ReturnAndRefundTest : public JsonTest {};

TEST_F(ReturnAndRefundTest, NewRecordsWriteTheirKeysInOrder) {
    expectEmptyWrite<ReturnOrderEntity>(
        "id,customerId,retailerId,time,number,total,discount,excludingTaxDiscount,taxAmount,"
        "excludingTaxAmount,"
        "promotionDiscountAmount,actual,changeAmount,actualRefundAmount,userId,userName,data,nucleus,"
        "inventoryStatus,inventoryTime,amount,versionCode,companyId,enterpriseId,platformType,osType,"
        "appVersion,"
        "gmtCreate,gmtModified,isDeleted,peopleId,refundType,originGoodTaxAmount,refundEarnPoints,"
        "refundDeductPoints,refundDeductAmount,etimsPushStatus,etimsCode,etimsFailRemark");
    expectEmptyWrite<RefundResultEntity>(
        "id,customerId,retailerId,time,number,total,discount,excludingTaxDiscount,taxAmount,actual,"
        "changeAmount,"
        "actualRefundAmount,userId,data,nucleus,inventoryStatus,inventoryTime,amount,versionCode,companyId,"
        "enterpriseId,gmtCreate,gmtCreateSecStr,gmtModified,isDeleted");
    // The starting values are zeros instead of nulls, and the amount is the text "0" while the ids
    // and points are numbers.
    expectEmptyWrite<RedeemConfigEntity>(
        "spuId,ruleId,pointsRequired,deductibleAmount",
        R"({"spuId":0,"ruleId":0,"pointsRequired":0,"deductibleAmount":"0"})");
    // The quantity nums is among the keys but not among the starting values, so it is the one
    // field here that a new record writes as null.
    expectEmptyWrite<ReservedStockEntity>(
        "type,documentId,documentNo,time,timeStr,nums,warehouseId,warehouseName,gmtCreate,gmtCreateStr,"
        "goodsId,"
        "goodSpecificsInfoId,source",
        R"({"type":"","documentId":0,"documentNo":"","time":"","timeStr":"","warehouseId":0,"warehouseName":"",
            "gmtCreate":"","gmtCreateStr":"","goodsId":0,"goodSpecificsInfoId":0,"source":0})");
}

TEST_F(ReturnAndRefundTest, ReturnAmountsKeepTheirDecimals) {
    // a refund of 12.50 must not come back as 12
    const auto order = ReturnOrderEntity::fromJson(parse(
        R"({"total":12.5,"actual":"240.50","taxAmount":33,"actualRefundAmount":"x","refundDeductAmount":0.05,
            "refundEarnPoints":3.7,"refundDeductPoints":"4","userName":"Ann","etimsPushStatus":"2"})"));
    EXPECT_EQ(order.total, "12.5");
    // The held text is normalised: "240.50" loses its trailing zero, but no digit that counts is
    // lost.
    EXPECT_EQ(order.actual, "240.5");
    EXPECT_EQ(order.taxAmount, "33");
    // An unreadable amount becomes none and not 0, so a bad value cannot pass for a refund of
    // nothing.
    EXPECT_FALSE(order.actualRefundAmount);
    EXPECT_EQ(order.refundDeductAmount, "0.05");
    // The fraction is cut off, not rounded: 3.7 gives 3.
    EXPECT_EQ(order.refundEarnPoints, 3);  // points stay whole
    EXPECT_EQ(order.refundDeductPoints, 4);
    EXPECT_EQ(order.etimsPushStatus, 2);

    const Json written = order.toJson();
    // The dump shows the bare token, so a text with quotes would fail here even though it has the
    // same digits.
    EXPECT_EQ(written["total"].dump(), "12.5");
    EXPECT_EQ(written["actual"].dump(), "240.5");
    EXPECT_EQ(written["taxAmount"].dump(), "33");
    // A whole amount must be written as an integer, 33 and not 33.0.
    EXPECT_TRUE(written["taxAmount"].is_number_integer());
    EXPECT_TRUE(written["actualRefundAmount"].is_null());
    EXPECT_EQ(written["refundDeductAmount"].dump(), "0.05");
    EXPECT_EQ(written["refundEarnPoints"].dump(), "3");
    // Fields the input did not mention must still appear, in the same places as in a new record.
    EXPECT_EQ(keysOf(written), keysOf(ReturnOrderEntity{}.toJson()));
    EXPECT_EQ(ReturnOrderEntity::fromJson(written), order);

    // amounts set by code are written the same way; a text that is no amount is not turned into 0
    ReturnOrderEntity edited;
    // Text assigned in code skips the reader, so the writer has to normalise it itself: "0.10"
    // goes out as 0.1.
    edited.total = "0.10";
    edited.amount = "-7";
    edited.discount = "n/a";
    const Json out = edited.toJson();
    EXPECT_EQ(out["total"].dump(), "0.1");
    EXPECT_EQ(out["amount"].dump(), "-7");
    EXPECT_EQ(out["discount"], "n/a");
}

TEST_F(ReturnAndRefundTest, ValuesOfEachRecord) {
    // The expected text comes in two forms: one that opens with a brace is the complete record,
    // anything else is a fragment to be found in it. The rows contrast the records: the refund
    // result keeps "240.50" with its trailing zero and turns the unreadable id "x" into null,
    // while the redeem record turns an unreadable spuId into 0 and the reserved stock turns "lots"
    // into "0".
    const RewriteCase cases[] = {
        // the inventory time is kept in whatever kind it came
        {"ReturnOrderEntity", R"({"inventoryTime":1709625600000})", "\"inventoryTime\":1709625600000"},
        {"ReturnOrderEntity", R"({"inventoryTime":"2024-03-05"})", "\"inventoryTime\":\"2024-03-05\""},
        {"ReturnOrderEntity", R"({"inventoryTime":{"d":[1]}})", "\"inventoryTime\":{\"d\":[1]}"},
        {"RefundResultEntity", R"({"id":"57","number":105,"total":"240.50","inventoryTime":3})",
         R"({"id":57,"customerId":null,"retailerId":null,"time":null,"number":"105","total":"240.50","discount":null,"excludingTaxDiscount":null,"taxAmount":null,"actual":null,"changeAmount":null,"actualRefundAmount":null,"userId":null,"data":null,"nucleus":null,"inventoryStatus":null,"inventoryTime":"3","amount":null,"versionCode":null,"companyId":null,"enterpriseId":null,"gmtCreate":null,"gmtCreateSecStr":null,"gmtModified":null,"isDeleted":null})"},
        {"RefundResultEntity", R"({"id":"x"})", "\"id\":null"},
        {"RedeemConfigEntity", R"({"ruleId":"12","pointsRequired":null,"deductibleAmount":50})",
         R"({"spuId":0,"ruleId":12,"pointsRequired":0,"deductibleAmount":"50"})"},
        {"RedeemConfigEntity", R"({"spuId":[1],"deductibleAmount":12.5})",
         R"({"spuId":0,"ruleId":0,"pointsRequired":0,"deductibleAmount":"12.5"})"},
        {"ReservedStockEntity", R"({"nums":3,"documentNo":null,"documentId":"8"})",
         R"({"type":"","documentId":8,"documentNo":"","time":"","timeStr":"","nums":"3","warehouseId":0,"warehouseName":"","gmtCreate":"","gmtCreateStr":"","goodsId":0,"goodSpecificsInfoId":0,"source":0})"},
        {"ReservedStockEntity", R"({"nums":2.50})", "\"nums\":\"2.5\""},
        {"ReservedStockEntity", R"({"nums":"lots"})", "\"nums\":\"0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.input);
        const std::string written = returnRefundWriters().at(c.type)(Json::parse(c.input));
        // The first character picks the comparison. Full records are matched exactly, so an extra
        // or moved key fails too, while fragments check a single field.
        if (c.written[0] == '{')
            EXPECT_EQ(written, c.written);
        else
            EXPECT_NE(written.find(c.written), std::string::npos) << written;
    }
}

TEST_F(ReturnAndRefundTest, TheReservedListShowsEachDocumentByItsType) {
    struct Case {
        const char* map;
        const char* number;
        // The quantity is counted in ten-thousandths, so 2 is 20000 and 12.5 is 125000.
        int64_t quantity;
        bool opensSale;
        bool opensReceipt;
        bool partnerLabel;
    };
    // The type decides what a row opens: POS_SALE_ORDER a sale and WM_TRANSFERS_ORDER a goods
    // receipt. The label needs both SO_SALE_ORDER and source 1; source 1 on another type does not
    // earn it. A null number is shown as "--", and a missing or null quantity counts as 0.
    const Case cases[] = {
        {R"({"type":"POS_SALE_ORDER","documentNo":"PS1","nums":2})", "PS1", 20000, true, false, false},
        {R"({"type":"WM_TRANSFERS_ORDER","documentNo":"TR1","nums":"12.5"})", "TR1", 125000, false, true,
         false},
        {R"({"type":"SO_SALE_ORDER","documentNo":"SO1","source":1})", "SO1", 0, false, false, true},
        {R"({"type":"SO_SALE_ORDER","documentNo":"SO2","source":0})", "SO2", 0, false, false, false},
        // an unknown kind shows its number and opens nothing, without a label
        {R"({"type":"QC_ORDER","documentNo":"Q1","source":1})", "Q1", 0, false, false, false},
        {R"({"type":"POS_SALE_ORDER","documentNo":null,"nums":null})", "--", 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto reserved = ReservedStockEntity::fromJson(Json::parse(c.map));
        EXPECT_EQ(reserved.documentNoText(), c.number);
        EXPECT_EQ(reserved.reservedQuantity().value, c.quantity);
        EXPECT_EQ(reserved.opensSaleOrder(), c.opensSale);
        EXPECT_EQ(reserved.opensGoodsReceipt(), c.opensReceipt);
        EXPECT_EQ(reserved.isPartnerChannelOrder(), c.partnerLabel);
    }
}

}  // namespace
}  // namespace data_module::testing
