#pragma once

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/dimens.h"

#include <memory>
#include <vector>

namespace core_module {

// The theme's one extension: the active colour scheme.
struct ColorThemeExtension {
    std::shared_ptr<const BaseThemeColor> colors;
};

// The design tokens. Scales and palettes are made on first read and never replaced; `dimen` and
// `colorThemeExtension` are set by initDimen and refreshed by the page base class.
//   R::style().bodyMedium.withColor(R::colorThemeExtension().colors->theme)
class R {
public:
    static const DimenGap& gap();
    static const DimenPadding& padding();
    static const DimenRadius& radius();
    static const DimenTextStyle& style();
    // The fixed (green) palette; scheme colours come from colorThemeExtension().
    static const AppColors& color();
    // Green, orange, red, in this order. Screens compare the active scheme with these by identity.
    static const std::vector<std::shared_ptr<const BaseThemeColor>>& baseThemeColors();

    static const Dimen& dimen();
    static void setDimen(const Dimen& dimen);
    // A fresh green scheme until the first initDimen.
    static const ColorThemeExtension& colorThemeExtension();
    static void setColorThemeExtension(ColorThemeExtension extension);
};

}  // namespace core_module
