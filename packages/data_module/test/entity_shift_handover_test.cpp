/*
 * Checks the shift handover records: the keys a new one writes, how mixed value kinds convert, and
 * which bad lists fail a whole record. Two tests write a shift whose cashier is incomplete and
 * read it back as an equal record, one through text alone and one through a real database file.
 * The list failures run as a table through expectRewrites, with shiftHandoverWriters turning a
 * type name into its read-and-write function.
 */
#include "entity_test_support.h"

#include "data_module/src/db/table/app/cashier_shift_table.h"
#include "data_module/src/entity/shift_handover_dto.h"
#include "zq_database_kit/src/database/database.h"

#include <QTemporaryDir>

namespace data_module::testing {
namespace {

// The pieces join with nothing between them, so each piece but the last must end with its comma.
constexpr const char* kShiftKeys =
    "id,shiftId,number,shiftNo,status,shiftStartTime,openTime,shiftEndTime,handoverTime,openingCash,"
    "actualCash,"
    "expectedCash,cashSales,cashRefund,totalSalesAmount,orderAmount,refundAmount,refundTotal,orderCount,"
    "returnCount,discountTotal,varianceReason,remark,storeName,storeData,userData,paymentList,cashierData";

// Built on the first call and then shared by reference. The names must match the type column of
// the cases, since expectRewrites looks them up with at(), which throws on an unknown name.
const Writers& shiftHandoverWriters() {
    static const Writers all = {
        {"ShiftHandoverDto", rewritten<ShiftHandoverDto>},
        {"ShiftHandoverPaymentStatDto", rewritten<ShiftHandoverPaymentStatDto>},
        {"ShiftHandoverRecordPageDto", rewritten<ShiftHandoverRecordPageDto>},
        {"ShiftHandoverOrderRecordPageDto", rewritten<ShiftHandoverOrderRecordPageDto>},
    };
    return all;
}

class ShiftHandoverTest : public JsonTest {};

TEST_F(ShiftHandoverTest, ANewRecordWritesEveryKeyAsNullInOrder) {
    expectEmptyWrite<ShiftHandoverDto>(kShiftKeys);
    expectEmptyWrite<ShiftHandoverUserDto>("name,username");
    expectEmptyWrite<ShiftHandoverStoreDto>("storeName");
    expectEmptyWrite<ShiftHandoverPaymentDto>("orderType,paymentTypeName,paymentValue,amount");
    expectEmptyWrite<ShiftHandoverPaymentStatDto>("paymentStatList");
    expectEmptyWrite<ShiftHandoverOrderRecordDto>(
        "handoverId,orderNumber,subNumber,paymentTypeName,paymentValue,amount,orderTime");
    expectEmptyWrite<ShiftHandoverRecordPageDto>("total,size,current,pages,data");
    expectEmptyWrite<ShiftHandoverOrderRecordPageDto>("total,size,current,pages,data");
}

TEST_F(ShiftHandoverTest, ValuesConvertByTheirFieldsAndNeverCrossKeys) {
    const auto shift = ShiftHandoverDto::fromJson(parse(
        R"({"shiftId":7,"shiftNo":"S-7","status":"1","openingCash":100,"actualCash":12.5,"orderCount":"3",
            "remark":"short","storeData":{"id":2,"storeName":"Main"},"userData":{"name":"Ann"}})"));
    // Look-alike keys stay apart: shiftId and shiftNo were sent, yet id and number remain empty
    // instead of borrowing their values.
    EXPECT_FALSE(shift.id);
    EXPECT_EQ(shift.shiftId, 7);
    EXPECT_FALSE(shift.number);
    EXPECT_EQ(shift.shiftNo, "S-7");
    EXPECT_EQ(shift.status, 1);
    EXPECT_EQ(shift.openingCash, "100");  // amounts are texts, whatever kind came
    EXPECT_EQ(shift.actualCash, "12.5");
    EXPECT_EQ(shift.orderCount, 3);
    EXPECT_FALSE(shift.varianceReason);
    ASSERT_TRUE(shift.storeData);
    EXPECT_EQ(shift.storeData->storeName, "Main");
    ASSERT_TRUE(shift.userData);
    EXPECT_EQ(shift.userData->name, "Ann");

    // A boolean is not taken as 1 or 0; the status stays empty.
    EXPECT_FALSE(ShiftHandoverDto::fromJson(parse(R"({"status":true})")).status);
    // a nested record of the wrong kind is left empty, the rest reads
    const auto odd = ShiftHandoverDto::fromJson(parse(R"({"id":1,"storeData":"Main","cashierData":[1]})"));
    EXPECT_EQ(odd.id, 1);
    EXPECT_FALSE(odd.storeData);
    EXPECT_FALSE(odd.cashierData);
}

TEST_F(ShiftHandoverTest, APartialCashierIsWrittenWithInitialValuesAndReadsBack) {
    // the server's current shift often names the cashier without a number
    const auto shift =
        ShiftHandoverDto::fromJson(parse(R"({"id":9,"cashierData":{"name":"Ann","state":1}})"));
    ASSERT_TRUE(shift.cashierData);
    // The missing id reads as 0, and below the missing number is written as empty text, while
    // warehouseType stays null. Each cashier field has its own fallback.
    EXPECT_EQ(shift.cashierData->id, 0);
    // Declared outside the assertion because the macro runs its statement in a block of its own,
    // and a variable declared there would be gone by the next line.
    Json written;
    ASSERT_NO_THROW(written = shift.toJson());
    EXPECT_EQ(written["cashierData"].dump(),
              R"({"id":0,"name":"Ann","number":"","state":1,"warehouseType":null})");
    // Equality must hold although the text now names values the input lacked, such as "id":0 and
    // "number":"". Reading them has to give the same record as leaving them out.
    EXPECT_EQ(ShiftHandoverDto::fromJson(Json::parse(written.dump())), shift);

    // Even a cashier with no keys at all has to be writable.
    const auto noId = ShiftHandoverDto::fromJson(parse(R"({"cashierData":{}})"));
    EXPECT_NO_THROW((void)noId.toJson());
}

TEST_F(ShiftHandoverTest, TheCurrentShiftIsStoredAsItsWrittenTextAndReadBack) {
    // Declared before db, so it is destroyed after it: the directory and the database file are
    // removed only once db is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto db = zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) / "app.db");
    CashierShiftTable().createTable(*db);

    // partial server data: a cashier without a number used to stop the shift from being kept
    const auto shift = ShiftHandoverDto::fromJson(parse(
        R"({"id":5120,"number":"SH-3","status":0,"openingCash":"200.00","shiftStartTime":"2024-03-05 08:58:12",
            "paymentList":[{"paymentValue":"CASH","amount":"12.50"}],"cashierData":{"id":88,"name":"Ann"}})"));
    // The dereferenced fields must all be present in the input above, because reading an empty
    // optional is undefined. The id goes in as the text "5120", the same form the query below uses
    // to find the row.
    db->insert(CashierShiftTable::kName, {{"shift_id", std::to_string(*shift.id)},
                                          {"store_id", 311},
                                          {"user_id", 88},
                                          {"status", *shift.status},
                                          {"opening_cash", *shift.openingCash},
                                          {"open_time", *shift.shiftStartTime},
                                          {"meta", shift.toJson().dump()}});

    const auto rows = db->query(CashierShiftTable::kName,
                                {.columns = {"meta"}, .where = "shift_id = ?", .whereArgs = {"5120"}});
    // Must stop the test on failure, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    const auto meta = rows[0].value("meta").toText();
    ASSERT_TRUE(meta);
    // The whole record is compared, so the payment list and the incomplete cashier have to survive
    // storage too.
    EXPECT_EQ(ShiftHandoverDto::fromJson(Json::parse(*meta)), shift);
}

TEST_F(ShiftHandoverTest, ListsMustHoldRecordsOrTheWholeRecordFails) {
    // A null list stays null and an empty one stays [], but a list key of another kind fails the
    // record. An element that is not a map, such as "cash" or 7, is reported as 'Null', just like
    // a real null. Amounts become text here as well: 5 gives "5" and 0.5 gives "0.5", while the
    // handoverId "4" becomes the number 4.
    const RewriteCase cases[] = {
        {"ShiftHandoverDto", R"({"paymentList":"cash"})",
         "fails: type 'String' is not a subtype of type 'List<dynamic>'"},
        {"ShiftHandoverDto", R"({"paymentList":[{"amount":"1"},null]})",
         "fails: type 'Null' is not a subtype of type 'ShiftHandoverPaymentDto'"},
        {"ShiftHandoverPaymentStatDto", R"({"paymentStatList":["cash"]})",
         "fails: type 'Null' is not a subtype of type 'ShiftHandoverPaymentDto'"},
        {"ShiftHandoverPaymentStatDto", R"({"paymentStatList":[{"paymentValue":"CASH","amount":5}]})",
         R"({"paymentStatList":[{"orderType":null,"paymentTypeName":null,"paymentValue":"CASH","amount":"5"}]})"},
        {"ShiftHandoverRecordPageDto", R"({"total":1,"data":null})",
         R"({"total":1,"size":null,"current":null,"pages":null,"data":null})"},
        {"ShiftHandoverRecordPageDto", R"({"data":[]})",
         R"({"total":null,"size":null,"current":null,"pages":null,"data":[]})"},
        {"ShiftHandoverRecordPageDto", R"({"data":[{"id":1},7]})",
         "fails: type 'Null' is not a subtype of type 'ShiftHandoverDto'"},
        {"ShiftHandoverOrderRecordPageDto", R"({"data":[{"handoverId":"4","amount":0.5}]})",
         R"({"total":null,"size":null,"current":null,"pages":null,"data":[{"handoverId":4,"orderNumber":null,"subNumber":null,"paymentTypeName":null,"paymentValue":null,"amount":"0.5","orderTime":null}]})"},
    };
    expectRewrites(shiftHandoverWriters(), cases);

    // through the response converter a failed record is no record, with its debug line
    EXPECT_FALSE(fromJsonAsT<ShiftHandoverDto>(parse(R"({"paymentList":[null]})")));
    // The debug line must name the type, which tells a failed conversion from a record that was
    // simply absent.
    EXPECT_NE(allLines().find("asT<ShiftHandoverDto>"), std::string::npos) << allLines();
}

}  // namespace
}  // namespace data_module::testing
