#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/render/official_receipt_policy.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace data_module {
struct OrdersVo;
struct ReceiptEntity;
}  // namespace data_module

namespace pos_module {

// The PDFs of a receipt on its template's paper: the preview (on 58 mm paper whatever the template
// says), the page a thermal printer's raster is made from (paperWidthDots wide at paperRasterDpi),
// the shared one, and the download (A4-wide with the roll layout magnified).
enum class ReceiptPdfKind { preview, raster, share, download };

struct ReceiptPdfOptions {
    double contentScale = 1.0;
    bool enhanceSmallText = false;
    bool isPreview = false;
    double textScale = 1.0;
};

// The receipt of an order as PDF: preview, raster page, share, download and A4, and the share and
// save flows that carry it to the user. Build operations fail only as the document builder does.
class PosReceiptPdfHelper {
public:
    using Template = std::optional<data_module::ReceiptEntity>;
    using PdfResult = data_module::PricingResult<QByteArray>;
    // Asks where to save: the suggested file name in, the chosen path or none (cancelled) out.
    using SaveFileChooser = std::function<std::optional<QString>(const QString& suggestedName)>;

    static constexpr int kShareAsPdfAbove = 25;  // goods lines
    static constexpr double kShareRasterDpi = 288;

    static QCoro::Task<PdfResult> buildPdf(data_module::OrdersVo order, EtimsPrintData printData,
                                           Template receiptTemplate, ReceiptPageFormat format,
                                           ReceiptPdfOptions options = {});
    // The receipt laid out on the template's paper as the kind wants it.
    static QCoro::Task<PdfResult> buildPdfOf(ReceiptPdfKind kind, data_module::OrdersVo order,
                                             EtimsPrintData printData, Template receiptTemplate);
    // The raster PDF's page painted straight onto an image at paperRasterDpi, from the same
    // layout: the printer's raster without a PDF in between.
    static QCoro::Task<data_module::PricingResult<QImage>> buildRasterImage(data_module::OrdersVo order,
                                                                            EtimsPrintData printData,
                                                                            Template receiptTemplate);
    // As many A4 pages as the receipt needs.
    static QCoro::Task<PdfResult> buildA4Pdf(data_module::OrdersVo order, EtimsPrintData printData,
                                             Template receiptTemplate);

    // One PNG per page at 288 dpi in the share folder, flattened on white. Throws on failure.
    static QCoro::Task<QStringList> rasterizeToPngFiles(QByteArray pdf, std::optional<QString> name);

    // Shares the receipt through ShareService::instance(); failures end as a toast and a log line.
    static QCoro::Task<void> shareReceipt(data_module::OrdersVo order, EtimsPrintData printData,
                                          std::optional<QString> baseName, Template receiptTemplate);
    // Saves the download PDF where the chooser says; the written path, or none.
    static QCoro::Task<std::optional<QString>> downloadPdf(data_module::OrdersVo order,
                                                           EtimsPrintData printData,
                                                           std::optional<QString> name,
                                                           std::optional<QString> secondName,
                                                           Template receiptTemplate);
    // The suggested PDF name of downloadPdf: for a return the second name first, then the name,
    // then the order's number; blanks skipped, "receipt.pdf" when none is left.
    static QString receiptFileName(const data_module::OrdersVo& order, const std::optional<QString>& name,
                                   const std::optional<QString>& secondName);

    // The PDF under pdfFileName of the name, unique in the receipt share folder (see writeSharePdf).
    // Throws std::runtime_error on failure.
    static QString writeTempPdf(const QByteArray& pdf, const std::optional<QString>& name);

    // A modal QFileDialog over the main window with a PDF filter; tests put their own.
    static void setSaveFileChooser(SaveFileChooser chooser);
    static std::optional<QString> chooseSaveFile(const QString& suggestedName);

    static QWidget* buildStaticPreviewPages(QWidget* parent, const std::vector<QImage>& pages);
};

// The template's company logo bytes for the ESC/POS path, by the rule of loadReceiptLogoBytes.
QCoro::Task<std::optional<QByteArray>> loadReceiptLogo(
    std::optional<data_module::ReceiptEntity> receiptTemplate);

// Opens the files in the WhatsApp desktop application (macOS); false when that fails.
QCoro::Task<bool> openInWhatsApp(QStringList files);

}  // namespace pos_module
