#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "user_module/src/application/model/login_po.h"
#include "user_module/src/domain/exceptions/api_error_exception.h"
#include "user_module/src/domain/exceptions/app_exception.h"
#include "user_module/src/domain/exceptions/auth_exception.h"
#include "user_module/src/helper/apple_sign/apple_sign_in_credential.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace user_module {

// Between the sign-in screens and the two sources of truth about a user: the server and the local
// user database of the sync worker. Holds nothing; takes ApiService, AbsSyncWorker,
// KVStorageService, FileStorageService and UserManager from DI at each call.
//
// Failed requests are values (AuthException, AppException). A failure of the sync worker while
// writing or reading the local copy is not a sign-in answer: the task throws SyncWorkerFailure.
class AuthUseCase {
public:
    using LoginResult = core_module::Either<AuthException, std::optional<data_module::UserEntity>>;
    using UserResult = core_module::Either<AppException, std::optional<data_module::UserEntity>>;
    using MenuResult = core_module::Either<AppException, std::optional<nlohmann::ordered_json>>;
    using EnterprisesResult =
        core_module::Either<AppException, data_module::List<data_module::EnterpriseEntity>>;
    using UserInfoResult =
        core_module::Either<zq_http_kit::APIError, std::optional<data_module::UserInfoEntity>>;
    using AppleCredentialResult = core_module::Either<AppleSignInFailure, AppleSignInCredential>;

    // Key-value and file-store keys of the remembered logins.
    static constexpr const char* kLoginMethodKey = "login_method";
    static constexpr const char* kLoginTypeKey = "login_type";
    static constexpr const char* kLoginDaoKey = "login_dao";  // followed by 1 (e-mail) or 2 (phone)

    // Server first; when it cannot be reached, the row an earlier online sign-in left here.
    QCoro::Task<LoginResult> login(LoginMethod method, std::string loginName, std::string password,
                                   std::optional<data_module::CountryEntity> country = std::nullopt) const;

    // The token goes as "authorization" exactly as given, for this request only. Nothing is stored.
    QCoro::Task<UserResult> tokenLogin(std::string token) const;

    // Whether the user may use the company's applications; the answer is not interpreted.
    QCoro::Task<MenuResult> checkCompanyMenu(std::string companyId, int64_t enterpriseId) const;

    // The remembered login of the method under "login_dao"N and N under "login_method".
    QCoro::Task<> saveLoginPo(std::optional<data_module::CountryEntity> country, LoginMethod method,
                              std::string loginName) const;
    // None when absent, damaged or mistyped.
    QCoro::Task<std::optional<LoginPo>> loadLoginPo(LoginMethod method) const;
    QCoro::Task<> saveLoginType(LoginType type) const;
    // The type stored by the last sign-in; unknown when absent or no type's number.
    QCoro::Task<LoginType> loadLoginType() const;

    // The signed-in user's information for the company (loadSessionUserInfo): the server's, else the
    // local copy; a refusal of the server is answered as it came.
    QCoro::Task<UserInfoResult> loadUserInfo(std::string companyId, int64_t enterpriseId) const;

    // Reports this device to the server; completes when the request ended, whatever its outcome.
    QCoro::Task<> reportPosDevice() const;

    // The user's enterprise tree: the server's, mirrored into the local tables; on a transport
    // failure rebuilt from them. A server refusal leaves the local copy untouched.
    QCoro::Task<EnterprisesResult> loadEnterprises() const;

    // An Apple credential from the browser: a new desktop client (port 56789, 300 seconds, the
    // system browser) entered through the process-wide request slot.
    QCoro::Task<AppleCredentialResult> requestAppleCredential(std::string nonce,
                                                              std::vector<AppleIdAuthorizationScopes> scopes,
                                                              WebAuthenticationOptions options) const;
};

// The sync worker failed a read or a write of the local copy.
class SyncWorkerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace user_module
