#pragma once

#include <QString>

#include <optional>
#include <string>

namespace pos_module {

// A text as shown in a detail or a list: "--" for an absent or empty one.
QString textOrDashes(const std::optional<std::string>& text);

}  // namespace pos_module
