#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace core_module {

// Shows a short passing message near the top of the window: 2 seconds, white 14-point text on
// black at 54 %, one toast at a time (a new one replaces the one still showing). An absent or
// empty message shows nothing. Needs no widget at hand, so blocs call it directly.
void showToast(const std::optional<QString>& message);

namespace detail {
// The toast now showing, or null. For the shell's overlay and tests.
QWidget* currentToast();
}  // namespace detail

}  // namespace core_module
