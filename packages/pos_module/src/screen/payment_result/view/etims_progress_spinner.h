#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace pos_module {

// A small spinning arc, as the eTIMS box shows while a push is on its way.
class EtimsProgressSpinner : public QWidget {
    Q_OBJECT
public:
    EtimsProgressSpinner(QColor color, int size, qreal stroke, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    int size_;
    qreal stroke_;
    int angle_ = 0;
    QTimer* timer_;
};

}  // namespace pos_module
