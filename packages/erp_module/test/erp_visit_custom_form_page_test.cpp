// The custom-form page of a visit, opened through the program's router over tools/devserver.
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/visit/bloc/custom_form_cubit.h"
#include "erp_module/src/visit/screen/custom_form_page.h"
#include "erp_module/src/visit/widget/custom_ctrl_button.h"
#include "erp_module/src/visit/widget/custom_ctrl_choices.h"
#include "erp_module/src/visit/widget/custom_ctrl_img_upload.h"
#include "erp_module/src/visit/widget/custom_ctrl_text_fields.h"
#include "erp_module/test/erp_json_support.h"
#include "erp_module/test/erp_visit_form_fixture.h"

#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/src/entity/task_status_resp.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// The seed's custom-form sub-task: 11 rules of every kind and its saved answers.
JdeVisitSubTaskVO customFormSeedSubTask() {
    const auto status = TaskStatusResp::fromJson(seedJson("jde_task_info_new.json"));
    for (const auto& subTask : *status.jdeVisitTaskVO->jdeVisitSubTaskVOList)
        if (subTask.subRuleType == 6) return subTask;
    ADD_FAILURE() << "the seed has no custom form";
    return {};
}

CustomFormRouteArgs customFormArgs(std::string rules, std::string saved = "", int64_t arriveStatus = 0) {
    CustomFormRouteArgs args;
    args.arriveStatus = arriveStatus;
    args.buyerId = QStringLiteral("30460");
    args.buyerName = QStringLiteral("Baraka Hardware");
    args.taskId = 7350;
    args.subTaskValue = QString::fromStdString(saved);
    args.customForms = QString::fromStdString(rules);
    args.subRuleName = QStringLiteral("Shelf survey");
    return args;
}

// The seed form with its app button optional, so its saved answers pass the check.
std::string customFormSeedRulesPassing() {
    auto rules = nlohmann::ordered_json::parse(*customFormSeedSubTask().customForms);
    rules[5]["isNull"] = false;
    return rules.dump();
}

void customFormType(core_module::PavuInputField* field, const QString& text) {
    field->textBox()->setFocus();
    QTest::keyClicks(field->textBox(), text);
}

std::vector<bool> customFormChecked(const CustomCtrlChoiceGroup* group) {
    std::vector<bool> checked;
    for (const auto* row : group->options()) checked.push_back(row->checked());
    return checked;
}

template <class Sheet>
Sheet* customFormShownSheet() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* sheet = qobject_cast<Sheet*>(widget); sheet && sheet->isVisible()) return sheet;
    return nullptr;
}

class ErpVisitCustomFormPageTest : public ErpVisitFormTest {
protected:
    CustomFormPage* openForm(CustomFormRouteArgs args) {
        return open<CustomFormPage>(customFormRoute(std::move(args)));
    }
    template <class Control>
    static Control* control(const CustomFormPage* page, std::size_t index) {
        return index < page->controls().size() ? qobject_cast<Control*>(page->controls()[index]) : nullptr;
    }
    // Taps Submit as the user does (through the button's tap guard); whether the guard took it.
    static bool tapSubmit(CustomFormPage* page) { return page->submitButton()->gestureDetector()->tap(); }
};

}  // namespace

