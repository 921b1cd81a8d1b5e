#pragma once

#include "pos_module/src/receipt/render/receipt_pdf_block.h"
#include "pos_module/src/receipt/render/receipt_render_document.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <optional>

namespace pos_module {

// The options of one receipt PDF's renderer.
struct ReceiptPdfRendererParams {
    QString fontFamily;  // the receipt font (loadReceiptFont); empty: the default font
    std::optional<QByteArray> logoBytes;
    bool enhanceSmallText = false;  // the larger of the two size sets
    double dividerThickness = 0.5;  // 0.3 on a preview
    double textScale = 1;           // multiplies every font size
};

// Draws the nodes of one receipt document as PDF blocks: the printed receipt's sizes, weights,
// greys and insets live here. One renderer per document: the logo appears once, at the first logo
// node.
class ReceiptPdfNodeRenderer {
public:
    static inline const QColor kDark{0x12, 0x12, 0x12};
    static inline const QColor kText{0x47, 0x47, 0x47};
    static inline const QColor kMuted{0x4B, 0x55, 0x63};
    static inline const QColor kBlack{0x00, 0x00, 0x00};

    explicit ReceiptPdfNodeRenderer(ReceiptPdfRendererParams params);

    PdfBlockPtr render(const ReceiptRenderNode& node);

    // The size S of ordinary text: (6.5 enhanced / 6.0 normal) x textScale.
    double defaultSize() const;
    // Colour (default text), size (default S) and weight of a text.
    PdfTextStyle textStyle(std::optional<QColor> color = std::nullopt,
                           std::optional<double> size = std::nullopt, bool bold = false) const;
    // A row alone, its line shared by the flexes.
    PdfBlockPtr pdfTableRow(const std::vector<ReceiptTableCellNode>& cells, bool header) const;
    // The columns of a table: their flexes, what each needs (receiptPdfTableColumnWidths), which wrap.
    std::shared_ptr<const std::vector<ReceiptPdfTableColumn>> tableColumns(
        const ReceiptTableNode& node) const;
    bool logoDrawn() const { return logoDrawn_; }

    PdfBlockPtr keyValue(const ReceiptKeyValueNode& node) const;
    PdfBlockPtr paymentGroup(const ReceiptPaymentGroupNode& node) const;
    PdfBlockPtr divider(const ReceiptDividerNode& node) const;
    PdfBlockPtr table(const ReceiptTableNode& node) const;
    PdfBlockPtr text(const ReceiptTextNode& node) const;
    PdfBlockPtr qrCode(const ReceiptQrCodeNode& node) const;
    PdfBlockPtr companyLogo(const ReceiptCompanyLogoNode& node);

private:
    // (enhanced / normal) x textScale
    double sized(double enhanced, double normal) const;
    PdfBlockPtr textBlock(QString text, PdfTextStyle style, Qt::Alignment alignment) const;
    PdfBlockPtr tableCell(const ReceiptTableCellNode& cell, bool header) const;
    double tableCellLeast(const ReceiptTableCellNode& cell, bool header) const;
    PdfBlockPtr tableRow(const std::vector<ReceiptTableCellNode>& cells, bool header,
                         const std::shared_ptr<const std::vector<ReceiptPdfTableColumn>>& columns) const;

    ReceiptPdfRendererParams params_;
    bool logoDrawn_ = false;
};

}  // namespace pos_module
