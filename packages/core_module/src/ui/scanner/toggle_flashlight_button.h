#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

namespace core_module {

class ScanningController;

// Switches the camera's light and shows whether it is on, as the controller reports it.
class ToggleFlashlightButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIconSize = 24;

    explicit ToggleFlashlightButton(ScanningController* controller, QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    // What a tap does: switch the light, then read its status back.
    QCoro::Task<> press();

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> readStatus();

    QPointer<ScanningController> controller_;
    bool isOn_ = false;
};

}  // namespace core_module
