#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace devserver {

// The server's "now", as "yyyy-MM-dd HH:mm:ss" in local time: a time set by a test (through
// POST /__dev/clock) when there is one, else the wall clock when the server follows it, else none
// (the seed's fixed answers stand, as in-process tests expect them).
class DevClock {
public:
    void followWallClock(bool follow);
    // A time of the form above, or none to go back to the wall clock (when followed). False for a
    // text of another form, which changes nothing.
    bool set(std::optional<std::string> time);
    std::optional<std::string> now() const;
    // The time new documents are dated and numbered by: the time set, else the wall clock (a
    // document always has a day, followed or not).
    std::string nowOrWallClock() const;

private:
    mutable std::mutex mutex_;
    bool wall_ = false;
    std::optional<std::string> fixed_;
};

}  // namespace devserver
