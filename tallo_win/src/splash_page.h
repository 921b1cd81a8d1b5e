#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tallo_win {

class SyncBridge;

// The first page: the second start phase behind a loading indicator, then "/login". A step that
// fails, or a start that takes longer than the time-out, shows the reason with a retry button.
class SplashPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<SyncBridge> bridge;
        std::chrono::milliseconds timeout{30000};
        // Starts the downloadable font; not waited for.
        std::function<void()> loadFont;
    };

    explicit SplashPage(Options options, QWidget* parent = nullptr);

    bool showsError() const;
    QString errorText() const;
    QPushButton* retryButton() const { return retry_; }
    // Runs the phase again (the retry button).
    void start();

private:
    struct Run;
    void fail(int generation, const QString& reason);
    void finishStart();

    Options options_;
    int generation_ = 0;
    bool done_ = false;
    QWidget* loading_;
    QWidget* errorView_;
    QLabel* errorLabel_;
    QPushButton* retry_;
};

// The static-content host's address of the downloadable font; PAVU_STATIC_URL sets the host.
QString fontUrl();

}  // namespace tallo_win
