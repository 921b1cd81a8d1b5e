/*
 * Checks the rules that turn a visit's task status into what the screens need, without opening any
 * page. A status first yields its list of sub-tasks, and that list then decides whether the
 * leaving punch-in may go ahead. Further tests cover the supervisor's remarks, the JSON saved for
 * each kind of sub-task, and the reading of a place's coordinates. Most tests run small tables of
 * cases, and several add the shared seed file to show that the same rules hold for a full server
 * answer.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/visit/vo/visit_sub_tasks.h"

#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// The name is made from the id, so an expected "Sub-task 2" tells which entry was picked. Required
// and complete stay optional because unknown is a case of its own.
JdeVisitSubTaskVO subTaskCase(int64_t id, std::optional<int64_t> required, std::optional<bool> complete) {
    JdeVisitSubTaskVO subTask;
    subTask.id = id;
    subTask.subRuleName = "Sub-task " + std::to_string(id);
    subTask.isRequired = required;
    subTask.isComplete = complete;
    return subTask;
}

// A missing id becomes -1, which no expected list contains, so it shows up as a mismatch instead
// of being skipped.
std::vector<int64_t> subTaskIds(const std::vector<JdeVisitSubTaskVO>& subTasks) {
    std::vector<int64_t> ids;
    for (const auto& subTask : subTasks) ids.push_back(subTask.id.value_or(-1));
    return ids;
}

}  // namespace

TEST_F(ErpJsonTest, TheVisitsSubTasksComeFromTheRuleOnlyWhenArrivalStatusIsThree) {
    // The task has ids 1 and 2 and the rule has 9, so the resulting ids show which list was used.
    MainTask task;
    task.jdeVisitSubTaskVOList = List<JdeVisitSubTaskVO>{subTaskCase(1, 1, false), subTaskCase(2, 0, false)};
    MainTaskRule rule;
    rule.subTaskRuleDTOS = List<JdeVisitSubTaskVO>{subTaskCase(9, 1, false)};
    MainTask taskWithoutList;
    MainTaskRule ruleWithoutList;

    struct Case {
        const char* name;
        std::optional<int64_t> arriveStatus;
        std::optional<MainTask> task;
        std::optional<MainTaskRule> rule;
        std::vector<int64_t> ids;
    };
    // Status 3 alone turns to the rule; 0, 1, 2 and an absent status use the task. There is no
    // falling back to the other side: status 3 without a rule gives an empty list although the
    // task has two entries, and status 0 without a task ignores the rule.
    const Case cases[] = {
        {"0 with both", 0, task, rule, {1, 2}},
        {"1 with both", 1, task, rule, {1, 2}},
        {"2 with both", 2, task, rule, {1, 2}},
        {"3 with both", 3, task, rule, {9}},
        {"absent status with both", std::nullopt, task, rule, {1, 2}},
        {"0 without task", 0, std::nullopt, rule, {}},
        {"2 with a task without list", 2, taskWithoutList, rule, {}},
        {"3 without rule", 3, task, std::nullopt, {}},
        {"3 with a rule without list", 3, task, ruleWithoutList, {}},
        {"1 without either", 1, std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStatusResp status;
        status.arriveStatus = c.arriveStatus;
        status.jdeVisitTaskVO = c.task;
        status.taskRuleDTO = c.rule;
        EXPECT_EQ(subTaskIds(visitSubTasks(status)), c.ids);
    }

    // the seed's task status: arrived (1), so the task's five sub-tasks
    const auto seed = TaskStatusResp::fromJson(seedJson("jde_task_info_new.json"));
    EXPECT_EQ(subTaskIds(visitSubTasks(seed)), (std::vector<int64_t>{9101, 9102, 9104, 9105, 9106}));
}

TEST_F(ErpJsonTest, TheLeavingPunchInWaitsForTheFirstRequiredIncompleteSubTask) {
    struct Case {
        const char* name;
        std::vector<JdeVisitSubTaskVO> subTasks;
        LeavingPunchInCheck expected;
    };
    // A sub-task holds the visitor back only if isRequired is exactly 1 and isComplete is
    // explicitly false. An unknown value on either side lets the visit go on, as does a
    // requirement of 2. With entry 1 complete and both 2 and 3 open, the check names 2, the first
    // in list order. The empty expected value means leaving is allowed.
    const Case cases[] = {
        {"no sub-tasks", {}, {}},
        {"required and complete", {subTaskCase(1, 1, true)}, {}},
        {"optional and incomplete", {subTaskCase(1, 0, false)}, {}},
        {"required with unknown completion", {subTaskCase(1, 1, std::nullopt)}, {}},
        {"unknown requirement, incomplete", {subTaskCase(1, std::nullopt, false)}, {}},
        {"required and incomplete", {subTaskCase(1, 1, false)}, {false, "Sub-task 1"}},
        {"the first of two",
         {subTaskCase(1, 1, true), subTaskCase(2, 1, false), subTaskCase(3, 1, false)},
         {false, "Sub-task 2"}},
        {"other requirement values", {subTaskCase(1, 2, false)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leavingPunchInCheck(c.subTasks), c.expected);
    }
    // A missing name must not lift the block: the check still refuses and gives an empty name.
    auto unnamed = subTaskCase(4, 1, false);
    unnamed.subRuleName.reset();
    EXPECT_EQ(leavingPunchInCheck({unnamed}), (LeavingPunchInCheck{false, ""}));

    // Runs both rules in a row, as the list chosen from the status is what the check works on.
    const auto seed = TaskStatusResp::fromJson(seedJson("jde_task_info_new.json"));
    EXPECT_EQ(leavingPunchInCheck(visitSubTasks(seed)).firstIncompleteRequired, "Goods display");
}

TEST_F(ErpJsonTest, TheSupervisorsRemarksAreOneLineEach) {
    // An absent list and an empty one both give an empty text. Line breaks go only between
    // remarks, so a single remark has none and two have one.
    TaskStatusResp status;
    EXPECT_EQ(lastFailedRemarksText(status), "");
    status.lastFailedSubRemarks = List<std::string>{};
    EXPECT_EQ(lastFailedRemarksText(status), "");
    status.lastFailedSubRemarks = List<std::string>{"Shelf photo was blurred"};
    EXPECT_EQ(lastFailedRemarksText(status), "Shelf photo was blurred");
    const auto seed = TaskStatusResp::fromJson(seedJson("jde_task_info_new.json"));
    EXPECT_EQ(lastFailedRemarksText(seed), "Shelf photo was blurred\nFeedback missing the competitor price");
}

TEST_F(ErpJsonTest, EachSubTaskKindSetsItsOwnResultFields) {
    // One server address and one device path, to show that both are joined by a comma just as they
    // are.
    const List<std::string> images{"https://img.example.test/a.jpg", "/storage/b.jpg"};
    struct Case {
        const char* name;
        SubTaskSaveTemp result;
        const char* text;
    };
    const auto seedTask = MainTask::fromJson(seedJson("jde_task_info_new.json")["jdeVisitTaskVO"]);
    // Each factory fills only the fields of its kind, and the others are still written as null, so
    // every result has the same keys in the same order. Img is the exception: without photos it is
    // an empty text, also for the customer update, which takes no photos.
    const Case cases[] = {
        {"store photos", SubTaskSaveTemp::storePhotos(images, 9101),
         R"({"type":"1","img":"https://img.example.test/a.jpg,/storage/b.jpg","content":null,"subTaskId":9101,)"
         R"("summarySelectType":null,"buyerInfo":null,"img2":null})"},
        {"store photos without any", SubTaskSaveTemp::storePhotos({}, 9101),
         R"({"type":"1","img":"","content":null,"subTaskId":9101,"summarySelectType":null,"buyerInfo":null,"img2":null})"},
        {"goods display", SubTaskSaveTemp::goodsDisplay({images[0]}, "Front shelf full", 9102),
         R"({"type":"2","img":"https://img.example.test/a.jpg","content":"Front shelf full","subTaskId":9102,)"
         R"("summarySelectType":null,"buyerInfo":null,"img2":null})"},
        {"feedback summary", SubTaskSaveTemp::feedbackSummary({}, "Wants the new price list", 2, 9104),
         R"({"type":"4","img":"","content":"Wants the new price list","subTaskId":9104,"summarySelectType":2,)"
         R"("buyerInfo":null,"img2":null})"},
        {"customer update later", SubTaskSaveTemp::customerUpdate(9105, std::nullopt),
         R"({"type":"5","img":"","content":null,"subTaskId":9105,"summarySelectType":null,"buyerInfo":null,"img2":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.toJsonText(), c.text);
    }

    // right after the arrival punch-in: the customer from the visit task
    const auto update = SubTaskSaveTemp::customerUpdate(9105, SubTaskSaveTemp::buyerInfoOf(seedTask));
    const Json buyer = parseJson(update.toJsonText())["buyerInfo"];
    EXPECT_EQ(buyer["id"], 30418);
    EXPECT_EQ(buyer["provinceName"], "Nairobi County");
    EXPECT_EQ(buyer["cityName"], "Nairobi");
    EXPECT_EQ(buyer["address"], "Mpaka Road, Shop 14");
    EXPECT_EQ(buyer["locationLat"], "-1.2649");
    EXPECT_EQ(buyer["locationLng"], "36.8028");
    // Fields without a value stay in the object as null instead of being dropped.
    EXPECT_TRUE(buyer["name"].is_null());
    EXPECT_TRUE(buyer["regionName"].is_null());

    // the feedback's choice: the first selected one
    const auto choices = *fromJsonAsT<List<RetailerTypeItem>>(
                              parseJson(R"([{"key":1},{"key":2,"selected":true},{"key":3,"selected":true}])"))
                              .right();
    // Key 1 has no selected flag and counts as unselected; keys 2 and 3 are both selected, so the
    // earlier one, 2, wins. An empty list gives no key, not 0.
    EXPECT_EQ(firstSelectedSummaryKey(choices), 2);
    EXPECT_EQ(firstSelectedSummaryKey({}), std::nullopt);
}

TEST_F(ErpJsonTest, APlacesMarkerReadsItsCoordinatesAsNumbers) {
    struct Case {
        const char* json;
        LocationMarker marker;
    };
    // Coordinates are held as text and become numbers only in marker(). Empty text, a word such as
    // "east" and a missing field all give 0, while blanks around a number are ignored and "1e2" is
    // read as 100. A numeric id becomes text, so 0 turns into "0", but a missing id stays empty.
    const Case cases[] = {
        {R"({"latitude":"-1.2649","longitude":"36.8028","title":"Baraka","id":30418})",
         {"30418", -1.2649, 36.8028, "Baraka"}},
        {R"({"latitude":"","longitude":"east","id":0})", {"0", 0, 0, ""}},
        {R"({"latitude":" 12.5 ","longitude":"1e2"})", {"", 12.5, 100, ""}},
        {R"({"latitude":-3.5,"longitude":7})", {"", -3.5, 7, ""}},  // numbers arrive as texts
        {R"({})", {"", 0, 0, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(LocationDesc::fromJson(parseJson(c.json)).marker(), c.marker);
    }

    // A position with only coordinates writes its unset fields as null, and reading that JSON back
    // must give an equal object, so null and unset have to mean the same.
    LocationDesc device;
    device.latitude = "-1.26491";
    device.longitude = "36.80281";
    EXPECT_EQ(
        erpJsonEncode(device.toJson()),
        R"({"latitude":"-1.26491","longitude":"36.80281","title":null,"distanceKm":null,"address":null,)"
        R"("id":null,"visitStatus":null})");
    EXPECT_EQ(LocationDesc::fromJson(device.toJson()), device);
}

}  // namespace erp_module::test
