#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_entry.h"
#include "engine/engine_export.h"
#include "engine/plugin_registrar.h"

class QWidget;

namespace engine {

class BinaryMessenger;

// Where the engine finds the app: a data folder (holding the app library and its
// assets) and the app's entry arguments.
struct EngineProject {
    std::string data_folder;  // UTF-8 path
    std::vector<std::string> entry_arguments;

    std::string AppLibraryPath() const;
    std::string AssetsPath() const;
};

namespace detail {
class EngineState;
}

// Loads the app from the project's data folder (or takes an entry function, for
// tests that run an app in-process), gives it the app side's messenger and hosts
// the root view it returns. Everything runs on the UI thread.
//
// A frame is the engine rendering the root view (laid out at its current size)
// into an offscreen image. It is what "after the next frame" waits for, so it
// works while the view's window is still hidden.
class ENGINE_EXPORT Engine {
public:
    explicit Engine(EngineProject project);
    Engine(EngineProject project, AppEntryFunction entry);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads the library (unless an entry was given) and calls the entry. False
    // when the library, its entry or the root view is missing; see error().
    bool Run();
    bool running() const;
    const std::string& error() const;

    const EngineProject& project() const;
    // Platform side (runner, plug-ins) and app side of the same routes.
    BinaryMessenger* messenger() const;
    BinaryMessenger* app_messenger() const;

    // One registrar per plug-in name; the same name gives the same registrar.
    EnginePluginRegistrarRef GetRegistrarForPlugin(const std::string& plugin_name);

    // The app's root view, owned by the engine (null before Run or after a failure).
    QWidget* root_view() const;

    // Called once, on the UI thread, after the next frame. A later call replaces an
    // earlier callback that has not run yet.
    void SetNextFrameCallback(std::function<void()> callback);
    // Schedules a frame.
    void ForceRedraw();
    // Frames rendered so far.
    int frame_count() const;

    // Applies the system fonts again (after a font change) and redraws.
    void ReloadSystemFonts();

private:
    std::unique_ptr<detail::EngineState> state_;
};

}  // namespace engine
