#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

class QObject;

namespace core_module {

namespace detail {

// Runs fn later on the event loop of the thread that called listen().
using DeliveryTarget = std::shared_ptr<void>;
DeliveryTarget currentDeliveryTarget();
void deliver(const DeliveryTarget& target, std::function<void()> fn);

struct SubscriptionState {
    std::atomic<bool> active{true};
    std::function<void()> detach;  // removes the listener from its stream
};

struct Done {};

// The listeners and the backlog of one stream, whatever its value type: the stream's machinery is
// compiled once here, not again for each value type in every file that listens. A value is held
// once and shared by the listeners it is delivered to.
class StreamCoreBase {
public:
    using Value = std::shared_ptr<const void>;
    using Event = std::variant<Value, std::exception_ptr, Done>;

    struct Listener {
        std::shared_ptr<SubscriptionState> subscription;
        DeliveryTarget target;
        std::function<void(const void*)> onData;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onDone;
    };

    explicit StreamCoreBase(bool broadcast) : broadcast_(broadcast) {}

    bool broadcast_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::vector<Event> buffer_;  // single-subscription streams keep events until they are listened to
    bool closed_ = false;
    bool listenedOnce_ = false;
    std::function<void()> onListen_;
    std::function<void()> onCancel_;

    void push(std::exception_ptr error) { pushEvent(std::move(error)); }
    void push(Done done) { pushEvent(done); }
    void pushValue(Value value) { pushEvent(std::move(value)); }

    // Adds a listener to `core`; onData gets the address of the value.
    static std::shared_ptr<SubscriptionState> listen(const std::shared_ptr<StreamCoreBase>& core,
                                                     std::function<void(const void*)> onData,
                                                     std::function<void(std::exception_ptr)> onError,
                                                     std::function<void()> onDone);

private:
    void pushEvent(Event event);
    static void post(const std::shared_ptr<Listener>& l, Event event);
};

bool isClosed(StreamCoreBase& core);
bool hasListener(StreamCoreBase& core);

template <class T>
class StreamCore : public StreamCoreBase {
public:
    using StreamCoreBase::push;
    using StreamCoreBase::StreamCoreBase;

    void push(T value) { pushValue(std::make_shared<const T>(std::move(value))); }
};

}  // namespace detail

// Handle of one listener; cancel() stops delivery at once, also of events already queued.
class StreamSubscription {
public:
    StreamSubscription() = default;
    explicit StreamSubscription(std::shared_ptr<detail::SubscriptionState> state)
        : state_(std::move(state)) {}

    void cancel() {
        if (!state_) return;
        const bool wasActive = state_->active.exchange(false);
        if (wasActive && state_->detach) state_->detach();
        state_->detach = nullptr;
    }
    bool isActive() const { return state_ && state_->active.load(); }

private:
    std::shared_ptr<detail::SubscriptionState> state_;
};

// A stream of values delivered asynchronously on the thread that listened to it.
template <class T>
class Stream {
public:
    Stream() = default;
    explicit Stream(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}

    StreamSubscription listen(std::function<void(const T&)> onData,
                              std::function<void(std::exception_ptr)> onError = {},
                              std::function<void()> onDone = {}) const {
        if (!core_) throw std::logic_error("Stream has no source");
        std::function<void(const void*)> onValue;
        if (onData)
            onValue = [f = std::move(onData)](const void* value) { f(*static_cast<const T*>(value)); };
        return StreamSubscription(
            detail::StreamCoreBase::listen(core_, std::move(onValue), std::move(onError), std::move(onDone)));
    }

    bool isBroadcast() const { return core_ && core_->broadcast_; }
    bool isValid() const { return core_ != nullptr; }

private:
    std::shared_ptr<detail::StreamCore<T>> core_;
};

// The sending side of a stream. Copies share the same stream. A single-subscription controller
// keeps events until its one listener arrives; a broadcast one delivers to the listeners present.
template <class T>
class StreamController {
public:
    StreamController() : core_(std::make_shared<detail::StreamCore<T>>(false)) {}

    static StreamController broadcast(std::function<void()> onListen = {},
                                      std::function<void()> onCancel = {}) {
        StreamController c(std::make_shared<detail::StreamCore<T>>(true));
        c.core_->onListen_ = std::move(onListen);
        c.core_->onCancel_ = std::move(onCancel);
        return c;
    }

    Stream<T> stream() const { return Stream<T>(core_); }

    // Adds after close are dropped.
    void add(T value) const { core_->push(std::move(value)); }
    void addError(std::exception_ptr error) const { core_->push(std::move(error)); }
    void close() const { core_->push(detail::Done{}); }

    bool isClosed() const { return detail::isClosed(*core_); }
    bool hasListener() const { return detail::hasListener(*core_); }

private:
    explicit StreamController(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::StreamCore<T>> core_;
};

}  // namespace core_module
