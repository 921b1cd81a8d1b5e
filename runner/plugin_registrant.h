#pragma once

namespace engine {
class Engine;
}

// Registers every desktop plug-in with the engine, in their fixed order, before
// the runner opens its own channels.
void RegisterDesktopPlugins(engine::Engine* engine);
