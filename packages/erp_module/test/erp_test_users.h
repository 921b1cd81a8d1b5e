/*
 * Stands in for the user service with a fixed user whose id is 1 and whose texts are empty. The
 * one thing that varies is the list of permission codes, and the coroutines finish without doing
 * any work.
 */
#pragma once

// The signed-in user of the ERP screen tests: the permission codes a test gives it, nothing else.

#include "service_module/src/user/user_open_service.h"

#include <QStringList>

namespace erp_module::test {

class ErpTestUsers : public service_module::UserOpenService {
public:
    // Turned into a permission object on each call of permission(), so a test may change the codes
    // at any time and the next call sees them.
    QStringList codes;

    service_module::OpenUserPermission permission() const override {
        return service_module::OpenUserPermission::fromCodes(codes);
    }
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
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }
};

}  // namespace erp_module::test
