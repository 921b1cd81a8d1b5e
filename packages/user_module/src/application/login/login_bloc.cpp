#include "user_module/src/application/login/login_bloc.h"

#include "config_module/src/flavor.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/api/user_api.h"
#include "user_module/src/application/login/login_tab_controller.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/application/sign_up/sign_up_route.h"
#include "user_module/src/application/use_case/country_list_loader.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "user_module/src/helper/apple_sign/apple_sign_in_settings.h"
#include "user_module/src/helper/browser/sign_in_random.h"
#include "user_module/src/helper/google_sign/google_desktop_sign_in.h"
#include "user_module/src/manager/session_user_info.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace user_module {

namespace {

void loginBlocToast(const std::string& message) {
    core_module::showToast(QString::fromStdString(message));
}

std::string loginBlocTrimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

template <class T>
size_t loginBlocCount(const std::optional<data_module::List<T>>& list) {
    return list ? list->size() : 0;
}

// Not awaited by the sign-in: the POS entry goes on while the record is written.
QCoro::Task<> loginBlocWriteCache(std::shared_ptr<data_module::LoginCacheStore> store,
                                  data_module::LoginCacheEntity record) {
    auto writing = store->write(std::move(record));
    const auto failed = co_await std::move(writing);
    if (!failed) co_return;
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->warn(QStringLiteral("login_cache: ") + QString::fromStdString(failed->message));
}

// Not awaited by the page's start: the fresh list is only kept for the next start.
QCoro::Task<> loginBlocRefreshCountries(std::shared_ptr<zq_http_kit::ApiService> api) {
    auto listing = listCountry(*api);
    auto listed = co_await std::move(listing);
    if (listed.isLeft() || !listed.right() || listed.right()->empty()) co_return;
    std::vector<data_module::CountryEntity> countries(listed.right()->begin(), listed.right()->end());
    auto caching = cacheCountryList(std::move(countries));
    co_await std::move(caching);
}

}  // namespace

LoginState loginStateAfterBack(const LoginState& state) {
    LoginState next = state;
    LoginStepper candidate = state.stepper;
    const size_t companies = state.enterprise ? loginBlocCount(state.enterprise->companyList) : 0;
    while (candidate != LoginStepper::initial) {
        if (candidate == LoginStepper::store) {
            next.store.reset();
            if (companies > 1) {
                candidate = LoginStepper::company;
                break;
            }
        } else if (candidate == LoginStepper::company) {
            next.company.reset();
            next.store.reset();
            if (state.enterprises.size() > 1) {
                candidate = LoginStepper::enterprise;
                break;
            }
        } else if (candidate == LoginStepper::enterprise) {
            next.enterprise.reset();
            next.company.reset();
            next.store.reset();
        }
        candidate = static_cast<LoginStepper>(static_cast<int>(candidate) - 1);
    }
    next.stepper = candidate;
    next.isLoading = false;
    return next;
}

