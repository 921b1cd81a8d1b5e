/*
 * Runs a callback once its owner has been quiet for the timeout: each new request for the same
 * owner drops the waiting one and starts a fresh timer. An entry ties the timer to a connection on
 * the owner's destroyed signal, and whichever path ends the entry also cuts that connection.
 */
#include "core_module/src/helper/search_bar_debounce.h"

#include <QPointer>
#include <QTimer>

namespace core_module {

namespace {
class QtOneShotTimer : public OneShotTimer {
public:
    QtOneShotTimer(std::chrono::milliseconds timeout, std::function<void()> fire) : timer_(new QTimer) {
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, std::move(fire));
        timer_->start(timeout);
    }
    // the timer may be dropped from inside its own timeout: it goes once that has returned
    ~QtOneShotTimer() override {
        timer_->stop();
        timer_->deleteLater();
    }

private:
    QTimer* timer_;
};
}  // namespace

DebounceTable::DebounceTable(OneShotTimerFactory factory) : factory_(std::move(factory)) {
    if (!factory_) factory_ = qtTimer;
}

std::unique_ptr<OneShotTimer> DebounceTable::qtTimer(std::chrono::milliseconds timeout,
                                                     std::function<void()> fire) {
    return std::make_unique<QtOneShotTimer>(timeout, std::move(fire));
}

DebounceTable::~DebounceTable() {
    // These connections capture this table, so they must not outlive it.
    for (const auto& entry : std::as_const(pending_)) QObject::disconnect(entry->ownerGone);
}

DebounceTable& DebounceTable::shared() {
    static DebounceTable table;
    return table;
}

void DebounceTable::debounce(QObject* owner, std::function<void()> callback,
                             std::chrono::milliseconds timeout) {
    cancel(owner);
    auto entry = std::make_shared<Entry>();
    QPointer<QObject> guard(owner);
    // The timer belongs to the entry and holds this lambda; a strong pointer here would keep both
    // alive in a circle.
    std::weak_ptr<Entry> self = entry;
    entry->timer = factory_(timeout, [this, owner, guard, self, callback = std::move(callback)] {
        // Holds the entry, and with it the timer, until the callback has returned, although the
        // table lets go of it before.
        const auto alive = self.lock();
        if (!alive) return;
        // the entry is done before the callback runs, so the callback may debounce again
        QObject::disconnect(alive->ownerGone);
        pending_.remove(owner);
        if (guard) callback();
    });
    // Entries are keyed by address, which a later object may reuse, so a dying owner must take its
    // entry along.
    entry->ownerGone = QObject::connect(owner, &QObject::destroyed, [this, owner] { cancel(owner); });
    pending_.insert(owner, std::move(entry));
}

void DebounceTable::cancel(const QObject* owner) {
    // Yields null when nothing is waiting; otherwise releasing the entry on return stops its
    // timer.
    const auto entry = pending_.take(owner);
    if (entry) QObject::disconnect(entry->ownerGone);
}

}  // namespace core_module
