#pragma once

#include <QMargins>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace core_module {

// A column or row laid out on `owner` (nullptr: one to nest in another layout) with its margins
// and the spacing between its items set at once, as almost every box of a page needs both.
QVBoxLayout* columnLayout(QWidget* owner, QMargins margins, int spacing);
QHBoxLayout* rowLayout(QWidget* owner, QMargins margins, int spacing);

}  // namespace core_module
