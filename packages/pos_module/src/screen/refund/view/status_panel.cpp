#include "pos_module/src/screen/refund/view/status_panel.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

StatusPanel::StatusPanel(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setObjectName(params_.objectName);
    if (params_.height > 0) setFixedHeight(params_.height);
    auto* column =
        core_module::columnLayout(this, {12, params_.verticalPadding, 12, params_.verticalPadding}, 4);
    auto* title = new TextView(
        params_.title, R::style().bodyMedium.withSize(13).withWeight(600).withColor(params_.titleColor));
    title->setMaxLines(4);
    column->addWidget(title);
    auto* message = new TextView(params_.message, R::style().bodySmall.withColor(R::color().text2));
    message->setMaxLines(6);
    column->addWidget(message);
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(params_.background);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

}  // namespace pos_module
