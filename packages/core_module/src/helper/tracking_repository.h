#pragma once

#include "core_module/src/helper/reported_user.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace core_module {

using TrackingUser = ReportedUser;

struct TrackingScreenEvent {
    QString screenName;
};

// One usage-tracking service.
class TrackingProvider {
public:
    virtual ~TrackingProvider() = default;
    virtual QCoro::Task<> init() = 0;
    virtual void trackScreen(const TrackingScreenEvent& event, const QVariantMap& params) = 0;
    virtual void setUser(const std::optional<TrackingUser>& user) = 0;
    virtual void setUserProperty(const QString& key, const QString& value) = 0;

    bool enabled = true;
};

// Keeps the default event parameters and hands screen events, the user and user properties to
// every registered provider.
class TrackingRepository {
public:
    static TrackingRepository& instance();

    void addProvider(std::shared_ptr<TrackingProvider> provider) {
        providers_.push_back(std::move(provider));
    }
    const std::vector<std::shared_ptr<TrackingProvider>>& providers() const { return providers_; }

    // Merged into every screen event; never holds an absent (invalid) value.
    const QVariantMap& defaultParams() const { return defaultParams_; }
    // The splash replaces the whole set.
    void setDefaultParams(QVariantMap params);

    QCoro::Task<> init();
    // An absent (or invalid) value removes the key.
    void setParam(const QString& key, const std::optional<QVariant>& value);
    // Sets or removes "mail", "user_name", "user_id", "sorbane_user_id" and the user's extra entries,
    // then tells every provider, enabled or not.
    void setUser(const std::optional<TrackingUser>& user);
    void setUserProperty(const QString& key, const QString& value);
    // "timestamp" (ms since the epoch) and the default parameters go with the event to every
    // enabled provider.
    void trackScreen(const TrackingScreenEvent& event);

private:
    std::vector<std::shared_ptr<TrackingProvider>> providers_;
    QVariantMap defaultParams_;
};

}  // namespace core_module
