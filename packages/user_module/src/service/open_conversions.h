#pragma once

#include "service_module/src/user/open_user.h"

namespace data_module {
struct CompanyEntity;
struct CountryEntity;
}  // namespace data_module

namespace user_module {

// The user module's records as the plain values other modules receive; 0 and empty texts for
// what a record lacks.
service_module::OpenCompany toOpenCompany(const data_module::CompanyEntity& company);
service_module::OpenCountry toOpenCountry(const data_module::CountryEntity& country);

}  // namespace user_module
