#pragma once

// The blocks of one document PDF, built from the document map, its template and the resources
// loaded before layout. Built where the texts and the currency format live (the caller's thread);
// the blocks are then laid out and written anywhere.

#include "core_base/src/base/either.h"
#include "erp_module/src/pdf/layout/pdf_block.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <vector>

namespace erp_module {

struct PrintTemplateEntity;

using zq_json_kit::Json;

// What the generator loads before layout.
struct PrintPdfAssets {
    QString fontFamily;  // empty: the default font
    QImage logo;         // null: no logo
    QImage qrCode;       // null: no QR code
    QDateTime printTime;
};

struct PrintPdfLayout {
    std::vector<PdfBlockPtr> body;
    PdfBlockPtr footer;  // null: no footer
};

inline constexpr const char* kPrintPdfNoFormError = "The document to print has no form";

// The body and footer; a document without a "form" map is an error.
core_module::Either<QString, PrintPdfLayout> buildPrintPdfLayout(const Json& document,
                                                                 const PrintTemplateEntity& printTemplate,
                                                                 const PrintPdfAssets& assets);

// The QR text of an eTIMS map: "etimsUrl" trimmed, else "offlineUrl" trimmed; "" for neither.
QString printEtimsQrText(const Json& etimsInfo);

}  // namespace erp_module
