/*
 * Turns receipt images into ESC/POS raster bytes and finds out how and where to print them.
 * buildReceiptRaster has the receipt drawn as an image and passes it with the paper's tuning to
 * imageToEscPosRaster, which scales it to the target width, reduces it to black and white and puts
 * the bands between set-up and end commands. Raw RGBA bytes join the same path once wrapped as an
 * image. A printer is either chosen in a dialog or resolved from saved settings; exceptions there
 * are logged and give no printer.
 */
#include "pos_module/src/receipt/printing/print_receipt_utils.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/helper/utils/exception_text.h"
#include "pos_module/src/receipt/image/area_average_resize.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/printing/printing_feedback.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace pos_module {

namespace {

// The most rows one raster command carries: an image of 300 rows goes out in bands of 128, 128 and
// 44.
constexpr int kRasterBandRows = 128;

// Whether a pixel prints black, decided once per call as a luminance bound: t is monotonic in the
// luminance, so only pixels at the bound itself need the full formula.
class RasterInk {
public:
    explicit RasterInk(RasterTuning tuning) : t_(tuning) {
        // Contrast is a divisor below, and both values must be positive for t to rise with the
        // luminance, which the single bound relies on.
        if (t_.contrast <= 0) t_.contrast = 1.0;
        if (t_.gamma <= 0) t_.gamma = 1.0;
        t_.darkening = std::clamp(t_.darkening, 0.0, 1.0);
        t_.threshold = std::clamp(t_.threshold, 0.0, 1.0);
        // Solves t <= threshold for the luminance, before the gamma is undone. With contrast 1,
        // gamma 1, darkening 0.1 and threshold 0.5 the bound is 0.6, so darkening widens the range
        // that prints black. A negative result means that not even pure black reaches the
        // threshold, and the bound of -1 then inks nothing.
        const double bound = (t_.threshold - 0.5 + t_.darkening) / t_.contrast + 0.5;
        // t never exceeds 1: a threshold of 1 inks every pixel that is not transparent.
        if (t_.threshold >= 1)
            lumaBound_ = 2.0;
        else
            lumaBound_ = bound < 0 ? -1.0 : std::pow(bound, 1.0 / t_.gamma);
    }

