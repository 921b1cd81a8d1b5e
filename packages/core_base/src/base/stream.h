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

template <class T>
class StreamCore {
public:
    using Event = std::variant<T, std::exception_ptr, Done>;

    struct Listener {
        std::shared_ptr<SubscriptionState> subscription;
        DeliveryTarget target;
        std::function<void(const T&)> onData;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onDone;
    };

    explicit StreamCore(bool broadcast) : broadcast_(broadcast) {}

    bool broadcast_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::vector<Event> buffer_;  // single-subscription streams keep events until they are listened to
    bool closed_ = false;
    bool listenedOnce_ = false;
    std::function<void()> onListen_;
    std::function<void()> onCancel_;

    static void post(const std::shared_ptr<Listener>& l, Event event) {
        deliver(l->target, [l, event = std::move(event)] {
            if (!l->subscription->active.load()) return;
            if (const T* v = std::get_if<T>(&event)) {
                if (l->onData) l->onData(*v);
            } else if (const auto* e = std::get_if<std::exception_ptr>(&event)) {
                if (l->onError) l->onError(*e);
            } else {
                l->subscription->active = false;
                if (l->onDone) l->onDone();
            }
        });
    }

    void push(Event event) {
        std::vector<std::shared_ptr<Listener>> targets;
        {
            std::lock_guard lock(mutex_);
            if (closed_) return;
            if (std::holds_alternative<Done>(event)) closed_ = true;
            if (!broadcast_ && listeners_.empty() && !listenedOnce_) {
                buffer_.push_back(std::move(event));
                return;
            }
            targets = listeners_;
            if (closed_) listeners_.clear();
        }
        for (const auto& l : targets) post(l, event);
    }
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
        auto sub = std::make_shared<detail::SubscriptionState>();
        auto listener = std::make_shared<typename detail::StreamCore<T>::Listener>(
            typename detail::StreamCore<T>::Listener{sub, detail::currentDeliveryTarget(), std::move(onData),
                                                     std::move(onError), std::move(onDone)});
        std::vector<typename detail::StreamCore<T>::Event> backlog;
        std::function<void()> onListen;
        bool finished = false;
        {
            std::lock_guard lock(core_->mutex_);
            if (!core_->broadcast_ && core_->listenedOnce_)
                throw std::logic_error("Stream has already been listened to.");
            const bool first = core_->listeners_.empty();
            core_->listenedOnce_ = true;
            backlog.swap(core_->buffer_);
            finished = core_->closed_;
            if (!finished || !backlog.empty()) {
                if (!finished) core_->listeners_.push_back(listener);
                if (first) onListen = core_->onListen_;
            }
        }
        std::weak_ptr<detail::StreamCore<T>> weak = core_;
        sub->detach = [weak, listener] {
            auto core = weak.lock();
            if (!core) return;
            std::function<void()> onCancel;
            {
                std::lock_guard lock(core->mutex_);
                std::erase(core->listeners_, listener);
                if (core->listeners_.empty()) onCancel = core->onCancel_;
            }
            if (onCancel) onCancel();
        };
        for (auto& e : backlog) detail::StreamCore<T>::post(listener, std::move(e));
        if (finished && backlog.empty()) detail::StreamCore<T>::post(listener, detail::Done{});
        if (onListen) onListen();
        return StreamSubscription(sub);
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

    bool isClosed() const {
        std::lock_guard lock(core_->mutex_);
        return core_->closed_;
    }
    bool hasListener() const {
        std::lock_guard lock(core_->mutex_);
        return !core_->listeners_.empty();
    }

private:
    explicit StreamController(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::StreamCore<T>> core_;
};

}  // namespace core_module
