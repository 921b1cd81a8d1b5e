/*
 * Covers the path of a receipt from render nodes through PDF blocks to a finished PDF, and the
 * loading of the company logo. The early tests inspect the block tree directly, using casts and
 * findText to reach styles, insets and widths. One test then paints a full receipt to disk and
 * reads it back with PDF command line tools and a QR decoder. The logo tests run against a local
 * server and a recording logger, which the fixture has to set up before a load starts.
 */
#include "pos_module/src/receipt/render/receipt_pdf_node_renderer.h"
#include "tests/support/test_paths.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/receipt_entity.h"
#include "pos_module/src/receipt/render/receipt_pdf_resources.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <ZXing/ReadBarcode.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// The first text block inside a block's frames, with the insets around it added up.
const PdfText* findText(const PdfBlock* block, PdfInsets* insets = nullptr) {
    // The result points into the block tree, so the caller must keep the owning block alive while
    // using it.
    if (const auto* text = dynamic_cast<const PdfText*>(block)) return text;
    if (const auto* inset = dynamic_cast<const PdfInset*>(block)) {
        // The nested search gets nullptr, so the caller receives the insets of the outermost
        // frame. Without a frame the caller's value stays as it was.
        if (insets) *insets = inset->insets;
        return findText(inset->child.get(), nullptr);
    }
    if (const auto* center = dynamic_cast<const ReceiptPdfCenter*>(block))
        return findText(center->child.get(), insets);
    // Rows and columns are not searched; tests pick a part or child by index first and pass that
    // in.
    return nullptr;
}

// Expected font sizes for one combination of size set and scale. The sizes are final values,
// already multiplied by the scale, so a normal size of 6.0 at 1.18 is expected as 7.08.
struct SizeCase {
    bool enhanced;
    double scale;
    double normal, specification, title, company, etims;
};

TEST(ReceiptPdfNodeRenderer, TextSizesWeightsColoursAndInsetsFollowTheSizeSetAndScale) {
    const SizeCase kCases[] = {
        {false, 1, 6.0, 5.2, 10, 7, 5.5},
        {true, 1, 6.5, 6.0, 11, 7.5, 6.3},
        {false, 1.18, 6.0 * 1.18, 5.2 * 1.18, 10 * 1.18, 7 * 1.18, 5.5 * 1.18},
        {true, 1.18, 6.5 * 1.18, 6.0 * 1.18, 11 * 1.18, 7.5 * 1.18, 6.3 * 1.18},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "enhanced=" << c.enhanced << " scale=" << c.scale);
        ReceiptPdfNodeRenderer r({.enhanceSmallText = c.enhanced, .textScale = c.scale});
        // the style is copied out: the rendered block dies with this expression
        const auto textOf = [&](ReceiptTextRole role, bool bold = false) {
            const auto block = r.text({.text = "x", .role = role, .bold = bold});
            const auto* text = findText(block.get());
            EXPECT_TRUE(text);
            return text ? text->style : PdfTextStyle{};
        };
        EXPECT_DOUBLE_EQ(r.defaultSize(), c.normal);
        EXPECT_EQ(textOf(ReceiptTextRole::title),
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kText, c.title, true}));
        EXPECT_EQ(textOf(ReceiptTextRole::company),
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kText, c.company, true}));
        EXPECT_EQ(textOf(ReceiptTextRole::etims),
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kText, c.etims, false}));
        // Centred text takes the smaller specification size and the muted colour, but still
        // honours the bold flag.
        EXPECT_EQ(textOf(ReceiptTextRole::center, true),
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kMuted, c.specification, true}));
        EXPECT_EQ(textOf(ReceiptTextRole::left),
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kText, c.normal, false}));
        PdfInsets supportingInsets;
        // Held in a variable because findText returns a pointer into this block, which is
        // dereferenced on the next line.
        const auto supporting = r.text({.text = "x", .role = ReceiptTextRole::supporting});
        EXPECT_EQ(findText(supporting.get(), &supportingInsets)->style,
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kMuted, c.specification, false}));
        // Only the text follows the scale: the same insets are expected at 1 and at 1.18.
        EXPECT_EQ(supportingInsets, (PdfInsets{1.2, 0.45, 1.2, 0.45}));

        // a bold key-value line: label dark, value text grey, right-aligned
        const auto kv = r.keyValue({.label = "Total", .value = "10.00", .bold = true});
        const auto* frame = dynamic_cast<const PdfInset*>(kv.get());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->insets, (PdfInsets{0, 0.35, 0, 0.35}));
        const auto* row = dynamic_cast<const PdfRow*>(frame->child.get());
        // Parts 0 and 2 hold the label and the value and are read below, so a different count has
        // to stop the test here.
        ASSERT_EQ(row->parts.size(), 3u);
        EXPECT_EQ(findText(row->parts[0].block.get())->style,
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kDark, c.normal, true}));
        EXPECT_EQ(findText(row->parts[2].block.get())->style,
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kText, c.normal, true}));
        EXPECT_EQ(findText(row->parts[2].block.get())->alignment, Qt::AlignRight);

        // the specification line under a table row
        const auto table = r.table({.rows = {{.cells = {{.text = "a"}}, .specification = QString("spec")}}});
        const auto* column = dynamic_cast<const PdfColumn*>(table.get());
        ASSERT_EQ(column->children.size(), 3u);  // gap, row, specification
        EXPECT_DOUBLE_EQ(column->children[0]->height(100), 1);
        PdfInsets specInsets;
        EXPECT_EQ(findText(column->children[2].get(), &specInsets)->style,
                  (PdfTextStyle{ReceiptPdfNodeRenderer::kMuted, c.specification, false}));
        // The second inset is 0 here, where supporting text has 0.45; the other three are the
        // same.
        EXPECT_EQ(specInsets, (PdfInsets{1.2, 0, 1.2, 0.45}));
    }
}

