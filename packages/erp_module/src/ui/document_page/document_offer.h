#pragma once

#include <vector>

namespace erp_module {

// What a detail page offers for the document it shows, as the page's offer function answers it
// from the document's state and the user's rights; the page makes the controls from it.
template <class Action>
struct DocumentOffer {
    bool edit = false;         // the app bar's edit icon
    bool menuShown = false;    // the app bar's more icon
    std::vector<Action> menu;  // the more menu, top to bottom
    bool barShown = false;     // the bottom bar, also without a button; unset where the bar always stays
    std::vector<Action> bar;   // the bottom bar's buttons, left to right
    bool operator==(const DocumentOffer&) const = default;
};

}  // namespace erp_module