LoginBloc::LoginBloc(LoginTabController& tabController)
    : FieldCopyBloc(LoginState{}),
      userManager_(core_module::DI::get<UserManager>()),
      tabController_(tabController) {
    userRepository_ = core_module::DI::tryGet<UserRepository>();
    if (!userRepository_) userRepository_ = std::make_shared<UserRepository>();
    on<LoginInitialEvent>(&LoginBloc::initial);
    on<LoginSignOtherAccount>(&LoginBloc::onSignOtherAccount);
    onCopy(&LoginState::loginMethod, &ToggleLoginMethodEvent::loginMethod);
    onCopy(&LoginState::email, &LoginEmailChangedEvent::email);
    onCopy(&LoginState::password, &LoginPasswordChangedEvent::password);
    onCopy(&LoginState::phone, &LoginPhoneChangedEvent::phone);
    onCopy(&LoginState::country, &LoginSelectedCountryEvent::country);
    on<LoginOnConfirm>(&LoginBloc::login);
    on<LoginEnterpriseEvent>([this](const auto& e) { return enterprisesStep(lifetime(), e.enterprises); });
    on<LoginDidSelectedEnterprise>(
        [this](const auto& e) { return enterpriseStep(lifetime(), e.enterprise); });
    on<LoginDidSelectedCompany>([this](const auto& e) { return companyStep(lifetime(), e.company); });
    on<LoginDidSelectedStore>([this](const auto& e) { return storeStep(lifetime(), e.store); });
    on<LoginSmartJumpOverEvent>([this](const auto& e) { return jumpOver(lifetime(), e.stepper); });
    on<LoginBackEvent>(&LoginBloc::onBack);
    on<LoginByBiometric>(&LoginBloc::loginByBiometric);
    on<LoginDidSelectedApplication>(&LoginBloc::onSelectedApplication);
    on<LoginGoogleEvent>(&LoginBloc::loginByGoogle);
    on<LoginAppleEvent>(&LoginBloc::loginByApple);
    add(LoginInitialEvent{});
    (void)GoogleSignHelper::instance();
    const auto alive = lifetime();
    disposeBag().add(
        core_module::EventHub::on<GoogleLoginEvent>().listen([this, alive](const GoogleLoginEvent& e) {
            if (!alive) return;
            add(LoginEnterpriseEvent{e.enterprises});
        }));
}

QCoro::Task<> LoginBloc::initial(const LoginInitialEvent&) {
    auto restoring = restoreLogins(lifetime());
    co_await std::move(restoring);
}

QCoro::Task<> LoginBloc::restoreLogins(core_module::BlocAlive alive) {
    auto loadingEmail = authUseCase_.loadLoginPo(LoginMethod::email);
    const auto emailLogin = co_await std::move(loadingEmail);
    auto loadingPhone = authUseCase_.loadLoginPo(LoginMethod::phone);
    const auto phoneLogin = co_await std::move(loadingPhone);
    if (!alive) co_return;
    if (phoneLogin && !emailLogin) tabController_.jumpTo(1);  // the page's listener toggles the method

    auto restored = state();
    restored.email = emailLogin ? emailLogin->loginName : std::string();
    restored.country = phoneLogin ? phoneLogin->country : std::nullopt;
    restored.phone.clear();
    if (phoneLogin) {
        restored.phone = phoneLogin->loginName;
        std::string code = restored.country ? restored.country->mobileCode.value_or("") : std::string();
        if (const auto plus = code.find('+'); plus != std::string::npos) code.erase(plus, 1);
        if (restored.country && restored.country->mobileCode) {
            if (const auto at = restored.phone.find(code); at != std::string::npos)
                restored.phone.erase(at, code.size());
        }
    }
    emit(std::move(restored));

    auto loadingCountries = loadCountryList(userRepository_);
    const auto countries = co_await std::move(loadingCountries);
    if (!alive) co_return;
    auto withCountries = state();
    withCountries.countryList = countries.isRight()
                                    ? countries.right().value_or(std::vector<data_module::CountryEntity>{})
                                    : std::vector<data_module::CountryEntity>{};
    emit(std::move(withCountries));

    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    if (!phoneLogin) {
        auto asking = getCurrentCountryCode(*api);
        const auto current = co_await std::move(asking);
        if (!alive) co_return;
        if (current.isRight() && current.right()) {
            for (const auto& country : state().countryList) {
                if (country.countryCode == *current.right()) {
                    add(LoginSelectedCountryEvent{country});
                    break;
                }
            }
        }
    }
    auto refreshing = loginBlocRefreshCountries(api);
    (void)refreshing;  // runs on by itself
}

QCoro::Task<> LoginBloc::onSignOtherAccount(const LoginSignOtherAccount&) {
    const auto alive = lifetime();
    auto clearing = userManager_->clear();
    co_await std::move(clearing);
    if (!alive) co_return;
    tabController_.jumpTo(0);
    LoginState fresh;
    fresh.countryList = state().countryList;
    emit(std::move(fresh));
    auto restoring = restoreLogins(alive);
    co_await std::move(restoring);
}

LoginBloc::~LoginBloc() = default;

void LoginBloc::setLoading(bool loading) {
    auto next = state();
    next.isLoading = loading;
    emit(std::move(next));
}

