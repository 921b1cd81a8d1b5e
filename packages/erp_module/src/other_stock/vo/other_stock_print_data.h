#pragma once

// The print data of an other stock-in or stock-out detail: the detail's written map (quantities
// kept as quantities, encode with erpJsonEncode only) whose "form" also carries the party data of
// PrintPdfHelper::withPartyData: the customer's map and the supplier's id and name, when chosen.

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/json/json_convert_content.h"

#include <optional>

namespace erp_module {

// A detail without its header prints without the two maps rather than failing.
core_module::Either<JsonConvertError, Json> otherStockPrintData(
    const std::optional<OtherStockOrderDetailEntity>& detail, const std::optional<CustomerEntity>& customer,
    const std::optional<SupplierRecordEntity>& supplier);

}  // namespace erp_module
