#include "core_base/src/bloc/bloc.h"

namespace core_module::detail {

namespace {
// Counts one running handler for as long as its frame lives.
struct RunningMark {
    explicit RunningMark(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
    ~RunningMark() { --*count_; }
    std::shared_ptr<int> count_;
};
}  // namespace

// `event` is only held: the coroutine's frame keeps it alive while the handler runs.
QCoro::Task<> runAwaitingHandler([[maybe_unused]] std::shared_ptr<const void> event,
                                 std::shared_ptr<int> running, QCoro::Task<> (*start)(void*), void* context) {
    const RunningMark mark(std::move(running));
    auto handling = start(context);
    co_await std::move(handling);
}

}  // namespace core_module::detail
