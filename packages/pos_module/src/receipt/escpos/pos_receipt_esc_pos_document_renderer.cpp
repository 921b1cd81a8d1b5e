/*
 * Turns a receipt's render document into one ESC/POS byte stream, and scales and thresholds its
 * logo for the printer. A writer visits the nodes in document order and passes each to the
 * overload for its type, which strips direction marks, has the text layout break and pad the text
 * into lines, and sends these to a generator that collects the bytes. Dividers and the logo go out
 * as black-and-white images instead. The paper layout chosen at the start sets both limits: cells
 * per line for text, dots for pictures. The coroutine at the end builds the document, loads the
 * logo and then renders, stopping early if the build fails.
 */
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"

#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/receipt/escpos/escpos_generator.h"
#include "pos_module/src/receipt/escpos/escpos_text_encoding.h"
#include "pos_module/src/receipt/escpos/escpos_text_layout.h"
#include "pos_module/src/receipt/image/area_average_resize.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/render/receipt_pdf_resources.h"
#include "pos_module/src/receipt/render/receipt_render_document_builder.h"

#include <QImage>
#include <QStringList>

#include <algorithm>

namespace pos_module {

namespace {

using escpos::EscPosAlign;
using escpos::EscPosFont;
using escpos::EscPosGenerator;
using escpos::EscPosStyle;

// In dots. The rule is drawn in rows 12 and 13, so 26 rows leave 12 white ones above it and 12
// below.
constexpr int kEscPosDividerHeight = 26;

EscPosStyle escPosPlainLine(bool bold, EscPosFont font = EscPosFont::a) {
    return {.bold = bold, .align = EscPosAlign::left, .font = font};
}

// Styles a text node by its role. Company and title are bold whatever the node says; the other
// roles follow the node's own flag. The title's doubled width must stay in step with the halved
// wrap width in the text node's emit, or its lines overrun the paper.
EscPosStyle escPosRoleStyle(const ReceiptTextNode& node) {
    switch (node.role) {
        case ReceiptTextRole::company:
            return {.bold = true, .align = EscPosAlign::center, .font = EscPosFont::a};
        case ReceiptTextRole::title:
            return {
                .bold = true, .align = EscPosAlign::center, .height = 2, .width = 2, .font = EscPosFont::a};
        case ReceiptTextRole::center:
        case ReceiptTextRole::etims:
            return {.bold = node.bold, .align = EscPosAlign::center, .font = EscPosFont::a};
        case ReceiptTextRole::supporting:
            return escPosPlainLine(node.bold, EscPosFont::b);
        case ReceiptTextRole::left:
            break;
    }
    return escPosPlainLine(node.bold);
}

// Luminance of a pixel blended over white paper.
int escPosLuminance(QRgb pixel) {
    // c * a + 255 * (1 - a) with a = alpha / 255, written so that whole results stay whole
    const int alpha = qAlpha(pixel);
    const auto over = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255.0; };
    // The weights add up to 1000, so white gives exactly 255. A fully transparent pixel also gives
    // 255, whatever its colour, and black at alpha 128 gives 127.
    return int((299 * over(qRed(pixel)) + 587 * over(qGreen(pixel)) + 114 * over(qBlue(pixel))) / 1000);
}

// Keeps only a reference to the document, which must outlive the writer; the paper layout is
// copied.
class EscPosDocumentWriter {
public:
    EscPosDocumentWriter(const ReceiptRenderDocument& document, EscPosPaperLayout layout, QString fontFamily)
        : document_(document), layout_(layout) {
        out_.setPictureFont(std::move(fontFamily));
    }

    QByteArray write() {
        out_.reset();
        out_.printArea(layout_.widthDots);
        // The overload is picked at compile time, so a new node type in the variant needs an emit
        // here before this builds.
        for (const auto& node : document_.nodes) std::visit([this](const auto& n) { emit(n); }, node);
        out_.feed(4);
        out_.cut();
        return out_.bytes();
    }

private:
    void lines(const std::vector<QString>& printed, const EscPosStyle& style) {
        for (const auto& line : printed) out_.textLine(line, style);
    }

    // Direction marks go before the layout measures the text, so that the padding counts only
    // characters that print.
    void keyValue(const QString& label, int leftWidth, const QString& value, bool bold) {
        lines(escpos::keyValueLines(escpos::printableReceiptText(label), leftWidth,
                                    escpos::printableReceiptText(value), layout_.charsPerLine),
              escPosPlainLine(bold));
    }

