/*
 * Prints a finished PDF through the system dialog. The print coroutine sets up a QPrinter, opens
 * the dialog without blocking, and once it is accepted hands printer and bytes to
 * pdfPrintServicePrint on a worker thread, which turns each page into an image and draws it. The
 * printer is shared between the coroutine and the worker, so it lives until both are done with it.
 */
#include "erp_module/src/pdf/pdf_print_service.h"

#include "core_module/src/base/signal_or_destroyed.h"
#include "core_module/src/ui/common/dialog_route.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace erp_module {

namespace {

// Each page rendered at the printer's resolution and fitted into its printable area.
bool pdfPrintServicePrint(std::shared_ptr<QPrinter> printer, QByteArray pdf) {
    // Declared in this order so that the document goes first on return, then the buffer it reads
    // from, then the bytes.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) return false;
    QPainter painter;
    if (!painter.begin(printer.get())) return false;
    // Read after the dialog has closed, so paper and margins chosen there count.
    const QRect area = printer->pageLayout().paintRectPixels(printer->resolution());
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0) printer->newPage();
        const QSizeF points = document.pagePointSize(page);
        // The smaller ratio wins, so the whole page fits: with 2 cm margins at 300 dpi the area is
        // about 2007 by 3035 pixels, giving min(3.37, 3.60) for A4 and an image of about 2007 by
        // 2838.
        const double scale = std::min(area.width() / points.width(), area.height() / points.height());
        const QSize pixels = (points * scale).toSize();
        const QImage image = document.render(page, pixels);
        painter.drawImage(QPoint(0, 0), image);
    }
    return painter.end();
}

}  // namespace

PdfPrintJob documentPrintJob(QByteArray pdf) {
    return {.jobName = QStringLiteral("Document"),
            .pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter),
            .pdf = std::move(pdf)};
}

QCoro::Task<PdfPrintOutcome> DesktopPdfPrintService::print(PdfPrintJob job) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // pages go out as images: 300 dpi is sharp on paper, where the driver's 1200 dpi would make
    // each A4 page an image of about 500 MB
    printer->setResolution(300);
    printer->setDocName(job.jobName);
    printer->setPageLayout(job.pageLayout);
    auto* dialog = new QPrintDialog(printer.get(), core_module::DialogRoute::hostWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(job.jobName);
    dialog->open();
    auto ending = core_module::signalOrDestroyed(dialog, &QDialog::finished);
    const auto ended = co_await std::move(ending);
    // An empty result means the dialog was destroyed before it finished, which counts as
    // cancelled.
    if (!ended || std::get<0>(*ended) != QDialog::Accepted) co_return PdfPrintOutcome::cancelled;
    auto printing = QtConcurrent::run(&pdfPrintServicePrint, printer, job.pdf);
    const bool printed = co_await printing;
    co_return printed ? PdfPrintOutcome::printed : PdfPrintOutcome::cancelled;
}

}  // namespace erp_module
