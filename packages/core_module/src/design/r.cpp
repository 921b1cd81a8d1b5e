#include "core_module/src/design/r.h"

namespace core_module {

namespace {
Dimen& dimenSlot() {
    static Dimen dimen;
    return dimen;
}

ColorThemeExtension& extensionSlot() {
    static ColorThemeExtension extension{std::make_shared<GreenThemeColor>()};
    return extension;
}
}  // namespace

const DimenGap& R::gap() {
    static const DimenGap gap;
    return gap;
}

const DimenPadding& R::padding() {
    static const DimenPadding padding;
    return padding;
}

const DimenRadius& R::radius() {
    static const DimenRadius radius;
    return radius;
}

const DimenTextStyle& R::style() {
    static const DimenTextStyle style;
    return style;
}

const AppColors& R::color() {
    static const AppColors colors;
    return colors;
}

const std::vector<std::shared_ptr<const BaseThemeColor>>& R::baseThemeColors() {
    static const std::vector<std::shared_ptr<const BaseThemeColor>> schemes{
        std::make_shared<GreenThemeColor>(),
        std::make_shared<OrangeThemeColor>(),
        std::make_shared<RedThemeColor>(),
    };
    return schemes;
}

const Dimen& R::dimen() {
    return dimenSlot();
}
void R::setDimen(const Dimen& dimen) {
    dimenSlot() = dimen;
}

const ColorThemeExtension& R::colorThemeExtension() {
    return extensionSlot();
}

void R::setColorThemeExtension(ColorThemeExtension extension) {
    if (!extension.colors) extension.colors = std::make_shared<GreenThemeColor>();
    extensionSlot() = std::move(extension);
}

}  // namespace core_module
