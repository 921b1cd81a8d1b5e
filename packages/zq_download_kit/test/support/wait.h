#pragma once

#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QString>

#include <functional>

namespace zq_download_kit::testing {

// Runs the event loop until `done` holds or `ms` pass; false on time-out.
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

// A file's bytes made up so that a misplaced slice shows: every byte depends on its offset.
inline std::string patternBytes(size_t size) {
    std::string s(size, '\0');
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = static_cast<char>(x);
    }
    return s;
}

// A downloaded file's bytes, or "<missing>" when there is no such file.
inline std::string readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

}  // namespace zq_download_kit::testing