TEST_F(ErpVisitCustomFormPageTest, EveryFormTypeMakesItsControlAndTheScanCodeNone) {
    const auto subTask = customFormSeedSubTask();
    auto* page = openForm(customFormArgs(*subTask.customForms));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->controls().size(), 10u);  // 11 rules, one of them "Scancode"
    EXPECT_NE(control<CustomCtrlSingleTextField>(page, 0), nullptr);
    EXPECT_EQ(control<CustomCtrlMultiTextField>(page, 0), nullptr);
    EXPECT_NE(control<CustomCtrlMultiTextField>(page, 1), nullptr);
    EXPECT_NE(control<CustomCtrlNumField>(page, 2), nullptr);
    EXPECT_NE(control<CustomCtrlCheckbox>(page, 3), nullptr);
    EXPECT_NE(control<CustomCtrlRadio>(page, 4), nullptr);
    EXPECT_NE(control<CustomCtrlButton>(page, 5), nullptr);
    for (std::size_t i = 6; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page->controls()[i]->rule(), i);
        EXPECT_NE(control<CustomCtrlImgUpload>(page, i), nullptr);
        EXPECT_EQ(control<CustomCtrlSingleTextField>(page, i), nullptr);
        EXPECT_EQ(control<CustomCtrlChoiceGroup>(page, i), nullptr);
        EXPECT_EQ(control<CustomCtrlButton>(page, i), nullptr);
    }
    // photos of "pic", "PhoneModel" and "BrandPOSM" are captioned; the unknown kind's are not
    const auto& specs = page->cubit().state().controls;
    const ImgWaterInfo caption{.customerName = "Baraka Hardware", .subTaskName = "Shelf survey"};
    for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(specs[i].waterInfo, caption);
    EXPECT_FALSE(specs[9].waterInfo);
    EXPECT_EQ(specs[5].buyerId, "30460");
    // names as the user reads them
    EXPECT_EQ(control<CustomCtrlSingleTextField>(page, 0)->input()->textBox()->accessibleName(), "Shop sign");
    EXPECT_EQ(control<CustomCtrlRadio>(page, 4)->options()[1]->accessibleName(), "Mini market");
    ASSERT_NE(page->submitButton(), nullptr);
    EXPECT_EQ(page->submitButton()->accessibleName(), "Submit");
    EXPECT_FALSE(control<CustomCtrlButton>(page, 5)->showsNotLoggedIn());  // no answer yet
}

