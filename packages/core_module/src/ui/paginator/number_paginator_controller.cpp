/*
 * Stores the page as given, then emits changed(), so a listener that reads currentPage() already
 * gets the new page.
 */
#include "core_module/src/ui/paginator/number_paginator_controller.h"

namespace core_module {

void NumberPaginatorController::navigateToPage(int page) {
    currentPage_ = page;
    notifyListeners();
}

void NumberPaginatorController::next() {
    navigateToPage(currentPage_ + 1);
}

void NumberPaginatorController::prev() {
    navigateToPage(currentPage_ - 1);
}

}  // namespace core_module
