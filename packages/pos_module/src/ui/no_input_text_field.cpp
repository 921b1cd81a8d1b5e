/*
 * Shows a fixed text or its hint in a painted box, with a clear icon that only tells the owner.
 * The shown state hangs on text_: the constructor and setText() both end in render(), which
 * derives the label, its colour, the accessible name and the icon's visibility from it. A tap on
 * the icon leaves text_ as it is, so the owner empties the field through setText().
 */
#include "pos_module/src/ui/no_input_text_field.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>

namespace pos_module {

using core_module::R;

namespace {
constexpr int kPaddingWithoutLeading = 16;
constexpr int kPaddingWithLeading = 8;
constexpr qreal kFieldRadius = 8;
}  // namespace

NoInputTextField::NoInputTextField(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), text_(params_.text) {
    auto* row = new QHBoxLayout(this);
    const int horizontal = params_.leading ? kPaddingWithLeading : kPaddingWithoutLeading;
    row->setContentsMargins(horizontal, 10, horizontal, 10);
    row->setSpacing(0);
    // Adding a part to the row makes it a child of this field, which then deletes it.
    if (params_.leading) row->addWidget(params_.leading);

    label_ = new core_module::TextView(QString(), R::style().bodySmall);
    label_->setMaxLines(1);
    label_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(label_, 1);
    if (params_.trailing) row->addWidget(params_.trailing);

    clear_ = new zu_devora_zar::SingleGestureDetector;
    clear_->setInterval(zu_devora_zar::SingleGestureDetector::kDefaultInterval);
    clear_->setChild(new core_module::AssetImage(QStringLiteral("images/close_fill.svg"), {14, 14}));
    clear_->setOnTap([this] {
        if (params_.onClear) params_.onClear();
    });
    clear_->setAccessibleName(QStringLiteral("Clear"));
    row->addWidget(clear_);
    // Called directly, because text_ already holds the starting text and setText() would return
    // early on it.
    render();
}

void NoInputTextField::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

QString NoInputTextField::shownText() const {
    return text_.isEmpty() ? params_.hint : text_;
}

zu_devora_zar::SingleGestureDetector* NoInputTextField::clearButton() const {
    // Asks for the icon's own visibility relative to the field, so the answer is right even before
    // the field itself is on screen.
    return clear_->isVisibleTo(this) ? clear_ : nullptr;
}

void NoInputTextField::render() {
    label_->setText(shownText());
    label_->setStyle(text_.isEmpty() ? R::style().bodySmall.withColor(R::color().text3)
                                     : R::style().bodySmall);
    setAccessibleName(shownText());
    clear_->setVisible(params_.showClear && !text_.isEmpty());
}

void NoInputTextField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(R::color().grey100, 1));
    p.setBrush(Qt::white);
    // A 1 px pen is centred on its path, so the half pixel inset keeps the outline inside: at
    // width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFieldRadius, kFieldRadius);
}

}  // namespace pos_module
