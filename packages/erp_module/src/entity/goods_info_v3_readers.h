#pragma once

// The lenient readers of the V3 goods answer: a value of the wrong kind never fails, it falls back
// to the reader's default. The readers with keys try them in order and take the first usable value.
// Heavy (the full JSON header): for the V3 parser and its tests only.

#include "zq_json_kit/src/json_value.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace erp_module {

using zq_json_kit::Json;

// A number as the answer gave it: whole, or with a fraction.
using GoodsInfoV3Number = std::variant<int64_t, double>;

namespace goods_v3 {

using Keys = std::initializer_list<std::string_view>;

// The object itself (keys as texts) when v is one; the empty object otherwise.
Json jsonObject(const Json& v);
// Trimmed text form; empty and "null" pass to the next key. Default "".
std::string jsonText(const Json& object, Keys keys);
// A number's integer part, or a text read as a decimal integer. Default 0.
int64_t jsonInt(const Json& object, Keys keys);
// A Boolean, a number (not 0), or "true"/"1"/"false"/"0" in any case. Default false.
bool jsonBool(const Json& object, Keys keys);
// A number as it is, or a text read as an integer and else as a decimal. Default the integer 0.
GoodsInfoV3Number jsonNum(const Json& object, std::string_view key);
// The untrimmed text form of the first value present and not null. Default "".
std::string jsonRawText(const Json& object, Keys keys);

// Each element of an array read by `read` (given jsonObject of the element); anything else: none.
template <class T, class Read>
std::vector<T> jsonList(const Json& v, Read read) {
    std::vector<T> out;
    if (!v.is_array()) return out;
    out.reserve(v.size());
    for (const Json& element : v) out.push_back(read(jsonObject(element)));
    return out;
}

// The value under key, or null when the object has no such key (or is no object).
const Json& valueAt(const Json& object, std::string_view key);

}  // namespace goods_v3

// A number as text: a whole decimal number as the integer it equals, any other in its own text.
std::string numToText(const GoodsInfoV3Number& number);

}  // namespace erp_module
