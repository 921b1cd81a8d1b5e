#pragma once

#include <chrono>
#include <memory>
#include <vector>

namespace core_module {

// The device's vibration motor, as far as the scan page uses it.
class VibrationPlugin {
public:
    virtual ~VibrationPlugin() = default;
    virtual bool canVibrate() = 0;
    virtual void vibrate(std::chrono::milliseconds duration) = 0;

    // The plug-in of DI, else the desktop one.
    static std::shared_ptr<VibrationPlugin> current();
};

// A desktop has no vibration motor.
class DesktopVibrationPlugin : public VibrationPlugin {
public:
    bool canVibrate() override { return false; }
    void vibrate(std::chrono::milliseconds) override {}
};

// A motor that keeps every vibration asked of it, for tests.
class RecordingVibrationPlugin : public VibrationPlugin {
public:
    bool canVibrate() override { return true; }
    void vibrate(std::chrono::milliseconds duration) override { vibrations.push_back(duration); }

    std::vector<std::chrono::milliseconds> vibrations;
};

}  // namespace core_module
