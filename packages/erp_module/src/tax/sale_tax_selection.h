#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/tax/sale_tax_component.h"
#include "erp_module/src/tax/sale_tax_selection_type.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct TaxTypeEntity;

// The integer reading of the ERP tax data ("taxSelectionId" of saved lines among them): a number
// truncated toward zero, otherwise the text read as an integer literal (sign, white space around
// it, "0x" for hexadecimal); nothing when there is no integer.
std::optional<int64_t> saleTaxParseInt(const nlohmann::ordered_json& value);

// The tax ERP goods are sold under, as the server sends it with goods data, business settings and
// the list of selectable taxes.
class SaleTaxSelection {
public:
    struct Params {
        int64_t contractVersion = 0;  // only 1 is complete
        SaleTaxSelectionType selectionType = SaleTaxSelectionType::none;
        std::optional<int64_t> selectionId;        // the tax item or the tax group
        std::string selectionName;                 // as sent
        std::string aggregateRate = "0";           // percent, canonical decimal text
        std::vector<SaleTaxComponent> components;  // in the order sent
        bool enabledForSelection = true;
    };

    SaleTaxSelection() = default;
    explicit SaleTaxSelection(Params params) : p_(std::move(params)) {}

    int64_t contractVersion() const { return p_.contractVersion; }
    SaleTaxSelectionType selectionType() const { return p_.selectionType; }
    const std::optional<int64_t>& selectionId() const { return p_.selectionId; }
    const std::string& selectionName() const { return p_.selectionName; }
    const std::string& aggregateRate() const { return p_.aggregateRate; }
    const std::vector<SaleTaxComponent>& components() const { return p_.components; }
    bool enabledForSelection() const { return p_.enabledForSelection; }

    // Reads the object nested under "taxSelection" when there is one; every key also under its
    // "tax"-prefixed name. Fails only on an unknown selection type.
    static data_module::PricingResult<SaleTaxSelection> fromJson(const nlohmann::ordered_json& object);
    // The single-rate selection of a legacy tax type whose id is an integer above 0 (one component
    // of that id, sort number 0); its rate, else `rate` when the type's is blank. None otherwise.
    static std::optional<SaleTaxSelection> fromTaxType(const std::optional<TaxTypeEntity>& taxType,
                                                       const std::string& rate);
    // "contractVersion", "selectionType", "selectionId", "selectionName", "aggregateRate",
    // "enabledForSelection", "components"; never the prefixed keys.
    nlohmann::ordered_json toJson() const;

    // Whether a document may be computed with this selection; never throws. Callers that find it
    // false raise taxSelectionSyncRequired with their own message.
    bool isComplete() const;

    // What the tax choices show: "VAT (16%)", the name as sent and the rate normalised; the empty
    // text when the name is blank.
    std::string label() const;

    // The same selection: equal type and id; names, rates and components do not take part.
    bool operator==(const SaleTaxSelection& other) const {
        return p_.selectionType == other.p_.selectionType && p_.selectionId == other.p_.selectionId;
    }

private:
    Params p_;
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::SaleTaxSelection> {
    std::size_t operator()(const erp_module::SaleTaxSelection& s) const noexcept {
        const std::size_t type = static_cast<std::size_t>(s.selectionType());
        return type * 31 + std::hash<std::optional<int64_t>>{}(s.selectionId());
    }
};
