#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace erp_module {

// A supplier of the supplier selector. One supplier is one id: records with the same id are
// equal whatever else they hold, and hash alike.
struct SupplierRecordEntity {
    PAVU_ENTITY_OWN_EQUALITY(SupplierRecordEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);

    bool operator==(const SupplierRecordEntity& other) const { return id == other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::SupplierRecordEntity> {
    std::size_t operator()(const erp_module::SupplierRecordEntity& supplier) const noexcept {
        return std::hash<std::optional<int64_t>>{}(supplier.id);
    }
};
