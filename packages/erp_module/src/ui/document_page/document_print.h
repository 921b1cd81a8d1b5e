#pragma once

// A document's print and share from its detail page.

#include "core_base/src/base/either.h"
#include "erp_module/src/pdf/print_pdf_helper.h"

namespace erp_module {

// Prints, or shares, `document` under the print module's template; each reports its own failure.
void documentPrintOrShare(Json document, const PrintPdfHelperParams& pdf, const char* module, bool share);
// A document that could not be made: why, as a toast.
void documentPrintRefused(const char* why);

template <class Error>
void documentPrintOrShare(core_module::Either<Error, Json> document, const PrintPdfHelperParams& pdf,
                          const char* module, bool share) {
    if (document.isLeft()) {
        documentPrintRefused(document.left().what());
        return;
    }
    documentPrintOrShare(std::move(document).right(), pdf, module, share);
}

}  // namespace erp_module
