/*
 * Turns a `pos_config` row into a PosConfig: fromRow copies the text columns one to one, so a
 * caller sees the stored strings unparsed, and the user id and the row's timestamps are not
 * carried over.
 */
#include "data_module/src/db/table/app/pos_config.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "zq_database_kit/src/database/db_value.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PosConfig)

PosConfig PosConfig::fromRow(const zq_database_kit::DbRow& row) {
    PosConfig config;
    config.salesTrendSelectors = row.value("sales_trend_selectors").toText();
    config.salesMetricsSelectors = row.value("sales_metrics_selectors").toText();
    config.salesProductField = row.value("sales_product_field").toText();
    config.dateTag = row.value("date_tag").toText();
    config.chartStartDate = row.value("chart_start_date").toText();
    config.chartEndDate = row.value("chart_end_Date").toText();
    return config;
}

}  // namespace data_module
