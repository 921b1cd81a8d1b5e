/*
 * Measures and draws a paragraph of styled spans at whatever width the caller asks for. Text that
 * fits on one line is drawn span by span from cached runs; anything else becomes one wrapped
 * layout, cut with an ellipsis at the line limit. Height, line count and painting all go through
 * laidAt, so what is measured is what gets drawn. The results are cached even from const methods,
 * and a change of spans or line limit has to drop them through forget.
 */
#include "pos_module/src/ui/cell/painted_text.h"

#include "core_base/src/helper/string_ext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pos_module {

// The result for one pair of width and indent, which together are its key in the cache.
struct PaintedText::Laid {
    int width = 0;
    int indent = 0;
    int height = 0;
    int lines = 1;
    std::unique_ptr<QTextLayout> layout;  // none: the text fits on one line
};

namespace {

// When this many results are held, the one added first makes room, even if it was used recently.
constexpr std::size_t kPaintedWidthsKept = 3;
constexpr QChar kPaintedEllipsis(0x2026);

core_module::TextStyle paintedBaseStyle(const std::vector<RichTextSpan>& spans) {
    return spans.empty() ? core_module::TextStyle{} : spans.front().style;
}

QFont paintedSpanFont(const RichTextSpan& span) {
    QFont font = span.style.font();
    if (span.underline) font.setUnderline(true);
    return font;
}

// The line height of the tallest style, as a text view of that style takes it.
qreal paintedLineHeight(const std::vector<RichTextSpan>& spans) {
    qreal height = QFontMetricsF(paintedBaseStyle(spans).font()).height();
    for (const auto& span : spans) height = std::max(height, QFontMetricsF(span.style.font()).height());
    return height;
}

qreal paintedAscent(const std::vector<RichTextSpan>& spans) {
    qreal ascent = QFontMetricsF(paintedBaseStyle(spans).font()).ascent();
    for (const auto& span : spans) ascent = std::max(ascent, QFontMetricsF(span.style.font()).ascent());
    return ascent;
}

// The boldest style: a tail cut to fit in it fits in any of the styles.
QFont paintedWidestFont(const std::vector<RichTextSpan>& spans) {
    core_module::TextStyle widest = paintedBaseStyle(spans);
    for (const auto& span : spans)
        if (span.style.fontWeight > widest.fontWeight || span.style.fontSize > widest.fontSize)
            widest = span.style;
    return widest.font();
}

QTextCharFormat paintedFormat(const RichTextSpan& span) {
    QTextCharFormat format;
    format.setFont(paintedSpanFont(span));
    format.setForeground(span.style.color);
    return format;
}

// Offsets count characters in the joined text: spans of 6 and 2 characters give ranges starting at
// 0 and 6. They fit only a text whose characters keep those positions.
QList<QTextLayout::FormatRange> paintedFormats(const std::vector<RichTextSpan>& spans) {
    QList<QTextLayout::FormatRange> ranges;
    int start = 0;
    for (const auto& span : spans) {
        ranges.append({start, int(span.text.size()), paintedFormat(span)});
        start += int(span.text.size());
    }
    return ranges;
}

// A layout keeps its glyphs only when asked to; else each draw shapes the text again.
std::unique_ptr<QTextLayout> paintedLayout(const QString& text, const QFont& font,
                                           const QTextOption& option) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    return layout;
}

// The span on one line, as a painter's text at a point lays it out.
std::unique_ptr<QTextLayout> paintedRun(const RichTextSpan& span) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    auto layout = paintedLayout(span.text, paintedSpanFont(span), option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // A width no text reaches, so the line's horizontal advance is that of the whole span.
    if (line.isValid()) line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout->endLayout();
    return layout;
}

// Lays the lines out from the top, at most `maxLines` of them; answers where the last allowed line
// starts when the text goes on past it, else -1.
int layPaintedLines(QTextLayout& layout, int width, int indent, int maxLines, qreal& bottom, int& count) {
    // Both outputs cover only the lines that were placed. A cut line is left out of them, so a
    // count of 0 with a cut means that the first line is the one cut.
    bottom = 0;
    count = 0;
    int cutAt = -1;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // Only the first line gives up room for the indent, and it keeps at least 1 pixel.
        line.setLineWidth(count == 0 ? std::max(1, width - indent) : width);
        // A limit of 0 or less fails this test and the one below, so the text then runs to its
        // end.
        if (maxLines > 0 && count == maxLines - 1 &&
            line.textStart() + line.textLength() < int(layout.text().size())) {
            cutAt = line.textStart();
            line.setLineWidth(std::numeric_limits<int>::max() / 4);  // dropped with the layout
            break;
        }
        line.setPosition(QPointF(count == 0 ? indent : 0, bottom));
        bottom += line.height();
        ++count;
        if (maxLines > 0 && count == maxLines) break;
    }
    layout.endLayout();
    return cutAt;
}

}  // namespace

