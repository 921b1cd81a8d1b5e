#include "user_module/src/presentation/widget/settings_row_box.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace user_module {

SettingsRowBox settingsRowBox(const QString& objectName, int topLeft, int topRight, int bottomLeft,
                              int bottomRight) {
    auto* box = new QWidget;
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#%1 { background: white; border-top-left-radius: %2px; "
                                      "border-top-right-radius: %3px; border-bottom-left-radius: %4px; "
                                      "border-bottom-right-radius: %5px; }")
                           .arg(objectName)
                           .arg(topLeft)
                           .arg(topRight)
                           .arg(bottomLeft)
                           .arg(bottomRight));
    auto* row = core_module::rowLayout(box, {16, 16, 16, 16}, 0);
    return {box, row};
}

zu_devora_zar::SingleGestureDetector* settingsRowTap(QWidget* owner, const QMargins& margin,
                                                     const QString& name,
                                                     const std::function<void()>& onTap) {
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(margin);
    auto* detector = new zu_devora_zar::SingleGestureDetector;
    detector->setAccessibleName(name);
    detector->setCursor(Qt::PointingHandCursor);
    if (onTap) detector->setOnTap(onTap);
    outer->addWidget(detector);
    return detector;
}

}  // namespace user_module
