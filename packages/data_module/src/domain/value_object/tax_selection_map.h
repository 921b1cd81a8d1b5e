#pragma once

// The map a tax selection is written as, in its key order, for both selection records (the point of
// sale's and the ERP's); each gives its type and name as the JSON they are written as.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace data_module {

template <class Component>
nlohmann::ordered_json taxSelectionMap(int64_t contractVersion, nlohmann::ordered_json selectionType,
                                       const std::optional<int64_t>& selectionId,
                                       nlohmann::ordered_json selectionName, const std::string& aggregateRate,
                                       bool enabledForSelection, const std::vector<Component>& components) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["contractVersion"] = contractVersion;
    map["selectionType"] = std::move(selectionType);
    map["selectionId"] = selectionId ? nlohmann::ordered_json(*selectionId) : nullptr;
    map["selectionName"] = std::move(selectionName);
    map["aggregateRate"] = aggregateRate;
    map["enabledForSelection"] = enabledForSelection;
    auto written = nlohmann::ordered_json::array();
    for (const auto& component : components) written.push_back(component.toJson());
    map["components"] = std::move(written);
    return map;
}

}  // namespace data_module
