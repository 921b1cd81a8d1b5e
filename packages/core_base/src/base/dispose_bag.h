#pragma once

#include "core_base/src/base/stream.h"

#include <functional>
#include <vector>

class QObject;
class QTimer;

namespace core_module {

// Collects what its owner subscribes to or opens and releases all of it in one step, in the order
// of insertion: subscriptions cancelled, controllers closed, notifiers (QObjects) deleted, callbacks
// called, timers stopped.
class DisposeBag {
public:
    DisposeBag() = default;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    ~DisposeBag() = default;  // the owner releases the bag; an unreleased bag lets go without releasing

    void add(StreamSubscription subscription);
    template <class T>
    void add(StreamController<T> controller) {
        push([controller] { controller.close(); });
    }
    // Deleted on release unless it is already gone.
    void add(QObject* notifier);
    void add(QTimer* timer);
    void add(std::function<void()> callback);

    // Releases everything held so far. Objects added by a release step are kept for the next call.
    void dispose();
    bool isEmpty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

private:
    void push(std::function<void()> release) { items_.push_back(std::move(release)); }
    std::vector<std::function<void()>> items_;
};

}  // namespace core_module
