#pragma once

#include "data_module/generated/json/json_field.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace data_module {

// The counts of a page of server records; none until read.
struct PageCounts {
    std::optional<int64_t> total;    // records in the whole list
    std::optional<int64_t> size;     // page size
    std::optional<int64_t> current;  // page number, from 1
    std::optional<int64_t> pages;    // number of pages

    // Exactly the four counts, none as null; the records are not written.
    json::Json toJson() const;

    bool operator==(const PageCounts&) const = default;
};

// A record of a page that the item converter could not read.
class PageItemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Reads the counts of `info` into `counts` and hands each map under "data" to `each`, in order.
// A count that is no integer, "info" or "data" of the wrong kind, or an element that is no map
// throws json::JsonTypeError.
void readPageEnvelope(const json::Json& info, PageCounts& counts,
                      const std::function<void(const json::Json&)>& each);
}  // namespace detail

// One page of records of type T. Strict: a malformed count or record fails the whole read, so a
// request never answers part of a page.
template <class T>
struct PageEntity : PageCounts {
    List<T> data;

    using ItemConverter = std::function<std::optional<T>(const json::Json&)>;

    // Throws when the page does not read; inside a request that failure is the request's APIError.
    static PageEntity fromJson(const json::Json& info, const ItemConverter& convert) {
        PageEntity page;
        List<T> items;
        detail::readPageEnvelope(info, page, [&](const json::Json& map) {
            std::optional<T> item = convert(map);
            if (!item) throw PageItemError("a record of the page did not convert");
            items.push_back(std::move(*item));
        });
        page.data = std::move(items);
        return page;
    }

    bool operator==(const PageEntity&) const = default;
};

}  // namespace data_module
