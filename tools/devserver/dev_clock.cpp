/*
 * Tells the server's time as text, from a fixed time or the system clock; the mutex guards both
 * settings, as requests read them while a test may change them.
 */
#include "tools/devserver/dev_clock.h"

#include <cctype>
#include <ctime>

namespace devserver {

namespace {

// The length is compared first, so text[i] stays in range. Callers may rely on the positions: the
// server time answer overwrites index 10, the space.
bool isClockText(const std::string& text) {
    static const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

std::string wallClockText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void DevClock::followWallClock(bool follow) {
    std::lock_guard lock(mutex_);
    wall_ = follow;
}

bool DevClock::set(std::optional<std::string> time) {
    if (time && !isClockText(*time)) return false;
    std::lock_guard lock(mutex_);
    fixed_ = std::move(time);
    return true;
}

std::optional<std::string> DevClock::now() const {
    std::lock_guard lock(mutex_);
    // A fixed time wins even while the wall clock is followed; set() with none uncovers it again.
    if (fixed_) return fixed_;
    if (wall_) return wallClockText();
    return std::nullopt;
}

std::string DevClock::nowOrWallClock() const {
    std::lock_guard lock(mutex_);
    return fixed_ ? *fixed_ : wallClockText();
}

}  // namespace devserver