std::string LoginBloc::loginName() const {
    const auto& s = state();
    if (s.loginMethod == LoginMethod::email) return loginBlocTrimmed(s.email);
    std::string code = s.country ? s.country->mobileCode.value_or("") : std::string();
    std::erase(code, '+');
    return code + loginBlocTrimmed(s.phone);
}

QCoro::Task<> LoginBloc::login(const LoginOnConfirm& event) {
    const auto alive = lifetime();
    std::optional<data_module::UserEntity> user;
    if (event.token && !event.token->empty()) {
        auto signingIn = authUseCase_.tokenLogin(*event.token);
        auto result = co_await std::move(signingIn);
        if (!alive) co_return;
        setLoading(false);
        if (result.isLeft()) {
            loginBlocToast(result.left().message());
            co_return;
        }
        user = result.right();
    } else {
        setLoading(true);
        const LoginMethod method = state().loginMethod;
        const std::string name = loginName();
        const std::string hash = md5Hex(QString::fromStdString(state().password).trimmed()).toStdString();
        const auto country = state().country;
        auto signingIn = authUseCase_.login(method, name, hash);
        auto result = co_await std::move(signingIn);
        if (!alive) co_return;
        if (result.isLeft()) {
            const auto& failure = result.left();
            const auto s = user_module::UserTexts::current();
            if (failure.is<AuthDbPasswordError>())
                core_module::showToast(s.username_or_password_not_correct());
            else if (failure.is<AuthNetworkException>())
                core_module::showToast(s.no_network_please_try_again_later());
            else
                loginBlocToast(failure.as<AuthServerError>()->message);
            setLoading(false);
            co_return;
        }
        auto saving = authUseCase_.saveLoginPo(country, method, name);
        co_await std::move(saving);
        if (!alive) co_return;
        user = result.right();
    }
    if (user) {
        auto savingType = authUseCase_.saveLoginType(LoginType::accountPassword);
        co_await std::move(savingType);
        if (!alive) co_return;
        auto settingUser = userManager_->setUser(user);
        co_await std::move(settingUser);
        if (!alive) co_return;
    }
    auto walking = enterprisesStep(alive, std::nullopt);
    co_await std::move(walking);
}

QCoro::Task<> LoginBloc::enterprisesStep(core_module::BlocAlive alive,
                                         std::optional<std::vector<data_module::EnterpriseEntity>> given) {
    std::vector<data_module::EnterpriseEntity> enterprises;
    if (given && !given->empty()) {
        enterprises = std::move(*given);
    } else {
        auto loading = authUseCase_.loadEnterprises();
        auto result = co_await std::move(loading);
        if (!alive) co_return;
        if (result.isLeft() && isOwner()) {
            // an owner without companies registers the first one on the sign-up page
            auto api = core_module::DI::get<zq_http_kit::ApiService>();
            auto asking = getAllCompany(*api);
            const auto all = co_await std::move(asking);
            if (!alive) co_return;
            setLoading(false);
            if (all.isLeft()) {
                loginBlocToast(all.left().message);
                co_return;
            }
            if (all.right() && !all.right()->empty() && all.right()->front().id) {
                const auto& first = all.right()->front();
                auto opening = openOwnerSignUp(alive, *first.id, first.enterpriseName.value_or(""));
                co_await std::move(opening);
                co_return;
            }
        }
        if (result.isLeft()) {
            setLoading(false);
            loginBlocToast(result.left().message());
            co_return;
        }
        enterprises.assign(result.right().begin(), result.right().end());
    }
    auto next = state();
    next.enterprises = enterprises;
    emit(std::move(next));
    if (enterprises.size() == 1) {
        auto choosing = enterpriseStep(alive, enterprises.front());
        co_await std::move(choosing);
        co_return;
    }
    auto atList = state();
    atList.stepper = LoginStepper::enterprise;
    atList.isLoading = false;
    emit(std::move(atList));
}

