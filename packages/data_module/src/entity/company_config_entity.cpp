/*
 * Expands the entity definition macro for CompanyConfigEntity; the defaults stand in the header.
 */
#include "data_module/src/entity/company_config_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(CompanyConfigEntity)

}  // namespace data_module
