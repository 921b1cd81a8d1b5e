#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace core_module {

// A check box drawn by the system. Controlled: it shows `value` and asks its owner for the
// opposite on a tap; the owner rebuilds it.
class PavuCheckbox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "checkBox")
    Q_PROPERTY(bool checked READ value)
public:
    PavuCheckbox(bool value, std::function<void(bool)> onChanged = {}, QMargins padding = {},
                 QWidget* parent = nullptr);
    bool value() const { return value_; }
    // A tap, for assistive technology.
    Q_INVOKABLE void press();

private:
    bool value_;
    std::function<void(bool)> onChanged_;
};

// A 34 x 20 switch in a 40 x 40 pressable square: scheme colour when on, grey when off, the knob
// sliding over 120 ms. Like the check box it only asks; it does not change by itself.
class PavuSwitch : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "checkBox")
    Q_PROPERTY(bool checked READ value)
public:
    static constexpr int kAnimationMs = 120;

    PavuSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
    bool value() const { return value_; }
    // Shows another value, animating to it.
    void setValue(bool value);
    // A tap, for assistive technology.
    Q_INVOKABLE void press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool value_;
    bool pressed_ = false;
    std::function<void(bool)> onChanged_;
    QVariantAnimation* slide_;
};

}  // namespace core_module
