/*
 * Renders a receipt to PDF, rasterizes it and adds the page images to the widget, starting from
 * the constructor without waiting for the result. The work can outlive the widget, so it holds a
 * guarded pointer and touches members only after checking it. Success and failure both end by
 * setting done_ and emitting renderFinished, which is what rendered() waits for.
 */
#include "pos_module/src/screen/payment_result/view/receipt_pdf_preview.h"

#include "core_base/src/di/di.h"
#include "core_module/src/base/signal_or_destroyed.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_raster.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QVBoxLayout>

#include <exception>

namespace pos_module {

ReceiptPdfPreview::ReceiptPdfPreview(ReceiptOutputParams receipt, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    setFixedWidth(kMaxPageWidth);
    render(this, std::move(receipt));
}

QCoro::Task<void> ReceiptPdfPreview::rendered() {
    // The signal is not repeated, so a caller arriving after the end must return here instead of
    // waiting for it.
    if (done_) co_return;
    // a preview closed before its pages are shown (or before this wait hears them) ends it too
    co_await core_module::signalOrDestroyed(this, &ReceiptPdfPreview::renderFinished);
}

// Static with parameters by value: the coroutine keeps its own receipt across the awaits and does
// not depend on a live `this`.
QCoro::Task<void> ReceiptPdfPreview::render(QPointer<ReceiptPdfPreview> self, ReceiptOutputParams receipt) {
    std::vector<QImage> pages;
    try {
        auto pdf = co_await PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::preview, receipt.order,
                                                            receipt.etimsInfo, receipt.receiptTemplate);
        if (pdf.isRight())
            pages = co_await rasterizePdfPages(pdf.right(), kDpi);
        else if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
            logger->error(
                QStringLiteral("receipt preview failed: %1").arg(QString::fromUtf8(pdf.left().what())));
    } catch (const std::exception& error) {
        if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
            logger->error(QStringLiteral("receipt preview failed: %1").arg(QString::fromUtf8(error.what())));
    }
    // The widget may have been deleted during either await; nothing below may run then.
    if (!self) co_return;
    // Pages are only shrunk, never enlarged: one 840 wide becomes 420 at half its height, one 400
    // wide stays.
    for (auto& page : pages)
        if (page.width() > kMaxPageWidth) page = page.scaledToWidth(kMaxPageWidth, Qt::SmoothTransformation);
    self->pageCount_ = int(pages.size());
    if (!pages.empty()) self->layout_->addWidget(PosReceiptPdfHelper::buildStaticPreviewPages(self, pages));
    // Set before the signal, so a listener woken by it already sees isDone() as true. A failed
    // render gets here too, with a page count of 0.
    self->done_ = true;
    Q_EMIT self->renderFinished();
}

}  // namespace pos_module
