#pragma once

#include "core_base/src/helper/decimal.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// What a list body's filter key holds, as the program sends it.
enum class ListFilterType {
    Ids,     // a list of ids (integers or their texts); null or [] narrows nothing
    Whole,   // a whole number (or its text); null narrows nothing
    Flag,    // true or false; null narrows nothing
    Text,    // a text; null or "" narrows nothing
    From,    // a time "yyyy-MM-dd HH:mm:ss" (a day alone: its first second); null or "" none
    To,      // the same, a day alone its last second
    Amount,  // a decimal text or number; null or "" narrows nothing
};

struct ListFilterKey {
    const char* key;
    ListFilterType type;
};

// A list body's filter, read once for every row it is matched against: the keys a list reads, each
// of the type the program sends it. The one reader of every list's filter (the ERP documents'
// lists and the receipt list).
class ListFilter {
public:
    using Json = nlohmann::ordered_json;

    // The filter of `body` under `keys`; nullopt with `refusal` naming the first key whose value is
    // of another type (`refusal` also for a body that is no object).
    static std::optional<ListFilter> read(const Json& body, const std::vector<ListFilterKey>& keys,
                                          std::string& refusal);

    // A list's ids (a whole number sent alone is its one id); empty when none narrows.
    const std::vector<int64_t>& ids(const std::string& key) const;
    std::optional<int64_t> whole(const std::string& key) const;
    std::optional<bool> flag(const std::string& key) const;
    // A text, a time ("yyyy-MM-dd HH:mm:ss") or the amount's text; empty when none narrows.
    const std::string& text(const std::string& key) const;
    std::optional<core_module::Decimal> amount(const std::string& key) const;
    // Whether the key narrows the list (it holds a value that is not null, "" or []).
    bool narrows(const std::string& key) const;

private:
    std::map<std::string, std::vector<int64_t>> ids_;
    std::map<std::string, int64_t> wholes_;
    std::map<std::string, bool> flags_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, core_module::Decimal> amounts_;
};

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" of a real day and time.
bool isListFilterTime(const std::string& text);

// A document's time as a bound compares it: "yyyy-MM-dd HH:mm:ss" (a day alone at its start);
// empty for a text that is no time.
std::string listFilterTimeOf(const std::string& text);

}  // namespace devserver
