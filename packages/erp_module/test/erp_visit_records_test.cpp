/*
 * Checks how the visit, task, route, stock report and custom form records read JSON and write it
 * back. Text goes through a record's own fromJson, which throws on a bad list, or through the
 * registry, where the same failure comes back as an empty optional. What is written is then
 * compared as encoded text, so key order counts as well as content, or as parsed values where
 * single fields matter. Two file-level key tables serve both as expected text and as expected key
 * order. The later tests use seed files and a local dev server, so the records also meet whole
 * answers and the HTTP converters.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/check_scan_code_to_retailer_bean.h"
#include "erp_module/src/entity/custom_form_rule_param.h"
#include "erp_module/src/entity/custom_form_save_req_entity.h"
#include "erp_module/src/entity/custom_form_value.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/entity/plan_manage_bd_list.h"
#include "erp_module/src/entity/retailer_type_item.h"
#include "erp_module/src/entity/route_page_resp.h"
#include "erp_module/src/entity/save_stock_report_param.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/entity/visit_log_record_entity.h"
#include "erp_module/src/entity/visit_record_entity.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// Every key with null, in the order given.
std::string visitAllNull(std::initializer_list<const char*> keys) {
    // The opening brace gives the text a length of 1, so a length above 1 means a key is already
    // there and a comma is due. The keys "a" and "b" give {"a":null,"b":null}, and an empty list
    // gives {}. Keys go in without escaping, so they must be plain names.
    std::string text = "{";
    for (const char* key : keys) text += std::string(text.size() > 1 ? "," : "") + "\"" + key + "\":null";
    return text + "}";
}

// Takes the text through parse, fromJson, toJson and encode, so the result shows both what was
// read and how it is written. Nothing is caught here: input that fromJson rejects throws out of
// the calling test. Use visitConverted where a failure is the expected outcome.
template <class E>
std::string visitWrittenFrom(const std::string& json) {
    return erpJsonEncode(E::fromJson(parseJson(json)).toJson());
}

// The conversion a caller of the registry gets: the record, or nothing when it failed.
template <class E>
std::optional<E> visitConverted(const std::string& json) {
    // This has to be a named local. A temporary would be destroyed at the end of its own
    // statement, before the conversion on the next line runs.
    DebugLines quiet;
    return jsonConvert().convert<E>(parseJson(json));
}

// The order is part of the expectation, because the table is compared with encoded text and with
// the key sequence of a written record. A new field of the record has to be entered here at the
// position where toJson writes it, and the count of 60 checked further down has to follow.
const char* const kVisitRecordKeys[] = {"id",
                                        "salesmanId",
                                        "buyerUserId",
                                        "arriveTime",
                                        "leaveTime",
                                        "doorHeadImg",
                                        "visitingSummary",
                                        "visitingSummaryImg",
                                        "gmtCreate",
                                        "gmtModify",
                                        "isDeleted",
                                        "status",
                                        "title",
                                        "type",
                                        "content",
                                        "contentImg",
                                        "salesmanName",
                                        "subRuleType",
                                        "visitElapsedTime",
                                        "buyerCheck",
                                        "buyerImplement",
                                        "morsivalde",
                                        "visitLogsTypeEnum",
                                        "vipLevel",
                                        "buyerName",
                                        "headImg",
                                        "latitude",
                                        "longitude",
                                        "address",
                                        "relativeId",
                                        "timeStr",
                                        "sellerUserId",
                                        "sellerType",
                                        "crmTaskId",
                                        "countryId",
                                        "leaveLatitude",
                                        "leaveLongitude",
                                        "leaveAddress",
                                        "allVisitImgList",
                                        "avatarUrl",
                                        "distanceTime",
                                        "visitSummaryType",
                                        "salesmanVisitDistance",
                                        "doorHeadImgQty",
                                        "buyerCheckImgQty",
                                        "reportStockImgQty",
                                        "buyerLocationLng",
                                        "buyerLocationLat",
                                        "buyerProvinceName",
                                        "buyerCityName",
                                        "buyerRegionName",
                                        "signInState",
                                        "visitType",
                                        "buyerDetailAddress",
                                        "leaveBuyerLocationLng",
                                        "leaveBuyerLocationLat",
                                        "appVersionInfo",
                                        "enterpriseId",
                                        "companyId",
                                        "comBuyerId"};

// Also in writing order, and used the same way for MainTask. The two list keys,
// "jdeVisitSubTaskVOList" and "jdeTaskVOList", stand among the plain ones because an absent list
// is written as null too, not as [].
const char* const kMainTaskKeys[] = {"id",
                                     "mainRuleName",
                                     "salesmanUserId",
                                     "buyerUserId",
                                     "comBuyerId",
                                     "planType",
                                     "status",
                                     "planId",
                                     "planName",
                                     "planContent",
                                     "mainTaskRuleId",
                                     "cycleStartTime",
                                     "cycleEndTime",
                                     "currentStartTime",
                                     "currentEndTime",
                                     "arriveTime",
                                     "leaveTime",
                                     "visitTime",
                                     "placeVisitDate",
                                     "isWhetherStore",
                                     "ruleSalesmanVisitDistance",
                                     "latitude",
                                     "longitude",
                                     "leaveLatitude",
                                     "leaveLongitude",
                                     "arriveLocationAddress",
                                     "leaveLocationAddress",
                                     "jdeVisitSubTaskVOList",
                                     "jdeTaskVOList",
                                     "buyerName",
                                     "salesmanName",
                                     "headImg",
                                     "provinceName",
                                     "cityName",
                                     "regionName",
                                     "provinceId",
                                     "cityId",
                                     "regionId",
                                     "landmark",
                                     "address",
                                     "contactTel",
                                     "locationLng",
                                     "locationLat"};

// The array variant of visitAllNull. An array passed here decays to a pointer and loses its
// length, so the caller hands over std::size of the same table; a larger count would read past its
// end. The comma depends on the index here, not on the length of the text.
std::string visitAllNullOf(const char* const* keys, std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i)
        text += std::string(i > 0 ? "," : "") + "\"" + keys[i] + "\":null";
    return text + "}";
}

// One row of the table of written records. The conversion is held as a function so that it runs
// inside the loop, after the trace with the row's name is set, and not while the table is being
// built. An exception or a mismatch can then be tied to its record.
struct VisitWriteCase {
    const char* name;
    std::function<std::string()> written;
    std::string expected;
};

}  // namespace

// Registration is what lets the registry find a record by its name, so each name must lead to an
// entry that has a read function. A record type added to this group needs its name in this list as
// well.
TEST_F(ErpJsonTest, VisitRecordsEnterTheRegistryAtTheirPlace) {
    for (const char* name : {"CheckScanCodeToRetailerBean",
                             "CustomFormRuleParam",
                             "CustomFormRuleParmShowSetting",
                             "CustomFormSaveReqEntity",
                             "CustomFormValue",
                             "JdeVisitSubTaskVO",
                             "LocationDesc",
                             "MainTask",
                             "MainTaskRule",
                             "MainTaskRuleEnableListVO",
                             "PlanManageBdList",
                             "RetailerTypeItem",
                             "RouteManage",
                             "RouteManageBuyerInfo",
                             "RoutePageResp",
                             "SaveStockReportItem",
                             "SaveStockReportParam",
                             "SubTaskSaveTemp",
                             "TaskStatusResp",
                             "VisitLogRecordEntity",
                             "VisitLogRecordFeedbackDetail",
                             "VisitRecordEntity"}) {
        SCOPED_TRACE(name);
        // The lookup gives a pointer, and the line after the assertion dereferences it, hence
        // ASSERT and not EXPECT. The assertion leaves the whole test, so the first missing name
        // hides those that follow it.
        const auto* entry = jsonConvert().classCollection()[name];
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->read, nullptr);
    }
    // Reading a seed list by its type shows the registration at work and not just present. The
    // result must be the right side and also hold a value before it is dereferenced, and the size
    // of 3 guards the access to index 2.
    auto choices = fromJsonAsT<List<RetailerTypeItem>>(seedJson("visit_summary_type.json"));
    ASSERT_TRUE(choices.isRight() && choices.right());
    ASSERT_EQ(choices.right()->size(), 3u);
    EXPECT_EQ((*choices.right())[2].editContent, "Name the competitor");
}

// An empty object leaves each field at its default, so the written text shows which default a
// record has. Eighteen of the records write null throughout. VisitLogRecordEntity and its feedback
// detail write 0, "" and [] instead, with null for the missing feedback, while
// MainTaskRuleEnableListVO and CustomFormValue pair a number of 0 with a null.
TEST_F(ErpJsonTest, EveryVisitRecordFromAnEmptyObjectWritesAllItsKeys) {
    const std::string empty = "{}";
    // The lambdas capture the empty object's text by reference. That holds because the text is
    // declared before the table and outlives it; moving these rows to a wider scope would need a
    // capture by value.
    const VisitWriteCase cases[] = {
        {"VisitRecordEntity", [&] { return visitWrittenFrom<VisitRecordEntity>(empty); },
         visitAllNullOf(kVisitRecordKeys, std::size(kVisitRecordKeys))},
        {"VisitLogRecordEntity", [&] { return visitWrittenFrom<VisitLogRecordEntity>(empty); },
         R"({"id":0,"userName":"","salesmanName":"","salesmanUserId":0,"arriveDate":"","visitElapsedTime":"",)"
         R"("arriveTime":"","leaveTime":"","timeStr":"","visitImageList":[],"feedbackDetail":null})"},
        {"VisitLogRecordFeedbackDetail",
         [&] { return visitWrittenFrom<VisitLogRecordFeedbackDetail>(empty); },
         R"({"content":"","subTaskId":0,"img":"","summarySelectType":0,"type":0,"summarySelectTypeStr":""})"},
        {"MainTask", [&] { return visitWrittenFrom<MainTask>(empty); },
         visitAllNullOf(kMainTaskKeys, std::size(kMainTaskKeys))},
        {"MainTaskRule", [&] { return visitWrittenFrom<MainTaskRule>(empty); },
         visitAllNull({"ruleName", "jdeMainSubRuleRelationDTOS", "visitTime", "placeVisitDate",
                       "isWhetherStore", "salesmanVisitDistance", "timeOut", "applicableScope",
                       "isVisitBuyerDaily", "businessFieldIds", "deptIds", "deptIdStrList", "id",
                       "subTaskRuleDTOS", "gmtModify", "operatorUserId", "isDefault", "status"})},
        {"JdeVisitSubTaskVO", [&] { return visitWrittenFrom<JdeVisitSubTaskVO>(empty); },
         visitAllNull({"id", "subRuleType", "subRuleName", "subTaskValue", "subTaskRuleId", "iconUrl",
                       "customForms", "isRequired", "isComplete", "auditStatus", "auditRemark", "auditType",
                       "auditSalesmanUserId", "auditSalesmanUserName", "auditTime"})},
        {"TaskStatusResp", [&] { return visitWrittenFrom<TaskStatusResp>(empty); },
         visitAllNull({"arriveStatus", "isWhetherStore", "taskDetailId", "salesmanVisitDistance",
                       "jdeVisitTaskVO", "taskRuleDTO", "mainTaskRuleEnableList", "lastFailedSubRemarks"})},
        {"SubTaskSaveTemp", [&] { return visitWrittenFrom<SubTaskSaveTemp>(empty); },
         visitAllNull({"type", "img", "content", "subTaskId", "summarySelectType", "buyerInfo", "img2"})},
        {"RetailerTypeItem", [&] { return visitWrittenFrom<RetailerTypeItem>(empty); },
         visitAllNull({"description", "key", "selected", "editContent"})},
        {"MainTaskRuleEnableListVO", [&] { return visitWrittenFrom<MainTaskRuleEnableListVO>(empty); },
         R"({"id":0,"ruleName":null})"},
        {"CustomFormValue", [&] { return visitWrittenFrom<CustomFormValue>(empty); },
         R"({"taskId":0,"customForms":null})"},
        {"SaveStockReportItem", [&] { return visitWrittenFrom<SaveStockReportItem>(empty); },
         visitAllNull({"templateProductSkuId", "templateProductSpuId", "productName", "connectModel",
                       "reportStockType", "reportStock", "isHaveStock", "reportPhotos", "isCustomProduct",
                       "reportRuleDetailId"})},
        {"SaveStockReportParam", [&] { return visitWrittenFrom<SaveStockReportParam>(empty); },
         visitAllNull({"buyerId", "buyerUserId", "visitId", "templateProductImg", "customProductImg",
                       "fromVisitType", "stockReportItemDTOList"})},
        {"RouteManageBuyerInfo", [&] { return visitWrittenFrom<RouteManageBuyerInfo>(empty); },
         visitAllNull({"id", "userId", "salesmanName", "buyerName", "headImg", "locationLat", "locationLng",
                       "address", "distance"})},
        {"RouteManage", [&] { return visitWrittenFrom<RouteManage>(empty); },
         visitAllNull({"id", "salesmanUserId", "salesmanName", "routeName", "buyerList", "buyerUserIdList"})},
        {"RoutePageResp", [&] { return visitWrittenFrom<RoutePageResp>(empty); },
         visitAllNull({"id", "salesmanUserId", "salesmanName", "headImg", "routeName", "routeManageList"})},
        {"CheckScanCodeToRetailerBean", [&] { return visitWrittenFrom<CheckScanCodeToRetailerBean>(empty); },
         visitAllNull({"buyerId", "qrcode", "buyerName"})},
        {"PlanManageBdList", [&] { return visitWrittenFrom<PlanManageBdList>(empty); },
         visitAllNull({"salesmanUserId", "salesmanName", "taskCount", "cycleTaskCount"})},
        {"LocationDesc", [&] { return visitWrittenFrom<LocationDesc>(empty); },
         visitAllNull({"latitude", "longitude", "title", "distanceKm", "address", "id", "visitStatus"})},
        {"CustomFormSaveReqEntity", [&] { return visitWrittenFrom<CustomFormSaveReqEntity>(empty); },
         visitAllNull({"id", "name", "otherData", "qrCodeData", "data"})},
        {"CustomFormRuleParmShowSetting",
         [&] { return visitWrittenFrom<CustomFormRuleParmShowSetting>(empty); },
         visitAllNull({"value", "other", "selected", "otherData"})},
        {"CustomFormRuleParam", [&] { return visitWrittenFrom<CustomFormRuleParam>(empty); },
         visitAllNull({"id",          "name",        "formType",       "isNull",
                       "inputTips",   "showSetting", "maxLength",      "max",
                       "buttonEvent", "isCamera",    "photoSampleUrl", "isPhotoSample",
                       "isDecimal",   "digits",      "buttonText",     "data",
                       "qrCode",      "qrCodeData",  "isLookOver",     "photoMaxLimit"})},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each record whose text
    // differs, under its own name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written(), c.expected);
    }
    // The comparison above only shows that table and record agree. If a key were dropped from
    // both, they would still match, and the fixed count is what notices it.
    EXPECT_EQ(std::size(kVisitRecordKeys), 60u);
    EXPECT_EQ(std::size(kMainTaskKeys), 43u);
}

// This record has plain fields, not optional ones. Null and a text that is no number both leave
// the default: "salesmanUserId":"x" reads as 0, and a null image list reads as an empty list. Only
// the feedback can be absent.
TEST_F(ErpJsonTest, AVisitHistoryEntryKeepsItsDefaultsAndLosesOnlyABadFeedback) {
    const auto nulls = VisitLogRecordEntity::fromJson(
        parseJson(R"({"id":null,"userName":null,"visitImageList":null,"salesmanUserId":"x"})"));
    EXPECT_EQ(nulls.id, 0);
    EXPECT_EQ(nulls.userName, "");
    EXPECT_EQ(nulls.salesmanUserId, 0);
    EXPECT_TRUE(nulls.visitImageList.empty());
    EXPECT_FALSE(nulls.feedbackDetail);

    // Once the feedback is an object it exists, however little it holds. A single "type" of 4 is
    // enough, and the other five keys are written with their defaults.
    const auto onlyType = VisitLogRecordFeedbackDetail::fromJson(parseJson(R"({"type":4})"));
    EXPECT_EQ(onlyType.type, 4);
    EXPECT_EQ(
        erpJsonEncode(onlyType.toJson()),
        R"({"content":"","subTaskId":0,"img":"","summarySelectType":0,"type":4,"summarySelectTypeStr":""})");

    DebugLines quiet;
    // the seed page: a full entry, one without feedback, one with numbers as texts and a feedback
    // that is no object
    const auto entries =
        PageEntity<VisitLogRecordEntity>::fromJson(seedJson("customer_visit_record_page.json")).dataOrEmpty();
    // The entries are reached by index below, so a shorter page has to end the test here.
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(entries[0].feedbackDetail);
    EXPECT_EQ(entries[0].feedbackDetail->summarySelectTypeStr, "Price request");
    EXPECT_EQ(entries[0].visitImageList.size(), 2u);
    EXPECT_FALSE(entries[1].feedbackDetail);
    // The third entry comes through although its feedback is no object: the nested record is
    // dropped and the fields around it are kept. Its numbers sent as texts arrive as integers.
    EXPECT_EQ(entries[2].id, 119950);
    EXPECT_EQ(entries[2].salesmanUserId, 88);
    EXPECT_EQ(entries[2].salesmanName, "");
    EXPECT_EQ(entries[2].timeStr, "10:02 - 10:20");
    EXPECT_FALSE(entries[2].feedbackDetail);

    // a photo list that is no list, or holds null, fails the entry
    for (const char* bad : {R"({"visitImageList":"a.jpg"})", R"({"visitImageList":["a.jpg",null]})"}) {
        SCOPED_TRACE(bad);
        // The same text goes through both routes: called directly, fromJson throws
        // JsonConvertError, and the registry turns that into no record. Compare the null list at
        // the start of this test, which is accepted as empty: null in place of the list is
        // allowed, null inside it is not.
        EXPECT_THROW(VisitLogRecordEntity::fromJson(parseJson(bad)), JsonConvertError);
        EXPECT_FALSE(visitConverted<VisitLogRecordEntity>(bad));
    }
}

// The declared field type decides the result, not the type in the JSON. The number 17 becomes the
// text "17" for the id, the text "88" becomes the number 88 for salesmanId, and the 5 in the image
// list becomes "5".
TEST_F(ErpJsonTest, AVisitRecordHoldsItsNumberIdAsTextAndReadsItsImageList) {
    const auto record = VisitRecordEntity::fromJson(parseJson(
        R"({"id":17,"salesmanId":"88","morsivalde":"yes","allVisitImgList":["a.jpg",5],"comBuyerId":30418})"));
    EXPECT_EQ(record.id, "17");
    EXPECT_EQ(record.salesmanId, 88);
    EXPECT_EQ(record.morsivalde, "yes");
    EXPECT_EQ(record.allVisitImgList, (List<std::string>{"a.jpg", "5"}));
    // Writing uses the held types and does not restore the original ones: the id that came in as
    // 17 goes out as "17", while comBuyerId stays a number. The full key list is expected although
    // five keys were given.
    const Json written = record.toJson();
    EXPECT_EQ(keysOf(written),
              std::vector<std::string>(std::begin(kVisitRecordKeys), std::end(kVisitRecordKeys)));
    EXPECT_EQ(written["id"], "17");
    EXPECT_EQ(written["comBuyerId"], 30418);

    // An empty list and a missing list are different states and must stay so. [] is held as a
    // present list without elements and written as [], whereas null leaves the field absent.
    // Testing just for emptiness would mix the two up.
    const auto emptyList = VisitRecordEntity::fromJson(parseJson(R"({"allVisitImgList":[]})"));
    ASSERT_TRUE(emptyList.allVisitImgList);
    EXPECT_TRUE(emptyList.allVisitImgList->empty());
    EXPECT_EQ(emptyList.toJson()["allVisitImgList"], Json::array());
    EXPECT_FALSE(VisitRecordEntity::fromJson(parseJson(R"({"allVisitImgList":null})")).allVisitImgList);

    // Image numbers can be turned into text, but a null element cannot, and an object is not taken
    // as a list. Either one costs the whole record, not just the list.
    EXPECT_FALSE(visitConverted<VisitRecordEntity>(R"({"allVisitImgList":["a.jpg",null]})"));
    EXPECT_FALSE(visitConverted<VisitRecordEntity>(R"({"allVisitImgList":{"a":1}})"));
}

// The seed task is both the input and the basis of the expected output. As toJson writes each of
// its keys, with null for absent fields, the final comparison holds only while the seed carries
// the full key set. A new field in MainTask therefore needs a matching key in the seed.
TEST_F(ErpJsonTest, TheVisitTaskReadsItsListsAndWritesThemBack) {
    const Json seedTask = seedJson("jde_task_info_new.json")["jdeVisitTaskVO"];
    const auto task = MainTask::fromJson(seedTask);
    ASSERT_TRUE(task.jdeVisitSubTaskVOList);
    EXPECT_EQ(task.jdeVisitSubTaskVOList->size(), 5u);
    ASSERT_TRUE(task.jdeTaskVOList);
    EXPECT_EQ((*task.jdeTaskVOList)[0].rewardMoney, "5");
    EXPECT_EQ(task.comBuyerId, 30418);
    EXPECT_EQ(keysOf(task.toJson()),
              std::vector<std::string>(std::begin(kMainTaskKeys), std::end(kMainTaskKeys)));
    // what the seed held comes back, but for the commission reward written as text
    Json expected = seedTask;
    // Only the copy is changed, so the seed value keeps its original type. The reward is held as
    // text, which makes "5" the expected form after writing.
    expected["jdeTaskVOList"][0]["rewardMoney"] = "5";
    EXPECT_EQ(task.toJson(), expected);

    // One object covers both states: the list sent as [] is present and goes back as [], the one
    // sent as null is absent and goes back as null.
    const auto empty = MainTask::fromJson(parseJson(R"({"jdeVisitSubTaskVOList":[],"jdeTaskVOList":null})"));
    ASSERT_TRUE(empty.jdeVisitSubTaskVOList);
    EXPECT_TRUE(empty.jdeVisitSubTaskVOList->empty());
    EXPECT_FALSE(empty.jdeTaskVOList);
    EXPECT_EQ(empty.toJson()["jdeVisitSubTaskVOList"], Json::array());
    EXPECT_TRUE(empty.toJson()["jdeTaskVOList"].is_null());

    // A good element does not rescue the list: [{"id":1},"x"] fails as surely as [null]. An object
    // in place of the list fails too, even if it would be a valid element by itself.
    for (const char* bad :
         {R"({"jdeVisitSubTaskVOList":[null]})", R"({"jdeVisitSubTaskVOList":[{"id":1},"x"]})",
          R"({"jdeTaskVOList":[{"id":1},null]})", R"({"jdeTaskVOList":{"id":1}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(visitConverted<MainTask>(bad));
    }
}

// A list is read as a whole or not at all, and its failure takes the record holding it along. A
// single nested record behaves differently: if it fails, its field is left absent and the outer
// record survives. The last part of this test shows that second rule.
TEST_F(ErpJsonTest, TheTaskStatusAndItsRuleFailWholeOnABadListElement) {
    // The text doubles as the trace message of its row, and converts states whether the registry
    // should return a record.
    struct Case {
        const char* json;
        bool converts;
    };
    // Numbers among the remarks are acceptable because they have a text form; null has none. The
    // object {"0":"blurred"} is refused although its key looks like a list index.
    const Case statusCases[] = {
        {R"({"lastFailedSubRemarks":["blurred",12,1.5]})", true},
        {R"({"lastFailedSubRemarks":["blurred",null]})", false},
        {R"({"lastFailedSubRemarks":"blurred"})", false},
        {R"({"lastFailedSubRemarks":{"0":"blurred"}})", false},
        {R"({"mainTaskRuleEnableList":[{"id":1}]})", true},
        {R"({"mainTaskRuleEnableList":{"id":1}})", false},
        {R"({"mainTaskRuleEnableList":[{"id":1},null]})", false},
        {R"({"mainTaskRuleEnableList":[{"id":1},7]})", false},
    };
    for (const auto& c : statusCases) {
        SCOPED_TRACE(c.json);
        // Only the presence of a record is compared here, not its content. The content of the
        // accepted remarks is checked right after the loop.
        EXPECT_EQ(visitConverted<TaskStatusResp>(c.json).has_value(), c.converts);
    }
    // Index 0 refers to the row with the mixed remarks, so that row has to stay first in the
    // table. Its elements "blurred", 12 and 1.5 are held as "blurred", "12" and "1.5".
    const auto remarks = TaskStatusResp::fromJson(parseJson(statusCases[0].json));
    EXPECT_EQ(*remarks.lastFailedSubRemarks, (List<std::string>{"blurred", "12", "1.5"}));

    // The same list rule, applied one level down to the sub-tasks of the rule itself. The refused
    // [{"id":1},null] differs from the accepted row only in its second element.
    const Case ruleCases[] = {
        {R"({"subTaskRuleDTOS":[{"id":1},{"id":2}]})", true},
        {R"({"subTaskRuleDTOS":[{"id":1},null]})", false},
        {R"({"subTaskRuleDTOS":{"id":1}})", false},
    };
    for (const auto& c : ruleCases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(visitConverted<MainTaskRule>(c.json).has_value(), c.converts);
    }
    // a rule that fails inside the status leaves only the rule absent
    const auto withBadRule =
        visitConverted<TaskStatusResp>(R"({"arriveStatus":3,"taskRuleDTO":{"subTaskRuleDTOS":[null]}})");
    // The null sub-task fails the list, the list fails the rule, and there the failure stops:
    // taskRuleDTO is absent, while arriveStatus still holds 3.
    ASSERT_TRUE(withBadRule);
    EXPECT_FALSE(withBadRule->taskRuleDTO);
    EXPECT_EQ(withBadRule->arriveStatus, 3);
}

// Five keys of the rule have no fixed shape and are carried through as raw JSON. The seed
// comparison covers the rule in full, and as the writer puts out its keys even when they are
// unset, the seed must contain them all.
TEST_F(ErpJsonTest, TheRuleWritesItsSubTasksAndRawKeysBackUnchanged) {
    const Json seedRule = seedJson("jde_task_info_new.json")["taskRuleDTO"];
    EXPECT_EQ(MainTaskRule::fromJson(seedRule).toJson(), seedRule);

    // The values cover a number, a text, an object, a mixed list and a boolean. The list [1,"2"]
    // is the telling one: a typed list would bring both elements to one type, whereas here the 1
    // stays a number and the "2" a text.
    for (const char* raw : {R"(90)", R"("90 min")", R"({"minutes":90})", R"([1,"2"])", R"(true)"}) {
        SCOPED_TRACE(raw);
        // Builds one object with the same raw value under each of the five keys. For 90 it starts
        // {"jdeMainSubRuleRelationDTOS":90,"timeOut":90 and goes on likewise, so a single parse
        // tests them together.
        const std::string json = std::string(R"({"jdeMainSubRuleRelationDTOS":)") + raw + R"(,"timeOut":)" +
                                 raw + R"(,"businessFieldIds":)" + raw + R"(,"deptIds":)" + raw +
                                 R"(,"deptIdStrList":)" + raw + "}";
        const Json written = MainTaskRule::fromJson(parseJson(json)).toJson();
        // The trace names just the raw value, so the key is added to the message to tell which of
        // the five was altered.
        for (const char* key :
             {"jdeMainSubRuleRelationDTOS", "timeOut", "businessFieldIds", "deptIds", "deptIdStrList"})
            EXPECT_EQ(written[key], parseJson(raw)) << key;
    }

    // The writer has to keep the two states apart as the reader does: a rule whose list was never
    // set writes null, and one given an empty list writes [].
    MainTaskRule rule;
    EXPECT_TRUE(rule.toJson()["subTaskRuleDTOS"].is_null());
    rule.subTaskRuleDTOS = List<JdeVisitSubTaskVO>{};
    EXPECT_EQ(rule.toJson()["subTaskRuleDTOS"], Json::array());
    JdeVisitSubTaskVO first, second;
    first.id = 1;
    // The audit fields take a JsonValue, which holds whatever JSON it is given. This number does
    // not fit in 32 bits and must still come out as the same number, not as text or rounded.
    first.auditTime = JsonValue(parseJson("1715677960000"));
    second.id = 2;
    // Despite its name, the field accepts an object as well, and the object has to come back with
    // its structure intact.
    second.auditSalesmanUserName = JsonValue(parseJson(R"({"name":"Amina"})"));
    // The braces copy both sub-tasks, so their fields must be set before this line; later changes
    // to first or second would not reach the rule.
    rule.subTaskRuleDTOS = List<JdeVisitSubTaskVO>{first, second};
    const Json written = rule.toJson()["subTaskRuleDTOS"];
    ASSERT_EQ(written.size(), 2u);
    // Each element is written with its full set of 15 keys, although only two of its fields were
    // set.
    EXPECT_EQ(written[0].size(), 15u);
    EXPECT_EQ(written[0]["id"], 1);
    EXPECT_EQ(written[0]["auditTime"], 1715677960000);
    EXPECT_EQ(written[1]["id"], 2);
    EXPECT_EQ(written[1]["auditSalesmanUserName"], parseJson(R"({"name":"Amina"})"));

    // the status writes its rule in full and a missing task as null
    TaskStatusResp status;
    // Only the rule is set here, so the status shows both cases side by side: the nested rule is
    // written with its 18 keys, and the visit task that was never set becomes null, not an empty
    // object.
    status.taskRuleDTO = MainTaskRule::fromJson(seedRule);
    const Json statusJson = status.toJson();
    EXPECT_TRUE(statusJson["jdeVisitTaskVO"].is_null());
    EXPECT_EQ(statusJson["taskRuleDTO"].size(), 18u);
}

TEST_F(ErpJsonTest, RoutePlansReadTheirNamesAndBuyerIdsByTheirOwnTypes) {
    const auto route = RouteManage::fromJson(parseJson(
        R"({"routeName":"Westlands","buyerUserIdList":["61003",61004],"buyerList":[{"id":1,"locationLat":-1.2649,"locationLng":36.8028,"distance":2.5}]})"));
    EXPECT_EQ(route.routeName, "Westlands");
    EXPECT_EQ(*route.buyerUserIdList, (List<int64_t>{61003, 61004}));
    const Json written = route.toJson();
    EXPECT_EQ(written["buyerUserIdList"], parseJson("[61003,61004]"));
    EXPECT_EQ(written["buyerList"][0]["locationLat"], "-1.2649");
    EXPECT_EQ(written["buyerList"][0]["locationLng"], "36.8028");
    EXPECT_EQ(written["buyerList"][0]["distance"], "2.5");

    // Both record types read the key "routeName", but RoutePageResp holds it as an integer and
    // RouteManage as text. Each row gives one raw value and what either type makes of it.
    struct Case {
        const char* routeName;
        std::optional<int64_t> pageName;
        std::optional<std::string> routeNameText;
    };
    // "Westlands" is no number, so the integer field is left empty while the record itself still
    // converts. An unreadable single value is thus milder than an unreadable list element, which
    // fails the record in the loop below.
    const Case cases[] = {
        {R"(12)", 12, "12"},
        {R"("12")", 12, "12"},
        {R"("Westlands")", std::nullopt, "Westlands"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routeName);
        const std::string json = std::string(R"({"routeName":)") + c.routeName + "}";
        EXPECT_EQ(visitConverted<RoutePageResp>(json)->routeName, c.pageName);
        EXPECT_EQ(visitConverted<RouteManage>(json)->routeName, c.routeNameText);
    }

    // The text "abc" cannot become an id, and unlike a lone field, a list element has no way to be
    // left out, so the whole route is refused.
    for (const char* bad : {R"({"buyerUserIdList":[1,null]})", R"({"buyerUserIdList":["61003","abc"]})",
                            R"({"buyerList":[{"id":1},null]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(visitConverted<RouteManage>(bad));
        // Wraps the bad route as the one element of a page's list, for example
        // {"routeManageList":[{"buyerUserIdList":[1,null]}]}. The failure climbs from the id list
        // to the route, from there to the list of routes, and so to the page record.
        EXPECT_FALSE(visitConverted<RoutePageResp>(std::string(R"({"routeManageList":[)") + bad + "]}"));
    }
    // Reads through three levels of lists at once: pages, their routes and the buyer ids, where
    // "7" arrives as 7. The second page has no routes at all and must not disturb the first.
    auto page = fromJsonAsT<List<RoutePageResp>>(
        parseJson(R"([{"id":1,"routeManageList":[{"buyerUserIdList":["7"]}]},{"id":2}])"));
    ASSERT_TRUE(page.isRight() && page.right());
    EXPECT_EQ((*(*page.right())[0].routeManageList)[0].buyerUserIdList, (List<int64_t>{7}));
}

// The report serves as its own expected output. This works because the text names each key in
// writing order, gives each value in the type the record holds, and spells out the nulls. Changing
// any of these in the literal would break the equality without a change in the records.
TEST_F(ErpJsonTest, TheStockReportAndTheSmallVisitRecordsConvertBothWays) {
    const std::string report =
        R"({"buyerId":30418,"buyerUserId":61003,"visitId":5501,"templateProductImg":"t.jpg","customProductImg":null,)"
        R"("fromVisitType":1,"stockReportItemDTOList":[{"templateProductSkuId":9,"templateProductSpuId":3,)"
        R"("productName":"Kalari 1l","connectModel":null,"reportStockType":1,"reportStock":24,"isHaveStock":true,)"
        R"("reportPhotos":"s.jpg","isCustomProduct":false,"reportRuleDetailId":4}]})";
    EXPECT_EQ(visitWrittenFrom<SaveStockReportParam>(report), report);
    EXPECT_FALSE(visitConverted<SaveStockReportParam>(R"({"stockReportItemDTOList":[null]})"));
    EXPECT_FALSE(visitConverted<SaveStockReportParam>(R"({"stockReportItemDTOList":["x"]})"));

    // A null taskId falls back to 0 and is not written as null. The form data is a text that
    // happens to look like a list, and it must stay the text "[]" and not be parsed into one.
    EXPECT_EQ(visitWrittenFrom<CustomFormValue>(R"({"taskId":null,"customForms":"[]"})"),
              R"({"taskId":0,"customForms":"[]"})");
    EXPECT_EQ(visitWrittenFrom<MainTaskRuleEnableListVO>(R"({"id":"310","ruleName":"Weekly"})"),
              R"({"id":310,"ruleName":"Weekly"})");
    // Conversion runs both ways in one record: the text "30418" turns into a number and the number
    // 7 into a text.
    EXPECT_EQ(visitWrittenFrom<CheckScanCodeToRetailerBean>(
                  R"({"buyerId":"30418","qrcode":7,"buyerName":"Baraka"})"),
              R"({"buyerId":30418,"qrcode":"7","buyerName":"Baraka"})");
    EXPECT_EQ(visitWrittenFrom<PlanManageBdList>(
                  R"({"salesmanUserId":88,"salesmanName":"Amina","taskCount":4,"cycleTaskCount":2})"),
              R"({"salesmanUserId":88,"salesmanName":"Amina","taskCount":4,"cycleTaskCount":2})");
}

// The four unset fields are written as null and not left out, so the text has the same seven keys
// whatever was filled in. Reading it back must give an equal record, which also shows that those
// nulls return as absent fields.
TEST_F(ErpJsonTest, ASubTaskResultWithThreeFieldsSetEncodesAllSevenKeys) {
    SubTaskSaveTemp result;
    result.type = "1";
    result.img = "a.jpg,b.jpg";
    result.subTaskId = 9101;
    EXPECT_EQ(result.toJsonText(),
              R"({"type":"1","img":"a.jpg,b.jpg","content":null,"subTaskId":9101,"summarySelectType":null,)"
              R"("buyerInfo":null,"img2":null})");
    // what the server hands back in "subTaskValue" reads as the same result
    EXPECT_EQ(SubTaskSaveTemp::fromJson(parseJson(result.toJsonText())), result);
}

// Follows whole answers over HTTP, from the request through the converter to the typed record.
// Each call needs the converter that fits the shape of its answer: convertErpRecord for one
// record, convertErpPage for a page and convertErpList for a bare list.
TEST_F(ErpJsonTest, TheVisitAnswersOfTheDevServerConvert) {
    DebugLines quiet;  // the history's last feedback is no object
    devserver::DevServer server;
    // The server must be running before its base URL is used for the client, so a failed start
    // ends the test here. The server is also declared first, which means it is destroyed after the
    // client.
    ASSERT_GT(server.start(), 0);
    zq_http_kit::ApiClient api(server.baseUrl(), {});

    auto status = pavu_test::await(api.post<TaskStatusResp>("/salesman/jdeTask/getTaskInfoNew")
                                       .body(parseJson(R"({"buyerId": 30418})"))
                                       .converter(&convertErpRecord<TaskStatusResp>)
                                       .execute());
    ASSERT_TRUE(status.isRight() && status.right());
    // Beyond the answer as a whole, the nested task is checked on its own, since a task that
    // cannot be read would leave just this field absent and the next line dereferences it.
    ASSERT_TRUE(status.right()->jdeVisitTaskVO);
    EXPECT_EQ(status.right()->jdeVisitTaskVO->id, 5501);
    EXPECT_EQ(status.right()->mainTaskRuleEnableList->size(), 2u);

    auto history = pavu_test::await(
        api.post<PageEntity<VisitLogRecordEntity>>("/salesman/jdeTask/appCustomerVisitRecordPage")
            .body(parseJson(R"({"page": 1, "pageSize": 20, "customerId": 30418})"))
            .converter(&convertErpPage<VisitLogRecordEntity>)
            .execute());
    ASSERT_TRUE(history.isRight() && history.right());
    // The entry with the unreadable feedback still counts: it loses its feedback but keeps its
    // place in the page, so the size stays 3.
    EXPECT_EQ(history.right()->dataOrEmpty().size(), 3u);

    // This request has no parameters, yet it sends an empty JSON object as its body.
    auto choices = pavu_test::await(api.post<List<RetailerTypeItem>>("/salesman/jdeTask/getVisitSummaryType")
                                        .body(Json::object())
                                        .converter(&convertErpList<RetailerTypeItem>)
                                        .execute());
    ASSERT_TRUE(choices.isRight() && choices.right());
    EXPECT_EQ(choices.right()->front().description, "Order placed");
}

}  // namespace erp_module::test
