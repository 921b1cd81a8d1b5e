#pragma once

#include "erp_module/src/pdf/layout/pdf_block.h"

#include <QByteArray>

#include <vector>

namespace erp_module {

// A4 portrait in points.
inline constexpr double kPdfA4Width = 595.2755905511812;
inline constexpr double kPdfA4Height = 841.8897637795276;

// The page every document is written on: A4 portrait, the same margin on all four sides.
struct PdfPageFrame {
    double margin = 16;

    double bodyWidth() const { return kPdfA4Width - 2 * margin; }
    double contentHeight() const { return kPdfA4Height - 2 * margin; }
};

// The body blocks placed top to bottom on pages of this body height: a block that does not fit
// what is left of a page divides there when it can, else starts the next page. A block taller than
// a whole page that cannot divide has that page to itself.
std::vector<std::vector<PdfBlockPtr>> flowPdfBlocks(const std::vector<PdfBlockPtr>& blocks, double width,
                                                    double bodyHeight);

// The PDF of the body over as many pages as it needs, the footer (may be null) at the foot of
// every page; the body area of each page is shortened by the footer's height.
QByteArray writePdfPages(const std::vector<PdfBlockPtr>& body, const PdfBlockPtr& footer,
                         const PdfPageFrame& frame = {});

}  // namespace erp_module
