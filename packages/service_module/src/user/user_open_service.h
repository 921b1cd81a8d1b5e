#pragma once

#include "core_base/src/base/either.h"
#include "service_module/src/user/open_user.h"
#include "service_module/src/user/open_user_permission.h"

#include <QCoro/QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace zq_storage_kit {
class FileStorageService;
}

namespace service_module {

// What the user module tells the others about the signed-in user. Answers are computed afresh at
// every call and never fail: without a user, company or store they are empty.
class UserOpenService {
public:
    virtual ~UserOpenService() = default;

    virtual OpenUserPermission permission() const = 0;
    virtual OpenUser openUser() const = 0;
    virtual qint64 userId() const = 0;
    virtual QString storeName() const = 0;
    virtual QString phone() const = 0;
    virtual QString mail() const = 0;
    virtual QString userName() const = 0;
    virtual QString createTime() const = 0;
    virtual QString salesmanId() const = 0;
    // The signed-in user's mail and name from the user information; empty without them.
    virtual QString currentUserEmail() const = 0;
    virtual QString currentUserName() const = 0;
    // None (not an empty text) while no company is chosen.
    virtual std::optional<QString> currentCompanyName() const = 0;
    // The address of the signed-in user's head image; none without user information.
    virtual std::optional<QString> headImg() const { return std::nullopt; }
    // The signed-in user's onboarding flag (1: the user is walked through a first sale); none
    // without user information.
    virtual std::optional<qint64> isOnboarding() const { return std::nullopt; }
    // Finds out once whether biometric sign-in can be offered here (the dashboards' start).
    virtual QCoro::Task<> checkBiometrics() { co_return; }
    // Signs the user out, keeping the local user record.
    virtual QCoro::Task<> logoutCurrentUser() = 0;
    // The countries kept by the sign-in flow; never absent.
    virtual QCoro::Task<std::vector<OpenCountry>> getCountries() = 0;
    // The sync worker's HTTP client was refused with 403: log "403 退出登录", forget the cached
    // user data and log out with the local user record deleted.
    virtual QCoro::Task<> on403() = 0;
    // A silent version check; completes when it ended (its upgrade dialog closed). Stand-ins
    // without an upgrade check end at once.
    virtual QCoro::Task<> startUpgradeCheck() { co_return; }
    // The user's stores that have an id, in the user's order. Stand-ins without stores answer none.
    virtual std::vector<OpenStore> openStores() const { return {}; }
    // The enterprise of the current company; 0 without one.
    virtual qint64 enterpriseId() const { return 0; }
    // Makes the user's store of that id current (request headers and sync worker, each step
    // awaited) and writes it into the saved sign-in; a store not among the user's changes nothing.
    virtual QCoro::Task<> switchStore(OpenStore) { co_return; }
    // POST "/user/posDeviceMapping/reportPosDevice"; completes when the request ended, whatever
    // its outcome.
    virtual QCoro::Task<> reportPosDevice() { co_return; }
    // The password-expiry reminder of a fresh sign-in; completes when it closed.
    virtual QCoro::Task<> checkPasswordExpiry() { co_return; }
    // GET "/user/user/posInfo": the signed-in user's own "salesman" map ("id", "contactName",
    // "employeeNumber"); none when the request fails or the answer has none.
    virtual QCoro::Task<std::optional<nlohmann::ordered_json>> currentSalesman();
    // The signed-in user's companies as OpenCompany values (an absent list is empty); the failure's
    // message instead when they cannot be read. Stand-ins without companies answer none.
    virtual QCoro::Task<core_module::Either<QString, std::vector<OpenCompany>>> userCompanies();
    // Has the sync worker refresh the signed-in user's enterprises, companies, stores, applications,
    // permissions and information; its answer (false without a user or database). Stand-ins: false.
    virtual QCoro::Task<bool> syncUserData() { co_return false; }
    // Reads the signed-in user's information for the chosen company anew and keeps it (the
    // session and "userInfo"); a failure changes nothing. Stand-ins: nothing.
    virtual QCoro::Task<> syncUserInfo() { co_return; }
    // Writes the chosen company and application into the saved sign-in ("login_cache"), keeping
    // its other entries; an unreadable entry stays as it is. Stand-ins: nothing.
    virtual QCoro::Task<> updateLoginCache() { co_return; }
    // A new change-password page for the POS settings' password section; stand-ins give none.
    virtual QWidget* modifyPasswordPage() { return nullptr; }
};

// The file-store key of the country list.
inline const QString kCountryListKey = QStringLiteral("country_list");

// The stored country list as OpenCountry values, in stored order; empty when nothing (readable) is
// stored. What UserOpenServiceImpl::getCountries answers.
QCoro::Task<std::vector<OpenCountry>> readOpenCountries(zq_storage_kit::FileStorageService& files);

// The screens of the user module that others open.
class UserUIService {
public:
    virtual ~UserUIService() = default;

    // A searchable country list; a tap closes the dialog or sheet showing it, then reports the country.
    virtual QWidget* countrySelectorPage(std::function<void(OpenCountry)> onSelected) = 0;
    // The same list inside a popup: a tap calls `close` instead of popping the root navigator (the
    // page under the popup stays), then reports the country.
    virtual QWidget* countrySelectorPopupPage(std::function<void(OpenCountry)> onSelected,
                                              std::function<void()> close) {
        (void)close;
        return countrySelectorPage(std::move(onSelected));
    }
    // The company sheet; a company the session switched to in place reaches `onSelected` as the
    // JSON text of its record, after which the sheet closes.
    virtual void showSelectCompanyDialog(std::function<void(const QString& companyJson)> onSelected) = 0;
    // The version page and the theme page (new widgets); stand-ins without them answer null.
    virtual QWidget* upgradeVersionPage() { return nullptr; }
    virtual QWidget* customThemePage() { return nullptr; }
};

}  // namespace service_module
