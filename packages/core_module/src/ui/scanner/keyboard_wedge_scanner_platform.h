#pragma once

#include "core_module/src/ui/scanner/scanner_platform.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace core_module {

// A desktop scan page that stays open, as a list being scanned into: its "camera" is the counter's
// keyboard-wedge scanner, heard while the page is on show. There is no light and no vibrator.
class KeyboardWedgeScannerPlatform : public ScannerPlatform {
public:
    // Microseconds of a monotonic clock that times the keys (default: the steady clock).
    explicit KeyboardWedgeScannerPlatform(std::function<int64_t()> clock = {}) : clock_(std::move(clock)) {}

    QCoro::Task<std::optional<CameraPermission>> requestCameraPermission() override;
    std::unique_ptr<ScanningController> createController() override;
    void openAppSettings() override {}
    bool hasVibrator() override { return false; }
    void vibrate(std::chrono::milliseconds) override {}

    // The platform registered in DI (a device's camera, a test's queue), else a keyboard wedge.
    static std::shared_ptr<ScannerPlatform> currentForScanPage();

private:
    std::function<int64_t()> clock_;
};

}  // namespace core_module
