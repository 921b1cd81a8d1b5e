/*
 * Holds a custom form as a list of rules and lets each rule carry its own current answer in its
 * data field. CustomForm::open parses the rules, lays saved answers over them by name and derives
 * the selected options; the edit methods then change the rules in place. failureOf, firstFailure
 * and answers read the same rules, so they see the latest edits. Image controls keep their tiles
 * in data as JSON text and are reduced to device photo names only when checked or answered.
 */
#include "erp_module/src/visit/vo/custom_form.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/json/json_convert_content.h"
#include "erp_module/src/visit/vo/visit_photo_paths.h"
#include "zq_json_kit/src/json_depth.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace erp_module {

namespace {

constexpr int kCustomFormDefaultPhotoLimit = 6;

template <class T>
std::vector<T> customFormListOf(std::string_view text) {
    // Empty text, a failed parse, a non-array and a failed conversion all end in an empty list, so
    // callers can't tell them from a list without elements.
    if (text.empty()) return {};
    const Json decoded = zq_json_kit::parseJsonText(text);
    if (decoded.is_discarded() || !decoded.is_array()) return {};
    auto converted = fromJsonAsT<List<T>>(decoded);
    if (converted.isLeft() || !converted.right()) return {};
    return *converted.right();
}

// Keeps empty parts: "a,,b" gives "a", "" and "b", and empty text gives one empty part, never an
// empty list.
std::vector<std::string> customFormSplit(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For the last part comma is npos, and substr cuts the oversized count at the end of the
        // text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

std::string customFormJoined(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += ',';
        joined += parts[i];
    }
    return joined;
}

// The form in which an image control holds its tiles in rule.data; customFormTilesIn is the
// reverse.
std::string customFormTilesText(const std::vector<UploadImgTemp>& tiles) {
    Json list = Json::array();
    for (const auto& tile : tiles) list.push_back(tile.toJson());
    return erpJsonEncode(std::move(list));
}

std::vector<UploadImgTemp> customFormTilesIn(const std::optional<std::string>& data) {
    return data ? customFormListOf<UploadImgTemp>(*data) : std::vector<UploadImgTemp>{};
}

// The device photos of a control's tiles: what its answer names (the photos are uploaded after the
// visit, by name); server pictures of an earlier save and the adding tile are left out.
std::vector<std::string> customFormDevicePhotos(const std::optional<std::string>& data) {
    std::vector<std::string> names;
    for (const auto& tile : customFormTilesIn(data))
        if (tile.type == 1 && !tile.localFilePath.empty()) names.push_back(tile.localFilePath);
    return names;
}

bool customFormIsChoice(CustomFormControlKind kind) {
    return kind == CustomFormControlKind::checkbox || kind == CustomFormControlKind::radio;
}

// Returns the first option whose other flag is true, as a pointer into the rule's own list, so it
// must not outlive a change of that list. An absent flag counts as not set.
CustomFormRuleParmShowSetting* customFormOtherOption(CustomFormRuleParam& rule) {
    if (!rule.showSetting) return nullptr;
    for (auto& option : *rule.showSetting)
        if (option.other == true) return &option;
    return nullptr;
}

// The options selected from the rule's answer: the one equal to it (radio) or each equal to one
// of its parts (checkbox).
void customFormSelectFromData(CustomFormRuleParam& rule, CustomFormControlKind kind) {
    // Each option's selected flag is overwritten, so flags that came with the rule don't survive:
    // a rule without data ends with no option selected. With data "A,C", a checkbox with options
    // A, B and C selects A and C, while a radio looks for one option whose value is "A,C".
    if (!rule.showSetting) return;
    const std::vector<std::string> chosen = !rule.data ? std::vector<std::string>{}
                                            : kind == CustomFormControlKind::radio
                                                ? std::vector<std::string>{*rule.data}
                                                : customFormSplit(*rule.data);
    for (auto& option : *rule.showSetting)
        option.selected =
            option.value && std::find(chosen.begin(), chosen.end(), *option.value) != chosen.end();
    // the "other" box starts with the saved text only under a chosen "other" option
    if (auto* other = customFormOtherOption(rule); other && other->selected != true) other->otherData.reset();
}

void customFormRestore(CustomFormRuleParam& rule, const CustomFormSaveReqEntity& saved) {
    const auto kind = customFormControlKind(rule.formType);
    // Saved photo answers are plain references such as "a.jpg,b.jpg", but the control reads tile
    // JSON from data, so they are converted here before anything else uses them.
    if (customFormKindIsWatermarked(rule.formType) && saved.data && !saved.data->empty()) {
        std::vector<UploadImgTemp> tiles;
        for (const auto& reference : customFormSplit(*saved.data)) tiles.push_back(imageFromPath(reference));
        rule.data = customFormTilesText(tiles);
        return;
    }
    // Replaces the rule's own data even when the saved answer has none. The QR and "other" texts
    // below are replaced only by non-empty saved ones.
    rule.data = saved.data;
    if (kind == CustomFormControlKind::scanCode && saved.qrCodeData && !saved.qrCodeData->empty())
        rule.qrCodeData = saved.qrCodeData;
    if (customFormIsChoice(kind) && saved.otherData && !saved.otherData->empty()) {
        if (auto* other = customFormOtherOption(rule)) other->otherData = saved.otherData;
    }
}

std::string customFormMessageWithName(const QString& text, const std::optional<std::string>& name) {
    std::string message = text.toStdString();
    if (name && !name->empty()) message += " " + *name;
    return message;
}

bool customFormAnswerMissing(const CustomFormRuleParam& rule, CustomFormControlKind kind) {
    // The text of an image control can't be tested for emptiness: a list holding only the adding
    // tile or server pictures is non-empty JSON yet has no device photo.
    if (kind == CustomFormControlKind::image) return customFormDevicePhotos(rule.data).empty();
    return !rule.data || rule.data->empty();
}

// A checkbox or button answered "false" is not done, but its error line stays hidden.
bool customFormAnswerRefused(const CustomFormRuleParam& rule, CustomFormControlKind kind) {
    return (kind == CustomFormControlKind::checkbox || kind == CustomFormControlKind::button) &&
           rule.data == "false";
}

std::string customFormMissingMessage(const CustomFormRuleParam& rule, CustomFormControlKind kind) {
    const auto s = erp_module::ErpTexts::current();
    switch (kind) {
        case CustomFormControlKind::text:
        case CustomFormControlKind::textarea:
        case CustomFormControlKind::number:
            return customFormMessageWithName(s.please_enter(), rule.name);
        case CustomFormControlKind::checkbox:
        case CustomFormControlKind::radio:
            return customFormMessageWithName(s.please_select(), rule.name);
        case CustomFormControlKind::button:
            return s.please_verify_user_logged().toStdString();
        case CustomFormControlKind::image:
        case CustomFormControlKind::scanCode:
            break;
    }
    return s.please_upload_images().toStdString();
}

}  // namespace

