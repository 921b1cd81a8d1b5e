#include "pos_module/src/ui/root_page_pop.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"

#include <utility>

namespace pos_module {

void popRootPage(QWidget* page, std::optional<QVariant> result) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(result), true);
        return;
    }
    core_module::RouteHost::pop(page, std::move(result));
}

}  // namespace pos_module
