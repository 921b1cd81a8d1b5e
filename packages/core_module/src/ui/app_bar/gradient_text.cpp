/*
 * Configures a TextView with alignment and gradient; text1 replaces the colour of the given style,
 * so a caller wanting that colour sets the style again.
 */
#include "core_module/src/ui/app_bar/gradient_text.h"

#include "core_module/src/design/r.h"

namespace core_module {

GradientText::GradientText(QString text, const TextStyle& style, std::optional<QLinearGradient> gradient,
                           Qt::Alignment textAlign, QWidget* parent)
    : TextView(std::move(text), style.withColor(R::color().text1), parent) {
    setAlignment(textAlign);
    setGradient(std::move(gradient));
}

}  // namespace core_module
