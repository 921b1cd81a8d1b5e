#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "user_module/src/domain/exceptions/app_exception.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace user_module {

// Local data of the user module that ships with the application.
class UserRepository {
public:
    // The resource holding every country: {"country": [ {id, name, countryCode, mobileCode, ...} ]}.
    static constexpr const char* kCountryAsset = ":/packages/core_module/jsons/country.json";

    explicit UserRepository(QString countryAsset = QString::fromLatin1(kCountryAsset));
    virtual ~UserRepository() = default;

    // The shipped countries in the asset's order. Throws when the asset is missing or malformed.
    virtual QCoro::Task<std::vector<data_module::CountryEntity>> loadCountries();

    using CompaniesResult =
        core_module::Either<AppException, std::optional<data_module::List<data_module::CompanyEntity>>>;
    using ApplicationsResult =
        core_module::Either<AppException, std::optional<data_module::List<data_module::ApplicationEntity>>>;

    // The companies the signed-in user may switch to: the server's list; a server refusal as it
    // came; without an answer the local companies of the current company's enterprise that the user
    // is linked to, each with the ban of its link. ApiService, UserManager and AbsSyncWorker from DI.
    virtual QCoro::Task<CompaniesResult> listUserCompanies();

    // The applications the user may open in the company: the server's; a server refusal as it
    // came; without an answer the list of the user's first local permission record there.
    virtual QCoro::Task<ApplicationsResult> listCompanyApplications(std::string companyId,
                                                                    int64_t enterpriseId);

private:
    QString countryAsset_;
};

}  // namespace user_module
