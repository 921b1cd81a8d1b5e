#pragma once

// For entities that read some of their keys by rules of their own: the generic read of all other
// fields, and the small value rules those own steps share. Included by entity .cpp files only.

#include "data_module/generated/json/json_entity_codec.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace data_module::detail {

// The generic read of every field except those whose keys are listed: the entity's own steps set
// those from the map afterwards, so the generic rules never see their values.
template <class E>
E readEntityExcept(const json::Json& map, std::span<const std::string_view> ownKeys) {
    using namespace json::codec;
    const auto& object =
        json::requireObject(map, "Map<String, dynamic>").get_ref<const json::Json::object_t&>();
    const json::JsonConvert& convert = json::jsonConvert();
    E entity;
    std::size_t hint = 0;
    forEachField<E>([&](const auto& field) {
        if (std::find(ownKeys.begin(), ownKeys.end(), field.key) != ownKeys.end()) return;
        const json::Json* value = lookup(object, field.key, hint);
        if (value && !value->is_null()) readValue(convert, *value, entity.*field.member);
    });
    return entity;
}

// The map's value under key, or nullptr when the key is missing or its value null.
const json::Json* presentValue(const json::Json& map, std::string_view key);

// A JSON number with its fraction dropped (7.9 gives 7, -7.9 gives -7); nothing for any other
// kind, a text of digits included, and for numbers beyond 64 bits.
std::optional<int64_t> truncatedNumber(const json::Json& value);

}  // namespace data_module::detail
