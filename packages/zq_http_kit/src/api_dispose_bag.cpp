#include "zq_http_kit/src/api_dispose_bag.h"

namespace zq_http_kit {

void APIDisposeBag::cancel(std::string reason) {
    if (cancelled_) return;
    cancelled_ = true;
    reason_ = std::move(reason);
    // A listener may remove itself (its request finishes), so walk a copy.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& [id, listener] : listeners) listener();
}

int APIDisposeBag::addListener(std::function<void()> listener) {
    const int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void APIDisposeBag::removeListener(int id) {
    listeners_.erase(id);
}

}  // namespace zq_http_kit
