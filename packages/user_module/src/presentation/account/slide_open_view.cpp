#include "user_module/src/presentation/account/slide_open_view.h"

#include "core_module/src/design/r.h"
#include "user_module/generated/l10n/user_texts.h"

namespace user_module {

SlideOpenView::SlideOpenView(std::function<void()> onSlide, QWidget* parent)
    : SlideViewBase(std::move(onSlide), kStartPosition, core_module::R::colorThemeExtension().colors->theme,
                    QStringLiteral("images/arrows_counter_clockwise.svg"), QColor(Qt::white), parent) {
    layoutKnob();
}

std::pair<QString, bool> SlideOpenView::labelFor(double position) const {
    const auto s = user_module::UserTexts::current();
    if (position >= kStartPosition) return {s.slide_to_recover(), true};
    if (position == kRestPosition) return {s.system_has_been_successfully_restored(), false};
    return {s.recovering_system(), true};
}

void SlideOpenView::release() {
    if (position() >= kTriggerPosition) {
        setPosition(kMaxPosition);
        return;
    }
    animateToRest([this] { slid(); });
}

}  // namespace user_module
