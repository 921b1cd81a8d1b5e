#pragma once

#include <QWidget>

#include <functional>

class QProgressBar;
class QStackedLayout;

namespace core_module {
class TextView;
}

namespace pos_module {

struct DownloadOfflinePackageState;

// The download dialog's box, at most 600 wide: the progress view while the package is prepared,
// downloaded and unpacked, the failure view with Cancel and Retry after any failure.
class DownloadOfflinePackageDeskLayout : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onRetry;
        std::function<void()> onCancel;
    };

    explicit DownloadOfflinePackageDeskLayout(Params params, QWidget* parent = nullptr);

    void render(const DownloadOfflinePackageState& state);

    QWidget* progressView() const { return progressView_; }
    QWidget* failureView() const { return failureView_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QString percentText() const;
    QWidget* retryButton() const { return retryButton_; }
    QWidget* cancelButton() const { return cancelButton_; }

private:
    QWidget* buildProgressView();
    QWidget* buildFailureView();

    Params params_;
    QStackedLayout* views_ = nullptr;
    QWidget* progressView_ = nullptr;
    QWidget* failureView_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    core_module::TextView* percent_ = nullptr;
    QWidget* retryButton_ = nullptr;
    QWidget* cancelButton_ = nullptr;
};

}  // namespace pos_module
