/*
 * Puts the desktop and phone version layouts into one responsive wrapper that fills the page.
 */
#include "user_module/src/presentation/screen/upgrade_version_page.h"

#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "user_module/src/presentation/layout/app_version_layout.h"

#include <QVBoxLayout>

namespace user_module {

UpgradeVersionPage::UpgradeVersionPage(QWidget* parent)
    : BasePageState(parent), desktop_(new AppVersionPC), mobile_(new AppVersionMobile) {
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desktop_, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
    // Comes last, so that both layouts and the wrapper are already in place when it runs.
    initState();
}

}  // namespace user_module
