/*
 * Paints small pictures chosen by a path, either with the drawing functions here or from SVG
 * resources. AssetImage::paint looks the path up in drawings() first and in iconTable() second; a
 * path in neither paints nothing. A drawing works in its own design coordinates, which paint
 * scales to the box, while a table icon is rendered at its own proportions and, if it has one
 * colour, tinted in an offscreen image. Both tables and the parsed SVG renderers are built on
 * first use and kept for the whole run. The widget only stores path, size and colour, and mirrors
 * the painter for right-to-left arrows before it calls paint.
 */
#include "core_module/src/ui/common/asset_image.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>

namespace core_module {

namespace {

// Each drawing works in a 24 x 24 (icons) or its own design box and is scaled into `box`.
using Draw = std::function<void(QPainter&, const std::optional<QColor>& tint, bool currentColor)>;

// The caller's tint wins over the drawing's own colour. `own` is 0xAARRGGBB, so it goes through
// fromRgba, which keeps the alpha byte.
QColor pick(const std::optional<QColor>& tint, QRgb own) {
    return tint ? *tint : QColor::fromRgba(own);
}

// The width is in design units, since the painter is already scaled: 2 in a 24-unit box shown at
// 48 pixels is 4 pixels wide.
QPen stroke(const QColor& c, qreal w) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The exact mirror of chevronRight about x = 12 (15 becomes 9, 8 becomes 16), with a darker
// default colour.
void chevronLeft(QPainter& p, const std::optional<QColor>& tint, bool) {
    p.setPen(stroke(pick(tint, 0xFF101828), 2));
    p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
}

void cross(QPainter& p, const QColor& c, qreal width) {
    p.setPen(stroke(c, width));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

void refresh(QPainter& p, const std::optional<QColor>& tint, bool) {
    const QColor c = pick(tint, 0xFF008F1A);
    p.setPen(stroke(c, 2));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The arc runs
    // from 60 to 330 degrees, which leaves a quarter open at the right for the arrow head.
    p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 270 * 16);
    QPainterPath head;
    head.moveTo(20.5, 3.5);
    head.lineTo(20.5, 9);
    head.lineTo(15, 9);
    p.drawPath(head);
}

// `selected` is fixed by the table entry that names the picture. Only the selected box takes the
// tint; the empty one is always grey on white.
void checkbox(QPainter& p, const std::optional<QColor>& tint, bool selected) {
    const QRectF box(3, 3, 18, 18);
    if (!selected) {
        p.setPen(QPen(QColor::fromRgba(0xFFD0D5DD), 1.2));
        p.setBrush(Qt::white);
        // The pen straddles the edge, so the box is inset by half a unit: the 1.2 wide outline
        // then reaches from 2.9 to 21.1, about the size of the filled box, and the two states do
        // not seem to jump.
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(pick(tint, 0xFF008F1A));
    p.drawRoundedRect(box, 4, 4);
    p.setPen(stroke(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(7.5, 12), QPointF(10.5, 15), QPointF(16.5, 9)}));
}

void redStar(QPainter& p, const std::optional<QColor>& tint, bool) {
    p.setPen(stroke(pick(tint, 0xFFFF3B30), 3));
    // Three lines through the centre, 60 degrees apart, make six rays. The first has a = 90
    // degrees and runs from (12, 4) to (12, 20); the sine is subtracted because y grows downwards.
    for (int i = 0; i < 3; ++i) {
        const double a = i * std::numbers::pi / 3 + std::numbers::pi / 2;
        p.drawLine(QPointF(12 + 8 * std::cos(a), 12 - 8 * std::sin(a)),
                   QPointF(12 - 8 * std::cos(a), 12 + 8 * std::sin(a)));
    }
}

void backspace(QPainter& p, const std::optional<QColor>& tint, bool) {
    const QColor c = pick(tint, 0xFFFF3B30);
    p.setPen(stroke(c, 1.8));
    QPainterPath body;
    body.moveTo(8, 5);
    body.lineTo(20, 5);
    body.quadTo(22, 5, 22, 7);
    body.lineTo(22, 17);
    body.quadTo(22, 19, 20, 19);
    body.lineTo(8, 19);
    body.lineTo(2, 12);
    // Draws the last slanted edge, from the tip at (2, 12) back to (8, 5).
    body.closeSubpath();
    p.drawPath(body);
    p.drawLine(QPointF(11, 9), QPointF(17, 15));
    p.drawLine(QPointF(17, 9), QPointF(11, 15));
}

// "Something went wrong": a page with a broken corner and a warning badge, 260 x 196.
void wrong(QPainter& p, const std::optional<QColor>& tint, bool) {
    const QColor c = pick(tint, 0xFF008F1A);
    // Shades of the one colour, multiplied with its own alpha so that a translucent tint stays
    // translucent throughout: 0.08 of a half-opaque tint gives 0.04.
    auto a = [&](qreal alpha) {
        QColor x = c;
        x.setAlphaF(alpha * c.alphaF());
        return x;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(a(0.08));
    p.drawEllipse(QRectF(40, 12, 180, 180));
    p.setBrush(a(0.12));
    p.drawRoundedRect(QRectF(52, 176, 156, 10), 5, 5);
    QPainterPath page;
    page.addPolygon(QPolygonF({{84, 38}, {158, 38}, {180, 60}, {180, 164}, {84, 164}}));
    // addPolygon leaves the outline open; without this the page would have no left edge.
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(a(0.55), 2.5));
    p.drawPath(page);
    p.setPen(QPen(a(0.3), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(100, 78), QPointF(150, 78));
    p.drawLine(QPointF(100, 98), QPointF(162, 98));
    p.drawLine(QPointF(100, 118), QPointF(136, 118));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(178, 142), 26, 26);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(178, 128), QPointF(178, 145));
    // With a round cap a point becomes a disc as wide as the pen, here the dot of the exclamation
    // mark.
    p.drawPoint(QPointF(178, 156));
}

// An empty tray, 120 x 90, in greys.
void orderEmpty(QPainter& p, const std::optional<QColor>& tint, bool) {
    // The tint reaches the lines only; the ground ellipse and the white of the tray stay as they
    // are.
    const QColor line = pick(tint, 0xFFD0D5DD);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFF2F4F7));
    p.drawEllipse(QRectF(14, 70, 92, 14));
    QPainterPath box;
    box.moveTo(22, 44);
    box.lineTo(36, 22);
    box.lineTo(84, 22);
    box.lineTo(98, 44);
    box.lineTo(98, 74);
    box.quadTo(98, 78, 94, 78);
    box.lineTo(26, 78);
    box.quadTo(22, 78, 22, 74);
    box.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(line, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(box);
    // The front lip starts and ends on the tray's corners at (22, 44) and (98, 44) and dips to y =
    // 54. It comes after the tray, whose white fill would cover it.
    QPainterPath slot;
    slot.moveTo(22, 44);
    slot.lineTo(46, 44);
    slot.quadTo(48, 54, 60, 54);
    slot.quadTo(72, 54, 74, 44);
    slot.lineTo(98, 44);
    p.setBrush(Qt::NoBrush);
    p.drawPath(slot);
    p.drawLine(QPointF(60, 4), QPointF(60, 12));
    p.drawLine(QPointF(38, 8), QPointF(43, 14));
    p.drawLine(QPointF(82, 8), QPointF(77, 14));
}

