/*
 * Turns sign-up events into state changes, server requests and navigation. Plain field edits are
 * copied into the state, while loads, submit, the Google sign-in and the final registration are
 * coroutines that can be suspended while other events are handled. A submit stores the token and
 * enterprise id that the industry list and company registration send later; without one, the
 * values passed at construction are used. Since the bloc may be destroyed or closed during an
 * await, the coroutines test a weak pointer to lifetime_ and isClosed() before going back to its
 * members. Follow-up events are queued with addLater, so they run after the handler has emitted
 * its own state.
 */
#include "user_module/src/application/sign_up/sign_up_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/email_check.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/api/sign_up_api.h"
#include "user_module/src/api/user_api.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/application/sign_up/sign_up_route.h"
#include "user_module/src/application/use_case/country_list_loader.h"
#include "user_module/src/helper/google_sign/google_desktop_sign_in.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_http_kit/src/api_service.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace user_module {

namespace {

using data_module::CountryEntity;

void signUpToast(const std::string& message) {
    core_module::showToast(QString::fromStdString(message));
}

// Gives the first country whose code equals the argument exactly, or nullopt when the list is
// empty or holds no match.
std::optional<CountryEntity> signUpCountryByCode(const std::vector<CountryEntity>& countries,
                                                 const std::string& countryCode) {
    for (const auto& c : countries)
        if (c.countryCode == countryCode) return c;
    return std::nullopt;
}

// The codes are compared as they stand, so "+86" does not match "86". Where several countries
// share a dialling code, the first in list order wins.
std::optional<CountryEntity> signUpCountryByDialCode(const std::vector<CountryEntity>& countries,
                                                     const std::string& telCode) {
    for (const auto& c : countries)
        if (c.mobileCode == telCode) return c;
    return std::nullopt;
}

// Puts commas between the texts only: {"a", "b"} gives "a,b", and an empty list gives an empty
// string. A comma inside a text is not escaped, so the result cannot always be split back.
std::string signUpJoined(const std::vector<std::string>& texts) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += ',';
        joined += texts[i];
    }
    return joined;
}

}  // namespace

std::string signUpPhoneWithoutCode(const std::optional<std::string>& phone,
                                   const std::optional<std::string>& telCode) {
    std::string code = telCode.value_or("");
    // Only the code loses its plus sign: with "+86" and "8613800" the code becomes "86" and the
    // result is "13800".
    std::erase(code, '+');
    std::string number = phone.value_or("");
    // An absent code becomes an empty string, which every phone starts with; erasing zero
    // characters then leaves the phone whole.
    if (number.starts_with(code)) number.erase(0, code.size());
    return number;
}

// The base class is built before the members, so the first state comes from a lambda called on the
// spot. It copies what it needs from params; the token is moved out only afterwards. The
// enterprise name fills both name fields, which can then be edited separately.
SignUpBloc::SignUpBloc(SignUpBlocParams params)
    : FieldCopyBloc([&params] {
          SignUpState initial;
          initial.enterpriseName = params.enterpriseName;
          initial.viewStep = params.viewStep;
          initial.companyName = params.enterpriseName;
          return initial;
      }()),
      token_(std::move(params.token)),
      enterpriseId_(params.enterpriseId),
      initialStep_(params.viewStep) {
    userRepository_ = core_module::DI::tryGet<UserRepository>();
    // With no repository registered in DI the bloc makes its own, so the country loads have one to
    // pass on.
    if (!userRepository_) userRepository_ = std::make_shared<UserRepository>();
    on<SignUpLoadInitializationEvent>(&SignUpBloc::initial);
    on<SignUpLoadCountryEvent>(&SignUpBloc::loadCountry);
    onCopy(&SignUpState::country, &SignUpCountryChangedEvent::country);
    onCopy(&SignUpState::enterpriseName, &SignUpEnterpriseNameChangedEvent::enterpriseName);
    onCopy(&SignUpState::email, &SignUpEmailChangedEvent::email);
    onCopy(&SignUpState::phone, &SignUpPhoneChangedEvent::phone);
    onCopy(&SignUpState::password, &SignUpPasswordChangedEvent::password);
    onCopy(&SignUpState::agreeFlag, &SignUpCheckChangedEvent::agreeFlag);
    on<SignUpGoogleEvent>(&SignUpBloc::handleGoogle);
    on<SignUpSubmitEvent>(&SignUpBloc::submit);
    on<SignUpPrevViewStepEvent>(&SignUpBloc::prevViewStep);
    on<SignUpNextViewStepEvent>(&SignUpBloc::nextViewStep);
    onCopy(&SignUpState::firstName, &SignUpFirstNameChangedEvent::firstName);
    onCopy(&SignUpState::lastName, &SignUpLastNameChangedEvent::lastName);
    onCopy(&SignUpState::companyName, &SignUpCompanyNameChangedEvent::companyName);
    onCopy(&SignUpState::role, &SignUpRoleChangeEvent::role);
    on<SignUpLoadIndustryEvent>(&SignUpBloc::loadIndustry);
    onCopy(&SignUpState::companyCountry, &SignUpCompanyCountryChangedEvent::companyCountry);
    onCopy(&SignUpState::industry, &SignUpIndustryChangedEvent::industry);
    onCopy(&SignUpState::employees, &SignUpEmployeesChangedEvent::employees);
    on<SignUpBusinessChallengeChangedEvent>(&SignUpBloc::handleBusinessChallenge);
    onCopy(&SignUpState::usingSystem, &SignUpUsingSystemChangedEvent::usingSystem);
    on<SignUpCompleteEvent>(&SignUpBloc::handleComplete);
    // Stays last: the handlers above must be registered and userRepository_ set before the first
    // event is added.
    add(SignUpLoadInitializationEvent{});
}

