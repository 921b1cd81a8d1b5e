#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

#include <memory>

class QPainter;

namespace core_module {

// A painted shape: paint() draws into a box of the given size (logical pixels, origin at the
// box's top-left), shouldRepaint() tells whether a replacement painter draws differently.
class CustomPainter {
public:
    virtual ~CustomPainter() = default;
    virtual void paint(QPainter& painter, const QSizeF& size) const = 0;
    virtual bool shouldRepaint(const CustomPainter& oldPainter) const = 0;
};

// A widget that shows a painter, repainting when a new one says it draws differently.
class CustomPaint : public QWidget {
    Q_OBJECT
public:
    explicit CustomPaint(std::shared_ptr<const CustomPainter> painter, QWidget* parent = nullptr);

    const CustomPainter* painter() const { return painter_.get(); }
    // Returns whether the widget repaints for the new painter.
    bool setPainter(std::shared_ptr<const CustomPainter> painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const CustomPainter> painter_;
};

// The dashes of `path`: each closed outline walked from its start, pieces from d to d + dash
// (the last cut at the outline's end), the next starting at d + dash + gap.
QPainterPath dashPath(const QPainterPath& path, qreal dash, qreal gap);

}  // namespace core_module
