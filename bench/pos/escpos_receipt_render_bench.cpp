// The ESC/POS bytes of a 200-line receipt on 80 mm paper: a 600 x 240 logo (decoded, resized and
// thresholded on every run), company lines, a 150-row goods table with CJK and Latin names, totals,
// dividers and a QR code. Goal: under 10 ms on one core.

#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace pos_module;

// Times the rendering of one long receipt to printer bytes. benchLogo draws a logo and returns it
// as PNG data, benchDocument puts it in a document with the receipt's nodes in printing order, and
// the benchmark renders that same document on each iteration. A main of its own creates the Qt
// application before any benchmark runs.
QByteArray benchLogo() {
    QImage logo(600, 240, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled first; the transparent ground also gives
    // the logo an alpha channel that matters.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setBrush(Qt::darkBlue);
    painter.drawEllipse(QRect(20, 20, 200, 200));
    painter.fillRect(QRect(260, 80, 300, 80), Qt::darkRed);
    // Painting ends before the image is saved, so the PNG holds both finished shapes.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return bytes;
}

ReceiptRenderDocument benchDocument() {
    ReceiptRenderDocument document;
    document.logo = benchLogo();
    document.nodes.push_back(ReceiptCompanyLogoNode{});
    for (const char* line :
         {"Pavu Traders Ltd", "Moi Avenue 12, Nairobi", "+254 700 000 111", "PIN:P051234567X"})
        document.nodes.push_back(ReceiptTextNode{line, ReceiptTextRole::company});
    document.nodes.push_back(ReceiptTextNode{"Sales Receipt", ReceiptTextRole::title});
    document.nodes.push_back(ReceiptDividerNode::solid);
    // Header and rows carry the same 3, 1, 2, 2 beside their cells; change them together.
    ReceiptTableNode table{.header =
                               normalizeCellAlignment({{"Item", 3}, {"Qty", 1}, {"Price", 2}, {"Total", 2}})};
    for (int i = 0; i < 150; ++i) {
        // Every third name is Chinese: 50 of the 150 rows, starting with row 0.
        const QString name =
            i % 3 == 0 ? QStringLiteral("玉米粉 %1").arg(i) : QStringLiteral("Goods line %1").arg(i);
        table.rows.push_back(
            {.cells = normalizeCellAlignment({{name, 3}, {"2", 1}, {"100.00", 2}, {"200.00", 2}})});
    }
    document.nodes.push_back(table);
    document.nodes.push_back(ReceiptDividerNode::dotted);
    // These 36 join 4 company lines, the title, the table header, 150 rows and the closing line:
    // 193 entries of text, or 195 with the two dividers.
    for (int i = 0; i < 36; ++i)
        document.nodes.push_back(ReceiptKeyValueNode{QStringLiteral("Total line %1").arg(i), "1,234.50"});
    document.nodes.push_back(ReceiptQrCodeNode{"https://etims.example/verify?inv=4521"});
    document.nodes.push_back(ReceiptTextNode{"Thank you for shopping with us", ReceiptTextRole::center});
    return document;
}

void BM_EscPosRender200Lines(benchmark::State& state) {
    const auto document = benchDocument();
    const PaperWidth paper = QStringLiteral("80mm");
    for (auto _ : state)
        benchmark::DoNotOptimize(PosReceiptEscPosDocumentRenderer::renderNow(document, paper));
}
BENCHMARK(BM_EscPosRender200Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application is created, so this has to come first. It
    // replaces a value set outside, and lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
