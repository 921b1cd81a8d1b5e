#include "data_module/src/login_cache/login_cache_store.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace data_module {

using core_module::Either;
using core_module::Left;
using core_module::Right;

LoginCacheStore::LoginCacheStore(std::shared_ptr<zq_storage_kit::KVStorageService> storage)
    : storage_(std::move(storage)) {}

QCoro::Task<Either<LoginCacheError, std::optional<LoginCacheEntity>>> LoginCacheStore::read() {
    std::optional<QString> text;
    try {
        text = co_await storage_->get<QString>(QString::fromLatin1(kKey));
    } catch (const std::logic_error& e) {
        // a value of another kind under the key: damaged, not absent
        co_return Left(LoginCacheError{e.what()});
    }
    if (!text || text->isEmpty()) co_return Right(std::optional<LoginCacheEntity>());
    const auto map = zq_json_kit::parseJsonText(text->toStdString());
    if (!map.is_object()) co_return Left(LoginCacheError{"login_cache is not a JSON object"});
    try {
        co_return Right(std::optional<LoginCacheEntity>(LoginCacheEntity::fromJson(map)));
    } catch (const std::exception& e) {
        co_return Left(LoginCacheError{e.what()});
    }
}

QCoro::Task<std::optional<LoginCacheError>> LoginCacheStore::write(LoginCacheEntity cache) {
    std::string text;
    try {
        if (cache.user.isSet()) {
            cache.user->access_token.reset();
            cache.user->token.reset();
        }
        text = cache.toJson().dump();
    } catch (const std::exception& e) {
        co_return LoginCacheError{e.what()};
    }
    if (!co_await storage_->setValue(QString::fromLatin1(kKey), QString::fromStdString(text)))
        co_return LoginCacheError{"login_cache could not be stored"};
    co_return std::nullopt;
}

QCoro::Task<Either<LoginCacheError, bool>> LoginCacheStore::update(Change change) {
    auto cached = co_await read();
    if (cached.isLeft()) co_return Left(cached.left());
    if (!cached.right()) co_return Right(false);
    LoginCacheEntity cache = std::move(*cached.right());
    change(cache);
    if (auto failed = co_await write(std::move(cache))) co_return Left(std::move(*failed));
    co_return Right(true);
}

QCoro::Task<bool> LoginCacheStore::remove() {
    co_return co_await storage_->remove(QString::fromLatin1(kKey));
}

}  // namespace data_module
