/*
 * Carries quantities through a JSON tree as tagged binary values and turns them into their final
 * form when the tree is output. quantityJson() packs one and quantityIn() unpacks it, so the two
 * must agree on the byte layout. erpWireJson() and erpJsonEncode() both run replaceQuantities()
 * over the whole tree, the second one then writing it as text.
 */
#include "erp_module/src/json/erp_json_encoder.h"

#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace erp_module {

namespace {

using Json = nlohmann::ordered_json;
// Eight bytes for the value and one for the flags.
constexpr std::size_t kQuantityBytes = 9;

// Every quantity below this value replaced by its text, in place; walked with a stack of its own
// so a value of any depth is written.
void replaceQuantities(Json& root) {
    // The raw pointers stay valid because the walk never adds or removes entries; it overwrites
    // binary leaves in place.
    std::vector<Json*> open{&root};
    while (!open.empty()) {
        Json& value = *open.back();
        open.pop_back();
        switch (value.type()) {
            case Json::value_t::object:
                for (auto& entry : value.get_ref<Json::object_t&>()) open.push_back(&entry.second);
                break;
            case Json::value_t::array:
                for (auto& element : value.get_ref<Json::array_t&>()) open.push_back(&element);
                break;
            case Json::value_t::binary:
                // A binary value that is not a quantity stays as it is.
                if (auto quantity = quantityIn(value)) value = quantity->toJson();
                break;
            default:
                break;
        }
    }
}

}  // namespace

Json quantityJson(const core_module::QuantityElement& quantity) {
    std::vector<std::uint8_t> bytes(kQuantityBytes);
    auto bits = static_cast<std::uint64_t>(quantity.value);
    // Lowest byte first, whatever the machine's byte order: 258 becomes 2, 1 and six zeros. A
    // negative value passes through the unsigned cast and back unchanged.
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    // Bit 0 is isNull and bit 1 is outOfRange, so both together give 3.
    bytes[8] = (quantity.isNull ? 1 : 0) | (quantity.outOfRange ? 2 : 0);
    return Json::binary(std::move(bytes), kQuantitySubtype);
}

std::optional<core_module::QuantityElement> quantityIn(const Json& value) {
    if (!value.is_binary()) return std::nullopt;
    const auto& binary = value.get_binary();
    // Subtype and length must both match before any byte is read, which keeps the fixed indexes
    // below within bounds.
    if (!binary.has_subtype() || binary.subtype() != kQuantitySubtype || binary.size() != kQuantityBytes)
        return std::nullopt;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(binary[i]) << (8 * i);
    core_module::QuantityElement quantity(static_cast<int64_t>(bits), (binary[8] & 1) != 0);
    quantity.outOfRange = (binary[8] & 2) != 0;
    return quantity;
}

// Works on its own copy, so a caller that passes a tree without moving it keeps the packed
// quantities.
Json erpWireJson(Json value) {
    replaceQuantities(value);
    return value;
}

std::string erpJsonEncode(Json value) {
    replaceQuantities(value);
    return zq_json_kit::compactJsonText(value);
}

}  // namespace erp_module
