#include "data_module/src/db/table/enterprise/device_identifier_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/device_no_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

namespace data_module {

const std::string_view DeviceIdentifierTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `device_identifier` (\n"
    "  `store_id` INTEGER,\n"
    "  `device_no` Text,\n"
    "  `device_identifier` INTEGER,\n"
    "  `meta` Text,\n"
    "  PRIMARY KEY(`store_id`, `device_no`)\n"
    ")";

void DeviceIdentifierTable::upsertAll(const std::vector<DeviceNoEntity>& devices) {
    auto batch = database().batch();
    for (const auto& device : devices) {
        batch.insert(std::string(kName),
                     {{"store_id", device.storeId},
                      {"device_no", device.deviceNo},
                      {"device_identifier", device.deviceIdentifier},
                      {"meta", json::dumpText(device.toJson())}},
                     zq_database_kit::ConflictAlgorithm::replace);
    }
    batch.commit();
}

std::optional<int64_t> DeviceIdentifierTable::queryDeviceIdentifier(const std::string& deviceNo,
                                                                    int64_t storeId) {
    zq_database_kit::QueryOptions options;
    options.columns = {"device_identifier"};
    options.where = "store_id = ? and device_no = ?";
    options.whereArgs = {storeId, deviceNo};
    const auto row = database().queryFirst(kName, std::move(options));
    if (!row) return std::nullopt;
    return row->value("device_identifier").toInt();
}

}  // namespace data_module
