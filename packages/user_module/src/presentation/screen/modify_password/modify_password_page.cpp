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
    auto callbacks = [this] {
        return ModifyPasswordCallbacks{
            .passwordChanged = [this](const QString& t) { passwordChanged(t); },
            .newPasswordChanged = [this](const QString& t) { newPasswordChanged(t); },
            .confirmPasswordChanged = [this](const QString& t) { confirmPasswordChanged(t); },
        };
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wrapper_ = new core_module::ResponsiveWrapper(new ModifyPasswordMobile(*bloc_, callbacks()),
                                                  new ModifyPasswordDesktop(*bloc_, callbacks()), this);
    layout->addWidget(wrapper_);
}

ModifyPasswordPage::~ModifyPasswordPage() {
    // the layouts listen to the bloc: they go first
    delete wrapper_;
    wrapper_ = nullptr;
    bloc_->close();
}

ModifyPasswordForm* ModifyPasswordPage::form() const {
    auto* desktop = qobject_cast<ModifyPasswordDesktop*>(wrapper_->shown());
    return desktop ? desktop->form() : nullptr;
}

void ModifyPasswordPage::passwordChanged(const QString& text) {
    const auto& s = bloc_->state();
    bloc_->add(ModifyPasswordInputChangedEvent{text, s.newPassword, s.confirmPassword});
}

void ModifyPasswordPage::newPasswordChanged(const QString& text) {
    const auto& s = bloc_->state();
    bloc_->add(ModifyPasswordInputChangedEvent{s.password, text, s.confirmPassword});
}

void ModifyPasswordPage::confirmPasswordChanged(const QString& text) {
    const auto& s = bloc_->state();
    bloc_->add(ModifyPasswordInputChangedEvent{s.password, s.newPassword, text});
}

}  // namespace user_module
