#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace core_module {

// A result that one side completes and any number of coroutines await.
//   Completer<int> c;  ...  int v = co_await c.future();  ...  c.complete(3);
template <class T>
class Completer {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        std::optional<Value> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
        bool done() const { return value.has_value() || error; }
    };

public:
    Completer() : state_(std::make_shared<State>()) {}

    bool isCompleted() const { return state_->done(); }

    template <class... A>
    void complete(A&&... value) {
        if (state_->done()) return;
        if constexpr (std::is_void_v<T>)
            state_->value.emplace();
        else
            state_->value.emplace(std::forward<A>(value)...);
        wake();
    }
    void completeError(std::exception_ptr error) {
        if (state_->done()) return;
        state_->error = std::move(error);
        wake();
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const { return state->done(); }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        T await_resume() {
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };
    // Awaitable; copies of the result go to every waiter.
    Awaiter future() const { return Awaiter{state_}; }

private:
    void wake() {
        auto state = state_;  // a waiter may drop the last copy of this completer
        auto waiters = std::move(state->waiters);
        state->waiters.clear();
        for (auto h : waiters) h.resume();
    }

    std::shared_ptr<State> state_;
};

// Runs asynchronous jobs, at most maxConcurrent at once, started in the order they were added.
// A job that throws completes its caller with that error and the queue goes on. Jobs still
// pending when the queue is destroyed never start.
template <class T>
class TaskQueue {
public:
    using Job = std::function<QCoro::Task<T>()>;

    explicit TaskQueue(int maxConcurrent) : state_(std::make_shared<State>()) {
        state_->maxConcurrent = maxConcurrent;
    }
    ~TaskQueue() {
        state_->closed = true;
        state_->pending.clear();
    }
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    int maxConcurrent() const { return state_->maxConcurrent; }
    int activeCount() const { return state_->active; }
    int pendingCount() const { return static_cast<int>(state_->pending.size()); }

    // Completes with the job's result once it has run.
    QCoro::Task<T> add(Job job) {
        Item item{std::move(job), Completer<T>()};
        auto done = item.done;
        state_->pending.push_back(std::move(item));
        if (state_->active < state_->maxConcurrent) startNext(state_);
        // Named awaiters throughout: GCC 12 destroys awaited temporaries twice.
        auto result = done.future();
        if constexpr (std::is_void_v<T>) {
            co_await result;
        } else {
            T value = co_await result;
            co_return value;
        }
    }

    // Completes at once when nothing is pending or running, else when the queue next gets there.
    QCoro::Task<void> whenIdle() {
        if (state_->pending.empty() && state_->active == 0) co_return;
        Completer<void> idle;
        state_->idleWaiters.push_back(idle);
        auto idleNow = idle.future();
        co_await idleNow;
    }

private:
    struct Item {
        Job job;
        Completer<T> done;
    };
    struct State {
        int maxConcurrent = 1;
        int active = 0;
        bool closed = false;
        std::deque<Item> pending;
        std::vector<Completer<void>> idleWaiters;
    };

    // One call starts at most one job; each finished job starts the next.
    static void startNext(const std::shared_ptr<State>& state) {
        if (!state->closed && !state->pending.empty() && state->active < state->maxConcurrent) {
            Item item = std::move(state->pending.front());
            state->pending.pop_front();
            ++state->active;
            run(state, std::move(item));
        } else {
            checkIdle(state);
        }
    }

    static void checkIdle(const std::shared_ptr<State>& state) {
        if (!state->pending.empty() || state->active != 0) return;
        auto waiters = std::move(state->idleWaiters);
        state->idleWaiters.clear();
        for (auto& w : waiters) w.complete();
    }

    static QCoro::Task<void> run(std::shared_ptr<State> state, Item item) {
        std::exception_ptr error;
        if constexpr (std::is_void_v<T>) {
            try {
                auto job = item.job();
                co_await job;
            } catch (...) {
                error = std::current_exception();
            }
            if (!error) item.done.complete();
        } else {
            std::optional<T> value;
            try {
                auto job = item.job();
                T result = co_await job;
                value.emplace(std::move(result));
            } catch (...) {
                error = std::current_exception();
            }
            if (!error) item.done.complete(std::move(*value));
        }
        if (error) item.done.completeError(error);
        --state->active;
        startNext(state);
    }

    std::shared_ptr<State> state_;
};

}  // namespace core_module
