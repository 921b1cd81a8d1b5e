#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/tax/sale_tax_amount_item.h"
#include "erp_module/src/tax/sale_tax_selection.h"
#include "erp_module/src/tax/sale_tax_selection_type.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The tax breakdown the server saved with an ERP document line. It keeps no line totals and no
// currency precision. Its writer is for the document's print, which reads it back.
struct SaleLineTaxSnapshot {
    SaleTaxSelectionType selectionType = SaleTaxSelectionType::none;
    std::optional<int64_t> selectionId;
    std::string selectionName;             // as sent
    std::string aggregateRate = "0";       // as sent, not canonical
    std::vector<SaleTaxAmountItem> items;  // in the order sent

    // Reads the object under "snapshot" when there is one; the outer "items" win over the inner
    // ones unless absent or null. Fails only on an unknown selection type.
    static data_module::PricingResult<SaleLineTaxSnapshot> fromJson(const nlohmann::ordered_json& object);

    // The keys fromJson reads, the texts as held.
    nlohmann::ordered_json toJson() const;

    // Whether the saved line may be computed and summarised from this; never throws. Ids need not
    // be distinct and the aggregate rate is not checked: the server made it.
    bool isComplete() const;
    // The selection the line was saved under: version 1, enabled, one component per item.
    SaleTaxSelection toSelection() const;

    bool operator==(const SaleLineTaxSnapshot&) const = default;
};

}  // namespace erp_module
