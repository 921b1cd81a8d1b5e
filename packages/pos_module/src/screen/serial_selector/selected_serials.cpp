/*
 * Keeps the serials twice, in a vector for their order and in a set for lookup. Both must hold the
 * same strings, so add and remove ask the set first and touch the vector only when the set
 * changed.
 */
#include "pos_module/src/screen/serial_selector/selected_serials.h"

#include <algorithm>

namespace pos_module {

void SelectedSerials::add(const std::string& serial, std::optional<int64_t> skuId) {
    if (!keys_.insert(serial).second) return;
    entries_.emplace_back(serial, skuId);
}

void SelectedSerials::remove(const std::string& serial) {
    if (keys_.erase(serial) == 0) return;
    std::erase_if(entries_, [&](const Entry& entry) { return entry.first == serial; });
}

std::vector<std::string> SelectedSerials::keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

}  // namespace pos_module
