#pragma once

#include <QColor>
#include <QWidget>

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

}  // namespace pos_module
