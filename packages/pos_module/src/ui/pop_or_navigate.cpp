#include "pos_module/src/ui/pop_or_navigate.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"

namespace pos_module {

void popOrNavigate(const std::function<void()>& pop) {
    if (pop) {
        pop();
        return;
    }
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace pos_module