    bool isBlack(uchar r, uchar g, uchar b, uchar alpha) const {
        if (alpha == 0) return false;
        const double a = alpha / 255.0;
        // Luminance from 0 to 1 after blending the pixel over white paper: black at alpha 128
        // gives about 0.498, not 0.
        const double y = 0.299 * (r / 255.0 * a + (1 - a)) + 0.587 * (g / 255.0 * a + (1 - a)) +
                         0.114 * (b / 255.0 * a + (1 - a));
        // Rounding in the two pow calls could tip a pixel lying on the bound either way, so only
        // those take the exact comparison.
        if (std::abs(y - lumaBound_) > 1e-9) return y < lumaBound_;
        const double t =
            std::clamp((std::pow(y, t_.gamma) - 0.5) * t_.contrast + 0.5 - t_.darkening, 0.0, 1.0);
        return t <= t_.threshold;
    }

private:
    RasterTuning t_;
    double lumaBound_ = 0;
};

// Resets the printer, sets the left margin to zero and the print width in dots, low byte first:
// 576 is sent as 0x40 0x02. Ten bytes in all.
void appendRasterSetUp(QByteArray& out, int width) {
    out.append("\x1B\x40", 2);
    // The explicit length keeps the two zero bytes, at which a plain C string would end.
    out.append("\x1D\x4C\x00\x00", 4);
    out.append("\x1D\x57", 2);
    out.append(char(width & 0xFF));
    out.append(char((width >> 8) & 0xFF));
}

// Where each channel sits in a pixel's 4 bytes.
struct RasterChannels {
    int r, g, b, a;
};

// The formats packRasterRow can read directly: 4 bytes a pixel, in a channel order
// rasterChannelsOf knows.
bool isRasterReadable(const QImage& image) {
    const auto format = image.format();
    return format == QImage::Format_RGBA8888 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_RGB32;
}

// Feeds the paper past the print and cuts it; six bytes.
void appendRasterEnd(QByteArray& out) {
    out.append("\x1B\x64\x06", 3);
    out.append("\x1D\x56\x01", 3);
}

RasterChannels rasterChannelsOf(const QImage& image) {
    if (image.format() == QImage::Format_RGBA8888) return {0, 1, 2, 3};
    // Format_ARGB32 and Format_RGB32 are a native 32-bit word 0xAARRGGBB (0xffRRGGBB)
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? RasterChannels{2, 1, 0, 3} : RasterChannels{1, 2, 3, 0};
}

// One row packed into its bytes, 8 pixels a byte, the first the highest bit; a pixel's ink is
// looked up again only when it differs from the one before, and 8 pixels like the one before make
// their byte at once.
char* packRasterRow(char* at, const uchar* line, int width, RasterChannels ch, const RasterInk& ink) {
    const auto* pixels = reinterpret_cast<const quint32*>(line);
    quint32 lastPixel = 0;
    bool lastBlack = false;
    // Keeps the first pixel from matching the initial lastPixel of 0, for which no ink has been
    // decided.
    bool known = false;
    for (int x0 = 0; x0 < width; x0 += 8) {
        const int end = std::min(width, x0 + 8);
        // A last group of fewer than 8 pixels takes the slow path, so its padding bits stay white.
        if (known && end - x0 == 8) {
            bool same = true;
            for (int x = x0; x < end && same; ++x) same = pixels[x] == lastPixel;
            if (same) {
                *at++ = char(lastBlack ? 0xFF : 0x00);
                continue;
            }
        }
        uchar packed = 0;
        for (int x = x0; x < end; ++x) {
            if (!known || pixels[x] != lastPixel) {
                const uchar* p = line + size_t(x) * 4;
                lastBlack = ink.isBlack(p[ch.r], p[ch.g], p[ch.b], p[ch.a]);
                lastPixel = pixels[x];
                known = true;
            }
            // The leftmost pixel goes to the highest bit. In a row 10 pixels wide, pixels 8 and 9
            // fill the top two bits of the second byte.
            if (lastBlack) packed |= uchar(0x80 >> (x - x0));
        }
        *at++ = char(packed);
    }
    return at;
}

// The bands in one pass over the rows, written into the output sized once.
void appendRasterBands(QByteArray& out, const QImage& image, const RasterInk& ink) {
    const RasterChannels ch = rasterChannelsOf(image);
    const int width = image.width();
    const int bytesPerRow = (width + 7) / 8;
    const qint64 bands = (image.height() + kRasterBandRows - 1) / kRasterBandRows;
    const qsizetype start = out.size();
    // An 8-byte header for each band plus the packed rows: 576 by 300 pixels need 3 * 8 + 72 * 300
    // = 21624 bytes. packRasterRow writes without bounds checks, so this size must match what the
    // loop produces.
    out.resize(start + qsizetype(bands * 8 + qint64(bytesPerRow) * image.height()));
    // Taken after the resize, which may move the buffer.
    char* at = out.data() + start;
    for (int top = 0; top < image.height(); top += kRasterBandRows) {
        const int rows = std::min(kRasterBandRows, image.height() - top);
        // The width in bytes and the height in rows follow the four command bytes, low byte first.
        const char header[] = {'\x1D',
                               '\x76',
                               '\x30',
                               '\x00',
                               char(bytesPerRow & 0xFF),
                               char((bytesPerRow >> 8) & 0xFF),
                               char(rows & 0xFF),
                               char((rows >> 8) & 0xFF)};
        std::memcpy(at, header, sizeof header);
        at += sizeof header;
        for (int y = top; y < top + rows; ++y) at = packRasterRow(at, image.constScanLine(y), width, ch, ink);
    }
}

}  // namespace

QByteArray PrintReceiptUtils::rgbaToEscPosRaster(const QByteArray& rgba, int targetWidth, int height,
                                                 int width, RasterTuning tuning) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Rows the bytes do not hold are not read.
    if (width > 0) height = std::min<qint64>(height, rgba.size() / (qint64(width) * 4));
    QImage image;
    if (width > 0 && height > 0)
        image = QImage(reinterpret_cast<const uchar*>(rgba.constData()), width, height, width * 4,
                       QImage::Format_RGBA8888);
    // Without pixels the result still holds the set-up and end commands, but no band.
    if (image.isNull()) {
        QByteArray out;
        appendRasterSetUp(out, width);
        appendRasterEnd(out);
        return out;
    }
    // The image only borrows the caller's bytes, which is enough because the conversion ends
    // before this returns.
    return imageToEscPosRaster(image, targetWidth, tuning);
}

