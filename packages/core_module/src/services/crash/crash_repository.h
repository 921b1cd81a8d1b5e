#pragma once

#include "core_module/src/helper/reported_user.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {

using CrashReporter = ReportedUser;

// One error-tracking service.
class CrashProvider {
public:
    virtual ~CrashProvider() = default;
    virtual QCoro::Task<> init() = 0;
    virtual void recordError(const std::exception_ptr& error, const QString& stackTrace) = 0;
    virtual void setUser(const std::optional<CrashReporter>& user) = 0;
    virtual void setTag(const QString& key, const QString& value) = 0;

    bool enabled = true;
};

// Hands crashes, the user and device tags to every registered provider. A provider that throws
// stops the call for the providers after it: providers guard their own service calls.
class CrashRepository {
public:
    static CrashRepository& instance();

    void addProvider(std::shared_ptr<CrashProvider> provider) { providers_.push_back(std::move(provider)); }
    const std::vector<std::shared_ptr<CrashProvider>>& providers() const { return providers_; }

    // Starts every provider's init at once and completes when all are done.
    QCoro::Task<> init();
    void recordError(const std::exception_ptr& error, const QString& stackTrace);
    // No user: nobody is signed in.
    void setUser(const std::optional<CrashReporter>& user);
    void setDeviceId(const QString& deviceId);

private:
    std::vector<std::shared_ptr<CrashProvider>> providers_;
};

}  // namespace core_module