template <class Choice>
QCoro::Task<> LoginBloc::chosen(core_module::BlocAlive alive, std::optional<Choice> LoginState::*field,
                                Choice choice, LoginStepper done) {
    auto next = state();
    next.*field = std::move(choice);
    emit(std::move(next));
    auto jumping = jumpOver(alive, done);
    co_await std::move(jumping);
}

QCoro::Task<> LoginBloc::enterpriseStep(core_module::BlocAlive alive,
                                        data_module::EnterpriseEntity enterprise) {
    auto choosing = chosen(alive, &LoginState::enterprise, std::move(enterprise), LoginStepper::enterprise);
    co_await std::move(choosing);
}

QCoro::Task<> LoginBloc::companyStep(core_module::BlocAlive alive, data_module::CompanyEntity company) {
    setLoading(true);
    auto checking = authUseCase_.checkCompanyMenu(company.id, company.enterpriseId);
    auto checked = co_await std::move(checking);
    if (!alive) co_return;
    // only the server's refusal stops here: without network the sign-in goes on from local copies
    if (checked.isLeft() && checked.left().is<AppServerException>()) {
        setLoading(false);
        loginBlocToast(checked.left().message());
        co_return;
    }
    auto setting = userManager_->setCompany(company);
    co_await std::move(setting);
    if (!alive) co_return;
    const auto stores = company.stores.value_or(data_module::List<data_module::StoreEntity>{});
    userManager_->setStores(std::vector<data_module::StoreEntity>(stores.begin(), stores.end()));
    auto choosing = chosen(alive, &LoginState::company, std::move(company), LoginStepper::company);
    co_await std::move(choosing);
}

QCoro::Task<> LoginBloc::storeStep(core_module::BlocAlive alive, data_module::StoreEntity store) {
    setLoading(true);
    // both contexts take the store here, before the POS is entered
    auto setting = userManager_->setStore(store);
    co_await std::move(setting);
    if (!alive) co_return;
    auto choosing = chosen(alive, &LoginState::store, std::move(store), LoginStepper::store);
    co_await std::move(choosing);
}

QCoro::Task<std::optional<data_module::ApplicationEntity>> LoginBloc::soleErpApplication(
    data_module::CompanyEntity company) {
    const int64_t enterpriseId =
        state().enterprise ? state().enterprise->id.value_or(0) : company.enterpriseId;
    auto listing = userRepository_->listCompanyApplications(company.id, enterpriseId);
    const auto applications = co_await std::move(listing);
    std::optional<data_module::ApplicationEntity> erp;
    if (applications.isLeft() || !applications.right()) co_return erp;
    for (const auto& application : *applications.right()) {
        if (application.systemType == kPosSystemType) co_return std::nullopt;
        if (application.systemType == kErpSystemType && !erp) erp = application;
    }
    co_return erp;
}

QCoro::Task<> LoginBloc::jumpOver(core_module::BlocAlive alive, LoginStepper done) {
    setLoading(true);
    if (done == LoginStepper::company && state().company) {
        // the application step, passed over: a company offering the ERP alone enters it
        auto asking = soleErpApplication(*state().company);
        const auto erp = co_await std::move(asking);
        if (!alive) co_return;
        if (erp) {
            userManager_->setApplication(*erp);
            auto entering = enterErp(*state().company);
            co_await std::move(entering);
            co_return;
        }
    }
    const LoginStepper target =
        done == LoginStepper::company ? LoginStepper::store : loginStepperSuccessor(done);
    if (done == LoginStepper::enterprise || done == LoginStepper::initial) {
        const auto companies =
            state().enterprise
                ? state().enterprise->companyList.value_or(data_module::List<data_module::CompanyEntity>{})
                : data_module::List<data_module::CompanyEntity>{};
        if (companies.empty()) {
            setLoading(false);
            if (!isOwner()) {
                core_module::showToast(user_module::UserTexts::current().tip_account_no_companies());
                co_return;
            }
            const auto enterprise = state().enterprise.value_or(data_module::EnterpriseEntity{});
            auto opening =
                openOwnerSignUp(alive, enterprise.id.value_or(0), enterprise.enterpriseName.value_or(""));
            co_await std::move(opening);
            co_return;
        }
        if (companies.size() == 1) {
            auto choosing = companyStep(alive, companies.front());
            co_await std::move(choosing);
            co_return;
        }
    }
    if (done != LoginStepper::store && state().company && state().company->stores &&
        state().company->stores->size() == 1) {
        auto choosing = storeStep(alive, state().company->stores->front());
        co_await std::move(choosing);
        co_return;
    }
    try {
        if (target == LoginStepper::completed) {
            auto entering = enterPos(alive);
            co_await std::move(entering);
            if (!alive) co_return;  // the dashboard replaced the page, and the bloc with it
        } else {
            auto next = state();
            next.stepper = target;
            emit(std::move(next));
        }
    } catch (...) {
        if (alive) setLoading(false);
        throw;
    }
    setLoading(false);
}