// Magnifier of the search boxes.
void magnifier(QPainter& p, const std::optional<QColor>& tint, bool) {
    p.setPen(stroke(pick(tint, 0xFF667085), 2));
    p.drawEllipse(QPointF(11, 11), 7, 7);
    // The handle starts on the rim: at 45 degrees the circle reaches 11 + 7 * 0.707, about 15.95.
    p.drawLine(QPointF(16, 16), QPointF(21, 21));
}

// Clear button of fields: a filled grey disc with a white cross.
void closeFill(QPainter& p, const std::optional<QColor>& tint, bool) {
    p.setPen(Qt::NoPen);
    p.setBrush(pick(tint, 0xFFD0D5DD));
    p.drawEllipse(QPointF(12, 12), 11, 11);
    p.setPen(stroke(Qt::white, 2));
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
}

// Eye of secret fields; `crossed` while the text is shown.
void eye(QPainter& p, const std::optional<QColor>& tint, bool crossed) {
    p.setPen(stroke(pick(tint, 0xFF667085), 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath lid;
    lid.moveTo(2, 12);
    // A quadratic curve gets only halfway to its control point, so controls at y = 2 and 22 give
    // an eye from y = 7 to 17.
    lid.quadTo(12, 2, 22, 12);
    lid.quadTo(12, 22, 2, 12);
    p.drawPath(lid);
    p.drawEllipse(QPointF(12, 12), 3, 3);
    if (crossed) p.drawLine(QPointF(4, 20), QPointF(20, 4));
}

void chevronRight(QPainter& p, const std::optional<QColor>& tint, bool) {
    p.setPen(stroke(pick(tint, 0xFF98A2B3), 2));
    p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
}

// Funnel of the filter buttons.
void funnel(QPainter& p, const std::optional<QColor>& tint, bool) {
    p.setPen(stroke(pick(tint, 0xFF344054), 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(20, 5), QPointF(14, 12.5), QPointF(14, 19),
                             QPointF(10, 21), QPointF(10, 12.5)}));
}

// Sliders of the sort-and-filter button.
void sliders(QPainter& p, const std::optional<QColor>& tint, bool) {
    const QColor color = pick(tint, 0xFF344054);
    p.setPen(stroke(color, 1.8));
    // The white fill hides the line behind each knob, which is why a row's line is drawn before
    // its knob.
    p.setBrush(Qt::white);
    const double knobs[] = {15, 8, 13};
    for (int row = 0; row < 3; ++row) {
        const double y = 6 + row * 6;
        p.drawLine(QPointF(3, y), QPointF(21, y));
        p.drawEllipse(QPointF(knobs[row], y), 2.2, 2.2);
    }
}

// Bar code of the scan buttons: bars inside corner marks.
void barcode(QPainter& p, const std::optional<QColor>& tint, bool) {
    const QColor color = pick(tint, 0xFF344054);
    p.setPen(stroke(color, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(2, 3), QPointF(6, 3)}));
    p.drawPolyline(QPolygonF({QPointF(18, 3), QPointF(22, 3), QPointF(22, 7)}));
    p.drawPolyline(QPolygonF({QPointF(2, 17), QPointF(2, 21), QPointF(6, 21)}));
    p.drawPolyline(QPolygonF({QPointF(18, 21), QPointF(22, 21), QPointF(22, 17)}));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Left edge and width of each bar; the last one ends at 18.5, inside the corner marks.
    const std::pair<double, double> bars[] = {{5.5, 1.5}, {8, 1}, {10, 2}, {13, 1}, {15, 1.5}, {17.5, 1}};
    for (const auto& [x, width] : bars) p.drawRect(QRectF(x, 7, width, 10));
}