// An absent or unknown form type still makes an image control, though customFormKindIsWatermarked
// is false for it. The two functions must therefore be asked separately.
CustomFormControlKind customFormControlKind(const std::optional<std::string>& formType) {
    if (!formType) return CustomFormControlKind::image;
    const std::string& type = *formType;
    if (type == "text") return CustomFormControlKind::text;
    if (type == "textarea") return CustomFormControlKind::textarea;
    if (type == "number") return CustomFormControlKind::number;
    if (type == "checkbox") return CustomFormControlKind::checkbox;
    if (type == "radio") return CustomFormControlKind::radio;
    if (type == "button") return CustomFormControlKind::button;
    if (type == "Scancode") return CustomFormControlKind::scanCode;
    return CustomFormControlKind::image;
}

bool customFormKindIsWatermarked(const std::optional<std::string>& formType) {
    return formType && (*formType == "pic" || *formType == "PhoneModel" || *formType == "BrandPOSM");
}

// Works in a fixed order for each rule: restore the saved answer, then derive the selected
// options, because the selection is read from data. Rules without a saved answer go through the
// second step too, so data that came with the rule also shows as selected.
CustomForm CustomForm::open(std::string_view rulesText, std::string_view savedAnswersText) {
    CustomForm form;
    form.rules_ = customFormListOf<CustomFormRuleParam>(rulesText);
    if (form.rules_.empty()) {
        form.emptyMessage_ = erp_module::ErpTexts::current().data_is_empty().toStdString();
        return form;
    }
    const auto saved = customFormListOf<CustomFormSaveReqEntity>(savedAnswersText);
    for (auto& rule : form.rules_) {
        // An unnamed rule takes no saved answer, since two absent names would compare equal. Rules
        // sharing a name all receive the first answer of that name.
        if (rule.name) {
            const auto match =
                std::find_if(saved.begin(), saved.end(),
                             [&](const CustomFormSaveReqEntity& answer) { return answer.name == rule.name; });
            if (match != saved.end()) customFormRestore(rule, *match);
        }
        const auto kind = customFormControlKind(rule.formType);
        if (customFormIsChoice(kind)) customFormSelectFromData(rule, kind);
    }
    return form;
}

