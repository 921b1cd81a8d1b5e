/*
 * Checks the onboarding tour tree and the channel order records: how they read JSON, share their
 * parts between copies and write themselves back. The tour is mostly tested on a seeded server
 * answer, the orders on small literals and one larger detail. In both, lists and nested parts sit
 * behind shared handles, so a change made through one copy shows in the other unless a deep copy
 * is taken. A bad list makes a record fail, which fromJsonAsT turns into an empty result and a log
 * line. A required part that is missing is let through on reading and raises an error when it is
 * used or written.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/onboarding_progress_entity.h"
#include "data_module/src/entity/order_channel_entity.h"

namespace data_module::testing {
namespace {

using Process = OnboardingProgressAllProcesses;
using Scene = OnboardingProgressAllProcessesSubProcessesScenes;
using Element = OnboardingProgressAllProcessesSubProcessesScenesElements;
using PreScene = OnboardingProgressAllProcessesSubProcessesScenesPreSceneProgressData;

class OnboardingTest : public JsonTest {};

// The expected names, counts and ids are those of the seed file, so a change to that file has to
// be followed here.
TEST_F(OnboardingTest, TheServerTreeConvertsAndWritesBackTheSame) {
    const Json answer = seed("onboarding_process.json");
    const auto tour = fromJsonAsT<OnboardingProgressEntity>(answer);
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->mainProcessName, "Retail store setup");
    ASSERT_EQ(tour->allProcesses->size(), 2u);
    // A reference into the tour's own list: it holds as long as tour lives and the list isn't
    // resized.
    const Process& running = tour->allProcesses->back();
    EXPECT_EQ(running.processId, 102);
    EXPECT_TRUE(running.canSkip);
    ASSERT_TRUE(running.subProcesses && running.subScenes);
    EXPECT_EQ(running.subProcesses->size(), 3u);
    const Scene& guide = running.subScenes->at(0);
    EXPECT_TRUE(guide.preSceneProgressData);
    ASSERT_EQ(guide.elements.size(), 2u);
    // The doubled backslash stands for a backslash followed by the letter n, two characters, not a
    // line break. The text is kept that way, and whoever displays it has to deal with the
    // sequence.
    EXPECT_EQ(guide.elements[0].text, "Scan a product.\\nThen press Pay.");
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(guide.elements[1].groupItems, (List<std::string>{"Cash", "Card"}));
    // buttonAction keeps whatever JSON was sent; json() gives access to it, and its keys are still
    // in the order sent.
    EXPECT_EQ(guide.elements[1].buttonAction.json().dump(), R"({"type":"ROUTE","target":"/pos/cart"})");

    // the written tree is the answer itself: every key, in the server's order, any-value fields as sent
    const Json written = tour->toJson();
    EXPECT_EQ(written, answer);
    EXPECT_EQ(OnboardingProgressEntity::fromJson(Json::parse(written.dump())), *tour);
    // A good answer must convert without a single log line.
    EXPECT_TRUE(lines().empty()) << allLines();
}

// Lists start as empty lists, not as null. The keys left out of the defaults, such as icon,
// buttonAction and the two progress fields of a scene, start as null.
TEST_F(OnboardingTest, RecordsReadFromEmptyMapsHoldTheirDefaults) {
    expectEmptyWrite<OnboardingProgressEntity>("mainProcessName,allProcesses",
                                               R"({"mainProcessName":"","allProcesses":[]})");
    expectEmptyWrite<Process>(
        "processId,processCode,processName,processType,processStatus,displayOrder,canSkip,scenes,"
        "subProcesses,"
        "subScenes",
        R"({"processId":0,"processCode":"","processName":"","processType":"","processStatus":"",
            "displayOrder":0,"canSkip":false,"scenes":[],"subProcesses":[],"subScenes":[]})");
    expectEmptyWrite<OnboardingProgressAllProcessesSubProcesses>(
        "subProcessId,subProcessCode,subProcessName,subProcessStatus,displayOrder,scenes",
        R"({"subProcessId":0,"subProcessCode":"","subProcessName":"","subProcessStatus":"","displayOrder":0,
            "scenes":[]})");
    expectEmptyWrite<Scene>(
        "sceneId,sceneCode,sceneName,sceneTitle,sceneStatus,displayOrder,showAnimatedTextKit,elements,"
        "sceneProgressData,preSceneProgressData",
        R"({"sceneId":0,"sceneCode":"","sceneName":"","sceneTitle":"","sceneStatus":"","displayOrder":0,
            "showAnimatedTextKit":false,"elements":[]})");
    expectEmptyWrite<Element>(
        "elementType,elementKey,text,textStyle,buttonText,buttonAction,icon,description,listItemData,"
        "groupTitle,"
        "groupItems,displayOrder",
        R"({"elementType":"","elementKey":"","text":"","groupTitle":"","groupItems":[],"displayOrder":0})");
    // This record has no keys of its own, so whatever it is given is dropped and it writes an
    // empty object.
    EXPECT_EQ(PreScene::fromJson(parse(R"({"x":1})")).toJson(), Json::object());
    // The name is a fixed text that is shorter than the C++ type's name, which ends in
    // PreSceneProgressData.
    EXPECT_EQ(PreScene::kName, "OnboardingProgressAllProcessesSubProcessesScenesPreScene");
}

TEST_F(OnboardingTest, KeysReadByTheConverterAndBadListsFailTheTree) {
    const Writers writers = {
        {"Root", rewritten<OnboardingProgressEntity>},
        {"Process", rewritten<Process>},
        {"Scene", rewritten<Scene>},
        {"Element", rewritten<Element>},
    };
    // A null in place of a list reads as an empty list, but an object in its place, or a null
    // inside the list, is a failure that climbs to the record being read. List elements are
    // converted like single texts, so 1 in groupItems becomes "1". A preSceneProgressData of the
    // wrong kind counts as absent, sceneProgressData is kept as sent, and unknown keys are
    // dropped.
    const RewriteCase cases[] = {
        {"Root", R"({"allProcesses":null})", R"({"mainProcessName":"","allProcesses":[]})"},
        {"Root", R"({"allProcesses":{}})", "fails: "},
        {"Root", R"({"allProcesses":[null]})", "fails: "},
        {"Process", R"({"processId":"12","displayOrder":"first","subScenes":[{"elements":[null]}]})",
         "fails: "},
        {"Element", R"({"groupItems":[1,"a"],"icon":{"name":"x"},"displayOrder":"3"})",
         R"({"elementType":"","elementKey":"","text":"","textStyle":null,"buttonText":null,"buttonAction":null,)"
         R"("icon":{"name":"x"},"description":null,"listItemData":null,"groupTitle":"","groupItems":["1","a"],)"
         R"("displayOrder":3})"},
        {"Element", R"({"groupItems":[null]})", "fails: "},
        {"Scene", R"({"elements":{}})", "fails: "},
        {"Scene", R"({"preSceneProgressData":"x","sceneProgressData":{"a":[1]},"unknown":1})",
         R"({"sceneId":0,"sceneCode":"","sceneName":"","sceneTitle":"","sceneStatus":"","displayOrder":0,)"
         R"("showAnimatedTextKit":false,"elements":[],"sceneProgressData":{"a":[1]},"preSceneProgressData":null})"},
    };
    expectRewrites(writers, cases);

    // The same process as in the table, without its bad scene. A displayOrder that isn't a number
    // becomes 0 and fails nothing, so it was the null element that failed the row above.
    const auto process = Process::fromJson(parse(R"({"processId":"12","displayOrder":"first"})"));
    EXPECT_EQ(process.processId, 12);
    EXPECT_EQ(process.displayOrder, 0);

    // a bad scene deep down makes the whole tree no record through the converter
    lines().clear();
    EXPECT_FALSE(fromJsonAsT<OnboardingProgressEntity>(
        parse(R"({"allProcesses":[{"subProcesses":[{"scenes":[{"elements":[null]}]}]}]})")));
    // The log was emptied just before, so the match must come from this conversion. It names the
    // root type, although the fault lies four lists deeper.
    EXPECT_NE(allLines().find("asT<OnboardingProgressEntity>"), std::string::npos) << allLines();

    // a list that code cleared is written as null
    Process cleared;
    // A new process holds an empty list and would write [], so the reset is what makes the null.
    // For allProcesses that null doesn't last: read back, it becomes an empty list again.
    cleared.subProcesses.reset();
    EXPECT_TRUE(cleared.toJson()["subProcesses"].is_null());
    OnboardingProgressEntity empty;
    empty.allProcesses.reset();
    EXPECT_TRUE(empty.toJson()["allProcesses"].is_null());
}

TEST_F(OnboardingTest, CopiesShareEveryNode) {
    auto source = OnboardingProgressEntity::fromJson(seed("onboarding_process.json"));
    // The name is passed even though it stays the same, and the list is left out, which means
    // "keep the same list", not "copy it".
    auto copy = source.copyWith(source.mainProcessName);
    EXPECT_TRUE(copy.allProcesses.sharesWith(source.allProcesses));

    // a status written through the copy shows in the source, and the other way round
    copy.allProcesses->back().subProcesses->at(1).subProcessStatus =
        std::string(onboardingStatusCode(OnboardingStatus::skipped));
    // The write went three levels down through the copy. Code that needs an untouched snapshot of
    // the tour can't get it from copyWith.
    EXPECT_EQ(source.allProcesses->back().subProcesses->at(1).subProcessStatus, "SKIPPED");
    source.allProcesses->back().subScenes->at(0).sceneStatus = "COMPLETED";
    EXPECT_EQ(copy.allProcesses->back().subScenes->at(0).sceneStatus, "COMPLETED");
    EXPECT_EQ(copy.toJson(), source.toJson());

    // given a list, the copy holds that list
    Shared<OnboardingProgressEntity::Processes> other{"allProcesses", {Process{}}};
    const auto renamed = source.copyWith("Other", other);
    EXPECT_EQ(renamed.mainProcessName, "Other");
    EXPECT_TRUE(renamed.allProcesses.sharesWith(other));
    EXPECT_FALSE(renamed.allProcesses.sharesWith(source.allProcesses));
}

TEST_F(OnboardingTest, StatusCodesCompareAsExactTexts) {
    const std::pair<OnboardingStatus, const char*> codes[] = {
        {OnboardingStatus::notStarted, "NOT_STARTED"},
        {OnboardingStatus::inProgress, "IN_PROGRESS"},
        {OnboardingStatus::completed, "COMPLETED"},
        {OnboardingStatus::skipped, "SKIPPED"},
    };
    // Each pair is checked in both directions, so a code changed on one side alone is noticed.
    for (const auto& [status, code] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(onboardingStatusCode(status), code);
        EXPECT_EQ(onboardingStatusFromCode(code), status);
    }
    // Ties completed to the number 2: reordering the enum, or inserting a status before it, fails
    // here.
    EXPECT_EQ(onboardingStatusCode(static_cast<OnboardingStatus>(2)), "COMPLETED");
    // Codes aren't trimmed and their case isn't folded; an unknown code gives no status instead of
    // a default one.
    for (const char* other : {"completed", "", " COMPLETED", "DONE"}) {
        EXPECT_FALSE(onboardingStatusFromCode(other)) << other;
    }
}

class ChannelOrderTest : public JsonTest {};

TEST_F(ChannelOrderTest, TheListRowHoldsIntegersAndNeverWritesNull) {
    expectEmptyWrite<OrderChannelRecordEntity>(
        "id,time,delivery,number,externalNo,contactName,contactPhone,total,actual,orderStatus,operation,"
        "orderStatusName,source,sourceName,examine,customerId,customerName,isCompleted",
        R"({"id":0,"time":"","delivery":"","number":"","externalNo":"","contactName":"","contactPhone":"",
            "total":0,"actual":0,"orderStatus":0,"operation":0,"orderStatusName":"","source":0,"sourceName":"",
            "examine":false,"customerId":0,"customerName":"","isCompleted":false})");
    // In the detail's order info the amounts are texts, so total starts as the empty text here and
    // not as 0 like in the list row.
    expectEmptyWrite<OrderChannelDetailOrderInfo>(
        "id,time,number,externalNo,total,discount,taxAmount,actual,orderStatus,orderStatusName,ment,examine,"
        "data,"
        "source,delivery,verifyCode,verificationTime,verifyUserName",
        R"({"id":0,"time":"","number":"","externalNo":"","total":"","discount":"","taxAmount":"","actual":"",
            "orderStatus":0,"orderStatusName":"","ment":0,"examine":false,"data":"","source":0,"delivery":"",
            "verifyCode":"","verificationTime":"","verifyUserName":""})");
    expectEmptyWrite<OrderChannelDetailClientInfo>(
        "customerName,contactPhone,cardId,city,detailAddress,province,country",
        R"({"customerName":"","contactPhone":"","cardId":"","city":"","detailAddress":"","province":"",
            "country":""})");

    struct Case {
        const char* map;
        const char* key;
        const char* written;
    };
    const Case cases[] = {
        {R"({"id":"42"})", "id", "42"},
        {R"({"orderStatus":1.0})", "orderStatus", "1"},
        {R"({"examine":"1"})", "examine", "true"},
        {R"({"examine":"true"})", "examine", "true"},
        {R"({"examine":"yes"})", "examine", "false"},
        {R"({"total":1250})", "total", "1250"},
        {R"({"actual":"300"})", "actual", "300"},
        {R"({"total":12.5})", "total", "12.5"},  // an amount keeps its decimals
        {R"({"total":"lots"})", "total", "0"},
        {R"({"total":null})", "total", "0"},
        {R"({"number":12})", "number", R"("12")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto row = OrderChannelRecordEntity::fromJson(parse(c.map));
        const Json written = row.toJson();
        // at() throws when the key is missing, so the row also proves that the key was written.
        EXPECT_EQ(written.at(c.key).dump(), c.written);
        // Conversion settles in one pass: "42" is read as 42, written as 42 and read as 42 again.
        EXPECT_EQ(OrderChannelRecordEntity::fromJson(written), row);
    }
    EXPECT_TRUE(
        OrderChannelRecordEntity::fromJson(parse(R"({"total":1250})")).toJson()["total"].is_number_integer());
}

// Number and text forms are mixed so that one document exercises the conversions. The second line
// has no serial and no price, but both lines have goodsData, without which the detail couldn't be
// written.
const char* const kDetail = R"({
    "orderInfo": {"id": 9, "number": "SO-9", "total": 12.5, "discount": "0.50", "taxAmount": 1, "actual": "12.00",
                  "orderStatus": "1", "ment": 2, "verifyCode": "4711"},
    "clientInfo": {"customerName": "Ada", "contactPhone": 5550100, "city": "Nairobi"},
    "productDetails": [
        {"id": 1, "goodId": 77, "goodSpecificsInfoId": 78, "skuCode": "SKU-1", "goodsName": "Phone",
         "specName": "Black", "nums": 2, "price": 6.25, "money": "12.50", "serial": ["SN1", 2],
         "goodsData": {"goodsId": 77, "skuId": 78, "serialGoodStatus": true}},
        {"id": 2, "goodsName": "Case", "nums": "1", "goodsData": {"goodsId": 80}}
    ]})";

TEST_F(ChannelOrderTest, TheDetailHoldsAmountsAsTextAndItsLinesSerials) {
    const auto detail = fromJsonAsT<OrderChannelDetailEntity>(parse(kDetail));
    ASSERT_TRUE(detail);
    // Amounts become text as they were sent, 12.5 as "12.5" and 1 as "1", while a status sent as
    // "1" becomes the number 1.
    EXPECT_EQ(detail->orderInfo->total, "12.5");
    EXPECT_EQ(detail->orderInfo->taxAmount, "1");
    EXPECT_EQ(detail->orderInfo->orderStatus, 1);
    EXPECT_EQ(detail->clientInfo->contactPhone, "5550100");
    ASSERT_EQ(detail->productDetails->size(), 2u);
    const auto& phone = detail->productDetails->at(0);
    EXPECT_EQ(phone.serial, (List<std::string>{"SN1", "2"}));
    EXPECT_TRUE(phone.goodsData->serialGoodStatus);
    // A line without serials holds no list at all and writes null. That differs from an empty
    // list, which is written as [], as the last check of this test shows.
    EXPECT_FALSE(detail->productDetails->at(1).serial);

    const Json written = detail->toJson();
    EXPECT_EQ(keysOf(written), "orderInfo,clientInfo,productDetails");
    EXPECT_EQ(written["orderInfo"]["total"], "12.5");
    EXPECT_EQ(
        keysOf(written["productDetails"][0]),
        "id,goodId,goodSpecificsInfoId,skuCode,goodsName,specName,nums,price,priceIncludingTax,goodTaxAmount,"
        "goodTaxRate,excludingTaxAmount,money,quantity,unitName,verificationNums,serial,goodsData");
    EXPECT_TRUE(written["productDetails"][1]["serial"].is_null());
    EXPECT_EQ(written["productDetails"][0]["goodsData"], phone.goodsData->toJson());
    EXPECT_EQ(OrderChannelDetailEntity::fromJson(Json::parse(written.dump())), *detail);

    // productDetails may be missing and then reads as an empty list, unlike the two info parts,
    // which have to be given before the detail can be written.
    const auto bare = OrderChannelDetailEntity::fromJson(parse(R"({"orderInfo":{},"clientInfo":{}})"));
    EXPECT_EQ(bare.toJson()["productDetails"], Json::array());
    const auto emptySerials =
        OrderChannelDetailProductDetails::fromJson(parse(R"({"serial":[],"goodsData":{}})")).toJson();
    EXPECT_EQ(emptySerials["serial"], Json::array());
}

TEST_F(ChannelOrderTest, ADetailWithoutARequiredPartReadsButDoesNotWrite) {
    struct Case {
        const char* map;
        const char* field;
    };
    // In each row one part is missing and the others are there, so the error must name that part.
    // A clientInfo of the wrong kind, such as "Ada", counts as missing. The last row shows that
    // writing also reaches the requirements of the lines.
    const Case cases[] = {
        {R"({"clientInfo":{}})", "orderInfo"},
        {R"({"orderInfo":{}})", "clientInfo"},
        {R"({"orderInfo":{},"clientInfo":"Ada"})", "clientInfo"},
        {R"({"orderInfo":{},"clientInfo":{},"productDetails":[{"id":1}]})", "goodsData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto detail = fromJsonAsT<OrderChannelDetailEntity>(parse(c.map));
        ASSERT_TRUE(detail);
        try {
            (void)detail->toJson();
            ADD_FAILURE() << "written without " << c.field;
        } catch (const RequiredFieldError& e) {
            // The field is searched with its single quotes, so a longer name that merely contains
            // it doesn't match.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.field + "'"), std::string::npos)
                << e.what();
        }
    }
    OrderChannelDetailEntity detail;
    // Reaching into a missing part throws as well, so code that handles a detail has to expect
    // this error before any write.
    EXPECT_THROW((void)detail.clientInfo->city, RequiredFieldError);
}

// None of these maps has an orderInfo or clientInfo, but that doesn't stop a read, so the bad list
// is what fails them. serial is as strict as the lines: it must be a list, and it may hold no
// null.
TEST_F(ChannelOrderTest, BadLineListsFailTheDetailThroughTheConverter) {
    for (const char* lines_ :
         {R"({"productDetails":[null]})", R"({"productDetails":["line"]})", R"({"productDetails":{"id":1}})",
          R"({"productDetails":[{"serial":["a",null],"goodsData":{}}]})",
          R"({"productDetails":[{"serial":"a","goodsData":{}}]})"}) {
        SCOPED_TRACE(lines_);
        // Emptied for each row; otherwise the line logged for the first would satisfy all that
        // follow.
        lines().clear();
        EXPECT_FALSE(fromJsonAsT<OrderChannelDetailEntity>(parse(lines_)));
        EXPECT_NE(allLines().find("asT<OrderChannelDetailEntity>"), std::string::npos) << allLines();
    }
}

// Plain copying duplicates the handles and not the parts behind them. detail is const, yet the
// change made through copy shows in it, so const doesn't protect the shared parts.
TEST_F(ChannelOrderTest, CopiesShareTheirPartsAndALineCopiesDeeply) {
    const auto detail = OrderChannelDetailEntity::fromJson(parse(kDetail));
    OrderChannelDetailEntity copy = detail;
    EXPECT_TRUE(copy.orderInfo.sharesWith(detail.orderInfo));
    EXPECT_TRUE(copy.clientInfo.sharesWith(detail.clientInfo));
    EXPECT_TRUE(copy.productDetails.sharesWith(detail.productDetails));
    copy.productDetails->at(0).verificationNums = 2;
    EXPECT_EQ(detail.productDetails->at(0).verificationNums, 2);

    const auto& line = detail.productDetails->at(0);
    // The deep copy starts out equal but owns its serial list and goodsData: the added SN3 and the
    // skuId of 1 stay in it, and the source keeps its two serials and 78.
    auto deep = line.deepCopy();
    EXPECT_EQ(deep, line);
    deep.serial->push_back("SN3");
    deep.goodsData->skuId = 1;
    EXPECT_EQ(line.serial->size(), 2u);
    EXPECT_EQ(line.goodsData->skuId, 78);
}

}  // namespace
}  // namespace data_module::testing
