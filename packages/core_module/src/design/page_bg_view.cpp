#include "core_module/src/design/page_bg_view.h"

#include "core_module/src/design/r.h"

#include <QPainter>
#include <QVBoxLayout>

namespace core_module {

PageBgView::PageBgView(QWidget* child, std::optional<QLinearGradient> gradient, QWidget* parent)
    : QWidget(parent), child_(child), gradient_(std::move(gradient)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) layout->addWidget(child_);
}

qreal PageBgView::bandHeight() {
    return R::dimen().topPadding + R::dimen().toolbarHeight + 60;
}

void PageBgView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), R::color().backgroundGray);
    QLinearGradient band;
    if (gradient_) {
        band = *gradient_;
    } else {
        const auto& scheme = *R::colorThemeExtension().colors;
        band = QLinearGradient(0, 0, 0, 1);
        band.setColorAt(0, scheme.theme3);
        band.setColorAt(0.7, scheme.theme8);
        band.setColorAt(1.0, scheme.backgroundGray);
    }
    band.setCoordinateMode(QGradient::ObjectMode);
    const QRectF area(0, 0, width(), bandHeight());
    p.fillRect(area, QBrush(band));
}

}  // namespace core_module
