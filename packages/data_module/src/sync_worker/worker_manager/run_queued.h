#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

namespace data_module {

using QueuedJob = std::function<QCoro::Task<>()>;

// Runs the jobs at most maxConcurrent at once, started in the order given, and completes once
// every one has run. What escapes a job goes the way of runDetached; the others go on.
QCoro::Task<> runQueued(int maxConcurrent, std::vector<QueuedJob> jobs);

}  // namespace data_module
