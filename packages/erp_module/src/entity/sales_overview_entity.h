#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One point of the ERP home's sales chart. The amount is absent when the server left it out:
// the chart takes such a point as 0 instead of failing on it.
struct SalesOverviewEntity {
    PAVU_ENTITY(SalesOverviewEntity);
    PAVU_FIELD(std::string, period) = preset<std::string>;  // the point's label, a date or date and time
    PAVU_FIELD(Opt<double>, orderAmt);
    PAVU_FIELD(int64_t, orderCnt) = preset<int64_t>;
};

// The sales overview of a date range: its total and its course, in server order. A new record
// shows a total of 0 and no points until the first answer arrives.
struct SalesOverviewDataEntity {
    PAVU_ENTITY(SalesOverviewDataEntity);
    PAVU_FIELD(double, orderAmt) = preset<double>;
    PAVU_FIELD(List<SalesOverviewEntity>, datas);
};

}  // namespace erp_module
