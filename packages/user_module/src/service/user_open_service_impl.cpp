/*
 * Answers questions about the signed-in user and runs the password-expiry check. The read-outs
 * look up UserManager when called and fall back to a default, an empty text or nullopt when the
 * session or the part they need is absent. The check is a chain of coroutines: checkPasswordExpiry
 * decides whether to ask, loadPasswordExpiryReminder turns the server's answer into a reminder,
 * and showPasswordExpiry opens the dialog and may lead on to the password settings. The chain and
 * both logouts share expiryCheckedUserId_, which ends a repeated check early until a logout clears
 * it.
 */
#include "user_module/src/service/user_open_service_impl.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "data_module/src/entity/password_expiry_info_entity.h"
#include "service_module/src/api/password_expiry_api.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/helper/local_auth/local_auth_helper.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_page.h"
#include "user_module/src/service/open_password_setting.h"
#include "user_module/src/service/password_expiry_presenter.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/file_storage_service.h"

namespace user_module {

namespace {

using core_module::DI;

std::shared_ptr<UserManager> openServiceSession() {
    return DI::tryGet<UserManager>();
}

// The user record inside the signed-in user information, when there is one.
const data_module::UserInfo* openServiceUserRecord(const UserManager& session) {
    // The pointer leads into the session's own information, so use it at once and do not keep it
    // across a co_await.
    const auto& info = session.userInfo();
    return info && info->user ? &*info->user : nullptr;
}

// The message texts carry one "%s" for the day count.
QString openServiceDays(QString text, int days) {
    // With 3 days, "%s" becomes "3"; a text without the mark comes back unchanged.
    return text.replace(QStringLiteral("%s"), QString::number(days));
}

// What to show for a reminder; `forced` picks between showForceChangePassword and showReminder.
struct ExpiryDialog {
    bool forced = false;
    QString title;
    QString message;
};

// Nullopt means there is nothing to show, and showPasswordExpiry stops on it.
std::optional<ExpiryDialog> expiryDialogOf(const service_module::PasswordExpiryReminder& reminder) {
    using Type = service_module::PasswordExpiryReminderType;
    const auto s = user_module::UserTexts::current();
    switch (reminder.type) {
        case Type::none:
            return std::nullopt;
        case Type::expireSoon:
            return ExpiryDialog{false, s.password_expiring_soon_title(),
                                openServiceDays(s.password_expiring_soon_message(), reminder.remainingDays)};
        // Still a reminder that can be put off, but its text counts the days since the expiry,
        // where expireSoon counts the days left.
        case Type::expiredNotForced:
            return ExpiryDialog{false, s.password_expired_title(),
                                openServiceDays(s.password_expired_overdue_message(), reminder.overdueDays)};
        case Type::initialPassword:
            return ExpiryDialog{true, s.change_initial_password_title(), s.change_initial_password_message()};
        case Type::expired:
            return ExpiryDialog{true, s.password_expired_title(), s.password_expired_message()};
    }
    // Reached when the type matches none of the cases above; it is then treated like none.
    return std::nullopt;
}

service_module::PasswordExpiryReminder reminderOfExpiryInfo(const zq_http_kit::Json& info) {
    // Anything but a filled JSON object gives the default reminder without trying to read it.
    if (!info.is_object() || info.empty()) return {};
    data_module::PasswordExpiryInfoEntity entity;
    try {
        entity = data_module::PasswordExpiryInfoEntity::fromJson(info);
    } catch (const std::exception&) {
        return {};  // an answer that does not read counts as no information
    }
    // Missing flags count as false and missing day counts as 0, so a partial answer still gives a
    // reminder; fromInfo picks its type from these five values.
    return service_module::PasswordExpiryReminder::fromInfo(
        entity.forceChangePassword.value_or(false), entity.passwordExpireSoon.value_or(false),
        entity.passwordExpired.value_or(false), static_cast<int>(entity.passwordOverdueDays.value_or(0)),
        static_cast<int>(entity.passwordRemainingDays.value_or(0)));
}

}  // namespace

service_module::OpenUserPermission UserOpenServiceImpl::permission() const {
    const auto session = openServiceSession();
    return session ? session->permission().toOpen() : service_module::OpenUserPermission{};
}

// Builds a snapshot for the caller: later changes of the session do not reach it. The company and
// store parts are filled when the session has them and otherwise keep the defaults of OpenUser.
service_module::OpenUser UserOpenServiceImpl::openUser() const {
    service_module::OpenUser open;
    const auto session = openServiceSession();
    if (!session) return open;
    // The id and the name come from different places: userId() reads session->user(),
    // currentUserName() the user record inside userInfo(). One can be filled while the other falls
    // back.
    open.userId = userId();
    open.userName = currentUserName();
    if (session->company()) open.companyId = QString::fromStdString(session->company()->id);
    if (const auto& store = session->store()) {
        open.storeId = store->id.value_or(0);
        open.detailAddress = core_module::textOrEmpty(store->detailAddress);
        open.provinceName = core_module::textOrEmpty(store->provinceName);
        open.cityName = core_module::textOrEmpty(store->cityName);
        open.storeWarehouseId = store->storeWarehouseId.value_or(0);
    }
    return open;
}

qint64 UserOpenServiceImpl::userId() const {
    const auto session = openServiceSession();
    return session && session->user() ? session->user()->userId.value_or(0) : 0;
}

QString UserOpenServiceImpl::storeName() const {
    const auto session = openServiceSession();
    return session && session->store() ? core_module::textOrEmpty(session->store()->storeName) : QString();
}

QString UserOpenServiceImpl::createTime() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? core_module::textOrEmpty(user->gmtCreate) : QString();
}

