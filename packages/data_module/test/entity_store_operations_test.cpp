/*
 * Pins the JSON conversions of several store records: stock and sales figures, presales, online
 * payments, offline packages, note activities, export tasks and inventory reports. Tables of small
 * cases cover whole rewritten records, single keys, bad lists and activity times, while longer
 * tests follow one inventory or export record through reading, writing and reading again. Tests
 * that call fromJsonAsT look at the converter itself: a bad single record gives no record and a
 * debug line, whereas a bad record inside a requested list throws. The captured debug lines are
 * shared within a test, so the bad-list table clears them before each case.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/export_history_entity.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "data_module/src/entity/note_activity_entity.h"
#include "data_module/src/entity/offline_package_entity.h"
#include "data_module/src/entity/online_payment_entity.h"
#include "data_module/src/entity/pos_statistics_entity.h"

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

class StoreOperationsTest : public JsonTest {};

TEST_F(StoreOperationsTest, NewRecordsWriteEveryKeyInOrder) {
    expectEmptyWrite<ProductStockEntity>("goodsId,availableStockCount");
    expectEmptyWrite<ProductSalesVolumeEntity>("goodsId,sales");
    expectEmptyWrite<PresaleOngoingEntity>("skuId,deposit,deductible,actId");
    expectEmptyWrite<PosBatchSettleBalanceDueResultEntity>(
        "memberId,requestedAmount,successSettleAmount,remainingAmount,totalCount,successCount,failedCount");
    // The key spellings are part of the check: payTypeld and payTypeChannelid must be written
    // exactly so, even where another spelling looks more natural.
    expectEmptyWrite<OnlinePaymentEntity>(
        "id,number,retailerId,businessNumber,businessType,paymentIdentifier,customerId,payTypeld,"
        "payTypeValue,"
        "payTypeChannelid,payTypeChannelValue,platformNumber,payAccountType,payAccount,accountName,payAmount,"
        "payStatus,confirmStatus,isAbnormal,failedReason,completedTime,companyId,enterpriseId,gmtCreate,"
        "gmtModified,isDeleted");
    expectEmptyWrite<OfflinePackageEntity>(
        "id,packageId,packageStatus,serverTime,downloadUrl,enterpriseId,companyId,storeId,fileMd5");
    expectEmptyWrite<NoteActivityEntity>("id,startTime,endTime,status,activityConfig");
    expectEmptyWrite<NoteActivityActivityConfig>("bannerImage,title,defaultNote");
    expectEmptyWrite<ExportHistoryEntity>(
        "id,taskType,belongUserId,belongSubUserId,systemType,taskCode,taskCodeName,reqParam,fileName,"
        "fileStatus,"
        "fileSize,fileSizeTrans,dataCount,dealSuccessCount,dealFailedCount,uploadFilePath,taskStatus,"
        "taskStatusStr,dealResult,dealMessage,dealMessageDescription,lastDealAt,lastDealAtStr,downloadCount,"
        "isNotified,gmtCreated,gmtCreatedStr,gmtModified,gmtModifiedStr,operation");
    // Only the three quantities start as the text "0"; every other key, the lists included, starts
    // as null.
    expectEmptyWrite<InventoryReportEntity>(
        "id,idList,goodsId,goodSpecificsInfoId,goodsName,goodsNo,specName,categoryName,brandName,unitName,"
        "sumNums,"
        "sumAvailableStockCount,sumReservedStockCount,goodsImg,operation,warehouseStockList",
        R"({"sumNums":"0","sumAvailableStockCount":"0","sumReservedStockCount":"0"})");
    // isOutStock is listed with the quantities because it is written as one, so its default is "0"
    // and not false or null.
    expectEmptyWrite<InventoryReportWarehouseStockList>(
        "id,warehouseId,warehouseName,nums,availableStockCount,reservedStockCount,isOutStock,inTransitStock",
        R"({"nums":"0","availableStockCount":"0","reservedStockCount":"0","isOutStock":"0","inTransitStock":"0"})");
    // No defaults are given here: the quantities of a movement are null when absent, unlike those
    // of the report rows above.
    expectEmptyWrite<InventoryReportDetailFormPcEntity>(
        "id,goodStockId,type,model,documentId,documentNo,info,time,timeStr,direction,price,nums,total,"
        "warehouseId,"
        "warehouseName,gmtCreate,gmtCreateStr,goodsId,goodSpecificsInfoId");
    expectEmptyWrite<InventoryReportDetailEntity>("goodsName,img,skuDetailList");
    expectEmptyWrite<InventoryReportDetailSkuDetailList>(
        "goodsId,goodSpecificsInfoId,goodSpecificsInfoName,multiUnitInfoId,multiUnitInfoName,nums,"
        "availableStockCount,reservedStockCount,inTransitStock");
}

// One key of a record read and written back; "fails" when the record does not read.
TEST_F(StoreOperationsTest, KeysReadAndWriteByTheirTypes) {
    // These names are short labels for this table only. They need to match the first column of the
    // cases, not the type names. PosHomeStatEntity appears here and not among the empty writes
    // because an empty one cannot be rewritten.
    const Writers writers = {
        {"ProductStock", rewritten<ProductStockEntity>}, {"Presale", rewritten<PresaleOngoingEntity>},
        {"HomeStat", rewritten<PosHomeStatEntity>},      {"Payment", rewritten<OnlinePaymentEntity>},
        {"Package", rewritten<OfflinePackageEntity>},    {"Note", rewritten<NoteActivityEntity>},
        {"Export", rewritten<ExportHistoryEntity>},
    };
    // A quantity text that cannot be read, "abc", becomes "0", while the deposit text "2.50" keeps
    // its last zero and the number 10 becomes "10". The home statistics have no fallback, so a
    // missing orderNums or a members of "many" fails with the name of that field. In the payment,
    // payTypeId is an unknown key and is dropped, which leaves payTypeld null. An activityConfig
    // of {} gives a record of nulls, but the text "banner" gives null.
    const RewriteCase cases[] = {
        {"ProductStock", R"({"availableStockCount":"12.5"})",
         R"({"goodsId":null,"availableStockCount":"12.5"})"},
        {"ProductStock", R"({"goodsId":"7","availableStockCount":"abc"})",
         R"({"goodsId":7,"availableStockCount":"0"})"},
        {"Presale", R"({"skuId":3,"deposit":10,"deductible":"2.50","actId":9})",
         R"({"skuId":3,"deposit":"10","deductible":"2.50","actId":9})"},
        {"HomeStat", R"({"orderNums":4,"totalAmount":99.5,"members":"2","refundedNums":0})",
         R"({"orderNums":4,"totalAmount":"99.5","members":2,"refundedNums":0})"},
        {"HomeStat", "{}", "fails: LateInitializationError: Field 'orderNums'"},
        {"HomeStat", R"({"orderNums":4,"totalAmount":"1","members":"many","refundedNums":0})",
         "fails: LateInitializationError: Field 'members'"},
        {"Payment", R"({"payStatus":"301","payTypeId":5,"customerId":"C-1","accountName":7})",
         R"({"id":null,"number":null,"retailerId":null,"businessNumber":null,"businessType":null,)"
         R"("paymentIdentifier":null,"customerId":"C-1","payTypeld":null,"payTypeValue":null,)"
         R"("payTypeChannelid":null,"payTypeChannelValue":null,"platformNumber":null,"payAccountType":null,)"
         R"("payAccount":null,"accountName":7,"payAmount":null,"payStatus":301,"confirmStatus":null,)"
         R"("isAbnormal":null,"failedReason":null,"completedTime":null,"companyId":null,"enterpriseId":null,)"
         R"("gmtCreate":null,"gmtModified":null,"isDeleted":null})"},
        {"Package", R"({"storeId":"15","packageId":123,"fileMd5":"ab12","extra":1})",
         R"({"id":null,"packageId":"123","packageStatus":null,"serverTime":null,"downloadUrl":null,)"
         R"("enterpriseId":null,"companyId":null,"storeId":15,"fileMd5":"ab12"})"},
        {"Note", R"({"activityConfig":{}})",
         R"({"id":null,"startTime":null,"endTime":null,"status":null,)"
         R"("activityConfig":{"bannerImage":null,"title":null,"defaultNote":null}})"},
        {"Note", R"({"id":1,"activityConfig":"banner"})",
         R"({"id":1,"startTime":null,"endTime":null,"status":null,"activityConfig":null})"},
    };
    expectRewrites(writers, cases);
}

TEST_F(StoreOperationsTest, OnlinePaymentKeepsAnyValueFieldsAndExactAmounts) {
    struct Case {
        const char* map;
        const char* key;
        const char* written;  // JSON text of the written value
    };
    // Codes are written as whole numbers, so 301.0 gives 301 and "5" gives 5. customerId,
    // isDeleted and failedReason go back as whatever JSON came, even a nested list. payAmount is
    // written as a number, so "12.50" gives 12.5, and an unreadable "much" gives null instead of
    // 0, which would look like a real amount.
    const Case cases[] = {
        {R"({"payStatus":301.0})", "payStatus", "301"},
        {R"({"payTypeld":"5"})", "payTypeld", "5"},
        {R"({"payTypeChannelid":2})", "payTypeChannelid", "2"},
        {R"({"customerId":42})", "customerId", "42"},
        {R"({"customerId":[1,{"a":null}]})", "customerId", R"([1,{"a":null}])"},
        {R"({"isDeleted":false})", "isDeleted", "false"},
        {R"({"failedReason":null})", "failedReason", "null"},
        // the amount paid keeps its decimals
        {R"({"payAmount":12.5})", "payAmount", "12.5"},
        {R"({"payAmount":"12.50"})", "payAmount", "12.5"},
        {R"({"payAmount":100})", "payAmount", "100"},
        {R"({"payAmount":"much"})", "payAmount", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto payment = OnlinePaymentEntity::fromJson(parse(c.map));
        const Json written = payment.toJson();
        // at() throws when the key was not written, so a misspelt key in the table cannot pass
        // unnoticed.
        EXPECT_EQ(written.at(c.key).dump(), c.written);
        // Reading the written form must change nothing more, though the first reading may have
        // converted the value.
        EXPECT_EQ(OnlinePaymentEntity::fromJson(written), payment);
    }
}

TEST_F(StoreOperationsTest, ExportHistoryReadsItsRowFromTheServerPage) {
    const auto task = fromJsonAsT<ExportHistoryEntity>(parse(
        R"({"id":88,"taskStatus":"4","fileSize":2048.7,"fileName":20240105,"dealFailedCount":["row 3"],
            "dealMessageDescription":{"rows":2},"downloadCount":"twice","uploadFilePath":"export/a.xlsx"})"));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->taskStatus, 4);
    // The fraction is dropped: 2048.7 gives 2048.
    EXPECT_EQ(task->fileSize, 2048);
    EXPECT_EQ(task->fileName, "20240105");
    // "twice" is no number, so the count stays empty; the task itself still reads.
    EXPECT_FALSE(task->downloadCount);
    const Json row = task->toJson();
    // Despite its name this field holds any JSON value and returns it untouched, as
    // dealMessageDescription does on the next line.
    EXPECT_EQ(row["dealFailedCount"].dump(), R"(["row 3"])");
    EXPECT_EQ(row["dealMessageDescription"].dump(), R"({"rows":2})");
    EXPECT_EQ(row["uploadFilePath"], "export/a.xlsx");
    EXPECT_EQ(ExportHistoryEntity::fromJson(row), *task);

    // Text, number and list must each come back in their own kind: "3" keeps its quotes and 3
    // gains none.
    for (const char* count : {R"("3")", "3", "[3]"}) {
        SCOPED_TRACE(count);
        // The joined string is a temporary that lives until the end of this statement, so the
        // pointer from c_str() stays valid while parse runs.
        const auto one = ExportHistoryEntity::fromJson(
            parse((std::string(R"({"dealFailedCount":)") + count + "}").c_str()));
        EXPECT_EQ(one.toJson()["dealFailedCount"].dump(), count);
    }
    // An explicit null is held as a JSON null, so it is asked for with isNull().
    EXPECT_TRUE(ExportHistoryEntity::fromJson(parse(R"({"dealFailedCount":null})")).dealFailedCount.isNull());
}

TEST_F(StoreOperationsTest, InventoryRowsWriteQuantitiesAsText) {
    const auto row = fromJsonAsT<InventoryReportEntity>(parse(
        R"({"id":1,"idList":[3,"7"],"goodsName":"Tea","sumNums":12.5,"sumAvailableStockCount":"12.5",
            "sumReservedStockCount":3,"operation":"view",
            "warehouseStockList":[{"id":"W-1","warehouseId":2,"nums":"4","isOutStock":1,"inTransitStock":"x"},
                                  {"id":9}]})"));
    ASSERT_TRUE(row);
    // Quantities are held in ten-thousandths: 12.5 is 125000 and, further down, an isOutStock of 1
    // is 10000. The decimal text is made only when the record is written.
    EXPECT_EQ(row->sumNums, (QuantityElement{125000, false}));
    EXPECT_EQ(row->idList, (List<int64_t>{3, 7}));
    // Both rows must exist before the test goes on, since at(0) here and stock[1] below depend on
    // them.
    ASSERT_TRUE(row->warehouseStockList && row->warehouseStockList->size() == 2);
    const auto& first = row->warehouseStockList->at(0);
    EXPECT_EQ(first.isOutStock, (QuantityElement{10000, false}));
    // The unreadable "x" is remembered as null in the record, yet the written row below shows "0"
    // for it.
    EXPECT_TRUE(first.inTransitStock.isNull);

    const Json written = row->toJson();
    EXPECT_EQ(written["sumNums"], "12.5");
    EXPECT_EQ(written["sumAvailableStockCount"], "12.5");
    EXPECT_EQ(written["sumReservedStockCount"], "3");
    EXPECT_EQ(written["idList"].dump(), "[3,7]");
    const Json& stock = written["warehouseStockList"];
    // Absent quantities also go out as "0", whereas the absent warehouseName goes out as null.
    EXPECT_EQ(stock[0].dump(),
              R"({"id":"W-1","warehouseId":2,"warehouseName":null,"nums":"4","availableStockCount":"0",)"
              R"("reservedStockCount":"0","isOutStock":"1","inTransitStock":"0"})");
    EXPECT_EQ(stock[1]["id"].dump(), "9");  // an id keeps its JSON kind
    // Compares written forms: the inTransitStock that was null and left as "0" has to leave as "0"
    // again.
    EXPECT_EQ(InventoryReportEntity::fromJson(written).toJson(), written);

    // An empty list must stay [] and not turn into null.
    EXPECT_EQ(
        InventoryReportEntity::fromJson(parse(R"({"warehouseStockList":[]})")).toJson()["warehouseStockList"],
        Json::array());
}

TEST_F(StoreOperationsTest, InventoryMovementsAndDetailsWriteAbsentQuantitiesAsNull) {
    const auto movement = InventoryReportDetailFormPcEntity::fromJson(
        parse(R"({"price":"9.90","total":"2","direction":"1","type":"SALE","timeStr":"2024-01-05 10:00"})"));
    // The trailing zero is dropped on reading, so "9.90" is held as "9.9".
    EXPECT_EQ(movement.price, "9.9");
    const Json written = movement.toJson();
    EXPECT_TRUE(written["nums"].is_null());
    EXPECT_EQ(written["total"], "2");
    // The dump has no quotes: the price is written as a JSON number, while the total on the line
    // above is written as text.
    EXPECT_EQ(written["price"].dump(), "9.9");
    EXPECT_EQ(written["direction"], 1);
    EXPECT_EQ(InventoryReportDetailFormPcEntity::fromJson(written), movement);
    // The written number must stay as short as it came, with no long binary tail after 0.1.
    EXPECT_EQ(InventoryReportDetailFormPcEntity::fromJson(parse(R"({"price":0.1})")).toJson()["price"].dump(),
              "0.1");

    const auto detail = InventoryReportDetailEntity::fromJson(
        parse(R"({"goodsName":"Tea","img":[5,"b.png"],"skuDetailList":[{"nums":"1.5"}]})"));
    EXPECT_EQ(detail.img, (List<std::string>{"5", "b.png"}));
    // Taken as a copy, because the result of toJson() is a temporary that is gone after this
    // statement; a reference into it would dangle.
    const Json sku = detail.toJson()["skuDetailList"][0];
    EXPECT_EQ(sku["nums"], "1.5");
    EXPECT_TRUE(sku["availableStockCount"].is_null());
}

// A list key that is not a list, or holds a null or a non-map, fails the record through the
// converter: no record and the converter's debug line.
TEST_F(StoreOperationsTest, BadListsFailTheWholeRecord) {
    const auto row = [](const Json& j) { return fromJsonAsT<InventoryReportEntity>(j); };
    // The flag says whether the record reads. A list key may be null, but an element inside the
    // list may not be null or of the wrong kind.
    const std::pair<const char*, bool> inventory[] = {
        {R"({"idList":[1,null]})", false},
        {R"({"idList":["seven"]})", false},
        {R"({"idList":"1"})", false},
        {R"({"warehouseStockList":[3]})", false},
        {R"({"warehouseStockList":{"id":1}})", false},
        {R"({"warehouseStockList":null,"idList":null})", true},
    };
    for (const auto& [map, reads] : inventory) {
        SCOPED_TRACE(map);
        // Without this, the debug line of an earlier bad case would still be found when a good one
        // is checked.
        lines().clear();
        EXPECT_EQ(row(parse(map)).has_value(), reads);
        // Holds in both directions: a failed record must leave a line naming its type, and a good
        // one must leave none.
        EXPECT_EQ(allLines().find("asT<InventoryReportEntity>") != std::string::npos, !reads) << allLines();
    }
    EXPECT_FALSE(fromJsonAsT<InventoryReportDetailEntity>(parse(R"({"img":[null]})")));
    EXPECT_FALSE(fromJsonAsT<InventoryReportDetailEntity>(parse(R"({"skuDetailList":["a"]})")));
    // The first record is sound, yet the null in the second one's idList makes the whole call
    // throw; the good part is not returned.
    EXPECT_THROW(fromJsonAsT<List<InventoryReportEntity>>(parse(R"([{"id":1},{"idList":[null]}])")),
                 json::JsonTypeError);
}

// The payment result page keeps a note activity only while now lies strictly inside its times.
TEST_F(StoreOperationsTest, ANoteActivityRunsStrictlyBetweenItsTimes) {
    // Makes a fixed clock: the text is parsed once, and the inner function returns that time on
    // each call. isRunning takes its present time from such a function, so the test does not
    // depend on the real date.
    const auto at = [](const char* text) {
        return [t = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs)] { return t; };
    };
    struct Case {
        // A null pointer here means that the map gets no startTime key at all.
        const char* start;
        const char* end;
        const char* now;
        bool running;
    };
    // Both ends are excluded: at exactly 00:00:00 on the first day the activity is not running,
    // one millisecond later it is, and at 23:59:59 on the last day it has stopped. A plain date
    // counts from its midnight, so noon on 2024-05-01 lies before an end of "2024-05-02".
    // Unreadable, empty or missing times and an end before the start all give false.
    const Case cases[] = {
        {"2024-05-01 00:00:00", "2024-05-31 23:59:59", "2024-05-10T12:00:00", true},
        {"2024-05-01 00:00:00", "2024-05-31 23:59:59", "2024-05-01T00:00:00", false},
        {"2024-05-01 00:00:00", "2024-05-31 23:59:59", "2024-05-01T00:00:00.001", true},
        {"2024-05-01 00:00:00", "2024-05-31 23:59:59", "2024-05-31T23:59:59", false},
        {"2024-05-01 00:00:00", "2024-05-31 23:59:59", "2024-05-31T23:59:58.999", true},
        {"2024-05-01 00:00:00", "2024-05-31 23:59:59", "2024-06-01T00:00:00", false},
        {"2024-05-01", "2024-05-02", "2024-05-01T12:00:00", true},
        {"2024-05-01T00:00:00Z", "2024-05-02T00:00:00Z", "2024-05-01T12:00:00Z", true},
        {"soon", "2024-05-31 23:59:59", "2024-05-10T12:00:00", false},
        {"2024-05-01 00:00:00", "", "2024-05-10T12:00:00", false},
        {nullptr, "2024-05-31 23:59:59", "2024-05-10T12:00:00", false},
        {"2024-05-31 00:00:00", "2024-05-01 00:00:00", "2024-05-10T12:00:00", false},
    };
    for (const auto& c : cases) {
        // The null check is needed because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string(c.start ? c.start : "null") + " .. " + c.end + " at " + c.now);
        Json map = {
            {"id", 1}, {"endTime", c.end}, {"status", 0}, {"activityConfig", {{"defaultNote", "Thanks"}}}};
        if (c.start) map["startTime"] = c.start;
        const auto activity = NoteActivityEntity::fromJson(map);
        EXPECT_EQ(activity.isRunning(at(c.now)), c.running);
    }
    EXPECT_TRUE(lines().empty()) << allLines();  // an unreadable time is an answer, not a failure
}

}  // namespace
}  // namespace data_module::testing
