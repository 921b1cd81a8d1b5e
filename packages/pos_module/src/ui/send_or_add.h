#pragma once

#include <functional>
#include <utility>

namespace pos_module {

// The event to the given sender (a test's), else to the bloc while it is open.
template <class Bloc, class Event>
void sendOrAdd(const std::function<void(Event)>& send, Bloc& bloc, Event event) {
    if (send) {
        send(std::move(event));
        return;
    }
    if (!bloc.isClosed()) bloc.add(std::move(event));
}

}  // namespace pos_module
