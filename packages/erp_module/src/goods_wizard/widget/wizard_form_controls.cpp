#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/erp_selection_fields.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace erp_module {

namespace {

constexpr int kFormSectionGap = 12;
constexpr int kFormSectionPadding = 16;

QColor formThemeColor() {
    return core_module::R::colorThemeExtension().colors->theme;
}

QString formLabelStyle(const QColor& color) {
    const auto style = core_module::R::style().bodyMedium;
    return QStringLiteral("QLabel { color: %1; font-size: %2px; background: transparent; }")
        .arg(color.name())
        .arg(style.fontSize);
}

QPainterPath formRoundedPath(const QRectF& r, const FormSection::Corners& c) {
    QPainterPath path;
    path.moveTo(r.left() + c.topLeft, r.top());
    path.lineTo(r.right() - c.topRight, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + c.topRight);
    path.lineTo(r.right(), r.bottom() - c.bottomRight);
    path.quadTo(r.right(), r.bottom(), r.right() - c.bottomRight, r.bottom());
    path.lineTo(r.left() + c.bottomLeft, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - c.bottomLeft);
    path.lineTo(r.left(), r.top() + c.topLeft);
    path.quadTo(r.left(), r.top(), r.left() + c.topLeft, r.top());
    path.closeSubpath();
    return path;
}

}  // namespace

FieldLabel::FieldLabel(QString text, bool isRequired, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setLabel(text, isRequired);
}

void FieldLabel::setLabel(const QString& text, bool isRequired) {
    if (text == text_ && isRequired == required_ && !plain_.isEmpty()) return;
    text_ = text;
    required_ = isRequired;
    plain_ = isRequired ? text + QStringLiteral("*") : text;
    setAccessibleName(plain_);
    restyle();
}

void FieldLabel::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    restyle();
}

void FieldLabel::restyle() {
    const auto& colors = core_module::R::color();
    setStyleSheet(formLabelStyle(muted_ ? colors.text3 : colors.text1));
    QString html = text_.toHtmlEscaped();
    if (required_) html += QStringLiteral("<span style=\"color:%1\">*</span>").arg(colors.red.name());
    setText(html);
}

FigmaSwitch::FigmaSwitch(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setProperty("accessibleRole", QStringLiteral("checkBox"));
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    animation_->setDuration(kAnimationMs);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        knob_ = v.toReal();
        update();
    });
}

void FigmaSwitch::render(bool value, OnChanged onChanged) {
    onChanged_ = std::move(onChanged);
    setCursor(onChanged_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setEnabled(bool(onChanged_));
    if (value == value_) return;
    value_ = value;
    const qreal target = value ? 1.0 : 0.0;
    animation_->stop();
    if (isVisible()) {
        animation_->setStartValue(knob_);
        animation_->setEndValue(target);
        animation_->start();
    } else {
        knob_ = target;
        update();
    }
}

bool FigmaSwitch::isAnimating() const {
    return animation_->state() == QAbstractAnimation::Running;
}

void FigmaSwitch::press() {
    if (onChanged_) onChanged_(!value_);
}

void FigmaSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void FigmaSwitch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FigmaSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track =
        QRectF(0, (height() - kTrackHeight) / 2.0, width(), kTrackHeight).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(value_ ? formThemeColor() : core_module::R::color().moduleGray);
    p.drawRoundedRect(track, radius, radius);
    const qreal knobSize = track.height() - 4;
    const qreal left = track.left() + 2 + knob_ * (track.width() - 4 - knobSize);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(left, track.top() + 2, knobSize, knobSize));
}

FormSection::Corners FormSection::standardCorners() {
    const qreal r = core_module::R::radius().radius12;
    return {r, r, r, r};
}

FormSection::Corners FormSection::joinedCorners() {
    const qreal r = core_module::R::radius().radius12;
    return {0, 0, r, r};
}

FormSection::FormSection(QString title, std::optional<Corners> corners, QWidget* parent)
    : QWidget(parent), title_(new QLabel), corners_(corners.value_or(standardCorners())) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kFormSectionPadding, kFormSectionPadding, kFormSectionPadding,
                               kFormSectionPadding);
    column->setSpacing(kFormSectionGap);
    const auto style = core_module::R::style().titleSmall.bold();
    title_->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: 700; }")
                              .arg(core_module::R::color().text1.name())
                              .arg(style.fontSize));
    title_->setWordWrap(true);
    column->addWidget(title_);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(kFormSectionGap);
    column->addLayout(body_);
    setTitle(title);
}

void FormSection::addChild(QWidget* child) {
    body_->addWidget(child);
}

void FormSection::setTitle(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
}

void FormSection::setCorners(Corners corners) {
    corners_ = corners;
    update();
}

void FormSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(formRoundedPath(QRectF(rect()), corners_));
}

SwitchField::SwitchField(QString label, QWidget* parent)
    : QWidget(parent), label_(new FieldLabel(label, false)), switch_(new FigmaSwitch) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, 1);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    switch_->setAccessibleName(label);
}

void SwitchField::render(bool value, FigmaSwitch::OnChanged onChanged) {
    label_->setMuted(!onChanged);
    switch_->render(value, std::move(onChanged));
}

PanelDivider::PanelDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
}

void PanelDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), core_module::R::color().dividerGray);
}

PriceRowsEmptyView::PriceRowsEmptyView(QWidget* parent)
    : QWidget(parent), text_(new QLabel(erp_module::ErpTexts::current().empty_data())) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("priceRowsEmptyView"));
    setStyleSheet(QStringLiteral("#priceRowsEmptyView { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 32, 16, 32);
    text_->setAlignment(Qt::AlignCenter);
    text_->setStyleSheet(formLabelStyle(core_module::R::color().text3));
    column->addWidget(text_);
}

QString PriceRowsEmptyView::text() const {
    return text_->text();
}

WizardSelectorField::WizardSelectorField(QString label, bool isRequired, QString hint, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), required_(isRequired), hint_(std::move(hint)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const ErpSelectionField field =
        erpSelectionField(label_, required_, hint_, QStringLiteral("images/arrow_right.svg"));
    field_ = field.input;
    tap_ = field.tap;
    tap_->setCursor(Qt::PointingHandCursor);
    column->addWidget(tap_);
}

void WizardSelectorField::render(std::optional<QString> value, std::function<void()> onTap) {
    const bool tappable = bool(onTap);
    tap_->setOnTap(std::move(onTap));
    field_->rebuild({.value = value && !value->isEmpty() ? value : std::nullopt,
                     .label = label_,
                     .isRequired = required_,
                     .hintText = hint_,
                     .enabled = tappable,
                     .readOnly = true});
    tap_->setAccessibleDescription(field_->text());
}

QString WizardSelectorField::text() const {
    return field_->text();
}

bool WizardSelectorField::isTappable() const {
    return tap_->hasOnTap();
}

}  // namespace erp_module
