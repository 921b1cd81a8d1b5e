#include "erp_module/src/location/screen/location_red_widget.h"

#include "core_module/src/ui/common/asset_image.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {
constexpr int kLocationRedPinSize = 60;   // as high as the box under it: the tip meets the centre
constexpr int kLocationRedBelowPin = 60;  // lifts the pin's point onto the centre
}  // namespace

LocationRedWidget::LocationRedWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("locationRedWidget"));
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the map under it is dragged through it
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new core_module::AssetImage(QStringLiteral("images/location_red.png"),
                                                  {kLocationRedPinSize, kLocationRedPinSize}),
                      0, Qt::AlignHCenter);
    column->addSpacing(kLocationRedBelowPin);
    column->addStretch(1);
}

void LocationRedWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    QPointer<LocationRedWidget> self(this);
    QTimer::singleShot(kRebuildDelay, [self] {
        if (self) self->rebuild();
    });
}

void LocationRedWidget::rebuild() {
    ++rebuilds_;
    update();
    Q_EMIT rebuilt();
}

}  // namespace erp_module
