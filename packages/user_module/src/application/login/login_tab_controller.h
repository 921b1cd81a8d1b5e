#pragma once

#include <functional>
#include <vector>

namespace user_module {

// The sign-in page's two tabs (0 e-mail, 1 phone). The page's tab bar drives it; the bloc moves it
// at once, without animation.
class LoginTabController {
public:
    using Listener = std::function<void()>;

    int index() const { return index_; }
    // True while an animated change runs; listeners then wait for its end.
    bool indexIsChanging() const { return changing_; }

    // Moves to the tab at once and tells the listeners; the tab already shown moves nothing.
    void jumpTo(int index);
    // The tab bar's animated change: the listeners hear its start and its end.
    void animateTo(int index);

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    void notify();

    int index_ = 0;
    bool changing_ = false;
    std::vector<Listener> listeners_;
};

}  // namespace user_module
