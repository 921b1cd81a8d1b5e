#pragma once

#include "user_module/src/presentation/account/slide_view_base.h"

namespace user_module {

// Slide to the left to recover the system: released short of 173.6 the knob runs to 8 and then
// onSlide runs; released at 173.6 or beyond it jumps back to the end and nothing is sent.
class SlideOpenView : public SlideViewBase {
    Q_OBJECT
public:
    static constexpr double kStartPosition = 220;
    static constexpr double kTriggerPosition = 217 * 0.8;

    explicit SlideOpenView(std::function<void()> onSlide, QWidget* parent = nullptr);

protected:
    std::pair<QString, bool> labelFor(double position) const override;
    void release() override;
};

}  // namespace user_module
