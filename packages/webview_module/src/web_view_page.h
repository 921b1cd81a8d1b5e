#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QProgressBar;

namespace webview_module {

class WebBrowser;
class WebViewEnvironment;
struct LoadedBrowser;

// An http or https address with a host, told by its parsed scheme in any letter case: the only
// addresses the web view opens or navigates to.
bool isWebAddress(const QUrl& url);

// Shows a web address inside the application. Before the first request it puts the version,
// platform and language into cookies for the address and sends a user agent naming the
// application; the web view appears once the page has been drawn and that preparation has ended
// (well or not). A thin bar along the top shows the load progress. The browser comes from its
// plug-in, loaded by the first page with a web address; without it the page shows why it cannot
// show the address.
class WebViewPage : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        QString originUrl;  // the address to open
        QString title;
        bool showAppBar = true;
        bool safeArea = true;  // desktop windows have no top system inset to keep clear of
    };
    // Makes the page's environment, or none where the platform has none.
    using EnvironmentFactory =
        std::function<QCoro::Task<std::shared_ptr<WebViewEnvironment>>(WebBrowser& browser)>;
    // Gives the browser, or why there is none.
    using BrowserSource = std::function<LoadedBrowser()>;
    static constexpr double kInitialProgress = 0.2;

    explicit WebViewPage(Params params, EnvironmentFactory createEnvironment = defaultEnvironmentFactory(),
                         BrowserSource browserSource = defaultBrowserSource(), QWidget* parent = nullptr);
    ~WebViewPage() override;

    // On Windows a browser profile of its own in the application-support folder + "/webview2";
    // elsewhere none (the engine's default profile).
    static EnvironmentFactory defaultEnvironmentFactory();
    // The plug-in beside the app library.
    static BrowserSource defaultBrowserSource();

    const Params& params() const { return params_; }
    // The address, blanks trimmed, is a web address (see isWebAddress).
    bool hasWebAddress() const;
    double progress() const { return progress_; }
    // The page's body is filled: with the web view, or with the text of a missing browser.
    bool isWebViewShown() const { return show_; }
    bool environmentReady() const { return environmentReady_; }
    const QString& userAgent() const { return userAgent_; }
    // Null until the web view is shown.
    QWidget* webView() const;
    QProgressBar* progressBar() const { return progressBar_; }
    QWidget* appBar() const { return appBar_; }

    // The web view's load progress, 0 to 100: never moves back; full shows and then returns to 0.
    void onProgress(int percent);
    // Back inside the web view when it can go back, otherwise leaves the page.
    void back();

Q_SIGNALS:
    void webViewShown();
    void progressChanged(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<> loadWithCookies(QPointer<WebViewPage> page, EnvironmentFactory createEnvironment,
                                         BrowserSource browserSource);
    void buildErrorPage();
    void buildWebPage();
    void showWhenReady();
    void showWebView();
    void showBrowserMissing();
    void setProgress(double value);

    Params params_;
    WebBrowser* browser_ = nullptr;
    std::shared_ptr<WebViewEnvironment> environment_;
    QString userAgent_;
    double progress_ = kInitialProgress;
    bool show_ = false;
    bool environmentReady_ = false;
    bool firstFrameDone_ = false;
    QWidget* appBar_ = nullptr;
    QWidget* body_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPointer<QWidget> view_;
};

}  // namespace webview_module