QCoro::Task<std::optional<data_module::UserInfoEntity>> LoginBloc::loadUserInfo(
    data_module::CompanyEntity company) {
    const int64_t enterpriseId =
        state().enterprise ? state().enterprise->id.value_or(0) : company.enterpriseId;
    const auto alive = lifetime();
    auto loadingInfo = authUseCase_.loadUserInfo(company.id, enterpriseId);
    auto info = co_await std::move(loadingInfo);
    if (!alive) co_return std::nullopt;
    std::optional<data_module::UserInfoEntity> userInfo;
    if (info.isRight()) userInfo = info.right();
    auto settingInfo = userManager_->setUserInfo(userInfo);
    co_await std::move(settingInfo);
    co_return userInfo;
}

void LoginBloc::rememberSignIn(std::optional<data_module::UserInfoEntity> userInfo, const char* entryPath) {
    data_module::LoginCacheEntity record;
    record.user = userManager_->user().value_or(data_module::UserEntity{});
    record.userInfo = std::move(userInfo);
    record.enterprise = state().enterprise.value_or(data_module::EnterpriseEntity{});
    record.company = state().company.value_or(data_module::CompanyEntity{});
    record.application = userManager_->application();
    record.store = state().store;
    record.entryPath = std::string(entryPath);
    auto cache = std::make_shared<data_module::LoginCacheStore>(
        core_module::DI::get<zq_storage_kit::KVStorageService>());
    auto writing = loginBlocWriteCache(cache, std::move(record));
    (void)writing;  // runs on by itself
}

QCoro::Task<> LoginBloc::enterPos(core_module::BlocAlive alive) {
    const auto company = state().company.value_or(data_module::CompanyEntity{});
    auto loadingInfo = loadUserInfo(company);
    auto userInfo = co_await std::move(loadingInfo);
    if (!alive) co_return;
    auto reporting = authUseCase_.reportPosDevice();
    co_await std::move(reporting);
    if (!alive) co_return;

    core_module::DI::get<core_module::AppNavigator>()->router().replaceNamed(
        QString::fromLatin1(kPosDashboardPath));
    rememberSignIn(std::move(userInfo), kPosDashboardPath);
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));  // the page is deleted meanwhile
}

QCoro::Task<> LoginBloc::enterErp(data_module::CompanyEntity company) {
    const auto alive = lifetime();
    setLoading(true);
    auto loadingInfo = loadUserInfo(company);
    auto userInfo = co_await std::move(loadingInfo);
    if (!alive) co_return;
    core_module::DI::get<core_module::AppNavigator>()->router().replaceNamed(QString::fromLatin1(kErpPath));
    rememberSignIn(std::move(userInfo), kErpPath);
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    if (!alive) co_return;  // the ERP home replaced the page, and the bloc with it
    setLoading(false);
}

QCoro::Task<> LoginBloc::onSelectedApplication(const LoginDidSelectedApplication& event) {
    const auto alive = lifetime();
    setLoading(true);
    userManager_->setApplication(event.application);
    if (event.application.systemType == kErpSystemType) {
        auto entering = enterErp(state().company.value_or(data_module::CompanyEntity{}));
        co_await std::move(entering);
        co_return;
    }
    auto jumping = jumpOver(alive, LoginStepper::application);
    co_await std::move(jumping);
}

