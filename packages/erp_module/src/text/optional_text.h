#pragma once

#include <QString>

#include <optional>
#include <string>

namespace erp_module {

// A server's optional text as a field or a label shows it: empty where it sent none.
inline QString optionalText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

}  // namespace erp_module
