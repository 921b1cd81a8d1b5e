#include "erp_module/src/pdf/layout/pdf_block.h"

#include "core_module/src/helper/row_part_widths.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace erp_module {

namespace {

// Text is laid out on a device of 16 x 72 dpi: at 72 dpi glyph metrics would be rounded to whole
// points. Layout units are then sixteenths of a point.
constexpr double kPdfBlockTextUnits = 16;

const QImage& pdfBlockMeasureDevice() {
    // one per thread: documents are laid out off the UI thread, and a QImage is no shared object
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(72 * kPdfBlockTextUnits / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

struct PdfBlockLine {
    qsizetype start = 0;  // offset of its first character in the whole text
    double bottom = 0;    // points from the text's top
};

struct PdfBlockLaidOut {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    std::vector<PdfBlockLine> lines;
    double height = 0;      // points
    double widestLine = 0;  // points
};

// A width of none lays each paragraph on one line.
PdfBlockLaidOut pdfBlockLayOut(const PdfText& block, std::optional<double> width) {
    PdfBlockLaidOut out;
    const QFont font(block.font(), &pdfBlockMeasureDevice());
    QTextOption option(block.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = 0;
    qsizetype offset = 0;
    for (const QString& paragraph : block.text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, &pdfBlockMeasureDevice());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            if (width)
                line.setLineWidth(std::max(0.0, *width * kPdfBlockTextUnits));
            else
                line.setNumColumns(int(paragraph.size()) + 1);
            line.setPosition(QPointF(0, y));
            y += line.height();
            out.lines.push_back({.start = offset + line.textStart(), .bottom = y / kPdfBlockTextUnits});
            out.widestLine = std::max(out.widestLine, line.naturalTextWidth() / kPdfBlockTextUnits);
        }
        layout->endLayout();
        out.paragraphs.push_back(std::move(layout));
        offset += paragraph.size() + 1;
    }
    out.height = y / kPdfBlockTextUnits;
    return out;
}

std::shared_ptr<PdfColumn> pdfBlockColumn(std::vector<PdfBlockPtr> children) {
    return std::make_shared<PdfColumn>(std::move(children));
}

QPainterPath pdfBlockOutline(const QRectF& r, double radius, PdfDecoratedBox::Corners corners) {
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(r);
        return path;
    }
    if (corners == PdfDecoratedBox::Corners::all) {
        path.addRoundedRect(r, radius, radius);
        return path;
    }
    const double d = 2 * radius;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

}  // namespace

std::optional<PdfSplit> PdfBlock::split(double, double) const {
    return std::nullopt;
}

double PdfInset::height(double width) const {
    return insets.top + child->height(std::max(0.0, width - insets.left - insets.right)) + insets.bottom;
}

double PdfInset::naturalWidth() const {
    return insets.left + child->naturalWidth() + insets.right;
}

void PdfInset::paint(QPainter& painter, const QRectF& box) const {
    child->paint(painter, box.adjusted(insets.left, insets.top, -insets.right, -insets.bottom));
}

QFont PdfText::font() const {
    QFont f;
    if (!family.isEmpty()) f.setFamilies({family});
    f.setPointSizeF(style.size);
    f.setBold(style.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double PdfText::height(double width) const {
    if (!heightAt_ || heightAt_->first != width)
        heightAt_.emplace(width, pdfBlockLayOut(*this, width).height);
    return heightAt_->second;
}

double PdfText::naturalWidth() const {
    if (!naturalWidth_) naturalWidth_ = pdfBlockLayOut(*this, std::nullopt).widestLine;
    return *naturalWidth_;
}

void PdfText::paint(QPainter& painter, const QRectF& box) const {
    const auto laidOut = pdfBlockLayOut(*this, box.width());
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(1 / kPdfBlockTextUnits, 1 / kPdfBlockTextUnits);
    painter.setPen(style.color);
    for (const auto& paragraph : laidOut.paragraphs) paragraph->draw(&painter, QPointF(0, 0));
    painter.restore();
}

std::optional<PdfSplit> PdfText::split(double width, double available) const {
    const auto laidOut = pdfBlockLayOut(*this, width);
    std::size_t fitting = 0;
    while (fitting < laidOut.lines.size() && laidOut.lines[fitting].bottom <= available) ++fitting;
    if (fitting == 0 || fitting == laidOut.lines.size()) return std::nullopt;
    const qsizetype cut = laidOut.lines[fitting].start;
    QString head = text.left(cut);
    if (head.endsWith(QLatin1Char('\n'))) head.chop(1);  // the break falls between paragraphs
    return PdfSplit{.head = std::make_shared<PdfText>(head, style, alignment, family),
                    .tail = std::make_shared<PdfText>(text.mid(cut), style, alignment, family)};
}

double PdfColumn::height(double width) const {
    double h = 0;
    for (const auto& c : children) h += c->height(width);
    return h;
}

double PdfColumn::naturalWidth() const {
    double w = 0;
    for (const auto& c : children) w = std::max(w, c->naturalWidth());
    return w;
}

void PdfColumn::paint(QPainter& painter, const QRectF& box) const {
    double y = box.y();
    for (const auto& c : children) {
        const double h = c->height(box.width());
        c->paint(painter, QRectF(box.x(), y, box.width(), h));
        y += h;
    }
}

std::optional<PdfSplit> PdfColumn::split(double width, double available) const {
    double used = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const double h = children[i]->height(width);
        if (used + h <= available) {
            used += h;
            continue;
        }
        std::vector<PdfBlockPtr> head(children.begin(), children.begin() + std::ptrdiff_t(i));
        std::vector<PdfBlockPtr> tail;
        if (auto divided = children[i]->split(width, available - used)) {
            head.push_back(divided->head);
            tail.push_back(divided->tail);
        } else {
            tail.push_back(children[i]);
        }
        if (head.empty()) return std::nullopt;
        tail.insert(tail.end(), children.begin() + std::ptrdiff_t(i) + 1, children.end());
        return PdfSplit{.head = pdfBlockColumn(std::move(head)), .tail = pdfBlockColumn(std::move(tail))};
    }
    return std::nullopt;
}

std::vector<double> PdfRow::partWidths(double width) const {
    std::vector<core_module::RowPartSize> sizes;
    sizes.reserve(parts.size());
    for (const auto& p : parts)
        sizes.push_back({.weight = p.weight, .natural = p.weight > 0 ? 0 : p.block->naturalWidth()});
    return core_module::rowPartWidths(width, sizes);
}

double PdfRow::height(double width) const {
    const auto widths = partWidths(width);
    double h = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) h = std::max(h, parts[i].block->height(widths[i]));
    return h;
}

double PdfRow::naturalWidth() const {
    double w = 0;
    for (const auto& p : parts) w += p.block->naturalWidth();
    return w;
}

void PdfRow::paint(QPainter& painter, const QRectF& box) const {
    const auto widths = partWidths(box.width());
    const double rowHeight = height(box.width());
    double x = box.x();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double h = parts[i].block->height(widths[i]);
        const double y = alignment == Alignment::center ? box.y() + (rowHeight - h) / 2 : box.y();
        parts[i].block->paint(painter, QRectF(x, y, widths[i], h));
        x += widths[i];
    }
}