// The salesman id sits on the user information itself, not on the user record nested in it, so it
// does not need that record.
QString UserOpenServiceImpl::salesmanId() const {
    const auto session = openServiceSession();
    return session && session->userInfo() ? core_module::textOrEmpty(session->userInfo()->salesmanId)
                                          : QString();
}

QCoro::Task<std::vector<service_module::OpenCountry>> UserOpenServiceImpl::getCountries() {
    const auto files = DI::tryGet<zq_storage_kit::FileStorageService>();
    if (!files) co_return std::vector<service_module::OpenCountry>{};
    // The reading works through a reference to the storage service; `files` in this frame keeps
    // the service alive until the reading is done.
    auto task = service_module::readOpenCountries(*files);
    co_return co_await std::move(task);
}

QString UserOpenServiceImpl::currentUserEmail() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? core_module::textOrEmpty(user->mail) : QString();
}

QString UserOpenServiceImpl::currentUserName() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? core_module::textOrEmpty(user->username) : QString();
}

// Nullopt says that no company is chosen, which a caller can tell from a company whose name is
// empty.
std::optional<QString> UserOpenServiceImpl::currentCompanyName() const {
    const auto session = openServiceSession();
    if (!session || !session->company()) return std::nullopt;
    return QString::fromStdString(session->company()->companyName);
}

std::optional<QString> UserOpenServiceImpl::headImg() const {
    const auto session = openServiceSession();
    if (!session || !session->userInfo() || !session->userInfo()->headImg) return std::nullopt;
    return QString::fromStdString(*session->userInfo()->headImg);
}

std::optional<qint64> UserOpenServiceImpl::isOnboarding() const {
    const auto session = openServiceSession();
    if (!session || !session->userInfo()) return std::nullopt;
    // Passed on as it is, so nullopt can also mean that the information lacks the field.
    return session->userInfo()->isOnboarding;
}

QCoro::Task<> UserOpenServiceImpl::checkBiometrics() {
    auto loading = LocalAuthHelper::init();
    co_await std::move(loading);
}

QString UserOpenServiceImpl::phoneNumber() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? core_module::textOrEmpty(user->phone) : QString();
}

QCoro::Task<> UserOpenServiceImpl::logoutCurrentUser() {
    // Cleared ahead of the session lookup and the awaited logout, so the next sign-in is checked
    // again even with the same user id, and even if no session was found here.
    expiryCheckedUserId_.reset();
    const auto session = openServiceSession();
    if (!session) co_return;
    auto task = session->logout();
    co_await std::move(task);
}