TEST_F(ErpVisitCustomFormPageTest, SavedAnswersAreShownByName) {
    const auto subTask = customFormSeedSubTask();
    auto* page = openForm(customFormArgs(*subTask.customForms, *subTask.subTaskValue));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(control<CustomCtrlSingleTextField>(page, 0)->input()->text(), "Baraka Hardware");
    EXPECT_EQ(control<CustomCtrlMultiTextField>(page, 1)->input()->text(), "");
    EXPECT_EQ(control<CustomCtrlNumField>(page, 2)->input()->text(), "12");
    auto* brands = control<CustomCtrlCheckbox>(page, 3);
    EXPECT_EQ(customFormChecked(brands), (std::vector<bool>{true, false, true}));
    ASSERT_NE(brands->otherField(), nullptr);
    EXPECT_TRUE(brands->otherField()->isVisibleTo(page));
    EXPECT_EQ(brands->otherField()->text(), "Tembo");
    auto* size = control<CustomCtrlRadio>(page, 4);
    EXPECT_EQ(customFormChecked(size), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(size->otherField()->isVisibleTo(page));

    // a saved button answer shows the retailer's line
    auto rules = nlohmann::ordered_json::parse(*subTask.customForms);
    auto* withAnswer = openForm(customFormArgs(rules.dump(), R"([{"name":"Retailer app","data":"false"}])"));
    EXPECT_TRUE(control<CustomCtrlButton>(withAnswer, 5)->showsNotLoggedIn());
}

TEST_F(ErpVisitCustomFormPageTest, ChoicesAnswerInOptionOrderAndARadioKeepsOne) {
    const auto subTask = customFormSeedSubTask();
    auto* page = openForm(customFormArgs(*subTask.customForms));
    ASSERT_NE(page, nullptr);
    const auto& rules = page->cubit().form().rules();
    auto* brands = control<CustomCtrlCheckbox>(page, 3);
    QTest::mouseClick(brands->options()[2], Qt::LeftButton);  // "Other", then "Kalari"
    QTest::mouseClick(brands->options()[0], Qt::LeftButton);
    EXPECT_EQ(rules[3].data, "Kalari,Other");
    EXPECT_TRUE(brands->otherField()->isVisibleTo(page));
    customFormType(brands->otherField(), QStringLiteral("Tembo"));
    EXPECT_EQ(page->cubit().form().otherText(3), "Tembo");
    brands->options()[2]->press();  // as assistive technology presses it
    EXPECT_EQ(rules[3].data, "Kalari");
    EXPECT_FALSE(brands->otherField()->isVisibleTo(page));
    EXPECT_EQ(brands->otherField()->text(), "");  // a checkbox's "other" text goes with its option
    EXPECT_EQ(customFormChecked(brands), (std::vector<bool>{true, false, false}));

    auto* size = control<CustomCtrlRadio>(page, 4);
    QTest::mouseClick(size->options()[2], Qt::LeftButton);
    customFormType(size->otherField(), QStringLiteral("Wholesaler"));
    QTest::mouseClick(size->options()[0], Qt::LeftButton);
    EXPECT_EQ(rules[4].data, "Kiosk");
    EXPECT_EQ(customFormChecked(size), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(size->otherField()->text(), "Wholesaler");  // a radio keeps it
    QTest::mouseClick(size->options()[1], Qt::LeftButton);
    EXPECT_EQ(customFormChecked(size), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(rules[4].data, "Mini market");

    // typing is the answer of the text controls
    customFormType(control<CustomCtrlMultiTextField>(page, 1)->input(), QStringLiteral("Busy corner"));
    EXPECT_EQ(rules[1].data, "Busy corner");
}

TEST_F(ErpVisitCustomFormPageTest, TheNumberFieldKeepsToItsRule) {
    struct Case {
        const char* name;
        const char* rule;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"whole numbers refuse a point", R"({"isDecimal":false,"max":500})", "1.5", "15"},
        {"whole numbers refuse a minus", R"({"max":500})", "-3", "3"},
        {"beyond the largest value", R"({"isDecimal":false,"max":500})", "5001", "500"},
        {"two decimals at most", R"({"isDecimal":true,"digits":2,"max":1000})", "3.145", "3.14"},
        {"one point", R"({"isDecimal":true,"digits":2,"max":1000})", "3..1", "3.1"},
        {"letters never", R"({"isDecimal":true,"digits":2})", "4a2", "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rule = nlohmann::ordered_json::parse(c.rule);
        rule["id"] = "n";
        rule["name"] = "Facings";
        rule["formType"] = "number";
        auto* page = openForm(customFormArgs(nlohmann::ordered_json::array({rule}).dump()));
        ASSERT_NE(page, nullptr);
        auto* field = control<CustomCtrlNumField>(page, 0);
        ASSERT_NE(field, nullptr);
        customFormType(field->input(), QString::fromLatin1(c.typed));
        EXPECT_EQ(field->input()->text().toStdString(), c.kept);
        EXPECT_EQ(page->cubit().form().rules()[0].data, c.kept);
        navigator->pop();
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    }
}

TEST_F(ErpVisitCustomFormPageTest, SubmitStopsAtTheFirstFailureShowingOrHidingItsError) {
    struct Case {
        const char* name;
        const char* rule;
        const char* error;  // nullptr: fails without a line
    };
    const Case cases[] = {
        {"text", R"({"name":"Sign","formType":"text","isNull":true})", "Please enter Sign"},
        {"textarea", R"({"name":"Notes","formType":"textarea","isNull":true,"data":""})",
         "Please enter Notes"},
        {"number", R"({"name":"Facings","formType":"number","isNull":true})", "Please enter Facings"},
        {"radio", R"({"name":"Size","formType":"radio","isNull":true,"showSetting":[{"value":"A"}]})",
         "Please select Size"},
        {"checkbox empty",
         R"({"name":"Brands","formType":"checkbox","isNull":true,"showSetting":[{"value":"A"}]})",
         "Please select Brands"},
        {"checkbox \"false\"", R"({"name":"Brands","formType":"checkbox","isNull":true,"data":"false"})",
         nullptr},
        {"button empty", R"({"name":"App","formType":"button","isNull":true})",
         "Please verify whether the user has logged in to Plimor"},
        {"button \"false\"", R"({"name":"App","formType":"button","isNull":true,"data":"false"})", nullptr},
        {"photos of the server only",
         R"({"name":"Shelf","formType":"pic","isNull":true,"data":"[{\"type\":2,\"imageURL\":\"https://i/1.jpg\",\"localFilePath\":\"\",\"randomKey\":\"k\"}]"})",
         "Please upload images"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rule = nlohmann::ordered_json::parse(c.rule);
        rule["id"] = "x";
        const auto optional = nlohmann::ordered_json{{"id", "o"}, {"name", "Optional"}, {"formType", "text"}};
        auto* page = openForm(customFormArgs(nlohmann::ordered_json::array({optional, rule, rule}).dump()));
        ASSERT_NE(page, nullptr);
        tapSubmit(page);
        // the photo grid has an error line of its own; every other control is framed
        const auto errorOf = [](CustomFormBaseCtrl* control) -> std::optional<std::string> {
            if (auto* framed = qobject_cast<CustomFormFramedCtrl*>(control))
                return framed->showsError() ? std::optional(framed->errorText().toStdString()) : std::nullopt;
            auto* photos = qobject_cast<CustomCtrlImgUpload*>(control);
            if (photos && !photos->errorLine()->isHidden()) return photos->errorLine()->text().toStdString();
            return std::nullopt;
        };
        const auto shown = errorOf(page->controls()[1]);
        EXPECT_EQ(shown.has_value(), c.error != nullptr);
        if (c.error && shown) {
            EXPECT_EQ(*shown, c.error);
        }
        // the walk stops there: the next one was not checked
        EXPECT_FALSE(errorOf(page->controls()[2]));
        EXPECT_FALSE(errorOf(page->controls()[0]));
        navigator->pop();
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    }

    // typing leaves the error line until the next check, which sends the form
    auto* page = openForm(customFormArgs(R"([{"id":"a","name":"Sign","formType":"text","isNull":true}])"));
    tapSubmit(page);
    auto* sign = control<CustomCtrlSingleTextField>(page, 0);
    ASSERT_TRUE(sign->showsError());
    customFormType(sign->input(), QStringLiteral("Baraka"));
    EXPECT_TRUE(sign->showsError());
    // the tap guard lets one tap through per 150 ms: the one it takes checks and sends the form,
    // which closes once saved. Only that one: a second save still on its way when the test ends
    // would announce its refresh to the next test.
    ASSERT_TRUE(spinUntil([&] { return tapSubmit(page); }));
    EXPECT_FALSE(sign->showsError());
    ASSERT_TRUE(spinUntil([&] { return onBasePage() && refreshed >= 1; }));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(saves().size(), 1u);  // none of the failed forms was sent
}

TEST_F(ErpVisitCustomFormPageTest, SubmitScrollsToAFailedControlOnlyWhenItIsTenOrMoreAway) {
    nlohmann::ordered_json rules = nlohmann::ordered_json::array();
    for (int i = 0; i < 30; ++i)
        rules.push_back(
            {{"id", std::to_string(i)}, {"name", "Row " + std::to_string(i)}, {"formType", "text"}});
    rules[0]["isNull"] = true;
    auto* page = openForm(customFormArgs(rules.dump()));
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 0; }));
    // the first control is 6 from the top of the view: no scroll
    tapSubmit(page);
    EXPECT_TRUE(qobject_cast<CustomFormFramedCtrl*>(page->controls()[0])->showsError());
    EXPECT_EQ(page->scrollsStarted(), 0);
    EXPECT_EQ(bar->value(), 0);
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));

    // a failed control further down is brought to the top of the view
    rules[0]["isNull"] = false;
    rules[9]["isNull"] = true;
    page = openForm(customFormArgs(rules.dump()));
    bar = page->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 0; }));
    const int distance = page->controls()[9]->mapTo(page->scrollArea()->viewport(), QPoint(0, 0)).y();
    ASSERT_GE(distance, 10);
    tapSubmit(page);
    EXPECT_EQ(page->scrollsStarted(), 1);
    ASSERT_LT(distance, bar->maximum());
    const int expected = distance;  // down by exactly that much
    EXPECT_TRUE(spinUntil([&] { return bar->value() == expected; })) << bar->value() << " for " << expected;
    EXPECT_TRUE(saves().empty());
}

