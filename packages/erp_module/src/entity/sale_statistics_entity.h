#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The totals of the sales order list under its current filter.
struct SaleOrderStatisticsEntity {
    PAVU_ENTITY(SaleOrderStatisticsEntity);
    PAVU_FIELD(Opt<int64_t>, totalCount);
    PAVU_FIELD(Opt<double>, totalAmount);
    PAVU_FIELD(Opt<double>, totalDiscountAmount);
    PAVU_FIELD(Opt<double>, totalActualAmount);
    PAVU_FIELD(Opt<double>, localTotalActualAmount);  // in the company's own currency
    PAVU_FIELD(Opt<double>, totalCostAmount);
};

// The sales and invoice figures of customers, as the texts that came (a number becomes its text).
// Every figure holds a text, so a customer detail never fails on a figure left out.
struct SaleInvoiceStatEntity {
    PAVU_ENTITY(SaleInvoiceStatEntity);
    PAVU_FIELD(std::string, orderAmt) = preset<std::string>;  // shown as "Sales Amount"
    PAVU_FIELD(std::string, orderCnt) = preset<std::string>;
    PAVU_FIELD(std::string, invoiceReceivableAmt) = preset<std::string>;
};

}  // namespace erp_module
