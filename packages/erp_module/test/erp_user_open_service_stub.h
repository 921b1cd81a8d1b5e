/*
 * Stands in for the signed-in user with fixed answers held in memory, so screens can ask for user
 * data without a login. A test writes the public permission field, and permission() returns a copy
 * of it, so a change counts from the next call on.
 */
#pragma once

#include "service_module/src/user/user_open_service.h"

#include <optional>
#include <vector>

namespace erp_module::test {

// The signed-in user as the ERP screen tests need it: the permissions are the test's, everything
// else is empty.
class ErpUserOpenServiceStub : public service_module::UserOpenService {
public:
    service_module::OpenUserPermission permission() const override { return granted; }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return 1; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return {}; }
    QString userName() const override { return {}; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return {}; }
    QString currentUserName() const override { return {}; }
    std::optional<QString> currentCompanyName() const override { return std::nullopt; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    // The coroutines here finish without suspending, so a caller that awaits them goes straight
    // on.
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }

    // Default-constructed until the test fills it.
    service_module::OpenUserPermission granted;
};

}  // namespace erp_module::test