std::optional<PdfSplit> PdfRow::split(double width, double available) const {
    if (alignment != Alignment::top) return std::nullopt;
    const auto widths = partWidths(width);
    std::vector<Part> head;
    std::vector<Part> tail;
    bool divided = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        if (part.block->height(widths[i]) <= available) {
            head.push_back(part);
            // an empty part of the same width keeps the other parts where they were
            tail.push_back({std::make_shared<PdfGap>(part.block->naturalWidth(), 0), part.weight});
            continue;
        }
        if (part.weight <= 0) return std::nullopt;  // a divided natural-width part would change width
        auto pieces = part.block->split(widths[i], available);
        if (!pieces) return std::nullopt;
        head.push_back({pieces->head, part.weight});
        tail.push_back({pieces->tail, part.weight});
        divided = true;
    }
    if (!divided) return std::nullopt;
    return PdfSplit{.head = std::make_shared<PdfRow>(std::move(head), alignment),
                    .tail = std::make_shared<PdfRow>(std::move(tail), alignment)};
}

double PdfFixedBox::naturalWidth() const {
    return boxWidth.value_or(child->naturalWidth());
}

void PdfFixedBox::paint(QPainter& painter, const QRectF& box) const {
    const double w = std::min(box.width(), naturalWidth());
    const double h = child->height(w);
    child->paint(painter, QRectF(box.x(), box.y() + (boxHeight - h) / 2, w, h));
}

