/*
 * Checks the custom form of a visit from opening to submitting: rules and saved answers arrive as
 * two JSON texts, CustomForm::open joins them, edits change the answers held in the rules, and
 * answersText gives the text to send. Controls, kinds, images and edits are all addressed by the
 * index of a rule, while a scan code rule has an index but no control. The fixture loads the
 * English messages and reads a seed task with eleven rules, which many tests share. The rest use
 * small rule texts written in place to pin down matching by name, required answers, photo tiles
 * and unreadable input.
 */
#include "erp_json_support.h"

#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/visit/service/visit_form_utils.h"
#include "erp_module/src/visit/vo/custom_form.h"
#include "tests/support/await_task.h"

#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// The messages of the form come from the English table.
class CustomFormTest : public ErpJsonTest {
protected:
    void SetUp() override {
        ErpJsonTest::SetUp();
        // Loading is asynchronous. Waiting for it here ensures that the messages compared below
        // exist before a test body runs.
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    }

    // The custom-form sub-task of the seed task status: its rules and saved answers texts.
    static JdeVisitSubTaskVO seedSubTask() {
        // Kept in a named variable because the loop walks a list inside it; a temporary would be
        // gone before the first pass.
        const auto status = TaskStatusResp::fromJson(seedJson("jde_task_info_new.json"));
        for (const auto& subTask : *status.jdeVisitTaskVO->jdeVisitSubTaskVOList)
            if (subTask.subRuleType == 6) return subTask;
        // ADD_FAILURE records the failure and goes on, since the fatal gtest macros can only be
        // used in functions that return void.
        ADD_FAILURE() << "the seed has no custom form";
        return {};
    }
    // An empty answers text stands for a form that has never been filled in, so without answers
    // the rules keep just what they bring themselves.
    static CustomForm seedForm(bool withAnswers = true) {
        const auto subTask = seedSubTask();
        return CustomForm::open(*subTask.customForms, withAnswers ? *subTask.subTaskValue : "");
    }
};

// Gives one flag per option, in option order. The flag of an option may be unset, and comparing
// with true counts that as not selected. The rule must have options, so this is for checkbox and
// radio rules only.
std::vector<bool> customFormSelection(const CustomFormRuleParam& rule) {
    std::vector<bool> selected;
    for (const auto& option : *rule.showSetting) selected.push_back(option.selected == true);
    return selected;
}

// Type 0 is the tile for adding a photo, 1 a device photo found by its local path, and 2 a server
// picture found by its address. Each call draws a new random key, so two tiles built from the same
// arguments still differ in it.
UploadImgTemp customFormTile(int64_t type, std::string local, std::string url) {
    UploadImgTemp tile;
    tile.type = type;
    tile.localFilePath = std::move(local);
    tile.imageURL = std::move(url);
    tile.randomKey = UploadImgTemp::newRandomKey();
    return tile;
}

// Compared character by character, including the missing blank after the comma.
constexpr const char* kCustomFormEmpty = "data is empty,please try again later";

}  // namespace

