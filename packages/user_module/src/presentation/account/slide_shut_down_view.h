#pragma once

#include "user_module/src/presentation/account/slide_view_base.h"

namespace user_module {

// Slide to the right to shut the system down: released at 43.4 or beyond the knob jumps to the
// end and onSlide runs; short of it the knob runs back to 8.
class SlideShutDownView : public SlideViewBase {
    Q_OBJECT
public:
    static constexpr double kTriggerPosition = 217 * 0.2;

    explicit SlideShutDownView(std::function<void()> onSlide, QWidget* parent = nullptr);

protected:
    std::pair<QString, bool> labelFor(double position) const override;
    void release() override;
};

}  // namespace user_module