TEST(ReceiptPdfNodeRenderer, DividersTakeEightPointsWhateverTheirThickness) {
    for (const double thickness : {0.3, 0.5}) {
        SCOPED_TRACE(thickness);
        ReceiptPdfNodeRenderer r({.dividerThickness = thickness});
        for (const auto& node : {ReceiptDividerNode::solid, ReceiptDividerNode::dotted}) {
            const auto block = r.divider(node);
            // The height is fixed, so a thicker line takes its extra from the space around it and
            // the receipt's length does not change.
            EXPECT_DOUBLE_EQ(block->height(200), 8);
            EXPECT_DOUBLE_EQ(dynamic_cast<const ReceiptPdfDivider*>(block.get())->thickness, thickness);
        }
    }
}

TEST(ReceiptPdfNodeRenderer, FlexesShareTheWidthAndAHeaderlessTableDrawsOnlyRows) {
    ReceiptPdfNodeRenderer r({});
    const auto header = r.pdfTableRow(
        {{.text = "Item", .flex = 3}, {.text = "Qty", .flex = 1}, {.text = "Price", .flex = 1}}, true);
    // The flexes add up to 5, so the first cell gets 200 * 3 / 5 = 120 and the other two get 40
    // each.
    const auto widths = dynamic_cast<const PdfRow*>(header.get())->partWidths(200);
    EXPECT_EQ(widths, (std::vector<double>{120, 40, 40}));
    const auto* cell = findText(dynamic_cast<const PdfRow*>(header.get())->parts[0].block.get());
    EXPECT_EQ(cell->style, (PdfTextStyle{ReceiptPdfNodeRenderer::kDark, 6.0, true}));

    const auto table = r.table({.header = {}, .rows = {{.cells = {{.text = "a"}}}}});
    EXPECT_EQ(dynamic_cast<const PdfColumn*>(table.get())->children.size(), 2u);  // gap and row
    // A row without cells must still yield a block that can be measured, with no height.
    EXPECT_DOUBLE_EQ(r.pdfTableRow({}, false)->height(100), 0);
}

