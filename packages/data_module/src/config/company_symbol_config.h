#pragma once

namespace config_module {
struct SymbolConfig;
}

namespace data_module {

struct CompanyEntity;

// The currency configuration of a company, built when the company is taken: its currency id,
// symbol and code, its decimal places (2 when none), the separators of its number pattern
// ("fromat") and its date-time format.
config_module::SymbolConfig symbolConfigOf(const CompanyEntity& company);

}  // namespace data_module
