#pragma once

#include <string>
#include <vector>

#include "engine/engine_export.h"

namespace engine {

class BinaryMessenger;
struct AppEntryContext;

// How code inside `app` reaches the engine: the app entry calls Install with its
// context once; app-side clients then build their channels on messenger().
// One binding per process (the engine hosts one app).
class ENGINE_EXPORT AppBinding {
public:
    static void Install(const AppEntryContext& context);
    // Forgets the messenger (the engine calls this before it goes away).
    static void Reset();

    // Null before Install and after Reset.
    static BinaryMessenger* messenger();
    static const std::vector<std::string>& entryArguments();
    static const std::string& dataFolder();
};

}  // namespace engine
