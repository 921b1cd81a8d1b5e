/*
 * Wraps the child in a new SingleGestureDetector that carries the name and the tap callback; with
 * a null parent, the caller has to give the returned widget an owner.
 */
#include "core_module/src/ui/gesture/named_tap_area.h"

#include "zu_devora_zar/src/single_gesture_detector.h"

#include <utility>

namespace core_module {

zu_devora_zar::SingleGestureDetector* namedTapArea(QWidget* child, const QString& name,
                                                   std::function<void()> onTap, QWidget* parent) {
    auto* area = new zu_devora_zar::SingleGestureDetector(parent);
    area->setChild(child);
    area->setAccessibleName(name);
    area->setOnTap(std::move(onTap));
    return area;
}

}  // namespace core_module
