#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/login_cache_entity.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zq_storage_kit {
class KVStorageService;
}

namespace data_module {

// Why the login cache could not be read or stored.
struct LoginCacheError {
    std::string message;
    bool operator==(const LoginCacheError&) const = default;
};

// The record of the last completed sign-in under "login_cache" of the key-value store, as JSON
// text. The store must outlive the tasks it starts.
//   LoginCacheStore cache(DI::get<KVStorageService>());
//   auto failed = co_await cache.update(&setCompany);
//   if (failed.isLeft()) log(LoginCacheStore::kUpdateFailedLog);
class LoginCacheStore {
public:
    static constexpr const char* kKey = "login_cache";
    // What the back-office dashboard logs when its periodic update fails.
    static constexpr const char* kUpdateFailedLog = "update login_cache failed";

    using Change = std::function<void(LoginCacheEntity&)>;

    explicit LoginCacheStore(std::shared_ptr<zq_storage_kit::KVStorageService> storage);

    // None when nothing (or an empty text) is stored; an error when the stored text is not a JSON
    // object.
    QCoro::Task<core_module::Either<LoginCacheError, std::optional<LoginCacheEntity>>> read();

    // Stores the record; none when stored. A record without its user, enterprise, company or entry
    // path is refused with the error naming the field, and the stored text stays as it was. The
    // user's tokens are not stored: nothing reads them back from the cache.
    QCoro::Task<std::optional<LoginCacheError>> write(LoginCacheEntity cache);

    // Reads the cache, applies `change` and stores it again: true when stored, false (nothing
    // written) when there is no cache. A failure leaves the stored text as it was.
    QCoro::Task<core_module::Either<LoginCacheError, bool>> update(Change change);

    // False when the settings file could not be written.
    QCoro::Task<bool> remove();

private:
    std::shared_ptr<zq_storage_kit::KVStorageService> storage_;
};

}  // namespace data_module
