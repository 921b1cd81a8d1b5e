/*
 * Maps the options of a price-drop line to the text, colour, arrow and margin of the base label;
 * widget and self-painting cells share tag(), so both show the same.
 */
#include "pos_module/src/ui/cell/price_drop_label.h"

#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "pos_module/src/ui/cell/promotion_colors.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

PriceDropLabel::PriceDropLabel(Options options, QWidget* parent) : PromotionKindLabel(tag(options), parent) {}

PromotionKindLabel::Params PriceDropLabel::tag(const Options& options) {
    // A rate of 20 puts "20%" into the off_t pattern as one left-to-right run; with title set the
    // rate is not read.
    return {options.title
                ? pos_module::PosTexts::current().price_drop()
                : core_module::StringExt::format(
                      pos_module::PosTexts::current().off_t(),
                      core_module::leftToRightRun(QString::number(options.rate) + QLatin1Char('%'))),
            PromotionColors::priceDrop(), options.showArrow, options.margin};
}

}  // namespace pos_module
