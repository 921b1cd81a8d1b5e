#pragma once

#include "core_module/src/ui/common/text_view.h"

namespace core_module {

// Text in text1 whose glyphs, when a gradient is given, show that gradient instead.
class GradientText : public TextView {
    Q_OBJECT
public:
    GradientText(QString text, const TextStyle& style, std::optional<QLinearGradient> gradient = std::nullopt,
                 Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter, QWidget* parent = nullptr);
};

}  // namespace core_module
