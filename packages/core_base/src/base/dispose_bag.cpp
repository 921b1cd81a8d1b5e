#include "core_base/src/base/dispose_bag.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace core_module {

void DisposeBag::add(StreamSubscription subscription) {
    push([subscription]() mutable { subscription.cancel(); });
}

void DisposeBag::add(QObject* notifier) {
    push([guard = QPointer<QObject>(notifier)] { delete guard.data(); });
}

void DisposeBag::add(QTimer* timer) {
    push([guard = QPointer<QTimer>(timer)] {
        if (guard) guard->stop();
    });
}

void DisposeBag::add(std::function<void()> callback) {
    push([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void DisposeBag::dispose() {
    auto held = std::move(items_);
    items_.clear();
    for (auto& release : held) release();
}

}  // namespace core_module