PaintedText::PaintedText(QString text, const core_module::TextStyle& style, int maxLines)
    : maxLines_(maxLines) {
    setText(std::move(text), style);
}

// These are defaulted here because destroying or moving the cached results needs the complete Laid
// type, which only this file defines.
PaintedText::PaintedText() = default;
PaintedText::~PaintedText() = default;
PaintedText::PaintedText(PaintedText&&) noexcept = default;
PaintedText& PaintedText::operator=(PaintedText&&) noexcept = default;

void PaintedText::setText(QString text, const core_module::TextStyle& style) {
    if (spans_.size() == 1 && spans_.front().text == text && spans_.front().style == style) return;
    setSpans({{std::move(text), style, false}});
}

void PaintedText::setSpans(std::vector<RichTextSpan> spans) {
    // Equal spans keep the cached layouts, so setting the same content again costs no new shaping.
    if (spans == spans_) return;
    spans_ = std::move(spans);
    forget();
}

QString PaintedText::text() const {
    QString text;
    for (const auto& span : spans_) text += span.text;
    return text;
}

bool PaintedText::isEmpty() const {
    return std::all_of(spans_.begin(), spans_.end(), [](const RichTextSpan& s) { return s.text.isEmpty(); });
}

void PaintedText::setMaxLines(int maxLines) {
    if (maxLines == maxLines_) return;
    maxLines_ = maxLines;
    forget();
}

void PaintedText::forget() {
    laid_.clear();
    runs_.clear();
    // A negative width means not measured yet; the runs are cleared with it because naturalWidth
    // appends to them.
    natural_ = -1;
}

// Measuring also fills runs_, one run per span in the same order, which paint relies on for text
// on one line.
qreal PaintedText::naturalWidth() const {
    if (natural_ >= 0) return natural_;
    natural_ = 0;
    for (const auto& span : spans_) {
        if (span.text.contains(QLatin1Char('\n'))) {
            runs_.clear();
            // The huge value makes the one-line test in laidAt fail at any width, so text with a
            // line break always gets a wrapped layout.
            natural_ = std::numeric_limits<qreal>::max();  // broken by the text itself
            return natural_;
        }
        runs_.push_back(paintedRun(span));
        natural_ += runs_.back()->lineCount() ? runs_.back()->lineAt(0).horizontalAdvance() : 0;
    }
    return natural_;
}

