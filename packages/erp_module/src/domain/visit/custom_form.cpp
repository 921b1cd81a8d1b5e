/*
 * Holds a custom form while it is filled in: rules are decoded from JSON text, saved answers are
 * laid over them, edits change them in place, and the result is checked and encoded again. The
 * rule list is the only state, and each rule's data text is the answer. For pictures that text is
 * a JSON list of tiles while the form is open and a comma list of addresses once saved, so
 * restoring and answering convert between the two. Option selections are derived from data on
 * opening and kept in step with it on each tap.
 */
#include "erp_module/src/domain/visit/custom_form.h"

#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/domain/generated/base/json_convert_content.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace erp_module {

namespace {

// Stands in for a rule's own limit when that is unset or below 1.
constexpr int kCustomFormDefaultPhotoLimit = 6;

// Decodes a JSON array into records. Empty text, malformed JSON, a value that is no array and a
// failed conversion all give an empty list, so callers cannot tell bad text from a list without
// entries.
template <class T>
std::vector<T> customFormListOf(std::string_view text) {
    if (text.empty()) return {};
    // With exceptions off, malformed text yields a discarded value, which the next line tests.
    const Json decoded = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (decoded.is_discarded() || !decoded.is_array()) return {};
    auto converted = fromJsonAsT<List<T>>(decoded);
    if (converted.isLeft() || !converted.right()) return {};
    return *converted.right();
}

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, not
// none. Callers for which that matters must test for empty text first.
std::vector<std::string> customFormSplit(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // On the last part comma is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// Inverse of customFormSplit, except that no parts and one empty part both give an empty text.
std::string customFormJoined(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += ',';
        joined += parts[i];
    }
    return joined;
}

// A saved address names a file of this device when its file name has more than five pieces
// between "-" (the names this device gives its photos); anything else is on the server.
UploadImgTemp customFormTileOf(const std::string& address) {
    // Only the part after the last slash is counted, so a "-" in a folder name does not matter.
    // "a-b-c-d-e-f.jpg" has six pieces and becomes type 1; "a-b-c-d-e.jpg" has five and becomes
    // type 2.
    const std::size_t slash = address.rfind('/');
    const std::string_view fileName =
        slash == std::string::npos ? std::string_view(address) : std::string_view(address).substr(slash + 1);
    const auto pieces = std::count(fileName.begin(), fileName.end(), '-') + 1;
    UploadImgTemp tile;
    tile.randomKey = UploadImgTemp::newRandomKey();
    if (pieces > 5) {
        tile.type = 1;
        tile.localFilePath = address;
    } else {
        tile.type = 2;
        tile.imageURL = address;
    }
    return tile;
}

// Writes the form in which an image rule's data is held while the form is open; customFormTilesIn
// reads it back.
std::string customFormTilesText(const std::vector<UploadImgTemp>& tiles) {
    Json list = Json::array();
    for (const auto& tile : tiles) list.push_back(tile.toJson());
    return erpJsonEncode(std::move(list));
}

std::vector<UploadImgTemp> customFormTilesIn(const std::optional<std::string>& data) {
    return data ? customFormListOf<UploadImgTemp>(*data) : std::vector<UploadImgTemp>{};
}

// The reference a saved form sends for a tile: its server address, else a device file's path
// (uploaded later by the visit's photo queue); the tile that adds a photo has none.
std::string customFormTileReference(const UploadImgTemp& tile) {
    if (tile.type == 0) return {};
    // A server address wins whatever the tile's type, so a device file that has received one is no
    // longer sent by its path.
    if (!tile.imageURL.empty()) return tile.imageURL;
    return tile.type == 1 ? tile.localFilePath : std::string();
}

// Tiles without a reference are left out, so the result can be shorter than the tile list and is
// empty when only the adding tile is there.
std::vector<std::string> customFormReferences(const std::optional<std::string>& data) {
    std::vector<std::string> references;
    for (const auto& tile : customFormTilesIn(data)) {
        auto reference = customFormTileReference(tile);
        if (!reference.empty()) references.push_back(std::move(reference));
    }
    return references;
}

bool customFormIsChoice(CustomFormControlKind kind) {
    return kind == CustomFormControlKind::checkbox || kind == CustomFormControlKind::radio;
}

// Finds the first option marked as other, or null without options or such a mark. The pointer
// leads into the rule itself, so writing through it changes the form.
CustomFormRuleParmShowSetting* customFormOtherOption(CustomFormRuleParam& rule) {
    if (!rule.showSetting) return nullptr;
    for (auto& option : *rule.showSetting)
        if (option.other == true) return &option;
    return nullptr;
}

// The options selected from the rule's answer: the one equal to it (radio) or each equal to one
// of its parts (checkbox).
void customFormSelectFromData(CustomFormRuleParam& rule, CustomFormControlKind kind) {
    if (!rule.showSetting) return;
    // A radio answer is compared whole, so a value containing a comma still matches its option. A
    // checkbox answer such as "1,3" selects the options valued "1" and "3".
    const std::vector<std::string> chosen = !rule.data ? std::vector<std::string>{}
                                            : kind == CustomFormControlKind::radio
                                                ? std::vector<std::string>{*rule.data}
                                                : customFormSplit(*rule.data);
    for (auto& option : *rule.showSetting)
        option.selected =
            option.value && std::find(chosen.begin(), chosen.end(), *option.value) != chosen.end();
}

// Lays one saved answer over its rule. The rule's data is replaced even when the saved data is
// unset, while the code and other text are taken over only when not empty.
void customFormRestore(CustomFormRuleParam& rule, const CustomFormSaveReqEntity& saved) {
    const auto kind = customFormControlKind(rule.formType);
    // Saved pictures come as "a.jpg,b.jpg" and must become a tile list, since the image methods
    // decode data as JSON and would otherwise find no pictures. The test for empty data matters
    // because splitting an empty text would produce one tile without an address.
    if (customFormKindIsWatermarked(rule.formType) && saved.data && !saved.data->empty()) {
        std::vector<UploadImgTemp> tiles;
        for (const auto& address : customFormSplit(*saved.data)) tiles.push_back(customFormTileOf(address));
        rule.data = customFormTilesText(tiles);
        return;
    }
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

// Tells whether a required rule still lacks its answer. For images the tile text is no guide, as
// "[]" or a list with just the adding tile is not an empty string, so the references are counted.
// For a checkbox or button the text "false" also counts as no answer.
bool customFormAnswerMissing(const CustomFormRuleParam& rule, CustomFormControlKind kind) {
    if (kind == CustomFormControlKind::image) return customFormReferences(rule.data).empty();
    if (!rule.data || rule.data->empty()) return true;
    return (kind == CustomFormControlKind::checkbox || kind == CustomFormControlKind::button) &&
           *rule.data == "false";
}

std::string customFormMissingMessage(const CustomFormRuleParam& rule, CustomFormControlKind kind) {
    const auto s = core_module::S::current();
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

// The comparison is exact, including the capital in "Scancode". An unset or unknown type falls
// back to image.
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

// These three types are also of the image kind. Restoring uses this test to decide that saved data
// is an address list to be turned into tiles.
bool customFormKindIsWatermarked(const std::optional<std::string>& formType) {
    return formType && (*formType == "pic" || *formType == "PhoneModel" || *formType == "BrandPOSM");
}

// Without usable rules the form carries only the message for an empty form, and the saved answers
// are not decoded.
CustomForm CustomForm::open(std::string_view rulesText, std::string_view savedAnswersText) {
    CustomForm form;
    form.rules_ = customFormListOf<CustomFormRuleParam>(rulesText);
    if (form.rules_.empty()) {
        form.emptyMessage_ = core_module::S::current().data_is_empty().toStdString();
        return form;
    }
    const auto saved = customFormListOf<CustomFormSaveReqEntity>(savedAnswersText);
    for (auto& rule : form.rules_) {
        // A rule without an id is skipped, as two unset ids would compare equal and pair it with
        // an unrelated answer. If several answers share an id, the first one counts.
        if (rule.id) {
            const auto match =
                std::find_if(saved.begin(), saved.end(),
                             [&](const CustomFormSaveReqEntity& answer) { return answer.id == rule.id; });
            if (match != saved.end()) customFormRestore(rule, *match);
        }
        const auto kind = customFormControlKind(rule.formType);
        // Must follow the restoring, because the selection is computed from data. A rule without a
        // saved answer gets its selection from the data that came with the rules.
        if (customFormIsChoice(kind)) customFormSelectFromData(rule, kind);
    }
    return form;
}

// Gives indexes into the full rule list, not positions among the shown controls: with a scan code
// at 1 of three rules the result is 0 and 2.
std::vector<std::size_t> CustomForm::controls() const {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < rules_.size(); ++i)
        if (kind(i) != CustomFormControlKind::scanCode) indexes.push_back(i);
    return indexes;
}

// An index past the end reports scanCode, a kind that no setter accepts and images() turns away,
// so that method needs no range check of its own.
CustomFormControlKind CustomForm::kind(std::size_t rule) const {
    return rule < rules_.size() ? customFormControlKind(rules_[rule].formType)
                                : CustomFormControlKind::scanCode;
}

// Gate for the setters: null for an index out of range or a kind not listed, which makes such a
// call do nothing.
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

// Updates the selection first and then rewrites data from it, so the two agree.
void CustomForm::tapOption(std::size_t rule, std::size_t option) {
    auto* target = editable(rule, {CustomFormControlKind::checkbox, CustomFormControlKind::radio});
    if (!target || !target->showSetting || option >= target->showSetting->size()) return;
    auto& options = *target->showSetting;
    if (kind(rule) == CustomFormControlKind::radio) {
        // Tapping the chosen radio option again leaves it chosen.
        for (std::size_t i = 0; i < options.size(); ++i) options[i].selected = i == option;
        target->data = options[option].value.value_or("");
    } else {
        // An unset selected flag counts as not selected, so the first tap selects. Values are
        // joined in option order, not tap order: with A and C selected, tapping B gives "A,B,C".
        // Deselecting the last option leaves an empty text, which a required rule treats as
        // missing.
        options[option].selected = options[option].selected != true;
        std::vector<std::string> values;
        for (const auto& each : options)
            if (each.selected == true) values.push_back(each.value.value_or(""));
        target->data = customFormJoined(values);
    }
    for (auto& each : options)
        if (each.other == true && each.selected != true) each.otherData.reset();  // deselected: text goes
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

// Reports the first unanswered control in rule order. An isNull of true marks a rule that must be
// answered; unset or false lets it pass. Scan codes are not among the controls and so never fail
// here.
std::optional<CustomFormFailure> CustomForm::firstFailure() const {
    for (const std::size_t index : controls()) {
        const auto& rule = rules_[index];
        const auto controlKind = kind(index);
        if (rule.isNull == true && customFormAnswerMissing(rule, controlKind))
            return CustomFormFailure{.rule = index, .message = customFormMissingMessage(rule, controlKind)};
    }
    return std::nullopt;
}

std::vector<CustomFormSaveReqEntity> CustomForm::answers() const {
    std::vector<CustomFormSaveReqEntity> answers;
    for (const std::size_t index : controls()) {
        const auto& rule = rules_[index];
        const auto controlKind = kind(index);
        CustomFormSaveReqEntity answer;
        answer.id = rule.id;
        answer.name = rule.name;
        // Tiles go back to a comma list, the form customFormRestore splits again; no pictures
        // gives an empty text. Other kinds pass their data on, unset included.
        answer.data = controlKind == CustomFormControlKind::image
                          ? customFormJoined(customFormReferences(rule.data))
                          : rule.data;
        if (customFormIsChoice(controlKind)) {
            // Choice answers carry an other text even when it is empty; for the remaining kinds
            // the field is left untouched.
            answer.otherData = "";
            if (rule.showSetting) {
                for (const auto& option : *rule.showSetting) {
                    if (option.other == true) {
                        // The text counts only while its option is selected. The loop stops at the
                        // first option marked as other, the same one customFormOtherOption finds.
                        if (option.selected == true) answer.otherData = option.otherData.value_or("");
                        break;
                    }
                }
            }
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

// Encodes the answers as one JSON array of the record type that open() reads as saved answers.
std::string CustomForm::answersText() const {
    Json list = Json::array();
    for (const auto& answer : answers()) list.push_back(answer.toJson());
    return erpJsonEncode(std::move(list));
}

int customFormPhotoLimit(const CustomFormRuleParam& rule) {
    if (!rule.photoMaxLimit || *rule.photoMaxLimit < 1) return kCustomFormDefaultPhotoLimit;
    // The limit is capped before narrowing from 64 bits, so a huge value cannot wrap to a negative
    // one.
    return static_cast<int>(std::min<int64_t>(*rule.photoMaxLimit, INT32_MAX));
}

std::string customFormPhotoLimitHint(const CustomFormRuleParam& rule) {
    const auto s = core_module::S::current();
    // Same test as in customFormPhotoLimit, so a limit of 0 gives the general hint and a limit of
    // 9 puts "9" in place of "%s".
    if (!rule.photoMaxLimit || *rule.photoMaxLimit < 1) return s.maximun_of_picture().toStdString();
    return s.maximun_of_picture_with_count()
        .replace(QStringLiteral("%s"), QString::number(*rule.photoMaxLimit))
        .toStdString();
}

}  // namespace erp_module
