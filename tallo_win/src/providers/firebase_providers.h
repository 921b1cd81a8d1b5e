#pragma once

// The analytics project of the app and the two trackers over it: usage events to the analytics
// service's measurement endpoint, and the behaviour recorder's user id and tags.

#include "config_module/src/flavor.h"
#include "core_module/src/helper/tracking_repository.h"
#include "zq_http_kit/src/http_types.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace zq_http_kit {
class HttpClient;
}

namespace tallo_win {

// One flavour's options of the analytics project. The project's own fields are one set of settings
// (PAVU_FIREBASE_API_KEY, _SENDER_ID, _PROJECT_ID, _AUTH_DOMAIN, _STORAGE_BUCKET); the app id and the
// measurement id differ by flavour (PAVU_FIREBASE_APP_ID_DEV / _UAT / _PROD, and
// PAVU_FIREBASE_MEASUREMENT_ID_<FLAVOUR>). The measurement endpoint needs its secret
// (PAVU_FIREBASE_API_SECRET) and lives at PAVU_FIREBASE_ANALYTICS_URL (the service's own address when
// unset). All empty in this build.
struct FirebaseOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;
    QString apiSecret;
    QString analyticsUrl;

    static FirebaseOptions forFlavor(config_module::Flavor flavor);
    // The measurement endpoint takes events only with an app id and its secret.
    bool canSend() const { return !appId.isEmpty() && !apiSecret.isEmpty() && !analyticsUrl.isEmpty(); }
    bool operator==(const FirebaseOptions&) const = default;
};

// The analytics project, ready once initialised with the current flavour's options.
class FirebaseService {
public:
    virtual ~FirebaseService() = default;
    // Completes when the project is ready; at once after that.
    virtual QCoro::Task<> ready() = 0;
    virtual const FirebaseOptions& options() const = 0;
};

class FirebaseServiceImpl : public QObject, public FirebaseService {
    Q_OBJECT
public:
    // Takes the options of the current flavour, then completes the readiness.
    QCoro::Task<> init();
    QCoro::Task<> ready() override;
    const FirebaseOptions& options() const override { return options_; }
    bool isReady() const { return ready_; }

Q_SIGNALS:
    void becameReady();

private:
    FirebaseOptions options_;
    bool ready_ = false;
};

// Screen events to the analytics service's measurement endpoint ("/mp/collect" with the app id and
// the secret), each with the install's instance id, the user id and the user properties set so
// far. Created disabled when the options cannot send; disabled, it sends nothing.
class FirebaseTrackingProvider : public core_module::TrackingProvider {
public:
    FirebaseTrackingProvider();
    ~FirebaseTrackingProvider() override;

    // Waits until the registered FirebaseService is ready and takes its options.
    QCoro::Task<> init() override;
    void trackScreen(const core_module::TrackingScreenEvent& event, const QVariantMap& params) override;
    void setUser(const std::optional<core_module::TrackingUser>& user) override;
    void setUserProperty(const QString& key, const QString& value) override;

    // The request body of one screen event.
    zq_http_kit::Json eventBody(const core_module::TrackingScreenEvent& event,
                                const QVariantMap& params) const;
    const std::optional<QString>& userId() const { return userId_; }

private:
    // The shell's HTTP client towards the measurement endpoint, made on first use.
    std::shared_ptr<zq_http_kit::HttpClient> analytics();

    FirebaseOptions options_;
    QString appInstanceId_;
    std::optional<QString> userId_;
    std::map<QString, QString> userProperties_;
    std::shared_ptr<zq_http_kit::HttpClient> client_;
};

// The behaviour recorder. It records only on phones: on this desktop its start does nothing and it
// sends nothing. In prod it keeps the screen name, the custom user id ("Tourist" without a user)
// and the tags that its recording would carry; dev and uat set none of them. Enabled only with a project id
// (PAVU_CLARITY_PROJECT_ID, empty in this build).
class ClarityTrackingProvider : public core_module::TrackingProvider {
public:
    static constexpr const char* kTourist = "Tourist";

    ClarityTrackingProvider();
    QCoro::Task<> init() override;
    void trackScreen(const core_module::TrackingScreenEvent& event, const QVariantMap&) override;
    void setUser(const std::optional<core_module::TrackingUser>& user) override;
    void setUserProperty(const QString& key, const QString& value) override;

    const std::optional<QString>& currentScreen() const { return currentScreen_; }
    const std::optional<QString>& customUserId() const { return customUserId_; }
    const std::map<QString, QString>& customTags() const { return customTags_; }
    bool recording() const { return recording_; }

private:
    std::optional<QString> currentScreen_;
    std::optional<QString> customUserId_;
    std::map<QString, QString> customTags_;
    bool recording_ = false;
};

}  // namespace tallo_win
