#include "engine/view_controller.h"

#include <QWidget>

namespace engine {

EngineViewController::EngineViewController(int width, int height, const EngineProject& project)
    : engine_(std::make_unique<Engine>(project)) {
    Start(width, height);
}

EngineViewController::EngineViewController(int width, int height, const EngineProject& project,
                                           AppEntryFunction entry)
    : engine_(std::make_unique<Engine>(project, entry)) {
    Start(width, height);
}

EngineViewController::~EngineViewController() = default;

void EngineViewController::Start(int width, int height) {
    if (!engine_->Run()) {
        error_ = engine_->error();
        engine_.reset();
        return;
    }
    engine_->root_view()->resize(width, height);
}

QWidget* EngineViewController::view() const {
    return engine_ ? engine_->root_view() : nullptr;
}

void* EngineViewController::NativeView() const {
    QWidget* widget = view();
    if (!widget) return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<void*>(widget->winId());
#else
    return widget;
#endif
}

void EngineViewController::ForceRedraw() {
    if (engine_) engine_->ForceRedraw();
}

}  // namespace engine
