// PrintPdfGen.generate of a 500-line invoice with its tax summary (500 rate groups), the font
// registered and the logo in the image cache: building the blocks, laying out and writing the
// pages. Goal on one core: under 1 s, wall clock (the layout runs on a pool thread), and within
// twice its anchor: the same table and summary drawn by a bare QPdfWriter.

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/download/document_font.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/pdf/print_pdf_gen.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

using erp_module::Json;

// Builds one invoice document and turns it into a PDF in two ways, so that the two times can be
// compared. One benchmark hands the document to PrintPdfGen with a template whose logo is served
// by a local DevServer. The other reads the same fields into rows of cells, which AnchorPdfTable
// measures and draws from a running vertical position. Documents, fonts and the server are
// prepared before the timed loops. main sets up the Qt platform, the application and the English
// strings first, and the benchmarks run inside that set-up.
Json printBenchFixture(const char* name) {
    std::ifstream in(std::string(PAVU_PRINT_FIXTURES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

Json printBenchInvoice(int lines) {
    // The fixture supplies the fields outside the lines; its own "info" array is replaced below by
    // the generated one.
    Json document = printBenchFixture("invoice.json");
    document["form"]["etimsInfo"].erase("taxSummary");  // the summary from the lines' rate groups
    Json info = Json::array();
    for (int i = 1; i <= lines; ++i) {
        Json line = Json::object();
        // Indexing a null value with a key turns it into an object in nlohmann::json, so the
        // nested "specData" and "goodsData" need no set-up.
        line["specData"]["skuCode"] = "SKU-" + std::to_string(i);
        line["goodsData"]["name"] = "Item number " + std::to_string(i);
        line["data"] = "note of line " + std::to_string(i);
        line["multiUnitInfoName"] = "Pc";
        line["nums"] = i % 3 == 0 ? Json("1.5") : Json(2);
        line["priceIncludingTax"] = std::to_string(100 + i) + ".25";
        line["discountType"] = 1;
        line["discount"] = "2.5";
        line["goodTaxRate"] = std::to_string(i) + ".5";
        line["priceTaxIncluded"] = std::to_string(200 + i) + ".50";
        line["goodTaxAmount"] = "3.21";
        line["localTotal"] = std::to_string(300 + i);
        line["localGoodTaxAmount"] = "3.21";
        info.push_back(line);
    }
    document["info"] = info;
    return document;
}

// Encodes a plain 240 by 120 image to PNG in memory. The buffer writes into png, which is declared
// first and so outlives it.
QByteArray printBenchLogo() {
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(QColor(0, 90, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void BM_PrintPdfGenerate500Lines(benchmark::State& state) {
    // The server starts before its origin is read for the logo's address, and stops only after the
    // last generate call.
    devserver::DevServer server;
    server.start();
    server.setFile("logo_800x800.jpg", {.content = printBenchLogo().toStdString()});
    auto t = erp_module::PrintTemplateEntity::fromJson(printBenchFixture("full_template.json"));
    // The template fixture must hold a company with a logo entry, as both are dereferenced without
    // a check.
    t.company->companyLogo->value = server.origin() + "/files/logo";
    // The callback reports no downloaded font, which leaves the asset path as the one font source
    // given here.
    const erp_module::PrintPdfGen generator({.fontAssetPath = QStringLiteral(PAVU_ERP_FONT_PATH),
                                             .downloadedFont = [] { return std::optional<QByteArray>(); }});
    const Json document = printBenchInvoice(500);
    // the first run registers the font and puts the logo into the image cache
    auto first = pavu_test::await(generator.generate(document, t));
    // After SkipWithError the loop below runs no iteration, but control still reaches
    // server.stop().
    if (first.isLeft()) state.SkipWithError(first.left().toStdString().c_str());
    for (auto _ : state) {
        auto pdf = pavu_test::await(generator.generate(document, t));
        benchmark::DoNotOptimize(pdf);
    }
    server.stop();
}
BENCHMARK(BM_PrintPdfGenerate500Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare anchor: the lines' texts read from the same document, each cell measured and drawn
// wrapped in its box by QPainter::drawText on a QPdfWriter (A4, a margin of 16 points, the same
// font), a rule under each row, the next page when a row does not fit; then the summary of the
// same rate groups, its header again on every page, and its total.
class AnchorPdfTable {
public:
    // The writer's resolution and page layout must be set before this runs, because the scale and
    // the page limits are computed here once. At 1152 units per inch unit_ is 1152 / 72 = 16, so
    // the margin of 16 points becomes 256 units. The writer and painter are borrowed and must
    // outlive the table.
    AnchorPdfTable(QPdfWriter& writer, QPainter& painter, QString family)
        : writer_(writer), painter_(painter), unit_(writer.resolution() / 72.0) {
        font_.setFamilies({family});
        font_.setPointSizeF(10);
        // Copied after the family is set, so the notes differ from the main text in size alone.
        small_ = font_;
        small_.setPointSizeF(8);
        top_ = kMargin * unit_;
        bottom_ = (writer.pageLayout().fullRect(QPageLayout::Point).height() - kMargin) * unit_;
    }

    // Each row's cells, by the columns' weights; a cell may hold a second, smaller line (a note),
    // and then both are centred.
    struct Cell {
        QString text;
        QString note;
    };

    // Draws the header, then the rows from the current position down. A row is measured before it
    // is drawn, so one that would cross the bottom margin moves whole to the next page; rows are
    // not split. Header and rows must have no more cells than there are weights.
    void table(const std::vector<double>& weights, const std::vector<Cell>& header,
               const std::vector<std::vector<Cell>>& rows, bool repeatHeader) {
        const auto w = widths(weights);
        // Measured once and drawn again from the same result on later pages. It points at the
        // caller's header, which lives until this call returns.
        const auto headerRow = measured(w, header);
        drawRow(w, headerRow, true);
        for (const auto& cells : rows) {
            const auto row = measured(w, cells);
            // A row that ends exactly at the bottom limit still stays on the page.
            if (y_ + row.height > bottom_) {
                writer_.newPage();
                y_ = top_;
                if (repeatHeader) drawRow(w, headerRow, true);
            }
            drawRow(w, row, false);
        }
    }

    void gap(double points) { y_ += points * unit_; }

private:
    static constexpr double kMargin = 16;
    static constexpr double kPadding = 4;
    static constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    // Notes are measured with kFlags and drawn with these. The two differ only in horizontal
    // alignment, which leaves the wrapped height unchanged.
    static constexpr int kNoteFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop;

    // A row's cells with the height of each one's text and note, each measured once.
    struct MeasuredRow {
        // Not owned: the measured cells must stay alive and unmoved until the row is drawn.
        const std::vector<Cell>* cells = nullptr;
        std::vector<std::pair<double, double>> heights;
        double height = 0;
    };

    // Shares the width between the side margins by weight. The invoice's nine weights add up to
    // 16, so on an A4 page with about 563 points between the margins a weight of 1 gets about 35
    // points and a weight of 4 about 141.
    std::vector<double> widths(const std::vector<double>& weights) const {
        double sum = 0;
        for (double w : weights) sum += w;
        const double full = writer_.width() - 2 * kMargin * unit_;
        std::vector<double> out;
        for (double w : weights) out.push_back(full * w / sum);
        return out;
    }

    double textHeight(const QFontMetricsF& metrics, double width, const QString& text) const {
        // Zero also tells drawRow that a cell has no note.
        if (text.isEmpty()) return 0;
        // The box is practically endless in height, so the text wraps by width alone and its full
        // height comes back.
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), kFlags, text).height();
    }

    MeasuredRow measured(const std::vector<double>& widths, const std::vector<Cell>& cells) const {
        // Bound to the writer, so heights come out in its device units, the same units as the
        // widths and y_.
        const QFontMetricsF metrics(font_, &writer_);
        const QFontMetricsF smallMetrics(small_, &writer_);
        MeasuredRow row{.cells = &cells};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double inner = widths[i] - 2 * kPadding * unit_;
            const double text = textHeight(metrics, inner, cells[i].text);
            const double note = textHeight(smallMetrics, inner, cells[i].note);
            row.heights.emplace_back(text, note);
            // The tallest cell decides. With a text of 12 points, a note of 10 and padding of 4
            // above and below, the row takes 30 points, and 31 with the rule.
            row.height = std::max(row.height, text + note + 2 * kPadding * unit_);
        }
        row.height += unit_;  // the rule under it
        return row;
    }

    void drawRow(const std::vector<double>& widths, const MeasuredRow& row, bool header) {
        const auto& cells = *row.cells;
        const double full = writer_.width() - 2 * kMargin * unit_;
        // Filled before the texts, which it would otherwise cover.
        if (header)
            painter_.fillRect(QRectF(kMargin * unit_, y_, full, row.height), QColor(0xE7, 0xE7, 0xE7));
        double x = kMargin * unit_;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double inner = widths[i] - 2 * kPadding * unit_;
            const auto [textH, noteH] = row.heights[i];
            // In a row of 31 points, a lone text of 12 starts (31 - 1 - 12) / 2 = 9 points down,
            // while the tallest cell, 22 with its note, starts 4 down, exactly the padding.
            const double top = y_ + (row.height - unit_ - textH - noteH) / 2;  // centred in the row
            // Set again for each cell, since a note in the cell before leaves the small font and
            // the grey pen behind.
            painter_.setFont(font_);
            painter_.setPen(Qt::black);
            const int flags = noteH > 0 ? kNoteFlags : kFlags;
            painter_.drawText(QRectF(x + kPadding * unit_, top, inner, textH), flags, cells[i].text);
            if (noteH > 0) {
                painter_.setFont(small_);
                painter_.setPen(QColor(0x66, 0x70, 0x85));
                painter_.drawText(QRectF(x + kPadding * unit_, top + textH, inner, noteH), kNoteFlags,
                                  cells[i].note);
            }
            x += widths[i];
        }
        // Moved on first, so the rule below fills the last point of the row just drawn.
        y_ += row.height;
        if (!header)
            painter_.fillRect(QRectF(kMargin * unit_, y_ - unit_, full, unit_), QColor(0xEB, 0xEE, 0xF5));
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    double unit_;  // device units per point
    QFont font_;
    QFont small_;
    double top_ = 0;
    double bottom_ = 0;
    // Top of the next row in device units, kept between tables so that the second continues below
    // the first. It starts at the paper's edge, not at top_, so the caller adds the first page's
    // margin with gap().
    double y_ = 0;
};

// Strings come back without their JSON quotes; other values use their JSON form, so the number 2
// gives "2".
QString anchorText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QByteArray anchorInvoicePdf(const Json& document, const QString& family) {
    using Cell = AnchorPdfTable::Cell;
    const std::vector<double> weights{1, 2, 4, 1, 1, 2, 1, 2, 2};
    const std::vector<Cell> header{{"No."},   {"SKU code"}, {"Item name"}, {"UoM"},  {"Quantity"},
                                   {"Price"}, {"Tax rate"}, {"Discount"},  {"Total"}};
    std::vector<std::vector<Cell>> rows;
    // Keyed by the rate's text, so the groups are sorted as text: "10.5" comes before "2.5".
    std::map<QString, std::pair<double, double>> groups;  // rate: taxable, tax
    int number = 0;
    // The document is const, and nlohmann's const operator[] does not add a missing key, so each
    // key read here must exist in the line.
    for (const auto& line : document["info"]) {
        const QString rate = anchorText(line["goodTaxRate"]);
        rows.push_back({{QString::number(++number)},
                        {anchorText(line["specData"]["skuCode"])},
                        {anchorText(line["goodsData"]["name"]), anchorText(line["data"])},
                        {anchorText(line["multiUnitInfoName"])},
                        {anchorText(line["nums"])},
                        {anchorText(line["priceIncludingTax"])},
                        {rate + "%"},
                        {anchorText(line["discount"]) + "%"},
                        {anchorText(line["priceTaxIncluded"])}});
        // A new rate starts with both sums at zero.
        auto& group = groups[rate];
        group.first += anchorText(line["localTotal"]).toDouble();
        group.second += anchorText(line["localGoodTaxAmount"]).toDouble();
    }
    std::vector<std::vector<Cell>> summary;
    double taxable = 0;
    double tax = 0;
    for (const auto& [rate, sums] : groups) {
        summary.push_back(
            {{rate + "%"}, {QString::number(sums.first, 'f', 2)}, {QString::number(sums.second, 'f', 2)}});
        taxable += sums.first;
        tax += sums.second;
    }
    // For 500 lines the local totals 301 to 800 add up to "275250.00" and the taxes of 3.21 to
    // "1605.00".
    summary.push_back({{"Total"}, {QString::number(taxable, 'f', 2)}, {QString::number(tax, 'f', 2)}});

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1152);
        // Zero page margins make the writer's width the whole page; AnchorPdfTable takes off its
        // own margin.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        AnchorPdfTable table(writer, painter, family);
        table.gap(16);
        table.table(weights, header, rows, false);
        table.gap(16);
        table.table({1, 1, 1}, {{"Tax rate"}, {"Taxable amount"}, {"Tax"}}, summary, true);
        // Ending the painter makes QPdfWriter finish the file, so this has to come before the
        // buffer is read.
        painter.end();
    }
    return buffer.data();
}

void BM_AnchorBarePdfTable500Lines(benchmark::State& state) {
    // Loaded outside the timed loop, so the anchor's time holds no font loading.
    const QString family =
        core_module::loadDocumentFont(std::nullopt, QStringLiteral(PAVU_ERP_FONT_PATH)).family;
    const Json document = printBenchInvoice(500);
    for (auto _ : state) {
        auto pdf = anchorInvoicePdf(document, family);
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(BM_AnchorBarePdfTable500Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin while it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Awaited here so that the strings are loaded before a benchmark starts.
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
