/*
 * Builds the phone layout and an empty desktop box once and stacks them; a resize only switches
 * which one is current, so no layout is rebuilt.
 */
#include "user_module/src/presentation/about/about_app_page.h"

#include "core_base/src/di/di.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/presentation/about/about_app_bloc.h"
#include "user_module/src/presentation/about/about_app_mobile.h"

#include <QResizeEvent>
#include <QStackedLayout>

namespace user_module {

AboutAppPage::AboutAppPage(QWidget* parent) : BasePageState(parent) {
    bloc_ = std::make_unique<AboutAppBloc>(AboutAppBloc::applicationState());
    stack_ = new QStackedLayout(this);
    desktop_ = new QWidget;
    mobile_ = new AboutAppMobile(*bloc_, core_module::DI::tryGet<AppUpgradeBloc>());
    stack_->addWidget(desktop_);
    stack_->addWidget(mobile_);
    stack_->setCurrentWidget(desktop_);
    initState();
}

AboutAppPage::~AboutAppPage() {
    // The bloc is closed before its member is freed; the child widgets go last, in the base
    // destructor.
    bloc_->close();
}

QWidget* AboutAppPage::shown() const {
    return stack_->currentWidget();
}

void AboutAppPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    // A width of 599 shows the phone layout, 600 already the desktop box.
    stack_->setCurrentWidget(event->size().width() < kMobileMaxWidth ? static_cast<QWidget*>(mobile_)
                                                                     : desktop_);
}

}  // namespace user_module
