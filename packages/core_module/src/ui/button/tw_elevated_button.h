#pragma once

#include "core_module/src/ui/button/button_box.h"

namespace core_module {

class LoadingIndicator;

// The filled button of every screen. Throttled (150 ms) and rounded 6 unless told otherwise;
// while `loading` it shows a small white spinner before its content and ignores taps. It has
// no disabled look: a screen passes a grey colour and no action instead.
class TWElevatedButton : public detail::ButtonBox {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onTap;
        std::optional<QMargins> padding;
        std::optional<int> height;
        std::optional<int> width;
        std::optional<QColor> color;        // default: the scheme's theme colour
        std::optional<qreal> borderRadius;  // default: radius6
        std::optional<BoxBorder> border;
        bool throttle = true;
        bool loading = false;
    };

    TWElevatedButton(QWidget* child, Params params, QWidget* parent = nullptr);
    // The button of a white text, named by that text.
    static TWElevatedButton* withText(const QString& text, Params params, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    bool isActionable() const override { return hasTapAction() && !loading_; }
    LoadingIndicator* spinner() const { return spinner_; }

private:
    bool loading_;
    LoadingIndicator* spinner_ = nullptr;
};

}  // namespace core_module
