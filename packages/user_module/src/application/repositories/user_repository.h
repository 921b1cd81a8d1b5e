#pragma once

#include "data_module/src/entity/country_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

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

private:
    QString countryAsset_;
};

}  // namespace user_module