TEST_F(ErpVisitCustomFormPageTest, SubmitSendsOneAnswerPerControlThenToastsRefreshesAndCloses) {
    const auto subTask = customFormSeedSubTask();
    auto args = customFormArgs(customFormSeedRulesPassing(), *subTask.subTaskValue);
    args.buyerId = QStringLiteral("30460.8");  // read as a whole number
    auto* page = openForm(args);
    ASSERT_NE(page, nullptr);
    customFormType(control<CustomCtrlMultiTextField>(page, 1)->input(), QStringLiteral("Busy corner"));
    tapSubmit(page);
    ASSERT_TRUE(spinUntil([&] { return !saves().empty(); }));
    const auto body = nlohmann::ordered_json::parse(saves()[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "subTaskValue", "isComplete", "qrcode", "buyerId"}));
    EXPECT_EQ(body["id"], 7350);
    EXPECT_EQ(body["isComplete"], 1);
    EXPECT_EQ(body["qrcode"], "");
    EXPECT_EQ(body["buyerId"], 30460);
    const auto answers = nlohmann::ordered_json::parse(body["subTaskValue"].get<std::string>());
    ASSERT_EQ(answers.size(), 10u);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i]["id"], "f" + std::to_string(i + 1));  // form order, no "Scancode"
        std::vector<std::string> answerKeys;
        for (const auto& [key, value] : answers[i].items()) answerKeys.push_back(key);
        EXPECT_EQ(answerKeys, (std::vector<std::string>{"id", "name", "otherData", "qrCodeData", "data"}));
        EXPECT_TRUE(answers[i]["qrCodeData"].is_null());
    }
    EXPECT_EQ(
        answers[0].dump(),
        R"({"id":"f1","name":"Shop sign","otherData":null,"qrCodeData":null,"data":"Baraka Hardware"})");
    EXPECT_EQ(answers[1]["data"], "Busy corner");
    EXPECT_EQ(answers[3]["data"], "Kalari,Other");
    EXPECT_EQ(answers[3]["otherData"], "Tembo");
    EXPECT_EQ(answers[4]["otherData"], "");
    // only the device's photo: the server's picture was sent before
    EXPECT_EQ(answers[6]["data"], "/storage/visit/photo-30418-88-20240514-091240-1.jpg");
    EXPECT_EQ(answers[7]["data"], "");
    EXPECT_TRUE(spinUntil([&] { return onBasePage() && refreshed >= 1; }));
    EXPECT_EQ(toasts.lastText, QStringLiteral("Submit"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(server.visitTasks().completed(7350));
}

TEST_F(ErpVisitCustomFormPageTest, ARefusedSubmitToastsAndKeepsThePageWithItsInput) {
    server.visitTasks().refuseWith("The visit task has ended");
    const auto subTask = customFormSeedSubTask();
    auto* page = openForm(customFormArgs(customFormSeedRulesPassing(), *subTask.subTaskValue));
    ASSERT_NE(page, nullptr);
    customFormType(control<CustomCtrlMultiTextField>(page, 1)->input(), QStringLiteral("Busy corner"));
    tapSubmit(page);
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == QStringLiteral("The visit task has ended"); }));
    EXPECT_EQ(view->currentPage(), page);
    EXPECT_EQ(control<CustomCtrlMultiTextField>(page, 1)->input()->text(), "Busy corner");
    EXPECT_FALSE(server.visitTasks().completed(7350));

    // sent again as it stands; only this save is announced. The guard drops a tap soon after the
    // refused one: tapped until it takes one, and only once, however long the save takes to arrive.
    server.visitTasks().refuseWith(std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return tapSubmit(page); }));
    ASSERT_TRUE(spinUntil([&] { return saves().size() == 2; }));
    EXPECT_TRUE(spinUntil([&] { return onBasePage() && refreshed >= 1; }));
    EXPECT_EQ(refreshed, 1);
    const auto body = nlohmann::ordered_json::parse(saves()[1]);
    EXPECT_EQ(nlohmann::ordered_json::parse(body["subTaskValue"].get<std::string>())[1]["data"],
              "Busy corner");
}

