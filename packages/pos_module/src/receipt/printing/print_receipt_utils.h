#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "pos_module/src/receipt/printing/printing_platform.h"
#include "pos_module/src/receipt/render/official_receipt_policy.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace data_module {
struct OrdersVo;
struct ReceiptEntity;
}  // namespace data_module

namespace pos_module {

inline const QString kPrintTypeKey = QStringLiteral("print_type");
inline const QString kReceiptPrintingMethodKey = QStringLiteral("receipt_printing_method");
inline const QString kDesktopPrinterUrlKey = QStringLiteral("desktop_printer_url");
inline const QString kDesktopPrinterNameKey = QStringLiteral("desktop_printer_name");

inline constexpr int kPrintTypeAutomatic = 0;
inline constexpr int kPrintTypeThermal = 1;
inline constexpr int kPrintTypeA4 = 2;
inline constexpr int kReceiptPrintingRaster = 0;
inline constexpr int kReceiptPrintingEscPos = 1;

// The raster tuning of one paper, as rgbaToEscPosRaster takes it.
struct RasterTuning {
    double contrast = 1.0;
    double gamma = 1.0;
    double darkening = 0.0;
    double threshold = 0.5;
};

class PrintReceiptUtils {
public:
    // Makes the dialog that asks for a printer; it closes with the chosen Printer, or with nothing.
    using PrinterChooser = std::function<QWidget*()>;

    // Closes the loading overlay and asks for a printer in the chooser's dialog; the chosen one, or
    // none when the dialog closed without one or could not be shown.
    static QCoro::Task<std::optional<Printer>> selectPrinter(PrinterChooser chooser);

    // The A4 PDF to the printer through the printing platform, as the job "Document".
    static QCoro::Task<bool> printPdfOnPrinter(QByteArray pdf, Printer printer);

    // RGBA pixels (rows top to bottom, 4 bytes a pixel) as an ESC/POS raster document: set-up,
    // GS v 0 bands of at most 128 rows, feed and partial cut. An image of another width is first
    // resized to targetWidth by area averaging.
    static QByteArray rgbaToEscPosRaster(const QByteArray& rgba, int targetWidth, int height, int width,
                                         RasterTuning tuning);
    // The same document of an image, read as it stands when it is targetWidth wide.
    static QByteArray imageToEscPosRaster(const QImage& image, int targetWidth, RasterTuning tuning);
};

// The stored "receipt_printing_method"; 1 (ESC/POS text) when absent.
QCoro::Task<int> receiptPrintingMethod();

// The receipt's raster page as ESC/POS raster bytes for the template's paper; empty when the page
// is empty. Fails only as the document builder does.
QCoro::Task<data_module::PricingResult<QByteArray>> buildReceiptRaster(
    data_module::OrdersVo order, EtimsPrintData printData,
    std::optional<data_module::ReceiptEntity> receiptTemplate);

// The saved printer among the installed ones (by url, then by name), else the only installed
// printer, else none.
QCoro::Task<std::optional<Printer>> loadSavedDesktopPrinter();

}  // namespace pos_module
