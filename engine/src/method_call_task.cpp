/*
 * Turns a method call into something a coroutine can await. invokeMethodAsync sends the call with
 * an AwaitedResult, which stores the answer in a CallState shared with the awaiter and wakes the
 * waiting coroutine through the event loop. Nothing locks that state, so the answer must arrive on
 * the thread that awaits it.
 */
#include "engine/method_call_task.h"

#include <coroutine>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QMetaObject>

namespace engine {

namespace {

struct CallState {
    std::optional<MethodCallOutcome> outcome;
    std::coroutine_handle<> waiter;
};

// Resumes the waiting coroutine from the event loop, never from inside the
// messenger or a destructor.
void finish(const std::shared_ptr<CallState>& state, MethodCallOutcome outcome) {
    // The first outcome stands; later ones are ignored.
    if (state->outcome) return;
    state->outcome = std::move(outcome);
    // The waiter is null if the answer came before the coroutine suspended; await_ready then sees
    // the outcome and it never suspends. Taking the handle out of the state ensures that it is
    // resumed once.
    if (auto waiter = std::exchange(state->waiter, {})) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

class AwaitedResult : public MethodResult {
public:
    explicit AwaitedResult(std::shared_ptr<CallState> state) : state_(std::move(state)) {}
    ~AwaitedResult() override {
        // Covers a reply callback destroyed without being called, for instance along with its
        // router. Without this the coroutine would stay suspended for good.
        if (!answered()) finish(state_, MethodCallOutcome{});  // dropped by the receiver: no reply
    }

protected:
    void SuccessInternal(const EncodableValue& result) override {
        MethodCallOutcome outcome;
        outcome.kind = MethodCallOutcome::Kind::Success;
        outcome.value = result;
        finish(state_, std::move(outcome));
    }
    void ErrorInternal(const std::string& code, const std::string& message,
                       const EncodableValue& details) override {
        MethodCallOutcome outcome;
        outcome.kind = MethodCallOutcome::Kind::Error;
        outcome.errorCode = code;
        outcome.errorMessage = message;
        outcome.errorDetails = details;
        finish(state_, std::move(outcome));
    }
    void NotImplementedInternal() override {
        MethodCallOutcome outcome;
        outcome.kind = MethodCallOutcome::Kind::NotImplemented;
        finish(state_, std::move(outcome));
    }

private:
    std::shared_ptr<CallState> state_;
};

struct OutcomeAwaiter {
    std::shared_ptr<CallState> state;

    bool await_ready() const noexcept { return state->outcome.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    // Moves the outcome out, so a state can be awaited once. The outcome is set here: either
    // await_ready saw it or finish stored it before resuming.
    MethodCallOutcome await_resume() { return std::move(*state->outcome); }
};

}  // namespace

// The parameters are taken by value, so they live in the coroutine's frame and do not depend on
// the caller's objects.
QCoro::Task<MethodCallOutcome> invokeMethodAsync(MethodChannel channel, std::string method,
                                                 EncodableValue args) {
    auto state = std::make_shared<CallState>();
    // The result and the awaiter share the state, so whichever lasts longer keeps it alive.
    channel.InvokeMethod(method, std::make_unique<EncodableValue>(std::move(args)),
                         std::make_unique<AwaitedResult>(state));
    // A named awaiter: GCC 12 destroys a temporary awaited in co_return twice.
    OutcomeAwaiter awaiter{std::move(state)};
    MethodCallOutcome outcome = co_await awaiter;
    co_return outcome;
}

}  // namespace engine
