#include "erp_module/src/presentation/screen/visit/event_bus/visit_event_hub.h"

#include <mutex>
#include <unordered_map>

namespace erp_module {

std::shared_ptr<void> VisitEventHub::controllerFor(std::type_index type, std::shared_ptr<void> (*make)()) {
    // fired and listened to from tests' threads too, as EventHub is
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::shared_ptr<void>> controllers;
    std::lock_guard lock(mutex);
    auto& slot = controllers[type];
    if (!slot) slot = make();
    return slot;
}

}  // namespace erp_module
