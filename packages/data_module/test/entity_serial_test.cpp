/*
 * Checks how serial-number records convert between JSON and structs, and how a page of an offline
 * pull is judged as more, end or failure. Most tests pass text through fromJson and compare fields
 * or the dump of toJson, so key order counts as well as values. The page test goes through
 * offlineSerialPageFrom, whose result carries a failure text that the plain converter does not
 * return.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/serial_entity.h"

namespace data_module::testing {
namespace {

// Written without spaces and in the key order of SerialEntity, because tests compare it with a
// dump character by character. A key added to that entity needs its place here too.
constexpr const char* kSerial =
    R"({"id":70011,"goodStockId":5501,"warehouseId":902,"goodsId":3301,"goodSpecificsInfoId":8801,"number":"356938035643809","state":1,"companyId":1870,"enterpriseId":12,"gmtCreate":"2024-02-11 10:00:00","gmtModified":"2024-02-11 10:00:00","updateTime":"2024-02-11 10:00:00"})";

class SerialTest : public JsonTest {};

TEST_F(SerialTest, NewRecordsWriteTheirKeysInOrder) {
    // The second text names all thirteen keys, so this record has no null default: numbers start
    // at 0 and texts empty.
    expectEmptyWrite<SerialGoodsEntity>(
        "id,goodStockId,warehouseId,goodsId,goodSpecificsInfoId,number,state,gmtCreate,gmtModified,isDeleted,"
        "companyId,enterpriseId,version",
        R"({"id":0,"goodStockId":0,"warehouseId":0,"goodsId":0,"goodSpecificsInfoId":0,"number":"","state":0,
            "gmtCreate":"","gmtModified":"","isDeleted":0,"companyId":0,"enterpriseId":0,"version":0})");
    // With no second text, each key must come out null.
    expectEmptyWrite<SerialEntity>(
        "id,goodStockId,warehouseId,goodsId,goodSpecificsInfoId,number,state,companyId,enterpriseId,"
        "gmtCreate,"
        "gmtModified,updateTime");
    expectEmptyWrite<OfflineSerialEntity>("serverTime,offlineData");
}

TEST_F(SerialTest, ValuesAndBadValues) {
    const auto goods =
        SerialGoodsEntity::fromJson(parse(R"({"number":null,"state":"1","goodsId":"x","version":2.9})"));
    // A null number falls back to empty text, "x" to 0, and 2.9 is cut to 2 rather than rounded.
    EXPECT_EQ(goods.number, "");
    EXPECT_EQ(goods.state, 1);
    EXPECT_EQ(goods.goodsId, 0);
    EXPECT_EQ(goods.version, 2);
    EXPECT_EQ(goods.toJson()["number"], "");

    // a serial number sent as a number is read as its digits
    const auto serial = SerialEntity::fromJson(parse(R"({"number":356938035643809,"state":{}})"));
    EXPECT_EQ(serial.number, "356938035643809");
    // An object cannot be read as a state, so the field stays empty and the record still reads.
    EXPECT_FALSE(serial.state);
}

TEST_F(SerialTest, AFullServerRecordIsWrittenBackAsItCame) {
    // the store database keeps this text as the serial's JSON column
    EXPECT_EQ(SerialEntity::fromJson(parse(kSerial)).toJson().dump(), kSerial);
}

TEST_F(SerialTest, OfflineDataIsAListOfSerials) {
    // An empty list and a missing one both end the pull, but they stay distinct: one is written as
    // [], the other as null.
    const auto empty = OfflineSerialEntity::fromJson(parse(R"({"serverTime":"t","offlineData":[]})"));
    ASSERT_TRUE(empty.offlineData);
    EXPECT_TRUE(empty.endsPull());
    EXPECT_EQ(empty.toJson().dump(), R"({"serverTime":"t","offlineData":[]})");

    const auto missing = OfflineSerialEntity::fromJson(parse(R"({"serverTime":"t"})"));
    EXPECT_FALSE(missing.offlineData);
    EXPECT_TRUE(missing.endsPull());
    EXPECT_EQ(missing.toJson().dump(), R"({"serverTime":"t","offlineData":null})");

    const auto page = OfflineSerialEntity::fromJson(Json{{"offlineData", Json::array({parse(kSerial)})}});
    EXPECT_FALSE(page.endsPull());
    EXPECT_EQ(page.toJson()["offlineData"][0].dump(), kSerial);
}

TEST_F(SerialTest, AnUnreadablePullPageIsAFailureNotTheEnd) {
    const std::string good = std::string(R"({"serverTime":"t","offlineData":[)") + kSerial + "]}";
    struct Case {
        std::string info;
        const char* outcome;  // "more", "end" or the start of the failure
    };
    const Case cases[] = {
        {good, "more"},
        {R"({"serverTime":"t","offlineData":[]})", "end"},
        {R"({"serverTime":"t"})", "end"},
        {"null", "end"},
        // one bad record: the records after it must not be skipped as if the pull were done
        {std::string(R"({"offlineData":[)") + kSerial + R"(,null,{"id":3}]})",
         "serial page unreadable: type 'Null' is not a subtype of type 'SerialEntity'"},
        {R"({"offlineData":[{"id":1},"356938035643809"]})", "serial page unreadable: type 'Null'"},
        {R"({"offlineData":{"id":1}})",
         "serial page unreadable: type '_Map<String, dynamic>' is not a subtype"},
        {R"("busy")", "serial page unreadable: type 'String' is not a subtype"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        const auto page = offlineSerialPageFrom(Json::parse(c.info));
        // Held as a std::string so that == compares the text and not two pointers.
        const std::string outcome(c.outcome);
        if (outcome == "more" || outcome == "end") {
            // The message is evaluated only when the assertion fails, so left() is not called on a
            // good page.
            ASSERT_TRUE(page.isRight()) << page.left();
            EXPECT_EQ(page.right().endsPull(), outcome == "end");
        } else {
            ASSERT_TRUE(page.isLeft());
            // rfind from position 0 can match only at the start, so a case may give just the
            // beginning of the failure text.
            EXPECT_EQ(page.left().rfind(outcome, 0), 0u) << page.left();
        }
    }
    // the response converter alone cannot tell such a page from an empty one
    EXPECT_FALSE(fromJsonAsT<OfflineSerialEntity>(parse(R"({"offlineData":[null]})")));
}

}  // namespace
}  // namespace data_module::testing
