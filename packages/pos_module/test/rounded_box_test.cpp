/*
 * Holds paintRoundedBox to pixel-for-pixel agreement with Qt's own antialiased rounded rectangle.
 * Both ways of painting run through one helper, on identical coloured images with the same offset,
 * and the two images are then compared whole, so a stray pixel outside the box fails as surely as
 * a wrong corner. A second test covers what the caller gets back: pen, brush, clipping and render
 * hint as they were before the call.
 */
#include "pos_module/src/ui/cell/rounded_fill.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <functional>
#include <optional>

using namespace pos_module;

namespace {

QImage roundedBoxOnGround(const QSize& size, const QPoint& at,
                          const std::function<void(QPainter&, const QRect&)>& paint) {
    // Ground shows on all sides of the box: 20x20 placed at (6, 6) gives a 35x35 image, 6 px
    // before the box and 9 after it, so paint spilling over an edge is noticed.
    QImage image(size.width() + 2 * at.x() + 3, size.height() + 2 * at.y() + 3,
                 QImage::Format_ARGB32_Premultiplied);
    // An opaque ground makes translucent fills and soft corner pixels blend with a known colour.
    image.fill(QColor(0x7a, 0x3b, 0x9c));
    QPainter p(&image);
    // moved both ways: by the painter across, by the box down
    p.translate(at.x(), 0);
    paint(p, QRect(QPoint(0, at.y()), size));
    return image;
}

// An antialiased drawRoundedRect, a 1 px outline centred on the outermost pixels.
void paintAsRoundedRect(QPainter& p, const QRect& box, const QColor& fill,
                        const std::optional<QColor>& border, qreal radius) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border ? QPen(*border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    // A 1 px pen straddles its path, so the path moves in by half a pixel: for a box starting at x
    // = 0 the left line runs along 0.5 and covers pixel 0 exactly. Without a pen the fill takes
    // the full box.
    p.drawRoundedRect(border ? QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(box), radius, radius);
}

}  // namespace

TEST(RoundedBox, PaintsThePixelsOfAnAntialiasedRoundedRect) {
    struct Case {
        const char* name;
        QSize size;
        qreal radius;
        QColor fill;
        std::optional<QColor> border;
        QPoint at;
    };
    const Case cases[] = {
        {"a cart line", {326, 88}, 8, Qt::white, QColor(0xe4, 0xe7, 0xec), {5, 5}},
        {"a selected cart line", {326, 88}, 8, QColor(0xe6, 0xf4, 0xea), QColor(0xe6, 0xf4, 0xea), {5, 5}},
        {"a tall outlined box", {352, 600}, 6, Qt::white, QColor(0xea, 0xec, 0xf0), {3, 7}},
        {"a fill without outline", {336, 51}, 8, QColor(0xf2, 0xf4, 0xf7), std::nullopt, {4, 4}},
        {"a half-pixel radius", {57, 33}, 4.5, QColor(0xf2, 0xf4, 0xf7), QColor(0x10, 0x18, 0x28), {2, 9}},
        {"a box just large enough", {20, 20}, 8, Qt::white, QColor(0x10, 0x18, 0x28), {6, 6}},
        {"a box too small for its corners", {12, 30}, 8, Qt::white, QColor(0x10, 0x18, 0x28), {6, 6}},
        {"a translucent fill", {120, 40}, 10, QColor(0, 143, 26, 26), std::nullopt, {5, 5}},
        {"a translucent outline", {120, 40}, 4, Qt::white, QColor(0, 0, 0, 60), {5, 5}},
        {"no radius", {120, 40}, 0, Qt::white, QColor(0x10, 0x18, 0x28), {5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage expected = roundedBoxOnGround(c.size, c.at, [&](QPainter& p, const QRect& box) {
            paintAsRoundedRect(p, box, c.fill, c.border, c.radius);
        });
        const QImage painted = roundedBoxOnGround(c.size, c.at, [&](QPainter& p, const QRect& box) {
            paintRoundedBox(p, box, c.fill, c.border, c.radius);
        });
        EXPECT_EQ(painted, expected);
    }
}

TEST(RoundedBox, LeavesThePaintersStateAsItFoundIt) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setPen(QPen(Qt::red, 3));
    p.setBrush(Qt::blue);
    paintRoundedBox(p, QRect(0, 0, 40, 40), Qt::white, QColor(Qt::black), 8);
    EXPECT_EQ(p.pen(), QPen(Qt::red, 3));
    EXPECT_EQ(p.brush(), QBrush(Qt::blue));
    EXPECT_FALSE(p.hasClipping());
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
}
