#include "core_module/src/ui/input/pavu_input_selector.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/pavu_toggles.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace core_module {

namespace {
void paintSelectorBox(QWidget* w, qreal radius, const QColor& fill, std::optional<BoxBorder> border) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = border ? border->width / 2 : 0;
    QPainterPath path;
    path.addRoundedRect(QRectF(w->rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    p.fillPath(path, fill);
    if (!border) return;
    p.setPen(QPen(border->color, border->width));
    p.drawPath(path);
}
}  // namespace

PavuCard::PavuCard(QWidget* child, Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(params_.padding);
    if (child) layout->addWidget(child);
}

qreal PavuCard::borderRadius() const {
    return params_.borderRadius.value_or(R::radius().radius8);
}

void PavuCard::paintEvent(QPaintEvent*) {
    paintSelectorBox(this, borderRadius(), params_.color, params_.border);
}

PavuInputSelector::PavuInputSelector(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* row = rowLayout(this, params_.padding, 0);
    if (params_.label) {
        row->addWidget(
            new TextView(*params_.label, R::style().bodyMedium.withColor(R::color().text1).bold()));
        row->addSpacing(16);
    }
    const bool chosen = params_.value && !params_.value->isEmpty();
    const TextStyle style =
        chosen ? params_.valueStyle.value_or(R::style().bodyMedium.withColor(R::color().text1))
               : params_.hintStyle.value_or(R::style().bodyMedium.withColor(R::color().text3));
    value_ = new TextView(chosen ? *params_.value : params_.hintText, style);
    value_->setMaxLines(2);
    value_->setAlignment(params_.textAlign | Qt::AlignVCenter);
    row->addWidget(value_, 1);
    row->addSpacing(4);
    row->addWidget(new AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18}, R::color().text3));
    setAccessibleName(params_.label.value_or(params_.hintText));
    setCursor(Qt::PointingHandCursor);
}

void PavuInputSelector::paintEvent(QPaintEvent*) {
    std::optional<BoxBorder> border;
    if (!params_.hideBorder) border = BoxBorder{R::color().moduleGray, 1};
    paintSelectorBox(this, R::radius().radius8, Qt::transparent, border);
}

void PavuInputSelector::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (rect().contains(event->position().toPoint()) && params_.onTap) params_.onTap();
}

PavuInputSwitch::PavuInputSwitch(Params params, QWidget* parent) : QWidget(parent) {
    auto* row = rowLayout(this, params.padding, 0);
    row->addWidget(new TextView(
        params.label, params.labelStyle.value_or(R::style().bodyMedium.withColor(R::color().text1).bold())));
    row->addStretch(1);
    if (params.text) row->addWidget(new TextView(*params.text, R::style().bodyMedium));
    row->addSpacing(R::gap().gap8);
    switch_ = new PavuSwitch(params.value, std::move(params.onChanged));
    switch_->setAccessibleName(params.label);
    row->addWidget(switch_);
    row->addSpacing(4);
    if (params.height) setFixedHeight(*params.height);
}

void PavuInputSwitch::paintEvent(QPaintEvent*) {
    paintSelectorBox(this, R::radius().radius8, Qt::transparent, BoxBorder{R::color().moduleGray, 1});
}

}  // namespace core_module
