#include "erp_module/src/entity/customer_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(CustomerEntity)

std::string CustomerEntity::fullAddress() const {
    std::string line;
    for (const auto* part : {&address, &regionName, &cityName, &provinceName, &countryName}) {
        if (!*part || (*part)->empty()) continue;  // a text of blanks is kept as it is
        if (!line.empty()) line += ',';
        line += **part;
    }
    return line;
}

}  // namespace erp_module
