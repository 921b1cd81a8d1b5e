#include "core_base/src/base/event_hub.h"

#include <mutex>
#include <unordered_map>

namespace core_module {

std::shared_ptr<void> EventHub::controllerFor(std::type_index type, std::shared_ptr<void> (*make)()) {
    // events are fired from any thread (the sync worker's events are re-fired on the UI thread,
    // tests fire from their own), so the table is guarded
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::shared_ptr<void>> controllers;
    std::lock_guard lock(mutex);
    auto& slot = controllers[type];
    if (!slot) slot = make();
    return slot;
}

}  // namespace core_module
