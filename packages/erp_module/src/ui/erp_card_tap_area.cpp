/*
 * Builds the two halves of a list card: a styled face with a column for its lines, and a gesture
 * layer that wraps such a face and fills the owner.
 */
#include "erp_module/src/ui/erp_card_tap_area.h"

#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QVBoxLayout>

namespace erp_module {

QWidget* erpCardTapArea(QWidget* owner, QWidget* card, const QString& name, std::function<void()> onTap) {
    auto* area = new zu_devora_zar::SingleGestureDetector;
    area->setChild(card);
    area->setOnTap([onTap = std::move(onTap)] {
        // Focus goes first, so a field being edited sees its focus-out before onTap opens or
        // changes anything.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        if (onTap) onTap();
    });
    area->setAccessibleName(name);
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    return area;
}

QVBoxLayout* erpListCardColumn(QWidget* card, const QString& objectName, int spacing) {
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    // The # selector limits the style to this widget, so the labels inside don't inherit the white
    // box.
    card->setStyleSheet(QLatin1Char('#') + objectName +
                        QStringLiteral(" { background: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(spacing);
    return column;
}

}  // namespace erp_module
