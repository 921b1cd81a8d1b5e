#include "pos_module/src/ui/styled_label.h"

#include "core_module/src/design/text_color.h"

#include <QLabel>

namespace pos_module {

QLabel* styledLabel(const QString& text, const LabelLook& look) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    if (look.pixelSize > 0) font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    label->setFont(font);
    if (look.color) core_module::setTextColor(*label, *look.color);
    return label;
}

}  // namespace pos_module
