/*
 * Posts errors and screen views as JSON to the reporting services, and only in prod. The crash and
 * log providers share the address and key that SentrySettings takes from one DSN; the crash
 * provider reads them in init, the log provider in its constructor. AptabaseTrackingProvider also
 * takes its address and key in init, so both inits must run before the first report or event. The
 * bodies all go through postJson, which returns without waiting for the answer.
 */
#include "tallo_win/src/providers/providers.h"

#include "config_module/src/app_facts.h"
#include "config_module/src/flavor.h"
#include "zq_logger_kit/src/abs_logger.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

namespace tallo_win {

namespace {

bool sends() {
    return config_module::F::appFlavor() == config_module::Flavor::prod;
}

QNetworkAccessManager& network() {
    // Never deleted, so it lives until the process ends. QNetworkAccessManager belongs to the
    // thread that makes the first call here and may be used only there.
    static auto* manager = new QNetworkAccessManager;
    return *manager;
}

}  // namespace

std::optional<SentrySettings> SentrySettings::fromDsn(const QString& dsn) {
    const QUrl url(dsn);
    // The last path part is the project: /42 and /team/42 both give 42, while an empty path or a
    // closing slash gives nothing and the DSN is refused.
    const QString project = url.path().section(QLatin1Char('/'), -1);
    if (dsn.isEmpty() || !url.isValid() || url.userName().isEmpty() || project.isEmpty()) return std::nullopt;
    SentrySettings s;
    s.publicKey = url.userName();
    // Scheme, host and port stay; the user part goes, because the key travels in the header
    // instead. Project 42 then gives the path /api/42/store/.
    s.storeUrl = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath);
    s.storeUrl.setPath(QStringLiteral("/api/") + project + QStringLiteral("/store/"));
    return s;
}

std::optional<SentrySettings> SentrySettings::fromEnvironment() {
    return fromDsn(qEnvironmentVariable("PAVU_SENTRY_DSN"));
}

QByteArray SentrySettings::authHeader() const {
    return "Sentry sentry_version=7, sentry_client=pavupos/1.0, sentry_key=" + publicKey.toLatin1();
}

void postJson(const QUrl& url, const QByteArray& body,
              const QList<std::pair<QByteArray, QByteArray>>& headers) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    auto* reply = network().post(request, body);
    // With the reply as context, the handler ends with it. The reply must be freed here, as its
    // manager is never destroyed, and by deleteLater, since it is still emitting the signal.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply] {
        if (reply->error() != QNetworkReply::NoError)
            qDebug().noquote() << "report not sent:" << reply->errorString();
        reply->deleteLater();
    });
}

// ---- SentryCrashProvider

QCoro::Task<> SentryCrashProvider::init() {
    settings_ = SentrySettings::fromEnvironment();
    tags_.insert(QStringLiteral("app_database_version"), QString::fromLatin1(kAppDatabaseVersion));
    tags_.insert(QStringLiteral("store_database_version"), QString::fromLatin1(kStoreDatabaseVersion));
    co_return;
}

