#pragma once

// The visit screens' own event bus, apart from EventHub: a visit page hears only what the visit
// feature (and the customer editor) tells it.

#include "core_base/src/base/stream.h"

#include <memory>
#include <typeindex>

namespace erp_module {

// The visit page reloads its task.
struct ProcessDataRefreshEvent {};

// The visit page reloads its customer.
struct EditMemberRefreshEvent {};

// One broadcast stream per event type, as EventHub has, in a table of its own.
//   auto sub = VisitEventHub::on<EditMemberRefreshEvent>().listen([](const auto&) { ... });
//   VisitEventHub::fire(EditMemberRefreshEvent{});
class VisitEventHub {
public:
    template <class T>
    static core_module::Stream<T> on() {
        return controller<T>().stream();
    }

    template <class T>
    static void fire(T event) {
        controller<T>().add(std::move(event));
    }

private:
    template <class T>
    static core_module::StreamController<T> controller() {
        auto made = controllerFor(typeid(T), [] {
            return std::static_pointer_cast<void>(std::make_shared<core_module::StreamController<T>>(
                core_module::StreamController<T>::broadcast()));
        });
        return *std::static_pointer_cast<core_module::StreamController<T>>(made);
    }

    static std::shared_ptr<void> controllerFor(std::type_index type, std::shared_ptr<void> (*make)());
};

}  // namespace erp_module