SignUpBloc::~SignUpBloc() = default;

// Looked up on first use and then kept, so the lookup happens only on the paths that store a
// signed-in user.
UserManager& SignUpBloc::userManager() {
    if (!userManager_) userManager_ = core_module::DI::get<UserManager>();
    return *userManager_;
}

void SignUpBloc::addLater(SignUpEvent event) {
    const std::weak_ptr<int> alive = lifetime_;
    // A zero timer fires on the next pass of the thread's event loop, after the current handler
    // has returned or suspended. No context object ties the timer to the bloc, so the weak pointer
    // must be tested before the captured this is used. The lambda is mutable because the event is
    // moved out of it.
    QTimer::singleShot(0, [this, alive, event = std::move(event)]() mutable {
        if (alive.expired()) return;
        add(std::move(event));  // after close: dropped with one warning line
    });
}

void SignUpBloc::setLoading(bool loading) {
    // Starts from the latest state rather than a copy kept across an await, so fields edited
    // during a request are not rolled back.
    auto next = state();
    next.loading = loading;
    emit(std::move(next));
}

// Fills the country list, the phone country and the company country, plus the password policy or
// the owner's phone depending on the step the bloc was opened at. The api pointer stays in the
// coroutine frame because the tasks borrow the object it points to.
QCoro::Task<> SignUpBloc::initial(const SignUpLoadInitializationEvent&) {
    const std::weak_ptr<int> alive = lifetime_;
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    // all four start here and run together; each is awaited below
    auto countriesTask = loadCountryList(userRepository_);
    auto currentTask = getCurrentCountryCode(*api);
    // the validator is a member: the policy is fetched here and set only while the bloc lives
    std::optional<QCoro::Task<AuthPasswordValidationPolicy>> policyTask;
    if (initialStep_ == SignUpStep::createAccount) policyTask.emplace(fetchPasswordPolicy());
    std::optional<QCoro::Task<SignUpApiResult<data_module::UserRegisterEntity>>> ownerTask;
    // The owner's record is asked for only when the bloc opens at the profile step with a token;
    // after a normal submit the phone is already in the state.
    if (initialStep_ == SignUpStep::personalProfile && !token_.empty())
        ownerTask.emplace(getUserInfo(*api, token_));

    const auto countriesResult = co_await std::move(countriesTask);
    const auto current = co_await std::move(currentTask);
    std::optional<AuthPasswordValidationPolicy> policy;
    if (policyTask) policy = co_await std::move(*policyTask);
    std::optional<SignUpApiResult<data_module::UserRegisterEntity>> owner;
    if (ownerTask) owner = co_await std::move(*ownerTask);
    // Only locals are used between the awaits above, so one test after the last is enough. The
    // weak pointer comes first because isClosed() may be called only on a living object.
    if (alive.expired() || isClosed()) co_return;
    if (policy) passwordValidator_.setPolicy(*policy);

    // A failed request and an answer without a list both end as an empty list; the lookups below
    // then find nothing and the countries stay unset.
    const std::vector<CountryEntity> countries =
        countriesResult.isRight() ? countriesResult.right().value_or(std::vector<CountryEntity>{})
                                  : std::vector<CountryEntity>{};
    std::optional<CountryEntity> currentCountry;
    if (current.isRight() && current.right())
        currentCountry = signUpCountryByCode(countries, *current.right());
    // The phone country defaults to the current country and gives way only to a country matching
    // the owner's dialling code. The company country keeps the current one either way.
    std::optional<CountryEntity> phoneCountry = currentCountry;
    if (owner && owner->isRight()) {
        const auto& record = owner->right();
        const auto telCode = record ? record->telCode : std::nullopt;
        std::optional<CountryEntity> byDialCode;
        if (telCode && !telCode->empty()) byDialCode = signUpCountryByDialCode(countries, *telCode);
        // Queued, so the phone is set after the countries emitted below. For an owner with code
        // "+86" and phone "8613800" the state ends with "13800"; a successful answer without a
        // record sends an empty phone.
        addLater(
            SignUpPhoneChangedEvent{signUpPhoneWithoutCode(record ? record->phone : std::nullopt, telCode)});
        if (byDialCode) phoneCountry = byDialCode;
    }
    // Read after the awaits, so text typed during the load is kept; only the three fields below
    // are replaced.
    auto next = state();
    next.country = phoneCountry;
    next.countryList = countries;
    next.companyCountry = currentCountry;
    emit(std::move(next));
}

