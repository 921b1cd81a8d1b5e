#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

class QWidget;

namespace core_module {

// The controller of one camera scanning session: its camera view, its stream of codes and the
// light. Destroying it ends the session.
class ScanningController : public QObject {
    Q_OBJECT
public:
    // Every format the scanning component knows.
    static constexpr int kAllFormats = 0x1FFF;

    // The live camera picture; the caller owns it.
    virtual QWidget* createCameraView(int formatMask, bool continuous) = 0;
    virtual void pauseScanning() = 0;
    virtual void resumeScanning() = 0;
    virtual QCoro::Task<bool> lightStatus() = 0;
    virtual QCoro::Task<> switchLight() = 0;

Q_SIGNALS:
    void scanned(const QString& code);
};

enum class CameraPermission { granted, denied, permanentlyDenied, noCamera };

// What the camera scanner needs of the device: the camera permission, the scanning component,
// the system settings page and the vibrator.
class ScannerPlatform {
public:
    static constexpr std::chrono::milliseconds kVibration{500};

    virtual ~ScannerPlatform() = default;

    // Nothing when the answer is missing (counted as denied).
    virtual QCoro::Task<std::optional<CameraPermission>> requestCameraPermission() = 0;
    // Only after the permission was granted.
    virtual std::unique_ptr<ScanningController> createController() = 0;
    virtual void openAppSettings() = 0;
    virtual bool hasVibrator() = 0;
    virtual void vibrate(std::chrono::milliseconds length) = 0;

    // The one registered in DI, else the desktop's.
    static std::shared_ptr<ScannerPlatform> current();
};

// A desktop counter has no camera: the permission question answers so, and a camera scanner
// page closes at once without a code. Its scanners are keyboard wedges.
class DesktopScannerPlatform : public ScannerPlatform {
public:
    QCoro::Task<std::optional<CameraPermission>> requestCameraPermission() override;
    std::unique_ptr<ScanningController> createController() override { return nullptr; }
    void openAppSettings() override {}
    bool hasVibrator() override { return false; }
    void vibrate(std::chrono::milliseconds) override {}
};

}  // namespace core_module