TEST(ReceiptPdfNodeRenderer, FiguresKeepTheirWidestLineAndTheNameGivesFirst) {
    // Each case gives a table width, its columns and the widths expected back. The expected widths
    // add up to the table width, so space taken by one column has to come from another.
    const struct {
        double width;
        // A column is its flex, the width its content needs unbroken, and a flag for the name
        // column that gives way first. With {1, 30, true}, {1, 90}, {1, 50} on 200, the flexes
        // offer 66.67 each; the second needs 90, so the name drops to 43.33, still above its 30.
        std::vector<ReceiptPdfTableColumn> columns;
        // Once the name is at its limit the rest is shared by need. Needs of 60, 90 and 80 exceed
        // 200, so the name is left with 30. On 100, needs of 90 and 60 are both scaled by 100 /
        // 150 to 60 and 40, and the name gets 0. In the last case, 20 is missing from the third
        // column's share of 30; the others have 30 and 10 to spare, so they give 15 and 5.
        std::vector<double> widths;
    } cases[] = {
        {200, {{3, 0, true}, {1, 20}, {1, 20}}, {120, 40, 40}},  // room enough: the flexes
        {200, {{1, 30, true}, {1, 90}, {1, 50}}, {200 - 90 - 200.0 / 3, 90, 200.0 / 3}},  // the name gives
        {200, {{1, 60, true}, {1, 90}, {1, 40}}, {60, 90, 50}},  // down to its longest word, then a figure
                                                                 // down to its widest line
        {200, {{1, 60, true}, {1, 90}, {1, 80}}, {30, 90, 80}},  // then the name breaks its word
        {100, {{1, 10, true}, {1, 90}, {1, 60}}, {0, 60, 40}},   // figures wider than the paper: all alike
        {90,
         {{1, 0}, {1, 20}, {1, 50}},
         {15, 25, 50}},  // nothing wraps: those with room give, each by its room
    };
    for (const auto& c : cases) {
        const auto widths = receiptPdfTableColumnWidths(c.width, c.columns);
        ASSERT_EQ(widths.size(), c.widths.size());
        // Thirds have no exact binary value, so the widths are compared within a small tolerance.
        for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.widths[i], 1e-6) << i;
    }
}

// Encodes a plain coloured image as PNG in memory, so the logo tests need no image file on disk.
QByteArray pngOf(QColor color, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the save, and the format is named because there
    // is no file suffix to take it from.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(ReceiptPdfNodeRenderer, TwoLogoNodesDrawOneLogo) {
    ReceiptPdfNodeRenderer r({.logoBytes = pngOf(Qt::red, {200, 100})});
    const auto first = r.companyLogo({});
    // The flag is already set once the block is built, before anything is painted. That is how the
    // second call knows to return an empty block.
    EXPECT_TRUE(r.logoDrawn());
    const auto second = r.companyLogo({});
    // The 200 x 100 image is fitted to a height of 36 and keeps its 2:1 shape, which gives the
    // width of 72.
    EXPECT_DOUBLE_EQ(first->height(200), 36);
    EXPECT_DOUBLE_EQ(first->naturalWidth(), 72);
    EXPECT_DOUBLE_EQ(second->height(200), 0);

    ReceiptPdfNodeRenderer withoutLogo({});
    // Without logo bytes the node still gives a block, one that takes no room.
    EXPECT_DOUBLE_EQ(withoutLogo.companyLogo({})->height(200), 0);
}

// Runs a command line tool and returns its standard output, waiting up to 30 seconds. A tool that
// cannot start yields an empty string, and the exit code is not looked at, so trouble shows up in
// the caller's checks on the text.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Sample receipt for the PDF round trip. Its order and wording are tied to the inOrder list and
// the expected QR data in that test, so change them together. The table row carries a
// specification, a serial and a sub-row, so that the lines below a row are exercised too.
ReceiptRenderDocument everyNodeKind() {
    return {
        .nodes = {
            ReceiptCompanyLogoNode{},
            ReceiptTextNode{.text = "Pavu Traders Ltd", .role = ReceiptTextRole::company, .bold = true},
            ReceiptTextNode{.text = "Sales Receipt", .role = ReceiptTextRole::title, .bold = true},
            ReceiptDividerNode::solid,
            ReceiptTableNode{
                .header = {{.text = "Item", .flex = 3},
                           {.text = "Qty", .flex = 1, .alignment = ReceiptTableCellAlignment::center},
                           {.text = "Total", .flex = 1, .alignment = ReceiptTableCellAlignment::right}},
                .rows =
                    {{.cells = {{.text = "Maize Flour", .flex = 3},
                                {.text = "2", .flex = 1, .alignment = ReceiptTableCellAlignment::center},
                                {.text = "200.00", .flex = 1, .alignment = ReceiptTableCellAlignment::right}},
                      .specification = QString("2kg bag"),
                      .serials = {"SN-001"},
                      .subRows = {{.text = "Mug (x2)", .role = ReceiptTextRole::supporting}}}}},
            ReceiptDividerNode::dotted,
            ReceiptKeyValueNode{.label = "Total", .value = "200.00", .bold = true},
            ReceiptPaymentGroupNode{.title = "Payment 1",
                                    .time = QString("2024-03-05"),
                                    .lines = {{.label = "Cash Used", .value = "200.00"}}},
            ReceiptTextNode{.text = "SCU ID:KRACU01", .role = ReceiptTextRole::etims},
            ReceiptQrCodeNode{.data = "https://etims.example/verify?inv=4521"},
            ReceiptTextNode{.text = "Thank you", .role = ReceiptTextRole::center},
        }};
}