// A drawing and the size of the coordinate box it is written for. paint divides by both sides of
// `design`, so neither may be zero.
struct Entry {
    QSizeF design;
    Draw draw;
};

// Several paths may share one function; the lambdas bind what differs, such as a line width or a
// state.
const std::map<QString, Entry>& drawings() {
    static const std::map<QString, Entry> entries{
        {QStringLiteral("images/back.svg"), {{24, 24}, chevronLeft}},
        {QStringLiteral("images/ic_back.svg"), {{24, 24}, chevronLeft}},
        {QStringLiteral("images/xthin.svg"),
         {{24, 24}, [](QPainter& p, const auto& t, bool) { cross(p, pick(t, 0xFF667085), 1.5); }}},
        {QStringLiteral("images/x_bold.svg"),
         {{24, 24}, [](QPainter& p, const auto& t, bool) { cross(p, pick(t, 0xFF101828), 2.4); }}},
        {QStringLiteral("icons/close.svg"),
         {{24, 24}, [](QPainter& p, const auto& t, bool) { cross(p, pick(t, 0xFF667085), 1.6); }}},
        {QStringLiteral("images/refresh.svg"), {{24, 24}, refresh}},
        {QStringLiteral("images/checkbox_select.svg"),
         {{24, 24}, [](QPainter& p, const auto& t, bool) { checkbox(p, t, true); }}},
        {QStringLiteral("images/checkbox_normal.svg"),
         {{24, 24}, [](QPainter& p, const auto& t, bool) { checkbox(p, t, false); }}},
        {QStringLiteral("images/ic_red_star.png"), {{24, 24}, redStar}},
        {QStringLiteral("icons/backspace_outlined.svg"), {{24, 24}, backspace}},
        {QStringLiteral("images/wrong.svg"), {{260, 196}, wrong}},
        {QStringLiteral("images/order_empty.svg"), {{120, 90}, orderEmpty}},
        {QStringLiteral("images/search.svg"), {{24, 24}, magnifier}},
        {QStringLiteral("images/close_fill.svg"), {{24, 24}, closeFill}},
        {QStringLiteral("images/open_eye.svg"),
         {{24, 24}, [](QPainter& p, const auto& t, bool) { eye(p, t, false); }}},
        {QStringLiteral("images/hide_eye.svg"),
         {{24, 24}, [](QPainter& p, const auto& t, bool) { eye(p, t, true); }}},
        {QStringLiteral("images/arrow_right.svg"), {{24, 24}, chevronRight}},
        {QStringLiteral("images/arrow_left.svg"), {{24, 24}, chevronLeft}},
        {QStringLiteral("images/filter.svg"), {{24, 24}, funnel}},
        {QStringLiteral("images/ic_filter2.svg"), {{24, 24}, sliders}},
        {QStringLiteral("images/barcode.svg"), {{24, 24}, barcode}},
    };
    return entries;
}

