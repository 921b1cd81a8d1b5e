#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace pos_module {

// A box painted with one colour and round corners under its children. The cart draws many of
// them, and a style sheet per box costs a style pass over every cell on show.
class RoundedFill : public QWidget {
    Q_OBJECT
public:
    RoundedFill(QColor color, qreal radius, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    qreal radius_;
};

// Paints `widget` as RoundedFill does: one colour, round corners, no outline.
void paintRoundedFill(QWidget& widget, const QColor& color, qreal radius);

// Paints `box` in `fill` with round corners and, given a `border`, a 1 px outline on its outermost
// pixels: the pixels an antialiased drawRoundedRect paints. Of opaque colours only the corners are
// rasterised, the rest is plain rectangles: stroking a whole rounded outline is most of a cart
// line's paint.
void paintRoundedBox(QPainter& painter, const QRect& box, const QColor& fill,
                     const std::optional<QColor>& border, qreal radius);

}  // namespace pos_module
