#pragma once

// The companies and stores the company and store choosers are tested with.

#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/store_entity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace user_module::testing {

// "Company <id>" of enterprise 12 and currency 404; its stores only when some are given.
inline data_module::CompanyEntity testCompany(const std::string& id, int64_t isBan = 0,
                                              std::vector<data_module::StoreEntity> stores = {}) {
    data_module::CompanyEntity c;
    c.id = id;
    c.companyId = std::stoll(id);
    c.companyName = "Company " + id;
    c.enterpriseId = 12;
    c.currencyId = 404;
    c.isBan = isBan;
    if (!stores.empty()) c.stores = data_module::List<data_module::StoreEntity>(stores.begin(), stores.end());
    return c;
}

// "Store <id>" of the company.
inline data_module::StoreEntity testStore(int64_t id, const std::string& companyId) {
    data_module::StoreEntity s;
    s.id = id;
    s.companyId = companyId;
    s.storeName = "Store " + std::to_string(id);
    return s;
}

}  // namespace user_module::testing
