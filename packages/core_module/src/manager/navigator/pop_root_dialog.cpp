#include "core_module/src/manager/navigator/pop_root_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"

namespace core_module {

void popRootDialog(QWidget* from) {
    if (auto navigator = DI::tryGet<AppNavigator>()) {
        navigator->pop(std::nullopt, true);
        return;
    }
    RouteHost::pop(from, std::nullopt);
}

}  // namespace core_module