    void emit(const ReceiptKeyValueNode& node) {
        const int half = layout_.charsPerLine / 2;
        // A natural title's label column is as wide as the label but at most half the line. With
        // 48 cells, a 10-cell label leaves 37 for the value after the blank between them; a
        // 30-cell label is held to 24 and wraps. The inner max keeps the clamp's bounds in order
        // on a very narrow line.
        const int leftWidth = node.style == ReceiptKeyValueStyle::naturalTitle
                                  ? std::clamp(escpos::displayWidth(escpos::printableReceiptText(node.label)),
                                               1, std::max(1, half))
                                  : half;
        keyValue(node.label, leftWidth, node.value, node.bold);
    }

    void emit(const ReceiptPaymentGroupNode& node) {
        keyValue(node.title, layout_.charsPerLine / 2, node.time.value_or(QString()), false);
        for (const auto& line : node.lines) emit(line);
    }

    void emit(const ReceiptTextNode& node) {
        // A title prints at double width, so it gets half the cells of a line.
        const int width = node.role == ReceiptTextRole::title ? std::max(1, layout_.charsPerLine / 2)
                                                              : layout_.charsPerLine;
        lines(escpos::wrapText(escpos::printableReceiptText(node.text), width), escPosRoleStyle(node));
    }

    // Wrapped to the font A cell count although it prints in the narrower font B, so a full line
    // still fits the paper.
    void smallText(const QString& text) {
        lines(escpos::wrapText(escpos::printableReceiptText(text), layout_.charsPerLine),
              escPosPlainLine(false, EscPosFont::b));
    }

    // Takes the cells by value: the clean-up changes a copy, and the document stays as it was.
    static std::vector<ReceiptTableCellNode> printable(std::vector<ReceiptTableCellNode> cells) {
        for (auto& cell : cells) cell.text = escpos::printableReceiptText(cell.text);
        return cells;
    }

    void tableRow(const std::vector<ReceiptTableCellNode>& cells, const std::vector<int>& widths, bool bold) {
        lines(escpos::tableRowLines(cells, widths, layout_.charsPerLine), escPosPlainLine(bold));
    }

    // One set of column widths for the header and every row: the columns line up, and each is as
    // wide as its longest word where the line allows.
    void emit(const ReceiptTableNode& node) {
        // Header first if there is one, then the rows in node order. The printing below walks this
        // list with `next`, so both must keep the same order.
        std::vector<std::vector<ReceiptTableCellNode>> rows;
        if (!node.header.empty()) rows.push_back(printable(node.header));
        for (const auto& row : node.rows) rows.push_back(printable(row.cells));
        const auto widths = escpos::tableWidths(rows, layout_.charsPerLine);
        std::size_t next = 0;
        if (!node.header.empty()) tableRow(rows[next++], widths, true);
        for (const auto& row : node.rows) {
            tableRow(rows[next++], widths, false);
            if (row.specification && !row.specification->isEmpty()) smallText(*row.specification);
            // Serials A1 and A2 print as "A1 /A2" after the label and colon. The blank before each
            // slash lets a long list wrap between serials.
            if (!row.serials.empty())
                smallText(pos_module::PosTexts::current().serial_no() + QLatin1Char(':') +
                          QStringList(row.serials.begin(), row.serials.end()).join(QStringLiteral(" /")));
            for (const auto& sub : row.subRows) emit(sub);
        }
    }

    void emit(const ReceiptDividerNode&) {
        QImage divider(layout_.widthDots, kEscPosDividerHeight, QImage::Format_RGB32);
        divider.fill(Qt::white);
        for (int y : {12, 13})
            std::fill_n(reinterpret_cast<QRgb*>(divider.scanLine(y)), divider.width(), qRgb(0, 0, 0));
        out_.rasterImage(divider, EscPosAlign::left);
    }

    void emit(const ReceiptQrCodeNode& node) { out_.qrCode(node.data); }

    void emit(const ReceiptCompanyLogoNode&) {
        // A missing or undecodable logo prints nothing, not even the blank line that follows a
        // logo.
        if (!document_.logo) return;
        const QImage logo = PosReceiptEscPosDocumentRenderer::logoRaster(*document_.logo, layout_.widthDots);
        if (logo.isNull()) return;
        out_.rasterImage(logo, EscPosAlign::center);
        out_.feed(1);
    }

    const ReceiptRenderDocument& document_;
    EscPosPaperLayout layout_;
    EscPosGenerator out_;
};

}  // namespace

