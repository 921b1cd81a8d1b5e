#pragma once

#include "data_module/src/entity/company_config_entity.h"
#include "zq_database_kit/src/database/db_value.h"

#include <cstdint>
#include <optional>

namespace data_module {

// A switch of the company configuration is on only when its integer is 1.
constexpr bool isSwitchOn(int64_t value) {
    return value == 1;
}

// The stock-check mode of a stored code: `always` when nothing is stored or no member has the code,
// as for a company whose configuration was never fetched.
constexpr InventoryVerify stockCheckModeOf(std::optional<int64_t> storedCode) {
    if (!storedCode) return InventoryVerify::always;
    return inventoryVerifyOf(*storedCode).value_or(InventoryVerify::always);
}

// The nine columns of the company's configuration row (CompanyConfigTable, without "id"), in table
// order, each the record's integer unchanged.
zq_database_kit::DbRow companyConfigColumns(const CompanyConfigEntity& config);

// The store row's "burden": 1 when the record's "burden" is true, else 0.
constexpr int64_t storeBurdenColumn(const CompanyConfigEntity& config) {
    return config.burden ? 1 : 0;
}

// Whether stock must be verified before an order is placed, from the answers to the three
// questions: the mode (none when unanswered, which counts as `always`), whether the network is
// reachable (only `onlineOnly` looks at it) and the current store's "burden".
constexpr bool stockMustBeVerified(std::optional<InventoryVerify> mode, bool networkReachable,
                                   bool storeBurden) {
    switch (mode.value_or(InventoryVerify::always)) {
        case InventoryVerify::none:
            return false;
        case InventoryVerify::always:
            break;
        case InventoryVerify::onlineOnly:
            if (!networkReachable) return false;
            break;
    }
    return !storeBurden;
}

}  // namespace data_module
