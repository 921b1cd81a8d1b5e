/*
 * Builds the goods picture by handing the shared network image helper a fixed box, a corner radius
 * of 6 and contain fitting, so a picture keeps its proportions inside the box.
 */
#include "erp_module/src/ui/erp_goods_picture.h"

#include "core_module/src/helper/image_utils.h"

namespace erp_module {

QWidget* erpGoodsPicture(const QString& url, QSize size) {
    return core_module::ImageUtils::networkImage(url,
                                                 {.radius = 6,
                                                  .fit = core_module::ImageFit::contain,
                                                  .height = size.height(),
                                                  .placeholder = QStringLiteral("images/img_no proudct.svg"),
                                                  .width = size.width()});
}

}  // namespace erp_module
