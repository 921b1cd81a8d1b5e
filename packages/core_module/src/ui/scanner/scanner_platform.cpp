#include "core_module/src/ui/scanner/scanner_platform.h"

#include "core_base/src/di/di.h"

namespace core_module {

std::shared_ptr<ScannerPlatform> ScannerPlatform::current() {
    if (auto registered = DI::tryGet<ScannerPlatform>()) return registered;
    static const auto desktop = std::make_shared<DesktopScannerPlatform>();
    return desktop;
}

QCoro::Task<std::optional<CameraPermission>> DesktopScannerPlatform::requestCameraPermission() {
    co_return CameraPermission::noCamera;
}

}  // namespace core_module
