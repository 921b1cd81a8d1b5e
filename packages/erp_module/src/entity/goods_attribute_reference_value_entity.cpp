/*
 * Reads an attribute's id, name and disabled switch from loosely shaped JSON. The shared read
 * takes its key names from the caller and falls back from key to key.
 */
#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "erp_module/src/json/json_convert_content.h"

#include <charconv>
#include <initializer_list>

namespace erp_module {

namespace {}  // namespace

std::optional<int64_t> attributeWholeNumber(const Json& value) {
    if (value.is_null()) return std::nullopt;
    const std::string text = textForm(value);
    std::string_view digits = zq_json_kit::trimmedText(text);
    // from_chars accepts a minus sign but no plus sign, so "+7" must lose its plus here to read as
    // 7.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    int64_t whole = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    // The whole text must be used up: "12.5" stops at the point and gives none, as does a number
    // too large for int64_t.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return whole;
}

GoodsAttributeReferenceItem GoodsAttributeReferenceItem::read(const Json& map, const char* idKey,
                                                              std::initializer_list<const char*> nameKeys) {
    GoodsAttributeReferenceItem item;
    // An "id" of "x" falls through to idKey, but a readable 0 is kept.
    item.id = attributeWholeNumber(data_module::lenient::member(map, "id"))
                  .value_or(attributeWholeNumber(data_module::lenient::member(map, idKey)).value_or(0));
    for (const char* key : nameKeys) {
        const Json& name = data_module::lenient::member(map, key);
        if (name.is_null()) continue;
        item.name = textForm(name);
        break;
    }
    // Only JSON booleans count; a number 1 or the text "true" does not disable the item.
    item.disabled = data_module::lenient::member(map, "disabled") == Json(true) ||
                    data_module::lenient::member(map, "state") == Json(false);
    return item;
}

GoodsAttributeReferenceValueEntity GoodsAttributeReferenceValueEntity::fromJson(const Json& map) {
    return {GoodsAttributeReferenceItem::read(map, "attributeId", {"name", "attributeName", "valueName"})};
}

}  // namespace erp_module
