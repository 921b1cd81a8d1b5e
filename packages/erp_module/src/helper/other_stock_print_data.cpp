#include "erp_module/src/helper/other_stock_print_data.h"

#include "erp_module/src/helper/document_print_data.h"

#include <nlohmann/json.hpp>

namespace erp_module {

core_module::Either<JsonConvertError, Json> otherStockPrintData(
    const std::optional<OtherStockOrderDetailEntity>& detail, const std::optional<CustomerEntity>& customer,
    const std::optional<SupplierRecordEntity>& supplier) {
    auto data = documentPrintData(detail);
    if (data.isLeft()) return data;
    Json map = std::move(data.right());
    if (auto form = map.find("form"); form != map.end() && form->is_object()) {
        (*form)["customerData"] = customer ? customer->toJson() : Json();
        (*form)["supplierData"] = supplier ? supplier->toJson() : Json();
    }
    return core_module::Right<Json>{std::move(map)};
}

}  // namespace erp_module
