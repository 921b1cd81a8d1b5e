/*
 * Turns the JSON body of a list request into typed filters and reads them back by key. read walks
 * the expected keys, checks the values against their types and stores them in one or two maps; the
 * first wrong value ends it with a refusal text and no filter. Absent, null and empty values store
 * nothing, so the getters and narrows see no filter there. Times are brought to one fixed-width
 * form, in which text order is time order.
 */
#include "tools/devserver/list_filter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace devserver {

namespace {

// The caller makes sure that from + count lies within the text.
bool listFilterDigits(const std::string& text, std::size_t from, std::size_t count) {
    return std::all_of(text.begin() + long(from), text.begin() + long(from + count),
                       [](unsigned char c) { return std::isdigit(c); });
}

// The number of digits already checked (read in place: a filter looks at every kept row).
int listFilterNumber(const std::string& text, std::size_t from, std::size_t count) {
    int number = 0;
    for (std::size_t at = from; at < from + count; ++at) number = number * 10 + (text[at] - '0');
    return number;
}

// A whole number as the lists send one: an integer or its text.
std::optional<int64_t> listFilterWhole(const ListFilter::Json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    // At most 18 characters pass, so std::stoll cannot overflow: int64_t holds any 18-digit
    // number. A lone "-" has no digits and fails the first test.
    if (text.size() <= sign || text.size() > 18 || !listFilterDigits(text, sign, text.size() - sign))
        return std::nullopt;
    return std::stoll(text);
}

// A plain decimal text: digits, at most one point with digits after it, no sign but a minus.
bool listFilterIsDecimal(const std::string& text) {
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const auto point = text.find('.');
    // Counts the digits before the point without the minus: "-12.50" has its point at 3 and so 2
    // whole digits; "-.5" has 0 and is refused.
    const std::size_t whole = (point == std::string::npos ? text.size() : point) - sign;
    if (whole == 0 || whole > 18 || !listFilterDigits(text, sign, whole)) return false;
    if (point == std::string::npos) return true;
    const std::size_t fraction = text.size() - point - 1;
    // A second point fails here as a non-digit: "1.2.3" has the fraction "2.3".
    return fraction > 0 && fraction <= 18 && listFilterDigits(text, point + 1, fraction);
}

const char* listFilterWhat(ListFilterType type) {
    switch (type) {
        case ListFilterType::Ids:
            return "a list of ids";
        case ListFilterType::Whole:
            return "a whole number";
        case ListFilterType::Flag:
            return "true or false";
        case ListFilterType::Text:
            return "a text";
        case ListFilterType::From:
        case ListFilterType::To:
            return "a time as yyyy-MM-dd HH:mm:ss";
        case ListFilterType::Amount:
            return "an amount";
    }
    return "another value";
}

}  // namespace

