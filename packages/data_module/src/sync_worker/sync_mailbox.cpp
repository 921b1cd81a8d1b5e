/*
 * Carries envelopes between threads: post() queues a call to receive() on the mailbox's own
 * thread, so the listener and the backlog need no lock as long as listen() is called there too.
 */
#include "data_module/src/sync_worker/sync_mailbox.h"

#include <QMetaObject>

namespace data_module {

void SendPort::post(Envelope envelope) const {
    if (!mailbox_) return;
    SyncMailbox* mailbox = mailbox_;
    QMetaObject::invokeMethod(
        mailbox,
        [mailbox, envelope = std::move(envelope)]() mutable { mailbox->receive(std::move(envelope)); },
        Qt::QueuedConnection);
}

void SyncMailbox::listen(Listener listener) {
    listener_ = std::move(listener);
    while (!waiting_.empty() && listener_) {
        Envelope next = std::move(waiting_.front());
        waiting_.pop_front();
        listener_(std::move(next));
    }
}

void SyncMailbox::receive(Envelope envelope) {
    // An envelope that comes in while listen() still has others waiting goes behind them.
    if (!listener_ || !waiting_.empty()) {
        waiting_.push_back(std::move(envelope));
        return;
    }
    listener_(std::move(envelope));
}

}  // namespace data_module
