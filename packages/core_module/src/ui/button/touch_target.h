#pragma once

#include <QPointer>
#include <QWidget>

namespace core_module {

// The least width and height a finger hits reliably.
inline constexpr int kMinTouchTarget = 40;

// Holds a small control's place in a layout at the size the control is drawn, while the control
// itself, put beside the slot in the same parent, takes at least `minimum` each way centred on that
// place (kept inside the parent where it fits): a tap just beside a small icon reaches it, and the
// layout around keeps its proportions. The control is shown, hidden and deleted with the slot.
class TouchTargetSlot : public QWidget {
public:
    explicit TouchTargetSlot(QWidget* control, int minimum = kMinTouchTarget, QWidget* parent = nullptr);
    ~TouchTargetSlot() override;

    QWidget* control() const { return control_; }

protected:
    bool event(QEvent* event) override;

private:
    void adopt();
    void place();

    QPointer<QWidget> control_;
    int minimum_;
};

}  // namespace core_module
