#pragma once

#include <QByteArray>

namespace zq_logger_kit {

enum class SpdlogLevel { trace, debug, info, warn, error };

// The functions of the native logger library. The library is opened at the first use of the
// table, each function looked up by name at its first call. When the library or a function is
// missing the call does nothing: logging must never stop the application.
class SpdloggerBindings {
public:
    static SpdloggerBindings& instance();

    bool isLoaded();
    int initDailyFile(const QByteArray& basePath, int a, int b, int c, int d);
    void setLevel(int level);
    void setPattern(const QByteArray& pattern);
    void log(SpdlogLevel level, const QByteArray& message);
    void flush();

private:
    SpdloggerBindings() = default;
    void* symbol(const char* name);

    void* library_ = nullptr;
    bool opened_ = false;
};

// Handle of the opened native logger; holds nothing the application reads.
class Spdlogger {
public:
    void log(SpdlogLevel level, const QByteArray& message) {
        SpdloggerBindings::instance().log(level, message);
    }
    void flush() { SpdloggerBindings::instance().flush(); }
};

}  // namespace zq_logger_kit
