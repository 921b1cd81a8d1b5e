#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {
struct DeviceNoEntity;

// The identifier of each cash device of a store.
class DeviceIdentifierTable : public zq_database_kit::NamedTable<DeviceIdentifierTable> {
public:
    static constexpr std::string_view kName = "device_identifier";
    static const std::string_view kCreateSql;

    // One batch of its own: each device replaces the row of its store and device number.
    // Not guarded: a failure reaches the caller.
    void upsertAll(const std::vector<DeviceNoEntity>& devices);

    // The device's identifier in the store; null without a row or for a null value. Not guarded.
    std::optional<int64_t> queryDeviceIdentifier(const std::string& deviceNo, int64_t storeId);
};

}  // namespace data_module
