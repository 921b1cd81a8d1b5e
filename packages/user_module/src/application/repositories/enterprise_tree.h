#pragma once

#include "data_module/src/entity/enterprise_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct UserCompanyVO;
}

namespace user_module {

// Why the local copy offers nothing to enter.
enum class EnterpriseTreeRefusal { noEnterprises, allEnterprisesBanned, noCompanies, allCompaniesBanned };

// The local reads of an offline enterprise load, in the order they are made.
struct EnterpriseTreeRows {
    std::vector<data_module::EnterpriseEntity> enterprises;
    std::vector<data_module::CompanyEntity> companies;  // of those enterprises
    std::vector<data_module::UserCompanyVO> links;      // the user's companies with the user's ban flag
    std::vector<data_module::StoreEntity> stores;       // of the linked companies
    std::vector<int64_t> storeIds;                      // the stores the user may use
};

// The user's companies in the order read, each with the ban flag of its first link.
std::vector<data_module::CompanyEntity> linkedCompanies(std::vector<data_module::CompanyEntity> companies,
                                                        const std::vector<data_module::UserCompanyVO>& links);

// Puts each permitted store under its company and each company under its enterprise, keeping the
// read order. Stores are grouped by company once, not searched per company.
std::vector<data_module::EnterpriseEntity> assembleEnterpriseTree(
    std::vector<data_module::EnterpriseEntity> enterprises, std::vector<data_module::CompanyEntity> linked,
    std::vector<data_module::StoreEntity> stores, const std::vector<int64_t>& storeIds);

// The refusal of the enterprises alone, checked before the companies are read; none when they pass.
std::optional<EnterpriseTreeRefusal> refuseEnterprises(
    const std::vector<data_module::EnterpriseEntity>& enterprises);
// The refusal of the linked companies, checked before the stores are read.
std::optional<EnterpriseTreeRefusal> refuseCompanies(const std::vector<data_module::CompanyEntity>& linked);

// The text the user is shown for a refusal, in the current language.
std::string enterpriseTreeRefusalText(EnterpriseTreeRefusal refusal);

// Company ids are text; the sync messages take them as numbers (0 when not a number).
int64_t companyIdNumber(const std::string& id);

}  // namespace user_module
