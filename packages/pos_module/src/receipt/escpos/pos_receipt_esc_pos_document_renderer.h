#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/render/official_receipt_policy.h"
#include "pos_module/src/receipt/render/receipt_render_document.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <optional>

class QImage;

namespace data_module {
struct OrdersVo;
struct ReceiptEntity;
}  // namespace data_module

namespace pos_module {

// The measures of the "Command Printing" receipt for one paper text.
struct EscPosPaperLayout {
    int charsPerLine = 48;
    int widthDots = 576;

    bool operator==(const EscPosPaperLayout&) const = default;
};

// "58mm" and "50mm" by exact text; anything else prints as 80 mm.
EscPosPaperLayout escPosPaperLayout(const PaperWidth& paper);

// A receipt document as the ESC/POS bytes of a thermal printer: text in fixed columns of the
// normal font, divider and logo as raster images, QR codes by the printer's own command. A line
// the printer's code pages can't hold prints as a raster image of it in `fontFamily` (empty: the
// default font).
class PosReceiptEscPosDocumentRenderer {
public:
    static QCoro::Task<QByteArray> render(ReceiptRenderDocument document, PaperWidth paper,
                                          QString fontFamily = {});
    // The same work on the calling thread.
    static QByteArray renderNow(const ReceiptRenderDocument& document, const PaperWidth& paper,
                                const QString& fontFamily = {});

    // The logo as it prints: at most half the print width, a multiple of 8 dots wide, black and
    // white; a mostly dark logo prints inverted. A null image when the bytes are no image.
    static QImage logoRaster(const QByteArray& logoBytes, int widthDots);
};

// Builds the order's receipt document, loads the template's logo and renders it for the
// template's paper. Fails only as the document builder does.
QCoro::Task<data_module::PricingResult<QByteArray>> buildReceiptEscPos(
    data_module::OrdersVo order, EtimsPrintData printData,
    std::optional<data_module::ReceiptEntity> receiptTemplate);

}  // namespace pos_module
