#pragma once

#include <cstdint>

class QWidget;

namespace pos_module {

// How a page labels its order lines' promotion kinds.
struct PromotionLineLabelOptions {
    bool titledPriceDrop = false;
    bool showPresale = true;
};

// The label of an order line's promotion kind (bundle, add-on, gift, price drop, pre-sale); null for none.
QWidget* promotionLineLabel(int64_t promotionActType, PromotionLineLabelOptions options = {});

}  // namespace pos_module
