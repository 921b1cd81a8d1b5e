#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace erp_module {

// The legacy tax type of ERP goods and document lines (the data module has another class of this
// name, with an integer id). Compared and hashed by all four values.
struct TaxTypeEntity {
    PAVU_ENTITY(TaxTypeEntity);
    PAVU_FIELD(std::string, id) = "";  // the tax item's id as text; a number read becomes its text
    PAVU_FIELD(std::string, taxName) = "";
    PAVU_FIELD(std::string, taxRate) = "";   // percent, decimal text
    PAVU_FIELD(int64_t, emptyRateFlag) = 0;  // 1: a tax without rate, shown by its name alone

    // What the tax type choices show: "VAT(16.00%)", the rate as stored; the name alone for a tax
    // without rate.
    std::string label() const;
    // The goods editor's name for the same text.
    std::string displayText() const { return label(); }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::TaxTypeEntity> {
    std::size_t operator()(const erp_module::TaxTypeEntity& taxType) const noexcept;
};
