#pragma once

// Reading and writing of PageEntity; heavy (the converter), for request converters and tests.

#include "erp_module/src/entity/page_entity.h"
#include "erp_module/src/json/json_convert_content.h"

namespace erp_module {

namespace detail {
// A counter is a whole number or null, taken without conversion.
inline std::optional<int64_t> pageCounter(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer() && !(it->is_number_unsigned() && it->template get<uint64_t>() > INT64_MAX))
        return it->template get<int64_t>();
    throw JsonConvertError(std::string("page counter \"") + key + "\" is " + zq_json_kit::kindName(*it));
}
}  // namespace detail

template <class T>
typename PageEntity<T>::Reading PageEntity<T>::read(const Json& json, const ItemConverter& item) {
    Reading reading;
    PageEntity& page = reading.page;
    try {
        if (!json.is_object())
            throw JsonConvertError("page is " + zq_json_kit::kindName(json) + ", not a map");
        page.total = detail::pageCounter(json, "total");
        page.size = detail::pageCounter(json, "size");
        page.current = detail::pageCounter(json, "current");
        page.pages = detail::pageCounter(json, "pages");
        const auto it = json.find("data");
        List<T> records;
        if (it != json.end() && !it->is_null()) {
            if (!it->is_array())
                throw JsonConvertError("page data is " + zq_json_kit::kindName(*it) + ", not a list");
            records.reserve(it->size());
            for (const auto& element : *it) {
                if (!element.is_object())
                    throw JsonConvertError("a record of the page is " + zq_json_kit::kindName(element));
                auto one = item(element);
                if (!one) throw JsonConvertError("a record of the page converts to nothing");
                records.push_back(std::move(*one));
            }
        }
        page.data = std::move(records);
    } catch (const std::exception& e) {
        reading.failure = e.what();  // the page keeps what was read before
    }
    return reading;
}

template <class T>
PageEntity<T> PageEntity<T>::fromJson(const Json& json, const ItemConverter& item) {
    return read(json, item).page;
}

template <class T>
PageEntity<T> PageEntity<T>::fromJson(const Json& json) {
    return fromJson(json, [](const Json& map) -> std::optional<T> {
        auto converted = fromJsonAsT<T>(map);
        return converted.isRight() ? converted.right() : std::nullopt;
    });
}

template <class T>
Json PageEntity<T>::toJson() const {
    Json out(Json::value_t::object);
    auto counter = [](const std::optional<int64_t>& v) { return v ? Json(*v) : Json(nullptr); };
    out["total"] = counter(total);
    out["size"] = counter(size);
    out["current"] = counter(current);
    out["pages"] = counter(pages);
    return out;
}

}  // namespace erp_module
