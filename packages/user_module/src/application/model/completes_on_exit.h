#pragma once

#include "core_base/src/download/task_queue.h"

#include <utility>

namespace user_module {

// Completes a control's completer when the step holding it ends, answered or thrown: the
// control stops waiting either way.
class CompletesOnExit {
public:
    explicit CompletesOnExit(core_module::Completer<void> completer) : completer_(std::move(completer)) {}
    ~CompletesOnExit() { completer_.complete(); }
    CompletesOnExit(const CompletesOnExit&) = delete;
    CompletesOnExit& operator=(const CompletesOnExit&) = delete;

private:
    core_module::Completer<void> completer_;
};

}  // namespace user_module
