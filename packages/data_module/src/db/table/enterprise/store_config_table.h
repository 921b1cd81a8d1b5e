#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace service_module {
struct OpenStorePayment;
}

namespace data_module {
struct StorePaymentEntity;

// The configuration of each store: payment types and tax burden.
class StoreConfigTable : public zq_database_kit::NamedTable<StoreConfigTable> {
public:
    static constexpr std::string_view kName = "store";
    static const std::string_view kCreateSql;

    // One transaction each: the store's row updated, or inserted with the value. False on a failure.
    bool updateBurden(int64_t storeId, bool burden);
    bool updatePayTypes(int64_t storeId, const std::vector<StorePaymentEntity>& payTypes);
    // True when the store's "burden" is 1; false without a row or on a failure.
    bool queryBurden(int64_t storeId);
    // The store's enabled payment methods as the counter offers them; empty without a row, with no
    // stored list or on a failure (logged).
    std::vector<service_module::OpenStorePayment> queryPayTypes(int64_t storeId);
};

}  // namespace data_module
