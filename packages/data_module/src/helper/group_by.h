#pragma once

#include <type_traits>
#include <utility>
#include <vector>

namespace data_module {

// The elements grouped by key: keys in the order they first appear, each group's elements in
// list order. Keys need only ==.
template <class T, class KeyOf>
auto groupBy(const std::vector<T>& list, KeyOf keyOf) {
    using Key = std::decay_t<decltype(keyOf(list.front()))>;
    std::vector<std::pair<Key, std::vector<T>>> groups;
    for (const auto& element : list) {
        Key key = keyOf(element);
        auto group = groups.begin();
        while (group != groups.end() && !(group->first == key)) ++group;
        if (group == groups.end()) group = groups.insert(groups.end(), {std::move(key), {}});
        group->second.push_back(element);
    }
    return groups;
}

}  // namespace data_module