// Each layout has 12 dots per character, the width of a font A cell: 32 x 12 = 384. A paper name
// not matched here gets the widest layout.
EscPosPaperLayout escPosPaperLayout(const PaperWidth& paper) {
    if (paper == QStringLiteral("58mm")) return {.charsPerLine = 32, .widthDots = 384};
    if (paper == QStringLiteral("50mm")) return {.charsPerLine = 28, .widthDots = 336};
    return {.charsPerLine = 48, .widthDots = 576};
}

QImage PosReceiptEscPosDocumentRenderer::logoRaster(const QByteArray& logoBytes, int widthDots) {
    QImage image = QImage::fromData(logoBytes);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {};
    // Half the paper width, rounded down to a multiple of 8: 576 dots give 288, 336 give 168.
    const int target = (widthDots / 16) * 8;
    int width = std::min(image.width(), target);
    // Rounds up to a multiple of 8, so a 100-pixel logo becomes 104 wide. This cannot pass the
    // target, itself a multiple of 8; the clamp below matters when the paper is under 16 dots and
    // the target is 0.
    if (width % 8 != 0) width += 8 - width % 8;
    width = std::clamp(width, 8, std::max(8, target));
    if (image.width() != width) {
        // The height keeps the proportions (600 x 300 becomes 288 x 144) and is at least 1 for a
        // very flat logo. The product is taken in 64 bits so that large images don't overflow.
        const int height = std::max(1, int(qint64(image.height()) * width / image.width()));
        image = areaAverageResize(image, QSize(width, height));
    } else {
        // The loops below read pixels as QRgb with plain alpha, which needs this 32-bit format.
        image = image.convertToFormat(QImage::Format_ARGB32);
    }

    const qint64 pixels = qint64(image.width()) * image.height();
    qint64 dark = 0;
    qint64 light = 0;
    bool opaque = true;
    std::vector<int> luminance;
    luminance.reserve(size_t(pixels));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            opaque = opaque && qAlpha(line[x]) == 255;
            const int l = escPosLuminance(line[x]);
            luminance.push_back(l);
            // The two tests are complementary, so a pixel counts as exactly one of dark and light.
            // Of 1000 opaque pixels, 700 dark ones cause inversion; 990 don't, as the 10 light
            // ones are not over 2 percent. A single pixel that isn't fully opaque rules inversion
            // out.
            dark += l < 192 ? 1 : 0;
            light += l > 191 ? 1 : 0;
        }
    }
    // A mostly dark, opaque logo is light lettering on a dark ground: print the lettering.
    const bool inverted = opaque && pixels > 0 && dark * 100 > pixels * 65 && light * 100 > pixels * 2;

    QImage raster(image.size(), QImage::Format_RGB32);
    size_t i = 0;
    for (int y = 0; y < raster.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(raster.scanLine(y));
        for (int x = 0; x < raster.width(); ++x, ++i) {
            // Uses the same threshold as the count, and reads the luminances in the row order in
            // which they were stored.
            const bool black = inverted ? luminance[i] > 191 : luminance[i] < 192;
            line[x] = black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return raster;
}

QByteArray PosReceiptEscPosDocumentRenderer::renderNow(const ReceiptRenderDocument& document,
                                                       const PaperWidth& paper, const QString& fontFamily) {
    return EscPosDocumentWriter(document, escPosPaperLayout(paper), fontFamily).write();
}

// Takes its arguments by value so that the coroutine owns them for as long as it runs.
QCoro::Task<QByteArray> PosReceiptEscPosDocumentRenderer::render(ReceiptRenderDocument document,
                                                                 PaperWidth paper, QString fontFamily) {
    co_return renderNow(document, paper, fontFamily);
}

QCoro::Task<data_module::PricingResult<QByteArray>> buildReceiptEscPos(
    data_module::OrdersVo order, EtimsPrintData printData,
    std::optional<data_module::ReceiptEntity> receiptTemplate) {
    auto built = ReceiptRenderDocumentBuilder::build(order, printData, receiptTemplate);
    // A failed build returns its error before the logo is loaded.
    if (built.isLeft()) co_return core_module::Left{built.left()};
    const PaperWidth paper = templatePaper(receiptTemplate);
    auto logo = co_await loadReceiptLogo(receiptTemplate);
    ReceiptRenderDocument document{.logo = std::move(logo), .nodes = std::move(built.right().nodes)};
    // lines the printer's code pages can't hold print as pictures in the raster receipt's font
    auto bytes = co_await PosReceiptEscPosDocumentRenderer::render(std::move(document), paper,
                                                                   loadReceiptFont().family);
    co_return core_module::Right{std::move(bytes)};
}

}  // namespace pos_module
