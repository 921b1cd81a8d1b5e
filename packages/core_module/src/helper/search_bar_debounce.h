#pragma once

#include <QHash>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace core_module {

// A pending one-shot timer; destroying it cancels it.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
};
using OneShotTimerFactory = std::function<std::unique_ptr<OneShotTimer>(std::chrono::milliseconds timeout,
                                                                        std::function<void()> fire)>;

// The pending debounced callbacks of the UI thread, one per owner object: a new call for an
// owner replaces its pending one. Keyed by the object itself, so two owners never cancel each
// other, and an owner's entry goes with it.
class DebounceTable {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{500};

    // Qt timers unless a factory is given (tests run their own clock).
    explicit DebounceTable(OneShotTimerFactory factory = {});
    ~DebounceTable();

    static DebounceTable& shared();
    // A one-shot Qt timer on the calling thread.
    static std::unique_ptr<OneShotTimer> qtTimer(std::chrono::milliseconds timeout,
                                                 std::function<void()> fire);

    void debounce(QObject* owner, std::function<void()> callback,
                  std::chrono::milliseconds timeout = kDefaultTimeout);
    void cancel(const QObject* owner);
    bool isPending(const QObject* owner) const { return pending_.contains(owner); }

private:
    struct Entry {
        std::unique_ptr<OneShotTimer> timer;
        QMetaObject::Connection ownerGone;
    };

    OneShotTimerFactory factory_;
    QHash<const QObject*, std::shared_ptr<Entry>> pending_;
};

}  // namespace core_module
