#pragma once

#include <QString>

#include <functional>

#include "zu_devora_zar/src/single_gesture_detector.h"

namespace pos_module {

// A full-width grey action of the mobile result page, 56 high, icon and label centred. A second
// tap within 150 ms of the last accepted one is dropped.
class PaymentResultButton : public zu_devora_zar::SingleGestureDetector {
    Q_OBJECT
public:
    PaymentResultButton(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    const QString& label() const { return label_; }

private:
    QString label_;
};

}  // namespace pos_module
