/*
 * Copies just the id out of a company record, from UTF-8 into a QString, and leaves a country to
 * its own conversion.
 */
#include "user_module/src/service/open_conversions.h"

#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"

namespace user_module {

service_module::OpenCompany toOpenCompany(const data_module::CompanyEntity& company) {
    return {.id = QString::fromStdString(company.id)};
}

service_module::OpenCountry toOpenCountry(const data_module::CountryEntity& country) {
    return country.toOpenCountry();
}

}  // namespace user_module
