// The raster receipt: rgbaToEscPosRaster of a 576 x 3000 page and of a 400-wide page resized to
// 576, and buildReceiptRaster of a 30-line and a 200-line receipt on 80 mm paper (layout, painting
// onto the page image, conversion). Goals on one core: under 20 ms for a conversion, under 1 s for the whole
// raster receipt. Beside the 30-line receipt, its anchor: the same texts drawn with bare QPainter on an image
// of the paper's width and packed into the same raster bands.

#include "core_base/generated/l10n/l10n.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"

#include <QApplication>
#include <QCoroTask>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace pos_module;

// A receipt-like page: text-sized dark strokes on white, some grey, a transparent margin.
QByteArray rasterBenchPage(int width, int height) {
    QImage page(width, height, QImage::Format_RGBA8888);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Strokes of 16 rows start every 28 rows, and the condition keeps them clear of the bottom
    // edge. On 3,000 rows the last one starts at 2978, which makes 107 text rows.
    for (int y = 10; y + 20 < height; y += 28) {
        painter.fillRect(QRect(12, y, width / 3, 16), Qt::black);
        painter.fillRect(QRect(width / 2, y + 2, width / 4, 12), QColor(90, 90, 90));
        painter.fillRect(QRect(width - 80, y, 60, 16), QColor(30, 30, 30));
    }
    // The default mode blends, and blending a transparent colour changes nothing. Source mode
    // replaces the white pixels, so the top 8 rows really get alpha 0; the first stroke starts
    // below them, at row 10.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, width, 8), Qt::transparent);
    // Painting has to be finished before the pixels are read out below.
    painter.end();
    QByteArray rgba;
    // Copies row by row into a buffer without gaps, four bytes a pixel: 576 x 3000 gives 6,912,000
    // bytes. The conversion gets the width separately and needs the rows to follow each other
    // directly.
    for (int y = 0; y < height; ++y)
        rgba.append(reinterpret_cast<const char*>(page.constScanLine(y)), qsizetype(width) * 4);
    return rgba;
}

// The values are given by position, so their order must follow the fields of RasterTuning. The
// conversion benchmarks call this inside their loops, which makes the four look-ups part of the
// measured time.
RasterTuning rasterBench80mm() {
    const PaperWidth paper = QStringLiteral("80mm");
    return {rasterContrast(paper), rasterGamma(paper), rasterDarkening(paper), rasterThreshold(paper)};
}

void BM_RgbaToEscPosRaster576x3000(benchmark::State& state) {
    const QByteArray rgba = rasterBenchPage(576, 3000);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PrintReceiptUtils::rgbaToEscPosRaster(rgba, 576, 3000, 576, rasterBench80mm()));
}
BENCHMARK(BM_RgbaToEscPosRaster576x3000)->Unit(benchmark::kMillisecond);

void BM_RgbaToEscPosRaster400ResizedTo576(benchmark::State& state) {
    // The height is chosen so that the enlarged page matches the other benchmark: 2083 x 576 / 400
    // is just under 3,000 rows. In the call below, 576 is the wanted width and 400 the width of
    // the buffer.
    const QByteArray rgba = rasterBenchPage(400, 2083);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PrintReceiptUtils::rgbaToEscPosRaster(rgba, 576, 2083, 400, rasterBench80mm()));
}
BENCHMARK(BM_RgbaToEscPosRaster400ResizedTo576)->Unit(benchmark::kMillisecond);

data_module::ReceiptValue rasterBenchOn(std::string label, int64_t width = 1) {
    data_module::ReceiptValue v;
    v.value = std::move(label);
    v.enabled = true;
    v.width = width;
    return v;
}

data_module::ReceiptEntity rasterBenchTemplate() {
    data_module::ReceiptEntity t;
    // Here the value is the paper itself and not a label to print; it is the same text that
    // rasterBench80mm uses.
    t.paperSize = rasterBenchOn("80mm");
    t.company.emplace();
    t.company->companyName = rasterBenchOn("Pavu Traders");
    t.document.emplace();
    t.document->documentTitle = rasterBenchOn("Sales Receipt");
    t.document->documentNumber = rasterBenchOn("No.");
    t.table.emplace();
    t.table->goodsName = rasterBenchOn("Item", 3);
    t.table->quantity = rasterBenchOn("Qty");
    t.table->price = rasterBenchOn("Price", 2);
    t.table->total = rasterBenchOn("Total", 2);
    t.total.emplace();
    t.total->total = rasterBenchOn("Total");
    t.total->payment = rasterBenchOn("Payments");
    return t;
}

