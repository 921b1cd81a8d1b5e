#include "engine/plugin_registrar.h"

namespace engine {

Plugin::~Plugin() = default;

PluginRegistrar::PluginRegistrar(BinaryMessenger* messenger) : messenger_(messenger) {}

PluginRegistrar::~PluginRegistrar() {
    // Newest first, as plug-ins may rely on ones registered before them.
    while (!plugins_.empty()) plugins_.pop_back();
}

void PluginRegistrar::AddPlugin(std::unique_ptr<Plugin> plugin) {
    if (plugin) plugins_.push_back(std::move(plugin));
}

EnginePluginRegistrarRef PluginRegistrar::ref() {
    return reinterpret_cast<EnginePluginRegistrarRef>(this);
}

PluginRegistrar* PluginRegistrarFromRef(EnginePluginRegistrarRef ref) {
    return reinterpret_cast<PluginRegistrar*>(ref);
}

}  // namespace engine