// Writes one page as tall as the receipt, 80 mm wide with 2 mm margins.
void writePdf(const QString& path, const std::vector<PdfBlockPtr>& blocks) {
    // 1152 dpi is 16 times 72, so the painter scale below is a whole 16 device units per point.
    constexpr double kWidth = 226.7717, kMargin = 5.669291338582678, kDpi = 1152;
    // The blocks are measured at the same inner width they are painted at, 226.7717 - 2 * 5.6693 =
    // 215.4331. With another width the text could wrap differently and no longer fit the page.
    const double height = receiptBlocksHeight(blocks, kWidth - 2 * kMargin) + 2 * kMargin;
    QPdfWriter writer(path);
    writer.setResolution(int(kDpi));
    // The writer's own margins are zero because kMargin is already part of the paint rectangle;
    // otherwise the inset would be applied twice.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The page size must be set before the painter opens the writer, since it determines the first
    // page.
    writer.setPageSize(QPageSize(QSizeF(kWidth, height), QPageSize::Point));
    // Declared after the writer, so it is destroyed first and ends the painting. The PDF is
    // therefore complete when the function returns and the caller can load it.
    QPainter painter(&writer);
    painter.scale(kDpi / 72, kDpi / 72);
    paintReceiptBlocks(painter, blocks, QRectF(kMargin, kMargin, kWidth - 2 * kMargin, height - 2 * kMargin));
}

// Full round trip: nodes to blocks, blocks to a PDF file, then the file checked for page count,
// text order, fonts and a readable QR code. It needs pdftotext, pdffonts and pdftoppm on the path.
TEST(ReceiptPdfNodeRenderer, AReceiptOfEveryNodeKindReadsBackFromItsPdf) {
    const auto font =
        loadReceiptFont(std::nullopt, QString::fromStdString(pavu_test::shippedFont().string()));
    // Without a family the font checks below would mean nothing, so the test ends here.
    ASSERT_FALSE(font.family.isEmpty());
    ReceiptPdfNodeRenderer r({.fontFamily = font.family, .logoBytes = pngOf(QColor(0, 90, 200), {120, 60})});
    std::vector<PdfBlockPtr> blocks;
    // One renderer handles all the nodes in order, because it remembers between calls whether the
    // logo has been drawn.
    for (const auto& node : everyNodeKind().nodes) blocks.push_back(r.render(node));

    const QString dir = QString::fromStdString((pavu_test::binaryDir() / "receipt_pdf_test").string());
    // The PDF writer does not create missing folders, so the folder must exist first.
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath("every_node.pdf");
    writePdf(pdf, blocks);

    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);

    // Inter draws ":" and "-" between capitals and digits with contextual alternates that have no
    // character of their own, so text extraction leaves them out; they are on the page (PNG).
    static const QRegularExpression kDropped(QStringLiteral("[:\\- ]"));
    // The final "-" sends the text to standard output. Spaces are dropped as well, so the column
    // padding of -layout does not matter: "Serial No.: SN-001" is compared as "SerialNo.SN001".
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"}).remove(kDropped);
    const QStringList inOrder = {"Pavu Traders Ltd", "Sales Receipt",      "Item",           "Maize Flour",
                                 "2kg bag",          "Serial No.: SN-001", "Mug (x2)",       "Total",
                                 "Payment 1",        "Cash Used",          "SCU ID:KRACU01", "Thank you"};
    // Each search starts at the previous match, which enforces the order. "Total" is also a table
    // heading, but by then the search has passed "Mug (x2)", so it finds the totals line instead.
    qsizetype at = 0;
    for (const auto& line : inOrder) {
        SCOPED_TRACE(line.toStdString());
        const auto found = text.indexOf(QString(line).remove(kDropped), at);
        EXPECT_GE(found, at);
        // A missing line gives -1 and fails the check above; the position is then kept, so the
        // remaining lines are still tested.
        if (found >= 0) at = found;
    }

    const QString fonts = runTool("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("Inter")) << fonts.toStdString();
    // pdffonts prints one font per line under a heading, so lines that do not name the font are
    // skipped.
    for (const auto& row : fonts.split('\n'))
        if (row.contains("Inter")) {
            EXPECT_TRUE(row.contains("TrueType") && row.contains(" yes ")) << row.toStdString();
        }

    // the rendered page for a look (build/receipt_pdf_test/every_node-1.png) and for the QR decoder
    runTool("pdftoppm", {"-r", "300", "-png", pdf, QDir(dir).filePath("every_node")});
    // The "-1" is the page number pdftoppm appends. It has no leading zero because the document
    // has a single page.
    const QImage page(QDir(dir).filePath("every_node-1.png"));
    ASSERT_FALSE(page.isNull());
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    // Grayscale8 holds one byte per pixel, as the Lum format expects. Qt may pad its rows, so the
    // row length in bytes is passed too. The view does not copy the pixels, so grey must outlive
    // it.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only QR codes are looked for, so no other pattern on the page can be taken for a barcode.
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const auto result = ZXing::ReadBarcode(view, hints);
    ASSERT_TRUE(result.isValid());
    const auto& bytes = result.bytes();  // the same whatever text() answers in this batch
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "https://etims.example/verify?inv=4521");
}

