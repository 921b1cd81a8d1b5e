#pragma once

// The ERP converter in use after start-up: the plain JsonConvert plus the quantity rule.

#include "erp_module/src/json/json_convert_content.h"

namespace erp_module {

class ErpModuleJsonConvert : public JsonConvert {
public:
    // True for QuantityElement itself (or a type named "QuantityElement"); an optional quantity
    // is not this case.
    template <class T>
    static constexpr bool isQuantityElementType() {
        if constexpr (std::is_same_v<T, QuantityElement>)
            return true;
        else if constexpr (EntityType<T>)
            return T::kName == std::string_view("QuantityElement");
        else
            return false;
    }

protected:
    // QuantityElement.from: a number or numeric text is that quantity, anything else 0 marked absent.
    std::optional<QuantityElement> convertQuantity(const Json& value) const override;
};

// Start-up's third step: a new ErpModuleJsonConvert over a newly filled registry becomes the
// module's global converter. Call it once, on the UI thread.
void initErpJsonConvert();

}  // namespace erp_module
