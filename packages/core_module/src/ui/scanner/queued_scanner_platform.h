#pragma once

#include "core_module/src/ui/scanner/scanner_platform.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <deque>
#include <variant>

namespace core_module {

class QueuedScanningController;

// A scanner platform for tests: a camera that reads what the test queued. Codes and pictures
// are delivered one per turn of the event loop while scanning runs (not paused); a picture is
// decoded as a camera frame would be, and one without a code gives nothing. Register it in DI
// as the ScannerPlatform.
class QueuedScannerPlatform : public ScannerPlatform {
public:
    using Item = std::variant<QString, QImage>;

    // What the permission question answers (nothing: no answer).
    std::optional<CameraPermission> permission = CameraPermission::granted;

    void queueCode(QString code);
    void queueFrame(QImage frame);
    size_t pending() const { return queue_->size(); }

    // The controller of the open session, else null.
    QueuedScanningController* controller() const { return controller_.data(); }
    int vibrations() const { return vibrations_; }
    int settingsOpened() const { return settingsOpened_; }
    int permissionRequests() const { return permissionRequests_; }

    QCoro::Task<std::optional<CameraPermission>> requestCameraPermission() override;
    std::unique_ptr<ScanningController> createController() override;
    void openAppSettings() override { ++settingsOpened_; }
    bool hasVibrator() override { return true; }
    void vibrate(std::chrono::milliseconds) override { ++vibrations_; }

private:
    void wake();

    std::shared_ptr<std::deque<Item>> queue_ = std::make_shared<std::deque<Item>>();
    QPointer<QueuedScanningController> controller_;
    int vibrations_ = 0;
    int settingsOpened_ = 0;
    int permissionRequests_ = 0;
};

class QueuedScanningController : public ScanningController {
    Q_OBJECT
public:
    explicit QueuedScanningController(std::shared_ptr<std::deque<QueuedScannerPlatform::Item>> queue);

    QWidget* createCameraView(int formatMask, bool continuous) override;
    void pauseScanning() override;
    void resumeScanning() override;
    QCoro::Task<bool> lightStatus() override;
    QCoro::Task<> switchLight() override;

    // Reports a code at once, paused or not: a second result already on its way.
    void deliverNow(const QString& code) { Q_EMIT scanned(code); }
    // Delivers the next queued item at the next turn of the event loop, if scanning runs.
    void schedule();

    bool isPaused() const { return paused_; }
    bool isLightOn() const { return lightOn_; }
    int formatMask() const { return formatMask_; }
    bool isContinuous() const { return continuous_; }

private:
    void deliverNext();

    std::shared_ptr<std::deque<QueuedScannerPlatform::Item>> queue_;
    bool cameraOn_ = false;  // codes come once the camera view exists
    bool paused_ = false;
    bool scheduled_ = false;
    bool lightOn_ = false;
    int formatMask_ = 0;
    bool continuous_ = false;
};

}  // namespace core_module
