#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/binary_messenger.h"
#include "engine/engine_export.h"

// Opaque handle given to a plug-in's C entry point:
//     extern "C" void <Name>RegisterWithRegistrar(EnginePluginRegistrarRef registrar);
struct EnginePluginRegistrar;
typedef struct EnginePluginRegistrar* EnginePluginRegistrarRef;

namespace engine {

// Base of a plug-in object that the engine keeps alive.
class ENGINE_EXPORT Plugin {
public:
    virtual ~Plugin();
};

// What the engine gives one plug-in (one registrar per plug-in name): the platform
// side's messenger, and a home for the plug-in object for the engine's lifetime.
class ENGINE_EXPORT PluginRegistrar {
public:
    explicit PluginRegistrar(BinaryMessenger* messenger);
    ~PluginRegistrar();
    PluginRegistrar(const PluginRegistrar&) = delete;
    PluginRegistrar& operator=(const PluginRegistrar&) = delete;

    BinaryMessenger* messenger() const { return messenger_; }
    void AddPlugin(std::unique_ptr<Plugin> plugin);

    EnginePluginRegistrarRef ref();

private:
    BinaryMessenger* messenger_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

// The registrar behind a handle; null for a null handle.
ENGINE_EXPORT PluginRegistrar* PluginRegistrarFromRef(EnginePluginRegistrarRef ref);

}  // namespace engine
