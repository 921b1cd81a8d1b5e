#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QLabel;

namespace pos_module {

// What a plain label sets over the look it takes from its parent.
struct LabelLook {
    int pixelSize = 0;  // 0: the inherited size
    bool bold = false;
    std::optional<QColor> color;  // none: the palette's text colour
};

QLabel* styledLabel(const QString& text, const LabelLook& look);

}  // namespace pos_module
