/*
 * Declares a JSON record of two optional parts, so an absent store list can be told from an empty
 * one.
 */
#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/store_entity.h"

namespace data_module {

// A company with its stores.
struct OrganizationEntity {
    PAVU_ENTITY(OrganizationEntity);
    PAVU_FIELD(Opt<CompanyEntity>, company);
    PAVU_FIELD(Opt<List<StoreEntity>>, stores);
};

}  // namespace data_module
