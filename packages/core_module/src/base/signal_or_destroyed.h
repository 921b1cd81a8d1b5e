#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>

#include <concepts>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

namespace core_module {

namespace detail {

// Takes the awaited end for the waiter. It lives in the waiter's frame, so the queued resumption
// is posted to an object that cannot be deleted before it arrives.
class SignalRelay : public QObject {
    Q_OBJECT
public:
    // The first end counts: a sender may still emit its signal from its destructor, just before
    // destroyed().
    bool takeEnd() {
        if (ended_) return false;
        ended_ = true;
        return true;
    }
    void relay() { Q_EMIT relayed(); }

Q_SIGNALS:
    void relayed();

private:
    bool ended_ = false;
};

}  // namespace detail

// The arguments of the next `signal` of `sender`, or none when the sender is destroyed first (or
// is null). Like QCoro's signal wait it resumes from the event loop, never inside the emit. QCoro
// posts that resumption to the sender, though, and a sender deleted before the next turn (its
// deleteLater flushed first, its parent or window deleted) drops it and leaves the waiter
// suspended for good; here the sender takes nothing along.
//   const auto ended = co_await signalOrDestroyed(route, &DialogRoute::finished);
template <class Sender, class Owner, class... Args>
requires std::derived_from<Sender, Owner> QCoro::Task<std::optional<std::tuple<std::remove_cvref_t<Args>...>>>
signalOrDestroyed(Sender* sender, void (Owner::*signal)(Args...)) {
    using Outcome = std::optional<std::tuple<std::remove_cvref_t<Args>...>>;
    if (!sender) co_return Outcome();
    auto relay = std::make_unique<detail::SignalRelay>();
    auto outcome = std::make_unique<Outcome>();
    detail::SignalRelay* to = relay.get();
    Outcome* into = outcome.get();
    QObject::connect(sender, signal, to, [to, into](const std::remove_cvref_t<Args>&... args) {
        if (!to->takeEnd()) return;
        into->emplace(args...);
        to->relay();
    });
    QObject::connect(sender, &QObject::destroyed, to, [to] {
        if (to->takeEnd()) to->relay();
    });
    co_await qCoro(to, &detail::SignalRelay::relayed);
    Outcome result = std::move(*outcome);
    co_return result;
}

}  // namespace core_module
