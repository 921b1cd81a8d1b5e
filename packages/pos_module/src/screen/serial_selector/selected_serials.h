#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pos_module {

// The chosen serial numbers with their SKU ids (absent when not known yet), in the order they were
// chosen: the lines built from them follow that order.
class SelectedSerials {
public:
    using Entry = std::pair<std::string, std::optional<int64_t>>;

    bool contains(const std::string& serial) const { return keys_.contains(serial); }
    // Adds at the end; a serial already present keeps its place and SKU.
    void add(const std::string& serial, std::optional<int64_t> skuId);
    void remove(const std::string& serial);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> keys() const;

private:
    std::vector<Entry> entries_;
    std::unordered_set<std::string> keys_;
};

}  // namespace pos_module
