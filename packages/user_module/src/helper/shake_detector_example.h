#pragma once

#include "core_base/src/base/stream.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace user_module {

// One accelerometer reading, in metres per second squared.
struct AccelerometerEvent {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The device's accelerometer and the clock its readings are judged by. A desktop has none: the
// application's source delivers nothing, so shake detection stays dormant.
class AccelerometerSource {
public:
    static constexpr std::chrono::milliseconds kSamplingPeriod{200};

    virtual ~AccelerometerSource() = default;
    virtual core_module::Stream<AccelerometerEvent> events() = 0;
    virtual qint64 nowMs() const;
};

// The device's vibrator; a desktop has none, so a pulse does nothing.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate(std::chrono::milliseconds) {}
};

// What the account page reads the device through; tests register their own in DI.
struct AccountDevices {
    std::shared_ptr<AccelerometerSource> accelerometer;
    std::shared_ptr<Vibrator> vibrator;
    zq_extensions_kit::DebounceTimerFactory timers;  // the slide dialog's delayed close

    // The registered one, with the desktop's defaults filling what it leaves empty.
    static AccountDevices current();
};

// Calls onShake when the device is shaken: a reading whose magnitude is above 25, at most once per
// 10 seconds. Listening starts when it is made.
class ShakeDetectorExample {
public:
    static constexpr double kShakeThreshold = 25.0;
    static constexpr qint64 kShakeSpacingMs = 10000;

    ShakeDetectorExample(std::function<void()> onShake, std::shared_ptr<AccelerometerSource> source);
    ~ShakeDetectorExample();
    ShakeDetectorExample(const ShakeDetectorExample&) = delete;
    ShakeDetectorExample& operator=(const ShakeDetectorExample&) = delete;

    // Ends listening; again does nothing.
    void stopListening();
    bool isListening() const { return subscription_.has_value(); }
    qint64 lastShakeTime() const { return lastShakeTime_; }

    // What one reading does; the subscription feeds it.
    void onAccelerometerEvent(const AccelerometerEvent& event);

private:
    std::function<void()> onShake_;
    std::shared_ptr<AccelerometerSource> source_;
    std::optional<core_module::StreamSubscription> subscription_;
    qint64 lastShakeTime_ = 0;
};

}  // namespace user_module