// Gives each logo test its own server and a logger whose records can be read back. The logger is
// registered in the shared DI container, so it has to be removed again after the test.
class ReceiptLogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        // A fatal failure in SetUp skips the test body, so no test runs against a server without a
        // port. TearDown still runs and unregisters the logger.
        ASSERT_NE(server.start(), 0);
    }
    void TearDown() override { core_module::DI::unregister<zq_logger_kit::AppLogger>(); }

    // Builds a receipt template whose only settings are the logo address on the test server and
    // whether the logo is enabled.
    data_module::ReceiptEntity templateWithLogo(const std::string& path, bool enabled) {
        data_module::ReceiptEntity t;
        // The company part is optional and has to be created before its logo can be written.
        t.company.emplace();
        t.company->companyLogo = data_module::ReceiptValue{};
        t.company->companyLogo->value = server.origin() + path;
        t.company->companyLogo->enabled = enabled;
        return t;
    }
    int requestsFor(const std::string& path) {
        int n = 0;
        // Counts by prefix, so "/logo/off" also matches "/logo/off_800x800.jpg".
        for (const auto& r : server.requests()) n += r.path.starts_with(path) ? 1 : 0;
        return n;
    }

    // Shared with the registered logger, so what the loader logs can be read here. Being a member
    // initialiser, it exists before SetUp uses it.
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    devserver::DevServer server;
};

// Addresses that already name a size, so the image cache asks for them as they are.
TEST_F(ReceiptLogoTest, TheLogoComesFromTheServerAndFailuresAreLoggedWithoutALogo) {
    const QByteArray png = pngOf(QColor(0, 90, 200), {40, 20});
    // The body is built with an explicit length because PNG data contains zero bytes, which would
    // cut short a plain C string. The path ends in .jpg while the content is PNG.
    server.addFault({.path = "/logo/ok_800x800.jpg",
                     .body = std::string(png.constData(), size_t(png.size())),
                     .contentType = "image/png"});
    server.addFault({.path = "/logo/missing_800x800.jpg", .status = 404});
    server.addFault(
        {.path = "/logo/text_800x800.jpg", .body = std::string("not an image"), .contentType = "text/plain"});

    const auto ok = pavu_test::await(loadReceiptLogoBytes(templateWithLogo("/logo/ok_800x800.jpg", true)));
    ASSERT_TRUE(ok.has_value());
    // Decoding the bytes back to 40 x 20 shows that the served image arrived whole.
    EXPECT_EQ(QImage::fromData(*ok).size(), QSize(40, 20));
    EXPECT_TRUE(sink->records.empty());

    for (const char* path : {"/logo/missing_800x800.jpg", "/logo/text_800x800.jpg"}) {
        SCOPED_TRACE(path);
        // Cleared for each path, so the count of one below belongs to this load alone.
        sink->records.clear();
        // The two paths fail at different stages: one is answered with 404, the other delivers a
        // body that is not an image. Both must end with no value and one log record.
        EXPECT_FALSE(pavu_test::await(loadReceiptLogoBytes(templateWithLogo(path, true))).has_value());
        ASSERT_EQ(sink->records.size(), 1u);
        EXPECT_TRUE(sink->records[0].message.startsWith("Load receipt company logo failed: "));
    }

    EXPECT_FALSE(
        pavu_test::await(loadReceiptLogoBytes(templateWithLogo("/logo/off_800x800.jpg", false))).has_value());
    // A disabled logo must not merely be dropped after loading: the server may not see a request
    // for it at all.
    EXPECT_EQ(requestsFor("/logo/off"), 0);
}

}  // namespace
}  // namespace pos_module
