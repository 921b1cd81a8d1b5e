#pragma once

#include <QString>

class QWidget;

namespace pos_module {

// A button's content: its 16 px icon in the first text colour before its text, `sideMargin` in from
// either side.
QWidget* iconTextContent(const QString& icon, const QString& text, int sideMargin = 8);

}  // namespace pos_module
