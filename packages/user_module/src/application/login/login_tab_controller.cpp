#include "user_module/src/application/login/login_tab_controller.h"

namespace user_module {

void LoginTabController::jumpTo(int index) {
    if (index == index_) return;
    index_ = index;
    notify();
}

void LoginTabController::animateTo(int index) {
    if (index == index_) return;
    changing_ = true;
    index_ = index;
    notify();
    changing_ = false;
    notify();
}

void LoginTabController::notify() {
    // a listener may add listeners; call the ones known now
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener();
}

}  // namespace user_module
