/*
 * Keeps one registry of services per thread, keyed by type, and makes instances on lookup or
 * through a coroutine started at registration. Code that must wait parks its coroutine handle in
 * the registry; a finished step, a removal or a clear resumes all parked handles, and each checks
 * its own condition again.
 */
#include "core_base/src/di/di.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace core_module {

namespace {
std::string demangle(const std::string& name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string out = (status == 0 && text) ? text : name;
    std::free(text);
    return out;
}
}  // namespace

struct DI::Registry::Waiter {
    Registry* registry;
    std::function<bool()> done;
    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<> h) { registry->waiters_.push_back(h); }
    void await_resume() const {}
};

DI::Registry& DI::registry() {
    thread_local Registry instance;
    return instance;
}

DI::Entry& DI::Registry::entry(std::type_index type) {
    // A new registration replaces the old one; a pending async step of the old one is orphaned.
    auto e = std::make_shared<Entry>();
    entries_[type] = e;
    return *e;
}

bool DI::Registry::isReady(std::type_index type) const {
    auto it = entries_.find(type);
    if (it == entries_.end()) return false;
    const Entry& e = *it->second;
    // Lazy singletons and factories count as ready before anything is made, since a lookup can
    // make them on the spot.
    return e.ready || (!e.pending && e.make);
}

std::shared_ptr<void> DI::Registry::resolve(std::type_index type, const std::string& name) {
    auto it = entries_.find(type);
    if (it == entries_.end()) throw std::logic_error("DI: " + demangle(name) + " is not registered");
    // The entry lives on the heap, so this reference survives a rehash when make() registers
    // further services.
    Entry& e = *it->second;
    if (e.factory) return e.make();
    if (!e.ready) {
        if (e.pending || !e.make) throw std::logic_error("DI: " + demangle(name) + " is not ready yet");
        e.instance = e.make();
        e.ready = true;
    }
    return e.instance;
}

void DI::Registry::remove(std::type_index type) {
    entries_.erase(type);
    wakeWaiters();
}

void DI::Registry::resetLazy(std::type_index type) {
    const auto it = entries_.find(type);
    if (it == entries_.end()) return;
    Entry& e = *it->second;
    // An entry without make could not be rebuilt, so its instance stays. Holders of the old
    // pointer keep the old object.
    if (e.factory || !e.make) return;
    e.instance.reset();
    e.ready = false;
}

void DI::Registry::startAsync(std::type_index type) {
    auto e = entries_.at(type);
    // Set before the coroutine starts: it runs at once and may finish, clearing the flag, before
    // runAsync returns.
    e->pending = true;
    auto task = runAsync(type, e);  // dropped: it runs on by itself and frees its frame at the end
    (void)task;
}

QCoro::Task<> DI::Registry::runAsync(std::type_index type, std::shared_ptr<Entry> keep) {
    auto made = co_await keep->makeAsync();
    auto it = entries_.find(type);
    // The type may have been removed or registered anew during the await; only the entry that is
    // still current takes the result.
    if (it != entries_.end() && it->second == keep) {
        keep->instance = std::move(made);
        keep->ready = true;
    }
    keep->pending = false;
    wakeWaiters();
}

void DI::Registry::wakeWaiters() {
    // Taken out first, because a resumed coroutine may park itself again and would otherwise
    // change the vector during the loop.
    auto waiting = std::move(waiters_);
    waiters_.clear();
    for (auto h : waiting) h.resume();
}

QCoro::Task<> DI::Registry::waitFor(std::type_index type) {
    auto done = [this, type] {
        auto it = entries_.find(type);
        return it == entries_.end() || !it->second->pending;
    };
    // Woken whenever any step completes; wait again until ours has.
    while (!done()) co_await Waiter{this, done};
}

void DI::Registry::clear() {
    // Emptied before waking, so waiters find nothing pending and finish; a getAsync() among them
    // then throws "is not registered".
    entries_.clear();
    wakeWaiters();
}

QCoro::Task<> DI::allReady() {
    // A waiter woken while others are still pending waits again.
    auto& r = registry();
    auto done = [&r] {
        for (const auto& [type, e] : r.entries_)
            if (e->pending) return false;
        return true;
    };
    while (!done()) co_await Registry::Waiter{&r, done};
}

void DI::reset() {
    registry().clear();
}

}  // namespace core_module
