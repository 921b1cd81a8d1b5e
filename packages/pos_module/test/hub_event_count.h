#pragma once

#include "core_base/src/base/event_hub.h"
#include "core_base/src/base/stream.h"

namespace pos_module::testing {

// Counts the events of type E fired on the hub while it lives.
template <class E>
class HubEventCount {
public:
    HubEventCount() : subscription_(core_module::EventHub::on<E>().listen([this](const E&) { ++count_; })) {}
    ~HubEventCount() { subscription_.cancel(); }
    HubEventCount(const HubEventCount&) = delete;
    HubEventCount& operator=(const HubEventCount&) = delete;
    int count() const { return count_; }

private:
    int count_ = 0;
    core_module::StreamSubscription subscription_;
};

}  // namespace pos_module::testing
