#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/engine_export.h"

class QWidget;

namespace engine {

// Owns an engine and the app's root view, sized to the host's client area. When
// the engine cannot start, engine() and view() are null and the host gives up.
class ENGINE_EXPORT EngineViewController {
public:
    EngineViewController(int width, int height, const EngineProject& project);
    // For tests: the app comes from an entry function instead of a library.
    EngineViewController(int width, int height, const EngineProject& project, AppEntryFunction entry);
    ~EngineViewController();
    EngineViewController(const EngineViewController&) = delete;
    EngineViewController& operator=(const EngineViewController&) = delete;

    Engine* engine() const { return engine_.get(); }
    QWidget* view() const;

    void ForceRedraw();

private:
    void Start(int width, int height);

    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
