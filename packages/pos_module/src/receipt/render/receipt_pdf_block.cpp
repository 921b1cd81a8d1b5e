#include "pos_module/src/receipt/render/receipt_pdf_block.h"

#include "core_module/src/helper/row_part_widths.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pos_module {

namespace {

// Text is laid out on a device of 16 x 72 dpi: at 72 dpi glyph metrics would be rounded to
// whole points. Layout units are then sixteenths of a point.
constexpr double kTextUnitsPerPoint = 16;

const QImage& textMeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(72 * kTextUnitsPerPoint / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Lays the text out in layout units; a width of none lays each paragraph on one line.
struct LaidOutText {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    double height = 0;      // points
    double widestLine = 0;  // points
};

LaidOutText layOut(const ReceiptPdfText& block, std::optional<double> width) {
    LaidOutText out;
    const QFont font(block.font(), &textMeasureDevice());
    QTextOption option(block.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = 0;
    for (const QString& paragraph : block.text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, &textMeasureDevice());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            if (width)
                line.setLineWidth(std::max(0.0, *width * kTextUnitsPerPoint));
            else
                line.setNumColumns(int(paragraph.size()) + 1);
            line.setPosition(QPointF(0, y));
            y += line.height();
            out.widestLine = std::max(out.widestLine, line.naturalTextWidth() / kTextUnitsPerPoint);
        }
        layout->endLayout();
        out.paragraphs.push_back(std::move(layout));
    }
    out.height = y / kTextUnitsPerPoint;
    return out;
}

}  // namespace

double ReceiptPdfInset::height(double width) const {
    return insets.top + child->height(std::max(0.0, width - insets.left - insets.right)) + insets.bottom;
}

double ReceiptPdfInset::naturalWidth() const {
    return insets.left + child->naturalWidth() + insets.right;
}

void ReceiptPdfInset::paint(QPainter& painter, const QRectF& box) const {
    child->paint(painter, box.adjusted(insets.left, insets.top, -insets.right, -insets.bottom));
}

double ReceiptPdfCenter::height(double width) const {
    return child->height(std::min(width, child->naturalWidth()));
}

double ReceiptPdfCenter::naturalWidth() const {
    return child->naturalWidth();
}

void ReceiptPdfCenter::paint(QPainter& painter, const QRectF& box) const {
    const double w = std::min(box.width(), child->naturalWidth());
    child->paint(painter, QRectF(box.x() + (box.width() - w) / 2, box.y(), w, child->height(w)));
}

double ReceiptPdfColumn::height(double width) const {
    double h = 0;
    for (const auto& c : children) h += c->height(width);
    return h;
}

double ReceiptPdfColumn::naturalWidth() const {
    double w = 0;
    for (const auto& c : children) w = std::max(w, c->naturalWidth());
    return w;
}

void ReceiptPdfColumn::paint(QPainter& painter, const QRectF& box) const {
    double y = box.y();
    for (const auto& c : children) {
        const double h = c->height(box.width());
        c->paint(painter, QRectF(box.x(), y, box.width(), h));
        y += h;
    }
}

std::vector<double> ReceiptPdfRow::childWidths(double width) const {
    std::vector<core_module::RowPartSize> sizes;
    sizes.reserve(children.size());
    for (const auto& c : children)
        sizes.push_back({.weight = double(c.flex), .natural = c.flex > 0 ? 0 : c.block->naturalWidth()});
    return core_module::rowPartWidths(width, sizes);
}

double ReceiptPdfRow::height(double width) const {
    const auto widths = childWidths(width);
    double h = 0;
    for (std::size_t i = 0; i < children.size(); ++i) h = std::max(h, children[i].block->height(widths[i]));
    return h;
}

double ReceiptPdfRow::naturalWidth() const {
    double w = 0;
    for (const auto& c : children) w += c.block->naturalWidth();
    return w;
}

void ReceiptPdfRow::paint(QPainter& painter, const QRectF& box) const {
    const auto widths = childWidths(box.width());
    const double rowHeight = height(box.width());
    double x = box.x();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const double h = children[i].block->height(widths[i]);
        const double y = crossAlignment == CrossAlignment::center ? box.y() + (rowHeight - h) / 2 : box.y();
        children[i].block->paint(painter, QRectF(x, y, widths[i], h));
        x += widths[i];
    }
}

QFont ReceiptPdfText::font() const {
    QFont f;
    if (!family.isEmpty()) f.setFamilies({family});
    f.setPointSizeF(style.size);
    f.setBold(style.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double ReceiptPdfText::height(double width) const {
    return layOut(*this, width).height;
}

double ReceiptPdfText::naturalWidth() const {
    return layOut(*this, std::nullopt).widestLine;
}

void ReceiptPdfText::paint(QPainter& painter, const QRectF& box) const {
    const auto laidOut = layOut(*this, box.width());
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(1 / kTextUnitsPerPoint, 1 / kTextUnitsPerPoint);
    painter.setPen(style.color);
    for (const auto& paragraph : laidOut.paragraphs) paragraph->draw(&painter, QPointF(0, 0));
    painter.restore();
}

void ReceiptPdfDivider::paint(QPainter& painter, const QRectF& box) const {
    painter.save();
    QPen pen(color);
    pen.setWidthF(thickness);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const double y = box.y() + kMargin;
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    painter.restore();
}

double ReceiptPdfImage::height(double width) const {
    if (image.isNull() || image.height() == 0) return 0;
    return std::min(imageHeight, width * image.height() / image.width());
}

double ReceiptPdfImage::naturalWidth() const {
    if (image.isNull() || image.height() == 0) return 0;
    return imageHeight * image.width() / image.height();
}

void ReceiptPdfImage::paint(QPainter& painter, const QRectF& box) const {
    if (image.isNull()) return;
    const double h = height(box.width());
    const double w = h * image.width() / image.height();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(box.x() + (box.width() - w) / 2, box.y(), w, h), image);
    painter.restore();
}

std::vector<std::vector<bool>> ReceiptPdfQrCode::modules() const {
    std::vector<std::vector<bool>> rows;
    const QByteArray utf8 = data.toUtf8();
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_L);
    if (!code) return rows;
    rows.assign(std::size_t(code->width), std::vector<bool>(std::size_t(code->width), false));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) rows[y][x] = code->data[y * code->width + x] & 1;
    QRcode_free(code);
    return rows;
}

void ReceiptPdfQrCode::paint(QPainter& painter, const QRectF& box) const {
    const auto rows = modules();
    if (rows.empty()) return;
    const double module = side / double(rows.size());
    // one path of all dark modules: adjacent squares leave no hairline seams in the PDF
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows.size(); ++x)
            if (rows[y][x]) path.addRect(QRectF(box.x() + x * module, box.y() + y * module, module, module));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::black);
    painter.restore();
}

double receiptBlocksHeight(const std::vector<ReceiptPdfBlockPtr>& blocks, double width) {
    double h = 0;
    for (const auto& b : blocks) h += b->height(width);
    return h;
}

void paintReceiptBlocks(QPainter& painter, const std::vector<ReceiptPdfBlockPtr>& blocks, const QRectF& box) {
    double y = box.y();
    for (const auto& b : blocks) {
        const double h = b->height(box.width());
        b->paint(painter, QRectF(box.x(), y, box.width(), h));
        y += h;
    }
}

}  // namespace pos_module
