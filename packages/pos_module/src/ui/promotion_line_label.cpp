#include "pos_module/src/ui/promotion_line_label.h"

#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"

namespace pos_module {

QWidget* promotionLineLabel(int64_t promotionActType, PromotionLineLabelOptions options) {
    switch (promotionActType) {
        case order_code::kBundleLine:
            return new BundleLabel;
        case order_code::kAddOnLine:
            return new AddOnLabel;
        case order_code::kGiftLine:
            return new GiftLabel;
        case order_code::kPriceDropLine:
            return new PriceDropLabel(PriceDropLabel::Options{.title = options.titledPriceDrop});
        case order_code::kPresaleLine:
            return options.showPresale ? new PreSaleLabel : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace pos_module
