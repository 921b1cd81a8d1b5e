/*
 * Shows either a child view with the network picture or a letter box painted by the widget itself.
 * The constructor and both setters lead to render(), which rebuilds the picture view from params_.
 * image_ then decides what paintEvent does, so it has to be null whenever there is no picture
 * view.
 */
#include "pos_module/src/ui/avatar.h"

#include "core_module/src/design/dimens.h"
#include "core_module/src/helper/image_utils.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace pos_module {

const QColor Avatar::kBlue = QColor::fromRgba(0xFF3A8EE5u);
const QColor Avatar::kYellow = QColor::fromRgba(0xFFFDB022u);

namespace {
constexpr qreal kAvatarBoxRadius = 8;
constexpr qreal kAvatarLetterSize = 34;
}  // namespace

// bounded(2) gives 0 or 1, the two values boxColor() tells apart.
Avatar::Avatar(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), colorIndex_(int(QRandomGenerator::global()->bounded(2))) {
    setFixedSize(kSide, kSide);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    render();
}

void Avatar::setName(const QString& name) {
    if (name == params_.name) return;
    params_.name = name;
    render();
}

void Avatar::setImageUrl(const QString& imageUrl) {
    if (imageUrl == params_.imageUrl) return;
    params_.imageUrl = imageUrl;
    render();
}

void Avatar::render() {
    // Deleting the old view also takes it out of the layout, so two pictures never share it. On
    // the first call image_ is null and delete does nothing.
    delete image_;
    image_ = nullptr;
    if (!params_.imageUrl.isEmpty()) {
        image_ = core_module::ImageUtils::networkImage(
            params_.imageUrl,
            {.radius = kSide / 2.0, .fit = core_module::ImageFit::cover, .height = kSide, .width = kSide},
            this);
        layout()->addWidget(image_);
    }
    setAccessibleName(params_.name);
    update();
}

void Avatar::paintEvent(QPaintEvent*) {
    if (image_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(boxColor());
    p.drawRoundedRect(QRectF(rect()), kAvatarBoxRadius, kAvatarBoxRadius);
    const core_module::TextStyle style{kAvatarLetterSize, 700, Qt::white};
    p.setFont(style.font());
    p.setPen(style.color);
    p.drawText(rect(), Qt::AlignCenter, letter());
}

}  // namespace pos_module
