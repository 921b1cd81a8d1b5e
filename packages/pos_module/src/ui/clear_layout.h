#pragma once

class QLayout;

namespace pos_module {

// Empties the layout, each widget hidden and out of the tree at once (deleted later): a tap may
// still be running inside it.
void clearLayoutNow(QLayout* layout);

}  // namespace pos_module
