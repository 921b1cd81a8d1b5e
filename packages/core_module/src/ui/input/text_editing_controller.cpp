#include "core_module/src/ui/input/text_editing_controller.h"

namespace core_module {

void TextEditingController::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT changed();
}

}  // namespace core_module
