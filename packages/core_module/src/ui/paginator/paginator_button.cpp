/*
 * Draws one square of the page bar, whose fill and border are derived in the constructor from
 * whether an action was given and whether the square is selected.
 */
#include "core_module/src/ui/paginator/paginator_button.h"

#include "core_module/src/ui/button/touch_target.h"

#include "core_module/src/design/r.h"

#include <QHBoxLayout>

namespace core_module {

namespace {
QColor paginatorButtonFill(bool enabled) {
    return enabled ? R::color().backgroundWhite : R::color().backgroundGray;
}

std::optional<BoxBorder> paginatorButtonBorder(bool enabled, bool selected) {
    if (!enabled) return std::nullopt;
    return BoxBorder{selected ? R::colorThemeExtension().colors->theme : R::color().dividerGray, 1};
}
}  // namespace

// The base reads params.onPressed for the fill and the border, so the action may be moved out only
// afterwards, in the body.
PaginatorButton::PaginatorButton(QWidget* child, Params params, QWidget* parent)
    : ButtonBox(paginatorButtonFill(static_cast<bool>(params.onPressed)),
                paginatorButtonBorder(static_cast<bool>(params.onPressed), params.selected),
                R::radius().radius4, QMargins(), params.size, params.size, params.throttle, parent),
      selected_(params.selected) {
    row()->setSpacing(0);
    growTapArea(QSize(params.size, params.size), kMinTouchTarget);
    if (child) row()->addWidget(child);
    setTapAction(std::move(params.onPressed));
}

}  // namespace core_module
