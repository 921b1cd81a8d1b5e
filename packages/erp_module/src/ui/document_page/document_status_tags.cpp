/*
 * Supplies the tag colours as opaque ARGB values and lays two status tags in one row, parted by a
 * thin vertical line.
 */
#include "erp_module/src/ui/document_page/document_status_tags.h"
#include "core_module/src/ui/common/box_layouts.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QWidget>

namespace erp_module {

QColor documentTagGreen() {
    return QColor::fromRgba(0xFF008F1Au);
}

QColor documentTagOrange() {
    return QColor::fromRgba(0xFFF59A23u);
}

QColor documentTagRed() {
    return QColor::fromRgba(0xFFE35957u);
}

QColor documentTagGrey() {
    return QColor::fromRgba(0xFF667085u);
}

void layOutDocumentStatusTags(QWidget* row, QWidget* first, QWidget* second, int dividerHeight) {
    auto* line = core_module::rowLayout(row, {}, 8);
    line->addWidget(first);
    auto* divider = new QWidget;
    divider->setFixedSize(1, dividerHeight);
    // A plain child widget does not paint its palette's Window colour unless it fills its
    // background, so without this the one-pixel line would not show.
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFFEBEEF5u));
    divider->setPalette(palette);
    line->addWidget(divider);
    line->addWidget(second);
    line->addStretch(1);
}

}  // namespace erp_module
