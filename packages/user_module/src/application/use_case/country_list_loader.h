#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/country_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace user_module {

class UserRepository;

// The encrypted file-store key of the countries the server last sent.
inline constexpr const char* kCountryListKey = "country_list";

// The stored countries when there are any, else the shipped list; never the left side.
//   auto countries = (co_await loadCountryList(repository)).right().value_or({});
QCoro::Task<
    core_module::Either<zq_http_kit::APIError, std::optional<std::vector<data_module::CountryEntity>>>>
loadCountryList(std::shared_ptr<UserRepository> repository);

// Stores the server's countries under "country_list"; false when the write failed.
QCoro::Task<bool> saveCountryList(std::vector<data_module::CountryEntity> countries);

// The caching step of the sign-in page: stores the list, logs a failed write and goes on.
QCoro::Task<> cacheCountryList(std::vector<data_module::CountryEntity> countries);

}  // namespace user_module
