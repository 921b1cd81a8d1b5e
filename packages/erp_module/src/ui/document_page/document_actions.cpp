#include "erp_module/src/ui/document_page/document_actions.h"

#include "core_base/generated/l10n/l10n.h"

namespace erp_module {

QString documentTextOf(DocumentText text) {
    const core_module::S s;
    return (s.*text)();
}

}  // namespace erp_module
