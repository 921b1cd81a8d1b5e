#pragma once

#include "core_base/src/value_object/quantity_element.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace pos_module {

// The cart summary bar at the foot of the mobile goods list and the scan page: the cart icon,
// "<lines> Products, <quantity> QTY" and an arrow; a tap anywhere calls onTap.
class CartStatisticsBottom : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
    Q_PROPERTY(QString text READ text)
public:
    struct Params {
        core_module::QuantityElement totalQuantity = core_module::QuantityElement::from(0);
        int64_t skuCount = 0;
        std::function<void()> onTap;
        int bottomInset = 0;  // the screen's bottom safe-area inset
    };

    explicit CartStatisticsBottom(Params params, QWidget* parent = nullptr);

    void update(core_module::QuantityElement totalQuantity, int64_t skuCount);
    QString text() const;
    // A tap anywhere on the bar.
    Q_INVOKABLE void press();
    // The cart icon: the target of the goods list's add-to-cart animation.
    QWidget* cartIcon() const { return icon_; }
    QWidget* bar() const { return bar_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Params params_;
    QWidget* bar_ = nullptr;
    QWidget* icon_ = nullptr;
    QLabel* text_ = nullptr;
};

}  // namespace pos_module
