#pragma once

#include <QAccessible>

class QWidget;

namespace core_module {

// Whether `widget`, shown and not empty, lies wholly outside what its ancestors show: scrolled out
// of a list or past its window's edge.
bool isClippedAway(const QWidget& widget);

// A widget clipped away reads as not on the screen: invisible and off the screen, as Qt's own
// table cells read when scrolled away, so readers skip it and what it holds.
void markClippedAway(QAccessible::State& state, const QWidget& widget);

// Scrolls the table `widget` shows in a cell of to that cell, then the scroll areas it lies in, the
// innermost first, until it shows whole (or as much of it as fits); nothing moves when it shows
// whole already. A control a reader focuses or acts on
// comes into view, as one reached with Tab does.
void scrollIntoView(QWidget& widget);

}  // namespace core_module
