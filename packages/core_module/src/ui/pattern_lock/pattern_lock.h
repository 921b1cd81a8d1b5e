#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {

// The 3 x 3 grid of dots on which a pattern is drawn. It only records the dots reached during
// one drag (numbered row by row, 0 top-left to 8 bottom-right, each at most once) and hands them
// to onInputComplete when the drag ends; checking the pattern is the owner's business.
class PatternLock : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int dimension = 3;
        qreal relativePadding = 0.6;
        std::optional<QColor> selectedColor;  // default: the scheme's theme colour
        QColor notSelectedColor = QColor::fromRgba(0x73000000);
        qreal pointRadius = 12;
        bool showInput = true;
        bool fillPoints = true;
        std::function<void(QList<int>)> onInputComplete;
    };

    explicit PatternLock(Params params, QWidget* parent = nullptr);

    // Centre of dot n in a control of the given size.
    QPointF dotCenter(int n, const QSizeF& size) const;
    // How close the pointer must come to catch a dot: larger for the first dot of a gesture.
    qreal hitRadius(const QSizeF& size, bool firstDot) const;

    // One drag update / the end of the drag, in the control's coordinates.
    void dragUpdate(const QPointF& position);
    void dragEnd();

    const QList<int>& used() const { return used_; }
    const std::optional<QPointF>& currentPoint() const { return currentPoint_; }

    QSize sizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qreal step(const QSizeF& size) const;
    QPointF gridOrigin(const QSizeF& size) const;

    Params params_;
    QList<int> used_;
    std::optional<QPointF> currentPoint_;
};

}  // namespace core_module