bool isListFilterTime(const std::string& text) {
    // The length comes first because the fixed positions below are read without another bound
    // check.
    if (text.size() != 10 && text.size() != 19) return false;
    if (!listFilterDigits(text, 0, 4) || text[4] != '-' || !listFilterDigits(text, 5, 2) || text[7] != '-' ||
        !listFilterDigits(text, 8, 2))
        return false;
    const int month = listFilterNumber(text, 5, 2), day = listFilterNumber(text, 8, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (text.size() == 10) return true;
    return text[10] == ' ' && listFilterDigits(text, 11, 2) && text[13] == ':' &&
           listFilterDigits(text, 14, 2) && text[16] == ':' && listFilterDigits(text, 17, 2) &&
           listFilterNumber(text, 11, 2) < 24 && listFilterNumber(text, 14, 2) < 60 &&
           listFilterNumber(text, 17, 2) < 60;
}

// Cuts longer texts: "2024-03-05 10:20:30.5" loses its fraction, while "2024-03-05T10:20:30" fails
// the full form and falls back to "2024-03-05 00:00:00".
std::string listFilterTimeOf(const std::string& text) {
    if (text.size() >= 19 && isListFilterTime(text.substr(0, 19))) return text.substr(0, 19);
    if (text.size() >= 10 && isListFilterTime(text.substr(0, 10))) return text.substr(0, 10) + " 00:00:00";
    return {};
}

std::optional<ListFilter> ListFilter::read(const Json& body, const std::vector<ListFilterKey>& keys,
                                           std::string& refusal) {
    if (!body.is_object()) {
        refusal = "The body is no JSON object";
        return std::nullopt;
    }
    ListFilter filter;
    // Keys of the body that the list does not name are ignored.
    for (const auto& [key, type] : keys) {
        const auto found = body.find(key);
        if (found == body.end() || found->is_null()) continue;
        const Json& value = *found;
        // The init-captures copy key and type because a lambda cannot capture structured bindings
        // before C++20.
        const auto refuse = [&, key = key, type = type] {
            refusal = "\"" + std::string(key) + "\" must be " + listFilterWhat(type);
            return std::nullopt;
        };
        switch (type) {
            case ListFilterType::Ids: {
                if (!value.is_array()) return refuse();
                std::vector<int64_t> ids;
                for (const auto& item : value) {
                    const auto id = listFilterWhole(item);
                    if (!id) return refuse();
                    ids.push_back(*id);
                }
                // An empty list means no filter, not a filter that matches nothing.
                if (!ids.empty()) filter.ids_[key] = std::move(ids);
                break;
            }
            case ListFilterType::Whole: {
                const auto whole = listFilterWhole(value);
                if (!whole) return refuse();
                filter.wholes_[key] = *whole;
                // Also kept as a list of one, so ids() answers for this key too and narrows need
                // not look at wholes_.
                filter.ids_[key] = {*whole};
                break;
            }
            case ListFilterType::Flag:
                if (!value.is_boolean()) return refuse();
                filter.flags_[key] = value.get<bool>();
                break;
            case ListFilterType::Text:
                if (!value.is_string()) return refuse();
                if (!value.get_ref<const std::string&>().empty())
                    filter.texts_[key] = value.get<std::string>();
                break;
            case ListFilterType::From:
            case ListFilterType::To: {
                if (!value.is_string()) return refuse();
                const auto& text = value.get_ref<const std::string&>();
                if (text.empty()) break;
                // Leaves a length of 10 or 19, which the next step relies on: "2024-03-05" becomes
                // "2024-03-05 00:00:00" as From and "2024-03-05 23:59:59" as To, so both ends take
                // in the day.
                if (!isListFilterTime(text)) return refuse();
                // a day alone is the whole day
                filter.texts_[key] = text.size() == 10
                                         ? text + (type == ListFilterType::From ? " 00:00:00" : " 23:59:59")
                                         : text;
                break;
            }
            case ListFilterType::Amount: {
                std::string text;
                if (value.is_number_integer()) {
                    text = value.dump();
                } else if (value.is_number()) {
                    if (!std::isfinite(value.get<double>())) return refuse();
                    // dump may write an exponent, as in 1e+30, which listFilterIsDecimal then
                    // refuses; 2.5 becomes "2.5" and passes.
                    text = value.dump();
                } else if (value.is_string()) {
                    text = value.get<std::string>();
                    if (text.empty()) break;
                } else {
                    return refuse();
                }
                if (!listFilterIsDecimal(text)) return refuse();
                // The text is kept beside the number, so text() gives the digits and narrows finds
                // the key in texts_.
                filter.texts_[key] = text;
                filter.amounts_[key] = core_module::parseDecimalOrZero(text);
                break;
            }
        }
    }
    return filter;
}

const std::vector<int64_t>& ListFilter::ids(const std::string& key) const {
    // Static, so that a missing key can also be answered by reference; for a found key the
    // reference lasts no longer than the filter.
    static const std::vector<int64_t> none;
    const auto it = ids_.find(key);
    return it == ids_.end() ? none : it->second;
}

std::optional<int64_t> ListFilter::whole(const std::string& key) const {
    const auto it = wholes_.find(key);
    // nullopt keeps a key that was not sent apart from a sent 0.
    return it == wholes_.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

std::optional<bool> ListFilter::flag(const std::string& key) const {
    const auto it = flags_.find(key);
    return it == flags_.end() ? std::nullopt : std::optional<bool>(it->second);
}

const std::string& ListFilter::text(const std::string& key) const {
    static const std::string none;
    const auto it = texts_.find(key);
    return it == texts_.end() ? none : it->second;
}

std::optional<core_module::Decimal> ListFilter::amount(const std::string& key) const {
    const auto it = amounts_.find(key);
    return it == amounts_.end() ? std::nullopt : std::optional<core_module::Decimal>(it->second);
}

// wholes_ and amounts_ are left out because read also stores their keys in ids_ and texts_.
// Presence is what counts, so a flag sent as false narrows too.
bool ListFilter::narrows(const std::string& key) const {
    return ids_.count(key) || flags_.count(key) || texts_.count(key);
}

}  // namespace devserver
