#pragma once

#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zu_devora_zar {

// Tap area with a guard against repeated taps: while throttled, a tap that comes within
// `interval` of the last accepted tap is dropped. Put the content inside with setChild();
// content that does not take the mouse itself (labels, pictures) lets the tap through. An area
// with a tap is a stop of the Tab key (not of the mouse: a click leaves the focus where it was)
// and taps on Enter and Space.
class SingleGestureDetector : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::milliseconds kDefaultInterval{150};

    explicit SingleGestureDetector(QWidget* parent = nullptr);

    void setChild(QWidget* child);
    QWidget* child() const { return child_; }
    void setOnTap(std::function<void()> onTap);
    bool hasOnTap() const { return bool(onTap_); }
    void setInterval(std::chrono::milliseconds interval) { interval_ = interval; }
    void setThrottle(bool throttle) { throttle_ = throttle; }
    bool throttle() const { return throttle_; }
    // Tests drive the guard with their own clock; the default only moves forward.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // One tap, as if the area was clicked; true when it was accepted.
    bool tap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* child_ = nullptr;
    std::function<void()> onTap_;
    std::chrono::milliseconds interval_ = kDefaultInterval;
    bool throttle_ = true;
    bool pressed_ = false;
    Clock clock_;
    std::optional<std::chrono::milliseconds> lastTapTime_;
};

}  // namespace zu_devora_zar
