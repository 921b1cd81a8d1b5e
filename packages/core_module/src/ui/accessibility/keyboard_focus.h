#pragma once

#include <vector>

class QWidget;

namespace core_module {

// The keyboard's way through the program, once for the whole program (installAccessibleControls
// calls it):
// - Tab and Shift+Tab go through what takes the focus in reading order (rows from the top, in a
//   row from the start edge of the language, each container whole before the next), within the
//   topmost open dialog or sheet when there is one, else the window; creation order (the cells a
//   list reuses) does not count.
// - The control the keyboard reached wears a ring, a text box too; a mouse press takes it away.
// - Enter presses a focused Qt button as Space does; a painted control declared a button or check
//   box is a stop of its own (its tap area is not) and takes Enter and Space as its press.
// - A multi-line text box passes Tab on as every other control does: no box keeps the keyboard.
// - Down in a search field goes into the list after it (makeRowsKeyboardReachable), or into the
//   list of cards after it (a widget with kCardListProperty, whose rows Up and Down go through) or
//   the grid of cards (kCardGridProperty, whose cells the arrows go through).
// - An opened dialog hands the focus to its first control, a text box first; a closed one gives it
//   back to its opener or what is left around it (DialogRoute).
void installKeyboardFocus();

// Set true on a list of cards (PavuInfiniteListView): its rows' first stop is Down's way in.
inline constexpr char kCardListProperty[] = "keyboardCardList";

// Set true on a grid of cards, several a row (goods tiles, menu tiles): like a list of cards it is
// one stop of the round, the controls of the cell with the focus (else the first cell); Left and
// Right go to the cell before or after in reading order, Up and Down to the nearest cell of the row
// above or below; the cell's own control acts on Enter and Space. A cell is a child of what holds
// all the grid's controls.
inline constexpr char kCardGridProperty[] = "keyboardCardGrid";

// What Tab visits under `scope`, in the order it visits them.
std::vector<QWidget*> keyboardFocusOrder(QWidget& scope);

// Whether the keys typed into `w` are its text (a text box, a number box).
bool takesTypedText(const QWidget* w);

// Set on the page a router or a tab bar shows now (RouterView), so the keyboard finds a window's
// page beside its navigation.
inline constexpr const char* kCurrentPageProperty = "pavuRouterCurrentPage";

// Set true on the part of a page where its work starts (a settlement's payment lines and methods,
// beside a header of figures): a page shown gives the focus to the first control there.
inline constexpr char kKeyboardStartProperty[] = "keyboardStart";

// Set true on a keyboard-wedge scanner: a page that holds one on show starts on a control that
// types no text, as a scan's keys typed into a box would search for the code too.
inline constexpr char kScansTypedKeysProperty[] = "scansTypedKeys";

// Set on a part of a page that Tab visits right after `anchor`'s last control rather than in its
// place (the amount of a payment line after its method, chosen in another column); cleared by null.
void setTabFollows(QWidget& part, QWidget* anchor);

// The first control Tab visits under `within` (a window: its open dialog, else the page it shows
// now, else the window), an editable text box first when `typedTextFirst`, else the first that
// takes no typed text; a way back only when there is nothing else; null when none. Where a part
// under `within` is marked its start (kKeyboardStartProperty), the first control of the marked
// parts.
QWidget* firstKeyboardControl(QWidget& within, bool typedTextFirst);

// Gives a page just shown its first control (firstKeyboardControl, a text box first unless the
// page holds a scanner on show: kScansTypedKeysProperty), and again
// each time the page shows more until the person acts (its content loaded after its way back, its
// cells drawn again), as long as the focus is where it was put or was dropped with a redrawn control.
// A control of the page that has the focus already, its way back aside, keeps it.
void focusPageFirstControl(QWidget& page);

// The topmost open dialog or sheet of `window`, else the window.
QWidget& keyboardFocusScope(QWidget& window);

}  // namespace core_module
