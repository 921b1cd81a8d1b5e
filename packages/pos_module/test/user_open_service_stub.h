#pragma once

#include "service_module/src/user/user_open_service.h"

#include <optional>
#include <vector>

namespace pos_module::testing {

// The signed-in user as the POS tests need it: the permission, the user id and the cached
// countries are the test's; everything else is empty.
class UserOpenServiceStub : public service_module::UserOpenService {
public:
    service_module::OpenUserPermission permission() const override { return granted; }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return id; }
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
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override {
        // GCC 12 moves a member named in co_return: answer a copy, so that every caller gets the list
        auto copy = countries;
        co_return copy;
    }
    QCoro::Task<> on403() override { co_return; }

    service_module::OpenUserPermission granted;
    qint64 id = 88;
    std::vector<service_module::OpenCountry> countries;
};

}  // namespace pos_module::testing
