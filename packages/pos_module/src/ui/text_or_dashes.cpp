#include "pos_module/src/ui/text_or_dashes.h"

namespace pos_module {

QString textOrDashes(const std::optional<std::string>& text) {
    return text ? textOrDashes(*text) : QStringLiteral("--");
}

QString textOrDashes(const std::string& text) {
    return text.empty() ? QStringLiteral("--") : QString::fromStdString(text);
}

}  // namespace pos_module
