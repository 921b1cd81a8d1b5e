/*
 * Defines the JSON conversion of a company with its stores.
 */
#include "data_module/src/entity/organization_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrganizationEntity)

}  // namespace data_module