QCoro::Task<> UserOpenServiceImpl::on403() {
    if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(QStringLiteral("403 退出登录"));
    expiryCheckedUserId_.reset();
    const auto session = openServiceSession();
    if (!session) co_return;
    auto task = session->logout(LogoutOptions{.deleteUser = true});
    co_await std::move(task);
}

// The tests run from cheap to costly: the remembered user, the login type, a running upgrade check
// and last the request to the server. The order also means that a user with another login type
// causes no request.
QCoro::Task<> UserOpenServiceImpl::checkPasswordExpiry() {
    const qint64 id = userId();
    // An empty optional equals no id, so the first check after a logout goes on. With 7
    // remembered, user 7 stops here and user 8 goes on.
    if (expiryCheckedUserId_ == id) co_return;
    auto loadType = AuthUseCase().loadLoginType();
    const LoginType loginType = co_await std::move(loadType);
    if (loginType != LoginType::accountPassword) co_return;
    // the upgrade dialog and the expiry dialog never meet
    const auto upgrade = DI::tryGet<AppUpgradeBloc>();
    // Null both without a bloc and without a check to wait for; the reminder is then loaded
    // straight away.
    const auto running = upgrade ? upgrade->checkCompleter() : nullptr;
    if (running) {
        auto finished = running->future();
        co_await finished;
    }
    auto load = loadPasswordExpiryReminder();
    const auto reminder = co_await std::move(load);
    // This outcome is not remembered, so the next call asks the server again. A failed request
    // ends here too and is thereby retried.
    if (reminder.type == service_module::PasswordExpiryReminderType::none) co_return;
    // Set before the dialog opens: a second call made while the dialog is still up stops at the
    // first test instead of opening another.
    expiryCheckedUserId_ = id;
    auto shown = showPasswordExpiry(reminder);
    co_await std::move(shown);
}

QCoro::Task<> UserOpenServiceImpl::showPasswordExpiry(service_module::PasswordExpiryReminder reminder) {
    const auto dialog = expiryDialogOf(reminder);
    if (!dialog) co_return;
    auto presenter = DI::tryGet<PasswordExpiryPresenter>();
    if (!presenter) presenter = std::make_shared<PasswordExpiryPresenter>();
    // The forced change ends the flow when its dialog closes; the reminder alone can lead on to
    // the password settings.
    if (dialog->forced) {
        auto forced = presenter->showForceChangePassword(dialog->title, dialog->message);
        co_await std::move(forced);
        co_return;
    }
    auto shown = presenter->showReminder(dialog->title, dialog->message);
    const bool changeNow = co_await std::move(shown);
    if (!changeNow) co_return;
    // The timers from the options replace the wait between the two desktop events, so a test need
    // not sit through the 500 ms.
    auto open = openPasswordSetting(options_.timers);
    co_await std::move(open);
}

QCoro::Task<service_module::PasswordExpiryReminder> UserOpenServiceImpl::loadPasswordExpiryReminder() {
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return service_module::PasswordExpiryReminder{};
    auto request = service_module::getPasswordExpiryInfo(*api);
    const auto answer = co_await std::move(request);
    // A failed request and an answer without a value are both folded into the default reminder;
    // the caller gets no error to handle.
    if (answer.isLeft() || !answer.right()) co_return service_module::PasswordExpiryReminder{};
    co_return reminderOfExpiryInfo(*answer.right());
}

QCoro::Task<> UserOpenServiceImpl::startUpgradeCheck() {
    const auto bloc = core_module::DI::tryGet<AppUpgradeBloc>();
    if (!bloc) co_return;
    co_await bloc->checkUpdateSilently();
}

QWidget* UserOpenServiceImpl::modifyPasswordPage() {
    // Made without a parent, so the receiver has to place the page in one or delete it.
    return new ModifyPasswordPage;
}

}  // namespace user_module
