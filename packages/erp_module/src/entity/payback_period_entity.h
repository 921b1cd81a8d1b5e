#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace erp_module {

// Payment terms of an invoice. type: 0 a number of days, 1 on the invoice date, 2 at the end of
// its month, 3 at the end of the next month. One period is one id: records with the same id are
// equal whatever else they hold.
struct PaybackPeriodEntity {
    PAVU_ENTITY_OWN_EQUALITY(PaybackPeriodEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<int64_t>, daysNumber);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
    PAVU_FIELD(Opt<int64_t>, type);

    bool operator==(const PaybackPeriodEntity& other) const { return id == other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::PaybackPeriodEntity> {
    std::size_t operator()(const erp_module::PaybackPeriodEntity& period) const noexcept {
        return std::hash<std::optional<int64_t>>{}(period.id);
    }
};
