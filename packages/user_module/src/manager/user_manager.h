#pragma once

#include "data_module/src/entity/user_entity.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace user_module {

// The header names of the signed-in user, in the defaults of both HTTP clients.
inline constexpr const char* kAuthorizationHeader = "authorization";
inline constexpr const char* kIsSuperHeader = "is_super";

// The signed-in session of the UI context, one instance registered in DI. Changing it keeps the
// UI's ApiService and the sync worker's HTTP client in step.
class UserManager {
public:
    const std::optional<data_module::UserEntity>& user() const { return user_; }

    // Makes the user (none: nobody) effective for every request of both contexts: stores it,
    // sets or removes "authorization" and "is_super" in the UI's ApiService, then sends the same
    // headers and after their answer the user id to the sync worker. Completes once the sync worker
    // has answered both; its failures change nothing here. Sends no request to the server.
    QCoro::Task<> setUser(std::optional<data_module::UserEntity> user);

private:
    std::optional<data_module::UserEntity> user_;
};

}  // namespace user_module
