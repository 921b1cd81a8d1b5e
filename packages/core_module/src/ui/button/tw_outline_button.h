#pragma once

#include "core_module/src/ui/button/button_box.h"

namespace core_module {

// The bordered button, usually the secondary action ("Cancel", "Reset"). Not throttled and
// rounded 8 unless told otherwise; the border is 1 wide in moduleGray by default.
class TWOutlineButton : public detail::ButtonBox {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onTap;
        std::optional<QMargins> padding;
        std::optional<int> height;
        std::optional<int> width;
        std::optional<QColor> color;  // default: no fill
        std::optional<QColor> borderColor;
        bool throttle = false;
        std::optional<qreal> borderRadius;  // default: radius8
    };

    TWOutlineButton(QWidget* child, Params params, QWidget* parent = nullptr);
};

}  // namespace core_module
