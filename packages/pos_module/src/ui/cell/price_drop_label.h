#pragma once

#include "pos_module/src/ui/cell/promotion_kind_label.h"

namespace pos_module {

// The tag of a price-drop line: the rate followed by "% Off", or "Price Drop" with `title`.
class PriceDropLabel : public PromotionKindLabel {
    Q_OBJECT
public:
    struct Options {
        int64_t rate = 0;
        bool title = false;
        bool showArrow = false;
        QMargins margin;
    };
    explicit PriceDropLabel(Options options, QWidget* parent = nullptr);
    // What it shows, for a cell that paints it itself.
    static Params tag(const Options& options);
};

}  // namespace pos_module
