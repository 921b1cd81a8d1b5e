#pragma once

#include <QColor>

class QWidget;

namespace user_module {

// The three looks of an enterprise or company cell; a disabled entry never looks chosen.
enum class ChoiceCellLook { plain, selected, disabled };

ChoiceCellLook choiceCellLook(bool selected, bool disabled);

// Colours of a look under the widget's colour scheme.
struct ChoiceCellColors {
    QColor background;
    QColor border;
    QColor text;
};
ChoiceCellColors choiceCellColors(ChoiceCellLook look, const QWidget& context);

}  // namespace user_module
