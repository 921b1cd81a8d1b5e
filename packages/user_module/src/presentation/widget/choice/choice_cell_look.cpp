/*
 * Reduces the selected and disabled flags to one look and maps it to background, border and text
 * colours of the widget's scheme.
 */
#include "user_module/src/presentation/widget/choice/choice_cell_look.h"

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"

#include <QWidget>

namespace user_module {

ChoiceCellLook choiceCellLook(bool selected, bool disabled) {
    // Tested first, so a cell both selected and disabled comes out as disabled.
    if (disabled) return ChoiceCellLook::disabled;
    return selected ? ChoiceCellLook::selected : ChoiceCellLook::plain;
}

ChoiceCellColors choiceCellColors(ChoiceCellLook look, const QWidget& context) {
    const auto colors = core_module::colorsOf(context);
    // With no default label, compiler warnings can point to a look added without colours.
    switch (look) {
        case ChoiceCellLook::selected:
            return {colors->theme8, colors->theme, colors->theme};
        case ChoiceCellLook::disabled:
            return {Qt::white, colors->grey400, colors->disableText};
        case ChoiceCellLook::plain:
            break;
    }
    return {Qt::white, colors->grey100, colors->text1};
}

}  // namespace user_module