bool LoginBloc::isOwner() const {
    const auto user = userManager_->user();
    return user && user->isSuper == std::optional<int64_t>(1);
}

QCoro::Task<> LoginBloc::openOwnerSignUp(core_module::BlocAlive alive, int64_t enterpriseId,
                                         std::string enterpriseName) {
    const auto user = userManager_->user();
    std::string token = user ? user->access_token.value_or("") : std::string();
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto pushing = navigator->push(
        signUpRoute(std::move(token), SignUpStep::personalProfile, enterpriseId, std::move(enterpriseName)));
    const auto result = co_await std::move(pushing);
    if (!alive) co_return;
    if (!result || !result->canConvert<SignUpResult>()) co_return;
    auto walking = enterprisesStep(alive, result->value<SignUpResult>().enterprises);
    co_await std::move(walking);
}

QCoro::Task<> LoginBloc::finishSocialLogin(core_module::BlocAlive alive,
                                           QCoro::Task<SocialLoginAnswer> asking) {
    const SocialLoginAnswer answer = co_await std::move(asking);
    if (!alive) co_return;
    if (answer.isLeft()) {
        setLoading(false);
        loginBlocToast(answer.left().message);
        co_return;
    }
    const auto& user = answer.right();
    if (user) {
        auto settingUser = userManager_->setUser(user);
        co_await std::move(settingUser);
        if (!alive) co_return;
    }
    auto savingType = authUseCase_.saveLoginType(LoginType::thirdParty);
    co_await std::move(savingType);
    if (!alive) co_return;
    auto walking = enterprisesStep(alive, std::nullopt);
    co_await std::move(walking);
}

QCoro::Task<> LoginBloc::loginByGoogle(const LoginGoogleEvent&) {
    const auto alive = lifetime();
    auto& google = GoogleSignHelper::instance().googleSignIn();
    auto signingOut = google.signOut();
    co_await std::move(signingOut);
    auto signingIn = google.signIn();
    const auto credentials = co_await std::move(signingIn);
    if (!alive) co_return;
    if (!credentials || !credentials->idToken || credentials->idToken->empty()) co_return;
    setLoading(true);
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto asking = googleSocialLogin(*api, *credentials->idToken);
    auto finishing = finishSocialLogin(alive, std::move(asking));
    co_await std::move(finishing);
}

QCoro::Task<> LoginBloc::loginByApple(const LoginAppleEvent&) {
    const auto alive = lifetime();
    const auto nonce = generateNonce();
    if (!nonce) co_return;  // no secure random source: no request can be made
    const auto flavor = config_module::F::appFlavor();
    WebAuthenticationOptions options{appleServiceIdentifier(flavor), appleRedirectUri(flavor)};
    auto requesting = authUseCase_.requestAppleCredential(
        *nonce, {AppleIdAuthorizationScopes::email, AppleIdAuthorizationScopes::fullName},
        std::move(options));
    const auto credential = co_await std::move(requesting);
    if (!alive) co_return;
    if (credential.isLeft()) {
        if (!credential.left().isCancellation()) loginBlocToast(credential.left().message);
        co_return;
    }
    const auto& c = credential.right();
    if (!c.identityToken || c.identityToken->empty() || c.authorizationCode.empty()) co_return;
    setLoading(true);
    AppleSocialLoginArgs args;
    args.identityToken = *c.identityToken;
    args.authorizationCode = c.authorizationCode;
    args.userIdentifier = c.userIdentifier;
    args.email = c.email;
    args.fullName = appleFullName(c.givenName, c.familyName);
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto asking = appleSocialLogin(*api, std::move(args));
    auto finishing = finishSocialLogin(alive, std::move(asking));
    co_await std::move(finishing);
}

void LoginBloc::loginByBiometric(const LoginByBiometric&) {
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(QString::fromLatin1(kQuickLoginUnavailableLog));
}

void LoginBloc::onBack(const LoginBackEvent&) {
    if (state().stepper == LoginStepper::initial) return;
    emit(loginStateAfterBack(state()));
}

}  // namespace user_module
