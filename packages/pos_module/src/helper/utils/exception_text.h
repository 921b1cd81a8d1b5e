#pragma once

#include <QString>

#include <exception>

namespace pos_module {

// What a caught failure says, for a log line or a toast; "Unknown error" for what is no std::exception.
QString exceptionText(const std::exception_ptr& error);

}  // namespace pos_module
