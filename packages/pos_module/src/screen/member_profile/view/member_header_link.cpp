/*
 * Lays out a 16 px icon and a text in a row and wraps it in a tap area, with the same text serving
 * as the visible label and as the area's name.
 */
#include "pos_module/src/screen/member_profile/view/member_header_link.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>

#include <utility>

namespace pos_module {

using core_module::R;

QWidget* memberHeaderLink(const QString& icon, const QString& text, std::function<void()> onTap) {
    auto* body = new QWidget;
    auto* line = core_module::rowLayout(body, {4, 0, 4, 0}, 4);
    line->addWidget(new CellIcon(icon, {16, 16}, R::color().theme));
    line->addWidget(new core_module::TextView(text, R::style().bodyMedium.withColor(R::color().theme)));
    auto* link = core_module::namedTapArea(body, text, std::move(onTap));
    // The minimum is set on the tap area, not on the row inside it, so the small icon and text
    // still get a full-height target.
    link->setMinimumHeight(core_module::kMinTouchTarget);
    return link;
}

}  // namespace pos_module
