#include "core_module/src/ui/input/primary_text_field.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"

#include <QPainter>
#include <QPainterPath>

namespace core_module {

PrimaryTextField::PrimaryTextField(Params params, QWidget* parent)
    : QLineEdit(parent),
      params_(std::move(params)),
      style_(params_.textStyle.value_or(R::style().bodyMedium)) {
    // the caller's colour never shows: enabled text is text1, disabled text3
    style_.color = textColor();
    setFrame(false);
    setFont(style_.font());
    setAlignment(params_.textAlign | Qt::AlignVCenter);
    setEnabled(params_.enable);
    if (params_.hintText) setPlaceholderText(*params_.hintText);
    if (params_.maxLength) setMaxLength(*params_.maxLength);
    if (params_.obscureText) setEchoMode(QLineEdit::Password);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, style_.color);
    palette.setColor(QPalette::Disabled, QPalette::Text, style_.color);
    palette.setColor(QPalette::PlaceholderText, R::color().text3);
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    setTextMargins(contentPaddingFor(std::nullopt));
    setMinimumHeight(kMinTouchTarget);  // a finger's height to type into, whatever its padding
}

QColor PrimaryTextField::textColor() const {
    return params_.enable ? R::color().text1 : R::color().text3;
}

QColor PrimaryTextField::fillColor() const {
    if (!params_.enable) return R::color().backgroundGray;
    return params_.backgroundColor.value_or(R::color().backgroundWhite);
}

QColor PrimaryTextField::outlineColor() const {
    if (!params_.showBorder) return Qt::transparent;
    return params_.borderColor.value_or(R::color().moduleGray);
}

QMargins PrimaryTextField::contentPaddingFor(std::optional<int> height) const {
    const QMargins fallback(R::gap().gap2, R::gap().gap8, R::gap().gap2, R::gap().gap8);
    if (!height) return params_.contentPadding.value_or(fallback);
    const QMargins sides = params_.contentPadding.value_or(fallback);
    const int vertical = int((*height - style_.fontSize) / 2);
    return {sides.left(), vertical, sides.right(), vertical};
}

void PrimaryTextField::resizeEvent(QResizeEvent* event) {
    // a fixed height is a bounded one: centre the line in it
    const bool bounded = minimumHeight() == maximumHeight();
    setTextMargins(contentPaddingFor(bounded ? std::optional<int>(height()) : std::nullopt));
    QLineEdit::resizeEvent(event);
}

void PrimaryTextField::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = params_.borderRadius.value_or(R::radius().radius4);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
        p.fillPath(path, fillColor());
        p.setPen(QPen(outlineColor(), 0.5));
        p.drawPath(path);
    }
    QLineEdit::paintEvent(event);
}

}  // namespace core_module
