#pragma once

#include <iterator>
#include <optional>
#include <type_traits>

namespace data_module {

struct SkuItem;

// The key of the first entry, in the map's own order, whose value equals `value`; none when the
// map is empty or nothing matches. Meant for maps that keep their insertion order.
template <class Map, class V>
auto keyForValue(const Map& map, const V& value)
    -> std::optional<std::decay_t<decltype(std::begin(map)->first)>> {
    for (const auto& [key, held] : map) {
        if (held == value) return key;
    }
    return std::nullopt;
}

// Whether the cart line's goods are produced when ordered.
bool isMadeToOrder(const SkuItem& item);

}  // namespace data_module
