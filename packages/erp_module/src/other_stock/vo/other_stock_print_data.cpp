/*
 * Writes the detail to JSON first and then adds the party data to the result.
 */
#include "erp_module/src/other_stock/vo/other_stock_print_data.h"

#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/pdf/print_pdf_helper.h"

#include <nlohmann/json.hpp>

namespace erp_module {

core_module::Either<JsonConvertError, Json> otherStockPrintData(
    const std::optional<OtherStockOrderDetailEntity>& detail, const std::optional<CustomerEntity>& customer,
    const std::optional<SupplierRecordEntity>& supplier) {
    auto data = documentPrintData(detail);
    // A failed conversion is returned unchanged, so the party data is added to a successfully
    // written map and nothing else.
    if (data.isLeft()) return data;
    return core_module::Right<Json>{
        PrintPdfHelper::withPartyData(std::move(data.right()), customer, supplier)};
}

}  // namespace erp_module
