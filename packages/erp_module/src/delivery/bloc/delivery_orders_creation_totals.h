#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"

#include <string>
#include <vector>

namespace erp_module {

struct DeliveryOrderCreationState;
class SalesDocumentRunningTotals;

// The delivery editor's figures kept beside its state.
struct DeliveryOrderFigures {
    std::string subTotalAmount = "0";
    std::string totalTax = "0";
    std::string totalAmount = "0";
    std::string adjustment = "0";  // as last accepted
    bool showTax = true;
    bool showAdjustment = true;

    bool operator==(const DeliveryOrderFigures&) const = default;
};

struct DeliveryOrderTotals {
    DeliveryOrderFigures figures;
    std::string expenseAmount = "0";  // the costs in the document currency
    std::vector<SalesOrdersStaticObject> rows;
};

// The figures, the expense amount and the totals rows of a delivery order. Fails as its tax rows do.
data_module::PricingResult<DeliveryOrderTotals> deliveryOrderTotals(const DeliveryOrderCreationState& state,
                                                                    const DeliveryOrderFigures& figures);
// The same, the lines' shares kept in `running` from one call to the next.
data_module::PricingResult<DeliveryOrderTotals> deliveryOrderTotals(const DeliveryOrderCreationState& state,
                                                                    const DeliveryOrderFigures& figures,
                                                                    SalesDocumentRunningTotals& running);

// The subtotal when prices include tax, else subtotal plus tax.
std::string deliveryOrderTotalBeforeAdjustment(bool goodPriceInTax, const DeliveryOrderFigures& figures);
// The subtotal less the tax when prices include it, else the subtotal.
std::string deliveryOrderAmountExcludingTax(bool goodPriceInTax, const DeliveryOrderFigures& figures);

// The costs converted to the document currency at the document rate, summed at 9 places.
std::string deliveryOrderExpenseAmount(const DeliveryOrderCreationState& state);

}  // namespace erp_module
