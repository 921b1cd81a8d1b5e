#pragma once

// The application's one Google client (GoogleSignHelper) in tests: it reads its endpoints once, at
// first use, so one tools/devserver for Google's side lives as long as the test program, and a
// browser stand-in registered before that first use plays the user on Google's page.

#include "core_base/src/di/di.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/google_oauth_stand_in.h"
#include "user_module/src/helper/browser/url_opener.h"
#include "user_module/src/helper/google_sign/google_desktop_sign_in.h"
#include "user_module/src/helper/google_sign/google_sign_in_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <httplib.h>

namespace user_module::testing {

// Plays the browser of the process-wide Google client: agrees on Google's page and follows the
// redirect to the loopback listener, or refuses to open at all.
class SharedGoogleBrowser : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override {
        ++opened;
        if (!opens) return false;
        QTimer::singleShot(0, [url, this] { agree(url); });
        return true;
    }

    bool opens = true;
    int opened = 0;

private:
    void agree(const QUrl& page) {
        httplib::Client google(page.scheme().toStdString() + "://" + page.host().toStdString() + ":" +
                               std::to_string(page.port()));
        const auto answer = google.Get(page.path(QUrl::FullyEncoded).toStdString() + "?" +
                                       page.query(QUrl::FullyEncoded).toStdString());
        if (!answer || answer->status != 302) return;
        auto* reply =
            network_.get(QNetworkRequest(QUrl(QString::fromStdString(answer->get_header_value("Location")))));
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

    QNetworkAccessManager network_;
};

// The browser of GoogleSignHelper::instance(), set up on the first call.
inline SharedGoogleBrowser& sharedGoogleBrowser() {
    static SharedGoogleBrowser* browser = [] {
        auto* google = new devserver::DevServer();  // lives as long as the program
        google->start();
        const QByteArray origin = QByteArray::fromStdString(google->origin());
        qputenv(GoogleSignInSettings::kAuthorizationEndpointVariable, origin + "/o/oauth2/v2/auth");
        qputenv(GoogleSignInSettings::kTokenEndpointVariable, origin + "/token");
        // never destroyed: the helper keeps it until the program ends
        auto* instance = new SharedGoogleBrowser();
        core_module::DI::registerSingleton<UrlOpener>(
            std::shared_ptr<UrlOpener>(instance, [](UrlOpener*) {}));
        (void)GoogleSignHelper::instance();
        core_module::DI::unregister<UrlOpener>();
        return instance;
    }();
    return *browser;
}

}  // namespace user_module::testing
