#include "user_module/src/presentation/login/login_page.h"

#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/application/login/login_tab_controller.h"
#include "user_module/src/presentation/login/login_desktop.h"

#include <QVBoxLayout>

namespace user_module {

LoginPage::LoginPage(QWidget* parent)
    : QWidget(parent),
      tabs_(std::make_unique<LoginTabController>()),
      bloc_(std::make_unique<LoginBloc>(*tabs_)) {
    setObjectName(QStringLiteral("LoginPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    desktop_ = new LoginDesktop(*bloc_, *tabs_, this);
    layout->addWidget(desktop_);
}

LoginPage::~LoginPage() {
    // the views listen to the bloc: they go first
    delete desktop_;
    desktop_ = nullptr;
}

}  // namespace user_module
