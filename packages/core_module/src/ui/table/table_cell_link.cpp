/*
 * Builds a pressable text link: a label in the given colour becomes the child of a gesture
 * detector that calls onTap.
 */
#include "core_module/src/ui/table/table_cell_link.h"

#include "core_module/src/ui/button/touch_target.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>

namespace core_module {

zu_devora_zar::SingleGestureDetector* tableCellLink(const QString& text, const QColor& color,
                                                    std::function<void()> onTap) {
    // Created without a parent, so the caller has to give it one or delete it.
    auto* link = new zu_devora_zar::SingleGestureDetector;
    auto* label = new QLabel(text);
    // name() yields #RRGGBB, so any alpha in the colour is dropped.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    link->setChild(label);
    link->setMinimumSize(kMinTouchTarget, kMinTouchTarget);
    link->setOnTap(std::move(onTap));
    return link;
}

}  // namespace core_module
