/*
 * Chooses one stored template record and decodes its text into a template. Decoding checks depth,
 * syntax, shape and fields in that order, and each failure comes back as a Left with its own
 * message.
 */
#include "erp_module/src/pdf/print_template_source.h"

#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <string>

namespace erp_module {

std::optional<PrintTemplateRecordEntity> choosePrintTemplateRecord(
    const List<PrintTemplateRecordEntity>& records) {
    if (records.empty()) return std::nullopt;
    const auto isDefault = [](const PrintTemplateRecordEntity& record) {
        return record.isDefault.value_or(false);
    };
    // With several defaults the first one wins. front() is valid because an empty list has
    // returned above.
    const auto found = std::find_if(records.begin(), records.end(), isDefault);
    return found != records.end() ? *found : records.front();
}

std::optional<std::string> chosenTemplateValue(const List<PrintTemplateRecordEntity>& records) {
    // The choice is made before looking at the text: a default record without one gives nothing,
    // even if another record has a template.
    auto chosen = choosePrintTemplateRecord(records);
    if (!chosen) return std::nullopt;
    return chosen->templateValue;
}

PrintTemplateResult decodePrintTemplate(std::string_view templateValue) {
    // a damaged stored template must fail the one print action, not end the application
    if (zq_json_kit::jsonTextDeeperThan(templateValue))
        return core_module::Left{PrintTemplateFailure{"The print template nests too deep"}};
    Json decoded;
    try {
        decoded = Json::parse(templateValue);
    } catch (const Json::exception& e) {  // a syntax error, or a number past any range
        return core_module::Left{
            PrintTemplateFailure{std::string("The print template is not valid JSON: ") + e.what()}};
    }
    // Texts such as "[]" or "null" parse well but stop here, before fromJson.
    if (!decoded.is_object())
        return core_module::Left{PrintTemplateFailure{"The print template is not a JSON object"}};
    // Reading the fields may throw other types than Json::exception, so the wider std::exception
    // is caught.
    try {
        return core_module::Right{PrintTemplateEntity::fromJson(decoded)};
    } catch (const std::exception& e) {
        return core_module::Left{
            PrintTemplateFailure{std::string("The print template does not read: ") + e.what()}};
    }
}

}  // namespace erp_module
