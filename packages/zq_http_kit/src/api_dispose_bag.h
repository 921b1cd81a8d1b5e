#pragma once

#include <functional>
#include <map>
#include <string>

namespace zq_http_kit {

// The cancel handle of an owner (a page or bloc): cancelling it aborts every running
// request that carries it, and any request started with it afterwards ends at once.
// Lives on the thread of the requests it carries.
class APIDisposeBag {
public:
    APIDisposeBag() = default;
    APIDisposeBag(const APIDisposeBag&) = delete;
    APIDisposeBag& operator=(const APIDisposeBag&) = delete;

    void cancel(std::string reason = "The request was cancelled");
    bool isCancelled() const { return cancelled_; }
    const std::string& reason() const { return reason_; }

    // For the HTTP client: called once on cancel; the id removes the listener again.
    int addListener(std::function<void()> listener);
    void removeListener(int id);

private:
    bool cancelled_ = false;
    std::string reason_;
    int nextId_ = 0;
    std::map<int, std::function<void()>> listeners_;
};

}  // namespace zq_http_kit
