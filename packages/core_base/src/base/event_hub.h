#pragma once

#include "core_base/src/base/stream.h"

#include <memory>
#include <typeindex>

namespace core_module {

// The application's event bus: one broadcast stream per event type, shared by every module and
// thread. A listener gets the events of its type fired after it subscribed, on its own thread.
//   auto sub = EventHub::on<RefreshGoodsEvent>().listen([](const RefreshGoodsEvent& e) { ... });
//   EventHub::fire(RefreshGoodsEvent{...});
class EventHub {
public:
    template <class T>
    static Stream<T> on() {
        return controller<T>().stream();
    }

    template <class T>
    static void fire(T event) {
        controller<T>().add(std::move(event));
    }

private:
    template <class T>
    static StreamController<T> controller() {
        auto made = controllerFor(typeid(T), [] {
            return std::static_pointer_cast<void>(
                std::make_shared<StreamController<T>>(StreamController<T>::broadcast()));
        });
        return *std::static_pointer_cast<StreamController<T>>(made);
    }

    // The controller of one event type, made on first use; lives as long as the process.
    static std::shared_ptr<void> controllerFor(std::type_index type, std::shared_ptr<void> (*make)());
};

}  // namespace core_module
