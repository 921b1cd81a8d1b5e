#pragma once

#include <QString>

namespace pos_module {

// The company's date pattern with the time of day: " HH:mm:ss" joins a pattern that shows no hour
// yet. Some companies' patterns already carry the time, and a time printed twice wraps a receipt line.
QString withTimeOfDay(const QString& datePattern);

}  // namespace pos_module
