#pragma once

#include "data_module/src/entity/user_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>

namespace zq_storage_kit {
class FileStorageService;
}

namespace user_module {

// The bearer tokens of the users who signed in on this device. The local user row keeps the user
// without them; they live in the encrypted file store, one entry per user id, and go together with
// the row (whoever deletes the row removes the entry).
//   UserTokenStore tokens(DI::get<FileStorageService>());
//   co_await tokens.save(user);              // after an online sign-in
//   user = co_await tokens.restore(user);    // after an offline sign-in found the row
//   co_await tokens.remove(userId);          // with the user row
class UserTokenStore {
public:
    explicit UserTokenStore(std::shared_ptr<zq_storage_kit::FileStorageService> files);

    // "user_token_" followed by the user id in decimal.
    static QString keyFor(int64_t userId);
    // The user without "access_token" and "token", as the local row keeps it.
    static data_module::UserEntity withoutTokens(data_module::UserEntity user);

    // Keeps the user's two tokens; false when the user has no id or the write failed.
    QCoro::Task<bool> save(data_module::UserEntity user);
    // The user with the tokens stored for its id put back; unchanged without an entry.
    QCoro::Task<data_module::UserEntity> restore(data_module::UserEntity user);
    // True when no entry is left.
    QCoro::Task<bool> remove(int64_t userId);

private:
    std::shared_ptr<zq_storage_kit::FileStorageService> files_;
};

}  // namespace user_module
