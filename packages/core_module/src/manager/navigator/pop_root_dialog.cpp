#include "core_module/src/manager/navigator/pop_root_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"

#include <utility>

namespace core_module {

void popRootDialog(QWidget* from, std::optional<QVariant> result) {
    if (auto navigator = DI::tryGet<AppNavigator>()) {
        navigator->pop(std::move(result), true);
        return;
    }
    RouteHost::pop(from, std::move(result));
}

}  // namespace core_module
