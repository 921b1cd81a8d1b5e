#pragma once

// What the ERP control tests share: a debounce table on a hand-moved clock, taps, and a shown
// window to hold controls.

#include "core_module/src/helper/search_bar_debounce.h"
#include "core_module/src/ui/button/button_box.h"
#include "tests/support/manual_debounce.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <memory>

namespace erp_module::test {

// The search bar's debounce, fired by advancing `timers`.
struct ManualDebounce {
    zq_extensions_kit::ManualTimers timers;
    core_module::DebounceTable table{pavu_test::oneShotsOn(timers)};
};

// A load that waits until the test lets it answer.
class ErpLoadGate : public QObject {
    Q_OBJECT
public:
    void open() {
        open_ = true;
        Q_EMIT opened();
    }
    bool isOpen() const { return open_; }

Q_SIGNALS:
    void opened();

private:
    bool open_ = false;
};

// A tap as the user makes it: through a shared button's tap guard, else a click on what lies
// under the centre.
inline void erpClick(QWidget* widget) {
    if (auto* box = qobject_cast<core_module::detail::ButtonBox*>(widget)) {
        box->gestureDetector()->tap();
        return;
    }
    if (auto* detector = qobject_cast<zu_devora_zar::SingleGestureDetector*>(widget)) {
        detector->tap();
        return;
    }
    const QPoint centre = widget->rect().center();
    QWidget* target = widget->childAt(centre);
    if (!target) target = widget;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, centre));
}

}  // namespace erp_module::test
