#include "core_module/src/helper/tracking_repository.h"

#include <QDateTime>

namespace core_module {

TrackingRepository& TrackingRepository::instance() {
    static TrackingRepository repository;
    return repository;
}

void TrackingRepository::setDefaultParams(QVariantMap params) {
    defaultParams_.clear();
    for (auto it = params.cbegin(); it != params.cend(); ++it) setParam(it.key(), it.value());
}

QCoro::Task<> TrackingRepository::init() {
    const auto providers = providers_;
    std::vector<QCoro::Task<>> running;
    for (const auto& p : providers) running.push_back(p->init());
    for (auto& task : running) co_await std::move(task);
}

void TrackingRepository::setParam(const QString& key, const std::optional<QVariant>& value) {
    if (!value || !value->isValid() || value->typeId() == QMetaType::Nullptr)
        defaultParams_.remove(key);
    else
        defaultParams_.insert(key, *value);
}

void TrackingRepository::setUser(const std::optional<TrackingUser>& user) {
    auto text = [](const std::optional<QString>& v) -> std::optional<QVariant> {
        if (!v) return std::nullopt;
        return QVariant(*v);
    };
    setParam(QStringLiteral("mail"), user ? text(user->mail) : std::nullopt);
    setParam(QStringLiteral("user_name"), user ? text(user->userName) : std::nullopt);
    setParam(QStringLiteral("user_id"), user ? text(user->id) : std::nullopt);
    setParam(QStringLiteral("sorbane_user_id"), user ? text(user->id) : std::nullopt);
    if (user)
        for (auto it = user->extra.cbegin(); it != user->extra.cend(); ++it) setParam(it.key(), it.value());
    for (const auto& p : providers_) p->setUser(user);
}

void TrackingRepository::setUserProperty(const QString& key, const QString& value) {
    for (const auto& p : providers_) p->setUserProperty(key, value);
}

void TrackingRepository::trackScreen(const TrackingScreenEvent& event) {
    QVariantMap params{{QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch()}};
    for (auto it = defaultParams_.cbegin(); it != defaultParams_.cend(); ++it)
        params.insert(it.key(), it.value());
    for (auto it = params.begin(); it != params.end();) {
        if (!it.value().isValid())
            it = params.erase(it);
        else
            ++it;
    }
    for (const auto& p : providers_)
        if (p->enabled) p->trackScreen(event, params);
}

}  // namespace core_module
