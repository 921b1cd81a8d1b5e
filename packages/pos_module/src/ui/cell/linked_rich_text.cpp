/*
 * Shows text made of styled spans, some of them tappable links, with an optional control before
 * the first line. linkedSpans cuts a text into spans, and the widget shapes them in laidOut(),
 * whose result serves painting, hit testing and line counts. Heights come from oneLine() when the
 * text fits on one line with room to spare, and from a full layout otherwise. The layout, the
 * heights and the one-line measure are caches filled on demand, and invalidate() has to drop them
 * together when the text or the control changes. A mouse press remembers a link's span, and the
 * release reports it if it ends on the same span.
 */
#include "pos_module/src/ui/cell/linked_rich_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace pos_module {

// Cuts the text at each occurrence of a link key, keeping the text between the links in the base
// style. "Pay 5 now" with the key "5" gives "Pay ", "5" and " now". Empty pieces make no span, so
// an empty text gives an empty list.
std::vector<RichTextSpan> linkedSpans(const core_module::TextStyle& base, const QString& text,
                                      const LinkStyles& links, bool tappable) {
    QStringList alternatives;
    for (const auto& [key, style] : links)
        if (!key.isEmpty()) alternatives << QRegularExpression::escape(key);
    std::vector<RichTextSpan> spans;
    const auto plain = [&](const QString& piece) {
        if (!piece.isEmpty()) spans.push_back({piece, base, false});
    };
    if (alternatives.isEmpty()) {
        plain(text);
        return spans;
    }
    // Where several keys match at the same place, the one that comes first in links wins: with "5"
    // before "50", the text "50" gives the link "5" and a plain "0".
    const QRegularExpression pattern(alternatives.join(QLatin1Char('|')),
                                     QRegularExpression::MultilineOption);
    qsizetype at = 0;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        plain(text.mid(at, match.capturedStart() - at));
        const QString piece = match.captured();
        // The search always finds an entry, because a match is exactly one of the keys.
        const auto link =
            std::find_if(links.begin(), links.end(), [&](const auto& l) { return l.first == piece; });
        spans.push_back({piece, link->second, tappable});
        at = match.capturedEnd();
    }
    plain(text.mid(at));
    return spans;
}

namespace {

constexpr qreal kLeadingGap = 4;
const QString kEllipsis = QStringLiteral("\u2026");

// Turns the spans into format ranges for a layout whose text starts at character `from` of the
// whole text. With spans of 5 and 4 characters and from = 3, the first range is start 0, length 2
// and the second start 2, length 4. Spans that end at or before `from` are skipped.
QList<QTextLayout::FormatRange> formatsOf(const std::vector<RichTextSpan>& spans, int from = 0) {
    QList<QTextLayout::FormatRange> formats;
    int at = 0;
    for (const auto& span : spans) {
        const int start = at;
        const int end = at + static_cast<int>(span.text.size());
        at = end;
        if (end <= from) continue;
        QTextLayout::FormatRange range;
        range.start = std::max(start, from) - from;
        range.length = end - std::max(start, from);
        range.format.setFont(span.style.font());
        range.format.setForeground(span.style.color);
        if (span.underline) range.format.setFontUnderline(true);
        formats << range;
    }
    return formats;
}

// The interface font draws the Latin, Greek and Cyrillic letters; past them (Chinese, Arabic, ...)
// a fallback font of other metrics may draw the text. Font metrics can't tell: they answer for the
// fallbacks too.
bool inInterfaceScripts(const QString& text) {
    constexpr char16_t kPastCyrillic = 0x0530;
    // Signs such as the euro or the ellipsis also lie past this limit. They only cause the text to
    // be shaped, which costs time but still gives a right measure.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < kPastCyrillic; });
}

// Width and height of the spans laid on one unbounded line, fallback fonts included.
QSizeF shapedOnOneLine(const std::vector<RichTextSpan>& spans) {
    QString all;
    for (const auto& span : spans) all += span.text;
    // Needs at least one span. oneLine() calls this only after it has met a span with text.
    QTextLayout layout(all, spans.front().style.font());
    layout.setFormats(formatsOf(spans));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The width is large enough never to limit the line; the natural width read below is that of
    // the text.
    line.setLineWidth(1e7);
    layout.endLayout();
    return {line.naturalTextWidth(), line.height()};
}

}  // namespace

// One finished layout for one width. When the text is elided, the last line isn't drawn from
// `full` but from `tail`, followed by the ellipsis.
struct LinkedRichText::Laid {
    int width = -1;
    QTextLayout full;
    int lineCount = 0;  // lines of `full` shown whole
    bool elided = false;
    QTextLayout tail;  // the cut last line, drawn before the ellipsis
    int tailStart = 0;
    QPointF tailPos;
    QPointF ellipsisPos;
    core_module::TextStyle ellipsisStyle;
    qreal height = 0;
    std::vector<QPointF> linePos;
};

