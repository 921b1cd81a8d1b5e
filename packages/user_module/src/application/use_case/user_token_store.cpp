/*
 * Moves a user's two tokens between the user entity and a JSON record in the file store, keyed by
 * user id. A save writes both fields, and a restore reads them back into a user whose row was kept
 * without them. Without a file store, saving and removing answer false and restoring returns the
 * user as given.
 */
#include "user_module/src/application/use_case/user_token_store.h"

#include "zq_storage_kit/src/file_storage_service.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace user_module {

namespace {

using UserTokenJson = nlohmann::ordered_json;

struct StoredUserTokens {
    std::optional<std::string> accessToken;
    std::optional<std::string> token;
};

// A missing key, a null and a value that is not text all give no token.
std::optional<std::string> userTokenText(const UserTokenJson& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

StoredUserTokens readStoredUserTokens(const UserTokenJson& json) {
    if (!json.is_object()) throw std::invalid_argument("no token record");
    return {userTokenText(json, "access_token"), userTokenText(json, "token")};
}

}  // namespace

UserTokenStore::UserTokenStore(std::shared_ptr<zq_storage_kit::FileStorageService> files)
    : files_(std::move(files)) {}

QString UserTokenStore::keyFor(int64_t userId) {
    return QStringLiteral("user_token_") + QString::number(userId);
}

// Works on its own copy, so the caller's user keeps its tokens.
data_module::UserEntity UserTokenStore::withoutTokens(data_module::UserEntity user) {
    user.access_token.reset();
    user.token.reset();
    return user;
}

QCoro::Task<bool> UserTokenStore::save(data_module::UserEntity user) {
    if (!files_ || !user.userId) co_return false;
    UserTokenJson record = UserTokenJson::object();
    // An absent token is written as null, so the new record holds both keys and userTokenText
    // reads the null back as no token.
    record["access_token"] = user.access_token ? UserTokenJson(*user.access_token) : UserTokenJson(nullptr);
    record["token"] = user.token ? UserTokenJson(*user.token) : UserTokenJson(nullptr);
    co_return co_await files_->save(keyFor(*user.userId), std::move(record));
}

QCoro::Task<data_module::UserEntity> UserTokenStore::restore(data_module::UserEntity user) {
    if (!files_ || !user.userId) co_return user;
    auto stored = co_await files_->readObject<StoredUserTokens>(
        keyFor(*user.userId), std::function<StoredUserTokens(const UserTokenJson&)>(&readStoredUserTokens));
    if (!stored) co_return user;
    // Both fields are overwritten, so a null in the record also clears a token the user came with.
    user.access_token = stored->accessToken;
    user.token = stored->token;
    co_return user;
}

QCoro::Task<bool> UserTokenStore::remove(int64_t userId) {
    if (!files_) co_return false;
    co_return co_await files_->remove(keyFor(userId));
}

}  // namespace user_module