// An icon of the set (or one of the program's own pictures), from icons/icon_table.txt.
struct IconEntry {
    // Full resource path, ready for QSvgRenderer.
    QString resource;
    std::optional<QColor> colour;  // the set's icons are one colour; this is their default
    bool ownColours = false;       // the program's own marks keep theirs
};

// Used when neither the caller nor the table names a colour.
constexpr QRgb kIconTextColour = 0xFF344054;

// Each line holds a name, an icon and optionally a colour, parted by spaces. "a%20b.svg pin red"
// gives the key "a b.svg", the resource ":/icon_set/pin.svg" and red. Lines with fewer than two
// fields are skipped, a repeated name keeps its first line, and a file that does not open gives an
// empty table.
std::map<QString, IconEntry> readIconTable() {
    std::map<QString, IconEntry> table;
    QFile file(QStringLiteral(":/packages/core_module/icons/icon_table.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2) continue;
        IconEntry entry;
        if (fields[1].startsWith(QLatin1String("own:"))) {
            // What follows "own:" is a file name with its extension, unlike the set's icons, which
            // get ".svg" added.
            entry.resource = QStringLiteral(":/packages/core_module/icons/") + fields[1].mid(4);
            entry.ownColours = true;
        } else {
            entry.resource = QStringLiteral(":/icon_set/") + fields[1] + QStringLiteral(".svg");
        }
        if (fields.size() > 2) entry.colour = QColor(fields[2]);
        // names hold no blank in the table: a space is written %20
        table.emplace(QString(fields[0]).replace(QStringLiteral("%20"), QStringLiteral(" ")),
                      std::move(entry));
    }
    return table;
}

const std::map<QString, IconEntry>& iconTable() {
    static const std::map<QString, IconEntry> table = readIconTable();
    return table;
}

// Parsed once per picture; pictures are painted on the UI thread only.
QSvgRenderer& rendererOf(const QString& resource) {
    // Keyed by resource, so names that share an icon share its renderer. A failed load is kept too
    // and not tried again. The returned reference stays valid as the map grows.
    static std::map<QString, std::unique_ptr<QSvgRenderer>> renderers;
    auto& renderer = renderers[resource];
    if (!renderer) renderer = std::make_unique<QSvgRenderer>(resource);
    return *renderer;
}

// The picture's own proportions, centred in `box`.
QRectF fitted(const QSizeF& own, const QRectF& box) {
    // Without a usable size there are no proportions to keep, so the whole box is used. Otherwise
    // a 24 x 12 picture in a 48 x 48 box becomes 48 x 24, 12 below the top.
    if (own.isEmpty()) return box;
    const QSizeF size = own.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void paintIcon(QPainter& painter, const IconEntry& entry, const QRectF& box,
               const std::optional<QColor>& color) {
    QSvgRenderer& renderer = rendererOf(entry.resource);
    if (!renderer.isValid()) return;
    const QRectF target = fitted(renderer.defaultSize(), box);
    if (entry.ownColours) {
        renderer.render(&painter, target);
        return;
    }
    // one colour: the shape is drawn, then filled with the colour it is shown in
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Sized in device pixels to stay sharp: 20 x 20 at a ratio of 1.5 gives 30 x 30. At least one
    // pixel, as a painter cannot begin on a null image.
    QImage shape((target.size() * ratio).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the fill below depends on the alpha found in them.
    shape.fill(Qt::transparent);
    {
        // Lives in its own block so that painting on the image has ended before the image is
        // drawn.
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&shapePainter, QRectF(QPointF(0, 0), target.size()));
        // SourceIn keeps the fill only where the shape has alpha, in proportion to it: an edge
        // pixel half covered becomes half-opaque colour.
        shapePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shapePainter.fillRect(QRectF(QPointF(0, 0), target.size()),
                              color.value_or(entry.colour.value_or(QColor::fromRgba(kIconTextColour))));
    }
    painter.drawImage(target, shape);
}

}  // namespace

// The widget is fixed at `size` rounded to whole pixels, and paintEvent fills that rounded
// rectangle.
AssetImage::AssetImage(QString path, QSizeF size, std::optional<QColor> color, bool isCurrentColor,
                       QWidget* parent)
    : QWidget(parent), path_(std::move(path)), size_(size), color_(color), isCurrentColor_(isCurrentColor) {
    setFixedSize(size_.toSize());
    // Clicks pass through to the widget beneath, such as a button that carries the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// No colour brings back the picture's defaults. The repaint is only scheduled here.
void AssetImage::setColor(std::optional<QColor> color) {
    color_ = color;
    update();
}

// Tells that a table lists the path, not that its SVG can be loaded.
bool AssetImage::isKnown(const QString& path) {
    return drawings().contains(path) || iconTable().contains(path);
}

void AssetImage::paint(QPainter& painter, const QString& path, const QRectF& box, std::optional<QColor> color,
                       bool isCurrentColor) {
    if (box.isEmpty()) return;
    const auto it = drawings().find(path);
    // A path in both tables gets the drawing, since the icon table is asked only after a miss.
    if (it == drawings().end()) {
        if (const auto icon = iconTable().find(path); icon != iconTable().end()) {
            painter.save();
            // The tinted shape is drawn as an image and may be resampled to fit its target.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            paintIcon(painter, icon->second, box, color);
            painter.restore();
        }
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // After the move to the box's corner, each axis is scaled by itself: 260 x 196 in a 130 x 98
    // box gives 0.5 for both. A box of other proportions stretches the drawing, whereas table
    // icons keep theirs.
    painter.scale(box.width() / it->second.design.width(), box.height() / it->second.design.height());
    it->second.draw(painter, color, isCurrentColor);
    painter.restore();
}

bool AssetImage::followsReadingDirection(const QString& path) {
    static const QSet<QString> arrows{QStringLiteral("images/back.svg"), QStringLiteral("images/ic_back.svg"),
                                      QStringLiteral("images/arrow_left.svg"),
                                      QStringLiteral("images/arrow_right.svg")};
    return arrows.contains(path);
}

void AssetImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Maps x to width - x, so in a 24 wide widget 8 lands on 16. paint does no mirroring of its
    // own.
    if (isRightToLeft() && followsReadingDirection(path_)) {
        p.translate(width(), 0);
        p.scale(-1, 1);
    }
    paint(p, path_, QRectF(rect()), color_, isCurrentColor_);
}

}  // namespace core_module
