#include "core_module/src/design/text_color.h"

#include <QLabel>
#include <QPalette>

namespace core_module {

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

QLabel* coloredLabel(const QString& text, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setTextColor(*label, color);
    return label;
}

}  // namespace core_module
