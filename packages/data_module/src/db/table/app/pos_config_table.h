#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data_module/src/db/table/app/pos_config.h"
#include "zq_database_kit/src/database/db_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// Each user's choices on the sales charts, one row per user.
class PosConfigTable : public zq_database_kit::NamedTable<PosConfigTable> {
public:
    static constexpr std::string_view kName = "pos_config";
    static const std::string_view kCreateSql;

    // Not guarded: the user's row, none without one.
    std::optional<PosConfig> queryConfig(int64_t userId);

    // Not guarded: one setting of the user's row (none without a row or value).
    std::optional<std::string> querySalesTrendSelectors(int64_t userId);
    std::optional<std::string> querySalesMetricsSelectors(int64_t userId);
    std::optional<std::string> querySalesProductField(int64_t userId);
    std::optional<std::string> queryDateTag(int64_t userId);
    // The chart's start and end date.
    std::pair<std::optional<std::string>, std::optional<std::string>> queryStartEndDate(int64_t userId);

    // Not guarded: the settings written into the user's row, which is made when there is none.
    void updateSalesTrendSelectors(int64_t userId, const std::optional<std::string>& value);
    void updateSalesMetricsSelectors(int64_t userId, const std::optional<std::string>& value);
    void updateSalesProductField(int64_t userId, const std::optional<std::string>& value);
    void updateDate(int64_t userId, const std::optional<std::string>& dateTag,
                    const std::optional<std::string>& chartStartDate,
                    const std::optional<std::string>& chartEndDate);
    void updateStartEndDate(int64_t userId, const std::optional<std::string>& chartStartDate,
                            const std::optional<std::string>& chartEndDate);

private:
    std::optional<zq_database_kit::DbRow> userRow(int64_t userId);
    void writeColumns(int64_t userId, zq_database_kit::DbRow values);
};

}  // namespace data_module