// The height-for-width policy makes layouts ask heightForWidth(), and mouse tracking brings move
// events without a pressed button, which the link cursor needs.
LinkedRichText::LinkedRichText(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    nameAfterText();
}

// Defined here, where Laid is a complete type, as the owning pointer needs it to delete the
// layout.
LinkedRichText::~LinkedRichText() = default;

void LinkedRichText::setSpans(std::vector<RichTextSpan> spans) {
    if (spans == params_.spans) return;
    params_.spans = std::move(spans);
    nameAfterText();
    invalidate();
}

// Screen readers read what the caption says, unless the owner gave the caption a name of its own.
void LinkedRichText::nameAfterText() {
    // textName_ is the last name set from the text, which tells it from a name the owner gave. If
    // the name is still "A" from the old text, a new text "B" replaces it; a name such as "Total"
    // set from outside stays.
    if (!accessibleName().isEmpty() && accessibleName() != textName_) return;
    textName_ = text();
    setAccessibleName(textName_);
}

QString LinkedRichText::text() const {
    QString all;
    for (const auto& span : params_.spans) all += span.text;
    return all;
}

// Takes ownership of the control and deletes the one before it; null just removes it. The explicit
// show is needed because a child added to a visible parent stays hidden.
void LinkedRichText::setLeading(QWidget* leading) {
    if (leading_ == leading) return;
    delete leading_;
    leading_ = leading;
    if (leading_) {
        leading_->setParent(this);
        leading_->show();
    }
    invalidate();
}

// laidOut() and heightForWidth() check only the width, so a change that doesn't come through here
// would go on showing the old text or size.
void LinkedRichText::invalidate() {
    laid_.reset();
    heights_.clear();
    oneLine_.reset();
    updateGeometry();
    update();
}

// Returns the cached layout if it was made for this width, or else replaces it. The reference is
// valid only until a call with another width or an invalidate().
const LinkedRichText::Laid& LinkedRichText::laidOut(int width) const {
    if (laid_ && laid_->width == width) return *laid_;
    laid_ = std::make_unique<Laid>();
    Laid& l = *laid_;
    l.width = width;
    const QString all = text();
    const QSize leadSize = leading_ ? leading_->sizeHint() : QSize();
    const qreal indent = leading_ ? leadSize.width() + kLeadingGap : 0;
    const core_module::TextStyle firstStyle =
        params_.spans.empty() ? core_module::TextStyle{} : params_.spans.front().style;

    l.full.setText(all);
    l.full.setFont(firstStyle.font());
    l.full.setFormats(formatsOf(params_.spans));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.full.setTextOption(option);
    l.full.beginLayout();
    qreal y = 0;
    // A maxLines of 0 or less means no limit.
    const int limit = params_.maxLines > 0 ? params_.maxLines : std::numeric_limits<int>::max();
    int made = 0;
    for (;;) {
        QTextLine line = l.full.createLine();
        if (!line.isValid()) break;
        const qreal x = made == 0 ? indent : 0;
        // Only the first line is indented for the control. The width never falls below 1, so a
        // widget narrower than the indent still gets lines.
        line.setLineWidth(std::max<qreal>(1, width - x));
        qreal lineHeight = line.height();
        if (made == 0 && leading_) lineHeight = std::max<qreal>(lineHeight, leadSize.height());
        // The text is centred on a control taller than itself: with a line of 16 and a control of
        // 20 it moves down by 2, and the next line starts 20 lower.
        line.setPosition(QPointF(x, y + (lineHeight - line.height()) / 2));
        l.linePos.push_back(line.position());
        y += lineHeight;
        ++made;
        if (made == limit) break;
    }
    l.full.endLayout();
    l.lineCount = l.full.lineCount();
    const QTextLine last = l.lineCount > 0 ? l.full.lineAt(l.lineCount - 1) : QTextLine();
    // The loop may have stopped at the limit, so characters after the last line mean that the text
    // was cut.
    const bool more = last.isValid() && last.textStart() + last.textLength() < all.size();
    if (more && params_.overflow == TextOverflow::ellipsis) {
        // The last line is laid again, narrower, so that the ellipsis fits after it.
        l.elided = true;
        l.tailStart = last.textStart();
        int at = 0;
        // The ellipsis takes the style of the span in which the cut line begins. With spans of 10
        // and 8 characters and a line starting at 12, the sums are 10 and 18, so the second span
        // gives the style.
        for (const auto& span : params_.spans) {
            at += static_cast<int>(span.text.size());
            l.ellipsisStyle = span.style;
            if (at > l.tailStart) break;
        }
        const qreal dots = QFontMetricsF(l.ellipsisStyle.font()).horizontalAdvance(kEllipsis);
        const qreal x = l.lineCount == 1 ? indent : 0;
        l.tail.setText(all.mid(l.tailStart));
        l.tail.setFont(firstStyle.font());
        l.tail.setFormats(formatsOf(params_.spans, l.tailStart));
        QTextOption single;
        // Breaking anywhere fills the line up to the ellipsis instead of stopping at the last
        // whole word.
        single.setWrapMode(QTextOption::WrapAnywhere);
        l.tail.setTextOption(single);
        l.tail.beginLayout();
        QTextLine cut = l.tail.createLine();
        cut.setLineWidth(std::max<qreal>(1, width - x - dots));
        cut.setPosition(QPointF(0, 0));
        l.tail.endLayout();
        l.tailPos = last.position() - QPointF(0, 0);
        l.tailPos.setX(x);
        l.ellipsisPos = QPointF(x + cut.naturalTextWidth(), last.position().y() + last.ascent());
        // The cut line now belongs to `tail`. With maxLines 2, one whole line remains here and
        // visibleLineCount() adds the elided one back.
        --l.lineCount;
    }
    l.height = std::ceil(y);
    return l;
}

