/*
 * Filters, checks and nests enterprise, company and store rows into one tree. linkedCompanies
 * narrows the companies to the user's own, the two refuse functions tell whether anything is left
 * to enter, and assembleEnterpriseTree nests the rows it is given. These functions share no state
 * and read no rows themselves, so the caller supplies the rows and keeps the order of calls.
 */
#include "user_module/src/application/repositories/enterprise_tree.h"

#include "data_module/src/db/table/app/user_company_table.h"
#include "user_module/generated/l10n/user_texts.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

namespace user_module {

using data_module::CompanyEntity;
using data_module::EnterpriseEntity;
using data_module::StoreEntity;
using data_module::UserCompanyVO;

std::vector<CompanyEntity> linkedCompanies(std::vector<CompanyEntity> companies,
                                           const std::vector<UserCompanyVO>& links) {
    std::unordered_map<std::string, int64_t> banOf;
    for (const auto& link : links) banOf.emplace(link.companyId, link.isBan);  // the first link wins
    std::vector<CompanyEntity> kept;
    kept.reserve(companies.size());
    for (auto& company : companies) {
        const auto ban = banOf.find(company.id);
        // A company without a link does not belong to the user and is left out.
        if (ban == banOf.end()) continue;
        company.isBan = ban->second;  // the user's ban for the company overrides the company's own
        kept.push_back(std::move(company));
    }
    return kept;
}

// Works from the leaves up: stores are grouped by company id, companies by enterprise id, then
// each enterprise picks up its group. With stores 7 and 8 of company A and storeIds {7}, A ends up
// with store 7 alone. A company whose enterprise is not in the list is dropped.
std::vector<EnterpriseEntity> assembleEnterpriseTree(std::vector<EnterpriseEntity> enterprises,
                                                     std::vector<CompanyEntity> linked,
                                                     std::vector<StoreEntity> stores,
                                                     const std::vector<int64_t>& storeIds) {
    const std::unordered_set<int64_t> permitted(storeIds.begin(), storeIds.end());
    std::unordered_map<std::string, data_module::List<StoreEntity>> storesOf;
    for (auto& store : stores) {
        // The first two tests also guard the dereferences of id and companyId here and below.
        if (!store.id || !store.companyId || !permitted.contains(*store.id)) continue;
        storesOf[*store.companyId].push_back(std::move(store));
    }
    std::unordered_map<int64_t, data_module::List<CompanyEntity>> companiesOf;
    for (auto& company : linked) {
        auto found = storesOf.find(company.id);
        // Set before the company is moved into its group; a company without permitted stores gets
        // an empty list, replacing whatever it carried.
        company.stores = found == storesOf.end() ? data_module::List<StoreEntity>{} : found->second;
        companiesOf[company.enterpriseId].push_back(std::move(company));
    }
    for (auto& enterprise : enterprises) {
        // An enterprise without an id matches no group and gets an empty list, but stays in the
        // result.
        auto found = enterprise.id ? companiesOf.find(*enterprise.id) : companiesOf.end();
        enterprise.companyList =
            found == companiesOf.end() ? data_module::List<CompanyEntity>{} : found->second;
    }
    return enterprises;
}

std::optional<EnterpriseTreeRefusal> refuseEnterprises(const std::vector<EnterpriseEntity>& enterprises) {
    // all_of is true for an empty list, so without this test a user with no enterprises would be
    // told that all are banned.
    if (enterprises.empty()) return EnterpriseTreeRefusal::noEnterprises;
    // One enterprise with a flag other than 1, or with no flag, is enough to pass: flags 1, 1 and
    // none are not refused.
    const bool allBanned = std::all_of(enterprises.begin(), enterprises.end(),
                                       [](const EnterpriseEntity& e) { return e.isBan.value_or(0) == 1; });
    if (allBanned) return EnterpriseTreeRefusal::allEnterprisesBanned;
    return std::nullopt;
}

std::optional<EnterpriseTreeRefusal> refuseCompanies(const std::vector<CompanyEntity>& linked) {
    if (linked.empty()) return EnterpriseTreeRefusal::noCompanies;
    const bool allBanned =
        std::all_of(linked.begin(), linked.end(), [](const CompanyEntity& c) { return c.isBan == 1; });
    if (allBanned) return EnterpriseTreeRefusal::allCompaniesBanned;
    return std::nullopt;
}

std::string enterpriseTreeRefusalText(EnterpriseTreeRefusal refusal) {
    const user_module::UserTexts s;
    switch (refusal) {
        case EnterpriseTreeRefusal::noEnterprises:
            return s.tip_account_no_enterprises().toStdString();
        case EnterpriseTreeRefusal::noCompanies:
            return s.tip_account_no_companies().toStdString();
        case EnterpriseTreeRefusal::allEnterprisesBanned:
        case EnterpriseTreeRefusal::allCompaniesBanned:
            return s.tip_account_disabled().toStdString();
    }
    return s.tip_account_disabled().toStdString();
}

// The whole text must parse without error: "42" gives 42, while "42a", an empty text and a number
// too large for int64_t give 0.
int64_t companyIdNumber(const std::string& id) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    return error == std::errc() && end == id.data() + id.size() ? number : 0;
}

}  // namespace user_module
