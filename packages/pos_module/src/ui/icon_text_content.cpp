/*
 * Lays an icon and its text in one row inside a new widget and returns it without a parent, so the
 * caller has to hand it to a layout or button that takes ownership.
 */
#include "pos_module/src/ui/icon_text_content.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>

namespace pos_module {

QWidget* iconTextContent(const QString& icon, const QString& text, int sideMargin) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {sideMargin, 0, sideMargin, 0}, 4);
    row->addWidget(new CellIcon(icon, {16, 16}, core_module::R::color().text1));
    row->addWidget(new core_module::TextView(text, core_module::R::style().bodyMedium));
    return content;
}

}  // namespace pos_module
