#pragma once

#include <cstdint>
#include <optional>

namespace data_module {
struct CompanyEntity;
}

namespace erp_module {

// Where ERP documents learn about the signed-in company: the module that signs users in registers
// one in DI. Without one, there is no company.
class CurrentCompanySource {
public:
    virtual ~CurrentCompanySource() = default;
    // The chosen company, none when nobody is signed in or no company is chosen.
    virtual std::optional<data_module::CompanyEntity> currentCompany() const = 0;
};

// The multi-currency flag of the signed-in company: 1 means multi-currency; 0 without a company
// or flag.
int64_t currentCompanyMultiCurrency();

}  // namespace erp_module
