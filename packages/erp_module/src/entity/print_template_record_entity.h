#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace erp_module {

// The kinds of document ("module") whose print configurations the PDF documents ask for: sales
// orders, deliveries, sales invoices, payment receipts, stock transfers, other stock-in and
// stock-out documents.
inline constexpr std::array<std::string_view, 7> kPrintTemplateModules = {
    "sale_order",      "sale_outbound_order", "sale_order_invoice",  "receipt_order",
    "transfers_order", "other_inbound_order", "other_outbound_order"};

// One print configuration as the server stores it ("/base/printConfig/getConfigByTypeWeb").
struct PrintTemplateRecordEntity {
    PAVU_ENTITY(PrintTemplateRecordEntity);
    PAVU_FIELD(Opt<std::string>, id);
    PAVU_FIELD(Opt<std::string>, module);         // kind of document
    PAVU_FIELD(Opt<std::string>, templateValue);  // the template as JSON text, kept as it came
    PAVU_FIELD(Opt<int64_t>, type);
    PAVU_FIELD(Opt<bool>, isDefault);
};

}  // namespace erp_module
