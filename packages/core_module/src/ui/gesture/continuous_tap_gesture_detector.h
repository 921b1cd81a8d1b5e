#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace core_module {

// A hidden entrance: runs its action after five taps in a row, each at most 350 ms after the one
// before. A slower tap starts the count again at one; the count starts over after each run.
class ContinuousTapGestureDetector : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<int64_t()>;  // whole milliseconds
    static constexpr int kRequiredTaps = 5;
    static constexpr int64_t kLongestPauseMs = 350;

    explicit ContinuousTapGestureDetector(QWidget* child, std::function<void()> action,
                                          QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // One tap, as if the child was clicked.
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* child_ = nullptr;
    std::function<void()> action_;
    Clock clock_;
    int64_t lastTapMs_ = 0;
    int count_ = 0;
};

}  // namespace core_module
