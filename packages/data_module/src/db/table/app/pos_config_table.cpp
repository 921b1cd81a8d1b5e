/*
 * Keeps the sales-chart settings of each user in a single row keyed by `user_id`. Reads go through
 * userRow and queryConfig, and the single-setting queries pick one field from that result. Writes
 * name just the columns they change and end in writeColumns, which updates the row or creates it.
 * No call here catches a database error, so a failure reaches the caller.
 */
#include "data_module/src/db/table/app/pos_config_table.h"

#include "data_module/src/domain/value_object/local_date_time.h"
#include "zq_database_kit/src/database/database.h"

namespace data_module {

using zq_database_kit::DbRow;

const std::string_view PosConfigTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `pos_config` (\n"
    "  `user_id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `sales_trend_selectors` Text,\n"
    "  `sales_metrics_selectors` Text,\n"
    "  `sales_product_field` Text,\n"
    "  `date_tag` Text,\n"
    "  `chart_start_date` Text,\n"
    "  `chart_end_Date` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

std::optional<DbRow> PosConfigTable::userRow(int64_t userId) {
    zq_database_kit::QueryOptions options;
    options.where = "user_id = ?";
    options.whereArgs = {userId};
    return database().queryFirst(kName, std::move(options));
}

// Updates first and inserts when no row was hit. For user 7 without a row, a new date tag updates
// 0 rows, then goes in as a row with `user_id` 7 and the other settings null. With a row, columns
// missing from `values` keep what they hold.
void PosConfigTable::writeColumns(int64_t userId, DbRow values) {
    // The column's default fills in on insert alone, so an update has to bring its own time.
    values.set("updated_at", localIsoText(localNow()));
    auto& db = database();
    if (db.update(kName, values, "user_id = ?", {userId}) > 0) return;
    values.set("user_id", userId);
    db.insert(kName, values);
}

std::optional<PosConfig> PosConfigTable::queryConfig(int64_t userId) {
    const auto row = userRow(userId);
    if (!row) return std::nullopt;
    return PosConfig::fromRow(*row);
}

// Loads the whole row for one field. A missing row and a null column both come back as none, so a
// caller who must tell them apart needs queryConfig.
std::optional<std::string> PosConfigTable::querySalesTrendSelectors(int64_t userId) {
    const auto config = queryConfig(userId);
    return config ? config->salesTrendSelectors : std::nullopt;
}

std::optional<std::string> PosConfigTable::querySalesMetricsSelectors(int64_t userId) {
    const auto config = queryConfig(userId);
    return config ? config->salesMetricsSelectors : std::nullopt;
}

std::optional<std::string> PosConfigTable::querySalesProductField(int64_t userId) {
    const auto config = queryConfig(userId);
    return config ? config->salesProductField : std::nullopt;
}

std::optional<std::string> PosConfigTable::queryDateTag(int64_t userId) {
    const auto config = queryConfig(userId);
    return config ? config->dateTag : std::nullopt;
}

std::pair<std::optional<std::string>, std::optional<std::string>> PosConfigTable::queryStartEndDate(
    int64_t userId) {
    const auto config = queryConfig(userId);
    if (!config) return {};
    return {config->chartStartDate, config->chartEndDate};
}

void PosConfigTable::updateSalesTrendSelectors(int64_t userId, const std::optional<std::string>& value) {
    writeColumns(userId, DbRow{{"sales_trend_selectors", value}});
}

void PosConfigTable::updateSalesMetricsSelectors(int64_t userId, const std::optional<std::string>& value) {
    writeColumns(userId, DbRow{{"sales_metrics_selectors", value}});
}

void PosConfigTable::updateSalesProductField(int64_t userId, const std::optional<std::string>& value) {
    writeColumns(userId, DbRow{{"sales_product_field", value}});
}

// The tag and both dates go out in one statement, so a reader does not find a new tag beside old
// dates.
void PosConfigTable::updateDate(int64_t userId, const std::optional<std::string>& dateTag,
                                const std::optional<std::string>& chartStartDate,
                                const std::optional<std::string>& chartEndDate) {
    writeColumns(
        userId,
        DbRow{{"date_tag", dateTag}, {"chart_start_date", chartStartDate}, {"chart_end_Date", chartEndDate}});
}

// Leaves `date_tag` out, so the stored tag stays as it was when only the range changes.
void PosConfigTable::updateStartEndDate(int64_t userId, const std::optional<std::string>& chartStartDate,
                                        const std::optional<std::string>& chartEndDate) {
    writeColumns(userId, DbRow{{"chart_start_date", chartStartDate}, {"chart_end_Date", chartEndDate}});
}

}  // namespace data_module
