#pragma once

#include <QString>

#include <optional>

namespace pos_module {

// The counter key pad's input rules: the field text after `key` ("0".."9", "." or "" for delete),
// or none when the key changes nothing. A candidate must match the whole rule pattern.

// Prices: at most 9 integer digits without a leading zero, at most 4 decimals. With `isAdd` the
// key is a quick amount added exactly to the text (an empty text counts as 0).
std::optional<QString> applyPriceKey(const QString& text, const QString& key, bool isAdd = false);

// Quantities: 1 to 5 integer digits, at most 4 decimals; "." on an empty field gives "0.".
std::optional<QString> applyQuantityKey(const QString& text, const QString& key);

}  // namespace pos_module
