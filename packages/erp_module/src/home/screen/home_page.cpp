#include "erp_module/src/home/screen/home_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

HomeNoPermission::HomeNoPermission(QWidget* parent) : QWidget(parent) {
    const core_module::S s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(64, 60, 64, 0);
    column->setSpacing(0);
    auto* square = new QWidget;
    square->setFixedSize(48, 48);
    square->setObjectName(QStringLiteral("homeNoPermissionSquare"));
    square->setAttribute(Qt::WA_StyledBackground);
    square->setStyleSheet(
        QStringLiteral("#homeNoPermissionSquare { background: #FEE4E2; border-radius: 8px; }"));
    auto* squareLayout = new QVBoxLayout(square);
    squareLayout->setContentsMargins(0, 0, 0, 0);
    squareLayout->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_warnning.svg"), QSizeF(26, 26)), 0,
        Qt::AlignCenter);
    column->addWidget(square, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* title = new core_module::TextView(s.no_permission(), core_module::R::style().bodyLarge.bold());
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* tip = new core_module::TextView(
        s.no_permission_tip(), core_module::R::style().bodyMedium.withColor(core_module::R::color().text2));
    tip->setAlignment(Qt::AlignHCenter);
    column->addWidget(tip);
    column->addStretch(1);
}

HomePage::HomePage(bool noPermission, QWidget* parent) : QWidget(parent), noPermission_(noPermission) {
    setObjectName(QStringLiteral("HomePage"));
    const core_module::S s;
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuAppBar({.title = s.home()}));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("homeBody"));
    body_->setStyleSheet(QStringLiteral("#homeBody { background: transparent; }"));
    auto* cards = new QVBoxLayout(body_);
    cards->setContentsMargins(0, 0, 0, 0);
    if (noPermission_) cards->addWidget(new HomeNoPermission);
    cards->addStretch(1);
    scroll->setWidget(body_);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::PageBgView(frame));
}

}  // namespace erp_module
