#include "pos_module/src/ui/tap_button.h"

#include "core_module/src/ui/gesture/named_tap_area.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QVBoxLayout>

namespace pos_module {

zu_devora_zar::SingleGestureDetector* tapButton(QWidget* face, const QString& name,
                                                std::function<void()> onTap) {
    auto* tap = core_module::namedTapArea(face, name, std::move(onTap));
    tap->setProperty("accessibleRole", QStringLiteral("button"));
    return tap;
}

zu_devora_zar::SingleGestureDetector* fillWithTapButton(QWidget* owner, QWidget* face, const QString& name,
                                                        std::function<void()> onTap, QMargins margins) {
    auto* tap = tapButton(face, name, std::move(onTap));
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->addWidget(tap);
    return tap;
}

}  // namespace pos_module
