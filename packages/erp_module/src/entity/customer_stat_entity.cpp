/*
 * Defines the customer statistics records and scales ranking amounts into bar lengths.
 */
#include "erp_module/src/entity/customer_stat_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(CustomerVisitStatEntity)
PAVU_DEFINE_ERP_ENTITY(CustomerSalesStatEntity)
PAVU_DEFINE_ERP_ENTITY(CustomerSaleRankEntity)

std::vector<double> customerSaleRankBars(const std::vector<CustomerSaleRankEntity>& rows) {
    std::vector<double> bars(rows.size(), 0.0);
    if (rows.empty()) return bars;
    const double top = rows.front().orderAmt.value_or(0.0);
    if (top == 0.0) return bars;
    // Amounts 200, 50 and absent give 1, 0.25 and 0; rows are not sorted here, so a later, larger
    // amount exceeds 1.
    for (std::size_t i = 0; i < rows.size(); ++i) bars[i] = rows[i].orderAmt.value_or(0.0) / top;
    return bars;
}

}  // namespace erp_module
