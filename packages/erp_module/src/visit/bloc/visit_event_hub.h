#pragma once

// The visit screens' own event bus, apart from EventHub's listeners: a visit page hears only what
// the visit feature (and the customer editor) tells it. Its events travel in EventHub's table
// wrapped in VisitBusEvent, a type nobody else listens to.

#include "core_base/src/base/event_hub.h"

namespace erp_module {

// The visit page reloads its task.
struct ProcessDataRefreshEvent {};

// The visit page reloads its customer.
struct EditMemberRefreshEvent {};

template <class T>
struct VisitBusEvent {
    T event;
};

//   auto sub = VisitEventHub::on<EditMemberRefreshEvent>().listen([](const auto& e) { ... e.event ... });
//   VisitEventHub::fire(EditMemberRefreshEvent{});
class VisitEventHub {
public:
    template <class T>
    static core_module::Stream<VisitBusEvent<T>> on() {
        return core_module::EventHub::on<VisitBusEvent<T>>();
    }

    template <class T>
    static void fire(T event) {
        core_module::EventHub::fire(VisitBusEvent<T>{std::move(event)});
    }
};

}  // namespace erp_module
