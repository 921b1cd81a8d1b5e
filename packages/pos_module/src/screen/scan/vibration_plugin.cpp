/*
 * Hands out the vibration plugin registered in DI, or a new DesktopVibrationPlugin per call when
 * none is.
 */
#include "pos_module/src/screen/scan/vibration_plugin.h"

#include "core_base/src/di/di.h"

namespace pos_module {

std::shared_ptr<VibrationPlugin> VibrationPlugin::current() {
    if (auto plugin = core_module::DI::tryGet<VibrationPlugin>()) return plugin;
    return std::make_shared<DesktopVibrationPlugin>();
}

}  // namespace pos_module
