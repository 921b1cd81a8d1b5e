#include "user_module/src/presentation/account/slide_view_base.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace user_module {

namespace {

constexpr QRgb kSlideTrackGrey = 0xFF98A2B3;
constexpr int kSlideLabelPadding = 32;

}  // namespace

SlideViewBase::SlideViewBase(std::function<void()> onSlide, double startPosition, QColor knobColor,
                             QString idleIcon, std::optional<QColor> idleIconColor, QWidget* parent)
    : QWidget(parent),
      onSlide_(std::move(onSlide)),
      startPosition_(startPosition),
      position_(startPosition),
      knobColor_(knobColor),
      idleIcon_(std::move(idleIcon)),
      idleIconColor_(idleIconColor) {
    setFixedSize(kTrackWidth, kTrackHeight);
    setCursor(Qt::OpenHandCursor);
    label_ =
        new core_module::TextView(QString(), core_module::R::style().bodyMedium.withColor(Qt::white), this);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    knob_ = new QWidget(this);
    knob_->setObjectName(QStringLiteral("slideKnob"));
    knob_->setAttribute(Qt::WA_StyledBackground, true);
    knob_->setAttribute(Qt::WA_TransparentForMouseEvents);
    knob_->setStyleSheet(
        QStringLiteral("#slideKnob { background: %1; border-radius: 32px; }").arg(knobColor_.name()));
    new QVBoxLayout(knob_);
    knob_->layout()->setContentsMargins(14, 14, 14, 14);
    reset_ = new QVariantAnimation(this);
    reset_->setDuration(kResetMs);
    connect(reset_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPosition(std::max(kRestPosition, value.toDouble())); });
    renderKnob();
}

QString SlideViewBase::label() const {
    return label_->text();
}

QString SlideViewBase::knobContent() const {
    return knobContentName_;
}

void SlideViewBase::setState(const AccountLoginState& state) {
    status_ = state.pageStatus.value_or(core_module::DataLoadingStatus::initial);
    if (status_ == core_module::DataLoadingStatus::failure) {
        status_ = core_module::DataLoadingStatus::initial;
        reset_->stop();
        position_ = startPosition_;
        layoutKnob();
    }
    renderKnob();
}

void SlideViewBase::dragBy(double dx) {
    reset_->stop();
    setPosition(std::clamp(position_ + dx, 0.0, kMaxPosition));
}

void SlideViewBase::endDrag() {
    release();
}

void SlideViewBase::setPosition(double position) {
    position_ = position;
    layoutKnob();
}

void SlideViewBase::animateToRest(std::function<void()> done) {
    reset_->stop();
    disconnect(reset_, &QVariantAnimation::finished, this, nullptr);
    reset_->setStartValue(position_);
    reset_->setEndValue(kRestPosition);
    connect(reset_, &QVariantAnimation::finished, this, [this, done = std::move(done)] {
        setPosition(kRestPosition);
        if (done) done();
    });
    reset_->start();
}

void SlideViewBase::layoutKnob() {
    knob_->setGeometry(static_cast<int>(position_), 8, kKnobSide, kKnobSide);
    const auto [text, atRight] = labelFor(position_);
    label_->setText(text);
    label_->setAlignment(atRight ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // the label keeps clear of the knob at the end it rests at
    const int inset = kKnobSide + 8 + kSlideLabelPadding;
    label_->setGeometry(atRight ? kSlideLabelPadding : inset, 0, kTrackWidth - inset - kSlideLabelPadding,
                        kTrackHeight);
    setAccessibleName(text);
}

void SlideViewBase::renderKnob() {
    QString name;
    switch (status_) {
        case core_module::DataLoadingStatus::loading:
            name = QStringLiteral("loading");
            break;
        case core_module::DataLoadingStatus::success:
            name = QStringLiteral("success");
            break;
        default:
            name = QStringLiteral("idle");
    }
    if (name == knobContentName_ && knobContent_) return;
    knobContentName_ = name;
    delete knobContent_;
    if (name == QLatin1String("loading"))
        knobContent_ = new core_module::LoadingIndicator(QColor(Qt::white), 3);
    else if (name == QLatin1String("success"))
        knobContent_ =
            new core_module::AssetImage(QStringLiteral("images/account_icon_success.svg"), QSizeF(36, 36));
    else
        knobContent_ = new core_module::AssetImage(idleIcon_, QSizeF(36, 36), idleIconColor_);
    knobContent_->setObjectName(name);
    knob_->layout()->addWidget(knobContent_);
}

void SlideViewBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && knob_->geometry().contains(event->position().toPoint())) {
        dragX_ = event->position().x();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SlideViewBase::mouseMoveEvent(QMouseEvent* event) {
    if (!dragX_) return QWidget::mouseMoveEvent(event);
    const double x = event->position().x();
    dragBy(x - *dragX_);
    dragX_ = x;
}

void SlideViewBase::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragX_) return QWidget::mouseReleaseEvent(event);
    dragX_.reset();
    endDrag();
}

void SlideViewBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kSlideTrackGrey));
    painter.drawRoundedRect(rect(), kTrackHeight / 2.0, kTrackHeight / 2.0);
}

}  // namespace user_module
