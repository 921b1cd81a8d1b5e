#pragma once

class QAccessibleInterface;
class QWidget;

namespace core_module {

// The accessible of a widget that paints its texts (painted_texts.h): its children are those
// texts. None for another widget.
QAccessibleInterface* accessiblePaintedTextsOf(QWidget* widget);

}  // namespace core_module
