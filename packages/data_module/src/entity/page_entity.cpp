/*
 * Reads the envelope of a server page strictly: first the four counts, then the records under
 * "data", handed one by one to a callback. This part does not depend on the record type, so the
 * PageEntity template adds only the conversion and collects the items.
 */
#include "data_module/src/entity/page_entity.h"

#include "data_module/generated/json/json_convert.h"

#include <string_view>

namespace data_module {

namespace {

// A missing or null count gives none, while 10.0 or "10" throws, as does an unsigned value above
// INT64_MAX.
std::optional<int64_t> pageCountOf(const json::Json& info, std::string_view key) {
    const auto it = info.find(key);
    if (it == info.end() || it->is_null()) return std::nullopt;
    // Text or a real number is not a count: the server sent something other than a page.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX))
        throw json::JsonTypeError("type '" + json::kindName(*it) +
                                  "' is not a subtype of type 'int?' in type cast");
    return it->get<int64_t>();
}

}  // namespace

json::Json PageCounts::toJson() const {
    json::Json map = json::Json::object();
    map["total"] = total ? json::Json(*total) : json::Json();
    map["size"] = size ? json::Json(*size) : json::Json();
    map["current"] = current ? json::Json(*current) : json::Json();
    map["pages"] = pages ? json::Json(*pages) : json::Json();
    return map;
}

namespace detail {

void readPageEnvelope(const json::Json& info, PageCounts& counts,
                      const std::function<void(const json::Json&)>& each) {
    const json::Json& map = json::requireObject(info, "Map<String, dynamic>");
    counts.total = pageCountOf(map, "total");
    counts.size = pageCountOf(map, "size");
    counts.current = pageCountOf(map, "current");
    counts.pages = pageCountOf(map, "pages");
    const auto data = map.find("data");
    // A page without "data" is valid and has no records; its counts are already set.
    if (data == map.end() || data->is_null()) return;
    if (!data->is_array())
        throw json::JsonTypeError("type '" + json::kindName(*data) +
                                  "' is not a subtype of type 'List<dynamic>' in type cast");
    // Elements are checked as they are reached, so `each` may have run for earlier records when a
    // later one throws. The caller should hold its results back until this returns.
    for (const auto& element : *data) each(json::requireObject(element, "Map<String, dynamic>"));
}

}  // namespace detail
}  // namespace data_module
