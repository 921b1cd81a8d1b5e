#pragma once

#include "user_module/src/application/model/field_copy_bloc.h"
#include "user_module/src/application/sign_up/sign_up_event.h"
#include "user_module/src/application/sign_up/sign_up_state.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/domain/password/password_strength_validator.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace user_module {

class UserManager;
class UserRepository;

// What the sign-up page opens the bloc with.
struct SignUpBlocParams {
    std::string token;
    int64_t enterpriseId = 0;
    std::string enterpriseName;
    SignUpStep viewStep = SignUpStep::createAccount;
};

// The three sign-up steps: the account, the owner's profile and the first company, or a Google
// account in place of the first step. Handlers are not serialised; an event a handler adds runs
// after that handler's current run. Every request goes through ApiService from DI.
class SignUpBloc : public FieldCopyBloc<SignUpEvent, SignUpState> {
public:
    // How long the enterprise tree waits between tries after the company is registered.
    static constexpr std::chrono::milliseconds kEnterpriseRetryInterval{250};

    // Starts the initial load at once.
    explicit SignUpBloc(SignUpBlocParams params);
    ~SignUpBloc() override;

    SignUpStep initialStep() const { return initialStep_; }
    const std::string& token() const { return token_; }
    int64_t enterpriseId() const { return enterpriseId_; }

private:
    QCoro::Task<> initial(const SignUpLoadInitializationEvent& event);
    QCoro::Task<> loadCountry(const SignUpLoadCountryEvent& event);
    QCoro::Task<> handleGoogle(const SignUpGoogleEvent& event);
    QCoro::Task<> submit(const SignUpSubmitEvent& event);
    void prevViewStep(const SignUpPrevViewStepEvent& event);
    void nextViewStep(const SignUpNextViewStepEvent& event);
    QCoro::Task<> loadIndustry(const SignUpLoadIndustryEvent& event);
    void handleBusinessChallenge(const SignUpBusinessChallengeChangedEvent& event);
    QCoro::Task<> handleComplete(const SignUpCompleteEvent& event);
    // The registration after the loading flag; none when the bloc closed during the retries.
    QCoro::Task<bool> registerCompany(std::weak_ptr<int> alive);
    QCoro::Task<> googleRoad(std::weak_ptr<int> alive, std::string idToken);

    void setLoading(bool loading);
    // Delivers the event after the running handler's current synchronous run.
    void addLater(SignUpEvent event);
    UserManager& userManager();

    AuthUseCase authUseCase_;
    std::shared_ptr<UserManager> userManager_;
    std::shared_ptr<UserRepository> userRepository_;
    std::string token_;
    int64_t enterpriseId_ = 0;
    SignUpStep initialStep_ = SignUpStep::createAccount;
    std::vector<std::string> selectedChallenges_;
    PasswordStrengthValidator passwordValidator_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

// The owner's phone without its dialling code: the code's "+" removed, dropped from the start of
// the phone only when the phone begins with it.
std::string signUpPhoneWithoutCode(const std::optional<std::string>& phone,
                                   const std::optional<std::string>& telCode);

}  // namespace user_module
