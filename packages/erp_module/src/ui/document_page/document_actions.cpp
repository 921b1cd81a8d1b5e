/*
 * Calls the given getter on a newly made ErpTexts, keeping no text between calls.
 */
#include "erp_module/src/ui/document_page/document_actions.h"

#include "erp_module/generated/l10n/erp_texts.h"

namespace erp_module {

QString documentTextOf(DocumentText text) {
    const erp_module::ErpTexts s;
    return (s.*text)();
}

}  // namespace erp_module
