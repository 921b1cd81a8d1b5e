#include "user_module/src/presentation/login/login_page.h"

#include "core_base/src/base/stream.h"
#include "core_base/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/application/login/login_tab_controller.h"
#include "user_module/src/presentation/login/login_desktop.h"
#include "user_module/src/presentation/login/login_mobile_layout.h"

#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace user_module {

LoginPage::LoginPage(QWidget* parent)
    : QWidget(parent),
      tabs_(std::make_unique<LoginTabController>()),
      bloc_(std::make_unique<LoginBloc>(*tabs_)) {
    setObjectName(QStringLiteral("LoginPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // the layout is built once the page has its width (its first resize or show): built now, at the
    // default width, the narrow one would be built and then thrown away for the desktop one
    // every text of the page is drawn again in the new language
    if (auto app = core_module::DI::tryGet<core_module::AppBloc>(); app && !app->isClosed()) {
        auto shown = std::make_shared<core_module::LanguageMode>(app->state().languageMode);
        languageSubscription_ = std::make_unique<core_module::StreamSubscription>(
            app->stream().listen([this, shown](const core_module::AppState& state) {
                if (state.languageMode == *shown) return;
                *shown = state.languageMode;
                if (desktop_ || mobile_) rebuildLayout();
            }));
    }
}

LoginPage::~LoginPage() {
    if (languageSubscription_) languageSubscription_->cancel();
    // the views listen to the bloc: they go first
    delete desktop_;
    delete mobile_;
    desktop_ = nullptr;
    mobile_ = nullptr;
    bloc_->close();  // a step still waiting (the POS entry's pause) goes no further
}

bool LoginPage::wantsMobile() const {
    return width() < kMobileWidth;
}

void LoginPage::rebuildLayout() {
    // the old layout may hold the control whose tap led here: it goes after this event
    for (QWidget* old : {static_cast<QWidget*>(desktop_), static_cast<QWidget*>(mobile_)}) {
        if (!old) continue;
        old->hide();
        old->setEnabled(false);  // a retired form no longer speaks to the bloc
        layout()->removeWidget(old);
        old->deleteLater();
    }
    desktop_ = nullptr;
    mobile_ = nullptr;
    QWidget* shown = nullptr;
    if (wantsMobile())
        shown = mobile_ = new LoginMobileLayout(*bloc_, *tabs_, this);
    else
        shown = desktop_ = new LoginDesktop(*bloc_, *tabs_, this);
    layout()->addWidget(shown);
}

void LoginPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if ((!desktop_ && !mobile_) || wantsMobile() != (mobile_ != nullptr)) rebuildLayout();
}

void LoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!desktop_ && !mobile_) rebuildLayout();
}

}  // namespace user_module
