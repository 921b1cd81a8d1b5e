/*
 * Puts the packaged placeholder and the network image into the same grid cell of one fixed square,
 * so the two lie on top of each other and no code has to swap them.
 */
#include "erp_module/src/customer/widget/customer_picture.h"

#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"

#include <QGridLayout>
#include <QWidget>

namespace erp_module {

QWidget* customerPicture(const QString& url, int side, const QString& placeholder, double radius) {
    auto* box = new QWidget;
    box->setFixedSize(side, side);
    auto* cell = new QGridLayout(box);
    cell->setContentsMargins(0, 0, 0, 0);
    // Added first, so it lies below: the later sibling is painted on top. In the other order the
    // placeholder would cover the picture.
    cell->addWidget(new core_module::AssetImage(placeholder, QSizeF(side, side)), 0, 0);
    cell->addWidget(core_module::ImageUtils::networkImage(url, {.radius = radius,
                                                                .fit = core_module::ImageFit::cover,
                                                                .height = side,
                                                                .size = core_module::ImageSize::medium,
                                                                .width = side}),
                    0, 0);
    return box;
}

}  // namespace erp_module