// Loads the country list again, and asks for the current country code only once the list has
// answered. Unlike the initial load, it leaves a chosen phone country alone.
QCoro::Task<> SignUpBloc::loadCountry(const SignUpLoadCountryEvent&) {
    const std::weak_ptr<int> alive = lifetime_;
    auto countriesTask = loadCountryList(userRepository_);
    const auto countriesResult = co_await std::move(countriesTask);
    if (alive.expired() || isClosed()) co_return;
    const std::vector<CountryEntity> countries =
        countriesResult.isRight() ? countriesResult.right().value_or(std::vector<CountryEntity>{})
                                  : std::vector<CountryEntity>{};
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto currentTask = getCurrentCountryCode(*api);
    const auto current = co_await std::move(currentTask);
    if (alive.expired() || isClosed()) co_return;
    // The state is checked after both awaits, so a country picked in the meantime counts as
    // chosen.
    if (current.isRight() && current.right() && !state().country) {
        // The event runs after the emit below, so the list is already in the state when the
        // country is set.
        if (auto found = signUpCountryByCode(countries, *current.right()))
            addLater(SignUpCountryChangedEvent{std::move(found)});
    }
    auto next = state();
    next.countryList = countries;
    emit(std::move(next));
}

// Keeps the ticked challenges in the order they were ticked and rebuilds the joined text from
// them. Ticking A, B and then A again leaves "B"; ticking A once more gives "B,A".
void SignUpBloc::handleBusinessChallenge(const SignUpBusinessChallengeChangedEvent& event) {
    const auto at = std::find(selectedChallenges_.begin(), selectedChallenges_.end(), event.challenge);
    if (at != selectedChallenges_.end())
        selectedChallenges_.erase(at);
    else
        selectedChallenges_.push_back(event.challenge);
    auto next = state();
    next.businessChallenge = signUpJoined(selectedChallenges_);
    emit(std::move(next));
}

void SignUpBloc::nextViewStep(const SignUpNextViewStepEvent&) {
    const auto step = signUpStepAfter(state().viewStep);
    // No following step means there is nowhere to go, and the state is left as it is.
    if (!step) return;
    // Each move to the company step sets the company name from the enterprise name again,
    // replacing an earlier edit, and queues a fresh industry load.
    if (*step == SignUpStep::companyInfo) {
        auto named = state();
        named.companyName = named.enterpriseName;
        emit(std::move(named));
        addLater(SignUpLoadIndustryEvent{});
    }
    // The state is read again so that this copy includes the company name just emitted; a copy
    // taken before that block would undo it.
    auto next = state();
    next.viewStep = *step;
    emit(std::move(next));
}

// Changes the step only: the fields, the token and the enterprise id from an earlier submit are
// kept.
void SignUpBloc::prevViewStep(const SignUpPrevViewStepEvent&) {
    const auto step = signUpStepBefore(state().viewStep);
    if (!step) return;
    auto next = state();
    next.viewStep = *step;
    emit(std::move(next));
}

