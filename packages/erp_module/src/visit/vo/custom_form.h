#pragma once

// The custom form of a visit sub-task without its widgets: the rules and saved answers it opens
// with, the edits of its controls, the submit check and the answers it sends. The visit feature's
// page draws the controls from it; scrolling, the camera and the watermark stay with the page.

#include "erp_module/src/entity/custom_form_rule_param.h"
#include "erp_module/src/entity/custom_form_save_req_entity.h"
#include "erp_module/src/entity/upload_img_temp.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace erp_module {

// The control a rule's "formType" makes (compared exactly, letter case included).
enum class CustomFormControlKind {
    text,      // "text": one line
    textarea,  // "textarea": several lines
    number,    // "number"
    checkbox,  // "checkbox": several options
    radio,     // "radio": one option
    button,    // "button": a button without action
    image,     // "pic", "PhoneModel", "BrandPOSM" and any other kind: image upload
    scanCode,  // "Scancode": no control and no answer
};
CustomFormControlKind customFormControlKind(const std::optional<std::string>& formType);
// Photos of "pic", "PhoneModel" and "BrandPOSM" carry the visit's watermark; saved answers of
// these kinds are photo references joined by ",", restored as tiles.
bool customFormKindIsWatermarked(const std::optional<std::string>& formType);

// A control whose answer stops the submit and the message of its error line. A checkbox or button
// answered "false" fails without showing it.
struct CustomFormFailure {
    std::size_t rule = 0;
    std::string message;
    bool shown = true;

    bool operator==(const CustomFormFailure&) const = default;
};

class CustomForm {
public:
    // Rules that are empty, not JSON, not a list or a list with a rule that does not convert
    // give a form without controls and emptyMessage(); saved answers that do not convert restore
    // nothing. A saved answer goes to the first rule of its "name". Never throws.
    static CustomForm open(std::string_view rulesText, std::string_view savedAnswersText);

    // "data is empty,please try again later" when the rules gave no list or an empty one.
    const std::optional<std::string>& emptyMessage() const { return emptyMessage_; }
    // Every rule as opened and edited, "Scancode" rules included.
    const std::vector<CustomFormRuleParam>& rules() const { return rules_; }
    // The rules that make a control, as indexes into rules(), in order.
    std::vector<std::size_t> controls() const;
    CustomFormControlKind kind(std::size_t rule) const;

    // Edits; an index that names no rule, or a rule of another kind, changes nothing.
    void setText(std::size_t rule, std::string text);  // text, textarea and number controls
    // A checkbox flips the first option of the tapped one's value and empties the "other" text
    // when that option is now off; a radio chooses every option of that value and keeps the text.
    void tapOption(std::size_t rule, std::size_t option);
    void setOtherText(std::size_t rule, std::string text);  // the free text of the "other" option
    std::vector<UploadImgTemp> images(std::size_t rule) const;
    void setImages(std::size_t rule, const std::vector<UploadImgTemp>& tiles);

    // The check of one control: nothing when its answer passes. An image control needs a photo
    // of this device (server pictures of an earlier save do not count: the photos go up after the
    // visit).
    std::optional<CustomFormFailure> failureOf(std::size_t rule) const;
    // The first control, in order, whose required answer is missing; nothing when the form may
    // be sent.
    std::optional<CustomFormFailure> firstFailure() const;
    // The free text of a choice control's "other" option, as its box shows it.
    std::string otherText(std::size_t rule) const;
    // One answer per control, in order; an image control answers the names of its device photos.
    std::vector<CustomFormSaveReqEntity> answers() const;
    // The answers' JSON text, sent as the sub-task's "subTaskValue".
    std::string answersText() const;

private:
    CustomFormRuleParam* editable(std::size_t rule, std::initializer_list<CustomFormControlKind> kinds);

    std::vector<CustomFormRuleParam> rules_;
    std::optional<std::string> emptyMessage_;
};

// The greatest number of photos of an image control: "photoMaxLimit", 6 when absent or below 1.
int customFormPhotoLimit(const CustomFormRuleParam& rule);
// The hint under an image control naming that limit.
std::string customFormPhotoLimitHint(const CustomFormRuleParam& rule);

}  // namespace erp_module
