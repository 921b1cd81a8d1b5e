#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_module/src/entity/page_entity.h"
#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {

struct OfflineSerialVo;
struct SerialEntity;

// Serial numbers, unique in the whole file; state 1 in stock, 0 sold.
class SerialTable : public zq_database_kit::NamedTable<SerialTable> {
public:
    static constexpr std::string_view kName = "serial";
    static const std::string_view kCreateSql;

    // From the columns alone; `meta` is not read.
    static SerialEntity fromRow(const zq_database_kit::DbRow& row);

    // The in-stock serial number of the store (and goods when given), or null.
    std::optional<SerialEntity> querySerial(int64_t storeId, const std::string& number,
                                            std::optional<int64_t> goodsId) const;
    // A page of in-stock numbers; an empty page on failure (also for size 0).
    PageEntity<SerialEntity> queryPage(const OfflineSerialVo& query) const;
    // Marks the numbers sold in one transaction; false for an empty list or on failure.
    bool updateStockStatus(int64_t storeId, const std::vector<std::string>& numbers) const;
};

}  // namespace data_module
