#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

// The ERP home's visit card: customers not visited within 7, 15 and 30 days, and never.
struct CustomerVisitStatEntity {
    PAVU_ENTITY(CustomerVisitStatEntity);
    PAVU_FIELD(int64_t, unVisit1CusCnt) = preset<int64_t>;   // "Visit in 7 Days"
    PAVU_FIELD(int64_t, unVisit8CusCnt) = preset<int64_t>;   // "Visit in 15 Days"
    PAVU_FIELD(int64_t, unVisit15CusCnt) = preset<int64_t>;  // "Visit in 30 Days"
    PAVU_FIELD(int64_t, unVisitCusCnt) = preset<int64_t>;    // "Never Visited"
};

// The ERP home's order card: customers without an order within 7, 15 and 30 days, and never.
struct CustomerSalesStatEntity {
    PAVU_ENTITY(CustomerSalesStatEntity);
    PAVU_FIELD(int64_t, unOrder1CusCnt) = preset<int64_t>;   // "Order in 7 Days"
    PAVU_FIELD(int64_t, unOrder8CusCnt) = preset<int64_t>;   // "Order in 15 Days"
    PAVU_FIELD(int64_t, unOrder15CusCnt) = preset<int64_t>;  // "Order in 30 Days"
    PAVU_FIELD(int64_t, unOrderCusCnt) = preset<int64_t>;    // "Never Ordered"
};

// One row of the customer sales ranking. The amount is absent when the server left it out; the
// ranking counts such a row as 0 instead of failing on it.
struct CustomerSaleRankEntity {
    PAVU_ENTITY(CustomerSaleRankEntity);
    PAVU_FIELD(std::string, name) = preset<std::string>;
    PAVU_FIELD(Opt<double>, orderAmt);
    PAVU_FIELD(int64_t, orderCnt) = preset<int64_t>;
};

// The bar lengths of the ranking, one per row in row order: the row's amount over the first
// row's amount, 0 for every row when that is 0. An absent amount counts as 0.
std::vector<double> customerSaleRankBars(const std::vector<CustomerSaleRankEntity>& rows);

}  // namespace erp_module