// Indexes refer to rules(), not to positions among the controls: for the types text, Scancode,
// radio the result is 0 and 2.
std::vector<std::size_t> CustomForm::controls() const {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < rules_.size(); ++i)
        if (kind(i) != CustomFormControlKind::scanCode) indexes.push_back(i);
    return indexes;
}

// An index past the end reports scanCode, the kind without a control. Methods that test the kind
// first, such as images, otherText and failureOf, rely on this to return before they index rules_.
CustomFormControlKind CustomForm::kind(std::size_t rule) const {
    return rule < rules_.size() ? customFormControlKind(rules_[rule].formType)
                                : CustomFormControlKind::scanCode;
}

// The gate for the edit methods: null for a bad index or a kind not listed, otherwise a pointer
// into rules_ through which the rule is changed in place.
CustomFormRuleParam* CustomForm::editable(std::size_t rule,
                                          std::initializer_list<CustomFormControlKind> kinds) {
    if (rule >= rules_.size()) return nullptr;
    return std::find(kinds.begin(), kinds.end(), kind(rule)) != kinds.end() ? &rules_[rule] : nullptr;
}

void CustomForm::setText(std::size_t rule, std::string text) {
    if (auto* target = editable(rule, {CustomFormControlKind::text, CustomFormControlKind::textarea,
                                       CustomFormControlKind::number}))
        target->data = std::move(text);
}

void CustomForm::tapOption(std::size_t rule, std::size_t option) {
    auto* target = editable(rule, {CustomFormControlKind::checkbox, CustomFormControlKind::radio});
    if (!target || !target->showSetting || option >= target->showSetting->size()) return;
    auto& options = *target->showSetting;
    const auto tapped = options[option].value;
    if (kind(rule) == CustomFormControlKind::radio) {
        // Options are matched by value, not by position, so options sharing the tapped value
        // become selected together.
        for (auto& each : options) each.selected = each.value == tapped;
        target->data = tapped.value_or("");
        return;
    }
    // The search can't fail, as the tapped option matches its own value. With values A, B, A,
    // tapping the third flips the first.
    auto& flipped =
        *std::find_if(options.begin(), options.end(),
                      [&](const CustomFormRuleParmShowSetting& each) { return each.value == tapped; });
    flipped.selected = flipped.selected != true;
    std::vector<std::string> values;
    for (const auto& each : options)
        if (each.selected == true) values.push_back(each.value.value_or(""));
    // The answer is rebuilt in option order, not tap order: with A, B and C, tapping C and then A
    // gives "A,C", and tapping C again leaves "A".
    target->data = customFormJoined(values);
    if (flipped.other == true && flipped.selected != true) {
        if (auto* other = customFormOtherOption(*target)) other->otherData.reset();
    }
}

void CustomForm::setOtherText(std::size_t rule, std::string text) {
    if (auto* target = editable(rule, {CustomFormControlKind::checkbox, CustomFormControlKind::radio})) {
        if (auto* other = customFormOtherOption(*target)) other->otherData = std::move(text);
    }
}

