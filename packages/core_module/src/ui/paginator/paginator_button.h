#pragma once

#include "core_module/src/ui/button/button_box.h"

namespace core_module {

// One square of the page bar. Without an action it is disabled: grey, no border. Enabled it is
// white with a 1-pixel border, in the scheme's theme colour when selected. Taps go through the
// tap guard (150 ms) unless its owner guards them itself. `size` is the square drawn; taps land on
// a finger's square (kMinTouchTarget) around it.
class PaginatorButton : public detail::ButtonBox {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onPressed;
        bool selected = false;
        int size = 32;
        bool throttle = true;
    };

    PaginatorButton(QWidget* child, Params params, QWidget* parent = nullptr);

    bool isEnabledButton() const { return hasTapAction(); }
    bool isSelected() const { return selected_; }

private:
    bool selected_;
};

}  // namespace core_module