// Checks the e-mail, then the password, then the country, and only then sends the account request.
// A refusal at any of these points leaves the step unchanged; success stores the user and queues
// the next step.
QCoro::Task<> SignUpBloc::submit(const SignUpSubmitEvent&) {
    const std::weak_ptr<int> alive = lifetime_;
    const SignUpState typed = state();
    if (!core_module::isValidEmail(QString::fromStdString(typed.email))) {
        core_module::showToast(user_module::UserTexts::current().please_enter_valid_email_address());
        co_return;
    }
    PasswordValidationTexts texts;
    texts.email = QString::fromStdString(typed.email);
    texts.phone = QString::fromStdString(typed.phone);
    // The validator returns the text to show, or nothing when the password is accepted. Its policy
    // comes from the initial load, and only when the bloc was opened at the account step.
    if (const auto refusal = passwordValidator_.validate(QString::fromStdString(typed.password), texts)) {
        core_module::showToast(*refusal);
        co_return;
    }
    setLoading(true);
    // a country record without an id or a dialling code cannot be sent: stop before the request
    if (!typed.country || !typed.country->id || !typed.country->mobileCode) {
        setLoading(false);
        co_return;
    }
    SignUpArgs args;
    args.companyName = typed.enterpriseName;
    // Both optionals were tested above, so they can be dereferenced here.
    args.countryCode = *typed.country->mobileCode;
    args.countryId = *typed.country->id;
    args.mail = typed.email;
    args.password = QString::fromStdString(typed.password).trimmed().toStdString();
    args.phone = typed.phone;
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto signing = signUp(*api, std::move(args));
    auto answer = co_await std::move(signing);
    if (alive.expired() || isClosed()) co_return;
    // Cleared before the answer is examined, so failure and success both leave the flag off.
    setLoading(false);
    if (answer.isLeft()) {
        signUpToast(answer.left().message);
        co_return;
    }
    auto user = answer.right();
    if (user) {
        // The token is copied to access_token before the user is handed to the manager, so the
        // stored user carries it in both fields.
        user->access_token = user->token;
        auto setting = userManager().setUser(user);
        co_await std::move(setting);
        if (alive.expired() || isClosed()) co_return;
    }
    // Both are set before the next step is queued, because loadIndustry and registerCompany send
    // them. An answer without a user gives an empty token and id 0.
    token_ = user ? user->token.value_or("") : std::string();
    enterpriseId_ = user ? user->enterpriseId.value_or(0) : 0;
    addLater(SignUpNextViewStepEvent{});
}

// On failure the message is shown and the industries already in the state stay. A successful
// answer without a list replaces them with none.
QCoro::Task<> SignUpBloc::loadIndustry(const SignUpLoadIndustryEvent&) {
    const std::weak_ptr<int> alive = lifetime_;
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto listing = listIndustry(*api, token_);
    auto answer = co_await std::move(listing);
    if (alive.expired() || isClosed()) co_return;
    if (answer.isLeft()) {
        signUpToast(answer.left().message);
        co_return;
    }
    std::vector<core_module::PavuSelector> options;
    if (answer.right())
        for (const auto& industry : *answer.right()) options.push_back(industrySelector(industry));
    auto next = state();
    next.industries = std::move(options);
    emit(std::move(next));
}

// Sends the registration, then waits for the enterprises and closes the page with them. The result
// tells the caller whether the bloc is still open, not whether registration succeeded: a refused
// registration shows its message and returns true, so that the loading flag is cleared.
QCoro::Task<bool> SignUpBloc::registerCompany(std::weak_ptr<int> alive) {
    const SignUpState s = state();
    std::string telCode = s.country ? s.country->mobileCode.value_or("") : std::string();
    // The dialling code goes out without its plus sign here, "+86" as "86", while submit sends the
    // country's code as stored.
    std::erase(telCode, '+');
    CompanyRegistrationArgs args;
    args.companyName = s.companyName;
    // The company's own country gives the id, while the dialling code above comes from the phone's
    // country. A missing country, id or industry is sent as 0.
    args.countryId = s.companyCountry ? s.companyCountry->id.value_or(0) : 0;
    args.industryId = s.industry ? s.industry->id : 0;
    args.employeeCount = s.employees;
    args.firstName = s.firstName;
    args.lastName = s.lastName;
    args.marketRoleName = s.role;
    args.telCode = telCode;
    args.phone = s.phone;
    args.businessChallenge = s.businessChallenge;
    args.usingSystem = s.usingSystem;
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto registering = companyRegistration(*api, std::move(args), token_, enterpriseId_);
    const auto registered = co_await std::move(registering);
    if (alive.expired() || isClosed()) co_return false;
    if (registered.isLeft()) {
        signUpToast(registered.left().message);
        co_return true;
    }
    // a brand-new account is not in the local copy yet: only the server can answer, so keep asking
    std::vector<data_module::EnterpriseEntity> enterprises;
    // A loaded list or a closed bloc ends the loop; a failed load waits 250 ms and asks again. The
    // registration request stays outside it, so a retry does not register the company twice.
    while (true) {
        auto loading = authUseCase_.loadEnterprises();
        auto loaded = co_await std::move(loading);
        if (alive.expired() || isClosed()) co_return false;
        if (loaded.isRight()) {
            enterprises.assign(loaded.right().begin(), loaded.right().end());
            break;
        }
        co_await QCoro::sleepFor(kEnterpriseRetryInterval);
        // The page can also be closed during the pause, so the test is repeated before
        // authUseCase_ is used again.
        if (alive.expired() || isClosed()) co_return false;
    }
    // The page's result carries the enterprises to whoever opened it.
    core_module::DI::get<core_module::AppNavigator>()->pop(
        QVariant::fromValue(SignUpResult{std::move(enterprises)}));
    co_return true;
}

