#include "pos_module/src/ui/cell/price_drop_label.h"

#include "pos_module/src/ui/cell/promotion_colors.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

PriceDropLabel::PriceDropLabel(Options options, QWidget* parent) : PromotionKindLabel(tag(options), parent) {}

PromotionKindLabel::Params PriceDropLabel::tag(const Options& options) {
    return {options.title ? pos_module::PosTexts::current().price_drop()
                          : QString::number(options.rate) + QStringLiteral("% Off"),
            PromotionColors::priceDrop(), options.showArrow, options.margin};
}

}  // namespace pos_module
