#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

namespace data_module {

struct ListExt {
    // Consecutive sublists of `size` elements, the last one holding the rest; an empty list gives
    // one empty sublist. A size below 1 is a caller error (std::invalid_argument).
    template <class T>
    static std::vector<std::vector<T>> chunked(const std::vector<T>& list, int size) {
        if (size < 1) throw std::invalid_argument("chunked: the size must be at least 1");
        const auto step = static_cast<std::size_t>(size);
        std::vector<std::vector<T>> chunks;
        chunks.reserve(list.size() / step + 1);
        std::size_t start = 0;
        for (; start + step < list.size(); start += step) {
            chunks.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(start),
                                list.begin() + static_cast<std::ptrdiff_t>(start + step));
        }
        chunks.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(start), list.end());
        return chunks;
    }

    // The present elements of the list, in order.
    template <class T>
    static std::vector<T> compact(const std::vector<std::optional<T>>& list) {
        std::vector<T> present;
        present.reserve(list.size());
        for (const auto& element : list) {
            if (element) present.push_back(*element);
        }
        return present;
    }
};

}  // namespace data_module
