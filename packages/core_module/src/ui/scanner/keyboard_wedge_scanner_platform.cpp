#include "core_module/src/ui/scanner/keyboard_wedge_scanner_platform.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace core_module {

namespace {

class KeyboardWedgeScanningController : public ScanningController {
public:
    explicit KeyboardWedgeScanningController(std::function<int64_t()> clock) : clock_(std::move(clock)) {}

    QWidget* createCameraView(int /*formatMask*/, bool /*continuous*/) override {
        PavuBarcodeScanner::Params params;
        params.scannerId = QStringLiteral("scan page");
        params.clock = clock_;
        const QPointer<KeyboardWedgeScanningController> self(this);
        params.onScanned = [self](const QString& code) {
            if (self && !self->paused_) Q_EMIT self->scanned(code);
        };
        return new PavuBarcodeScanner(new QWidget, std::move(params));
    }
    void pauseScanning() override { paused_ = true; }
    void resumeScanning() override { paused_ = false; }
    QCoro::Task<bool> lightStatus() override { co_return false; }
    QCoro::Task<> switchLight() override { co_return; }

private:
    std::function<int64_t()> clock_;
    bool paused_ = false;
};

}  // namespace

QCoro::Task<std::optional<CameraPermission>> KeyboardWedgeScannerPlatform::requestCameraPermission() {
    co_return CameraPermission::granted;
}

std::unique_ptr<ScanningController> KeyboardWedgeScannerPlatform::createController() {
    return std::make_unique<KeyboardWedgeScanningController>(clock_);
}

std::shared_ptr<ScannerPlatform> KeyboardWedgeScannerPlatform::currentForScanPage() {
    if (auto registered = DI::tryGet<ScannerPlatform>()) return registered;
    static const auto wedge = std::make_shared<KeyboardWedgeScannerPlatform>();
    return wedge;
}

}  // namespace core_module
