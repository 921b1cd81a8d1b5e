#pragma once

#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "zq_logger_kit/src/abs_logger.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace tallo_win {

// Where the error-tracking service takes events: the DSN "https://<key>@<host>/<project>" of the
// setting PAVU_SENTRY_DSN. Empty (the default): nothing is sent.
struct SentrySettings {
    QUrl storeUrl;  // <scheme>://<host>/api/<project>/store/
    QString publicKey;
    static std::optional<SentrySettings> fromDsn(const QString& dsn);
    static std::optional<SentrySettings> fromEnvironment();
    QByteArray authHeader() const;
};

// Sends one JSON body to the address without waiting; a failure is only printed.
void postJson(const QUrl& url, const QByteArray& body,
              const QList<std::pair<QByteArray, QByteArray>>& headers);

// Crash reports to the error-tracking service's store endpoint; only the prod flavor sends.
class SentryCrashProvider : public core_module::CrashProvider {
public:
    static constexpr const char* kAppDatabaseVersion = "4";
    static constexpr const char* kStoreDatabaseVersion = "12";

    QCoro::Task<> init() override;
    void recordError(const std::exception_ptr& error, const QString& stackTrace) override;
    void setUser(const std::optional<core_module::CrashReporter>& user) override;
    void setTag(const QString& key, const QString& value) override;

    // The event body: message, level, environment, tags, user.
    QByteArray eventBody(const QString& type, const QString& text, const QString& stackTrace) const;
    const QVariantMap& tags() const { return tags_; }

private:
    std::optional<SentrySettings> settings_;
    QVariantMap tags_;
    std::optional<core_module::CrashReporter> user_;
};

// The logger's error-tracking sink: errors recorded through the logger go to the same service;
// log lines are captured only in prod, and then only errors are sent.
class SentryLogProvider : public zq_logger_kit::AbsLogger {
public:
    SentryLogProvider();
    void debug(const QString&, const zq_logger_kit::LogAttributes&) override {}
    bool keepsDebug() const override { return false; }
    void info(const QString&, const zq_logger_kit::LogAttributes&) override {}
    void warn(const QString&, const zq_logger_kit::LogAttributes&) override {}
    void error(const QString& message, const zq_logger_kit::LogAttributes& attributes) override;
    void recordError(const zq_logger_kit::RecordedError& error,
                     const zq_logger_kit::LogAttributes& attributes, const QString& message,
                     const std::optional<QString>& stackTrace) override;

private:
    void send(const QString& text, const zq_logger_kit::LogAttributes& attributes);
    std::optional<SentrySettings> settings_;
};

// Screen events to the usage-tracking service (PAVU_APTABASE_URL and PAVU_APTABASE_KEY); only
// the prod flavor sends, and nothing without both settings.
class AptabaseTrackingProvider : public core_module::TrackingProvider {
public:
    QCoro::Task<> init() override;
    void trackScreen(const core_module::TrackingScreenEvent& event, const QVariantMap& params) override;
    void setUser(const std::optional<core_module::TrackingUser>&) override {}
    void setUserProperty(const QString&, const QString&) override {}

    QByteArray eventBody(const core_module::TrackingScreenEvent& event, const QVariantMap& params) const;

private:
    QUrl url_;
    QString appKey_;
    QString sessionId_;
};

}  // namespace tallo_win
