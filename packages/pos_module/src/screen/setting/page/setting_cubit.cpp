/*
 * Gathers the version, the login method and the user's data into one SettingState for the settings
 * page. create makes the cubit and launches start, which waits for the stored login method, reads
 * the rest and emits a single state.
 */
#include "pos_module/src/screen/setting/page/setting_cubit.h"

#include "core_base/src/bloc/state_text.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

namespace pos_module {

QString SettingState::toString() const {
    return core_module::stateText(*this);
}

QString toText(const SettingState& state) {
    return state.toString();
}

QString settingVersionText() {
    const auto& facts = config_module::AppFacts::current();
    return facts.version + QStringLiteral(".") + facts.buildNumber;
}

// start calls shared_from_this, which needs an owning shared_ptr, so it is launched here and not
// from the constructor.
std::shared_ptr<SettingCubit> SettingCubit::create(Params params) {
    auto cubit = std::make_shared<SettingCubit>(std::move(params));
    auto starting = cubit->start();
    (void)starting;  // runs on by itself; a state after close is dropped
    return cubit;
}

// Dependencies passed in win over those in DI. The services may still be null afterwards, but
// version is filled in, and start calls it without a test.
SettingCubit::SettingCubit(Params params) : BaseCubit(SettingState{}), params_(std::move(params)) {
    if (!params_.userOpenService)
        params_.userOpenService = core_module::DI::tryGet<service_module::UserOpenService>();
    if (!params_.storage) params_.storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!params_.version) params_.version = &settingVersionText;
}

QCoro::Task<> SettingCubit::start() {
    const auto self = shared_from_this();  // kept while the store answers
    std::optional<int> loginMethod;
    if (const auto storage = params_.storage) {
        auto reading = storage->get<qint64>(QStringLiteral("login_method"));
        const auto method = co_await std::move(reading);
        if (method) loginMethod = static_cast<int>(*method);
    }
    // The cubit may have been closed during the read; then nothing more is gathered.
    if (isClosed()) co_return;
    SettingState next;
    next.loginMethod = loginMethod;
    next.version = params_.version();
    // read now, not when the cubit was made: the sign-in may have filled them meanwhile
    if (const auto user = params_.userOpenService) {
        next.headImg = user->headImg();
        next.userName = user->currentUserName();
        next.mail = user->currentUserEmail();
        next.phone = user->phone();
        next.registerDate = user->createTime();
    } else {
        // Without a user service these texts are set to null strings, while headImg keeps its
        // default.
        next.userName = QString();
        next.mail = QString();
        next.phone = QString();
        next.registerDate = QString();
    }
    emit(std::move(next));
}

}  // namespace pos_module