QByteArray PrintReceiptUtils::imageToEscPosRaster(const QImage& source, int targetWidth,
                                                  RasterTuning tuning) {
    const RasterInk ink(tuning);
    QImage image = source;
    if (!isRasterReadable(image)) image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.width() != targetWidth && !image.isNull() && targetWidth > 0) {
        // Keeps the aspect ratio: 384 by 500 pixels become 576 by 750. A very flat image keeps at
        // least one row.
        const int scaledHeight =
            std::max(1, int(std::lround(double(image.height()) * targetWidth / image.width())));
        image = areaAverageResize(image, QSize(targetWidth, scaledHeight));
    }
    const int outWidth = image.width();
    const qint64 bands = (image.height() + kRasterBandRows - 1) / kRasterBandRows;
    QByteArray out;
    // Set-up, band headers, packed rows and end commands, so that the later appends need no new
    // allocation.
    out.reserve(qsizetype(10 + bands * 8 + qint64((outWidth + 7) / 8) * image.height() + 6));
    appendRasterSetUp(out, outWidth);
    if (!image.isNull()) appendRasterBands(out, image, ink);
    appendRasterEnd(out);
    return out;
}

QCoro::Task<bool> PrintReceiptUtils::printPdfOnPrinter(QByteArray pdf, Printer printer) {
    const QString jobName = QStringLiteral("Document");
    co_return co_await PrintingPlatform::directPrintPdf(std::move(printer), std::move(pdf), jobName);
}

// Gives no printer when the dialog is dismissed, returns something other than a Printer or throws,
// so a caller cannot tell these cases apart.
QCoro::Task<std::optional<Printer>> PrintReceiptUtils::selectPrinter(PrinterChooser chooser) {
    try {
        core_module::ToastUtils::dismissLoading();
        auto navigator = core_module::DI::get<core_module::AppNavigator>();
        const auto result = co_await navigator->showDialog(std::move(chooser));
        if (!result || !result->canConvert<Printer>()) co_return std::nullopt;
        co_return result->value<Printer>();
    } catch (...) {
        detail::printingLogError(QStringLiteral("弹出打印机选择失败: ") +
                                 exceptionText(std::current_exception()) + "\n");
    }
    co_return std::nullopt;
}

// Falls back to ESC/POS both without a storage service and without a stored choice.
QCoro::Task<int> receiptPrintingMethod() {
    auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return kReceiptPrintingEscPos;
    const auto stored = co_await storage->get<qint64>(kReceiptPrintingMethodKey);
    co_return stored ? int(*stored) : kReceiptPrintingEscPos;
}

QCoro::Task<data_module::PricingResult<QByteArray>> buildReceiptRaster(
    data_module::OrdersVo order, EtimsPrintData printData,
    std::optional<data_module::ReceiptEntity> receiptTemplate) {
    // Read before the template is moved into buildRasterImage below.
    const PaperWidth paper = templatePaper(receiptTemplate);
    auto page = co_await PosReceiptPdfHelper::buildRasterImage(std::move(order), std::move(printData),
                                                               std::move(receiptTemplate));
    if (page.isLeft()) co_return core_module::Left{page.left()};
    // A null image is a success with empty bytes; converting it would yield a job that only feeds
    // and cuts paper.
    if (page.right().isNull()) co_return core_module::Right{QByteArray()};
    const RasterTuning tuning{.contrast = rasterContrast(paper),
                              .gamma = rasterGamma(paper),
                              .darkening = rasterDarkening(paper),
                              .threshold = rasterThreshold(paper)};
    co_return core_module::Right{
        PrintReceiptUtils::imageToEscPosRaster(page.right(), paperWidthDots(paper), tuning)};
}

// The saved URL is tried first, then the saved name, where the first match in the list wins.
// Failing both, a printer is taken unasked only if it is the sole one listed.
QCoro::Task<std::optional<Printer>> loadSavedDesktopPrinter() {
    try {
        auto storage = core_module::DI::get<zq_storage_kit::KVStorageService>();
        const auto url = co_await storage->get<QString>(kDesktopPrinterUrlKey);
        const auto name = co_await storage->get<QString>(kDesktopPrinterNameKey);
        const QList<Printer> printers = PrintingPlatform::listPrinters();
        // A saved printer that is gone falls through to the next rule.
        if (url && !url->isEmpty())
            for (const auto& printer : printers)
                if (printer.url == *url) co_return printer;
        if (name && !name->isEmpty())
            for (const auto& printer : printers)
                if (printer.name == *name) co_return printer;
        if (printers.size() == 1) co_return printers.front();
    } catch (...) {
        detail::printingLogError(QStringLiteral("解析已选打印机失败: ") +
                                 exceptionText(std::current_exception()) + "\n");
    }
    co_return std::nullopt;
}

}  // namespace pos_module
