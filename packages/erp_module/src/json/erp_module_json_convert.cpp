#include "erp_module/src/json/erp_module_json_convert.h"

#include <memory>

namespace erp_module {

std::optional<QuantityElement> ErpModuleJsonConvert::convertQuantity(const Json& value) const {
    return QuantityElement::from(value);
}

void initErpJsonConvert() {
    detail::installJsonConvert(std::make_unique<ErpModuleJsonConvert>());
}

}  // namespace erp_module
