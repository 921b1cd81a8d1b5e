#include "pos_module/src/ui/text_editing_controller.h"

namespace pos_module {

void TextEditingController::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT changed();
}

}  // namespace pos_module
