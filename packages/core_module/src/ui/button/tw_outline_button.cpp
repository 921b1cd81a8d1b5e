/*
 * Hands its parameters to ButtonBox with a border that is present whatever the caller passes, then
 * adds the content, which may be null, and sets the tap action last.
 */
#include "core_module/src/ui/button/tw_outline_button.h"

#include "core_module/src/design/r.h"

#include <QHBoxLayout>

namespace core_module {

TWOutlineButton::TWOutlineButton(QWidget* child, Params params, QWidget* parent)
    : ButtonBox(params.color.value_or(R::color().transparent),
                BoxBorder{params.borderColor.value_or(R::color().moduleGray), 1},
                params.borderRadius.value_or(R::radius().radius8), params.padding, params.width,
                params.height, params.throttle, parent) {
    if (child) row()->addWidget(child);
    setTapAction(std::move(params.onTap));
}

}  // namespace core_module
