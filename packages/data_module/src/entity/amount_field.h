#pragma once

// Money that the server sends as JSON numbers, held as exact decimal text so that no amount is
// cut to a whole number or rounded through binary floating point. An entity declares such a field
// as Opt<std::string>, lists it in a table in its .cpp and hands the table to these helpers from
// its afterRead and afterWrite hooks (PAVU_DEFINE_AMOUNT_HOOKS when they do nothing else). Included
// by .cpp files only.

#include "data_module/generated/json/json_convert.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace data_module::detail {

// The exact decimal text of a JSON number or numeric text (12.50 gives "12.5", 1e3 "1000");
// nothing for null, for other kinds and for texts that are no number.
std::optional<std::string> amountFrom(const json::Json& value);

// A price the server sent as text: kept as it is when it reads as an amount from 0 to below
// kMaxPriceDigits whole digits; "abc", "", "NaN", "-5" or "1e400" are no price (never 0, which
// would sell the goods for nothing), and the refusal is logged with where the text came from
// ("GoodsSkuData.retailPrice").
inline constexpr int kMaxPriceDigits = 15;
// The same rule without the log: the editors and the order assistant hold their figures to it.
bool isPriceAmount(std::string_view text);
std::optional<std::string> checkedPriceText(const std::optional<std::string>& text, std::string_view where);

// The amount as a JSON number: a whole amount as an integer, others with their decimals (a
// double keeps the 15 significant digits any amount has); null when there is none.
json::Json amountJson(const std::optional<std::string>& amount);

template <class E>
struct AmountField {
    std::string_view key;
    Opt<std::string> E::*member;
};

// Each listed field taken again from the map's entry under its key (none when absent).
template <class E>
void readAmounts(E& entity, const json::Json& map, std::span<const AmountField<E>> fields) {
    for (const auto& field : fields) {
        auto it = map.find(std::string(field.key));
        entity.*field.member = it == map.end() ? std::nullopt : amountFrom(*it);
    }
}

// Each listed key of a written map replaced, in place, by the amount as a JSON number.
template <class E>
void writeAmounts(const E& entity, json::Json& map, std::span<const AmountField<E>> fields) {
    for (const auto& field : fields) map[std::string(field.key)] = amountJson(entity.*field.member);
}

}  // namespace data_module::detail

// The afterRead and afterWrite hooks of an entity whose own steps are its amount fields alone: the
// fields of the table `amounts` read and written by the two helpers above. Used in the entity's
// .cpp, inside namespace data_module.
#define PAVU_DEFINE_AMOUNT_HOOKS(Entity, amounts)                   \
    void Entity::afterRead(Entity& entity, const json::Json& map) { \
        detail::readAmounts<Entity>(entity, map, amounts);          \
    }                                                               \
    void Entity::afterWrite(json::Json& map) const {                \
        detail::writeAmounts<Entity>(*this, map, amounts);          \
    }
