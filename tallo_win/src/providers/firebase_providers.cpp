/*
 * Reads the analytics project's options from environment variables and posts screen views as JSON
 * to its measurement endpoint. FirebaseServiceImpl::init loads the options and releases whoever
 * waits in ready, such as FirebaseTrackingProvider::init, which then copies them. The user id and
 * user properties set on that tracker are kept and go into the events built afterwards. The second
 * tracker sends nothing; it holds the screen, user and tags, and takes them only in prod.
 */
#include "tallo_win/src/providers/firebase_providers.h"

#include "core_base/src/di/di.h"
#include "zq_http_kit/src/http_client.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUuid>

namespace tallo_win {

namespace {

constexpr char kMeasurementService[] = "https://www.google-analytics.com";

QString setting(const char* name) {
    return qEnvironmentVariable(name).trimmed();
}

// For PAVU_FIREBASE_APP_ID and prod this reads PAVU_FIREBASE_APP_ID_PROD. The temporary byte array
// lives until the end of the whole expression, so constData stays valid during the call.
QString flavorSetting(const QString& name, config_module::Flavor flavor) {
    return qEnvironmentVariable(
               (name + QLatin1Char('_') + config_module::name(flavor).toUpper()).toLatin1().constData())
        .trimmed();
}

bool isProd() {
    return config_module::F::appFlavor() == config_module::Flavor::prod;
}

// Texts, integers, real numbers and Booleans as they are; anything else as its JSON text, or its
// text form when it has none.
zq_http_kit::Json parameterValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QString:
            return value.toString().toStdString();
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return value.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        default:
            break;
    }
    // Lists and maps are flattened into one text: a list of 1 and 2 becomes the text [1,2], not a
    // JSON array. Other types, such as a date, take toString.
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject()) return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (json.isArray()) return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact).toStdString();
    return value.toString().toStdString();
}

// Both parameters are held by value in the coroutine frame, since trackScreen does not wait and
// its locals are gone before the answer comes. A failed request ends as a debug line and is not
// retried here.
QCoro::Task<> sendEvent(std::shared_ptr<zq_http_kit::HttpClient> client,
                        zq_http_kit::RequestOptions request) {
    const auto outcome = co_await zq_http_kit::HttpClient::fetch(std::move(client), std::move(request));
    if (const auto* error = std::get_if<zq_http_kit::HttpError>(&outcome))
        qDebug().noquote() << "analytics event not sent:" << QString::fromStdString(error->message);
}

}  // namespace

FirebaseOptions FirebaseOptions::forFlavor(config_module::Flavor flavor) {
    FirebaseOptions o;
    o.apiKey = setting("PAVU_FIREBASE_API_KEY");
    o.messagingSenderId = setting("PAVU_FIREBASE_SENDER_ID");
    o.projectId = setting("PAVU_FIREBASE_PROJECT_ID");
    o.authDomain = setting("PAVU_FIREBASE_AUTH_DOMAIN");
    o.storageBucket = setting("PAVU_FIREBASE_STORAGE_BUCKET");
    o.appId = flavorSetting(QStringLiteral("PAVU_FIREBASE_APP_ID"), flavor);
    o.measurementId = flavorSetting(QStringLiteral("PAVU_FIREBASE_MEASUREMENT_ID"), flavor);
    o.apiSecret = setting("PAVU_FIREBASE_API_SECRET");
    o.analyticsUrl = setting("PAVU_FIREBASE_ANALYTICS_URL");
    if (o.analyticsUrl.isEmpty()) o.analyticsUrl = QString::fromLatin1(kMeasurementService);
    return o;
}

// ---- FirebaseServiceImpl

QCoro::Task<> FirebaseServiceImpl::init() {
    // The options and the flag are set before the signal, because a waiter resumed by it reads the
    // options at once.
    options_ = FirebaseOptions::forFlavor(config_module::F::appFlavor());
    ready_ = true;
    Q_EMIT becameReady();
    co_return;
}

QCoro::Task<> FirebaseServiceImpl::ready() {
    // The signal is not repeated for late callers, so without the flag a call after init could
    // wait forever.
    if (!ready_) co_await qCoro(this, &FirebaseServiceImpl::becameReady);
}

// ---- FirebaseTrackingProvider

