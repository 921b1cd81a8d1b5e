#pragma once

#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace engine_test {

// Runs the event loop until `done` holds; false when it still fails after ten seconds (a fault).
inline bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

}  // namespace engine_test
