/*
 * Renders each page of a PDF into an image with QPdfDocument. The coroutine runs the synchronous
 * function as a job on Qt's global thread pool and hands its pages or its exception back through a
 * QPromise.
 */
#include "pos_module/src/receipt/pdf/receipt_pdf_raster.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QPdfDocument>
#include <QPromise>
#include <QThreadPool>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace pos_module {

std::vector<QImage> rasterizePdfPagesNow(const QByteArray& pdf, double dpi) {
    QByteArray bytes = pdf;
    // Declared before the document, so the device it reads from outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        throw std::runtime_error("The receipt PDF cannot be read");
    std::vector<QImage> pages;
    for (int i = 0; i < document.pageCount(); ++i) {
        // At 203 dpi a page 72 points wide becomes 203 pixels wide.
        const QSizeF points = document.pagePointSize(i);
        const QSize pixels(int(std::lround(points.width() * dpi / 72)),
                           int(std::lround(points.height() * dpi / 72)));
        pages.push_back(document.render(i, pixels));
    }
    return pages;
}

QCoro::Task<std::vector<QImage>> rasterizePdfPages(QByteArray pdf, double dpi) {
    auto promise = std::make_shared<QPromise<std::vector<QImage>>>();
    auto future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, pdf, dpi] {
        try {
            promise->addResult(rasterizePdfPagesNow(pdf, dpi));
        } catch (...) {
            // Kept in the future, so that the co_await below rethrows it to the caller.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}

}  // namespace pos_module
