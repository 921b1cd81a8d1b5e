/*
 * Starts a confirm dialog with its cancel button hidden and drops the returned handle without
 * awaiting it, so the caller gets no answer and goes on at once.
 */
#include "erp_module/src/sales_document/document_warning.h"

#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "erp_module/generated/l10n/erp_texts.h"

namespace erp_module {

void showDocumentWarning(const QString& message, QWidget* window) {
    const erp_module::ErpTexts s;
    const core_module::PavuConfirmDialog warning{
        .title = s.warning(),
        .content = message,
        .confirmText = s.okay(),
        .hideCancel = true,
    };
    auto shown = warning.show(window);
    (void)shown;
}

}  // namespace erp_module
