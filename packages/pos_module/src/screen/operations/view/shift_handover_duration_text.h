#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QDateTime>
#include <QLabel>

#include <chrono>
#include <functional>

class QTimer;

namespace pos_module {

// "hours:minutes:seconds" since the shift opened, on the server's clock: the local clock plus the
// last known offset to the server. Hours are never wrapped at 24. Owns its one-second timer and
// its server-time subscription; both end with it.
class ShiftHandoverDurationText : public QLabel, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit ShiftHandoverDurationText(QDateTime startTime, Clock clock = {}, QWidget* parent = nullptr);

    std::chrono::milliseconds serverOffset() const { return serverOffset_; }
    QTimer* timer() const { return timer_; }
    // Redraws from the clock now (the timer's tick).
    void refresh();

    // The text of an elapsed time; zero for a start after `now`.
    static QString durationText(const QDateTime& start, const QDateTime& now);

private:
    QDateTime now() const;

    QDateTime startTime_;
    Clock clock_;
    std::chrono::milliseconds serverOffset_{0};
    QTimer* timer_ = nullptr;
};

}  // namespace pos_module