TEST_F(ErpVisitCustomFormPageTest, AFinishedVisitShowsTheFormWithoutSubmitAndTapsChangeNothing) {
    const auto subTask = customFormSeedSubTask();
    auto* page = openForm(customFormArgs(*subTask.customForms, *subTask.subTaskValue, /*arriveStatus=*/1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->submitButton(), nullptr);
    EXPECT_TRUE(page->findChildren<core_module::PrimaryButton*>().size() == 1);  // the app button's own
    auto* size = control<CustomCtrlRadio>(page, 4);
    QTest::mouseClick(size->options()[0], Qt::LeftButton);
    size->options()[2]->press();
    EXPECT_EQ(customFormChecked(size), (std::vector<bool>{false, true, false}));
    auto* brands = control<CustomCtrlCheckbox>(page, 3);
    QTest::mouseClick(brands->options()[1], Qt::LeftButton);
    EXPECT_EQ(customFormChecked(brands), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(page->cubit().form().rules()[3].data, "Kalari,Other");
    auto* sign = control<CustomCtrlSingleTextField>(page, 0)->input();
    EXPECT_TRUE(sign->textBox()->isReadOnly());
    customFormType(sign, QStringLiteral("x"));
    EXPECT_EQ(page->cubit().form().rules()[0].data, "Baraka Hardware");
    EXPECT_TRUE(brands->otherField()->textBox()->isReadOnly());
}

TEST_F(ErpVisitCustomFormPageTest, RulesThatAreNoListToastAndShowAnEmptyPage) {
    for (const char* rules : {"", "not json", "[]", "{\"id\":\"a\"}"}) {
        SCOPED_TRACE(rules);
        toasts.lastText.clear();
        auto* page = openForm(customFormArgs(rules, "also not json"));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->controls().empty());
        EXPECT_EQ(toasts.lastText, QStringLiteral("data is empty,please try again later"));
        navigator->pop();
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    }
    // saved answers that are no JSON restore nothing
    const auto subTask = customFormSeedSubTask();
    auto* page = openForm(customFormArgs(*subTask.customForms, "{broken"));
    ASSERT_EQ(page->controls().size(), 10u);
    EXPECT_EQ(control<CustomCtrlSingleTextField>(page, 0)->input()->text(), "");
}

TEST_F(ErpVisitCustomFormPageTest, TheChoiceSheetsCallBackWithTheTappedEntryAndClose) {
    const std::vector<BottomDialogTemp> entries = {{.text = QStringLiteral("Take a photograph"), .code = 1},
                                                   {.text = QStringLiteral("Select from Album"), .code = 2}};
    std::vector<int64_t> chosen;
    const auto choose = [&](const BottomDialogTemp& entry) { chosen.push_back(entry.code); };

    // two entries and "Cancel"; "Cancel" calls nothing
    BottomSingleChooseDialog::show(entries, choose);
    QPointer<BottomSingleChooseDialog> sheet;
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = customFormShownSheet<BottomSingleChooseDialog>()) != nullptr; }));
    ASSERT_EQ(sheet->rows().size(), 3u);
    EXPECT_EQ(sheet->rows()[0]->accessibleName(), "Take a photograph");
    EXPECT_EQ(sheet->rows()[2]->accessibleName(), "Cancel");
    erpClick(sheet->rows()[2]);
    ASSERT_TRUE(spinUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_TRUE(chosen.empty());

    BottomSingleChooseDialog::show(entries, choose);
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = customFormShownSheet<BottomSingleChooseDialog>()) != nullptr; }));
    erpClick(sheet->rows()[1]);
    ASSERT_TRUE(spinUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_EQ(chosen, (std::vector<int64_t>{2}));

    // the titled one closes the top route after its call
    SingleChooseWithVariableHeightDialog::show(QStringLiteral("Task"), entries, choose);
    QPointer<SingleChooseWithVariableHeightDialog> tasks;
    ASSERT_TRUE(spinUntil(
        [&] { return (tasks = customFormShownSheet<SingleChooseWithVariableHeightDialog>()) != nullptr; }));
    ASSERT_EQ(tasks->rows().size(), 2u);
    erpClick(tasks->rows()[0]);
    ASSERT_TRUE(spinUntil([&] { return !tasks || !tasks->isVisible(); }));
    EXPECT_EQ(chosen, (std::vector<int64_t>{2, 1}));
    EXPECT_TRUE(onBasePage());
}

TEST(ErpCustomFormRoute, TheArgumentsTextNamesEveryField) {
    CustomFormRouteArgs args;
    args.arriveStatus = 0;
    args.buyerId = QStringLiteral("30460");
    args.buyerName = QStringLiteral("Baraka Hardware");
    args.taskId = 7350;
    args.subTaskValue = QStringLiteral("[]");
    args.customForms = QStringLiteral("[{\"id\":\"f1\"}]");
    args.subRuleName = QStringLiteral("Shelf survey");
    const auto route = customFormRoute(args);
    EXPECT_EQ(route.routeName(), "CustomFormRoute");
    EXPECT_EQ(route.args()->toString(),
              "CustomFormRouteArgs{key: null, type: 1, arriveStatus: 0, buyerId: 30460, buyerName: Baraka "
              "Hardware, taskId: 7350, subTaskValue: [], customForms: [{\"id\":\"f1\"}], subRuleName: Shelf "
              "survey, isFromCommission: false}");
}

}  // namespace erp_module::test
