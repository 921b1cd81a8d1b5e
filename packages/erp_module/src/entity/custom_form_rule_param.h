#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One option of a choice control of a custom form.
struct CustomFormRuleParmShowSetting {
    PAVU_ENTITY(CustomFormRuleParmShowSetting);
    PAVU_FIELD(Opt<std::string>, value);  // shown beside the option and written into the answer
    PAVU_FIELD(Opt<bool>, other);         // true: the option with free text
    PAVU_FIELD(Opt<bool>, selected);
    PAVU_FIELD(Opt<std::string>, otherData);  // the free text of the "other" option
};

// One control of a custom form as the back office designed it. Every field starts absent.
struct CustomFormRuleParam {
    PAVU_ENTITY(CustomFormRuleParam);
    PAVU_FIELD(Opt<std::string>, id);        // answers are matched to rules by it
    PAVU_FIELD(Opt<std::string>, name);      // the control's label
    PAVU_FIELD(Opt<std::string>, formType);  // the kind of control, compared exactly
    PAVU_FIELD(Opt<bool>, isNull);           // true: an answer is required
    PAVU_FIELD(Opt<std::string>, inputTips);
    PAVU_FIELD(Opt<List<CustomFormRuleParmShowSetting>>, showSetting);  // the options of choice controls
    PAVU_FIELD(Opt<int64_t>, maxLength);
    PAVU_FIELD(Opt<double>, max);
    PAVU_FIELD(Opt<std::string>, buttonEvent);
    PAVU_FIELD(Opt<bool>, isCamera);
    PAVU_FIELD(Opt<std::string>, photoSampleUrl);
    PAVU_FIELD(Opt<bool>, isPhotoSample);
    PAVU_FIELD(Opt<bool>, isDecimal);
    PAVU_FIELD(Opt<int64_t>, digits);
    PAVU_FIELD(Opt<std::string>, buttonText);
    PAVU_FIELD(Opt<std::string>, data);  // the current answer; for images the JSON text of the tiles
    PAVU_FIELD(Opt<std::string>, qrCode);
    PAVU_FIELD(Opt<std::string>, qrCodeData);
    PAVU_FIELD(Opt<bool>, isLookOver);
    PAVU_FIELD(Opt<int64_t>, photoMaxLimit);
};

}  // namespace erp_module