// The returned reference lasts until its entry is evicted or forget runs, so don't hold it across
// a call for another width.
const PaintedText::Laid& PaintedText::laidAt(int width, int indent) const {
    width = std::max(1, width);
    for (const auto& laid : laid_)
        if (laid->width == width && laid->indent == indent) return *laid;
    auto laid = std::make_unique<Laid>();
    laid->width = width;
    laid->indent = indent;
    // One pixel is kept spare: at width 100 and indent 10, a text 89 wide stays on one line, while
    // 89.5 goes to the wrapped layout.
    if (naturalWidth() + 1 <= width - indent) {
        laid->height = int(std::ceil(paintedLineHeight(spans_)));
    } else {
        QString shown = core_module::keepFiguresWithUnits(text());
        // QTextLayout breaks lines at this separator. It replaces one character with one, so the
        // format offsets still hold.
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QList<QTextLayout::FormatRange> formats = paintedFormats(spans_);
        QTextOption option(alignment_ & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        auto layout = paintedLayout(shown, paintedBaseStyle(spans_).font(), option);
        layout->setFormats(formats);
        qreal bottom = 0;
        int count = 0;
        const int cutAt = layPaintedLines(*layout, width, indent, maxLines_, bottom, count);
        if (cutAt >= 0) {
            // the last allowed line takes the rest, cut with an ellipsis; the lines above stay
            QString tail = shown.mid(cutAt);
            // The rest of the text has to run on as a single line, so its own breaks become
            // spaces.
            tail.replace(QChar::LineSeparator, QLatin1Char(' '));
            // Counts the leading spaces that trimming removes, which the format offsets must allow
            // for.
            qsizetype lead = 0;
            while (lead < tail.size() && tail[lead].isSpace()) ++lead;
            const QString trimmed = tail.trimmed();
            const int lastWidth = count == 0 ? std::max(1, width - indent) : width;
            const QString elided =
                QFontMetricsF(paintedWidestFont(spans_)).elidedText(trimmed, Qt::ElideRight, lastWidth);
            const bool cut = elided.endsWith(kPaintedEllipsis) && elided != trimmed;
            // Characters taken from the source text, without the ellipsis.
            const qsizetype kept = cut ? elided.size() - 1 : elided.size();
            const int breakSize = cutAt > 0 ? 1 : 0;
            QString text = shown.left(cutAt);
            if (breakSize) text += QChar::LineSeparator;
            text += elided;
            // the runs follow their characters to the new places
            const int from = cutAt + int(lead);
            // With cutAt 20 and no leading space, the tail moves from 20 to 21, behind the
            // inserted separator; one leading space brings the shift back to 0.
            const int shift = breakSize - int(lead);
            QList<QTextLayout::FormatRange> moved;
            QTextCharFormat last = formats.isEmpty() ? QTextCharFormat() : formats.back().format;
            for (const auto& range : formats) {
                // A range that crosses the cut is split. With cutAt 20, no lead and 8 characters
                // kept, the range 15 to 40 becomes 5 characters at 15 and 8 at 21.
                const int end = range.start + range.length;
                if (range.start < cutAt)
                    moved.append({range.start, std::min(end, cutAt) - range.start, range.format});
                const int a = std::max(range.start, from);
                const int b = std::min(end, from + int(kept));
                if (a < b) {
                    moved.append({a + shift, b - a, range.format});
                    last = range.format;
                }
            }
            // The ellipsis has no source character, so it takes the format of the last kept one.
            if (cut) moved.append({int(text.size()) - 1, 1, last});
            layout = paintedLayout(text, paintedBaseStyle(spans_).font(), option);
            layout->setFormats(moved);
            // The second pass sets bottom and count afresh, now with the shortened line included.
            layPaintedLines(*layout, width, indent, maxLines_, bottom, count);
        }
        laid->lines = std::max(1, count);
        // Never less than one line of the tallest style, and rounded up so that no part of a pixel
        // is lost.
        laid->height = int(std::ceil(std::max(bottom, paintedLineHeight(spans_))));
        laid->layout = std::move(layout);
    }
    if (laid_.size() == kPaintedWidthsKept) laid_.erase(laid_.begin());
    laid_.push_back(std::move(laid));
    return *laid_.back();
}

int PaintedText::heightAt(int width, int indent) const {
    return laidAt(width, indent).height;
}

int PaintedText::lineCountAt(int width, int indent) const {
    return laidAt(width, indent).lines;
}

// Only the box's left, top and width are used; its height neither clips nor centres the text.
void PaintedText::paint(QPainter& painter, const QRect& box, int indent) const {
    if (spans_.empty()) return;
    const Laid& laid = laidAt(box.width(), indent);
    if (laid.layout) {
        // The indent and alignment are already in the layout's lines, so it is drawn from the
        // box's corner.
        laid.layout->draw(&painter, box.topLeft());
        return;
    }
    const qreal natural = naturalWidth();
    // For a box at 10, 200 wide, with indent 20 and text 80 wide, x is 30 on the left, 130 on the
    // right and 80 when centred.
    qreal x = box.left() + indent;
    if (alignment_ & Qt::AlignRight)
        x = box.left() + box.width() - natural;
    else if (alignment_ & Qt::AlignHCenter)
        x = box.left() + indent + (box.width() - indent - natural) / 2;
    // All spans share one baseline: with a tallest ascent of 20, a run whose ascent is 12 is drawn
    // 8 lower than the box's top.
    const qreal baseline = box.top() + paintedAscent(spans_);
    for (std::size_t i = 0; i < spans_.size() && i < runs_.size(); ++i) {
        const QTextLayout& run = *runs_[i];
        if (run.lineCount() == 0) continue;
        const QTextLine line = run.lineAt(0);
        painter.setPen(spans_[i].style.color);
        run.draw(&painter, QPointF(x, baseline - line.ascent()));
        x += line.horizontalAdvance();
    }
}

}  // namespace pos_module
