#include "core_module/src/helper/text_or_dashes.h"

namespace core_module {

QString textOrDashes(const std::optional<std::string>& text) {
    return text ? textOrDashes(*text) : QStringLiteral("--");
}

QString textOrDashes(const std::string& text) {
    return text.empty() ? QStringLiteral("--") : QString::fromStdString(text);
}

}  // namespace core_module
