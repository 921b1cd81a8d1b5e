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

// A new holder with `content` at its own height at the top (`topAligned`) or at its own width at
// the start (`startAligned`), inside `margins`, and the rest empty: for a table as tall as its
// rows or a tag as wide as its text, which must not grow with the space a layout gives them.
QWidget* topAligned(QWidget* content, QMargins margins = {});
QWidget* startAligned(QWidget* content, QMargins margins = {});

}  // namespace core_module
