#pragma once

#include "core_base/src/helper/decimal_figure.h"
#include "data_module/src/domain/value_object/tax_component.h"
#include "data_module/src/domain/value_object/tax_selection_type.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

// The frozen tax breakdown of one sold line, saved with the order line and read back for
// receipts, tax summaries and refunds. Amounts are decimal texts; the pricing sets them as numbers,
// written as text when read.
struct TaxSnapshot {
    std::optional<TaxSelectionType> selectionType;
    std::optional<int64_t> selectionId;
    std::optional<std::string> selectionName;
    std::string aggregateRate = "0";
    core_module::DecimalFigure grossAmount;     // including tax, before discount
    core_module::DecimalFigure discountAmount;  // taken from the gross amount
    core_module::DecimalFigure taxableAmount;
    core_module::DecimalFigure taxAmount;
    int64_t currencyPrecision = 2;       // 0 to 8
    std::vector<TaxSnapshotItem> items;  // in the order given

    // Never fails. Also reads the wrapped form {"snapshot": {...}, "items": [...]}, whose outer
    // items (when an array) replace the inner ones.
    static TaxSnapshot fromJson(const nlohmann::ordered_json& object);
    // Always the flat form: "selectionType", "selectionId", "selectionName", "aggregateRate",
    // "grossAmount", "discountAmount", "taxableAmount", "taxAmount", "currencyPrecision", "items"
    nlohmann::ordered_json toJson() const;

    // Whether receipts and refunds may trust this snapshot; never throws.
    bool isComplete() const;

    bool operator==(const TaxSnapshot&) const = default;
};

}  // namespace data_module
