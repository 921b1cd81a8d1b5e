/*
 * Creates the bloc and hands it to both the mobile and the desktop layout, which exist together
 * inside a responsive wrapper. Sharing one bloc means both follow the same states, whichever is
 * shown. The layouts hold plain references to it, so they have to be destroyed before it.
 */
#include "user_module/src/presentation/screen/modify_password/modify_password_page.h"

#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "user_module/src/application/modify_password/modify_password_bloc.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_desktop.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_form.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_mobile.h"

#include <QVBoxLayout>

namespace user_module {

ModifyPasswordPage::ModifyPasswordPage(QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<ModifyPasswordBloc>()) {
    setObjectName(QStringLiteral("ModifyPasswordPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wrapper_ = new core_module::ResponsiveWrapper(new ModifyPasswordMobile(*bloc_),
                                                  new ModifyPasswordDesktop(*bloc_), this);
    layout->addWidget(wrapper_);
}

ModifyPasswordPage::~ModifyPasswordPage() {
    // the layouts listen to the bloc: they go first
    delete wrapper_;
    wrapper_ = nullptr;
    bloc_->close();
}

// Gives null while the widget shown is not the desktop layout, so callers have to check the
// result.
ModifyPasswordForm* ModifyPasswordPage::form() const {
    auto* desktop = qobject_cast<ModifyPasswordDesktop*>(wrapper_->shown());
    return desktop ? desktop->form() : nullptr;
}

}  // namespace user_module
