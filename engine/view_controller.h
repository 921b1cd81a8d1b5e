#pragma once

#include <memory>
#include <string>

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
    // The view as the host's window layer sees it: its window id on Windows, the
    // QWidget itself elsewhere.
    void* NativeView() const;
    // Why the engine did not start (empty when it runs).
    const std::string& error() const { return error_; }

    void ForceRedraw();

private:
    void Start(int width, int height);

    std::unique_ptr<Engine> engine_;
    std::string error_;
};

}  // namespace engine
