/*
 * Arranges the shared ModifyPasswordForm for a narrow screen: app bar on top, the form in a
 * scrolling card, the submit button in a bar at the bottom. The form is built whole first, then
 * its button holder is moved out of the card. The form keeps its pointer to that holder and goes
 * on rebuilding the button inside it.
 */
#include "user_module/src/presentation/screen/modify_password/modify_password_mobile.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

ModifyPasswordMobile::ModifyPasswordMobile(ModifyPasswordBloc& bloc, QWidget* parent) : QWidget(parent) {
    auto* outer = core_module::columnLayout(this, {}, 0);
    core_module::PavuAppBar::Params bar;
    bar.title = user_module::UserTexts::current().change_password();
    bar.backgroundColor = Qt::white;
    outer->addWidget(new core_module::PavuAppBar(std::move(bar), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // the scrolling area is padded 16 at the sides and 8 above and below; the card sits 18 lower
    auto* area = new QWidget;
    auto* areaColumn = core_module::columnLayout(area, {16, 8, 16, 8}, 0);
    areaColumn->addSpacing(18);
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("modifyPasswordCard"), 8);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 24, 16, 24);
    // A width of 0 lets the fields fill the card; 46 is the button height.
    form_ = new ModifyPasswordForm(bloc, 0, 46, card);
    column->addWidget(form_);
    areaColumn->addWidget(card);
    areaColumn->addStretch();
    scroll->setWidget(area);
    // With stretch 1 the scroll area takes the spare height, while the bar added later keeps its
    // own.
    outer->addWidget(scroll, 1);
    // the button stays in a fixed white bar below the scrolling card
    auto* bar2 = new QWidget(this);
    bar2->setObjectName(QStringLiteral("modifyPasswordBar"));
    bar2->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the white background to the bar, so the button inside does not
    // inherit it.
    bar2->setStyleSheet(QStringLiteral("#modifyPasswordBar { background: white; }"));
    auto* barLayout = new QVBoxLayout(bar2);
    barLayout->setContentsMargins(32, 15, 32, 15);
    // The holder must leave the form's layout before the bar's layout takes it over; addWidget
    // then also makes the bar its parent.
    form_->layout()->removeWidget(form_->buttonSlot());
    barLayout->addWidget(form_->buttonSlot());
    outer->addWidget(bar2);
}

}  // namespace user_module