// The total and the payment are fixed texts that do not follow the number of lines, so the 30-line
// and the 200-line receipt both show 30099.90.
data_module::OrdersVo rasterBenchOrder(int lines) {
    data_module::OrdersVo order;
    order.form =
        data_module::OrdersFormVo{.number = "SO-1", .total = "30099.90", .discount = "0", .status = "1"};
    order.posInfoList.emplace();
    for (int i = 0; i < lines; ++i) {
        data_module::PosInfoVo line;
        line.goodsName = "Goods line " + std::to_string(i);
        line.priceIncludingTax = "150.50";
        line.nums = core_module::QuantityElement::from(1);
        order.posInfoList->push_back(std::move(line));
    }
    order.settlementList =
        std::vector<data_module::SettlementVo>{{.paymentTypeDesc = "Cash", .amount = "30099.90"}};
    return order;
}

// Takes its arguments by value, so the coroutine owns them across the suspension and can move them
// on. A failed build comes back as an empty array, which is how a caller can tell it from a
// raster.
QCoro::Task<QByteArray> rasterBenchBuild(data_module::OrdersVo order,
                                         std::optional<data_module::ReceiptEntity> receiptTemplate) {
    auto raster = co_await buildReceiptRaster(std::move(order), std::nullopt, std::move(receiptTemplate));
    if (raster.isLeft()) co_return QByteArray();
    co_return raster.right();
}