int LinkedRichText::visibleLineCount() const {
    const auto& l = laidOut(width());
    return l.lineCount + (l.elided ? 1 : 0);
}

bool LinkedRichText::isElided() const {
    return laidOut(width()).elided;
}

int LinkedRichText::heightForWidth(int width) const {
    // layouts ask for a few widths over and over while they settle; shaping the text is the cost
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    const auto& line = oneLine();
    // The spare pixel guards against rounding: a text 120.4 wide takes the short way at 122, while
    // at 121 it is laid out in full.
    const int h = line.width >= 0 && line.width + 1 < width ? line.height : laidHeight(width);
    // The oldest entry goes first when the cache is full.
    if (heights_.size() == kHeightCacheSize) heights_.erase(heights_.begin());
    heights_.emplace_back(width, h);
    return h;
}

// Measuring at another width replaces the layout in use, so references from laidOut() must not be
// held across this call.
int LinkedRichText::laidHeight(int width) const {
    const int saved = laid_ ? laid_->width : -1;
    const int h = static_cast<int>(laidOut(width).height);
    if (saved >= 0 && saved != width) laid_.reset();
    return h;
}

// The text on one line, measured once per text: its width with the leading control, and its height
// as a laid-out line takes it (the tallest ascent and descent of its fonts, at least the control's).
// Text in other scripts is shaped, to measure the fallback fonts it is drawn in.
const LinkedRichText::OneLine& LinkedRichText::oneLine() const {
    if (oneLine_) return *oneLine_;
    OneLine line;
    const QSize leadSize = leading_ ? leading_->sizeHint() : QSize();
    qreal natural = leading_ ? leadSize.width() + kLeadingGap : 0;
    qreal ascent = 0;
    qreal descent = 0;
    bool breaks = false;
    bool fallback = false;
    for (const auto& span : params_.spans) {
        // An empty span draws nothing, so its font must not raise the line.
        if (span.text.isEmpty()) continue;
        const QFontMetricsF metrics(span.style.font());
        natural += metrics.horizontalAdvance(span.text);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
        breaks = breaks || span.text.contains(QLatin1Char('\n')) || span.text.contains(QChar::LineSeparator);
        fallback = fallback || !inInterfaceScripts(span.text);
    }
    if (fallback && !breaks) {
        const qreal lead = leading_ ? leadSize.width() + kLeadingGap : 0;
        const QSizeF shaped = shapedOnOneLine(params_.spans);
        // The shaped size replaces the sums made above. Its whole height goes into ascent, with
        // descent at 0, because only their sum is used below.
        natural = lead + shaped.width();
        ascent = shaped.height();
        descent = 0;
    }
    line.natural = natural;
    // Without visible text, or with a forced line break, only the natural width is set, and
    // heightForWidth() is left to lay the text out.
    if (ascent + descent > 0 && !breaks) {
        line.width = natural;
        line.height =
            static_cast<int>(std::ceil(std::max<qreal>(std::ceil(ascent + descent), leadSize.height())));
    }
    oneLine_ = line;
    return *oneLine_;
}

QSize LinkedRichText::sizeHint() const {
    // Rounding up and adding 1 leaves room for the text on one line: 120.4 becomes 122.
    const int w = static_cast<int>(std::ceil(oneLine().natural)) + 1;
    return {w, heightForWidth(w)};
}

