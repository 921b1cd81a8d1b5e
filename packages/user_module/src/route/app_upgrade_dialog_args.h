#pragma once

#include "core_module/src/router/route_args.h"

#include <functional>
#include <optional>

namespace user_module {

// The name of the upgrade dialog's route, equal to its page class.
inline constexpr const char* kAppUpgradeDialogRouteName = "AppUpgradeDialog";

// The arguments of the route "AppUpgradeDialog". Opened without arguments, all fields are absent.
class AppUpgradeDialogArgs : public core_module::NamedRouteArgs<"AppUpgradeDialogArgs", true> {
public:
    std::function<void()> onClose;     // set by the check to do nothing; the dialog does not use it
    std::function<void()> onDownload;  // starts the installer download
    std::function<void()> onInstall;   // never set

    // "AppUpgradeDialogArgs{key: null, onClose: Closure, onDownload: Closure, onInstall: null}"
    QString toString() const override;
};

// The dialog's route object carrying its arguments.
core_module::PageRouteInfo appUpgradeDialogRoute(std::shared_ptr<const AppUpgradeDialogArgs> args);

}  // namespace user_module
