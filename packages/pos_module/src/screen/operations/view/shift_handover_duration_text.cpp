/*
 * Shows a running shift's elapsed time as a label that redraws itself each second. The constructor
 * takes a first server offset from the remote config manager when one is registered, and later
 * server-time events replace it. Each redraw adds that offset to the local reading, so a wrong
 * till clock does not distort the text between two server times.
 */
#include "pos_module/src/screen/operations/view/shift_handover_duration_text.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"

#include <QTimer>

#include <algorithm>

namespace pos_module {

namespace {

// The wall-clock reading of a local time point, as a local QDateTime.
QDateTime shiftDurationLocal(const data_module::LocalDateTime& time) {
    // The milliseconds are read as UTC so that no zone shift alters the digits, then the same date
    // and time are labelled local: 09:30 stays 09:30.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const auto wall = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

}  // namespace

ShiftHandoverDurationText::ShiftHandoverDurationText(QDateTime startTime, Clock clock, QWidget* parent)
    : QLabel(parent), startTime_(std::move(startTime)), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("shiftHandoverDuration"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    disposeBag().add(
        core_module::EventHub::on<GetServerTimeEvent>().listen([this](const GetServerTimeEvent& e) {
            // The offset is server minus local: server 10:00:05 against local 10:00:00 gives +5000
            // ms, which refresh() adds back.
            serverOffset_ = std::chrono::milliseconds(now().msecsTo(shiftDurationLocal(e.time)));
            refresh();
        }));
    if (const auto manager = core_module::DI::tryGet<POSRemoteConfigManager>())
        serverOffset_ = std::chrono::milliseconds(now().msecsTo(shiftDurationLocal(manager->serverNow())));
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &ShiftHandoverDurationText::refresh);
    disposeBag().add(timer_);
    timer_->start();
    // Fills the label at once, as the first tick comes a second later.
    refresh();
}

QDateTime ShiftHandoverDurationText::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

void ShiftHandoverDurationText::refresh() {
    setText(durationText(startTime_, now().addMSecs(serverOffset_.count())));
}

QString ShiftHandoverDurationText::durationText(const QDateTime& start, const QDateTime& now) {
    // 90061 seconds give "25:01:01": 25 full hours, 1501 % 60 = 1 minute and 1 second.
    const qint64 seconds = std::max<qint64>(0, start.secsTo(now));
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') +
           two(seconds % 60);
}

}  // namespace pos_module