FirebaseTrackingProvider::FirebaseTrackingProvider()
    : options_(FirebaseOptions::forFlavor(config_module::F::appFlavor())),
      appInstanceId_(QUuid::createUuid().toString(QUuid::Id128)) {
    enabled = options_.canSend();
}

FirebaseTrackingProvider::~FirebaseTrackingProvider() = default;

QCoro::Task<> FirebaseTrackingProvider::init() {
    const auto service = core_module::DI::get<FirebaseService>();
    co_await service->ready();
    options_ = service->options();
}

std::shared_ptr<zq_http_kit::HttpClient> FirebaseTrackingProvider::analytics() {
    // The base address is fixed by the options at the first event; later options do not reach an
    // existing client.
    if (!client_)
        client_ = std::make_shared<zq_http_kit::HttpClient>(
            zq_http_kit::BaseOptions{.baseUrl = options_.analyticsUrl.toStdString()});
    return client_;
}

zq_http_kit::Json FirebaseTrackingProvider::eventBody(const core_module::TrackingScreenEvent& event,
                                                      const QVariantMap& params) const {
    zq_http_kit::Json values = zq_http_kit::Json::object();
    values["screen_name"] = event.screenName.toStdString();
    // A parameter named screen_name would replace the value set just above.
    for (auto it = params.begin(); it != params.end(); ++it)
        values[it.key().toStdString()] = parameterValue(it.value());
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["app_instance_id"] = appInstanceId_.toStdString();
    if (userId_) body["user_id"] = userId_->toStdString();
    if (!userProperties_.empty()) {
        zq_http_kit::Json properties = zq_http_kit::Json::object();
        // A property is wrapped in an object of its own: role set to cashier becomes "role":
        // {"value": "cashier"}.
        for (const auto& [key, value] : userProperties_)
            properties[key.toStdString()] = {{"value", value.toStdString()}};
        body["user_properties"] = properties;
    }
    // For the screen Sales with the parameter tab = 2, the list holds one event whose params are
    // screen_name Sales and tab 2.
    body["events"] = zq_http_kit::Json::array({{{"name", "screen_view"}, {"params", values}}});
    return body;
}

void FirebaseTrackingProvider::trackScreen(const core_module::TrackingScreenEvent& event,
                                           const QVariantMap& params) {
    // canSend is tested again because init may have replaced the options since the constructor set
    // enabled.
    if (!enabled || !options_.canSend()) return;
    // dev sends nothing even with complete options, while uat and prod both send.
    if (config_module::F::appFlavor() == config_module::Flavor::dev) return;
    zq_http_kit::RequestOptions request;
    request.method = "POST";
    request.path = "/mp/collect";
    request.queryParameters = {{"firebase_app_id", options_.appId.toStdString()},
                               {"api_secret", options_.apiSecret.toStdString()}};
    request.data = eventBody(event, params);
    request.contentType = "application/json";
    sendEvent(analytics(), std::move(request));
}

void FirebaseTrackingProvider::setUser(const std::optional<core_module::TrackingUser>& user) {
    // Without a user, or with one that has no id, the following events leave user_id out.
    userId_ = user ? user->id : std::nullopt;
}

void FirebaseTrackingProvider::setUserProperty(const QString& key, const QString& value) {
    userProperties_[key] = value;
}

// ---- ClarityTrackingProvider

ClarityTrackingProvider::ClarityTrackingProvider() {
    enabled = !setting("PAVU_CLARITY_PROJECT_ID").isEmpty();
}

QCoro::Task<> ClarityTrackingProvider::init() {
    // the recorder runs on phones only
    recording_ = false;
    co_return;
}

void ClarityTrackingProvider::trackScreen(const core_module::TrackingScreenEvent& event, const QVariantMap&) {
    if (isProd()) currentScreen_ = event.screenName;
}

void ClarityTrackingProvider::setUser(const std::optional<core_module::TrackingUser>& user) {
    if (!isProd()) return;
    // Both no user and a user without an id become the tourist name.
    customUserId_ = user && user->id ? *user->id : QString::fromLatin1(kTourist);
}

void ClarityTrackingProvider::setUserProperty(const QString& key, const QString& value) {
    if (!isProd()) return;
    customTags_[key] = value;
}

}  // namespace tallo_win
