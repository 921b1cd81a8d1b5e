/*
 * Expands the entity definition macro for TaxTypeEntity, in one translation unit.
 */
#include "data_module/src/entity/tax_type_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(TaxTypeEntity)

}  // namespace data_module