std::vector<UploadImgTemp> CustomForm::images(std::size_t rule) const {
    if (kind(rule) != CustomFormControlKind::image) return {};
    return customFormTilesIn(rules_[rule].data);
}

void CustomForm::setImages(std::size_t rule, const std::vector<UploadImgTemp>& tiles) {
    if (auto* target = editable(rule, {CustomFormControlKind::image}))
        target->data = customFormTilesText(tiles);
}

std::optional<CustomFormFailure> CustomForm::failureOf(std::size_t rule) const {
    const auto controlKind = kind(rule);
    // Here isNull set to true marks a required answer; a rule where it is false or absent passes
    // with anything. The kind test must stay in front, because it also stops indexes past the end
    // before rules_ is read.
    if (controlKind == CustomFormControlKind::scanCode || rules_[rule].isNull != true) return std::nullopt;
    const auto& param = rules_[rule];
    if (customFormAnswerMissing(param, controlKind))
        return CustomFormFailure{.rule = rule, .message = customFormMissingMessage(param, controlKind)};
    // This failure stops the submit like a missing answer, but shown is false so the page can keep
    // the error line hidden.
    if (customFormAnswerRefused(param, controlKind))
        return CustomFormFailure{
            .rule = rule, .message = customFormMissingMessage(param, controlKind), .shown = false};
    return std::nullopt;
}

std::optional<CustomFormFailure> CustomForm::firstFailure() const {
    for (const std::size_t index : controls())
        if (auto failure = failureOf(index)) return failure;
    return std::nullopt;
}

std::string CustomForm::otherText(std::size_t rule) const {
    if (kind(rule) != CustomFormControlKind::checkbox && kind(rule) != CustomFormControlKind::radio)
        return {};
    const auto& options = rules_[rule].showSetting;
    if (!options) return {};
    for (const auto& option : *options)
        if (option.other == true) return option.otherData.value_or("");
    return {};
}

// Image data is translated from tile JSON to names: a device photo "a.jpg", a server picture and
// the adding tile give "a.jpg", and no device photo gives an empty text. open finds these answers
// again by name, so name has to be copied along with id.
std::vector<CustomFormSaveReqEntity> CustomForm::answers() const {
    std::vector<CustomFormSaveReqEntity> answers;
    for (const std::size_t index : controls()) {
        const auto& rule = rules_[index];
        const auto controlKind = kind(index);
        CustomFormSaveReqEntity answer;
        answer.id = rule.id;
        answer.name = rule.name;
        answer.data = controlKind == CustomFormControlKind::image
                          ? customFormJoined(customFormDevicePhotos(rule.data))
                          : rule.data;
        // Choice controls get a value here even without free text; it is then empty, and
        // customFormRestore skips it.
        if (customFormIsChoice(controlKind)) answer.otherData = otherText(index);
        answers.push_back(std::move(answer));
    }
    return answers;
}

std::string CustomForm::answersText() const {
    Json list = Json::array();
    for (const auto& answer : answers()) list.push_back(answer.toJson());
    return erpJsonEncode(std::move(list));
}

int customFormPhotoLimit(const CustomFormRuleParam& rule) {
    if (!rule.photoMaxLimit || *rule.photoMaxLimit < 1) return kCustomFormDefaultPhotoLimit;
    // The cap comes before the narrowing to int: 5000000000 becomes 2147483647 instead of
    // wrapping. Limits of 0 or below have already returned 6.
    return static_cast<int>(std::min<int64_t>(*rule.photoMaxLimit, INT32_MAX));
}

std::string customFormPhotoLimitHint(const CustomFormRuleParam& rule) {
    const auto s = erp_module::ErpTexts::current();
    // Uses the same test as customFormPhotoLimit; change both together, or the hint and the limit
    // will disagree. A limit of 9 puts "9" in place of "%s", while an absent one takes the text
    // without a count.
    if (!rule.photoMaxLimit || *rule.photoMaxLimit < 1) return s.maximun_of_picture().toStdString();
    return s.maximun_of_picture_with_count()
        .replace(QStringLiteral("%s"), QString::number(*rule.photoMaxLimit))
        .toStdString();
}

}  // namespace erp_module
