#pragma once

#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/render/receipt_pdf_block.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace pos_module {

// One page of the format holding the blocks in a column at its printable width. With a content
// scale other than 1 the column is laid out at printable width / scale and painted magnified from
// its top-left corner. An unbounded format is exactly as tall as the content and its margins.
QByteArray writeReceiptPdfPage(const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format,
                               double contentScale = 1.0);

// The page writeReceiptPdfPage writes, painted straight onto an opaque white image at the
// resolution: format.width * dpi / 72 pixels wide, the height rounded up to whole pixels.
QImage paintReceiptPage(const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format, double dpi,
                        double contentScale = 1.0);

// The blocks flowed over bounded pages: a block that does not fit starts the next page; a column
// (a table) is split between its children, so no row is cut.
std::vector<std::vector<PdfBlockPtr>> flowReceiptBlocks(const std::vector<PdfBlockPtr>& blocks, double width,
                                                        double pageHeight);
QByteArray writeReceiptPdfPages(const std::vector<PdfBlockPtr>& blocks, const ReceiptPageFormat& format);

// A4 with 12-point margins on every side.
ReceiptPageFormat receiptA4FlowFormat();

}  // namespace pos_module