// The eleven rules give ten controls, since the scan code at index 10 is filled by scanning and
// not by the user in this form.
TEST_F(CustomFormTest, SeedRulesBuildOneControlPerKindAndSkipTheScanCode) {
    const auto form = seedForm(/*withAnswers=*/false);
    EXPECT_FALSE(form.emptyMessage());
    // An assertion, not an expectation, because the loop below uses the rule count to index the
    // table of eleven kinds.
    ASSERT_EQ(form.rules().size(), 11u);
    // The list holds indexes into the rules, not controls of its own, so an entry can be passed
    // straight to kind, images or tapOption.
    EXPECT_EQ(form.controls(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    using K = CustomFormControlKind;
    const K kinds[] = {K::text,  K::textarea, K::number, K::checkbox, K::radio,   K::button,
                       K::image, K::image,    K::image,  K::image,    K::scanCode};
    for (std::size_t i = 0; i < form.rules().size(); ++i) {
        SCOPED_TRACE(*form.rules()[i].formType);
        EXPECT_EQ(form.kind(i), kinds[i]);
        // photos of "pic", "PhoneModel" and "BrandPOSM" carry the watermark; other image kinds not
        EXPECT_EQ(customFormKindIsWatermarked(form.rules()[i].formType), i >= 6 && i <= 8);
    }
    // kinds are compared exactly
    EXPECT_EQ(customFormControlKind(std::string("Text")), K::image);
    // Any unknown or absent kind falls back to an image, and a difference in case alone is enough
    // to make a kind unknown.
    EXPECT_EQ(customFormControlKind(std::string("scancode")), K::image);
    EXPECT_EQ(customFormControlKind(std::nullopt), K::image);
    // nothing chosen without an answer
    EXPECT_EQ(customFormSelection(form.rules()[3]), (std::vector<bool>{false, false, false}));
}

// Follows one saved answer of each kind into its rule. The same text means different things by
// kind: plain data, a list of options, a list of photos or a scanned code.
TEST_F(CustomFormTest, SavedAnswersAreRestoredByKind) {
    const auto form = seedForm();
    const auto& rules = form.rules();
    EXPECT_EQ(rules[0].data, "Baraka Hardware");
    EXPECT_FALSE(rules[1].data);  // no saved answer: the rule keeps its own fields
    EXPECT_EQ(rules[2].data, "12");

    // checkbox: each part selects its option; the free text goes into the "other" option
    EXPECT_EQ(rules[3].data, "Kalari,Other");
    // The answer is split at the comma: "Kalari" selects option 0 and "Other" option 2, leaving
    // option 1 unselected.
    EXPECT_EQ(customFormSelection(rules[3]), (std::vector<bool>{true, false, true}));
    EXPECT_EQ((*rules[3].showSetting)[2].otherData, "Tembo");
    // radio: the option equal to the answer; an empty free text is not copied
    EXPECT_EQ(customFormSelection(rules[4]), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE((*rules[4].showSetting)[2].otherData);

    // "pic": each reference a tile, a device photo unless it is a web address
    const auto tiles = form.images(6);
    // Stops here if the count is wrong, as the tiles are indexed next.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].type, 1);
    EXPECT_EQ(tiles[0].localFilePath, "/storage/visit/photo-30418-88-20240514-091240-1.jpg");
    EXPECT_EQ(tiles[0].imageURL, "");
    EXPECT_EQ(tiles[1].type, 2);
    EXPECT_EQ(tiles[1].imageURL, "https://img.example.test/visit/shelf.jpg");
    EXPECT_EQ(tiles[0].randomKey.size(), 20u);
    // Keys are drawn per tile while restoring, because the saved references carry none.
    EXPECT_NE(tiles[0].randomKey, tiles[1].randomKey);

    // another image kind keeps the saved text, which is no list of tiles: no images
    EXPECT_EQ(rules[9].data, "https://img.example.test/visit/receipt.jpg");
    EXPECT_TRUE(form.images(9).empty());
    // the scanned code is copied into the "Scancode" rule
    EXPECT_EQ(rules[10].qrCodeData, "RT-30418");
}

TEST_F(CustomFormTest, SavedAnswersFindTheirRulesByName) {
    const char* rules =
        R"([{"id":"a","name":"Sign","formType":"text"},{"id":"b","name":"Facings","formType":"number"},)"
        R"({"id":"c","name":"Sign","formType":"text"}])";
    // the ids changed since the save (the back office edited the form); a name no longer there is dropped
    const auto form = CustomForm::open(rules, R"([{"id":"x1","name":"Facings","data":"4"},)"
                                              R"({"id":"a","name":"Old sign","data":"dropped"},)"
                                              R"({"id":"x2","name":"Sign","data":"Baraka"}])");
    // Rule 0 has the id "a", and so does the answer named "Old sign", but that name matches no
    // rule. The value comes from the answer with the id "x2", whose name does match.
    EXPECT_EQ(form.rules()[0].data, "Baraka");
    EXPECT_EQ(form.rules()[1].data, "4");
    EXPECT_EQ(form.rules()[2].data, "Baraka");  // each rule takes the first answer of its name
    // an answer without a name restores nothing, not even for its id
    EXPECT_FALSE(CustomForm::open(rules, R"([{"id":"a","data":"x"}])").rules()[0].data);
}

TEST_F(CustomFormTest, TheMergeIsTheFormsRulesAsOpened) {
    const auto subTask = seedSubTask();
    // Takes the saved answers first and the rules second, the reverse of CustomForm::open. Both
    // are texts, so the compiler will not notice a swap.
    const auto merged = VisitUtils::mergeFormValues(*subTask.subTaskValue, *subTask.customForms);
    ASSERT_EQ(merged.size(), 11u);  // the "Scancode" rule too
    EXPECT_EQ(merged[0].data, "Baraka Hardware");
    EXPECT_EQ(merged[3].data, "Kalari,Other");
    EXPECT_EQ((*merged[3].showSetting)[2].otherData, "Tembo");
    EXPECT_EQ(merged[10].qrCodeData, "RT-30418");
    // a photo kind holds its tiles as JSON text
    const auto tiles = fromJsonAsT<List<UploadImgTemp>>(parseJson(*merged[6].data));
    // Two things can be missing: the parse may have failed, or it may have succeeded without a
    // value. Both are ruled out before the list is used.
    ASSERT_TRUE(tiles.isRight() && tiles.right());
    EXPECT_EQ(tiles.right()->size(), 2u);
    for (const char* rules : {"", "not json", "[]"})
        EXPECT_TRUE(VisitUtils::mergeFormValues("", rules).empty());
}

TEST_F(CustomFormTest, TheDeviceOrServerRuleGoesByTheDashPartsOfTheLastSegment) {
    struct Case {
        const char* reference;
        int64_t type;
    };
    // The name after the last slash is split at its dashes. Names of three or six parts count as
    // device photos, a name of one part as a server picture. "-watermark-1734681600123.png" has
    // three parts because the empty text before the first dash counts. The scheme plays no role:
    // the https address whose last segment has six parts is still of type 1.
    const Case cases[] = {
        {"-watermark-1734681600123.png", 1},  // the captioned photos of this device
        {"a-b-c-d-e-f.jpg", 1},
        {"a-b-c.jpg", 1},
        {"plain.jpg", 2},
        {"/x-y-z-1-2-3/a.jpg", 2},  // only the last segment counts
        {"https://img.example.test/u/9f1c-11ee-8c90-0242-ac12-0002.png", 1},
        {"http://img.example.test/2024-05-14/shelf.jpg", 2},
        {"https://img.example.test/plain.jpg", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        // The reference is pasted into the JSON text as it stands, so a new case must not contain
        // quotes or backslashes.
        const auto form =
            CustomForm::open(R"([{"id":"p","name":"Photo","formType":"BrandPOSM"}])",
                             std::string(R"([{"name":"Photo","data":")") + c.reference + R"("}])");
        const auto tiles = form.images(0);
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0].type, c.type);
        // The reference lands unchanged in one field, chosen by the type: the local path for 1,
        // the address for 2.
        EXPECT_EQ(c.type == 1 ? tiles[0].localFilePath : tiles[0].imageURL, c.reference);
    }
    // a plain image kind restores tiles only from their JSON text
    UploadImgTemp saved = customFormTile(2, "", "https://img.example.test/r.jpg");
    // Encoded twice: the list of tiles becomes a text inside "data", and then the list of answers
    // becomes the text that open expects.
    Json answers =
        Json::array({Json{{"name", "Receipt"}, {"data", erpJsonEncode(Json::array({saved.toJson()}))}}});
    const auto form =
        CustomForm::open(R"([{"id":"r","name":"Receipt","formType":"receipt"}])", erpJsonEncode(answers));
    ASSERT_EQ(form.images(0).size(), 1u);
    EXPECT_EQ(form.images(0)[0], saved);
}

// Edits that do not fit are ignored instead of failing: text for a checkbox, images for a text
// control, and an index beyond the rules or options.
TEST_F(CustomFormTest, EditsChangeTheAnswersOfTheirControls) {
    auto form = seedForm(/*withAnswers=*/false);
    form.setText(0, "Mombo Traders");
    form.setText(2, "7");
    form.setText(3, "ignored: a checkbox takes no text");
    form.setText(99, "ignored: no such rule");
    EXPECT_EQ(form.rules()[0].data, "Mombo Traders");
    EXPECT_EQ(form.rules()[2].data, "7");
    EXPECT_FALSE(form.rules()[3].data);

    // checkbox: taps flip, the answer follows option order
    form.tapOption(3, 2);
    form.tapOption(3, 0);
    form.setOtherText(3, "Tembo");
    EXPECT_EQ(form.rules()[3].data, "Kalari,Other");
    EXPECT_EQ(customFormSelection(form.rules()[3]), (std::vector<bool>{true, false, true}));
    form.tapOption(3, 2);  // deselecting "other" clears its free text
    EXPECT_EQ(form.rules()[3].data, "Kalari");
    EXPECT_FALSE((*form.rules()[3].showSetting)[2].otherData);
    // With the last option off the answer is an empty text, not an unset one as before the first
    // tap.
    form.tapOption(3, 0);
    EXPECT_EQ(form.rules()[3].data, "");
    form.tapOption(3, 7);  // no such option
    EXPECT_EQ(form.rules()[3].data, "");

    // radio: one option at a time; its "other" box keeps the text when another option is chosen
    form.tapOption(4, 2);
    form.setOtherText(4, "Wholesaler");
    EXPECT_EQ(form.rules()[4].data, "Other");
    form.tapOption(4, 0);
    EXPECT_EQ(form.rules()[4].data, "Kiosk");
    EXPECT_EQ(customFormSelection(form.rules()[4]), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(form.otherText(4), "Wholesaler");

    // images: the control's tiles as JSON text
    form.setImages(6, {customFormTile(0, "", ""), customFormTile(1, "/storage/a-b-c-d-e-f.jpg", ""),
                       customFormTile(2, "", "https://img.example.test/b.jpg")});
    EXPECT_EQ(form.images(6).size(), 3u);
    form.setImages(0, {customFormTile(2, "", "x")});  // a text control takes no images
    EXPECT_EQ(form.rules()[0].data, "Mombo Traders");

    // One answer per control, in control order. As the scan code is the last rule, an answer here
    // has the same index as its rule.
    const auto answers = form.answers();
    ASSERT_EQ(answers.size(), 10u);
    EXPECT_EQ(answers[0].data, "Mombo Traders");
    EXPECT_FALSE(answers[0].otherData);
    EXPECT_EQ(answers[3].otherData, "");  // a choice control always sends its free text
    EXPECT_EQ(answers[4].data, "Kiosk");
    EXPECT_EQ(answers[4].otherData, "Wholesaler");  // the box's text, as it shows
    // images answer the names of the device photos only: server pictures were sent before
    EXPECT_EQ(answers[6].data, "/storage/a-b-c-d-e-f.jpg");
    // Id and name are copied from the rule; the id "f7" belongs to the rule at index 6.
    EXPECT_EQ(answers[6].id, "f7");
    EXPECT_EQ(answers[6].name, "Shelf photo");
    EXPECT_FALSE(answers[6].qrCodeData);
}

TEST_F(CustomFormTest, SubmittingStopsAtTheFirstMissingRequiredAnswer) {
    // A failure holds the index of the rule, the message and a flag; the cases that pass false for
    // the flag are those where the error line is not shown. No failure at all means that the form
    // may be submitted.
    struct Case {
        const char* name;
        const char* rules;
        std::optional<CustomFormFailure> failure;
    };
    // Left open after "data", so that each text below can add its own tiles and the closing brace.
    const std::string pic = R"({"id":"p","name":"Shelf","formType":"pic","isNull":true,"data":)";
    // Puts a JSON text inside a JSON string. Only quotes are escaped, so the text passed in must
    // not contain backslashes.
    auto escaped = [](std::string text) {
        std::string out;
        for (char c : text) out += c == '"' ? std::string("\\\"") : std::string(1, c);
        return out;
    };
    const std::string withServerPhoto =
        pic + "\"" +
        escaped(erpJsonEncode(Json::array({customFormTile(2, "", "https://i/1.jpg").toJson()}))) + "\"}";
    const std::string withAddTile =
        pic + "\"" + escaped(erpJsonEncode(Json::array({customFormTile(0, "", "").toJson()}))) + "\"}";
    // The server picture alone would fail, so this passes because of the second tile, the device
    // photo.
    const std::string withDevicePhoto =
        pic + "\"" +
        escaped(erpJsonEncode(Json::array({customFormTile(2, "", "https://i/1.jpg").toJson(),
                                           customFormTile(1, "-watermark-1.png", "").toJson()}))) +
        "\"}";
    // These strings need names because the table keeps only their c_str() pointers, which must
    // stay valid until the loop has ended.
    const std::string rulesWithServerPhoto = "[" + withServerPhoto + "]";
    const std::string rulesWithDevicePhoto = "[" + withDevicePhoto + "]";
    const std::string rulesWithAddTile = "[" + withAddTile + "]";
    // What counts as missing depends on the kind. Absent and empty are missing everywhere, while
    // the text "false" is missing for a checkbox or a button but is a valid entry in a text field.
    // For images, only device photos count, so the adding tile and server pictures leave the
    // control unanswered.
    const Case cases[] = {
        {"required text empty", R"([{"id":"a","name":"Sign","formType":"text","isNull":true,"data":""}])",
         CustomFormFailure{0, "Please enter Sign"}},
        {"required text absent", R"([{"id":"a","name":"Sign","formType":"textarea","isNull":true}])",
         CustomFormFailure{0, "Please enter Sign"}},
        {"required number", R"([{"id":"a","name":"Facings","formType":"number","isNull":true}])",
         CustomFormFailure{0, "Please enter Facings"}},
        {"text \"false\" is an answer",
         R"([{"id":"a","name":"Sign","formType":"text","isNull":true,"data":"false"}])", std::nullopt},
        {"checkbox \"false\" is none, without the error line",
         R"([{"id":"a","name":"Brands","formType":"checkbox","isNull":true,"data":"false"}])",
         CustomFormFailure{0, "Please select Brands", false}},
        {"checkbox empty", R"([{"id":"a","name":"Brands","formType":"checkbox","isNull":true}])",
         CustomFormFailure{0, "Please select Brands"}},
        {"radio empty", R"([{"id":"a","name":"Size","formType":"radio","isNull":true,"data":""}])",
         CustomFormFailure{0, "Please select Size"}},
        {"button \"false\", without the error line",
         R"([{"id":"a","name":"App","formType":"button","isNull":true,"data":"false"}])",
         CustomFormFailure{0, "Please verify whether the user has logged in to Plimor", false}},
        {"button empty", R"([{"id":"a","name":"App","formType":"button","isNull":true,"data":""}])",
         CustomFormFailure{0, "Please verify whether the user has logged in to Plimor"}},
        {"button with an answer", R"([{"id":"a","name":"App","formType":"button","isNull":true,"data":"1"}])",
         std::nullopt},
        {"image without tiles", R"([{"id":"a","name":"Shelf","formType":"pic","isNull":true}])",
         CustomFormFailure{0, "Please upload images"}},
        {"image with only the adding tile", rulesWithAddTile.c_str(),
         CustomFormFailure{0, "Please upload images"}},
        {"image with only a server photo", rulesWithServerPhoto.c_str(),
         CustomFormFailure{0, "Please upload images"}},
        {"image with a device photo", rulesWithDevicePhoto.c_str(), std::nullopt},
        {"other image kind with a bare address",
         R"([{"id":"a","name":"Receipt","formType":"receipt","isNull":true,"data":"https://i/1.jpg"}])",
         CustomFormFailure{0, "Please upload images"}},
        {"optional and empty", R"([{"id":"a","name":"Sign","formType":"text","isNull":false}])",
         std::nullopt},
        {"required scan code has no control",
         R"([{"id":"a","name":"Code","formType":"Scancode","isNull":true}])", std::nullopt},
        {"the first of two in control order",
         R"([{"id":"a","formType":"text","name":"One","data":"x","isNull":true},)"
         R"({"id":"b","formType":"radio","name":"Two","isNull":true},{"id":"c","formType":"text","name":"Three","isNull":true}])",
         CustomFormFailure{1, "Please select Two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No saved answers are given, so the "data" written in the rules themselves is what gets
        // checked.
        const auto form = CustomForm::open(c.rules, "");
        ASSERT_FALSE(form.emptyMessage());
        EXPECT_EQ(form.firstFailure(), c.failure);
    }

    // the seed form with its answers stops at the retailer's app button
    auto form = seedForm();
    // The controls before index 5 all pass, including the text area at index 1 that has no answer,
    // so that one cannot be required.
    EXPECT_EQ(form.firstFailure(),
              (CustomFormFailure{5, "Please verify whether the user has logged in to Plimor"}));
}

TEST_F(CustomFormTest, TheAnswersTextReadsBackThroughTheRegistryAndReopensTheSameForm) {
    const auto subTask = seedSubTask();
    const auto form = seedForm();
    // The text is what would be sent. Reading it back must give equal entries, which shows that no
    // field of an answer is lost in the writing.
    const std::string text = form.answersText();
    auto readBack = fromJsonAsT<List<CustomFormSaveReqEntity>>(parseJson(text));
    ASSERT_TRUE(readBack.isRight() && readBack.right());
    EXPECT_EQ(*readBack.right(), form.answers());
    const auto& answers = *readBack.right();
    ASSERT_EQ(answers.size(), 10u);  // no answer for the scan code
    EXPECT_EQ(answers[3].data, "Kalari,Other");
    EXPECT_EQ(answers[3].otherData, "Tembo");
    EXPECT_EQ(answers[6].data, "/storage/visit/photo-30418-88-20240514-091240-1.jpg");  // no server picture
    EXPECT_EQ(answers[9].data, "");  // the bare address of the plain image kind is no tile

    // opened again with what it sent, the form sends the same
    EXPECT_EQ(CustomForm::open(*subTask.customForms, text).answersText(), text);
}

// Such a form differs from one with unreadable rules: it has a rule and shows no empty message.
// Being required does not block it, as only rules with a control are checked.
TEST_F(CustomFormTest, AFormOfOnlyAScanCodeHasNoControlsAndSendsAnEmptyList) {
    const auto form = CustomForm::open(R"([{"id":"s","name":"Code","formType":"Scancode","isNull":true}])",
                                       R"([{"name":"Code","qrCodeData":"RT-1"}])");
    EXPECT_FALSE(form.emptyMessage());
    EXPECT_TRUE(form.controls().empty());
    EXPECT_EQ(form.rules()[0].qrCodeData, "RT-1");
    EXPECT_FALSE(form.firstFailure());
    EXPECT_EQ(form.answersText(), "[]");
}

TEST_F(CustomFormTest, BadRulesGiveAFormWithoutControlsAndBadAnswersRestoreNothing) {
    DebugLines quiet;
    // The rules are taken whole or not at all. Wrong outer types, entries that are no objects and
    // a single bad option among good ones all lead to the same empty form.
    for (const char* rules : {"", "not json", "{\"id\":\"a\"}", "[]", "\"[]\"", "[1]", "[null]",
                              R"([{"id":"a","formType":"radio","showSetting":[{"value":"x"},null]}])",
                              R"([{"id":"a","formType":"radio","showSetting":["x"]}])",
                              R"([{"id":"a","formType":"radio","showSetting":{"value":"x"}}])"}) {
        SCOPED_TRACE(rules);
        // Declared outside the macro, since EXPECT_NO_THROW runs its statement in a block of its
        // own and the form is needed afterwards.
        std::optional<CustomForm> form;
        EXPECT_NO_THROW(form = CustomForm::open(rules, ""));
        EXPECT_TRUE(form->rules().empty());
        EXPECT_TRUE(form->controls().empty());
        EXPECT_EQ(form->emptyMessage(), kCustomFormEmpty);
        EXPECT_EQ(form->answersText(), "[]");
    }

    const auto subTask = seedSubTask();
    // The text sent by a form that was never filled in. Comparing with it proves that bad answers
    // changed nothing.
    const auto plain = CustomForm::open(*subTask.customForms, "").answersText();
    // Answers are also all or nothing: the last two texts start with a valid entry, yet the null
    // or the text after it keeps that entry from being restored.
    for (const char* saved :
         {"garbage", "{\"name\":\"Shop sign\",\"data\":\"x\"}", R"([{"name":"Shop sign","data":"x"},null])",
          R"([{"name":"Shop sign","data":"x"},"f3"])"}) {
        SCOPED_TRACE(saved);
        std::optional<CustomForm> form;
        EXPECT_NO_THROW(form = CustomForm::open(*subTask.customForms, saved));
        EXPECT_FALSE(form->emptyMessage());
        EXPECT_EQ(form->answersText(), plain);
    }
}

// Lists nested past every stack, as a hostile server may send them inside a text field.
std::string customFormDeepList() {
    // Every bracket is closed, so the text is well-formed and depth alone is the reason to refuse
    // it. A parser that recursed once per level without a limit would run out of stack.
    constexpr std::size_t kLevels = 100000;
    return std::string(kLevels, '[') + std::string(kLevels, ']');
}

TEST_F(CustomFormTest, RulesOrAnswersNestedTooDeepAreNoJson) {
    DebugLines quiet;
    const auto deep = customFormDeepList();
    // The deep list is placed once where a text belongs and once where the options belong, so that
    // neither field is read by a path that skips the depth limit.
    for (const auto& rules : {R"([{"id":"a","formType":"text","name":)" + deep + "}]",
                              R"([{"id":"a","formType":"radio","showSetting":)" + deep + "}]"}) {
        std::optional<CustomForm> form;
        EXPECT_NO_THROW(form = CustomForm::open(rules, ""));
        EXPECT_TRUE(form->rules().empty());
        EXPECT_EQ(form->emptyMessage(), kCustomFormEmpty);
    }

    const auto subTask = seedSubTask();
    const auto plain = CustomForm::open(*subTask.customForms, "").answersText();
    // Only the answers are too deep here. The form must keep its rules and controls and behave as
    // if nothing had been saved.
    const auto saved = R"([{"name":"Shop sign","data":)" + deep + "}]";
    std::optional<CustomForm> form;
    EXPECT_NO_THROW(form = CustomForm::open(*subTask.customForms, saved));
    EXPECT_FALSE(form->emptyMessage());
    EXPECT_EQ(form->answersText(), plain);
}

TEST_F(CustomFormTest, ThePhotoLimitAndItsHint) {
    struct Case {
        const char* rule;
        int limit;
        const char* hint;
    };
    // A positive limit is used as given, even 12, which is above the default. Absent, zero and
    // negative limits all become 6, and the hint names the number in force, not the one in the
    // rule.
    const Case cases[] = {
        {R"({"photoMaxLimit":3})", 3, "The maximum number of pictures can be uploaded is 3"},
        {R"({"photoMaxLimit":12})", 12, "The maximum number of pictures can be uploaded is 12"},
        {R"({})", 6, "The maximum number of pictures can be uploaded is 6"},
        {R"({"photoMaxLimit":0})", 6, "The maximum number of pictures can be uploaded is 6"},
        {R"({"photoMaxLimit":-2})", 6, "The maximum number of pictures can be uploaded is 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto rule = CustomFormRuleParam::fromJson(parseJson(c.rule));
        EXPECT_EQ(customFormPhotoLimit(rule), c.limit);
        EXPECT_EQ(customFormPhotoLimitHint(rule), c.hint);
    }
    const auto form = seedForm();
    EXPECT_EQ(customFormPhotoLimit(form.rules()[6]), 3);
    EXPECT_EQ(customFormPhotoLimit(form.rules()[8]), 6);
}

}  // namespace erp_module::test
