/*
 * Clears focus within a single window; a focused widget in another window is left alone, as is a
 * null context.
 */
#include "erp_module/src/ui/sales_page_helpers.h"

#include <QApplication>
#include <QWidget>

namespace erp_module {

void hideKeyboard(QWidget* context) {
    if (!context) return;
    QWidget* scope = context->window();
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == scope || !scope->isAncestorOf(focused)) return;
    focused->clearFocus();
}

}  // namespace erp_module
