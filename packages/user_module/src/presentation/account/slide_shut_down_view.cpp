#include "user_module/src/presentation/account/slide_shut_down_view.h"

#include "user_module/generated/l10n/user_texts.h"

namespace user_module {

namespace {

constexpr QRgb kSlideShutDownRed = 0xFFE35957;

}  // namespace

SlideShutDownView::SlideShutDownView(std::function<void()> onSlide, QWidget* parent)
    : SlideViewBase(std::move(onSlide), kRestPosition, QColor::fromRgba(kSlideShutDownRed),
                    QStringLiteral("images/account_icon_shut_down.svg"), std::nullopt, parent) {
    layoutKnob();
}

std::pair<QString, bool> SlideShutDownView::labelFor(double position) const {
    const auto s = user_module::UserTexts::current();
    if (position <= kRestPosition) return {s.slide_to_shutdown(), false};
    if (position >= kMaxPosition) return {s.emergency_shutdown_completed(), true};
    return {s.shut_down_system(), false};
}

void SlideShutDownView::release() {
    if (position() >= kTriggerPosition) {
        setPosition(kMaxPosition);
        slid();
        return;
    }
    animateToRest({});
}

}  // namespace user_module
