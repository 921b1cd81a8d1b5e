/*
 * Holds one enterprise as a JSON record whose fields are all optional, so a value that was not
 * read stays distinct from 0, an empty text or an empty list.
 */
#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/company_entity.h"

namespace data_module {

// An enterprise with its companies.
struct EnterpriseEntity {
    PAVU_ENTITY(EnterpriseEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, enterpriseName);
    PAVU_FIELD(Opt<std::string>, enterpriseLogoImage);
    PAVU_FIELD(Opt<int64_t>, isBan);
    PAVU_FIELD(Opt<List<CompanyEntity>>, companyList);
    PAVU_FIELD(Opt<std::string>, validEnd);
    PAVU_FIELD(Opt<std::string>, validStart);
};

}  // namespace data_module
