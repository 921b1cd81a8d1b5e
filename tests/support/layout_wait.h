#pragma once

#include "tests/support/event_wait.h"

#include <QList>
#include <QRect>
#include <QWidget>

namespace pavu_test {

// Layout requests of a widget's parts settle over a few turns of the event loop: runs it until a
// turn moves none of them. False when they are still moving after many turns (a fault).
inline bool settleLayout(QWidget& widget) {
    const auto parts = [&widget] {
        QList<QRect> geometries;
        for (auto* part : widget.findChildren<QWidget*>())
            geometries << QRect(part->mapTo(&widget, QPoint()), part->isVisible() ? part->size() : QSize());
        geometries << widget.geometry();
        return geometries;
    };
    for (int turn = 0; turn < 100; ++turn) {
        const auto before = parts();
        drainPostedEvents();
        if (parts() == before) return true;
    }
    return false;
}

}  // namespace pavu_test
