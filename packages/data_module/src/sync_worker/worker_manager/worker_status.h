#pragma once

#include <string_view>

namespace data_module {

// States of the data workers and of their manager. `parse` is the manager's paused state (the
// name is the one the UI side's code knows).
enum class WorkerStatus { init, running, idle, parse, die };

constexpr std::string_view workerStatusName(WorkerStatus status) {
    switch (status) {
        case WorkerStatus::init:
            return "init";
        case WorkerStatus::running:
            return "running";
        case WorkerStatus::idle:
            return "idle";
        case WorkerStatus::parse:
            return "parse";
        case WorkerStatus::die:
            return "die";
    }
    return "init";
}

}  // namespace data_module
