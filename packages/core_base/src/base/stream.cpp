#include "core_base/src/base/stream.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace core_module::detail {

namespace {
// One receiver per thread; queued calls on it run on that thread's event loop.
struct Receiver {
    QPointer<QObject> object;
};
}  // namespace

DeliveryTarget currentDeliveryTarget() {
    thread_local std::unique_ptr<QObject> object = std::make_unique<QObject>();
    thread_local auto receiver = std::make_shared<Receiver>(Receiver{object.get()});
    return receiver;
}

void deliver(const DeliveryTarget& target, std::function<void()> fn) {
    auto* receiver = static_cast<Receiver*>(target.get());
    QObject* object = receiver->object.data();
    if (!object) return;  // the listening thread is gone
    QMetaObject::invokeMethod(object, std::move(fn), Qt::QueuedConnection);
}

void StreamCoreBase::post(const std::shared_ptr<Listener>& l, Event event) {
    deliver(l->target, [l, event = std::move(event)] {
        if (!l->subscription->active.load()) return;
        if (const Value* v = std::get_if<Value>(&event)) {
            if (l->onData) l->onData(v->get());
        } else if (const auto* e = std::get_if<std::exception_ptr>(&event)) {
            if (l->onError) l->onError(*e);
        } else {
            l->subscription->active = false;
            if (l->onDone) l->onDone();
        }
    });
}

void StreamCoreBase::pushEvent(Event event) {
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

std::shared_ptr<SubscriptionState> StreamCoreBase::listen(const std::shared_ptr<StreamCoreBase>& core,
                                                          std::function<void(const void*)> onData,
                                                          std::function<void(std::exception_ptr)> onError,
                                                          std::function<void()> onDone) {
    auto sub = std::make_shared<SubscriptionState>();
    auto listener = std::make_shared<Listener>(
        Listener{sub, currentDeliveryTarget(), std::move(onData), std::move(onError), std::move(onDone)});
    std::vector<Event> backlog;
    std::function<void()> onListen;
    bool finished = false;
    {
        std::lock_guard lock(core->mutex_);
        if (!core->broadcast_ && core->listenedOnce_)
            throw std::logic_error("Stream has already been listened to.");
        const bool first = core->listeners_.empty();
        core->listenedOnce_ = true;
        backlog.swap(core->buffer_);
        finished = core->closed_;
        if (!finished || !backlog.empty()) {
            if (!finished) core->listeners_.push_back(listener);
            if (first) onListen = core->onListen_;
        }
    }
    std::weak_ptr<StreamCoreBase> weak = core;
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
    for (auto& e : backlog) post(listener, std::move(e));
    if (finished && backlog.empty()) post(listener, Done{});
    if (onListen) onListen();
    return sub;
}

bool isClosed(StreamCoreBase& core) {
    std::lock_guard lock(core.mutex_);
    return core.closed_;
}

bool hasListener(StreamCoreBase& core) {
    std::lock_guard lock(core.mutex_);
    return !core.listeners_.empty();
}

}  // namespace core_module::detail
