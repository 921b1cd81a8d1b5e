/*
 * Reads single values out of a JSON map by strict or lenient rules. Each VoMap rule fetches its
 * value through value(), directly or by way of another rule, so a missing key and a null are
 * already the same before the kind is looked at. The lenient rules then answer none or a fallback
 * for a wrong kind, while the strict ones throw a JsonTypeError for the public entry to catch.
 */
#include "data_module/src/vo/vo_read_rules.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/entity/own_read_steps.h"

namespace data_module::vo_rules {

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

// Anything but a map leaves the pointer null, and every key then reads as missing. The object is
// pointed to, not copied, so the JSON has to outlive this reader.
VoMap::VoMap(const Json& map) : object_(map.is_object() ? &map.get_ref<const Json::object_t&>() : nullptr) {}

const Json* VoMap::value(std::string_view key) {
    if (!object_) return nullptr;
    // The hint is carried from one lookup to the next, so reading keys in their written order
    // saves searching; it also means that a read changes the reader.
    const Json* found = json::codec::lookup(*object_, key, hint_);
    return found && !found->is_null() ? found : nullptr;
}

std::optional<int64_t> VoMap::integerIfInteger(std::string_view key) {
    const Json* found = value(key);
    // a decimal number without a fraction is still no integer
    if (!found || !found->is_number_integer()) return std::nullopt;
    // The kind is checked above, so 12 passes while 12.0 and "12" have already come back as none.
    return detail::truncatedNumber(*found);
}

int64_t VoMap::integerIfIntegerElse0(std::string_view key) {
    return integerIfInteger(key).value_or(0);
}

std::optional<std::string> VoMap::textIfText(std::string_view key) {
    const Json* found = value(key);
    if (!found || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::string VoMap::textIfTextElse(std::string_view key, std::string_view fallback) {
    auto text = textIfText(key);
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::string> VoMap::asText(std::string_view key) {
    const Json* found = value(key);
    if (!found) return std::nullopt;
    return json::textForm(*found);
}

std::optional<std::string> VoMap::castToText(std::string_view key) {
    const Json* found = value(key);
    if (!found) return std::nullopt;
    return requireText(*found);
}

std::optional<int64_t> VoMap::numberToInteger(std::string_view key) {
    const Json* found = value(key);
    if (!found) return std::nullopt;
    // Unlike integerIfInteger it takes decimals as well: 12.9 gives 12 and -12.9 gives -12.
    return detail::truncatedNumber(*found);
}

core_module::QuantityElement VoMap::quantity(std::string_view key) {
    const Json* found = value(key);
    return found ? core_module::QuantityElement::from(*found)
                 : core_module::QuantityElement::from(std::nullopt);
}

std::optional<core_module::QuantityElement> VoMap::quantityIfPresent(std::string_view key) {
    const Json* found = value(key);
    if (!found) return std::nullopt;
    return core_module::QuantityElement::from(*found);
}

std::optional<std::string> VoMap::decimalText(std::string_view key) {
    const Json* found = value(key);
    if (!found) return std::nullopt;
    return lenient::decimal(*found);
}

}  // namespace data_module::vo_rules
