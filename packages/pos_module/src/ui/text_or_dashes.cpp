#include "pos_module/src/ui/text_or_dashes.h"

namespace pos_module {

QString textOrDashes(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text) : QStringLiteral("--");
}

}  // namespace pos_module
