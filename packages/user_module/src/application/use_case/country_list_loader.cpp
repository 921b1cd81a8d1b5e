/*
 * Keeps the country list available to the sign-in by preferring the stored copy and falling back
 * to the list the repository ships. Loading and saving share one file-store key and the JSON form
 * of CountryEntity. Both work without a registered file store: loading then uses the shipped list,
 * and saving reports false.
 */
#include "user_module/src/application/use_case/country_list_loader.h"

#include "core_base/src/di/di.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/file_storage_service.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace user_module {

namespace {

data_module::CountryEntity countryLoaderRead(const nlohmann::ordered_json& json) {
    // fromJson of a non-object would give an empty country: such a list is damaged
    if (!json.is_object()) throw std::invalid_argument("a country is not an object");
    return data_module::CountryEntity::fromJson(json);
}

}  // namespace

QCoro::Task<
    core_module::Either<zq_http_kit::APIError, std::optional<std::vector<data_module::CountryEntity>>>>
loadCountryList(std::shared_ptr<UserRepository> repository) {
    using Result =
        core_module::Either<zq_http_kit::APIError, std::optional<std::vector<data_module::CountryEntity>>>;
    std::vector<data_module::CountryEntity> countries;
    if (const auto files = core_module::DI::tryGet<zq_storage_kit::FileStorageService>()) {
        auto readTask = files->getList<data_module::CountryEntity>(
            QString::fromLatin1(kCountryListKey),
            std::function<data_module::CountryEntity(const nlohmann::ordered_json&)>(&countryLoaderRead));
        countries = co_await std::move(readTask);
    }
    // An empty stored list counts as none, and so does a missing file store, because countries is
    // still empty in both cases.
    if (countries.empty()) {
        auto shippedTask = repository->loadCountries();
        countries = co_await std::move(shippedTask);
    }
    // The optional is filled even when the shipped list is empty, so callers see an empty list and
    // not a missing one.
    co_return Result(core_module::Right(std::optional(std::move(countries))));
}

QCoro::Task<bool> saveCountryList(std::vector<data_module::CountryEntity> countries) {
    const auto files = core_module::DI::tryGet<zq_storage_kit::FileStorageService>();
    // A missing file store is reported like a failed write, which makes cacheCountryList log it.
    if (!files) co_return false;
    std::vector<nlohmann::ordered_json> items;
    items.reserve(countries.size());
    for (const auto& country : countries) items.push_back(country.toJson());
    auto saveTask = files->saveList(QString::fromLatin1(kCountryListKey), std::move(items));
    co_return co_await std::move(saveTask);
}

QCoro::Task<> cacheCountryList(std::vector<data_module::CountryEntity> countries) {
    auto saveTask = saveCountryList(std::move(countries));
    const bool saved = co_await std::move(saveTask);
    // The result goes no further than the log, so a failed write does not hold up the caller.
    if (saved) co_return;
    const QString line = QStringLiteral("country_list cache write failed");
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->warn(line);
    else
        qDebug().noquote() << line;
}

}  // namespace user_module
