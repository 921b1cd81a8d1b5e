/*
 * Runs an app inside a host process: Run takes the entry function it was given or resolves one
 * from the app library, publishes the context through AppBinding, calls the entry for the root
 * widget and schedules the first frame. Host and app talk over the two ends of one MessageRouter
 * held in EngineState. Frames are drawn offscreen from the Qt event loop, so none appears until
 * that loop turns.
 */
#include "engine/engine.h"

#include <map>

#include <QApplication>
#include <QLayout>
#include <QLibrary>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "engine/app_binding.h"
#include "engine/src/message_router.h"

namespace engine {

// "/" serves on every system, including Windows.
std::string EngineProject::AppLibraryPath() const {
    return data_folder + "/" + kAppLibraryName;
}

std::string EngineProject::AssetsPath() const {
    return data_folder + "/" + kAssetsFolderName;
}

namespace detail {

class EngineState {
public:
    EngineProject project;
    AppEntryFunction entry = nullptr;
    std::shared_ptr<MessageRouter> router = MessageRouter::Create();
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars;
    // A QPointer turns null by itself if the widget is deleted elsewhere, so neither renderFrame
    // nor the destructor touches a dead view.
    QPointer<QWidget> root;
    std::string error;
    bool running = false;

    // Frames are scheduled on this object, so none runs after the engine is gone.
    QObject frames;
    bool frame_pending = false;
    int frame_count = 0;
    std::function<void()> next_frame_callback;

    void scheduleFrame() {
        // Requests made before the loop turns share one frame: three ForceRedraw calls in a row
        // raise frame_count by one.
        if (frame_pending) return;
        frame_pending = true;
        QTimer::singleShot(0, &frames, [this] { renderFrame(); });
    }

    void renderFrame() {
        // Cleared before drawing, so a request made while painting or in the callback gets a new
        // frame instead of being swallowed.
        frame_pending = false;
        if (!root) return;
        // Rendering offscreen works whether or not the view's window is visible yet.
        if (root->layout()) root->layout()->activate();
        (void)root->grab();
        ++frame_count;
        // The callback fires once. It is moved out and the member emptied before the call, so it
        // may register its successor without that being overwritten. With no root view this point
        // is not reached and the callback stays registered.
        if (auto callback = std::move(next_frame_callback)) {
            next_frame_callback = nullptr;
            callback();
        }
    }

    // The order matters: the view and then the plug-ins go while the router still exists, so their
    // destructors can still use a messenger. Members are destroyed only after this body.
    ~EngineState() {
        delete root.data();  // the view's code lives in the app library, which stays loaded
        registrars.clear();
        // The binding is shared by the whole process. If another engine has run since, it holds
        // that engine's messenger and must be left alone.
        if (AppBinding::messenger() == router->messenger(MessageRouter::kApp)) AppBinding::Reset();
    }
};

}  // namespace detail

Engine::Engine(EngineProject project) : state_(std::make_unique<detail::EngineState>()) {
    state_->project = std::move(project);
}

Engine::Engine(EngineProject project, AppEntryFunction entry) : Engine(std::move(project)) {
    state_->entry = entry;
}

Engine::~Engine() = default;

bool Engine::Run() {
    // A second call after a success does nothing. Failures leave running false, so Run may be
    // called again.
    if (state_->running) return true;
    AppEntryFunction entry = state_->entry;
    // An entry passed to the constructor skips the library altogether.
    if (!entry) {
        // Never unloaded: objects the app made (views, handlers) run its code until the process ends.
        QLibrary library(QString::fromStdString(state_->project.AppLibraryPath()));
        if (!library.load()) {
            state_->error = "cannot load the app library: " + library.errorString().toStdString();
            return false;
        }
        entry = reinterpret_cast<AppEntryFunction>(library.resolve(kAppEntrySymbol));
        if (!entry) {
            state_->error = std::string("the app library has no entry ") + kAppEntrySymbol;
            return false;
        }
    }
    AppEntryContext context;
    context.arguments = state_->project.entry_arguments;
    context.messenger = app_messenger();
    context.data_folder = state_->project.data_folder;
    // Installed before the entry runs, so app code can already use the binding while it builds its
    // view.
    AppBinding::Install(context);
    // The context is a local, so the pointer is valid only during this call.
    QWidget* root = entry(&context);
    if (!root) {
        state_->error = "the app returned no root view";
        return false;
    }
    state_->root = root;
    state_->running = true;
    state_->scheduleFrame();
    return true;
}

bool Engine::running() const {
    return state_->running;
}
const std::string& Engine::error() const {
    return state_->error;
}
const EngineProject& Engine::project() const {
    return state_->project;
}

BinaryMessenger* Engine::messenger() const {
    return state_->router->messenger(detail::MessageRouter::kPlatform);
}
BinaryMessenger* Engine::app_messenger() const {
    return state_->router->messenger(detail::MessageRouter::kApp);
}

EnginePluginRegistrarRef Engine::GetRegistrarForPlugin(const std::string& plugin_name) {
    // A new name gets an empty slot here, filled by the next line. Asking again for the same name
    // returns the same handle, which stays valid until the engine is destroyed.
    auto& registrar = state_->registrars[plugin_name];
    if (!registrar) registrar = std::make_unique<PluginRegistrar>(messenger());
    return registrar->ref();
}

QWidget* Engine::root_view() const {
    return state_->root.data();
}

void Engine::SetNextFrameCallback(std::function<void()> callback) {
    state_->next_frame_callback = std::move(callback);
}

void Engine::ForceRedraw() {
    if (state_->root) state_->root->update();
    state_->scheduleFrame();
}

int Engine::frame_count() const {
    return state_->frame_count;
}

void Engine::ReloadSystemFonts() {
    // Widgets pick up the application font again on the next polish.
    QApplication::setFont(QApplication::font());
    ForceRedraw();
}

}  // namespace engine
