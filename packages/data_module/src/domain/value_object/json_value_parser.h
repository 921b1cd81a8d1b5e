#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace data_module {

// Lenient readers of the stored cart: older clients wrote numbers as text and text as numbers, so
// each reader answers a value for anything it is given and never throws.
class JsonValueParser {
public:
    using Json = nlohmann::ordered_json;

    // An integer as it is; another number truncated toward zero; text read as an integer, else as
    // a decimal number truncated; anything else, and what is no finite 64-bit number, the fallback.
    static int64_t parseInt(const Json& value, int64_t fallback);
    // Null gives the fallback, text itself, any other value its text form (5 gives "5").
    static std::string parseString(const Json& value, const std::string& fallback);
    // A flag as it is; a number not zero; trimmed text "true", "false", or an integer not zero
    // (case-sensitive: "True" is false); anything else false.
    static bool parseBool(const Json& value);
    // The text form of each element of a list (null as ""), empty texts left out; else no texts.
    static std::vector<std::string> parseStringList(const Json& value);

    // The text form of a value as parseString gives it for a value that is not null.
    static std::string textForm(const Json& value);
};

}  // namespace data_module
