/*
 * Starts a print or a share through a helper made from the given settings, handing no result back
 * to the caller, and shows a refusal's reason, read as UTF-8, in a toast.
 */
#include "erp_module/src/ui/document_page/document_print.h"

#include "core_module/src/ui/component/toast.h"

namespace erp_module {

void documentPrintOrShare(Json document, const PrintPdfHelperParams& pdf, const char* module, bool share) {
    const PrintPdfHelper helper(pdf);
    if (share) {
        auto sharing = helper.share(std::move(document), module);
        (void)sharing;
    } else {
        auto printing = helper.print(std::move(document), module);
        (void)printing;
    }
}

void documentPrintRefused(const char* why) {
    core_module::showToast(QString::fromUtf8(why));
}

}  // namespace erp_module
