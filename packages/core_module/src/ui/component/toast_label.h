#pragma once

#include <QLabel>

namespace core_module::detail {

// The passing message itself: assistive technology reads it out as an alert when it appears.
class ToastLabel : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "alert")
public:
    ToastLabel(const QString& text, QWidget* parent);
};

}  // namespace core_module::detail
