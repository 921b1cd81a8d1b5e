/*
 * Watches a stream of accelerometer readings and calls back when one is strong enough and long
 * enough after the last that counted. AccountDevices::current picks the devices, filling gaps in
 * what DI has registered with inert desktop ones. The detector must cancel its subscription on
 * destruction, since the listener holds a bare this.
 */
#include "user_module/src/helper/shake_detector_example.h"

#include "core_base/src/di/di.h"

#include <QDateTime>

#include <cmath>

namespace user_module {

namespace {

// A desktop: no accelerometer, so no reading ever arrives.
class DesktopAccelerometer : public AccelerometerSource {
public:
    core_module::Stream<AccelerometerEvent> events() override { return controller_.stream(); }

private:
    core_module::StreamController<AccelerometerEvent> controller_ =
        core_module::StreamController<AccelerometerEvent>::broadcast();
};

}  // namespace

qint64 AccelerometerSource::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

AccountDevices AccountDevices::current() {
    AccountDevices devices;
    // Works on a copy, so defaults filled in below are not written back to DI.
    if (const auto registered = core_module::DI::tryGet<AccountDevices>()) devices = *registered;
    if (!devices.accelerometer) devices.accelerometer = std::make_shared<DesktopAccelerometer>();
    if (!devices.vibrator) devices.vibrator = std::make_shared<Vibrator>();
    if (!devices.timers) devices.timers = &zq_extensions_kit::qtDebounceTimer;
    return devices;
}

ShakeDetectorExample::ShakeDetectorExample(std::function<void()> onShake,
                                           std::shared_ptr<AccelerometerSource> source)
    : onShake_(std::move(onShake)), source_(std::move(source)) {
    subscription_ =
        source_->events().listen([this](const AccelerometerEvent& event) { onAccelerometerEvent(event); });
}

ShakeDetectorExample::~ShakeDetectorExample() {
    stopListening();
}

void ShakeDetectorExample::stopListening() {
    if (!subscription_) return;
    subscription_->cancel();
    subscription_.reset();
}

void ShakeDetectorExample::onAccelerometerEvent(const AccelerometerEvent& event) {
    if (!subscription_) return;  // a reading already on its way when listening stopped
    const double magnitude = std::sqrt(event.x * event.x + event.y * event.y + event.z * event.z);
    // The threshold itself does not count: (20, 15, 0) has magnitude 25 and is ignored, while (20,
    // 15, 5) has about 25.5 and passes.
    if (magnitude <= kShakeThreshold) return;
    const qint64 now = source_->nowMs();
    // Readings ignored here do not move lastShakeTime_, so continued shaking fires again once
    // 10000 ms have passed.
    if (now - lastShakeTime_ < kShakeSpacingMs) return;
    lastShakeTime_ = now;
    if (onShake_) onShake_();
}

}  // namespace user_module