double PdfDecoratedBox::height(double width) const {
    return child->height(std::max(0.0, width - 2 * padding)) + 2 * padding;
}

double PdfDecoratedBox::naturalWidth() const {
    return child->naturalWidth() + 2 * padding;
}

void PdfDecoratedBox::paint(QPainter& painter, const QRectF& box) const {
    const QRectF area(box.x(), box.y(), box.width(), height(box.width()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill) painter.fillPath(pdfBlockOutline(area, radius, corners), *fill);
    if (border) {
        QPen pen(*border);
        pen.setWidthF(1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(pdfBlockOutline(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, corners));
    }
    painter.restore();
    child->paint(painter, area.adjusted(padding, padding, -padding, -padding));
}

void PdfImage::paint(QPainter& painter, const QRectF& box) const {
    if (image.isNull() || image.width() == 0 || image.height() == 0) return;
    const double scale = std::min(imageWidth / image.width(), imageHeight / image.height());
    const double w = image.width() * scale;
    const double h = image.height() * scale;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(QRectF(box.x() + (box.width() - w) / 2, box.y() + (imageHeight - h) / 2, w, h), image);
    painter.restore();
}

QSizeF PdfRotated::boundingSize() const {
    const double w = child->naturalWidth();
    const double h = child->height(w);
    const double angle = degrees * std::numbers::pi / 180;
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    return {w * c + h * s, w * s + h * c};
}

double PdfRotated::height(double) const {
    return boundingSize().height();
}

double PdfRotated::naturalWidth() const {
    return boundingSize().width() + rightSpace;
}

void PdfRotated::paint(QPainter& painter, const QRectF& box) const {
    const QSizeF bounds = boundingSize();
    const double w = child->naturalWidth();
    const double h = child->height(w);
    painter.save();
    painter.translate(box.x() + bounds.width() / 2, box.y() + bounds.height() / 2);
    painter.rotate(-degrees);  // the page's y axis points down: negative turns counter-clockwise
    child->paint(painter, QRectF(-w / 2, -h / 2, w, h));
    painter.restore();
}

void PdfRule::paint(QPainter& painter, const QRectF& box) const {
    painter.fillRect(QRectF(box.x(), box.y(), box.width(), thickness), color);
}

double PdfTable::height(double width) const {
    double h = (lead ? lead->height(width) : 0) + (header ? header->height(width) : 0);
    for (const auto& r : rows) h += r->height(width);
    return h;
}

double PdfTable::naturalWidth() const {
    double w = std::max(header ? header->naturalWidth() : 0, lead ? lead->naturalWidth() : 0);
    for (const auto& r : rows) w = std::max(w, r->naturalWidth());
    return w;
}

void PdfTable::paint(QPainter& painter, const QRectF& box) const {
    double y = box.y();
    auto paintOne = [&](const PdfBlockPtr& block) {
        const double h = block->height(box.width());
        block->paint(painter, QRectF(box.x(), y, box.width(), h));
        y += h;
    };
    if (lead) paintOne(lead);
    if (header) paintOne(header);
    for (const auto& r : rows) paintOne(r);
}

std::optional<PdfSplit> PdfTable::split(double width, double available) const {
    double used = (lead ? lead->height(width) : 0) + (header ? header->height(width) : 0);
    std::size_t fitting = 0;
    while (fitting < rows.size()) {
        const double h = rows[fitting]->height(width);
        if (used + h > available) break;
        used += h;
        ++fitting;
    }
    if (fitting == 0 || fitting == rows.size()) return std::nullopt;
    const auto cut = rows.begin() + std::ptrdiff_t(fitting);
    return PdfSplit{
        .head = std::make_shared<PdfTable>(header, std::vector<PdfBlockPtr>(rows.begin(), cut), false, lead),
        .tail = std::make_shared<PdfTable>(repeatHeader ? header : nullptr,
                                           std::vector<PdfBlockPtr>(cut, rows.end()), repeatHeader)};
}

}  // namespace erp_module
