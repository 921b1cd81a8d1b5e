#pragma once

#include "core_module/src/base/base_page_state.h"

namespace core_module {
class ResponsiveWrapper;
}

namespace user_module {

class AppVersionMobile;
class AppVersionPC;

// The version page of the settings ("/upgradeVersion"): the installed version and a manual check,
// over the application's AppUpgradeBloc; desktop and phone layouts chosen by the wrapper.
class UpgradeVersionPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit UpgradeVersionPage(QWidget* parent = nullptr);

    AppVersionPC* desktop() const { return desktop_; }
    AppVersionMobile* mobile() const { return mobile_; }
    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }

private:
    AppVersionPC* desktop_;
    AppVersionMobile* mobile_;
    core_module::ResponsiveWrapper* wrapper_;
};

}  // namespace user_module
