#pragma once

#include "data_module/src/domain/value_object/tax_component.h"
#include "data_module/src/domain/value_object/tax_rate_fractions.h"
#include "data_module/src/domain/value_object/tax_selection_type.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

// The tax a goods item is sold under, as it arrives with the goods data and is cached on each cart
// line. Its components are always ordered by sortNo, then taxItemId.
class TaxSelection {
public:
    struct Params {
        int64_t contractVersion = 0;  // only 1 is complete
        std::optional<TaxSelectionType> selectionType;
        std::optional<int64_t> selectionId;  // the tax item (single rate) or the group (tax group)
        std::optional<std::string> selectionName;
        std::string aggregateRate = "0";   // percent, canonical
        bool enabledForSelection = false;  // carried and written back only
        std::vector<TaxComponent> components;
        bool operator==(const Params&) const = default;
    };

    TaxSelection() = default;
    explicit TaxSelection(Params params);

    int64_t contractVersion() const { return p_.contractVersion; }
    const std::optional<TaxSelectionType>& selectionType() const { return p_.selectionType; }
    const std::optional<int64_t>& selectionId() const { return p_.selectionId; }
    const std::optional<std::string>& selectionName() const { return p_.selectionName; }
    const std::string& aggregateRate() const { return p_.aggregateRate; }
    bool enabledForSelection() const { return p_.enabledForSelection; }
    const std::vector<TaxComponent>& components() const { return p_.components; }
    // The components' rates, read when the selection is made.
    const TaxRateFractions& rateFractions() const { return rates_; }

    // Never fails: a value of the wrong kind falls back; an unknown type leaves the type absent.
    static TaxSelection fromJson(const nlohmann::ordered_json& object);
    // "contractVersion", "selectionType", "selectionId", "selectionName", "aggregateRate",
    // "enabledForSelection", "components"
    nlohmann::ordered_json toJson() const;

    // Whether checkout may trust this selection; never throws. Callers that find it false raise
    // PricingFailure::taxContractSyncRequired with their own message. Worked out once: a reprice
    // asks it several times per line.
    bool isComplete() const { return complete_; }

    bool operator==(const TaxSelection& other) const { return p_ == other.p_; }

private:
    bool checkedComplete() const;

    Params p_;
    bool complete_ = false;
    TaxRateFractions rates_;  // follows p_.components
};

}  // namespace data_module
