#include "pos_module/src/receipt/pdf/receipt_pdf_pages.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace pos_module {

namespace {

// Painter units per point: fine enough that text positions keep their fractions.
constexpr double kPdfWriterDpi = 1152;

// QPdfWriter writes page sizes in whole points ("/MediaBox [0 0 177.000000 300.000000]"), which
// would cost a thermal raster its last dot. Put the exact width back in the same number of bytes,
// so the cross-reference offsets stay true. The height stays whole: the content is placed from it.
void restoreExactPageWidth(QByteArray& pdf, double width) {
    static const QByteArray kMediaBox("/MediaBox [0 0 ");
    for (auto at = pdf.indexOf(kMediaBox); at >= 0; at = pdf.indexOf(kMediaBox, at + 1)) {
        const auto start = at + kMediaBox.size();
        const auto end = pdf.indexOf(' ', start);
        if (end < 0) return;
        const auto length = end - start;
        QByteArray exact = QByteArray::number(width, 'f', 6);
        if (exact.size() > length)
            exact = QByteArray::number(width, 'f', std::max<int>(0, 6 - int(exact.size() - length)));
        if (exact.size() > length) continue;
        pdf.replace(start, length, exact.leftJustified(length, ' '));
    }
}

struct PdfPageWriter {
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;

    PdfPageWriter() {
        buffer.open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setResolution(int(kPdfWriterDpi));
        writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    void setPageSize(double width, double height) {
        writer->setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point, {}, QPageSize::ExactMatch));
    }
    QPainter& begin() {
        painter = std::make_unique<QPainter>(writer.get());
        return *painter;
    }
    QByteArray finish() {
        painter->end();
        painter.reset();
        writer.reset();
        return buffer.data();
    }
};

void placeBlock(const PdfBlockPtr& block, double width, double pageHeight,
                std::vector<std::vector<PdfBlockPtr>>& pages, double& used) {
    const double h = block->height(width);
    if (used + h <= pageHeight) {
        pages.back().push_back(block);
        used += h;
        return;
    }
    if (const auto* column = dynamic_cast<const PdfColumn*>(block.get());
        column && column->children.size() > 1) {
        for (const auto& child : column->children) placeBlock(child, width, pageHeight, pages, used);
        return;
    }
    if (used > 0) {
        pages.emplace_back();
        used = 0;
    }
    // Taller than a page and not divisible: it has the page to itself and is cut at its foot.
    pages.back().push_back(block);
    used += h;
}

// The one page of writeReceiptPdfPage: its column laid out once, for the PDF and the image alike.
struct ReceiptSinglePage {
    double layoutWidth = 0;
    double layoutHeight = 0;
    double pageHeight = 0;

    ReceiptSinglePage(const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format,
                      double contentScale)
        : layoutWidth(format.printableWidth() / contentScale),
          layoutHeight(receiptBlocksHeight(blocks, layoutWidth)),
          pageHeight(
              format.height.value_or(layoutHeight * contentScale + format.marginTop + format.marginBottom)) {}

    // painter: one unit is one point of the page
    void paint(QPainter& painter, const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format,
               double contentScale) const {
        painter.translate(format.marginLeft, format.marginTop);
        if (contentScale != 1.0) painter.scale(contentScale, contentScale);
        paintReceiptBlocks(painter, blocks, QRectF(0, 0, layoutWidth, layoutHeight));
    }
};

}  // namespace

QByteArray writeReceiptPdfPage(const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format,
                               double contentScale) {
    const ReceiptSinglePage page(blocks, format, contentScale);
    PdfPageWriter out;
    out.setPageSize(format.width, page.pageHeight);
    auto& painter = out.begin();
    painter.scale(kPdfWriterDpi / 72, kPdfWriterDpi / 72);
    page.paint(painter, blocks, format, contentScale);
    auto pdf = out.finish();
    restoreExactPageWidth(pdf, format.width);
    return pdf;
}

QImage paintReceiptPage(const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format, double dpi,
                        double contentScale) {
    const ReceiptSinglePage page(blocks, format, contentScale);
    const double pixelsPerPoint = dpi / 72;
    const int width = int(std::lround(format.width * pixelsPerPoint));
    const int height = int(std::ceil(page.pageHeight * pixelsPerPoint - 1e-6));
    if (width <= 0 || height <= 0) return {};
    // opaque: every pixel is 0xffRRGGBB, as the raster conversion reads ARGB32
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // smooth edges, as a PDF viewer draws the same page
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    page.paint(painter, blocks, format, contentScale);
    painter.end();
    return image;
}

std::vector<std::vector<PdfBlockPtr>> flowReceiptBlocks(const std::vector<PdfBlockPtr>& blocks, double width,
                                                        double pageHeight) {
    std::vector<std::vector<PdfBlockPtr>> pages(1);
    double used = 0;
    for (const auto& block : blocks) placeBlock(block, width, pageHeight, pages, used);
    return pages;
}

QByteArray writeReceiptPdfPages(const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format) {
    const double pageHeight = format.height.value_or(kA4Height);
    const double width = format.printableWidth();
    const double printableHeight = pageHeight - format.marginTop - format.marginBottom;
    const auto pages = flowReceiptBlocks(blocks, width, printableHeight);

    PdfPageWriter out;
    out.setPageSize(format.width, pageHeight);
    auto& painter = out.begin();
    painter.scale(kPdfWriterDpi / 72, kPdfWriterDpi / 72);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) out.writer->newPage();
        paintReceiptBlocks(painter, pages[i],
                           QRectF(format.marginLeft, format.marginTop, width, printableHeight));
    }
    auto pdf = out.finish();
    restoreExactPageWidth(pdf, format.width);
    return pdf;
}

ReceiptPageFormat receiptA4FlowFormat() {
    constexpr double kA4FlowMargin = 12;
    return {.width = downloadPdfPageWidth,
            .height = kA4Height,
            .marginTop = kA4FlowMargin,
            .marginBottom = kA4FlowMargin,
            .marginLeft = kA4FlowMargin,
            .marginRight = kA4FlowMargin};
}

}  // namespace pos_module