// Wraps registerCompany in the loading flag, which stays on through the enterprise retries.
QCoro::Task<> SignUpBloc::handleComplete(const SignUpCompleteEvent&) {
    const std::weak_ptr<int> alive = lifetime_;
    setLoading(true);
    bool open = false;
    try {
        auto registering = registerCompany(alive);
        open = co_await std::move(registering);
    } catch (...) {
        // An exception would otherwise leave the page loading; the flag is cleared if the bloc is
        // still open, and the exception goes on to the caller.
        if (!alive.expired() && !isClosed()) setLoading(false);
        throw;
    }
    if (!open) co_return;  // closed while retrying: the page is gone, nothing to pop or show
    setLoading(false);
}

// Exchanges the Google id token for a user, stores that user, then loads the enterprises. Several
// exits leave the loading overlay up and rely on handleGoogle to remove it. The token is taken by
// value, so the coroutine owns it across its awaits.
QCoro::Task<> SignUpBloc::googleRoad(std::weak_ptr<int> alive, std::string idToken) {
    core_module::ToastUtils::showLoading(true);
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto signingIn = googleSocialLogin(*api, idToken);
    auto answer = co_await std::move(signingIn);
    if (alive.expired() || isClosed()) co_return;
    if (answer.isLeft()) {
        signUpToast(answer.left().message);
        co_return;
    }
    if (answer.right()) {
        auto setting = userManager().setUser(answer.right());
        co_await std::move(setting);
        if (alive.expired() || isClosed()) co_return;
    }
    auto loading = authUseCase_.loadEnterprises();
    auto loaded = co_await std::move(loading);
    if (alive.expired() || isClosed()) co_return;
    if (loaded.isLeft()) {
        core_module::ToastUtils::dismissLoading();
        signUpToast(loaded.left().message());
        co_return;
    }
    // The enterprises travel through the event hub here, since the pop below carries no result,
    // unlike the one in registerCompany. Listeners are notified before the page is popped.
    core_module::EventHub::fire(GoogleLoginEvent{
        std::vector<data_module::EnterpriseEntity>(loaded.right().begin(), loaded.right().end())});
    core_module::ToastUtils::dismissLoading();
    core_module::DI::get<core_module::AppNavigator>()->pop();
}

// Signs out of Google before signing in, so each attempt starts from a signed-out state. Up to the
// test after signIn only locals and the shared helper are used, so no earlier test is needed.
QCoro::Task<> SignUpBloc::handleGoogle(const SignUpGoogleEvent&) {
    const std::weak_ptr<int> alive = lifetime_;
    auto& google = GoogleSignHelper::instance().googleSignIn();
    auto signingOut = google.signOut();
    co_await std::move(signingOut);
    auto signingIn = google.signIn();
    const auto credentials = co_await std::move(signingIn);
    if (alive.expired() || isClosed()) co_return;
    // No credentials or no id token ends the attempt without a message, before the overlay is
    // shown.
    if (!credentials || !credentials->idToken || credentials->idToken->empty()) co_return;
    try {
        auto road = googleRoad(alive, *credentials->idToken);
        co_await std::move(road);
    } catch (...) {
        // The overlay does not belong to the bloc, so it is removed even when the bloc is gone.
        core_module::ToastUtils::dismissLoading();
        throw;
    }
    core_module::ToastUtils::dismissLoading();  // every path ends without the overlay
}

}  // namespace user_module
