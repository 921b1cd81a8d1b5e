#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace erp_module {

// One page of an ERP list answer: the server's counters and the records of this page (the data
// module has its own class of this name). Reading and writing: page_entity_json.h.
template <class T>
struct PageEntity {
    // One record map to a record, or nothing when it does not convert.
    using ItemConverter = std::function<std::optional<T>(const Json&)>;
    // A page and, when its reading stopped early, why.
    struct Reading;

    std::optional<int64_t> total;
    std::optional<int64_t> size;
    std::optional<int64_t> current;
    std::optional<int64_t> pages;
    std::optional<List<T>> data;

    // Leniently: a failure stops the reading and keeps what was read before; never throws.
    static PageEntity fromJson(const Json& json, const ItemConverter& item);
    // Records through fromJsonAsT of T.
    static PageEntity fromJson(const Json& json);
    static Reading read(const Json& json, const ItemConverter& item);
    // "total", "size", "current", "pages"; never "data".
    Json toJson() const;

    bool hasNextPage() const { return current.value_or(0) * size.value_or(0) < total.value_or(0); }
    List<T> dataOrEmpty() const { return data.value_or(List<T>{}); }

    bool operator==(const PageEntity&) const = default;
};

template <class T>
struct PageEntity<T>::Reading {
    PageEntity page;
    std::optional<std::string> failure;
};

}  // namespace erp_module
