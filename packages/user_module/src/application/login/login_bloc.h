#pragma once

#include "user_module/src/application/login/login_event.h"
#include "user_module/src/application/model/field_copy_bloc.h"
#include "user_module/src/application/use_case/auth_use_case.h"

#include <memory>

namespace zq_http_kit {
struct APIError;
}

namespace user_module {

class LoginTabController;

// What the quick-login handler logs: the local row holds no credential the server would accept.
inline constexpr const char* kQuickLoginUnavailableLog = "quick login is not available on this build";

inline constexpr const char* kPosDashboardPath = "/posDashboard";
inline constexpr const char* kErpPath = "/erp";
// The application whose choice ends the steps on the ERP side.
inline constexpr int64_t kErpSystemType = 32;
class UserManager;
class UserRepository;

// The sign-in page's state holder: the typed fields, the password and token sign-ins through
// AuthUseCase, then the enterprise, company and store steps, each passed over when it offers one
// choice. A step goes on to the next one itself; the events are where the page's taps come in.
// Handlers are not serialised.
class LoginBloc : public FieldCopyBloc<LoginEvent, LoginState> {
public:
    // The tab controller outlives the bloc (the page owns both). UserManager comes from DI, and
    // UserRepository too when one is registered. Starts restoring the remembered logins at once.
    explicit LoginBloc(LoginTabController& tabController);
    ~LoginBloc() override;

    // Enters the ERP side with the company: the user information, "/erp" in place of the page and
    // the cached sign-in with that entry.
    QCoro::Task<> enterErp(data_module::CompanyEntity company);

private:
    QCoro::Task<> initial(const LoginInitialEvent& event);
    QCoro::Task<> onSignOtherAccount(const LoginSignOtherAccount& event);
    QCoro::Task<> login(const LoginOnConfirm& event);
    void onBack(const LoginBackEvent& event);
    void loginByBiometric(const LoginByBiometric& event);
    QCoro::Task<> onSelectedApplication(const LoginDidSelectedApplication& event);
    QCoro::Task<> loginByGoogle(const LoginGoogleEvent& event);
    QCoro::Task<> loginByApple(const LoginAppleEvent& event);
    // A social sign-in's answer: its user's session, the login type, then the enterprises; or the
    // server's refusal.
    using SocialLoginAnswer =
        core_module::Either<zq_http_kit::APIError, std::optional<data_module::UserEntity>>;
    QCoro::Task<> finishSocialLogin(core_module::BlocAlive alive, QCoro::Task<SocialLoginAnswer> asking);
    // The owner's road to the company registration: the sign-up page at the profile step; its
    // result goes on as the enterprises.
    QCoro::Task<> openOwnerSignUp(core_module::BlocAlive alive, int64_t enterpriseId,
                                  std::string enterpriseName);
    bool isOwner() const;
    void setLoading(bool loading);

    // The steps of the walk. Each takes the bloc's lifetime from its caller and ends where the bloc
    // was closed meanwhile: a closed bloc runs no further step.

    // The remembered logins and the countries.
    QCoro::Task<> restoreLogins(core_module::BlocAlive alive);
    // The given enterprises, or else the user's loaded ones; one is taken at once.
    QCoro::Task<> enterprisesStep(core_module::BlocAlive alive,
                                  std::optional<std::vector<data_module::EnterpriseEntity>> given);
    QCoro::Task<> enterpriseStep(core_module::BlocAlive alive, data_module::EnterpriseEntity enterprise);
    // The company after the server's check, into UserManager with its stores.
    QCoro::Task<> companyStep(core_module::BlocAlive alive, data_module::CompanyEntity company);
    // The store into UserManager, which tells the sync worker.
    QCoro::Task<> storeStep(core_module::BlocAlive alive, data_module::StoreEntity store);
    // After the step just done: the single company or store is taken, the owner without companies
    // goes to the sign-up, after the store the POS is entered; otherwise the next step is shown.
    QCoro::Task<> jumpOver(core_module::BlocAlive alive, LoginStepper done);
    // The step's choice into its field of the state, then on from that step.
    template <class Choice>
    QCoro::Task<> chosen(core_module::BlocAlive alive, std::optional<Choice> LoginState::*field,
                         Choice choice, LoginStepper done);
    // The company's ERP application when it offers no POS one (its single choice); none otherwise,
    // also when the applications cannot be had.
    QCoro::Task<std::optional<data_module::ApplicationEntity>> soleErpApplication(
        data_module::CompanyEntity company);
    // The user information for the company into UserManager; none when it could not be had.
    QCoro::Task<std::optional<data_module::UserInfoEntity>> loadUserInfo(data_module::CompanyEntity company);
    // The sign-in record of the current choices, stored without waiting.
    void rememberSignIn(std::optional<data_module::UserInfoEntity> userInfo, const char* entryPath);
    // Loads the user information into UserManager, reports the device, replaces the page by the POS
    // dashboard and remembers the sign-in under "login_cache". The store was set by its step.
    QCoro::Task<> enterPos(core_module::BlocAlive alive);

    std::string loginName() const;

    AuthUseCase authUseCase_;
    std::shared_ptr<UserManager> userManager_;
    std::shared_ptr<UserRepository> userRepository_;
    LoginTabController& tabController_;
};

// The step LoginBackEvent leads to from the state, and the state there (choices cleared on the way).
LoginState loginStateAfterBack(const LoginState& state);

}  // namespace user_module
