#pragma once

#include <QString>

#include <optional>

namespace core_module::app_log {

// Lines go to the AppLogger registered in this thread's DI; before one is registered (start-up,
// tests) they go to Qt's debug output instead, so nothing is lost.
void debug(const QString& line);
// Whether a debug line would be kept: loops build their debug lines only then.
bool debugKept();
void info(const QString& line, const std::optional<QString>& source = std::nullopt);
void warn(const QString& line);
void error(const QString& line);

}  // namespace core_module::app_log