QByteArray SentryCrashProvider::eventBody(const QString& type, const QString& text,
                                          const QString& stackTrace) const {
    QJsonObject event;
    // Id128 writes 32 hexadecimal digits without braces or dashes, the form the service takes for
    // event ids.
    event.insert("event_id", QUuid::createUuid().toString(QUuid::Id128));
    event.insert("timestamp", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    event.insert("platform", "native");
    event.insert("level", "error");
    event.insert("environment", config_module::name(config_module::F::appFlavor()));
    event.insert("release", config_module::AppFacts::current().version);
    QJsonObject exception{{"type", type}, {"value", text}};
    // The trace is one plain text, not parsed frames, so it goes under extra; an empty one is left
    // out.
    if (!stackTrace.isEmpty()) event.insert("extra", QJsonObject{{"stack_trace", stackTrace}});
    event.insert("exception", QJsonObject{{"values", QJsonArray{exception}}});
    event.insert("tags", QJsonObject::fromVariantMap(tags_));
    if (user_) {
        QJsonObject user;
        // Fields the user lacks are left out instead of being sent as null.
        if (user_->id) user.insert("id", *user_->id);
        if (user_->userName) user.insert("username", *user_->userName);
        if (user_->mail) user.insert("email", *user_->mail);
        event.insert("user", user);
    }
    return QJsonDocument(event).toJson(QJsonDocument::Compact);
}

void SentryCrashProvider::recordError(const std::exception_ptr& error, const QString& stackTrace) {
    if (!settings_ || !sends()) return;
    const auto recorded = zq_logger_kit::RecordedError::from(error);
    postJson(settings_->storeUrl, eventBody(recorded.typeName, recorded.text, stackTrace),
             {{"X-Sentry-Auth", settings_->authHeader()}});
}

void SentryCrashProvider::setUser(const std::optional<core_module::CrashReporter>& user) {
    user_ = user;
}

void SentryCrashProvider::setTag(const QString& key, const QString& value) {
    tags_.insert(key, value);
}

// ---- SentryLogProvider

SentryLogProvider::SentryLogProvider() : settings_(SentrySettings::fromEnvironment()) {}

void SentryLogProvider::send(const QString& text, const zq_logger_kit::LogAttributes& attributes) {
    if (!settings_ || !sends()) return;
    // Only the log attributes become tags here; the tags and user kept by the crash provider do
    // not reach these events.
    QJsonObject tags;
    for (const auto& [k, v] : attributes) tags.insert(k, v);
    const QJsonObject event{{"event_id", QUuid::createUuid().toString(QUuid::Id128)},
                            {"level", "error"},
                            {"environment", config_module::name(config_module::F::appFlavor())},
                            {"message", text},
                            {"tags", tags}};
    postJson(settings_->storeUrl, QJsonDocument(event).toJson(QJsonDocument::Compact),
             {{"X-Sentry-Auth", settings_->authHeader()}});
}

void SentryLogProvider::error(const QString& message, const zq_logger_kit::LogAttributes& attributes) {
    send(message, attributes);
}

void SentryLogProvider::recordError(const zq_logger_kit::RecordedError& error,
                                    const zq_logger_kit::LogAttributes& attributes, const QString& message,
                                    const std::optional<QString>& stackTrace) {
    // The attributes go in twice: into the report text and as the event's tags.
    send(zq_logger_kit::errorReportText(error, attributes, message, stackTrace), attributes);
}

// ---- AptabaseTrackingProvider

QCoro::Task<> AptabaseTrackingProvider::init() {
    const QString base = qEnvironmentVariable("PAVU_APTABASE_URL");
    appKey_ = qEnvironmentVariable("PAVU_APTABASE_KEY");
    // The path is joined as plain text, so the base has to come without a closing slash.
    if (!base.isEmpty()) url_ = QUrl(base + QStringLiteral("/api/v0/events"));
    // The start time in milliseconds serves as session id, so events share it until init runs
    // again.
    sessionId_ = QString::number(QDateTime::currentMSecsSinceEpoch());
    co_return;
}

QByteArray AptabaseTrackingProvider::eventBody(const core_module::TrackingScreenEvent& event,
                                               const QVariantMap& params) const {
    const auto& facts = config_module::AppFacts::current();
    // isDebug comes out false in whatever trackScreen posts, since that posts only in prod. A
    // missing os or os_version becomes an empty text.
    QJsonObject system{{"isDebug", !sends()},
                       {"osName", params.value("os").toString()},
                       {"osVersion", params.value("os_version").toString()},
                       {"locale", QLocale().name()},
                       {"appVersion", facts.version},
                       {"appBuildNumber", facts.buildNumber},
                       {"sdkVersion", "pavupos@1.0"}};
    QJsonObject props;
    // Lists and maps stay nested JSON here; os and os_version are sent here as well as in
    // systemProps.
    for (auto it = params.begin(); it != params.end(); ++it)
        props.insert(it.key(), QJsonValue::fromVariant(it.value()));
    const QJsonObject one{{"timestamp", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                          {"sessionId", sessionId_},
                          {"eventName", event.screenName},
                          {"systemProps", system},
                          {"props", props}};
    return QJsonDocument(QJsonArray{one}).toJson(QJsonDocument::Compact);
}

void AptabaseTrackingProvider::trackScreen(const core_module::TrackingScreenEvent& event,
                                           const QVariantMap& params) {
    if (!url_.isValid() || url_.isEmpty() || appKey_.isEmpty() || !sends()) return;
    postJson(url_, eventBody(event, params), {{"App-Key", appKey_.toLatin1()}});
}

}  // namespace tallo_win
