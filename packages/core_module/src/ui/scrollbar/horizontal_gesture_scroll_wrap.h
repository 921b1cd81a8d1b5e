#pragma once

#include <QPointF>
#include <QWidget>

#include <optional>

class QAbstractScrollArea;

namespace core_module {

// Lets a sideways strip be dragged with any pressed pointer, the mouse included, and scrolled by
// sideways wheel or trackpad movement. The strip keeps its standard scrollbar.
class HorizontalGestureScrollWrap : public QWidget {
    Q_OBJECT
public:
    explicit HorizontalGestureScrollWrap(QAbstractScrollArea* child, QWidget* parent = nullptr);

    QAbstractScrollArea* child() const { return child_; }
    // Jumps by `delta` without animation, held inside the scroll range.
    void scrollBy(qreal delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea* child_;
    std::optional<QPointF> lastPosition_;
};

}  // namespace core_module
