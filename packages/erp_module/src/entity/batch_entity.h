#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace config_module {
struct SymbolConfig;
}

namespace erp_module {

// A production batch of a goods item. It has no identifier but its number and dates: batches
// with the same number, production date and maturity time are equal, whatever their quantity.
// Dates are texts, never parsed here.
struct BatchEntity {
    PAVU_ENTITY_OWN_EQUALITY(BatchEntity);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, productionDate);
    PAVU_FIELD(Opt<std::string>, productionDateStr);  // for display
    PAVU_FIELD(Opt<std::string>, maturityTime);
    PAVU_FIELD(Opt<std::string>, maturityTimeStr);  // for display
    PAVU_FIELD(Opt<int64_t>, expirationDate);       // shelf life in days, not a date
    PAVU_FIELD(Opt<QuantityElement>, nums);
    PAVU_FIELD(bool, createByUser) = false;  // true: made by the batch creation screen

    bool operator==(const BatchEntity& other) const {
        return number == other.number && productionDate == other.productionDate &&
               maturityTime == other.maturityTime;
    }

    // The batch the creation screen makes: the dates as "yyyy-MM-dd HH:mm:ss" and in the
    // company's date-time format (both in English), maturity at production plus shelf life minus
    // one day; no maturity without a production date or a shelf life of at least one day.
    static BatchEntity created(std::string number, const std::optional<QDateTime>& productionDate,
                               std::optional<int64_t> shelfLifeDays,
                               const config_module::SymbolConfig& symbol);
    // The production day plus the shelf life less one, in calendar days; none for a shelf life
    // under one day.
    static std::optional<QDate> dueDate(const QDate& productionDate, std::optional<int64_t> shelfLifeDays);
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::BatchEntity> {
    std::size_t operator()(const erp_module::BatchEntity& batch) const noexcept;
};
