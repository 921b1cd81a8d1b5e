#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVariantAnimation;

namespace pos_module {

// A plain box painted in one colour, rounded and optionally outlined.
class PaintedBox : public QWidget {
public:
    PaintedBox(QColor fill, std::optional<QColor> border, qreal radius, QWidget* parent = nullptr);
    void setBorder(std::optional<QColor> border);
    bool outlined() const { return border_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isInsideFill(const QRect& area) const;

    QColor fill_;
    std::optional<QColor> border_;
    qreal radius_;
};

// The down arrow of a folding panel's header, turning half a turn with the panel's animation (0 closed,
// 1 open). `upWhenClosed` starts it pointing up instead.
class PanelArrow : public QWidget {
public:
    PanelArrow(const QVariantAnimation& animation, bool upWhenClosed, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<const QVariantAnimation> animation_;
    bool upWhenClosed_;
};

// A vertical scroll without frame or ground of its own: it shows the box it sits in.
QScrollArea* clearVerticalScroll(QWidget* parent = nullptr);

}  // namespace pos_module
