#pragma once

#include <string>

namespace erp_module {

// A payment type of the tax authority, reported with an invoice.
struct EtimsPaymentEntity {
    std::string code;
    std::string codeName;
    std::string codeDescription;
    std::string taxRate;

    bool operator==(const EtimsPaymentEntity&) const = default;
};

}  // namespace erp_module
