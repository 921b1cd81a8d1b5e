/*
 * Computes translucent colours and fills in the orange and red schemes over the green defaults.
 */
#include "core_module/src/design/app_colors.h"

#include <algorithm>
#include <cmath>

namespace core_module {

// Replaces the alpha and does not multiply it. An opacity of 1.5 is clamped to 1.0 and gives 255;
// 0.25 gives 63.75 and so 64.
QColor withOpacity(const QColor& color, double opacity) {
    QColor out = color;
    // std::lround rounds halves away from zero: 0.3 gives 76.5 and so 0x4D
    out.setAlpha(static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0)));
    return out;
}

// A pure virtual destructor still needs a body, since derived destructors call it.
BaseThemeColor::~BaseThemeColor() = default;

// The green defaults are in place before this body runs, so tokens not assigned here, such as
// theme9, stay green.
OrangeThemeColor::OrangeThemeColor() {
    theme = QColor::fromRgba(0xFFFF5F00u);
    theme2 = QColor::fromRgba(0xFFFF5F00u);
    theme3 = QColor::fromRgba(0xFFFF5F00u);  // the full orange, no pale tint
    theme5 = QColor::fromRgba(0xFFFFEFE6u);
    theme6 = QColor::fromRgba(0xFFFFDFCCu);
    theme7 = QColor::fromRgba(0xFFFFAF80u);
    theme8 = QColor::fromRgba(0xFFFFEFE6u);
}

RedThemeColor::RedThemeColor() {
    theme = QColor::fromRgba(0xFFED1C24u);
    theme2 = QColor::fromRgba(0xFFED1C24u);
    theme3 = QColor::fromRgba(0xFFFECBCBu);
    theme5 = QColor::fromRgba(0xFFFDE8E9u);
    theme6 = QColor::fromRgba(0xFFFBD2D3u);
    theme7 = QColor::fromRgba(0xFFF68E92u);
    theme8 = QColor::fromRgba(0xFFFDE8E9u);
}

}  // namespace core_module
