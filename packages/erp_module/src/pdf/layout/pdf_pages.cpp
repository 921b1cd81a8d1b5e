#include "erp_module/src/pdf/layout/pdf_pages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <memory>

namespace erp_module {

namespace {

// Painter units per point: fine enough that text positions keep their fractions.
constexpr double kPdfPagesDpi = 1152;

struct PdfPagesFlow {
    double width = 0;
    double bodyHeight = 0;
    // Given each page as it is full, and the last one at finish(); unset, the flow keeps them.
    std::function<void(const std::vector<PdfBlockPtr>&)> pageDone;
    std::vector<std::vector<PdfBlockPtr>> pages{1};
    double used = 0;

    void newPage() {
        if (pageDone) {
            pageDone(pages.back());
            pages.back().clear();
        } else {
            pages.emplace_back();
        }
        used = 0;
    }
    void finish() {
        if (pageDone) pageDone(pages.back());
    }
    void add(PdfBlockPtr block, double h) {
        pages.back().push_back(std::move(block));
        used += h;
    }
    void place(const PdfBlockPtr& block) {
        for (PdfBlockPtr next = block; next;) {
            // A block that divides is measured only as far as this page reaches (it does not
            // divide when it fits whole): the rest of a long table is laid out when its page comes.
            if (auto divided = next->split(width, bodyHeight - used)) {
                add(divided->head, divided->head->height(width));
                newPage();
                next = divided->tail;
                continue;
            }
            const double h = next->height(width);
            if (used + h <= bodyHeight) {
                add(next, h);
                return;
            }
            if (used > 0) {
                newPage();
                continue;
            }
            add(next, h);  // taller than a page and indivisible: it has the page to itself
            return;
        }
    }
};

void paintPdfPagesColumn(QPainter& painter, const std::vector<PdfBlockPtr>& blocks, const QRectF& box) {
    double y = box.y();
    for (const auto& b : blocks) {
        const double h = b->height(box.width());
        b->paint(painter, QRectF(box.x(), y, box.width(), h));
        y += h;
    }
}

}  // namespace

std::vector<std::vector<PdfBlockPtr>> flowPdfBlocks(const std::vector<PdfBlockPtr>& blocks, double width,
                                                    double bodyHeight) {
    PdfPagesFlow flow{.width = width, .bodyHeight = bodyHeight};
    for (const auto& block : blocks) flow.place(block);
    return flow.pages;
}

QByteArray writePdfPages(const std::vector<PdfBlockPtr>& body, const PdfBlockPtr& footer,
                         const PdfPageFrame& frame) {
    const double width = frame.bodyWidth();
    const double footerHeight = footer ? footer->height(width) : 0;
    const double bodyHeight = frame.contentHeight() - footerHeight;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(int(kPdfPagesDpi));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        painter.scale(kPdfPagesDpi / 72, kPdfPagesDpi / 72);
        // each page is painted once it is full: the texts let go of their laid-out lines as they
        // are drawn, so a long document holds one page's at a time
        bool first = true;
        PdfPagesFlow flow{
            .width = width, .bodyHeight = bodyHeight, .pageDone = [&](const std::vector<PdfBlockPtr>& page) {
                if (!first) writer.newPage();
                first = false;
                paintPdfPagesColumn(painter, page, QRectF(frame.margin, frame.margin, width, bodyHeight));
                if (footer)
                    footer->paint(painter,
                                  QRectF(frame.margin, frame.margin + bodyHeight, width, footerHeight));
            }};
        for (const auto& block : body) flow.place(block);
        flow.finish();
        painter.end();
    }
    return buffer.data();
}

}  // namespace erp_module
