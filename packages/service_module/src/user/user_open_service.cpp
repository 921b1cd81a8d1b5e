/*
 * Turns stored or fetched JSON into what the user module answers to others: country records and
 * the salesman map. Country fields are read leniently, so one that is missing or of an unusable
 * type becomes 0 or an empty text and its record stays in the list. The default answers settle for
 * an empty result where a service or a value is absent.
 */
#include "service_module/src/user/user_open_service.h"

#include "core_base/src/di/di.h"
#include "service_module/src/user/pos_info_request.h"
#include "zq_storage_kit/src/file_storage_service.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace service_module {

namespace {
using Json = zq_storage_kit::Json;

// As the country entity reads its fields: a value that does not convert keeps the default.
qint64 integerOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return 0;
    if (it->is_number_integer()) return it->get<qint64>();
    // A fraction is cut toward zero, so 254.9 gives 254; infinities and NaN have no integer form
    // and fall through to 0.
    if (it->is_number_float() && std::isfinite(it->get<double>()))
        return static_cast<qint64>(it->get<double>());
    if (it->is_string()) {
        bool ok = false;
        const qint64 v = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        // The whole text has to be a number: "244" gives 244, while "24x" gives 0 and not 24.
        return ok ? v : 0;
    }
    return 0;
}

std::optional<nlohmann::ordered_json> salesmanOf(const nlohmann::ordered_json& info) {
    const auto salesman = info.is_object() ? info.find("salesman") : info.end();
    if (!info.is_object() || salesman == info.end() || !salesman->is_object()) return std::nullopt;
    return *salesman;
}

QString textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // Dumping gives the JSON spelling, so the number 254 becomes "254" and true becomes "true".
    if (it->is_number() || it->is_boolean()) return QString::fromStdString(it->dump());
    return {};
}
}  // namespace

QCoro::Task<std::vector<OpenCountry>> readOpenCountries(zq_storage_kit::FileStorageService& files) {
    co_return co_await files.getList<OpenCountry>(kCountryListKey, [](const Json& j) {
        return OpenCountry{integerOf(j, "id"), textOf(j, "name"), textOf(j, "countryCode"),
                           textOf(j, "mobileCode")};
    });
}

QCoro::Task<core_module::Either<QString, std::vector<OpenCompany>>> UserOpenService::userCompanies() {
    co_return core_module::Right(std::vector<OpenCompany>{});
}

// Three cases end in none and look alike to the caller: no ApiService registered, a failed
// request, and an answer without a salesman map.
QCoro::Task<std::optional<nlohmann::ordered_json>> UserOpenService::currentSalesman() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return std::nullopt;
    auto request = requestPosInfo<nlohmann::ordered_json>(*api, &salesmanOf);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return std::nullopt;
    co_return answer.right();
}

}  // namespace service_module
