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

}  // namespace core_module::detail
