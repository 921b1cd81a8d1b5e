#include "pos_module/src/ui/styled_label.h"

#include <QLabel>

namespace pos_module {

QLabel* styledLabel(const QString& text, const LabelLook& look) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    if (look.pixelSize > 0) font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    label->setFont(font);
    if (look.color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *look.color);
        label->setPalette(palette);
    }
    return label;
}

}  // namespace pos_module
