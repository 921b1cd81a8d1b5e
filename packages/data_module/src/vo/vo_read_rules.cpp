#include "data_module/src/vo/vo_read_rules.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/entity/own_read_steps.h"

namespace data_module::vo_rules {

std::optional<int64_t> integerIfInteger(const Json& map, std::string_view key) {
    const Json* value = detail::presentValue(map, key);
    // a decimal number without a fraction is still no integer
    if (!value || !value->is_number_integer()) return std::nullopt;
    return detail::truncatedNumber(*value);
}

int64_t integerIfIntegerElse0(const Json& map, std::string_view key) {
    return integerIfInteger(map, key).value_or(0);
}

std::optional<std::string> textIfText(const Json& map, std::string_view key) {
    const Json* value = detail::presentValue(map, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<std::string> textIfTextElse(const Json& map, std::string_view key, std::string_view fallback) {
    auto text = textIfText(map, key);
    return text ? text : std::string(fallback);
}

std::optional<std::string> asText(const Json& map, std::string_view key) {
    const Json* value = detail::presentValue(map, key);
    if (!value) return std::nullopt;
    return json::textForm(*value);
}

std::optional<std::string> castToText(const Json& map, std::string_view key) {
    const Json* value = detail::presentValue(map, key);
    if (!value) return std::nullopt;
    return requireText(*value);
}

std::optional<int64_t> numberToInteger(const Json& map, std::string_view key) {
    const Json* value = detail::presentValue(map, key);
    if (!value) return std::nullopt;
    return detail::truncatedNumber(*value);
}

core_module::QuantityElement quantity(const Json& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? core_module::QuantityElement::from(std::nullopt)
                           : core_module::QuantityElement::from(*it);
}

std::optional<core_module::QuantityElement> quantityIfPresent(const Json& map, std::string_view key) {
    if (!detail::presentValue(map, key)) return std::nullopt;
    return quantity(map, key);
}

std::optional<std::string> decimalText(const Json& map, std::string_view key) {
    const Json* value = detail::presentValue(map, key);
    if (!value) return std::nullopt;
    return lenient::decimal(*value);
}

const Json& requireMap(const Json& element, std::string_view what) {
    if (!element.is_object()) {
        throw json::JsonTypeError("type '" + json::kindName(element) + "' is not a subtype of type '" +
                                  std::string(what) + "'");
    }
    return element;
}

std::string requireText(const Json& element) {
    if (!element.is_string()) {
        throw json::JsonTypeError("type '" + json::kindName(element) +
                                  "' is not a subtype of type 'String?' in type cast");
    }
    return element.get<std::string>();
}

}  // namespace data_module::vo_rules
