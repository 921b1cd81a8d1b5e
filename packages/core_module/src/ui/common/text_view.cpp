#include "core_module/src/ui/common/text_view.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace core_module {

namespace {

// Widths a layout passes through in turn (its hint, its minimum, the final width) stay known.
constexpr qsizetype kWidthsKept = 4;

QString shownTextOf(const QString& text) {
    QString shown = text.size() > TextView::kMostShownCharacters
                        ? text.left(TextView::kMostShownCharacters) + QChar(0x2026)
                        : text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

}  // namespace

TextView::TextView(QString text, TextStyle style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), shown_(shownTextOf(text_)), style_(std::move(style)) {
    setFont(style_.font());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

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

void TextView::setStyle(const TextStyle& style) {
    style_ = style;
    setFont(style_.font());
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
    const QFont f = style_.font();
    const QFontMetricsF fm(f);
    const QString& rest = shown_;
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
        if (maxLines_ > 0 && lines.size() == maxLines_ - 1) {
            // the last allowed line takes everything left, cut with an ellipsis
            QString tail = rest.mid(line.textStart());
            tail.replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << fm.elidedText(tail.trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << QString(piece).remove(QChar::LineSeparator).trimmed();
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
        const QFont f = style_.font();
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
    const QFontMetricsF fm(style_.font());
    return {static_cast<int>(std::ceil(fm.horizontalAdvance(QChar(0x2026)))) + 1,
            static_cast<int>(std::ceil(fm.height()))};
}

int TextView::heightForWidth(int width) const {
    const QFontMetricsF fm(style_.font());
    return static_cast<int>(std::ceil(fm.height() * visibleLines(width).size()));
}

void TextView::paintEvent(QPaintEvent*) {
    const QStringList lines = visibleLines(width());
    const QFontMetricsF fm(style_.font());
    const qreal lineHeight = fm.height();
    const qreal total = lineHeight * lines.size();
    qreal top = 0;
    if (alignment_ & Qt::AlignVCenter)
        top = (height() - total) / 2;
    else if (alignment_ & Qt::AlignBottom)
        top = height() - total;

    auto drawLines = [&](QPainter& p) {
        p.setFont(style_.font());
        qreal y = top;
        for (const QString& line : lines) {
            const QRectF box(0, y, width(), lineHeight);
            p.drawText(box, static_cast<int>((alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                       line);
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
