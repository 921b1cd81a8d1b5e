#pragma once

namespace pos_module {

// The end of a desk tab that shows a paged list beside the chosen entry's pane over one cubit: the
// pane, then the list (before the paginator it points to, which the page owns), then the cubit.
// The page has released its hub subscriptions first, so no event reaches it half gone.
template <class List, class Pane, class Cubit>
void closeListAndPane(List*& list, Pane*& pane, Cubit& cubit) {
    delete pane;
    pane = nullptr;
    delete list;
    list = nullptr;
    cubit.close();
}

}  // namespace pos_module
