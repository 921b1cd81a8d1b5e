#pragma once

#include "data_module/generated/json/json_field.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {

// One user's sales-chart settings: each selector setting is the names of its choices joined by ",".
struct PosConfig {
    PAVU_ENTITY(PosConfig);
    PAVU_FIELD(Opt<std::string>, salesTrendSelectors);
    PAVU_FIELD(Opt<std::string>, salesMetricsSelectors);
    PAVU_FIELD(Opt<std::string>, salesProductField);
    PAVU_FIELD(Opt<std::string>, dateTag);
    PAVU_FIELD(Opt<std::string>, chartStartDate);
    PAVU_FIELD(Opt<std::string>, chartEndDate);

    // Each field from its column's text, none for null (the end date's column is "chart_end_Date").
    static PosConfig fromRow(const zq_database_kit::DbRow& row);
};

}  // namespace data_module
