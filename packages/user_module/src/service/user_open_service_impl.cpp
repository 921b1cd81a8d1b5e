#include "user_module/src/service/user_open_service_impl.h"

#include "core_module/src/di/di.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/manager/user_manager.h"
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
    const auto& info = session.userInfo();
    return info && info->user ? &*info->user : nullptr;
}

QString openServiceText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

}  // namespace

service_module::OpenUserPermission UserOpenServiceImpl::permission() const {
    const auto session = openServiceSession();
    return session ? session->permission().toOpen() : service_module::OpenUserPermission{};
}

service_module::OpenUser UserOpenServiceImpl::openUser() const {
    service_module::OpenUser open;
    const auto session = openServiceSession();
    if (!session) return open;
    open.userId = userId();
    open.userName = currentUserName();
    if (session->company()) open.companyId = QString::fromStdString(session->company()->id);
    if (const auto& store = session->store()) {
        open.storeId = store->id.value_or(0);
        open.detailAddress = openServiceText(store->detailAddress);
        open.provinceName = openServiceText(store->provinceName);
        open.cityName = openServiceText(store->cityName);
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
    return session && session->store() ? openServiceText(session->store()->storeName) : QString();
}

QString UserOpenServiceImpl::createTime() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? openServiceText(user->gmtCreate) : QString();
}

QString UserOpenServiceImpl::salesmanId() const {
    const auto session = openServiceSession();
    return session && session->userInfo() ? openServiceText(session->userInfo()->salesmanId) : QString();
}

QCoro::Task<std::vector<service_module::OpenCountry>> UserOpenServiceImpl::getCountries() {
    const auto files = DI::tryGet<zq_storage_kit::FileStorageService>();
    if (!files) co_return std::vector<service_module::OpenCountry>{};
    auto task = service_module::readOpenCountries(*files);
    co_return co_await std::move(task);
}

QString UserOpenServiceImpl::currentUserEmail() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? openServiceText(user->mail) : QString();
}

QString UserOpenServiceImpl::currentUserName() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? openServiceText(user->username) : QString();
}

std::optional<QString> UserOpenServiceImpl::currentCompanyName() const {
    const auto session = openServiceSession();
    if (!session || !session->company()) return std::nullopt;
    return QString::fromStdString(session->company()->companyName);
}

QString UserOpenServiceImpl::phoneNumber() const {
    const auto session = openServiceSession();
    const auto* user = session ? openServiceUserRecord(*session) : nullptr;
    return user ? openServiceText(user->phone) : QString();
}

QCoro::Task<> UserOpenServiceImpl::logoutCurrentUser() {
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

QCoro::Task<> UserOpenServiceImpl::startUpgradeCheck() {
    const auto bloc = core_module::DI::tryGet<AppUpgradeBloc>();
    if (!bloc) co_return;
    co_await bloc->checkUpdateSilently();
}

}  // namespace user_module
