#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPageLayout>
#include <QString>

namespace erp_module {

enum class PdfPrintOutcome { printed, cancelled };

// One rendered PDF offered to the printer: whatever page format the dialog ends on, these pages
// are what prints.
struct PdfPrintJob {
    QString jobName;
    QPageLayout pageLayout;
    QByteArray pdf;
};

// A print job for the ERP documents: "Document", A4 portrait with 2 cm margins.
PdfPrintJob documentPrintJob(QByteArray pdf);

// Hands a PDF to a printer and reports how the person ended the print dialog.
class PdfPrintService {
public:
    virtual ~PdfPrintService() = default;
    virtual QCoro::Task<PdfPrintOutcome> print(PdfPrintJob job) = 0;
};

// The system print dialog (QPrintDialog); accepted, the pages rendered by QtPdf are printed off
// the UI thread.
class DesktopPdfPrintService : public PdfPrintService {
public:
    QCoro::Task<PdfPrintOutcome> print(PdfPrintJob job) override;
};

}  // namespace erp_module
