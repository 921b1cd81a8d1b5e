/*
 * Prints a PDF on Windows by loading it from memory, opening the named printer with A4 portrait
 * margins and drawing one rendered image for each page. An unreadable or empty PDF, a painter that
 * does not start or a refused new page ends the job with false.
 */
#if defined(_WIN32)

#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/printing/printing_platform.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>

namespace pos_module {

// The PDF's pages rendered by QtPdf onto an A4 printer, each scaled into the printable area.
QCoro::Task<bool> printPdfPagesOnPrinter(Printer printer, QByteArray pdf, QString jobName) {
    // The document reads from this buffer while pages are rendered, so the buffer is declared
    // first and is destroyed after it.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) co_return false;

    const ReceiptPageFormat a4 = a4PrintFormat();
    QPrinter device(QPrinterInfo::printerInfo(printer.name), QPrinter::HighResolution);
    device.setDocName(jobName);
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(a4.marginLeft, a4.marginTop, a4.marginRight, a4.marginBottom),
                                     QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&device)) co_return false;
    const QRect area = device.pageLayout().paintRectPixels(device.resolution());
    for (int i = 0; i < document.pageCount(); ++i) {
        // Starting the painter already opens the first page, so a new one is asked for only from
        // the second on.
        if (i > 0 && !device.newPage()) co_return false;
        const QSizeF points = document.pagePointSize(i);
        // The page is fitted to the area whatever its own size, so small pages grow as well. At
        // 600 dpi a page of 595 x 842 points is 4958 x 7017 pixels; in an area of 4000 x 6000 the
        // width limits it and it becomes 4000 x 5661.
        const QSize pixels =
            (points * device.resolution() / 72.0).toSize().scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QPoint(0, 0), document.render(i, pixels));
    }
    co_return painter.end();
}

}  // namespace pos_module

#endif