QSize LinkedRichText::minimumSizeHint() const {
    // The width may shrink to nothing, but the height is asked for at least 40, since a width near
    // 0 would put about one character on each line and demand a huge height.
    return {0, heightForWidth(std::max(width(), 40))};
}

void LinkedRichText::resizeEvent(QResizeEvent*) {
    laid_.reset();
    if (leading_) {
        const auto& l = laidOut(width());
        const QSize s = leading_->sizeHint();
        const qreal firstHeight =
            l.full.lineCount() > 0 ? std::max<qreal>(l.full.lineAt(0).height(), s.height()) : s.height();
        // The control is centred in the first line, as the text is in laidOut(): a line of 24 and
        // a control of 18 put it at 3.
        leading_->setGeometry(0, static_cast<int>((firstHeight - s.height()) / 2), s.width(), s.height());
    }
}

void LinkedRichText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto& l = laidOut(width());
    // The lines carry their positions from laidOut(), so no further offset is added.
    for (int i = 0; i < l.lineCount; ++i) l.full.lineAt(i).draw(&painter, QPointF());
    if (!l.elided) return;
    l.tail.lineAt(0).draw(&painter, l.tailPos);
    painter.setFont(l.ellipsisStyle.font());
    painter.setPen(l.ellipsisStyle.color);
    painter.drawText(l.ellipsisPos, kEllipsis);
}

// Returns the index of the span under the point, or -1 beside the text, on the control or on the
// ellipsis.
int LinkedRichText::spanAt(const QPointF& point) const {
    const auto& l = laidOut(width());
    int index = -1;
    const auto hit = [&](const QTextLine& line, QPointF origin, int offset) {
        const QRectF box(origin + line.position(), QSizeF(line.naturalTextWidth(), line.height()));
        if (!box.contains(point)) return false;
        index = offset + line.xToCursor(point.x() - box.left(), QTextLine::CursorOnCharacter);
        return true;
    };
    bool found = false;
    for (int i = 0; i < l.lineCount && !found; ++i) found = hit(l.full.lineAt(i), {}, 0);
    // Positions in `tail` count from the start of the cut line, so tailStart turns them back into
    // positions in the whole text.
    if (!found && l.elided) found = hit(l.tail.lineAt(0), l.tailPos, l.tailStart);
    if (!found) return -1;
    int at = 0;
    for (size_t s = 0; s < params_.spans.size(); ++s) {
        at += static_cast<int>(params_.spans[s].text.size());
        // With spans of 10 and 8 characters, position 10 isn't below 10 and belongs to the second
        // span.
        if (index < at) return static_cast<int>(s);
    }
    return -1;
}

void LinkedRichText::mouseMoveEvent(QMouseEvent* event) {
    const int span = spanAt(event->position());
    const bool link = params_.onLink && span >= 0 && params_.spans[span].isLink;
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void LinkedRichText::mousePressEvent(QMouseEvent* event) {
    const int span = spanAt(event->position());
    if (params_.onLink && span >= 0 && params_.spans[span].isLink && event->button() == Qt::LeftButton) {
        pressedSpan_ = span;
        event->accept();
        return;
    }
    pressedSpan_ = -1;
    event->ignore();  // the owner's tap area takes it
}

void LinkedRichText::mouseReleaseEvent(QMouseEvent* event) {
    // The press is forgotten at once, so each one can report a link only once.
    const int pressed = std::exchange(pressedSpan_, -1);
    if (pressed < 0) {
        event->ignore();
        return;
    }
    // spanAt() gives only indexes of the current spans, so this comparison also keeps `pressed` in
    // range if the spans changed since the press.
    if (spanAt(event->position()) == pressed && params_.onLink) params_.onLink(params_.spans[pressed].text);
    event->accept();
}

LinkedRichText* linkedRichText(const core_module::TextStyle& style, const QString& text,
                               const LinkStyles& links, std::optional<int> maxLines,
                               std::function<void(const QString&)> onLink,
                               std::optional<TextOverflow> overflow) {
    // Without a callback the pieces keep their link style but aren't marked as links, so they
    // neither change the cursor nor take presses.
    const bool tappable = static_cast<bool>(onLink);
    // The widget is made without a parent, so the caller has to place it in one or delete it.
    // Missing options mean no line limit and clipping.
    return new LinkedRichText({.spans = linkedSpans(style, text, links, tappable),
                               .maxLines = maxLines.value_or(0),
                               .overflow = overflow.value_or(TextOverflow::clip),
                               .onLink = std::move(onLink)});
}

}  // namespace pos_module
