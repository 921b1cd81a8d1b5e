/*
 * Asks DI on each call; when it has none, the caller gets a fresh do-nothing plug-in, not cached.
 */
#include "core_module/src/ui/scanner/vibration_plugin.h"

#include "core_base/src/di/di.h"

namespace core_module {

std::shared_ptr<VibrationPlugin> VibrationPlugin::current() {
    if (auto plugin = core_module::DI::tryGet<VibrationPlugin>()) return plugin;
    return std::make_shared<DesktopVibrationPlugin>();
}

}  // namespace core_module
