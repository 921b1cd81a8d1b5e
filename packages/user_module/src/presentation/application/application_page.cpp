#include "user_module/src/presentation/application/application_page.h"

#include "config_module/src/flavor.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace user_module {

ApplicationPage::ApplicationPage(QWidget* parent) : BasePageState(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new core_module::PavuAppBar({}));
    column->addStretch(1);
    text_ = new QPushButton(QString::fromUtf8(kNoPermissionText));
    text_->setFlat(true);
    text_->setCursor(Qt::PointingHandCursor);
    connect(text_, &QPushButton::clicked, this, [this] { onTapText(); });
    column->addWidget(text_, 0, Qt::AlignCenter);
    column->addStretch(1);
    initState();
}

ApplicationPage::~ApplicationPage() {
    dispose();
}

void ApplicationPage::onTapText() {
    if (config_module::F::appFlavor() == config_module::Flavor::prod) return;
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->router().replaceNamed(QString::fromLatin1(kGoodsListPath));
}

}  // namespace user_module
