/*
 * Shows one picture page at a time and moves on through a chain of one-shot timers. The
 * constructor builds a page per image and the counter, then starts the chain only for two or more
 * images. waitForSlide() arms the rest period, slideStep() advances the slide frame by frame, and
 * place() turns current_, sliding_ and slid_ into page geometry. When a slide ends, the chain
 * returns to waitForSlide().
 */
#include "erp_module/src/goods/screen/goods_image_carousel.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/text_view.h"

#include <algorithm>

namespace erp_module {

GoodsImageCarousel::GoodsImageCarousel(QStringList images, Params params, QWidget* parent)
    : QWidget(parent),
      images_(std::move(images)),
      timers_(params.timers ? std::move(params.timers) : zq_extensions_kit::qtDebounceTimer) {
    // The size is set first because place() derives the page and counter geometry from width() and
    // height().
    setFixedSize(params.side, params.side);
    for (const QString& image : images_) {
        auto* page =
            core_module::ImageUtils::networkImage(image,
                                                  {.radius = 6,
                                                   .fit = core_module::ImageFit::cover,
                                                   .height = params.side,
                                                   .placeholder = QStringLiteral("images/img_no proudct.svg"),
                                                   .width = params.side},
                                                  this);
        pages_.push_back(page);
    }
    counter_ = new core_module::TextView(counterText(),
                                         core_module::R::style().labelSmall.withColor(Qt::white), this);
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setObjectName(QStringLiteral("goodsCarouselCounter"));
    counter_->setAttribute(Qt::WA_StyledBackground);
    counter_->setStyleSheet(
        QStringLiteral("#goodsCarouselCounter { background: rgba(0, 0, 0, 110); border-radius: 7px; }"));
    place();
    if (images_.size() >= 2) waitForSlide();
}

GoodsImageCarousel::~GoodsImageCarousel() = default;

QString GoodsImageCarousel::counterText() const {
    return QString::number(current_ + 1) + QLatin1Char('/') + QString::number(images_.size());
}

void GoodsImageCarousel::schedule(std::chrono::milliseconds after, void (GoodsImageCarousel::*step)()) {
    timer_ = timers_(after, [this, step] {
        // the fired timer goes after its step, which starts the next one
        auto done = std::move(timer_);
        (this->*step)();
    });
}

void GoodsImageCarousel::waitForSlide() {
    schedule(kInterval, &GoodsImageCarousel::slideStep);
}

void GoodsImageCarousel::slideStep() {
    if (!sliding_) {
        sliding_ = true;
        slid_ = std::chrono::milliseconds{0};
    } else {
        slid_ += kFrame;
    }
    // The first step starts at 0 and later ones add 20 ms, so the fifteenth addition reaches 300
    // and commits the next index. slid_ counts nominal frames, not measured time: late timers
    // lengthen the slide instead of making it jump.
    if (slid_ >= kTransition) {
        sliding_ = false;
        current_ = (current_ + 1) % static_cast<int>(images_.size());
        counter_->setText(counterText());
        place();
        waitForSlide();
        return;
    }
    place();
    schedule(std::min(kFrame, kTransition - slid_), &GoodsImageCarousel::slideStep);
}

void GoodsImageCarousel::place() {
    const int side = width();
    // With a side of 80 and 100 ms slid, shift is 80 * 100 / 300 = 26: the outgoing page sits at
    // -26 and the incoming one at 54, edge to edge.
    const int shift = sliding_ ? static_cast<int>(side * slid_.count() / kTransition.count()) : 0;
    // The empty check avoids a modulo by zero, since place() also runs without images.
    const int next = images_.isEmpty() ? 0 : (current_ + 1) % static_cast<int>(images_.size());
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        QWidget* page = pages_[i];
        const int index = static_cast<int>(i);
        if (index == current_) {
            page->setGeometry(-shift, 0, side, side);
            page->show();
        } else if (sliding_ && index == next) {
            page->setGeometry(side - shift, 0, side, side);
            page->show();
        } else {
            page->hide();
        }
    }
    // The width follows the text but stays at least 28, so short counters keep a pill shape.
    const QSize counter(std::max(28, counter_->sizeHint().width() + 10), 14);
    counter_->setGeometry((side - counter.width()) / 2, height() - counter.height() - 4, counter.width(),
                          counter.height());
    counter_->raise();
}

void GoodsImageCarousel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

}  // namespace erp_module
