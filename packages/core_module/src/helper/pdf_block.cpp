/*
 * Measures, paints and divides the blocks a page is built from. Containers ask their children for
 * heights at the width each will get, then paint them into boxes of just that size, so height()
 * and paint() must derive widths in the same way. Text is wrapped by QTextLayout on a fine-grained
 * measuring device, and the layout made for height() is handed to the next paint() of equal width.
 * Dividing never alters a block: it builds new head and tail blocks, and children that stay whole
 * are shared between the old and new containers.
 */
#include "core_module/src/helper/pdf_block.h"

#include "core_module/src/helper/row_part_widths.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace core_module::pdf_layout {

namespace {

// Text is laid out on a device of 16 x 72 dpi: at 72 dpi glyph metrics would be rounded to whole
// points. Layout units are then sixteenths of a point.
constexpr double kPdfBlockTextUnits = 16;

const QImage& pdfBlockMeasureDevice() {
    // one per thread: documents are laid out off the UI thread, and a QImage is no shared object
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 72 x 16 is 1152 dots per inch; divided by 0.0254 metres per inch that gives 45354 dots
        // per metre after rounding.
        const int dotsPerMeter = int(std::lround(72 * kPdfBlockTextUnits / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

// One wrapping of a text. The paragraph layouts keep their positions in layout units, while the
// figures beside them are already in points. Line bottoms run on across paragraphs, so they can be
// compared directly with the height left on a page.
struct PdfText::LaidOut {
    struct Line {
        qsizetype start = 0;  // offset of its first character in the whole text
        double bottom = 0;    // points from the text's top
    };
    double width = 0;  // points it wraps in
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    std::vector<Line> lines;
    double height = 0;      // points
    double widestLine = 0;  // points
};

namespace {

using PdfBlockLaidOut = PdfText::LaidOut;

// A width of none lays each paragraph on one line.
PdfBlockLaidOut pdfBlockLayOut(const PdfText& block, std::optional<double> width) {
    PdfBlockLaidOut out;
    out.width = width.value_or(0);
    const QFont font(block.font(), &pdfBlockMeasureDevice());
    QTextOption option(block.alignment);
    // a receipt is laid out as it prints, whatever the language's direction; a right-to-left
    // script still runs right to left inside its line
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = 0;
    qsizetype offset = 0;
    for (const QString& paragraph : block.text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, &pdfBlockMeasureDevice());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        // The width has to be set before the line's height and text range are read, because it
        // decides where the line ends. An empty paragraph still yields one line, so blank lines
        // take up height.
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // One column more than the paragraph has characters keeps it on a single line and is
            // never zero.
            if (width)
                line.setLineWidth(std::max(0.0, *width * kPdfBlockTextUnits));
            else
                line.setNumColumns(int(paragraph.size()) + 1);
            line.setPosition(QPointF(0, y));
            y += line.height();
            // textStart() counts from the paragraph's start, so the offset makes it a position in
            // the whole text, as split() needs for its cut.
            out.lines.push_back({.start = offset + line.textStart(), .bottom = y / kPdfBlockTextUnits});
            out.widestLine = std::max(out.widestLine, line.naturalTextWidth() / kPdfBlockTextUnits);
        }
        layout->endLayout();
        out.paragraphs.push_back(std::move(layout));
        // The extra one stands for the newline that split() removed: in "ab\ncd" the second
        // paragraph starts at 3.
        offset += paragraph.size() + 1;
    }
    out.height = y / kPdfBlockTextUnits;
    return out;
}

std::shared_ptr<PdfColumn> pdfBlockColumn(std::vector<PdfBlockPtr> children) {
    return std::make_shared<PdfColumn>(std::move(children));
}

}  // namespace

// By default a block stays whole; only blocks that override this can continue on the next page.
std::optional<PdfSplit> PdfBlock::split(double, double) const {
    return std::nullopt;
}

// The child wraps in what the side insets leave: at width 100 with 10 on either side it gets 80.
// Insets wider than the box leave it 0, not a negative width.
double PdfInset::height(double width) const {
    return insets.top + child->height(std::max(0.0, width - insets.left - insets.right)) + insets.bottom;
}

double PdfInset::naturalWidth() const {
    return insets.left + child->naturalWidth() + insets.right;
}

void PdfInset::paint(QPainter& painter, const QRectF& box) const {
    // the child's width as height() gave it, to the last bit: a text keeps the lines it laid out
    const double width = std::max(0.0, box.width() - insets.left - insets.right);
    child->paint(painter, QRectF(box.x() + insets.left, box.y() + insets.top, width,
                                 box.height() - insets.top - insets.bottom));
}

// Hinting is off so that glyph widths are not fitted to the measuring device's pixel grid and
// scale evenly to the painter's.
QFont PdfText::font() const {
    QFont f;
    if (!family.isEmpty()) f.setFamilies({family});
    f.setPointSizeF(style.size);
    f.setBold(style.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The cached height is keyed by width alone, so text, style, alignment and family must not change
// once a height has been asked for. The comparison is exact, and another width replaces both the
// height and the kept lines.
double PdfText::height(double width) const {
    if (!heightAt_ || heightAt_->first != width) {
        auto laidOut = std::make_shared<const LaidOut>(pdfBlockLayOut(*this, width));
        heightAt_.emplace(width, laidOut->height);
        laidOut_ = std::move(laidOut);
    }
    return heightAt_->second;
}

double PdfText::naturalWidth() const {
    if (!naturalWidth_) naturalWidth_ = pdfBlockLayOut(*this, std::nullopt).widestLine;
    return *naturalWidth_;
}

void PdfText::paint(QPainter& painter, const QRectF& box) const {
    // Moving the layout out frees its memory after this paint, while the cached height stays. A
    // second paint, or one at another width, lays the text out again.
    std::shared_ptr<const LaidOut> laidOut = std::move(laidOut_);
    if (!laidOut || laidOut->width != box.width())
        laidOut = std::make_shared<const LaidOut>(pdfBlockLayOut(*this, box.width()));
    painter.save();
    painter.translate(box.topLeft());
    // Brings layout units back to points. Every paragraph is drawn at the origin because its lines
    // already carry their distance from the text's top.
    painter.scale(1 / kPdfBlockTextUnits, 1 / kPdfBlockTextUnits);
    painter.setPen(style.color);
    for (const auto& paragraph : laidOut->paragraphs) paragraph->draw(&painter, QPointF(0, 0));
    painter.restore();
}

// Keeps as many whole lines as fit: with bottoms at 12, 24 and 36 and 30 available, the cut falls
// at the start of the third line. No line fitting, or all of them fitting, means there is nothing
// to divide.
std::optional<PdfSplit> PdfText::split(double width, double available) const {
    const auto laidOut = pdfBlockLayOut(*this, width);
    std::size_t fitting = 0;
    while (fitting < laidOut.lines.size() && laidOut.lines[fitting].bottom <= available) ++fitting;
    if (fitting == 0 || fitting == laidOut.lines.size()) return std::nullopt;
    const qsizetype cut = laidOut.lines[fitting].start;
    QString head = text.left(cut);
    // Left in place, the newline would give the head an empty line more than was counted as
    // fitting.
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

// Walks down to the first child that does not fit and offers it the room left over. With three
// children of 40 and 100 available, the third is asked to divide at 20; if it cannot, it opens the
// tail whole.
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
        // The first child neither fits nor divides, so the column has to move as a whole.
        if (head.empty()) return std::nullopt;
        tail.insert(tail.end(), children.begin() + std::ptrdiff_t(i) + 1, children.end());
        return PdfSplit{.head = pdfBlockColumn(std::move(head)), .tail = pdfBlockColumn(std::move(tail))};
    }
    return std::nullopt;
}

std::vector<double> PdfRow::partWidths(double width) const {
    std::vector<core_module::RowPartSize> sizes;
    sizes.reserve(parts.size());
    // Only parts without a weight are measured, as rowPartWidths() does not use the natural width
    // of a weighted one.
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

// Weighted parts count with their natural width too, as nothing is there to be shared out when the
// width is free.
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
        // In a row 30 high, a centred part of height 10 starts 10 below the top.
        const double y = alignment == Alignment::center ? box.y() + (rowHeight - h) / 2 : box.y();
        parts[i].block->paint(painter, QRectF(x, y, widths[i], h));
        x += widths[i];
    }
}

// Every part must either fit or divide at the same height; one that can do neither keeps the whole
// row together. With 50 available, a part of height 30 goes to the head whole while a text of
// height 80 beside it continues in the tail. Centred rows are refused, since their parts do not
// share a top edge.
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
    // All parts fit, so there is no tail to carry over.
    if (!divided) return std::nullopt;
    return PdfSplit{.head = std::make_shared<PdfRow>(std::move(head), alignment),
                    .tail = std::make_shared<PdfRow>(std::move(tail), alignment)};
}

}  // namespace core_module::pdf_layout
