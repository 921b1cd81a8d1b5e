#pragma once

#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QString>

#include <functional>

namespace erp_module {

// An action of the customer header: the icon in a small box over its label, one tap target behind
// the tap guard. A disabled one is greyed (box and label) and ignores taps.
class IconLabel : public zu_devora_zar::SingleGestureDetector {
    Q_OBJECT
public:
    struct Params {
        QString icon;
        QString label;
        std::function<void()> onTap;
        bool enabled = true;
    };

    explicit IconLabel(Params params, QWidget* parent = nullptr);

    QString label() const { return label_; }
    QString icon() const { return icon_; }
    // The box around the icon (white when enabled).
    QWidget* iconBox() const { return box_; }
    QColor labelColor() const;

private:
    QString label_;
    QString icon_;
    QWidget* box_ = nullptr;
};

}  // namespace erp_module
