/*
 * Reads the shipped country list from a JSON asset; the file is opened and parsed anew on every
 * call, as nothing is cached.
 */
#include "user_module/src/application/repositories/user_repository.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace user_module {

UserRepository::UserRepository(QString countryAsset) : countryAsset_(std::move(countryAsset)) {}

QCoro::Task<std::vector<data_module::CountryEntity>> UserRepository::loadCountries() {
    QFile file(countryAsset_);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + countryAsset_.toStdString());
    const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString());
    // at() throws when the key is missing or the root is no object, so such an asset ends in an
    // exception, not an empty list.
    const auto& list = json.at("country");
    if (!list.is_array()) throw std::runtime_error("\"country\" is not a list");
    std::vector<data_module::CountryEntity> countries;
    countries.reserve(list.size());
    for (const auto& item : list) countries.push_back(data_module::CountryEntity::fromJson(item));
    co_return countries;
}

}  // namespace user_module
