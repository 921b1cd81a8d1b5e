#include "core_module/src/ui/common/text_view.h"

#include "core_base/src/helper/string_ext.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

#include <cmath>
#include <vector>

namespace core_module {

namespace {

// Widths a layout passes through in turn (its hint, its minimum, the final width) stay known.
constexpr qsizetype kWidthsKept = 4;

QString shownTextOf(const QString& text) {
    QString shown = text.size() > TextView::kMostShownCharacters
                        ? text.left(TextView::kMostShownCharacters) + QChar(0x2026)
                        : text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return keepFiguresWithUnits(std::move(shown));
}

// What a wrapped line starts with to keep the direction its text had where it was cut: each line
// is shaped alone, so the isolates still open at the cut open again, and a line whose text ran
// against the view's direction (digits after a Latin name in Arabic) starts with that direction's
// mark instead of taking the view's.
QString continuationMarks(QStringView before, Qt::LayoutDirection viewDirection) {
    enum class Strong { none, left, right };
    struct Scope {
        QChar opener;  // none for the text itself
        Strong base;   // the scope's own direction
        Strong last = Strong::none;
    };
    const Strong view = viewDirection == Qt::RightToLeft ? Strong::right : Strong::left;
    std::vector<Scope> scopes{{QChar(), view}};
    auto popTo = [&scopes](auto isOpener) {
        for (auto i = scopes.size(); i > 1; --i)
            if (isOpener(scopes[i - 1].opener.unicode())) {
                scopes.resize(i - 1);
                return;
            }
    };
    for (const QChar c : before) {
        switch (c.unicode()) {
            case 0x2066:
            case 0x202A:
            case 0x202D:  // LRI, LRE, LRO
                scopes.push_back({c, Strong::left});
                continue;
            case 0x2067:
            case 0x202B:
            case 0x202E:  // RLI, RLE, RLO
                scopes.push_back({c, Strong::right});
                continue;
            case 0x2068:  // FSI: its first letter decides
                scopes.push_back({c, Strong::none});
                continue;
            case 0x2069:  // PDI closes the last isolate and what opened inside it
                popTo([](char16_t u) { return u >= 0x2066 && u <= 0x2068; });
                continue;
            case 0x202C:  // PDF closes the last embedding
                if (scopes.size() > 1 && !(scopes.back().opener.unicode() >= 0x2066)) scopes.pop_back();
                continue;
            default:
                break;
        }
        const auto direction = c.direction();
        const Strong strong = direction == QChar::DirL                                ? Strong::left
                              : direction == QChar::DirR || direction == QChar::DirAL ? Strong::right
                                                                                      : Strong::none;
        if (strong == Strong::none) continue;
        Scope& scope = scopes.back();
        scope.last = strong;
        if (scope.base == Strong::none) scope.base = strong;
    }
    QString marks;
    for (auto i = std::size_t{1}; i < scopes.size(); ++i) {
        const Scope& scope = scopes[i];
        if (scope.opener.unicode() == 0x2068 && scope.base != Strong::none)
            marks += QChar(scope.base == Strong::left ? 0x2066 : 0x2067);
        else
            marks += scope.opener;
    }
    const Scope& inner = scopes.back();
    if (inner.last != Strong::none && inner.last != inner.base)
        marks += QChar(inner.last == Strong::left ? 0x200E : 0x200F);  // LRM, RLM
    return marks;
}

// A line laid out as a painter's text in a box lays it out without wrapping, its glyphs kept: a
// repaint draws the same pixels without shaping the line again.
struct ShapedLine {
    std::unique_ptr<QTextLayout> layout;  // none for an empty line, which a painter leaves out
    qreal width = 0;                      // of the widest line of the layout
    qreal height = 0;
};

ShapedLine shapedLine(const QString& line, const QFont& font, Qt::LayoutDirection direction,
                      qreal boxHeight) {
    ShapedLine shaped;
    if (line.isEmpty()) return shaped;
    QString text = line;
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    shaped.layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    shaped.layout->setTextOption(option);
    shaped.layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    shaped.layout->beginLayout();
    while (true) {
        QTextLine laidOut = shaped.layout->createLine();
        if (!laidOut.isValid()) break;
        laidOut.setLineWidth(0x01000000);
        height += leading;
        height = qCeil(height);  // lines on whole pixels
        laidOut.setPosition(QPointF(0, height));
        height += laidOut.ascent() + laidOut.descent();
        shaped.width = std::max(shaped.width, laidOut.naturalTextWidth());
        if (height >= boxHeight) break;
    }
    shaped.layout->endLayout();
    shaped.height = height;
    return shaped;
}

// Where QPainter::drawText(box, alignment, line) puts the line's glyphs, cut at the box as it cuts.
void drawShapedLine(QPainter& p, const ShapedLine& shaped, const QRectF& box, Qt::Alignment visual) {
    if (!shaped.layout) return;
    qreal top = 0;
    if (visual & Qt::AlignBottom)
        top = box.height() - shaped.height;
    else if (visual & Qt::AlignVCenter)
        top = (box.height() - shaped.height) / 2;
    qreal left = 0;
    if (visual & Qt::AlignRight)
        left = box.width() - shaped.width;
    else if (visual & Qt::AlignHCenter)
        left = (box.width() - shaped.width) / 2;
    const bool cut = !box.contains(QRectF(box.x() + left, box.y() + top, shaped.width, shaped.height));
    if (cut) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    for (int i = 0; i < shaped.layout->lineCount(); ++i) {
        const QTextLine line = shaped.layout->lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (visual & Qt::AlignRight)
            x = box.width() - advance;
        else if (visual & Qt::AlignHCenter)
            x = (box.width() - advance) / 2;
        line.draw(&p, QPointF(box.x() + x, box.y() + top));
    }
    if (cut) p.restore();
}

}  // namespace

struct TextView::ShapedLines {
    QStringList lines;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qreal lineHeight = 0;
    std::vector<ShapedLine> shaped;
};

TextView::TextView(QString text, TextStyle style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), shown_(shownTextOf(text_)), style_(std::move(style)) {
    takeStyleFont();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TextView::~TextView() = default;

void TextView::forgetLines() {
    linesByWidth_.clear();
    widest_.reset();
}

void TextView::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    shown_ = shownTextOf(text_);
    forgetLines();
    updateGeometry();
    update();
}

// The style's font and its line height, kept: a layout asks a card's texts their heights many times.
void TextView::takeStyleFont() {
    font_ = style_.font();
    lineHeight_ = QFontMetricsF(font_).height();
    setFont(font_);
}

void TextView::changeEvent(QEvent* event) {
    // wrapped lines carry the direction they were cut in
    if (event->type() == QEvent::LayoutDirectionChange) forgetLines();
    QWidget::changeEvent(event);
}

void TextView::setStyle(const TextStyle& style) {
    style_ = style;
    takeStyleFont();
    forgetLines();
    updateGeometry();
    update();
}

void TextView::setMaxLines(int maxLines) {
    maxLines_ = maxLines;
    forgetLines();
    updateGeometry();
    update();
}

void TextView::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void TextView::setGradient(std::optional<QLinearGradient> gradient) {
    gradient_ = std::move(gradient);
    update();
}

QStringList TextView::visibleLines(int width) const {
    if (width <= 0) width = 1;
    for (const auto& [known, lines] : linesByWidth_)
        if (known == width) return lines;
    // a single line narrower than the width, as the size hint measured it shaped, is not broken:
    // a list of cards lays each out at its hint width and again at the list's
    const bool fits = widest_ && *widest_ + 1 <= width && !shown_.contains(QChar::LineSeparator);
    QStringList lines = fits ? QStringList{shown_.trimmed()} : layOut(width);
    if (linesByWidth_.size() == kWidthsKept) linesByWidth_.removeFirst();
    linesByWidth_.append({width, lines});
    return lines;
}

QStringList TextView::layOut(int width) const {
    ++layoutCount_;
    QStringList lines;
    const QFont& f = font_;
    const QFontMetricsF fm(f);
    const QString& rest = shown_;
    const Qt::LayoutDirection direction = layoutDirection();
    QTextLayout layout(rest, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const QString piece = rest.mid(line.textStart(), line.textLength());
        const QString marks = lines.isEmpty()
                                  ? QString()
                                  : continuationMarks(QStringView(rest).left(line.textStart()), direction);
        if (maxLines_ > 0 && lines.size() == maxLines_ - 1) {
            // the last allowed line takes everything left, cut with an ellipsis
            QString tail = rest.mid(line.textStart());
            tail.replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << marks + fm.elidedText(tail.trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << marks + QString(piece).remove(QChar::LineSeparator).trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty()) lines << QString();
    return lines;
}

bool TextView::isElided(int width) const {
    const QStringList lines = visibleLines(width);
    return !lines.isEmpty() && lines.last().endsWith(QChar(0x2026));
}

namespace {

// A line's width as the wrapping layout takes it: shaped, with the fallback fonts of its script,
// which can be wider than the metrics of the style's own font.
qreal laidOutWidth(const QString& line, const QFont& font) {
    QTextLayout layout(line, font);
    layout.beginLayout();
    QTextLine laidOut = layout.createLine();
    qreal width = 0;
    if (laidOut.isValid()) {
        laidOut.setNumColumns(int(line.size()));
        width = laidOut.naturalTextWidth();
    }
    layout.endLayout();
    return width;
}

}  // namespace

QSize TextView::sizeHint() const {
    if (!widest_) {
        ++layoutCount_;
        const QFont& f = font_;
        const QFontMetricsF fm(f);
        qreal widest = 0;
        for (const QString& line : shown_.split(QChar::LineSeparator))
            widest = std::max({widest, fm.horizontalAdvance(line), laidOutWidth(line, f)});
        widest_ = widest;
    }
    const int w = static_cast<int>(std::ceil(*widest_)) + 1;
    return {w, heightForWidth(w)};
}

QSize TextView::minimumSizeHint() const {
    const QFontMetricsF fm(font_);
    return {static_cast<int>(std::ceil(fm.horizontalAdvance(QChar(0x2026)))) + 1,
            static_cast<int>(std::ceil(lineHeight_))};
}

int TextView::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(lineHeight_ * visibleLines(width).size()));
}

// The lines as the painter would shape them, kept while the lines, the painter's font and its
// direction stay; none where a painter's text would pick one of several variants of a text.
const TextView::ShapedLines* TextView::shapedFor(const QStringList& lines, const QPainter& painter,
                                                 qreal lineHeight) {
    const QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    if (shaped_ && shaped_->lines == lines && shaped_->font == painter.font() && shaped_->dpiX == dpiX &&
        shaped_->dpiY == dpiY && shaped_->direction == painter.layoutDirection() &&
        shaped_->lineHeight == lineHeight)
        return shaped_.get();
    shaped_.reset();
    for (const QString& line : lines)
        if (line.contains(QChar(0x9c))) return nullptr;
    ++shapeCount_;
    auto shaped = std::make_unique<ShapedLines>();
    shaped->lines = lines;
    shaped->font = painter.font();
    shaped->dpiX = dpiX;
    shaped->dpiY = dpiY;
    shaped->direction = painter.layoutDirection();
    shaped->lineHeight = lineHeight;
    for (const QString& line : lines)
        shaped->shaped.push_back(shapedLine(line, shaped->font, shaped->direction, lineHeight));
    shaped_ = std::move(shaped);
    return shaped_.get();
}

void TextView::paintEvent(QPaintEvent*) {
    const QStringList lines = visibleLines(width());
    const qreal lineHeight = lineHeight_;
    const qreal total = lineHeight * lines.size();
    qreal top = 0;
    if (alignment_ & Qt::AlignVCenter)
        top = (height() - total) / 2;
    else if (alignment_ & Qt::AlignBottom)
        top = height() - total;

    const auto flags = (alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    auto drawLines = [&](QPainter& p) {
        p.setFont(font_);
        const ShapedLines* shaped = shapedFor(lines, p, lineHeight);
        const Qt::Alignment visual = QStyle::visualAlignment(p.layoutDirection(), flags);
        qreal y = top;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRectF box(0, y, width(), lineHeight);
            if (shaped)
                drawShapedLine(p, shaped->shaped[std::size_t(i)], box, visual);
            else
                p.drawText(box, static_cast<int>(flags), lines[i]);
            y += lineHeight;
        }
    };

    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!gradient_) {
        p.setPen(style_.color);
        drawLines(p);
        return;
    }
    // glyph shapes take the gradient (source-in), laid over the text's own box
    const qreal dpr = devicePixelRatioF();
    QImage mask((size() * dpr), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(dpr);
    mask.fill(Qt::transparent);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::TextAntialiasing);
        mp.setPen(Qt::black);
        drawLines(mp);
        mp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient g = *gradient_;
        g.setCoordinateMode(QGradient::ObjectMode);
        mp.fillRect(QRectF(0, top, width(), total), QBrush(g));
    }
    p.drawImage(0, 0, mask);
}

}  // namespace core_module