void BM_BuildReceiptRaster200Lines(benchmark::State& state) {
    QCoro::waitFor(core_module::S::load(core_module::intl::Locale("en")));
    const auto order = rasterBenchOrder(200);
    const std::optional<data_module::ReceiptEntity> receiptTemplate = rasterBenchTemplate();
    for (auto _ : state) {
        // Order and template are copied for each call, because the coroutine consumes them; these
        // copies are within the measured time.
        auto bytes = QCoro::waitFor(rasterBenchBuild(order, receiptTemplate));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BuildReceiptRaster200Lines)->Unit(benchmark::kMillisecond);

void BM_BuildReceiptRaster30Lines(benchmark::State& state) {
    QCoro::waitFor(core_module::S::load(core_module::intl::Locale("en")));
    const auto order = rasterBenchOrder(30);
    const std::optional<data_module::ReceiptEntity> receiptTemplate = rasterBenchTemplate();
    for (auto _ : state) {
        auto bytes = QCoro::waitFor(rasterBenchBuild(order, receiptTemplate));
        // Without this check a build that fails early would be reported as a very fast one.
        if (bytes.isEmpty()) state.SkipWithError("no raster");
        benchmark::DoNotOptimize(bytes);
    }
}
// Real time as for the anchor, so that the two figures can be compared directly. It also counts
// time spent waiting inside waitFor.
BENCHMARK(BM_BuildReceiptRaster30Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor's page: the receipt's texts in rows of a table on the 80 mm paper's 576 dots.
QImage anchorReceiptPage(const data_module::OrdersVo& order) {
    constexpr int kWidth = 576;
    constexpr int kRow = 30;
    const auto& lines = *order.posInfoList;
    // Nine rows beside the goods lines: three centred texts, the column heads, the total, and four
    // left for payments. With one payment three stay blank, and 30 lines give a page of 39 x 30 =
    // 1,170 rows. A fifth payment would be drawn below the image.
    QImage page(kWidth, int(lines.size() + 9) * kRow, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    int y = 0;
    // Both helpers draw at the shared y and then move it down one row, so the order of the calls
    // is the order on the paper.
    const auto centred = [&](const QString& text) {
        painter.drawText(QRect(0, y, kWidth, kRow), Qt::AlignCenter, text);
        y += kRow;
    };
    centred(QStringLiteral("Pavu Traders"));
    centred(QStringLiteral("Sales Receipt"));
    font.setBold(false);
    // The painter holds its own copy of the font, so a change to font takes effect only when it is
    // set again.
    painter.setFont(font);
    centred(QStringLiteral("No. ") + QString::fromStdString(order.form->number.value_or("")));
    const auto row = [&](const QString& name, const QString& qty, const QString& price,
                         const QString& total) {
        // The four columns are 240, 80, 128 and 128 dots wide and together fill the 576 dots
        // exactly; a change to one has to be made up in another.
        painter.drawText(QRect(0, y, 240, kRow), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.drawText(QRect(240, y, 80, kRow), Qt::AlignRight | Qt::AlignVCenter, qty);
        painter.drawText(QRect(320, y, 128, kRow), Qt::AlignRight | Qt::AlignVCenter, price);
        painter.drawText(QRect(448, y, 128, kRow), Qt::AlignRight | Qt::AlignVCenter, total);
        y += kRow;
    };
    row(QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Total"));
    // y has already moved past the heads, so the rule lies on the border to the next row and takes
    // up no height.
    painter.drawLine(0, y, kWidth, y);
    for (const auto& line : lines) {
        const QString price = QString::fromStdString(line.priceIncludingTax.value_or(""));
        // The price also serves as the line total, which holds because rasterBenchOrder gives each
        // line a quantity of 1.
        row(QString::fromStdString(line.goodsName.value_or("")), line.nums.toString(), price, price);
    }
    painter.drawLine(0, y, kWidth, y);
    row(QStringLiteral("Total"), QString(), QString(),
        QString::fromStdString(order.form->total.value_or("")));
    for (const auto& settlement : *order.settlementList)
        row(QString::fromStdString(settlement.paymentTypeDesc.value_or("")), QString(), QString(),
            QString::fromStdString(settlement.amount.value_or("")));
    painter.end();
    return page;
}

// Set-up, GS v 0 bands of at most 128 rows with a dot for every dark pixel, feed and cut.
QByteArray anchorPackRaster(const QImage& page) {
    // Rounds up to whole bytes: 576 dots are 72 bytes, and 577 would need 73.
    const int bytesPerRow = (page.width() + 7) / 8;
    QByteArray out("\x1B\x40", 2);
    // The last band holds what is left. A page of 1,170 rows gives nine bands of 128 and one of
    // 18.
    for (int top = 0; top < page.height(); top += 128) {
        const int rows = std::min(128, page.height() - top);
        // An array with its size, not a C string, since the header contains zero bytes. Width in
        // bytes and number of rows go low byte first: 72 bytes by 128 rows is 72, 0, 128, 0.
        const char header[] = {'\x1D',
                               'v',
                               '0',
                               '\0',
                               char(bytesPerRow & 0xFF),
                               char(bytesPerRow >> 8),
                               char(rows & 0xFF),
                               char(rows >> 8)};
        out.append(header, sizeof header);
        for (int y = top; y < top + rows; ++y) {
            // The page is Grayscale8, one byte a pixel, so x indexes the row directly. Fetching
            // each row by itself allows for padding at its end.
            const uchar* pixels = page.constScanLine(y);
            for (int x = 0; x < page.width(); x += 8) {
                uchar dots = 0;
                // The leftmost pixel goes into the highest bit: if only the first of eight is
                // dark, the byte is 0x80. When the width is not a multiple of 8, the missing
                // pixels stay white.
                for (int bit = 0; bit < 8 && x + bit < page.width(); ++bit)
                    if (pixels[x + bit] < 128) dots |= uchar(0x80 >> bit);
                out.append(char(dots));
            }
        }
    }
    out.append("\x1B\x64\x06\x1D\x56\x01", 6);
    return out;
}

void BM_AnchorRasterReceipt30Lines(benchmark::State& state) {
    const auto order = rasterBenchOrder(30);
    for (auto _ : state) {
        // Drawing and packing are both timed, as the raster receipt also includes its layout and
        // painting; the order is built once outside.
        auto bytes = anchorPackRaster(anchorReceiptPage(order));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_AnchorRasterReceipt30Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which picks the platform plugin then.
    // Offscreen lets the program run without a display, while drawing text on an image still needs
    // the application object for its fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
